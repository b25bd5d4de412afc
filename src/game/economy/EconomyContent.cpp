/*
 * Loads the currency list from its content file and makes sure the result contains Money, whatever
 * state the file is in. Problems are collected as errors beside a database that can still be used,
 * so a caller may start the game and report them as well. CheckEconomyContent runs the same load,
 * then adds the checks for repeated types and the errors from the upgrades.
 */
#include "game/economy/EconomyContent.h"

#include "game/economy/UpgradesDatabase.h"
#include "platform/content/RecordReader.h"

#include <set>
#include <utility>

namespace Lumora {

Currency DefaultMoney() {
    Currency money;
    money.SetCurrencyType(CurrencyType::Money);
    money.SetDefaultAmount(0);
    return money;
}

CurrencyDatabaseLoad LoadCurrencyDatabase(const std::filesystem::path& contentFolder, const TemplateLibrary& templates) {
    const std::filesystem::path path = contentFolder / "economy" / CurrencyDatabase::kFileName;
    const std::string file = path.generic_string();
    CurrencyDatabaseLoad load;
    if (!RecordReader(templates).ReadFile(path, load.database, &load.errors)) {
        ReportContentError(load.errors, {file, "", "the currencies could not be read; money starts at 0 and drops nothing"});
        // Replaces the whole list, so entries read before the failure aren't mixed with the
        // built-in money.
        load.database.currencies = {DefaultMoney()};
        return load;
    }
    bool hasMoney = false;
    for (const Currency& currency : load.database.currencies) hasMoney = hasMoney || currency.GetCurrencyType() == CurrencyType::Money;
    if (!hasMoney) {
        ReportContentError(load.errors, {file, "/currencies", "there is no Money currency; money starts at 0 and drops nothing"});
        // Goes at the end, so the entries already read keep their index, and it can't be a
        // duplicate because no Money was found.
        load.database.currencies.push_back(DefaultMoney());
    }
    return load;
}

std::vector<ContentError> CheckEconomyContent(const std::filesystem::path& contentFolder, const TemplateLibrary& templates) {
    CurrencyDatabaseLoad currencies = LoadCurrencyDatabase(contentFolder, templates);
    std::vector<ContentError> errors = std::move(currencies.errors);
    const std::string file = (contentFolder / "economy" / CurrencyDatabase::kFileName).generic_string();
    std::set<CurrencyType> seen;
    for (size_t i = 0; i < currencies.database.currencies.size(); ++i) {
        const CurrencyType type = currencies.database.currencies[i].GetCurrencyType();
        // insert reports false for a type met before, so only the repeats go on to the error: with
        // Money at 0 and 2, the message points at entry 2.
        if (seen.insert(type).second) continue;
        ReportContentError(errors, {file, JsonPointerChild(JsonPointerChild("/currencies", i), "currencyType"),
                                    "currency " + CurrencyTypeName(type) + " is listed twice (the first one counts)"});
    }
    UpgradesDatabaseLoad upgrades = LoadUpgradesDatabase(contentFolder, templates);
    errors.insert(errors.end(), upgrades.errors.begin(), upgrades.errors.end());
    return errors;
}

}  // namespace Lumora
