// The stored settings file (key to int, float or string) as the engine reads it: what it keeps of
// any text it writes back, and that text reads back to the same store.
#include "FuzzTarget.h"

#include "platform/storage/StoredSettings.h"

namespace Lumora {
namespace {

struct Harness {
    std::filesystem::path folder = Fuzz::ScratchDataFolder("stored-settings");
};

}  // namespace
}  // namespace Lumora

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Lumora;
    // Only a folder name: the file itself is never touched.
    Harness& harness = Fuzz::KeptHarness<Harness>();
    StoredSettings settings{DataFolder(harness.folder)};
    settings.LoadText(Fuzz::Text(data, size));
    const std::string written = settings.ToText();
    StoredSettings again{DataFolder(harness.folder)};
    FUZZ_CHECK(again.LoadText(written));
    FUZZ_CHECK(again.ToText() == written);
    FUZZ_CHECK(!settings.IsDirty() && !again.IsDirty());
    return 0;
}
