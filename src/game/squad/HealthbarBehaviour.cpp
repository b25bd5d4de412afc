/*
 * Shows a health fraction on a floating bar and fades it in and out. isDisabled_ is the logical
 * state and flips as soon as EnableBar or DisableBar is called, while the alpha and the node's
 * active flag follow through fadeTweenCase_. Initialise has to run first: it stores the IHealth
 * pointer that RedrawHealth reads and sets the flag that Tick waits for.
 */
#include "game/squad/HealthbarBehaviour.h"

#include "core/camera/CameraController.h"
#include "core/tween/Tween.h"
#include "game/squad/IHealth.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace Lumora {

void HealthbarBehaviour::Describe(FieldBuilder<HealthbarBehaviour>& fields) {
    fields.Field("healthBarTransform", &HealthbarBehaviour::healthBarTransform_)
        .Field("healthbarOffset", &HealthbarBehaviour::healthbarOffset_)
        .Field("healthBarCanvasGroup", &HealthbarBehaviour::healthBarCanvasGroup_)
        .Field("healthFillImage", &HealthbarBehaviour::healthFillImage_)
        .Field("maskFillImage", &HealthbarBehaviour::maskFillImage_)
        .Field("healthText", &HealthbarBehaviour::healthText_)
        .Field("standartHealthbarColor", &HealthbarBehaviour::standartHealthbarColor_);
}

void HealthbarBehaviour::Initialise(GameObject& parent, const IHealth& targetHealth, bool showAlways) {
    parentTransform_ = Ref<GameObject>(&parent);
    targetHealth_ = &targetHealth;
    showAlways_ = showAlways;
    isDisabled_ = !showAlways;
    isPanelActive_ = false;
    // A fade left over from an earlier use would go on changing the alpha set below.
    fadeTweenCase_.Kill();
    if (GameObject* bar = healthBarTransform_.Get()) {
        bar->GetTransform().SetLocalPosition(healthbarOffset_);
        // Active even when the bar starts hidden: alpha 0 does the hiding until a fade-out
        // switches the node off.
        bar->SetActive(true);
    }
    if (Image* fill = healthFillImage_.Get()) fill->SetColor(standartHealthbarColor_);
    if (CanvasGroup* group = healthBarCanvasGroup_.Get()) group->SetAlpha(showAlways ? 1.0f : 0.0f);
    isInitialised_ = true;
}

void HealthbarBehaviour::EnableBar() {
    if (!isDisabled_) return;
    isDisabled_ = false;
    if (GameObject* bar = healthBarTransform_.Get()) bar->SetActive(true);
    // An unfinished fade-out must stop here, or its completion would deactivate the node just
    // switched on.
    fadeTweenCase_.Kill();
    if (CanvasGroup* group = healthBarCanvasGroup_.Get()) fadeTweenCase_ = Tween::DOFade(*group, 1.0f, kFadeSeconds);
}

void HealthbarBehaviour::DisableBar() {
    if (isDisabled_) return;
    isDisabled_ = true;
    fadeTweenCase_.Kill();
    CanvasGroup* group = healthBarCanvasGroup_.Get();
    if (!group) {
        // With no canvas group there is nothing to fade, so the node goes off at once.
        if (GameObject* bar = healthBarTransform_.Get()) bar->SetActive(false);
        return;
    }
    // The completion captures the node's Ref rather than this, so it does not depend on the bar
    // component.
    Ref<GameObject> barRef = healthBarTransform_;
    fadeTweenCase_ = Tween::DOFade(*group, 0.0f, kFadeSeconds).OnComplete([barRef] {
        if (GameObject* bar = barRef.Get()) bar->SetActive(false);
    });
}

void HealthbarBehaviour::RedrawHealth() {
    if (!targetHealth_) return;
    const float max = targetHealth_->GetMaxHealth();
    // A maximum of 0 (a booster character never initialised) would divide into NaN.
    const float fraction = max > 0.0f ? std::clamp(targetHealth_->GetCurrentHealth() / max, 0.0f, 1.0f) : 0.0f;
    // 30 of 120 health fills 0.25 of both images.
    if (Image* fill = healthFillImage_.Get()) fill->SetFillAmount(fraction);
    if (Image* mask = maskFillImage_.Get()) mask->SetFillAmount(fraction);
}

void HealthbarBehaviour::Tick() {
    if (!isInitialised_) return;
    GameObject* bar = healthBarTransform_.Get();
    Camera* camera = CameraController::MainCamera();
    // Copying the camera's rotation keeps the bar parallel to the view plane wherever it stands on
    // screen.
    if (bar && camera) bar->GetTransform().SetRotation(camera->GetTransform().GetRotation());
}

void HealthbarBehaviour::OnDestroy() {
    fadeTweenCase_.Kill();
    maskTweenCase_.Kill();
    panelTweenCase_.Kill();
}

}  // namespace Lumora
