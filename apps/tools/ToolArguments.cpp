/*
 * Splits a tool's arguments into plain words, flags and options with a value, then answers queries
 * about them. Parse must run first, since the queries read only the lists it fills. An argument
 * that starts with "--" takes the next one as its value unless it is listed as a flag.
 */
#include "ToolCommands.h"

#include <algorithm>
#include <cstdio>

namespace Lumora {

bool ToolArguments::Parse(const std::vector<std::string>& args, const std::vector<std::string>& flags) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg.rfind("--", 0) != 0) {
            words_.push_back(arg);
        } else if (std::find(flags.begin(), flags.end(), arg) != flags.end()) {
            flags_.push_back(arg);
        } else if (i + 1 < args.size()) {
            // The next argument is taken whatever it looks like: "--out --seed 5" stores "--seed"
            // as the value of --out and leaves 5 as a word.
            options_.emplace_back(arg, args[++i]);
        } else {
            std::fprintf(stderr, "lumora-tools: %s needs a value\n", arg.c_str());
            return false;
        }
    }
    return true;
}

std::optional<std::string> ToolArguments::Option(const std::string& name) const {
    // Searches from the back, so the last of several repeated options wins.
    for (auto it = options_.rbegin(); it != options_.rend(); ++it) {
        if (it->first == name) return it->second;
    }
    return std::nullopt;
}

bool ToolArguments::Flag(const std::string& name) const {
    return std::find(flags_.begin(), flags_.end(), name) != flags_.end();
}

// An option given twice is listed twice. Flags are not looked at here.
std::vector<std::string> ToolArguments::Unknown(const std::vector<std::string>& known) const {
    std::vector<std::string> unknown;
    for (const auto& [name, value] : options_) {
        if (std::find(known.begin(), known.end(), name) == known.end()) unknown.push_back(name);
    }
    return unknown;
}

}  // namespace Lumora
