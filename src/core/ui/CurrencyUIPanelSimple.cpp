/*
 * Keeps a text label in step with one currency's amount. Both Init overloads end in Bind, which
 * drops the old subscription, stores the source and subscribes; from then on a change notification
 * runs Redraw, which formats the source's current amount. A subscription_ of 0 means not
 * listening, and Listen and StopListening check it so that neither acts twice. The lookup is
 * shared by the panels of the current engine.
 */
#include "core/ui/CurrencyUIPanelSimple.h"

#include "core/ui/CurrencyFormat.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <string>
#include <utility>

namespace Lumora {

namespace {

// How the panels of one engine find their currencies.
struct CurrencyLookupSlot {
    CurrencyUIPanelSimple::CurrencyLookup lookup;
};

CurrencyUIPanelSimple::CurrencyLookup& Lookup() { return Engine::CurrentService<CurrencyLookupSlot>().lookup; }

}  // namespace

void CurrencyUIPanelSimple::Describe(FieldBuilder<CurrencyUIPanelSimple>& fields) {
    fields.Field("currencyType", &CurrencyUIPanelSimple::currencyType_).Field("text", &CurrencyUIPanelSimple::text_);
}

void CurrencyUIPanelSimple::SetCurrencyLookup(CurrencyLookup lookup) {
    if (!lookup) {
        // Taking the lookup away is also done after the engine went: it makes nothing.
        if (CurrencyLookupSlot* slot = Engine::FindCurrentService<CurrencyLookupSlot>()) slot->lookup = nullptr;
        return;
    }
    Lookup() = std::move(lookup);
}

void CurrencyUIPanelSimple::Init() {
    ICurrencySource* currency = Lookup() ? Lookup()(currencyType_) : nullptr;
    // A null result still goes to Bind, so a failed rebind also drops the old subscription instead
    // of leaving the panel on its former currency.
    if (!currency) {
        Log::Error("[Currency Panel]: " + GetGameObject().GetPath() + " has no currency of type " +
                   std::to_string(currencyType_) + " to show.");
    }
    Bind(currency);
}

void CurrencyUIPanelSimple::Init(ICurrencySource& currency) { Bind(&currency); }

void CurrencyUIPanelSimple::Bind(ICurrencySource* currency) {
    // Must come before currency_ changes, because the id belongs to the source that issued it.
    StopListening();
    currency_ = currency;
    if (!text_.Get()) Log::Error("[Currency Panel]: " + GetGameObject().GetPath() + " has no text label.");
    Listen();
    Redraw();
}

void CurrencyUIPanelSimple::Activate() {
    Listen();
    Redraw();
}

void CurrencyUIPanelSimple::Disable() { StopListening(); }

void CurrencyUIPanelSimple::Redraw() {
    Text* text = text_.Get();
    // Unbound, the label keeps whatever text it had.
    if (!text || !currency_) return;
    text->SetText(CurrencyFormat::Format(currency_->GetAmount()));
}

Text* CurrencyUIPanelSimple::GetText() const { return text_.Get(); }

void CurrencyUIPanelSimple::SetText(Text* text) { text_ = Ref<Text>(text); }

RectTransform* CurrencyUIPanelSimple::GetRectTransform() const { return GetGameObject().GetComponent<RectTransform>(); }

void CurrencyUIPanelSimple::Listen() {
    // Makes a repeated Activate harmless. It relies on Subscribe not returning 0, the value that
    // stands for no subscription.
    if (!currency_ || subscription_ != 0) return;
    // The handle, not `this`: a change raised after the panel is gone must not reach it.
    Ref<CurrencyUIPanelSimple> self(this);
    subscription_ = currency_->Subscribe([self](int32_t) {
        if (CurrencyUIPanelSimple* panel = self.Get()) panel->Redraw();
    });
}

void CurrencyUIPanelSimple::StopListening() {
    if (!currency_ || subscription_ == 0) return;
    currency_->Unsubscribe(subscription_);
    subscription_ = 0;
}

// Calls into the source when still listening, so the source must be alive here.
void CurrencyUIPanelSimple::OnDestroy() { StopListening(); }

}  // namespace Lumora
