#pragma once

#include "core/save/ISaveObject.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Lumora {

// One record in the save: the hash of its unique name and its fields as compact JSON. Only
// hash, json and restored reach the file.
struct SavedDataContainer {
    int32_t hash = 0;
    std::string json;
    bool restored = false;  // the record object exists in this run ("Restored" in the file)
    std::unique_ptr<ISaveObject> saveObject;  // the live record; never stored
};

}  // namespace Lumora
