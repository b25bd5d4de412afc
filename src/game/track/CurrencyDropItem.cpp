/*
 * Builds coin sources from the currency controller and serves coin drops from a stored copy of
 * them. A later change of a currency's pool or sound is picked up only by calling
 * ControllerCurrencies again and storing its result.
 */
#include "game/track/CurrencyDropItem.h"

#include "core/audio/AudioController.h"
#include "core/pool/Pool.h"
#include "game/economy/CurrencyController.h"

namespace Lumora {

std::vector<CurrencyDropSource> CurrencyDropItem::ControllerCurrencies() {
    std::vector<CurrencyDropSource> sources;
    for (Currency& currency : CurrencyController::Currencies()) {
        CurrencyDropSource source;
        source.currencyType = currency.GetCurrencyType();
        source.dropPool = currency.Data().DropPool();
        const std::string& sound = currency.Data().pickUpSound;
        IAudioBackend* backend = AudioController::Backend();
        // With no sound name or no audio backend the clip keeps its default, and the currency is
        // still listed.
        if (!sound.empty() && backend) source.pickUpSound = AudioClip{sound, backend->FindClip(sound)};
        sources.push_back(std::move(source));
    }
    return sources;
}

const CurrencyDropSource* CurrencyDropItem::FindCurrency(CurrencyType type) const {
    for (const CurrencyDropSource& currency : availableCurrencies_) {
        if (currency.currencyType == type) return &currency;
    }
    return nullptr;
}

GameObject* CurrencyDropItem::GetDropObject(const DropData& dropData) {
    const CurrencyDropSource* currency = FindCurrency(dropData.currencyType);
    // A matching currency without a pool also gives null.
    return currency && currency->dropPool ? currency->dropPool->GetPooledObject() : nullptr;
}

}  // namespace Lumora
