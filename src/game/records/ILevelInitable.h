#pragma once

namespace Lumora {

class AbstractLevelData;

// A track element the spawner configures from its level record. Init places the element at the
// record's position; a null record, or one of another kind, is logged by the element and leaves
// it uninitialised. The record belongs to the levels database and outlives the spawned level.
class ILevelInitable {
public:
    virtual ~ILevelInitable() = default;
    virtual void Init(const AbstractLevelData* data) = 0;
};

}  // namespace Lumora
