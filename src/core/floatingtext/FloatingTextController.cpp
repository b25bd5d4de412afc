/*
 * Spawns named floating texts out of per-name object pools. Init turns the authored definitions
 * into entries of registered_, each owning its pool, and textByHash_ maps the hash of a name to
 * the entry's index there. The static calls go through a per-engine reference to the controller
 * that ran Init last, so Init has to run before them. A spawn then goes from name to hash, index,
 * pool and instance. OnDestroy withdraws the reference and destroys the pools.
 */
#include "core/floatingtext/FloatingTextController.h"

#include "core/pool/PoolManager.h"
#include "core/save/NameHash.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

#include <utility>

namespace Lumora {

namespace {

// The controller the static operations reach, one per engine.
struct FloatingTextInstance {
    Ref<FloatingTextController> controller;
};

Ref<FloatingTextController>& Instance() { return Engine::CurrentService<FloatingTextInstance>().controller; }

// Looks the service up without making it, as this runs during destruction. The reference is
// cleared only if it still names this controller, so one that has taken over since stays
// reachable.
void Forget(const FloatingTextController* controller) {
    FloatingTextInstance* instance = Engine::FindCurrentService<FloatingTextInstance>();
    if (instance && instance->controller.Get() == controller) instance->controller.Reset();
}

}  // namespace

void FloatingTextDefinition::Describe(FieldBuilder<FloatingTextDefinition>& fields) {
    fields.Field("name", &FloatingTextDefinition::name)
        .Field("template", &FloatingTextDefinition::floatingTextTemplate)
        .Field("poolSize", &FloatingTextDefinition::poolSize);
}

void FloatingTextController::Describe(FieldBuilder<FloatingTextController>& fields) {
    fields.Field("floatingTexts", &FloatingTextController::floatingTexts_);
}

void FloatingTextController::Init() {
    // Comes before the inited_ check, so a repeated Init makes this controller the current one
    // again without rebuilding its pools.
    Instance() = Ref<FloatingTextController>(this);
    if (inited_) return;
    inited_ = true;
    for (const FloatingTextDefinition& definition : floatingTexts_) {
        if (definition.name.empty()) {
            Log::Error(
                "[Floating Text]: Floating Text initialization failed. A unique name (ID) must be provided. Please "
                "ensure the 'name' field is not empty before proceeding.");
            continue;
        }
        const int32_t hash = NameHash(definition.name);
        if (textByHash_.contains(hash)) {
            Log::Error("[Floating Text]: Floating Text initialization failed. The name '" + definition.name +
                       "' is already registered; the first one is kept.");
            continue;
        }
        auto pool = std::make_unique<PoolGeneric<FloatingTextBaseBehavior>>(
            definition.floatingTextTemplate.Get(), "Floating Text " + definition.name, &GetGameObject());
        // Nothing has been stored yet, so the unusable pool is dropped and the name stays free for
        // a later definition.
        if (!pool->IsInited()) continue;  // the pool said why
        pool->CreatePoolObjects(definition.poolSize);
        // The size before push_back is the slot the new entry is about to fill: the first text
        // gets 0, the second 1. Skipped definitions use up no index.
        textByHash_.emplace(hash, static_cast<uint32_t>(registered_.size()));
        registered_.push_back(FloatingText{definition.name, std::move(pool)});
    }
}

FloatingTextController* FloatingTextController::GetInstance() { return Instance().Get(); }

bool FloatingTextController::HasFloatingText(std::string_view floatingTextName) {
    FloatingTextController* controller = GetInstance();
    // False without a controller as well as for an unknown name. It logs nothing, so a caller can
    // probe before spawning.
    return controller && controller->textByHash_.contains(NameHash(floatingTextName));
}

FloatingTextBaseBehavior* FloatingTextController::SpawnFloatingText(std::string_view floatingTextName, std::string text,
                                                                    const Vec3& position, const Quat& rotation,
                                                                    float scaleMultiplier, const Color& color) {
    FloatingTextController* controller = GetInstance();
    if (controller) {
        auto it = controller->textByHash_.find(NameHash(floatingTextName));
        if (it != controller->textByHash_.end()) {
            FloatingTextBaseBehavior* behavior = controller->registered_[it->second].pool->GetPooledComponent();
            // Returns here instead of falling through, so that a pool failure is not also reported
            // as an unregistered name.
            if (!behavior) return nullptr;  // the pool said why
            Transform& transform = behavior->GetTransform();
            // Placed before Activate, so that an override starts its animation from the requested
            // position and rotation.
            transform.SetPosition(position);
            transform.SetRotation(rotation);
            behavior->Activate(std::move(text), scaleMultiplier, color);
            return behavior;
        }
    }
    // Reached both when there is no controller and when the name is unknown; the two cases log the
    // same message.
    Log::Error("[Floating Text]: Floating text with name '" + std::string(floatingTextName) + "' is not registered!");
    return nullptr;
}

void FloatingTextController::OnDestroy() {
    Forget(this);
    // DestroyPool takes a raw pointer, so it has to run while registered_ still owns the pools;
    // the clear below frees them.
    for (FloatingText& floatingText : registered_) PoolManager::DestroyPool(floatingText.pool.get());
    registered_.clear();
    textByHash_.clear();
}

}  // namespace Lumora
