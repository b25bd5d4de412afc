/*
 * Flies a burst of icons from one rectangle to another and reports arrivals. Clouds are registered
 * per engine under a name hash; SpawnCurrency checks its input and hands over to Spawn on the
 * current instance, which takes reusable icons and gives each one a tween that scatters it, holds
 * it and sends it to the target. The icons of one call share a Flight that counts arrivals and
 * holds the callbacks. A flight that cannot start runs the callbacks at once. Register a cloud
 * before spawning it, with an awake FloatingCloud in the scene.
 */
#include "core/ui/FloatingCloud.h"

#include "core/audio/AudioClip.h"
#include "core/audio/AudioController.h"
#include "core/pool/PoolManager.h"
#include "core/save/NameHash.h"
#include "core/tween/Ease.h"
#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <unordered_map>
#include <utility>

namespace Lumora {

namespace {

// A cloud with its sounds already resolved, so a spawn does no lookup by clip name.
struct RegisteredCloud {
    FloatingCloudCase cloudCase;
    std::string iconSprite;
    AudioClip appearClip;
    AudioClip collectClip;
};

// The clouds of one engine and the FloatingCloud its static operations use.
struct CloudsState {
    // Keyed by NameHash of the cloud's name.
    std::unordered_map<int32_t, RegisteredCloud> clouds;
    Ref<FloatingCloud> instance;
};

CloudsState& State() { return Engine::CurrentService<CloudsState>(); }
std::unordered_map<int32_t, RegisteredCloud>& Clouds() { return State().clouds; }

// What the icons of one SpawnCurrency call share.
struct Flight {
    // Weak, since the target may be destroyed while icons are still on their way.
    Ref<RectTransform> target;
    Vec2 lastTarget;  // canvas units; where icons go once the target is gone
    // Icons actually launched, which can be fewer than requested. The flight is complete when
    // arrived reaches this number.
    int flying = 0;
    int arrived = 0;
    AudioClip collectClip;
    FloatingCloud::Callback onIconArrived;
    FloatingCloud::Callback onCompleted;

    // Reads the target anew on each call, so icons follow one that moves, and remembers the centre
    // for when the target is gone.
    Vec2 TargetPoint() {
        if (RectTransform* rect = target.Get()) lastTarget = rect->GetRect().Center();
        return lastTarget;
    }
};

// Runs once per clip, at registration. An empty name means no sound and gives no warning; a clip
// that is not valid is still returned, and Play skips it. Without a backend at that moment the
// clip keeps a default id, so audio should be set up before clouds are registered.
AudioClip FindClip(const std::string& clipName, std::string_view cloudName) {
    if (clipName.empty()) return {};
    IAudioBackend* backend = AudioController::Backend();
    AudioClip clip{clipName, backend ? backend->FindClip(clipName) : AudioClipId{}};
    if (!clip.IsValid()) {
        Log::Warning("[Floating Cloud]: Sound '" + clipName + "' of the cloud '" + std::string(cloudName) +
                     "' is not registered; the cloud plays no sound there.");
    }
    return clip;
}

void Play(const AudioClip& clip) {
    if (clip.IsValid()) AudioController::PlaySound(clip);
}

// Stands in for a flight that did not start: one arrival, whatever the requested number of icons,
// then the completion, so a caller waiting for either is not left hanging.
void RunAtOnce(FloatingCloud::Callback& onIconArrived, FloatingCloud::Callback& onCompleted) {
    if (onIconArrived) onIconArrived();
    if (onCompleted) onCompleted();
}

// Places the icon's pivot on a canvas point by anchoring it to that spot of its container, so
// that it stays right whatever the container's size and scale.
void PlaceAt(RectTransform& icon, const RectTransform& container, Vec2 canvasPoint) {
    const Rect area = container.GetRect();
    // An empty container would divide by zero, so the icon stays where it was. The negated form
    // also catches NaN.
    if (!(area.width > 0.0f) || !(area.height > 0.0f)) return;
    // The point as a fraction of the container: with area.x 100 and width 400, canvas x 300 gives
    // (300 - 100) / 400 = 0.5.
    const Vec2 anchor{(canvasPoint.x - area.x) / area.width, (canvasPoint.y - area.y) / area.height};
    icon.SetAnchorMin(anchor);
    icon.SetAnchorMax(anchor);
    icon.SetAnchoredPosition({0.0f, 0.0f});
}

Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }

}  // namespace

void FloatingCloudCase::Describe(FieldBuilder<FloatingCloudCase>& fields) {
    fields.Field("addToCloud", &FloatingCloudCase::addToCloud)
        .Field("radius", &FloatingCloudCase::radius)
        .Field("specialTemplate", &FloatingCloudCase::specialTemplate)
        .Field("appearAudioClip", &FloatingCloudCase::appearAudioClip)
        .Field("collectAudioClip", &FloatingCloudCase::collectAudioClip)
        .Field("iconColor", &FloatingCloudCase::iconColor);
}

void FloatingCloud::Describe(FieldBuilder<FloatingCloud>& fields) {
    fields.Field("appearDuration", &FloatingCloud::appearDuration_)
        .Field("flyDuration", &FloatingCloud::flyDuration_)
        .Field("flyInterval", &FloatingCloud::flyInterval_)
        .Field("iconSize", &FloatingCloud::iconSize_);
}

// Refuses a hash that is already taken, so a different name with the same hash is refused as well.
// The case is copied, and later changes to the caller's cloudCase have no effect.
bool FloatingCloud::RegisterCase(std::string_view name, const FloatingCloudCase& cloudCase, std::string iconSprite) {
    const int32_t hash = NameHash(name);
    if (Clouds().contains(hash)) {
        Log::Warning("[Floating Cloud]: Cloud '" + std::string(name) +
                     "' is already registered; the first one is kept.");
        return false;
    }
    RegisteredCloud cloud{cloudCase, std::move(iconSprite), FindClip(cloudCase.appearAudioClip, name),
                     FindClip(cloudCase.collectAudioClip, name)};
    Clouds().emplace(hash, std::move(cloud));
    return true;
}

bool FloatingCloud::IsRegistered(int32_t hash) { return Clouds().contains(hash); }

FloatingCloud* FloatingCloud::GetInstance() { return State().instance.Get(); }

void FloatingCloud::SpawnCurrency(std::string_view name, RectTransform* spawnRect, RectTransform* targetRect,
                                  int elementsAmount, std::string_view text, Callback onIconArrived,
                                  Callback onCompleted) {
    SpawnCurrency(NameHash(name), spawnRect, targetRect, elementsAmount, text, std::move(onIconArrived),
                  std::move(onCompleted));
}

void FloatingCloud::SpawnCurrency(int32_t hash, RectTransform* spawnRect, RectTransform* targetRect,
                                  int elementsAmount, std::string_view text, Callback onIconArrived,
                                  Callback onCompleted, RectTransform* layer) {
    if (!IsRegistered(hash)) {
        Log::Error("Cloud with hash " + std::to_string(hash) + " isn't registered!");
        RunAtOnce(onIconArrived, onCompleted);
        return;
    }
    FloatingCloud* cloud = GetInstance();
    if (!cloud) {
        Log::Error("[Floating Cloud]: There is no FloatingCloud in the scene to fly the icons.");
        RunAtOnce(onIconArrived, onCompleted);
        return;
    }
    if (!spawnRect || !targetRect) {
        Log::Error(std::string("[Floating Cloud]: The flight has no ") + (spawnRect ? "target" : "spawn") +
                   " rectangle.");
        RunAtOnce(onIconArrived, onCompleted);
        return;
    }
    // A false return means Spawn has not moved the callbacks, so they can still be run here.
    if (!cloud->Spawn(hash, *spawnRect, *targetRect, elementsAmount, text, onIconArrived, onCompleted, layer)) {
        RunAtOnce(onIconArrived, onCompleted);
    }
}

// Launches up to elementsAmount icons, each with its own tween. Returns false, with both callbacks
// untouched, when the amount is not positive, the hash is unknown, there is no container or not
// even one icon could be made.
bool FloatingCloud::Spawn(int32_t hash, RectTransform& spawnRect, RectTransform& targetRect, int elementsAmount,
                          std::string_view text, Callback& onIconArrived, Callback& onCompleted,
                          RectTransform* layer) {
    auto found = Clouds().find(hash);
    if (elementsAmount <= 0 || found == Clouds().end()) return false;
    // Copied: building an icon wakes its components, which may touch the registry.
    const float radius = std::max(found->second.cloudCase.radius, 0.0f);
    const AudioClip appearClip = found->second.appearClip;
    RectTransform* container = layer ? layer : GetGameObject().GetComponent<RectTransform>();
    if (!container) {
        Log::Error("[Floating Cloud]: " + GetGameObject().GetPath() + " has no RectTransform to fly the icons in.");
        return false;
    }
    // Finished flights leave the lists here, not on arrival. Doing it before icons are taken keeps
    // a reused icon from being listed twice.
    PruneFinished();

    // Shared by the tween callbacks of all icons in this call, so it outlives Spawn for as long as
    // they need it.
    auto flight = std::make_shared<Flight>();
    flight->target = Ref<RectTransform>(targetRect);
    flight->lastTarget = targetRect.GetRect().Center();
    flight->collectClip = found->second.collectClip;
    const Vec2 start = spawnRect.GetRect().Center();
    Random& random = GetWorld().GetRandom();
    // The callbacks run long after Spawn returns, so they hold weak references to the container
    // and this component instead of pointers.
    const Ref<RectTransform> area(container);
    const Ref<FloatingCloud> self(this);
    const float appear = std::max(appearDuration_, 0.0f);
    const float fly = std::max(flyDuration_, 0.0f);

    for (int i = 0; i < elementsAmount; ++i) {
        RectTransform* icon = TakeIcon(hash);
        if (!icon) break;  // the cause is logged; the icons already out still fly
        // Icons are reused across flights: each flies in this flight's container.
        if (icon->GetGameObject().GetParent() != &container->GetGameObject()) {
            icon->GetGameObject().SetParent(&container->GetGameObject(), false);
        }
        icon->GetGameObject().SetAsLastSibling();
        // Uniform over the disc: the root of the distance spreads icons evenly.
        const float angle = random.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
        // A random value of 0.25 has root 0.5, so with radius 100 the icon lands 50 away: a
        // quarter of the icons fall within half the radius, which is a quarter of the area.
        const float distance = radius * std::sqrt(random.Value());
        const Vec2 scatter = start + Vec2{std::cos(angle), std::sin(angle)} * distance;
        // Icons appear together but leave one after another. With appear 0.5, interval 0.1 and fly
        // 1, icon 3 leaves at 0.8 and lands at 1.8.
        const float flyStart = appear + static_cast<float>(i) * std::max(flyInterval_, 0.0f);
        const float total = flyStart + fly;

        // Written even when text is empty, because a reused icon still carries the label of its
        // last flight.
        if (Text* label = icon->GetGameObject().GetComponentInChildren<Text>(true)) label->SetText(std::string(text));
        // Starts at nothing, so the icon is not seen at its old size and place before the tween
        // first moves it.
        icon->GetTransform().SetLocalScale(Vec3(0.0f, 0.0f, 0.0f));
        PlaceAt(*icon, *container, start);

        const Ref<RectTransform> iconRef(icon);
        // Going from 0 to total in a duration of total makes t the elapsed time, as long as the
        // case's easing is linear. Use only locals in this lambda: naming a member would make [=]
        // capture a raw this, which the self check could not protect.
        TweenCase tweenCase = Tween::DoFloat(0.0f, total, total, [=](float t) {
            RectTransform* rect = iconRef.Get();
            RectTransform* within = area.Get();
            if (!rect || !within || !self.Get()) return;
            Vec2 point;
            float scale = 1.0f;
            // With an appear time of 0 this branch is not entered, so the division below cannot be
            // by zero.
            if (t < appear) {
                const float p = t / appear;
                point = Lerp(start, scatter, Ease::Interpolate(Ease::CubicOut, p));
                scale = Ease::Interpolate(Ease::BackOut, p);
            } else if (t < flyStart) {
                point = scatter;
            } else {
                // A fly time of 0 jumps straight to the target, and the minimum keeps rounding at
                // the end of the tween from overshooting it.
                const float p = fly > 0.0f ? std::min((t - flyStart) / fly, 1.0f) : 1.0f;
                point = Lerp(scatter, flight->TargetPoint(), Ease::Interpolate(Ease::SineIn, p));
            }
            rect->GetTransform().SetLocalScale(Vec3(scale, scale, scale));
            PlaceAt(*rect, *within, point);
        });
        tweenCase.OnComplete([flight, iconRef, self] {
            if (!self.Get()) return;  // destroyed this frame; its OnDestroy ends the rest
            // Counted even when the icon itself was destroyed on the way; otherwise the flight
            // could not complete.
            ++flight->arrived;
            Play(flight->collectClip);
            // Before the icon goes back, so that a listener still sees it at the counter.
            if (flight->onIconArrived) flight->onIconArrived();
            // Being inactive is what marks an icon as free for TakeIcon.
            if (RectTransform* rect = iconRef.Get()) rect->GetGameObject().SetActive(false);
            // Checked after the arrival callback, so onCompleted follows the last onIconArrived.
            if (flight->arrived == flight->flying && flight->onCompleted) flight->onCompleted();
        });
        ++flight->flying;
        // flights_ and flying_ are parallel: the same index is one icon's tween and its object, so
        // add and remove in both together.
        flights_.push_back(tweenCase);
        flying_.push_back(Ref<GameObject>(icon->GetGameObject()));
    }
    if (flight->flying == 0) return false;
    // Moved only once an icon is out, because the false return above leaves them for the caller to
    // run.
    flight->onIconArrived = std::move(onIconArrived);
    flight->onCompleted = std::move(onCompleted);
    Play(appearClip);
    return true;
}

// Returns an active icon for this cloud, reusing an inactive one before building another. Icons
// are kept in one set per hash because their look depends on the cloud. Null when a new icon is
// needed and cannot be built.
RectTransform* FloatingCloud::TakeIcon(int32_t hash) {
    auto set = std::find_if(iconSets_.begin(), iconSets_.end(), [hash](const IconSet& s) { return s.hash == hash; });
    if (set == iconSets_.end()) {
        iconSets_.push_back(IconSet{hash, {}});
        set = iconSets_.end() - 1;
    }
    // Drops destroyed icons first, since the loop below dereferences each entry without a check.
    std::erase_if(set->icons, [](const Ref<GameObject>& icon) { return !icon.Get(); });
    GameObject* icon = nullptr;
    for (const Ref<GameObject>& candidate : set->icons) {
        if (!candidate->IsActiveSelf()) {
            icon = candidate.Get();
            break;
        }
    }
    if (!icon) {
        icon = CreateIcon(hash);
        if (!icon) return nullptr;
        set->icons.push_back(Ref<GameObject>(icon));
    }
    icon->SetActive(true);
    icon->SetAsLastSibling();  // over the icons of earlier flights
    return icon->GetComponent<RectTransform>();
}

// Builds from the cloud's special template when it has one, otherwise a plain image with the
// cloud's sprite and colour. The icon starts under this object; Spawn moves it when the flight
// uses another container.
GameObject* FloatingCloud::CreateIcon(int32_t hash) {
    auto found = Clouds().find(hash);
    if (found == Clouds().end()) return nullptr;
    const RegisteredCloud& cloud = found->second;
    World& world = GetWorld();
    if (const Template* iconTemplate = cloud.cloudCase.specialTemplate.Get()) {
        const TemplateLibrary* library = PoolManager::GetTemplateLibrary();
        if (!library) {
            Log::Error("[Floating Cloud]: Cannot build the icon '" + iconTemplate->GetName() +
                       "': PoolManager::Init has not been given a template library.");
            return nullptr;
        }
        GameObject* icon = library->Instantiate(*iconTemplate, world, &GetGameObject());
        if (!icon) return nullptr;
        if (!icon->GetComponent<RectTransform>()) {
            Log::Error("[Floating Cloud]: The icon template '" + iconTemplate->GetName() + "' has no RectTransform.");
            // Placement works through the RectTransform, so an icon without one is removed instead
            // of being left in the world.
            world.Destroy(*icon);
            return nullptr;
        }
        return icon;
    }
    GameObject& icon = world.CreateObject("Cloud Icon", &GetGameObject());
    // The authored size applies to these plain icons only; a template's icon keeps its own.
    icon.AddComponent<RectTransform>().SetSizeDelta(iconSize_);
    Image& image = icon.AddComponent<Image>();
    image.SetSprite(cloud.iconSprite);
    image.SetColor(cloud.cloudCase.iconColor);
    image.SetRaycastTarget(false);  // flying coins must not swallow taps
    return &icon;
}

void FloatingCloud::PruneFinished() {
    // Runs from the back, so that erasing an entry does not shift those still to be visited.
    for (size_t i = flights_.size(); i-- > 0;) {
        if (flights_[i].IsActive()) continue;
        flights_.erase(flights_.begin() + static_cast<std::ptrdiff_t>(i));
        flying_.erase(flying_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Counts the active cases instead of the list's size, because finished ones stay listed until the
// next Spawn prunes them.
size_t FloatingCloud::ActiveFlightCount() const {
    return static_cast<size_t>(
        std::count_if(flights_.begin(), flights_.end(), [](const TweenCase& c) { return c.IsActive(); }));
}

// The last one to wake becomes the instance that static calls use.
void FloatingCloud::Awake() { State().instance = Ref<FloatingCloud>(this); }

void FloatingCloud::OnDestroy() {
    // Clears the instance only if it is this one, so destroying an older cloud does not unset a
    // newer one.
    if (CloudsState* state = Engine::FindCurrentService<CloudsState>(); state && state->instance.Get() == this) {
        state->instance.Reset();
    }
    // Killed, not completed: icons still in the air run neither their arrival nor their completion
    // callback.
    TweenExtensions::KillActive(flights_);
    for (const Ref<GameObject>& icon : flying_) {
        // Icons flown in another layer are not children of this object and would otherwise stay on
        // screen, frozen in mid-flight.
        if (GameObject* object = icon.Get()) object->SetActive(false);
    }
    flights_.clear();
    flying_.clear();
}

}  // namespace Lumora
