#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

namespace Lumora {

class Engine;

// The services and state one engine owns (save records, pools, tweens, audio, pages, the game's
// controllers...). A service is made on first use and lives until its engine goes; services are
// destroyed in the reverse order of their making, so a service may use the ones it asked for
// while it was made. Lookup is an index into a vector: cheap enough for per-frame static calls.
// Only the thread that runs the engine touches its services.
class EngineServices {
public:
    explicit EngineServices(Engine& engine) : engine_(engine) {}
    ~EngineServices() { Clear(); }
    EngineServices(const EngineServices&) = delete;
    EngineServices& operator=(const EngineServices&) = delete;

    // The service of type T, made on first use: T(Engine&) when T takes its engine, else T().
    template <class T>
    T& Get() {
        const size_t id = TypeId<T>();
        if (id < slots_.size() && slots_[id]) return *static_cast<T*>(slots_[id]);
        T* made = Make<T>();
        Store(id, made, [](void* p) { delete static_cast<T*>(p); });
        return *made;
    }

    // The service of type T if it was made, else null.
    template <class T>
    T* Find() const {
        const size_t id = TypeId<T>();
        return id < slots_.size() ? static_cast<T*>(slots_[id]) : nullptr;
    }

    // Destroys every service, newest first. A service made while others go is destroyed too.
    void Clear();

    Engine& GetEngine() const { return engine_; }

private:
    using Deleter = void (*)(void*);
    struct Owned {
        size_t id;
        void* service;
        Deleter deleter;
    };

    static size_t NextTypeId();
    template <class T>
    static size_t TypeId() {
        static const size_t id = NextTypeId();
        return id;
    }

    template <class T>
    T* Make() {
        if constexpr (std::is_constructible_v<T, Engine&>) {
            return new T(engine_);
        } else {
            return new T();
        }
    }
    void Store(size_t id, void* service, Deleter deleter);

    Engine& engine_;
    std::vector<void*> slots_;   // by type id; null where not made
    std::vector<Owned> owned_;   // in the order made
};

}  // namespace Lumora
