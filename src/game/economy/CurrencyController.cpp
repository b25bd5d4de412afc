/*
 * Keeps one engine's currency balances: a vector of currencies, a map from type to index in it,
 * and the global listeners, all in a CurrencyState that each call fetches through State(). Init
 * has to run first, as it fills the vector, attaches the save records and sets the flag that
 * Require checks. After that Set, Add and Substract follow one path: Require finds the currency,
 * the balance is written, a save is requested and the change event is raised last. Get,
 * GetCurrency and HasAmount take the same Require step and change nothing.
 */
#include "game/economy/CurrencyController.h"

#include "core/save/SaveController.h"
#include "core/ui/CurrencyUIPanelSimple.h"
#include "core/ui/FloatingCloud.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Lumora {
namespace {

constexpr const char* kPrefix = "[Currency Syste]: ";

// Ties a listener to its currency by position, because the listener id was issued by that
// currency's own OnCurrencyChanged and has to be handed back there.
struct GlobalSubscription {
    size_t currencyIndex;
    MulticastCallback<Currency&, int32_t>::ListenerId listener;
};

// One engine's currencies.
struct CurrencyState {
    // Never resized after Init: panels and callers keep pointers into it.
    std::vector<Currency> currencies;
    // Leads to the first entry of each type; a later duplicate stays in the vector, but no lookup
    // by type reaches it.
    std::map<CurrencyType, size_t> link;
    bool initialized = false;
    std::map<CurrencyController::GlobalCallbackId, std::vector<GlobalSubscription>> globals;
    CurrencyController::GlobalCallbackId nextGlobalId = 1;
};

CurrencyState& State() { return Engine::CurrentService<CurrencyState>(); }

Currency* Find(CurrencyType type) {
    CurrencyState& state = State();
    auto it = state.link.find(type);
    return it == state.link.end() ? nullptr : &state.currencies[it->second];
}

// The currency of `type`, or null with the reason logged.
Currency* Require(CurrencyType type, const char* operation) {
    if (!State().initialized) {
        Log::Error(std::string(kPrefix) + operation + ": the currency system isn't initialized!");
        return nullptr;
    }
    Currency* currency = Find(type);
    if (!currency) {
        Log::Error(std::string(kPrefix) + operation + ": Currency with type " + CurrencyTypeName(type) +
                   " isn't in the database!");
    }
    return currency;
}

// Callers do their sums in 64 bits before coming here, since overflow in int32_t is undefined
// behaviour: 2,147,483,600 + 100 arrives as 2,147,483,700 and leaves as 2,147,483,647.
int32_t ClampToInt32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

void AttachSave(Currency& currency) {
    const std::string name = CurrencyController::SaveName(currency.GetCurrencyType());
    CurrencySave* save = SaveController::GetSaveObject<CurrencySave>(name);
    // Only a record still holding kNeverSet takes the default amount; another stored value is
    // kept, so the default isn't granted again at each start.
    if (save && save->amount == CurrencySave::kNeverSet) save->amount = currency.DefaultAmount();
    currency.SetSave(save);
    // Without a save (it failed to load and said so) the balance still works for this run.
    if (!save) currency.SetAmount(currency.DefaultAmount());
}

void RegisterCloud(const Currency& currency) {
    const FloatingCloudCase& cloud = currency.GetFloatingCloud();
    if (!cloud.addToCloud) return;
    const std::string name = CurrencyTypeName(currency.GetCurrencyType());
    // The cloud registry may outlive a currency system and already hold the case: keep that one.
    if (FloatingCloud::IsRegistered(NameHash(name))) return;
    // The type's name is the key that CurrencyReward later passes to SpawnCurrency to start a
    // flight.
    FloatingCloud::RegisterCase(name, cloud, currency.Icon());
}

}  // namespace

std::string CurrencyController::SaveName(CurrencyType type) {
    return std::string(kSavePrefix) + std::to_string(static_cast<int32_t>(type));
}

void CurrencyController::Init(CurrencyDatabase database) {
    CurrencyState& state = State();
    if (state.initialized) return;
    state.currencies = std::move(database.currencies);
    state.link.clear();
    for (Currency& currency : state.currencies) currency.Init();
    for (size_t i = 0; i < state.currencies.size(); ++i) {
        const CurrencyType type = state.currencies[i].GetCurrencyType();
        // With Money at index 0 and again at 2, link keeps 0; the entry at 2 is logged and skipped
        // before it can register a cloud.
        if (state.link.contains(type)) {
            Log::Error(std::string(kPrefix) + "Currency with type " + CurrencyTypeName(type) + " added to database twice!");
            continue;
        }
        state.link.emplace(type, i);
        RegisterCloud(state.currencies[i]);
    }
    // Duplicates get their record too (the same one, as it has the same name).
    for (Currency& currency : state.currencies) AttachSave(currency);
    // Uses Find rather than Require, so a panel asking for an unknown type gets null with no error
    // logged. The lambda captures nothing and fetches the state on each call, so it holds no
    // pointer to this engine's currencies.
    CurrencyUIPanelSimple::SetCurrencyLookup(
        [](int32_t type) -> ICurrencySource* { return Find(static_cast<CurrencyType>(type)); });
    // Set last, so that until the links and saves are in place Require still refuses to hand out a
    // currency.
    state.initialized = true;
}

bool CurrencyController::IsInitialized() { return State().initialized; }

int32_t CurrencyController::Get(CurrencyType type) {
    Currency* currency = Require(type, "Get");
    return currency ? currency->Amount() : 0;
}

Currency* CurrencyController::GetCurrency(CurrencyType type) { return Require(type, "GetCurrency"); }

bool CurrencyController::HasAmount(CurrencyType type, int32_t amount) {
    Currency* currency = Require(type, "HasAmount");
    // The null check comes first, so an unknown type gives false even when the amount asked for is
    // 0.
    return currency && currency->Amount() >= amount;
}

void CurrencyController::Set(CurrencyType type, int32_t amount) {
    Currency* currency = Require(type, "Set");
    if (!currency) return;
    currency->SetAmount(amount);
    SaveController::MarkAsSaveIsRequired();
    // The event carries 0 whatever the old balance was; a listener that needs the new value reads
    // it from the Currency it is given.
    currency->InvokeChangeEvent(0);
}

void CurrencyController::Add(CurrencyType type, int32_t amount) {
    Currency* currency = Require(type, "Add");
    if (!currency) return;
    const int32_t before = currency->Amount();
    currency->SetAmount(ClampToInt32(static_cast<int64_t>(before) + amount));
    SaveController::MarkAsSaveIsRequired();
    // Reports how far the balance really moved, read back after the write: adding 100 to
    // 2,147,483,600 stops at the limit, and the event gets 47.
    currency->InvokeChangeEvent(ClampToInt32(static_cast<int64_t>(currency->Amount()) - before));
}

bool CurrencyController::Substract(CurrencyType type, int32_t amount) {
    Currency* currency = Require(type, "Substract");
    if (!currency) return false;
    // Tested before anything is written: with 20 in hand and 50 asked, no save is requested and no
    // event is raised. An exact match passes, so 50 from 50 leaves 0.
    if (currency->Amount() < amount) {
        Log::Warning(std::string(kPrefix) + "Not enough " + CurrencyTypeName(type) + " to take " +
                     std::to_string(amount) + " (the balance is " + std::to_string(currency->Amount()) + ")");
        return false;
    }
    const int32_t before = currency->Amount();
    currency->SetAmount(ClampToInt32(static_cast<int64_t>(before) - amount));
    SaveController::MarkAsSaveIsRequired();
    currency->InvokeChangeEvent(ClampToInt32(static_cast<int64_t>(currency->Amount()) - before));
    return true;
}

// One id stands for a listener on each entry of the vector, duplicates included. Called before
// Init it still returns an id, but with an empty list that Init doesn't fill later.
CurrencyController::GlobalCallbackId CurrencyController::SubscribeGlobalCallback(CurrencyCallback callback) {
    CurrencyState& state = State();
    const GlobalCallbackId id = state.nextGlobalId++;
    std::vector<GlobalSubscription>& subscriptions = state.globals[id];
    for (size_t i = 0; i < state.currencies.size(); ++i) {
        subscriptions.push_back({i, state.currencies[i].OnCurrencyChanged.AddListener(callback)});
    }
    return id;
}

void CurrencyController::UnsubscribeGlobalCallback(GlobalCallbackId id) {
    CurrencyState& state = State();
    auto it = state.globals.find(id);
    if (it == state.globals.end()) return;
    for (const GlobalSubscription& subscription : it->second) {
        if (subscription.currencyIndex < state.currencies.size()) {
            state.currencies[subscription.currencyIndex].OnCurrencyChanged.RemoveListener(subscription.listener);
        }
    }
    state.globals.erase(it);
}

std::span<Currency> CurrencyController::Currencies() { return State().currencies; }

}  // namespace Lumora
