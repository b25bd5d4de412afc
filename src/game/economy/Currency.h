#pragma once

#include "core/save/ISaveObject.h"
#include "core/types/SimpleCallback.h"
#include "core/ui/FloatingCloud.h"
#include "core/ui/ICurrencySource.h"
#include "game/economy/CurrencyType.h"
#include "platform/content/TemplateRef.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Lumora {

template <class T>
class FieldBuilder;
class Currency;
class Pool;

// The stored balance of one currency, the save record "currency:<type as integer>". -1 means
// never set: the currency system then starts the balance at the currency's default amount.
class CurrencySave final : public ISaveObject {
public:
    static constexpr int32_t kNeverSet = -1;

    int32_t amount = kNeverSet;

    void WriteJson(SaveJson& out) const override;
    void ReadJson(const SaveJson& in) override;
};

// How a currency shows up in the level: the coins obstacles and enemies throw out.
// Authored: { "displayAlways": false, "dropTemplate": "Coin Drop", "pickUpSound": "coin" }.
struct CurrencyData {
    bool displayAlways = false;
    TemplateRef dropTemplate;  // none: the currency has no drops
    std::string pickUpSound;   // a sound name, "" for none

    static void Describe(FieldBuilder<CurrencyData>& fields);

    // Creates the drop pool "<type name> Drop" (Money Drop) from dropTemplate. Without a
    // template there is no pool.
    void Init(const Currency& currency);
    // The pool drops of this currency come from; null when it has none.
    Pool* DropPool() const { return dropPool.get(); }

    std::shared_ptr<Pool> dropPool;  // made by Init
};

// Called with the currency and the change of its balance (0 when it was set outright).
using CurrencyCallback = std::function<void(Currency& currency, int32_t difference)>;

// One currency: its authored record and, once the currency system attached it, its balance.
// Authored in content/economy/Currencies.json:
//     { "currencyType": "Money", "defaultAmount": 0, "icon": "coin",
//       "data": { ... CurrencyData ... }, "floatingCloud": { ... FloatingCloudCase ... } }
//
// Balances change through CurrencyController (which saves and raises OnCurrencyChanged);
// SetAmount writes the record silently. Until a save record is attached the balance lives in
// memory only (it is then not saved).
class Currency : public ICurrencySource {
public:
    static void Describe(FieldBuilder<Currency>& fields);

    CurrencyType GetCurrencyType() const { return currencyType_; }
    int32_t DefaultAmount() const { return defaultAmount_; }
    const std::string& Icon() const { return icon_; }
    const CurrencyData& Data() const { return data_; }
    CurrencyData& Data() { return data_; }
    const FloatingCloudCase& GetFloatingCloud() const { return floatingCloud_; }

    int32_t Amount() const { return Record().amount; }
    // Without an event and without marking the save.
    void SetAmount(int32_t amount) { Record().amount = amount; }
    std::string AmountFormatted() const;

    // Creates the drop pool (CurrencyData::Init).
    void Init();
    void SetSave(CurrencySave* save) { save_ = save; }
    const CurrencySave* GetSave() const { return save_; }
    // Raises OnCurrencyChanged(*this, difference).
    void InvokeChangeEvent(int32_t difference) { OnCurrencyChanged.Invoke(*this, difference); }

    MulticastCallback<Currency&, int32_t> OnCurrencyChanged;

    // ICurrencySource, for the framework's balance panels.
    int32_t GetAmount() const override { return Amount(); }
    SubscriptionId Subscribe(ChangeListener listener) override;
    void Unsubscribe(SubscriptionId id) override;

    // For tests and tools that build a currency in code.
    void SetCurrencyType(CurrencyType type) { currencyType_ = type; }
    void SetDefaultAmount(int32_t amount) { defaultAmount_ = amount; }

private:
    CurrencySave& Record() { return save_ ? *save_ : unsaved_; }
    const CurrencySave& Record() const { return save_ ? *save_ : unsaved_; }

    CurrencyType currencyType_ = CurrencyType::Money;
    int32_t defaultAmount_ = 0;
    std::string icon_;
    CurrencyData data_;
    FloatingCloudCase floatingCloud_;

    CurrencySave* save_ = nullptr;  // owned by SaveController
    CurrencySave unsaved_;
};

// The authored currencies, content/economy/Currencies.json: { "currencies": [ ... ] }.
struct CurrencyDatabase {
    static constexpr const char* kFileName = "Currencies.json";

    std::vector<Currency> currencies;

    static void Describe(FieldBuilder<CurrencyDatabase>& fields);
};

}  // namespace Lumora
