#include "SimOptions.h"

#include <charconv>

namespace Lumora {
namespace {

bool ParseUnsigned(const std::string& text, uint64_t& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

const char* SimUsage() {
    return "usage: lumora-sim [--content DIR] [--data DIR] [--scene NAME] [--frames N] [--seed S] [--level N] [--quiet]\n"
           "Runs the game scene headless at a fixed 1/60 s frame time and prints the log.\n"
           "--level N loads level number N (0 is the first, as the save counts; past the last level the\n"
           "game's rule picks one), plays it for --frames frames, unloads it and checks that every pooled\n"
           "element went back to its pool.\n";
}

std::optional<SimOptions> ParseSimOptions(const std::vector<std::string>& args, std::string* error) {
    SimOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string value;
        auto next = [&](const char* name) -> bool {
            // Both "--name value" and "--name=value".
            std::string prefix = std::string(name) + "=";
            if (arg.rfind(prefix, 0) == 0) {
                value = arg.substr(prefix.size());
                return true;
            }
            if (arg != name) return false;
            if (i + 1 >= args.size()) {
                *error = std::string(name) + " needs a value";
                return false;
            }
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
        } else if (next("--seed")) {
            if (!ParseUnsigned(value, options.seed)) *error = "--seed needs a whole number, not \"" + value + "\"";
        } else if (next("--level")) {
            uint64_t level = 0;
            if (!ParseUnsigned(value, level) || level > 1000000) {
                *error = "--level needs a level number from 0, not \"" + value + "\"";
            } else {
                options.level = static_cast<int>(level);
            }
        } else if (arg == "--quiet") {
            options.quiet = true;
        } else if (error->empty()) {
            *error = "unknown argument \"" + arg + "\"";
        }
        if (!error->empty()) return std::nullopt;
    }
    return options;
}

}  // namespace Lumora
