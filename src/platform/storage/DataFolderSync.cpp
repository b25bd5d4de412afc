/*
 * Forwards a sync request to the page's lumoraDataFolder object in the web build, doing nothing
 * when the page has none.
 */
#include "platform/storage/DataFolderSync.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace Lumora {

#ifdef __EMSCRIPTEN__
// clang-format off
EM_JS(void, lumora_sync_data_folder, (), {
    if (Module.lumoraDataFolder) Module.lumoraDataFolder.sync();
});
// clang-format on

void RequestDataFolderSync() { lumora_sync_data_folder(); }
#else
void RequestDataFolderSync() {}
#endif

}  // namespace Lumora
