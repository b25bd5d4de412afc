#pragma once

#include "core/tween/TweenCase.h"
#include "platform/content/TemplateRef.h"
#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Lumora {

template <class T>
class FieldBuilder;
class GameObject;
class RectTransform;

// How one currency's icons fly, authored with the currency.
struct FloatingCloudCase {
    bool addToCloud = false;       // the currency system registers a cloud for this currency
    float radius = 200.0f;         // canvas units the icons scatter to around the spawn point
    TemplateRef specialTemplate;   // the icon (a UI object); none: an image of the currency's sprite
    std::string appearAudioClip;   // sound names, "" for none: played when the icons appear
    std::string collectAudioClip;  // and as each icon reaches the counter
    Color iconColor = Color::White();  // the tint of the sprite icons (the counter's coin colour)

    static void Describe(FieldBuilder<FloatingCloudCase>& fields);
};

// The currency-icon flights (coins flying into the counter). Clouds are registered once per
// engine by name (keyed by its NameHash, "Money"); the FloatingCloud component, on a UI
// object with a RectTransform that covers the screen above the pages, holds the icons and
// flies them. The newest awake FloatingCloud of the engine is the one the static operations use.
//
// A flight: every icon appears at the centre of the spawn rectangle and scatters to a random
// point within the cloud's radius (appearDuration), waits its turn (flyInterval after the one
// before) and flies into the centre of the target rectangle, following it if it moves
// (flyDuration). Icons come from a reused set per cloud and take no pointer input. Scaled time.
class FloatingCloud : public Component {
public:
    using Callback = std::function<void()>;

    static void Describe(FieldBuilder<FloatingCloud>& fields);

    // Registers the cloud of `name`; iconSprite is drawn when the case has no special template.
    // The template must outlive the registration. A name already registered is refused with a
    // warning (the first stays). Sounds are looked up by name at once; an unknown one is logged
    // and stays silent.
    static bool RegisterCase(std::string_view name, const FloatingCloudCase& cloudCase, std::string iconSprite = {});
    static bool IsRegistered(int32_t hash);

    // Flies elementsAmount icons of the cloud `hash` from the spawn to the target rectangle,
    // each showing `text` on its Text, if it has one. onIconArrived runs as each icon reaches
    // the target (callers that pay out once count the first), onCompleted after the last.
    //
    // A flight that cannot be shown (an unregistered cloud, logged as "Cloud with hash {0} isn't
    // registered!"; no FloatingCloud in the scene; a missing rectangle; no icons) calls
    // onIconArrived once and onCompleted at once, so that a reward waiting on it is never lost.
    // Destroying the FloatingCloud ends its flights without their callbacks.
    //
    // `layer`, when given, is a rectangle covering the screen that the icons fly in instead of
    // the cloud's own (a page puts it under its heading, so the coins pass beneath the texts).
    static void SpawnCurrency(int32_t hash, RectTransform* spawnRect, RectTransform* targetRect, int elementsAmount,
                              std::string_view text, Callback onIconArrived = {}, Callback onCompleted = {},
                              RectTransform* layer = nullptr);
    static void SpawnCurrency(std::string_view name, RectTransform* spawnRect, RectTransform* targetRect,
                              int elementsAmount, std::string_view text, Callback onIconArrived = {},
                              Callback onCompleted = {});

    static FloatingCloud* GetInstance();

    // Icons flying now.
    size_t ActiveFlightCount() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct IconSet {
        int32_t hash = 0;
        std::vector<Ref<GameObject>> icons;
    };

    // False when nothing could fly (it has logged why).
    bool Spawn(int32_t hash, RectTransform& spawnRect, RectTransform& targetRect, int elementsAmount,
               std::string_view text, Callback& onIconArrived, Callback& onCompleted, RectTransform* layer);
    RectTransform* TakeIcon(int32_t hash);
    GameObject* CreateIcon(int32_t hash);
    void PruneFinished();

    float appearDuration_ = 0.35f;
    float flyDuration_ = 0.5f;
    float flyInterval_ = 0.05f;
    Vec2 iconSize_{100.0f, 100.0f};  // of the sprite icons, in canvas units

    std::vector<IconSet> iconSets_;
    std::vector<TweenCase> flights_;
    std::vector<Ref<GameObject>> flying_;  // the icons of flights_, index for index
};

}  // namespace Lumora
