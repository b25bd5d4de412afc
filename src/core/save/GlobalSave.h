#pragma once

#include "core/save/BinaryDateTime.h"
#include "core/save/SavedDataContainer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Lumora {

// Everything the save file holds. The file stores the containers twice (an array and a list of
// the same objects); here they are one vector, and the file format writes both views of it.
class GlobalSave {
public:
    std::vector<SavedDataContainer> saveObjectsList;
    float gameTime = 0.0f;         // accumulated play time, seconds
    BinaryDateTime lastExitTime;   // local clock time of the last save
    float lastFlushTime = 0.0f;    // time at the last flush
    float time = 0.0f;             // the run's clock as of the last flush ("Time" in the file)

    // After loading or creating: no record is restored yet, the clock starts at timeBase.
    void Init(float timeBase);

    // Brings the stored form up to date before a write: every live record is flushed, and
    // restored ones replace their JSON (containers not requested in this run keep theirs).
    void Flush(float now, BinaryDateTime exitTime);

    SavedDataContainer* Find(int32_t hash);
};

// The compact JSON text of a record (no white space; strings with broken UTF-8 are repaired
// rather than refused, so one bad string cannot stop a save).
std::string ToCompactJson(const ISaveObject& record);

}  // namespace Lumora
