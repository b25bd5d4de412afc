#pragma once

#include "core/types/FloatToggle.h"

namespace Lumora {

template <class T>
class FieldBuilder;

// The game's settings record, read by the GameController at creation from
// <content>/settings/GameData.json and read-only at run time:
//     { "loadLevelInMainMenu": true, "randomizeLevelsAfterReachingLast": false,
//       "invulnerabilityAfterRevive": { "enabled": true, "value": 2.0 } }
// Every value not authored stays at its default (false, off, 0).
class GameData {
public:
    static void Describe(FieldBuilder<GameData>& fields);

    // Build the current level behind the main menu, so that it stands loaded when play starts.
    bool LoadLevelInMainMenu() const { return loadLevelInMainMenu_; }
    // Past the last authored level, pick a random level instead of repeating the last one.
    bool RandomizeLevelsAfterReachingLast() const { return randomizeLevelsAfterReachingLast_; }
    // After a revive the squad is immortal for InvulnerabilityAfterReviveDuration seconds.
    bool IsInvulnerableAfterRevive() const { return invulnerabilityAfterRevive_.enabled; }
    float InvulnerabilityAfterReviveDuration() const { return invulnerabilityAfterRevive_.value; }
    const FloatToggle& InvulnerabilityAfterRevive() const { return invulnerabilityAfterRevive_; }

private:
    bool loadLevelInMainMenu_ = false;
    bool randomizeLevelsAfterReachingLast_ = false;
    FloatToggle invulnerabilityAfterRevive_;
};

}  // namespace Lumora
