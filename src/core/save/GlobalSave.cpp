/*
 * Keeps the stored JSON and the play clocks in step with the running game. Init sets the baseline
 * from which the next Flush measures elapsed time.
 */
#include "core/save/GlobalSave.h"

#include <nlohmann/json.hpp>

namespace Lumora {

void GlobalSave::Init(float timeBase) {
    for (SavedDataContainer& container : saveObjectsList) {
        container.restored = false;
        container.saveObject.reset();
    }
    time = timeBase;
    lastFlushTime = timeBase;
}

void GlobalSave::Flush(float now, BinaryDateTime exitTime) {
    for (SavedDataContainer& container : saveObjectsList) {
        if (!container.saveObject) continue;
        container.saveObject->Flush();
        // A live record that was not restored keeps its earlier stored JSON.
        if (container.restored) {
            container.json = ToCompactJson(*container.saveObject);
            container.jsonIsNull = false;
        }
    }
    time = now;
    // Adds only the time since the last flush: with lastFlushTime 5 and now 12, gameTime 100
    // becomes 107.
    gameTime += time - lastFlushTime;
    lastFlushTime = time;
    lastExitTime = exitTime;
}

SavedDataContainer* GlobalSave::Find(int32_t hash) {
    for (SavedDataContainer& container : saveObjectsList) {
        // The pointer aims into the vector, so adding or removing containers can invalidate it.
        if (container.hash == hash) return &container;
    }
    return nullptr;
}

std::string ToCompactJson(const ISaveObject& record) {
    SaveJson json = SaveJson::object();
    record.WriteJson(json);
    return json.dump(-1, ' ', false, SaveJson::error_handler_t::replace);
}

}  // namespace Lumora
