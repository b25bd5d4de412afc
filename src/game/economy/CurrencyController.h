#pragma once

#include "game/economy/Currency.h"
#include "game/economy/CurrencyType.h"

#include <cstdint>
#include <span>
#include <string>

namespace Lumora {

// The balances of every currency, per engine: brought up once by the currency start-up
// (CurrencyInitModule) and gone with the engine; the static calls act on the current engine's.
// Each balance lives in the save record "currency:<type as integer>"; Set, Add and Substract
// change it, mark the save as required and raise the currency's OnCurrencyChanged. The engine's
// thread only.
//
// Before Init, or for a type the database lacks, every call logs an error and does nothing
// (reads give 0, false or null).
class CurrencyController {
public:
    static constexpr const char* kSavePrefix = "currency:";
    using GlobalCallbackId = uint32_t;

    // The save record of a currency: "currency:0" for money.
    static std::string SaveName(CurrencyType type);

    // Takes the currencies, creates their drop pools, registers their icon flights, attaches
    // their save records (a record never set starts at the default amount) and lets the
    // framework's balance panels find them. A type listed twice is an error; the first counts.
    // Once initialised, further calls do nothing.
    static void Init(CurrencyDatabase database);
    static bool IsInitialized();

    static int32_t Get(CurrencyType type);
    static Currency* GetCurrency(CurrencyType type);
    static bool HasAmount(CurrencyType type, int32_t amount);

    // The change event gets 0.
    static void Set(CurrencyType type, int32_t amount);
    // The change event gets `amount`. A balance never goes past the int32 range: it stops at
    // its largest (or smallest) value instead of wrapping.
    static void Add(CurrencyType type, int32_t amount);
    // Takes `amount` if the balance has it: the change event gets -amount and the result is
    // true. A balance that lacks it is left alone (no event) and the result is false, so no
    // caller can drive a balance below zero.
    static bool Substract(CurrencyType type, int32_t amount);

    // Listens to the changes of every currency (of the currencies there are now). The id is for
    // UnsubscribeGlobalCallback and is never 0.
    static GlobalCallbackId SubscribeGlobalCallback(CurrencyCallback callback);
    // Unknown or already removed ids are ignored.
    static void UnsubscribeGlobalCallback(GlobalCallbackId id);

    // The currencies in database order (duplicates included); empty before Init.
    static std::span<Currency> Currencies();
};

}  // namespace Lumora
