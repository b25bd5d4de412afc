#pragma once

namespace Lumora {

// In the web build the data folder lives in the page's memory and outlives the page only once it
// is copied to the browser's IndexedDB, which happens in the background: this asks for a copy
// soon. Requests while a copy runs make one more copy after it, so the last write always gets
// there. Every file written through WriteFileAtomically asks by itself; the program asks again
// when the page is hidden. Natively files are on disk already and this does nothing.
void RequestDataFolderSync();

// The folder the web build keeps in IndexedDB (mounted and read back before the program starts,
// by DataFolderWeb.pre.js); the usual data folder there.
inline constexpr const char* kWebDataFolder = "/data";

}  // namespace Lumora
