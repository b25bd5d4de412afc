#pragma once

#include "core/ui/ICurrencySource.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <functional>

namespace Lumora {

template <class T>
class FieldBuilder;
class RectTransform;
class Text;

// A balance counter (the coins on a page): a text label showing one currency's amount through
// CurrencyFormat, redrawn whenever the amount changes. Its rectangle is where currency icon
// flights end. Authored: { "type": "CurrencyUIPanelSimple", "currencyType": 0, "text": "Amount:Text" }.
//
// Init binds it (the page's Init); while bound and not disabled it listens to the currency.
// Disable stops listening (a hidden page), Activate listens again and redraws at once.
class CurrencyUIPanelSimple : public Component {
public:
    static void Describe(FieldBuilder<CurrencyUIPanelSimple>& fields);

    // How the current engine's panels find the currency of their authored type; the currency
    // system installs it at start-up. Empty until then. Setting none needs no engine.
    using CurrencyLookup = std::function<ICurrencySource*(int32_t currencyType)>;
    static void SetCurrencyLookup(CurrencyLookup lookup);

    // Binds to the authored currency type through the lookup, listens and redraws. Without a
    // lookup or a currency of that type it logs an error and shows nothing. Calling it again
    // rebinds (never listening twice).
    void Init();
    // The same with a given currency, which must outlive the binding.
    void Init(ICurrencySource& currency);
    // Listens again (when bound) and redraws.
    void Activate();
    // Stops listening; the label keeps its last text.
    void Disable();

    // Writes the bound currency's amount into the label.
    void Redraw();

    ICurrencySource* GetCurrency() const { return currency_; }
    int32_t GetCurrencyType() const { return currencyType_; }
    bool IsListening() const { return subscription_ != 0; }
    Text* GetText() const;
    void SetText(Text* text);
    // The rectangle of its object (null when it has none).
    RectTransform* GetRectTransform() const;

protected:
    void OnDestroy() override;

private:
    void Bind(ICurrencySource* currency);
    void Listen();
    void StopListening();

    int32_t currencyType_ = 0;
    Ref<Text> text_;

    ICurrencySource* currency_ = nullptr;
    ICurrencySource::SubscriptionId subscription_ = 0;
};

}  // namespace Lumora
