#pragma once

namespace Lumora {

class Engine;

// A headless round trip through one level, for lumora-sim --level: loads level `levelId`
// (0-based, as the level-number record counts) with the level controller of the running scene,
// or with one made for the check (with a squad and a movement manager) when the scene has
// none; starts it; runs `frames` frames; unloads it; and checks that every pooled element the
// level used is inactive and unregistered from movement again and that the bonus stage is
// destroyed. Logs the load lines and one error per problem; true when the level loaded and
// nothing is left over.
//
// The engine's content must be loaded with the game's components registered
// (RegisterGameComponents before LoadContent).
bool RunLevelLoadCheck(Engine& engine, int levelId, int frames = 60);

}  // namespace Lumora
