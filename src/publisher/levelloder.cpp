#include "publisher/levelloder.h"

#include "platform/engine/Engine.h"
#include "publisher/SceneBuildList.h"

namespace Lumora {

int levelloder::BuildIndexToLoad() const {
    Engine* engine = Engine::Of(GetWorld());
    if (!engine) return 0;
    StoredSettings& stored = engine->GetStoredSettings();
    // Read twice with two defaults: an absent key is level 0 for the test and index 1 to load.
    if (stored.GetInt("level", 0) < kLastDirectLevel) return stored.GetInt("level", 1);
    return stored.GetInt("THISLEVEL", 0);
}

void levelloder::Start1() { SceneBuildList::LoadScene(GetWorld(), BuildIndexToLoad()); }

bool levelloder::OnMessage(std::string_view method, const std::string& /*argument*/) {
    if (method != "Start1") return false;
    Start1();
    return true;
}

}  // namespace Lumora
