// Calls from the host into the game: the Game scene runs (menu shown, a level behind it) and the
// input is a list of calls, one a line, "object<TAB>method<TAB>argument", delivered between
// frames as the host's are. The game state carries on from one input to the next, as a long
// session with a misbehaving host would.
#include "FuzzTarget.h"

#include "GameSession.h"
#include "platform/engine/Engine.h"
#include "platform/host/RecordingHostBridge.h"

#include <memory>

namespace Lumora {
namespace {

constexpr size_t kMaxCallsPerInput = 64;

struct Harness {
    Harness() {
        EngineSettings settings;
        settings.contentFolder = Fuzz::ContentFolder();
        settings.dataFolder = Fuzz::ScratchDataFolder("host-messages");
        EngineBackends backends;
        backends.host = std::make_unique<RecordingHostBridge>();
        session = std::make_unique<GameSession>(settings, std::move(backends));
        FUZZ_CHECK(session->Start());
        session->GetEngine().StepFrame();
    }
    std::unique_ptr<GameSession> session;
};

}  // namespace
}  // namespace Lumora

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Lumora;
    // The running game, kept for every input.
    Harness& harness = Fuzz::KeptHarness<Harness>();
    Engine& engine = harness.session->GetEngine();
    std::string_view text = Fuzz::Text(data, size);
    for (size_t calls = 0; !text.empty() && calls < kMaxCallsPerInput; ++calls) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        const size_t first = line.find('\t');
        const size_t second = first == std::string_view::npos ? first : line.find('\t', first + 1);
        std::string object(line.substr(0, first));
        std::string method(first == std::string_view::npos ? std::string_view{} : line.substr(first + 1, second - first - 1));
        std::string argument(second == std::string_view::npos ? std::string_view{} : line.substr(second + 1));
        engine.GetHost().PostToGame(std::move(object), std::move(method), std::move(argument));
    }
    engine.StepFrame();
    return 0;
}
