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
    std::string json;  // as read: bytes that are not UTF-8 stay as they were (SaveFileCodec)
    bool restored = false;  // the record object exists in this run ("Restored" in the file)
    std::unique_ptr<ISaveObject> saveObject;  // the live record; never stored
    bool jsonIsNull = false;  // the file held no text at all (json is then empty), and still will
};

}  // namespace Lumora
