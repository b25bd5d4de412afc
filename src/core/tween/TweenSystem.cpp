#include "core/tween/TweenSystem.h"

#include "core/tween/Tween.h"
#include "core/tween/TweenEngine.h"
#include "platform/scene/World.h"

namespace Lumora {

TweenEngine& TweenSystem::Engine() const { return engine_ ? *engine_ : Tween::Engine(); }

void TweenSystem::OnFixedStep(World& world) {
    // Physics steps do not run at time scale 0, so both clocks advance by the fixed step here.
    const float step = world.GetTime().FixedDeltaTime();
    Engine().Tick(UpdateMethod::FixedUpdate, step, step);
}

void TweenSystem::OnUpdate(World& world) {
    const Time& time = world.GetTime();
    Engine().Tick(UpdateMethod::Update, time.DeltaTime(), time.UnscaledDeltaTime());
}

void TweenSystem::OnLateUpdate(World& world) {
    const Time& time = world.GetTime();
    Engine().Tick(UpdateMethod::LateUpdate, time.DeltaTime(), time.UnscaledDeltaTime());
}

}  // namespace Lumora
