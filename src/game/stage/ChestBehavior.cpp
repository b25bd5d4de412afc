/*
 * Pays the chest's reward at once and then plays it out as coins flying to the balance counter.
 * OpenChest notes the old balance, adds the reward and hands the old balance to FlyCoins. FlyCoins
 * looks for a counter the player can see, places a spawn point over the chest on the cloud's layer
 * and lets the landing callbacks raise the shown number. The flight is display only: when any part
 * of it is unavailable, the reward is still paid.
 */
#include "game/stage/ChestBehavior.h"

#include "core/audio/AudioController.h"
#include "core/camera/CameraController.h"
#include "core/save/NameHash.h"
#include "core/ui/CurrencyFormat.h"
#include "core/ui/CurrencyUIPanelSimple.h"
#include "core/ui/FloatingCloud.h"
#include "game/economy/CurrencyController.h"
#include "platform/math/Vec2.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace Lumora {
namespace {

// SpawnPointAt finds its earlier point by this name among the layer's children.
constexpr const char* kSpawnPointName = "Chest Coins Spawn";

// Hidden pages switch their canvas off or fade or scale out, and stay active: an active object
// is not yet a seen one.
bool IsSeen(const GameObject& object) {
    // One hidden ancestor hides the object, so the walk goes up to the root. A disabled
    // CanvasGroup is ignored, whatever its alpha.
    for (const GameObject* o = &object; o; o = o->GetParent()) {
        const Canvas* canvas = o->GetComponent<Canvas>();
        if (canvas && !canvas->IsEnabled()) return false;
        const CanvasGroup* group = o->GetComponent<CanvasGroup>();
        if (group && group->IsEnabled() && group->GetAlpha() <= 0.01f) return false;
        const Vec3 scale = o->GetTransform().GetLocalScale();
        if (scale.x == 0.0f || scale.y == 0.0f) return false;
    }
    return true;
}

// The counter of `currency` the player sees now: the first one shown and listening.
CurrencyUIPanelSimple* FindShownCounter(World& world, CurrencyType currency) {
    // Depth first in hierarchy order: roots and children are pushed in reverse, so with roots A
    // and B, A and everything below it is visited before B.
    std::vector<GameObject*> stack(world.GetRoots().rbegin(), world.GetRoots().rend());
    while (!stack.empty()) {
        GameObject* object = stack.back();
        stack.pop_back();
        // Leaving here also skips the whole subtree, since the children have not been pushed yet.
        if (object->IsDestroyed() || !object->IsActiveInHierarchy()) continue;
        CurrencyUIPanelSimple* panel = object->GetComponent<CurrencyUIPanelSimple>();
        // A counter already taken over by a coin flight has been disabled by FlyCoins, so the
        // listening test keeps a second flight from choosing it.
        if (panel && panel->IsListening() && panel->GetCurrencyType() == static_cast<int32_t>(currency) &&
            panel->GetRectTransform() && IsSeen(*object)) {
            return panel;
        }
        const auto& children = object->GetChildren();
        stack.insert(stack.end(), children.rbegin(), children.rend());
    }
    return nullptr;
}

// A point rectangle on the cloud's layer where the chest stands on screen, made once and moved.
RectTransform* SpawnPointAt(FloatingCloud& cloud, const Vec3& viewport) {
    GameObject& layer = cloud.GetGameObject();
    GameObject* point = nullptr;
    for (GameObject* child : layer.GetChildren()) {
        if (!child->IsDestroyed() && child->GetName() == kSpawnPointName) point = child;
    }
    if (!point) {
        point = &cloud.GetWorld().CreateObject(kSpawnPointName, &layer);
        point->AddComponent<RectTransform>();
    }
    RectTransform* rect = point->GetComponent<RectTransform>();
    if (!rect) return nullptr;
    // Equal minimum and maximum anchors with zero size make the rectangle a point. A viewport of
    // (0.5, 0.25) puts it halfway across and a quarter of the way up the layer.
    rect->SetAnchorMin(Vec2{viewport.x, viewport.y});
    rect->SetAnchorMax(Vec2{viewport.x, viewport.y});
    rect->SetSizeDelta(Vec2{0.0f, 0.0f});
    rect->SetAnchoredPosition(Vec2{0.0f, 0.0f});
    return rect;
}

}  // namespace

void ChestBehavior::Init() { RegisterMovement(); }

void ChestBehavior::ShakeChest() {
    if (Animator* animator = animator_.Get()) animator->SetTrigger(SHAKE_TRIGGER);
}

void ChestBehavior::OpenChest() {
    if (Animator* animator = animator_.Get()) animator->SetTrigger(OPEN_TRIGGER);
    if (ParticleSystem* particle = moneyParticle_.Get()) particle->Play();
    // Must be read before Add; afterwards the starting value for the counter would be lost.
    const int32_t balanceBefore = CurrencyController::Get(rewardCurrency_);
    CurrencyController::Add(rewardCurrency_, rewardAmount_);
    FlyCoins(balanceBefore);
    opened_ = true;
    AudioController::PlaySound(AudioController::GetAudioClips().reward, 1.0f, 1.0f, 0.0f);
    // From here the chest no longer moves, so it also stops pacing the bonus stage's carried
    // parts.
    RemoveMover();
}

void ChestBehavior::FlyCoins(int32_t balanceBefore) {
    FloatingCloud* cloud = FloatingCloud::GetInstance();
    Camera* camera = CameraController::MainCamera();
    CurrencyUIPanelSimple* counter = FindShownCounter(GetWorld(), rewardCurrency_);
    if (!cloud || !camera || !counter || rewardAmount_ <= 0) return;
    // The coins leave from the open lid.
    const Vec3 viewport = camera->WorldToViewportPoint(GetTransform().GetPosition() + Vec3(0.0f, 1.2f, 0.0f));
    // The chest is level with the camera or behind it, so it has no usable place on screen.
    if (viewport.z <= 0.0f) return;
    RectTransform* spawn = SpawnPointAt(*cloud, viewport);
    if (!spawn) return;

    // The counter shows the old balance and steps up as each coin lands; listening again at the
    // end shows the true balance, whatever else changed it meanwhile.
    counter->Disable();
    if (Text* text = counter->GetText()) text->SetText(CurrencyFormat::Format(balanceBefore));
    const int32_t target = balanceBefore + rewardAmount_;
    // Shared, so that copies of the landing callback count the same coins.
    auto landed = std::make_shared<int>(0);
    // Weak, because the counter may be destroyed while coins are in the air; both callbacks then
    // do nothing.
    Ref<CurrencyUIPanelSimple> panel(counter);
    const int coins = kFlyingCoins;
    FloatingCloud::SpawnCurrency(
        CurrencyTypeName(rewardCurrency_), spawn, counter->GetRectTransform(), coins, "",
        [panel, landed, balanceBefore, target, coins] {
            CurrencyUIPanelSimple* shown = panel.Get();
            Text* text = shown ? shown->GetText() : nullptr;
            // A counter that listens again already shows the real balance, so late coins must not
            // overwrite it.
            if (!text || shown->IsListening()) return;
            *landed = std::min(*landed + 1, coins);
            // From 50 with a reward of 100 and ten coins, the third coin gives 100 * 3 / 10 = 30
            // and shows 80; the tenth shows 150. Multiplying first keeps the remainder from being
            // lost on each coin, and 64 bits keep the product from overflowing.
            const int64_t step = static_cast<int64_t>(target - balanceBefore) * *landed / coins;
            text->SetText(CurrencyFormat::Format(static_cast<int32_t>(balanceBefore + step)));
        },
        [panel] {
            if (CurrencyUIPanelSimple* shown = panel.Get()) shown->Activate();
        });
}

}  // namespace Lumora
