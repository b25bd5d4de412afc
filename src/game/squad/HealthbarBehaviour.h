#pragma once

#include "core/tween/TweenCase.h"
#include "platform/math/Color.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Lumora {

class CanvasGroup;
class GameObject;
class IHealth;
class Image;
class Text;
template <class T>
class FieldBuilder;

// The bar floating over a character or an enemy: a filled image showing the health fraction,
// faded in and out through a canvas group, always turned to the camera. Its health component
// drives it (Initialise, Enable/DisableBar, RedrawHealth, Tick each frame).
//
// Authored: healthBarTransform (the bar's node), healthbarOffset (its local position),
// healthBarCanvasGroup, healthFillImage, maskFillImage, healthText, standartHealthbarColor.
class HealthbarBehaviour : public Component {
public:
    static constexpr float kFadeSeconds = 0.3f;

    HealthbarBehaviour() : Component(kNoTicks) {}  // ticked by its health component
    static void Describe(FieldBuilder<HealthbarBehaviour>& fields);

    // Follows `parent` and shows `targetHealth` (which must outlive the bar's use; the health
    // component owning the bar does). Hidden (alpha 0) unless showAlways.
    void Initialise(GameObject& parent, const IHealth& targetHealth, bool showAlways);
    // Fades in over 0.3 s; nothing when already shown.
    void EnableBar();
    // Fades out over 0.3 s, then deactivates the bar's node; nothing when already hidden.
    void DisableBar();
    // Fill (and mask) = current / maximum health, within 0..1.
    void RedrawHealth();
    // Per frame: the bar faces the camera.
    void Tick();

    bool IsDisabled() const { return isDisabled_; }
    bool IsInitialised() const { return isInitialised_; }
    GameObject* GetBarObject() const { return healthBarTransform_.Get(); }
    CanvasGroup* GetCanvasGroup() const { return healthBarCanvasGroup_.Get(); }
    Image* GetFillImage() const { return healthFillImage_.Get(); }

protected:
    void OnDestroy() override;

private:
    Ref<GameObject> healthBarTransform_;
    Vec3 healthbarOffset_;
    Ref<CanvasGroup> healthBarCanvasGroup_;
    Ref<Image> healthFillImage_;
    Ref<Image> maskFillImage_;
    Ref<Text> healthText_;
    Color standartHealthbarColor_ = Color(0.3f, 0.9f, 0.3f, 1.0f);
    const IHealth* targetHealth_ = nullptr;
    Ref<GameObject> parentTransform_;
    bool showAlways_ = false;
    bool isInitialised_ = false;
    bool isPanelActive_ = false;
    bool isDisabled_ = true;
    TweenCase maskTweenCase_;
    TweenCase panelTweenCase_;
    TweenCase fadeTweenCase_;
};

}  // namespace Lumora
