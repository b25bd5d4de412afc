// The simulator's scripted input (lumora-sim --input): any text. A script that parses plays into
// the UI event system frame by frame, and the finger never leaves the screen.
#include "FuzzTarget.h"

#include "InputScript.h"
#include "platform/scene/World.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <set>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Lumora;
    static const bool quiet = (Fuzz::Quiet(), true);
    (void)quiet;
    constexpr double kFrame = 1.0 / 60.0;
    constexpr size_t kMaxFrames = 64;
    std::string error;
    std::optional<InputScript> script = InputScript::Parse(Fuzz::Text(data, size), "fuzzed.txt", error);
    if (!script) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    // The frames the events fall on, first ones first; the rest waits, as past a run's last frame.
    std::set<uint64_t> frames;
    for (const ScriptedPointerEvent& event : script->Events()) {
        FUZZ_CHECK(std::isfinite(event.seconds) && event.seconds >= 0.0);
        frames.insert(InputScript::FrameOf(event.seconds, kFrame));
        if (frames.size() > kMaxFrames) frames.erase(std::prev(frames.end()));
    }
    World world;
    UiSystem& ui = world.AddSystem<UiSystem>();
    const Vec2 size2 = ui.GetScreen().size;
    for (uint64_t frame : frames) {
        script->InjectFrame(frame, kFrame, ui);
        world.Step(static_cast<float>(kFrame));
        for (int pointer = 0; pointer <= InputScript::kMaxPointer; ++pointer) {
            const Vec2 position = ui.GetPointer(pointer).position;
            FUZZ_CHECK(position.x >= 0.0f && position.x <= size2.x && position.y >= 0.0f && position.y <= size2.y);
        }
    }
    return 0;
}
