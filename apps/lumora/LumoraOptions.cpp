/*
 * Turns the argument list into a LumoraOptions in one pass from left to right, each option
 * overwriting the default it stands for. The first wrong argument ends the pass with a message and
 * no options, so a caller never sees a half-filled result. Rules that join two options are checked
 * after the pass, which leaves the order of the arguments free.
 */
#include "LumoraOptions.h"

#include <charconv>

namespace Lumora {
namespace {

// The whole text must be the number: "12" passes, while "12x" stops with ptr before end and ""
// gives an error code. from_chars also takes no leading space or plus sign, and no minus for an
// unsigned T.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

const char* LumoraUsage() {
    return "usage: lumora [--content DIR] [--data DIR] [--scene NAME] [--seed N] [--level N] [--autopilot]\n"
           "              [--page store|settings|game] [--screenshot FILE.png --frames N] [--report [--frames N]]\n"
           "              [--size WxH] [--lang zh|en]\n"
           "  Plays the game in a window: drag to steer, click the buttons, Escape pauses, F11 toggles\n"
           "  full screen. It starts at the splash (the first scene of the build list) unless --scene\n"
           "  names another (\"Game\": straight into the game). --screenshot runs N frames at 60 per\n"
           "  second, writes the window and quits; --report prints each frame's time and draw calls.\n"
           "  --page opens the store or the settings page from the menu by its button (game: presses\n"
           "  play, with no drag). --lang picks\n"
           "  the language of the texts and remembers it (default: the stored choice, else English\n"
           "  for an English system locale, else Chinese).\n";
}

std::optional<LumoraOptions> ParseLumoraOptions(const std::vector<std::string>& args, std::string* error) {
    LumoraOptions options;
    auto fail = [&](std::string message) -> std::optional<LumoraOptions> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moving i past the value keeps the loop from reading it as an option of its own. False
        // means that the arguments ended first.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--autopilot") {
            options.autopilot = true;
        } else if (a == "--report") {
            options.report = true;
        } else if (a == "--lang") {
            if (!value(v) || (v != "zh" && v != "en")) return fail("--lang needs zh or en");
            options.language = v;
        } else if (a == "--page") {
            if (!value(v) || (v != "store" && v != "settings" && v != "game")) {
                return fail("--page needs store, settings or game");
            }
            options.page = v;
        } else if (a == "--content" || a == "--data" || a == "--screenshot" || a == "--scene") {
            if (!value(v) || v.empty()) return fail(a + " needs a value");
            if (a == "--content") options.contentFolder = v;
            else if (a == "--data") options.dataFolder = v;
            else if (a == "--scene") options.scene = v;
            else options.screenshot = v;
        } else if (a == "--seed") {
            if (!value(v) || !ParseNumber(v, options.seed)) return fail("--seed needs a whole number");
        } else if (a == "--frames") {
            // With 0 refused here, frames == 0 after the loop can only mean that the option was
            // not given.
            if (!value(v) || !ParseNumber(v, options.frames) || options.frames == 0) return fail("--frames needs a positive whole number");
        } else if (a == "--level") {
            if (!value(v) || !ParseNumber(v, options.level) || options.level < 0) return fail("--level needs a level number (0 or more)");
        } else if (a == "--size") {
            // For "540x960" x is 3, so "540" and "960" are parsed apart. The || chain stops at the
            // first failure, so x is a real position wherever substr uses it.
            size_t x = std::string::npos;
            if (!value(v) || (x = v.find('x')) == std::string::npos || !ParseNumber(v.substr(0, x), options.width) ||
                !ParseNumber(v.substr(x + 1), options.height) || options.width < 64 || options.height < 64 ||
                options.width > 8192 || options.height > 8192) {
                return fail("--size needs WIDTHxHEIGHT, each 64 to 8192");
            }
        } else {
            return fail("unknown option " + a);
        }
    }
    // Stands after the loop because --frames may come before or after --screenshot.
    if (!options.screenshot.empty() && options.frames == 0) return fail("--screenshot needs --frames N");
    if (!options.page.empty() && options.autopilot) return fail("--page opens a page for a player: not with --autopilot");
    return options;
}

}  // namespace Lumora
