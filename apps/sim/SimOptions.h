#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Lumora {

struct SimOptions {
    std::string contentFolder = "content";
    std::string dataFolder;  // empty: the usual data folder
    std::string scene = "Game";
    // Start at the first scene of the build list (the splash) instead; the autopilot then agrees
    // to the policy and closes the eye-protection notices as a player would.
    bool fromSplash = false;
    // Keep the log on although the splash and the agreement turn it off for the process.
    bool keepLog = false;
    uint64_t frames = 600;
    uint64_t seed = 0;
    int level = -1;  // level number to load, check and unload (0 is the first); -1: just run the scene
    bool play = false;      // press the main menu's play button after the first frame
    std::string inputFile;  // scripted pointer input (see InputScript.h); empty: none
    bool quiet = false;
    // Play with the autopilot: the level of --level, every level in turn with --all, else the
    // level the save says is next. One JSON line per level played.
    bool autopilot = false;
    bool all = false;
    uint32_t allCount = 0;  // --count N: --all stops after the first N levels; 0: every level
    bool framesGiven = false;  // --frames was given (with the autopilot it caps each level)
    // Record what the audio back end mixes to this WAV file (and the sound starts beside it).
    std::string audioOut;
};

// Parses the command line; nothing (and a message in *error) when it is wrong.
std::optional<SimOptions> ParseSimOptions(const std::vector<std::string>& args, std::string* error);
const char* SimUsage();

}  // namespace Lumora
