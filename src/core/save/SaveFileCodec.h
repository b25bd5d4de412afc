#pragma once

#include "core/save/GlobalSave.h"

#include <optional>
#include <string>
#include <string_view>

namespace Lumora {

// The save file: the global save as a .NET binary object graph ([MS-NRBF]) of the classes
// Lumora.GlobalSave and Lumora.SavedDataContainer, so that the .NET side reads and writes the
// same files. The types are announced as coming from this assembly.
inline constexpr std::string_view kSaveAssemblyName = "Lumora, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// The whole file for a global save. Pure: reads save, touches nothing else. A container with no
// text (jsonIsNull) is written as a null string; text that is not UTF-8 (read from a damaged or
// hostile file) is written with each stray byte replaced by U+FFFD, since .NET's reader refuses
// the whole file over one such byte.
std::string EncodeGlobalSave(const GlobalSave& save);

// The most containers a file may hold: the reader's budget of objects and elements
// (Nrbf::kMaxItems) allows no more in the layout EncodeGlobalSave writes.
size_t MaxSavedContainers();

// EncodeGlobalSave for a file to be written: refused, with *error, when the reader would refuse
// the result (more than kMaxSaveFileBytes, or more containers than MaxSavedContainers).
bool EncodeSaveFile(const GlobalSave& save, std::string& bytes, std::string* error);

// Whether some container's text is not UTF-8, so that the file as read cannot be written back
// byte for byte.
bool HasTextThatIsNotUtf8(const GlobalSave& save);

struct GlobalSaveDecodeResult {
    std::optional<GlobalSave> save;  // containers only, no record objects; set on success
    std::string error;               // why the bytes are not a save, otherwise
};

// Checks the whole stream first, then builds the containers. A file written by .NET may
// differ in layout (list capacity, shared strings, null strings or array); what the data
// means is all that is required to match.
GlobalSaveDecodeResult DecodeGlobalSave(std::string_view bytes);

}  // namespace Lumora
