#pragma once

#include "core/save/SaveJson.h"

namespace Lumora {

// A save record: any object whose fields live in the save file as one JSON object keyed by the
// hash of the record's unique name. Records are created and owned by SaveController; callers
// keep the pointer it returns and change fields directly (main thread only).
class ISaveObject {
public:
    virtual ~ISaveObject() = default;

    // Called on the main thread just before the record is turned into JSON, so that a record
    // can copy live values into its stored fields. Most records have nothing to do.
    virtual void Flush() {}

    // Writes the stored fields into out (a JSON object), keys = field names.
    virtual void WriteJson(SaveJson& out) const = 0;
    // Reads stored fields from in; a missing, unknown or ill-typed key leaves the field at its
    // construction default (use ReadField). in may be any JSON value, not only an object.
    virtual void ReadJson(const SaveJson& in) = 0;
};

}  // namespace Lumora
