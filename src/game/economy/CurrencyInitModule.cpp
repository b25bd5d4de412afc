/*
 * Brings the currencies up when the component wakes. Awake takes the content folder and templates
 * from the engine and leaves the loading to Run, which passes the database to
 * CurrencyController::Init. Both check IsInitialized first, so a repeated start reads no file.
 */
#include "game/economy/CurrencyInitModule.h"

#include "game/economy/CurrencyController.h"
#include "game/economy/EconomyContent.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

#include <utility>

namespace Lumora {

bool CurrencyInitModule::Run(const std::filesystem::path& contentFolder, const TemplateLibrary& templates) {
    if (CurrencyController::IsInitialized()) return true;
    CurrencyDatabaseLoad load = LoadCurrencyDatabase(contentFolder, templates);
    CurrencyController::Init(std::move(load.database));
    // Only the database was moved out of load, so its error list is still intact here.
    return load.errors.empty();
}

void CurrencyInitModule::Awake() {
    if (CurrencyController::IsInitialized()) return;
    Engine* engine = Engine::Of(GetWorld());
    if (!engine) {
        Log::Error("[Currency Syste]: no engine to read the currencies from; money starts at 0");
        CurrencyDatabase database;
        database.currencies.push_back(DefaultMoney());
        CurrencyController::Init(std::move(database));
        return;
    }
    Run(engine->GetSettings().contentFolder, engine->GetTemplates());
}

}  // namespace Lumora
