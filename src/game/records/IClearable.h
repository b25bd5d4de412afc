#pragma once

namespace Lumora {

// A spawned element that can be taken down: stop, detach and deactivate, so that the instance
// is free in its pool again. Clearing twice is harmless.
class IClearable {
public:
    virtual ~IClearable() = default;
    virtual void Clear() = 0;
};

}  // namespace Lumora
