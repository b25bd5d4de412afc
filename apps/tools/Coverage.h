#pragma once

#include <string>
#include <vector>

namespace Lumora {

class LevelsDatabase;

// How many of the catalogue's levels use one kind of content.
struct CoverageEntry {
    std::string group;  // "element", "gate", "booster", "movement", "squad", "bonus stage", "character", "gun"
    std::string kind;   // a catalogue id, a type name or a template name
    int levels = 0;
};

// Every kind the catalogue offers, with the levels that use it: the element records by id, the
// gate and booster types, both movement modes and squad types, the characters and guns that
// gates, boosters and enemies give or hold, and the bonus stages (a level's override, else the
// catalogue's turn for a player who plays the levels in order and reaches every bonus finish).
std::vector<CoverageEntry> ContentCoverage(const LevelsDatabase& database);

}  // namespace Lumora
