/*
 * Reads the simulator's command line into a SimOptions and holds the usage text. ParseSimOptions
 * first takes the arguments one by one, stopping at the first bad one, and then checks which
 * options may go together, so their order does not matter to those checks. The caller's error
 * string doubles as the failure flag of the loop: it must be non-null and empty on entry, or a
 * correct argument is refused as well.
 */
#include "SimOptions.h"

#include <charconv>

namespace Lumora {
namespace {

// Besides stray characters and empty text, this refuses "-1", as from_chars takes no minus sign
// for unsigned types, and numbers that do not fit 64 bits.
bool ParseUnsigned(const std::string& text, uint64_t& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

// The pieces are joined into one string literal, so the caller must not free it. Limits and
// defaults quoted in it are written by hand: changing one in the code, such as the pointer range,
// means changing it here too.
const char* SimUsage() {
    return "usage: lumora-sim [--content DIR] [--data DIR] [--scene NAME | --from-splash] [--frames N] [--seed S] [--level N] [--play] [--input FILE] [--autopilot [--all [--count N]]] [--keep-log] [--quiet]\n"
           "                  [--audio-out FILE.wav]\n"
           "Runs the game scene headless at a fixed 1/60 s frame time and prints the log.\n"
           "--from-splash starts at the splash, as the game does, instead of the Game scene; the splash and\n"
           "the policy agreement turn the log off for the rest of the run (--keep-log keeps it on). With\n"
           "--autopilot the policy is agreed to and every eye-protection notice closed through their buttons.\n"
           "--level N loads level number N (0 is the first, as the save counts; past the last level the\n"
           "game's rule picks one), plays it for --frames frames, unloads it and checks that every pooled\n"
           "element went back to its pool.\n"
           "--play presses the main menu's play button after the first frame, as a player would.\n"
           "--input FILE feeds timed pointer events (one per line: seconds, press|drag|release, x, y in\n"
           "screen pixels from the bottom-left, optional pointer 0-99; '#' comments) at exact frames, counted\n"
           "from the first frame after the play press (or of the run), and prints the final movement and\n"
           "squad positions as one JSON line. Not with --level.\n"
           "--autopilot plays as a player would (presses play, steers, takes the pages back to the menu)\n"
           "and prints one JSON line per level (level, outcome, stage, game_time, money, squad, frames):\n"
           "with --level N that level, with --all every level in turn on one save (--count N: the first N;\n"
           "a failed level is tried again, up to three times), otherwise the level the save says is next; then it saves and exits.\n"
           "With --autopilot, --frames caps each level (default 3 minutes of play).\n"
           "--audio-out FILE.wav records what the sound mixes (16-bit mono) and writes when each sound\n"
           "started to FILE.sounds.jsonl at the end (one JSON object a line: time, clip, volume, pitch, music).\n";
}

std::optional<SimOptions> ParseSimOptions(const std::vector<std::string>& args, std::string* error) {
    SimOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string value;
        // False has two meanings: the argument is some other option, or it is this one with its
        // value missing. In the second case the error is already set, no later branch matches, and
        // the check at the end of the loop returns it.
        auto next = [&](const char* name) -> bool {
            // Both "--name value" and "--name=value".
            std::string prefix = std::string(name) + "=";
            // Searching from position 0 backwards is a test for a prefix. "--level=3" matches
            // "--level=" and yields "3", while "--levels" does not match.
            if (arg.rfind(prefix, 0) == 0) {
                value = arg.substr(prefix.size());
                return true;
            }
            if (arg != name) return false;
            if (i + 1 >= args.size()) {
                *error = std::string(name) + " needs a value";
                return false;
            }
            // The next argument is taken whatever it looks like: "--scene --play" asks for a scene
            // called "--play". Raising i keeps the value from being read as an option of its own.
            value = args[++i];
            return true;
        };
        if (next("--content")) {
            options.contentFolder = value;
        } else if (next("--data")) {
            options.dataFolder = value;
        } else if (next("--scene")) {
            options.scene = value;
        } else if (next("--frames")) {
            if (!ParseUnsigned(value, options.frames)) *error = "--frames needs a whole number, not \"" + value + "\"";
            // Noted separately because the default of 600 and a given "--frames 600" would
            // otherwise look the same.
            options.framesGiven = true;
        } else if (next("--seed")) {
            if (!ParseUnsigned(value, options.seed)) *error = "--seed needs a whole number, not \"" + value + "\"";
        } else if (next("--level")) {
            uint64_t level = 0;
            // The upper limit keeps the cast to int in range. Negative text is refused, so -1 can
            // go on meaning that no level was given.
            if (!ParseUnsigned(value, level) || level > 1000000) {
                *error = "--level needs a level number from 0, not \"" + value + "\"";
            } else {
                options.level = static_cast<int>(level);
            }
        } else if (next("--count")) {
            uint64_t count = 0;
            // Zero is refused because allCount uses 0 for "every level", so "--count 0" would
            // otherwise run them all.
            if (!ParseUnsigned(value, count) || count == 0 || count > 1000000) {
                *error = "--count needs a number of levels from 1, not \"" + value + "\"";
            } else {
                options.allCount = static_cast<uint32_t>(count);
            }
        } else if (next("--input")) {
            options.inputFile = value;
        } else if (next("--audio-out")) {
            // "--audio-out=" gives an empty name, which would look just like leaving the option
            // out.
            if (value.empty()) *error = "--audio-out needs a file name";
            options.audioOut = value;
        } else if (arg == "--from-splash") {
            options.fromSplash = true;
        } else if (arg == "--keep-log") {
            options.keepLog = true;
        } else if (arg == "--play") {
            options.play = true;
        } else if (arg == "--autopilot") {
            options.autopilot = true;
        } else if (arg == "--all") {
            options.all = true;
        } else if (arg == "--quiet") {
            options.quiet = true;
        } else if (error->empty()) {
            *error = "unknown argument \"" + arg + "\"";
        }
        // One exit for all branches: a value that failed to parse, a missing value and an unknown
        // argument all end here, so the first error is the one reported.
        if (!error->empty()) return std::nullopt;
    }
    // The scene is compared with the default, so an explicit "--scene Game" still passes.
    // "--from-splash --level 3" is refused, but adding --autopilot makes it valid, since the level
    // is then played and not checked.
    if (options.fromSplash && (options.scene != "Game" || options.play || !options.inputFile.empty() ||
                               (!options.autopilot && options.level >= 0))) {
        // The level check, the play press and scripted input all expect the Game scene at once.
        *error = "--from-splash runs the start-up screens: not with --scene, --play, --input or the level check";
        return std::nullopt;
    }
    if (options.all && !options.autopilot) {
        *error = "--all plays with the autopilot: add --autopilot";
        return std::nullopt;
    }
    // From here on --count implies --all, which the check above has already tied to --autopilot.
    if (options.allCount > 0 && !options.all) {
        *error = "--count goes with --all";
        return std::nullopt;
    }
    // Level 0 counts as given, since only a negative level means none: "--autopilot --all --level
    // 0" is refused.
    if (options.autopilot && (options.all && options.level >= 0)) {
        *error = "--all and --level cannot be combined";
        return std::nullopt;
    }
    if (options.autopilot && (!options.inputFile.empty() || options.play)) {
        *error = "--autopilot steers and presses play itself: not with --input or --play";
        return std::nullopt;
    }
    // Without the autopilot, a level number selects the load-and-unload check. With it, the same
    // two options were already turned down above under a message of their own.
    if (!options.autopilot && options.level >= 0 && (!options.inputFile.empty() || options.play)) {
        // The level check plays its own frames; it takes no input.
        *error = "--level cannot be combined with --play or --input";
        return std::nullopt;
    }
    return options;
}

}  // namespace Lumora
