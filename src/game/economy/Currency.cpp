/*
 * Connects currencies to content, saving and balance listeners. The Describe functions bind
 * authored field names to members, while the save record carries nothing but the amount. Init
 * passes the currency to its data, because the drop pool takes its name from the currency's type.
 */
#include "game/economy/Currency.h"

#include "core/pool/Pool.h"
#include "game/economy/CurrencyHelper.h"
#include "platform/content/ComponentRegistry.h"

#include <utility>

namespace Lumora {

void CurrencySave::WriteJson(SaveJson& out) const { WriteField(out, "amount", amount); }

void CurrencySave::ReadJson(const SaveJson& in) { ReadField(in, "amount", amount); }

void CurrencyData::Describe(FieldBuilder<CurrencyData>& fields) {
    fields.Field("displayAlways", &CurrencyData::displayAlways)
        .Field("dropTemplate", &CurrencyData::dropTemplate)
        .Field("pickUpSound", &CurrencyData::pickUpSound);
}

void CurrencyData::Init(const Currency& currency) {
    // Leaves dropPool null, which DropPool callers must expect.
    if (!dropTemplate.Get()) return;
    // The pool is shared: copies of this data made after Init point to the same one.
    dropPool = std::make_shared<Pool>(dropTemplate.Get(), CurrencyTypeName(currency.GetCurrencyType()) + " Drop");
}

void Currency::Describe(FieldBuilder<Currency>& fields) {
    fields.Field("currencyType", &Currency::currencyType_)
        .Field("defaultAmount", &Currency::defaultAmount_)
        .Field("icon", &Currency::icon_)
        .Field("data", &Currency::data_)
        .Field("floatingCloud", &Currency::floatingCloud_);
}

std::string Currency::AmountFormatted() const { return CurrencyHelper::Format(Amount()); }

void Currency::Init() { data_.Init(*this); }

ICurrencySource::SubscriptionId Currency::Subscribe(ChangeListener listener) {
    // The wrapper drops the currency argument, as these listeners take only the difference. The
    // returned id belongs to the wrapper, and Unsubscribe needs exactly that id.
    return OnCurrencyChanged.AddListener(
        [listener = std::move(listener)](Currency&, int32_t difference) { listener(difference); });
}

void Currency::Unsubscribe(SubscriptionId id) { OnCurrencyChanged.RemoveListener(id); }

void CurrencyDatabase::Describe(FieldBuilder<CurrencyDatabase>& fields) {
    fields.Field("currencies", &CurrencyDatabase::currencies);
}

}  // namespace Lumora
