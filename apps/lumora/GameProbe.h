#pragma once

#include <string>
#include <string_view>

namespace Lumora {

class Engine;

// What the game shows, for the page and its browser test to read instead of guessing from
// pixels: one compact JSON object.
//   { "page": "menu" | "game" | "complete" | "gameover" | "",   // the page on screen
//     "playing": bool, "levelNumber": int, "stage": int, "money": int,
//     "squad": { "x": float, "z": float, "count": int },      // side and forward position
//     "screen": [width, height] }                             // framebuffer pixels
std::string DescribeGame(Engine& engine);

// Where the UI object at `path` ("Game UI/Main Menu/Play Button") is, for a tap on it:
//   { "found": bool, "clickable": bool, "x": float, "y": float }
// x and y are its centre in screen pixels from the top-left corner (the page's way), "clickable"
// whether a press there would reach it now.
std::string DescribeUiTarget(Engine& engine, std::string_view path);

}  // namespace Lumora
