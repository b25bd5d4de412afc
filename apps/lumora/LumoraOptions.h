#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Lumora {

struct LumoraOptions {
    std::string contentFolder = "content";
    std::string dataFolder;  // empty: the usual data folder
    std::string scene;       // the first scene; empty: the first of the build list (the splash)
    uint64_t seed = 0;
    int level = -1;          // level number to play (0 is the first); -1: the saved one
    bool autopilot = false;  // play as a player would: the autopilot presses the buttons and steers
    std::string page;        // "store" or "settings": opened from the menu by its button once it shows
    std::string screenshot;  // write the window to this PNG after `frames` frames, then quit
    uint64_t frames = 0;     // with a screenshot or a report: frames to run; 0 alone: until closed
    std::string language;    // "zh" or "en" (remembered); empty: the stored choice, else the system locale's
    bool report = false;     // print frame times and draw calls per frame, then a summary
    int width = 540;
    int height = 960;
};

// Parses the command line; nothing (and a message in *error) when it is wrong.
std::optional<LumoraOptions> ParseLumoraOptions(const std::vector<std::string>& args, std::string* error);
const char* LumoraUsage();

}  // namespace Lumora
