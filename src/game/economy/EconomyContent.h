#pragma once

#include "game/economy/Currency.h"
#include "platform/content/ContentError.h"

#include <filesystem>
#include <vector>

namespace Lumora {

class TemplateLibrary;

struct CurrencyDatabaseLoad {
    CurrencyDatabase database;
    std::vector<ContentError> errors;  // each also logged
};

// Reads <contentFolder>/economy/Currencies.json. A file that cannot be read gives the built-in
// database (money only, starting at 0, no drops); a database without money gets the built-in
// money added, since every caller of the game counts in it. Problems read
// "<file>: <record path>: <problem>".
CurrencyDatabaseLoad LoadCurrencyDatabase(const std::filesystem::path& contentFolder, const TemplateLibrary& templates);
// The built-in money: default amount 0, no icon, no drops.
Currency DefaultMoney();

// The economy's part of the content check (lumora-tools validate, the content tests): the
// currencies and the upgrades as the game loads them, and a currency type listed twice.
// The registry behind `templates` must know the economy's records (RegisterEconomyComponents).
std::vector<ContentError> CheckEconomyContent(const std::filesystem::path& contentFolder, const TemplateLibrary& templates);

}  // namespace Lumora
