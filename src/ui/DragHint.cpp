/*
 * Shows a swinging hand until the player first drags sideways. Start loads the stored flag, notes
 * the hand's height and subscribes to the drag event. From then on Update works out visibility
 * each frame and moves the hand, while OnDragged sets the flag that ends the hint.
 */
#include "ui/DragHint.h"

#include "game/flow/GameController.h"
#include "game/movement/InputHandler.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/RectTransform.h"

#include <cmath>
#include <numbers>

namespace Lumora {

void DragHint::Describe(FieldBuilder<DragHint>& fields) {
    fields.Field("panel", &DragHint::panel_)
        .Field("hand", &DragHint::hand_)
        .Field("inputHandler", &DragHint::inputHandler_)
        .Field("swingWidth", &DragHint::swingWidth_)
        .Field("swingSeconds", &DragHint::swingSeconds_);
}

void DragHint::Start() {
    done_ = Engine::CurrentServices().GetEngine().GetStoredSettings().GetInt(kDoneSetting, 0) != 0;
    if (RectTransform* hand = hand_.Get()) handY_ = hand->GetAnchoredPosition().y;
    if (InputHandler* input = inputHandler_.Get()) {
        // Keeps the handler actually subscribed to, so that OnDestroy removes listenerId_ from the
        // object that issued it.
        listened_ = inputHandler_;
        listenerId_ = input->OnPointerDragged.AddListener([this](Vec2 direction) { OnDragged(direction); });
    }
    SetShown(false);
}

void DragHint::OnDestroy() {
    if (InputHandler* input = listened_.Get()) input->OnPointerDragged.RemoveListener(listenerId_);
    listened_ = {};
}

bool DragHint::IsShowing() const {
    const GameObject* panel = panel_.Get();
    return panel && panel->IsActiveSelf();
}

void DragHint::SetShown(bool shown) {
    if (GameObject* panel = panel_.Get()) {
        if (panel->IsActiveSelf() != shown) panel->SetActive(shown);
    }
}

void DragHint::OnDragged(Vec2 direction) {
    // A press without a sideways move is not yet a drag to steer.
    if (done_ || direction.x == 0.0f) return;
    done_ = true;
    Engine::CurrentServices().GetEngine().GetStoredSettings().SetInt(kDoneSetting, 1);
    SetShown(false);
}

void DragHint::Update() {
    const bool shown = !done_ && GameController::IsGameplayActive();
    SetShown(shown);
    if (!shown) {
        // Each new showing starts from phase 0, with the hand at the centre.
        clock_ = 0.0f;
        return;
    }
    clock_ += GetWorld().GetTime().UnscaledDeltaTime();
    // The floor keeps fmod and the division away from a zero or negative period.
    const float period = swingSeconds_ > 0.05f ? swingSeconds_ : 0.05f;
    const float phase = std::fmod(clock_, period) / period;
    if (RectTransform* hand = hand_.Get()) {
        // With the defaults of 220 and 1.6 s, a clock of 0.4 gives phase 0.25 and x = 220; 1.2
        // gives 0.75 and x = -220.
        hand->SetAnchoredPosition({swingWidth_ * std::sin(phase * 2.0f * std::numbers::pi_v<float>), handY_});
    }
}

}  // namespace Lumora
