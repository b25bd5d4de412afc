#include "core/ui/CurrencyUIPanelSimple.h"

#include "../TestEngine.h"
#include "core/types/SimpleCallback.h"
#include "core/ui/RegisterCoreUiComponents.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/RegisterUiComponents.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace Lumora {
namespace {

// A currency as the currency system will be: an amount and a change event.
class FakeCurrency : public ICurrencySource {
public:
    int32_t GetAmount() const override { return amount; }
    SubscriptionId Subscribe(ChangeListener listener) override { return changed.AddListener(std::move(listener)); }
    void Unsubscribe(SubscriptionId id) override { changed.RemoveListener(id); }

    void Add(int32_t difference) {
        amount += difference;
        changed.Invoke(difference);
    }
    size_t Listeners() const { return changed.Count(); }

    int32_t amount = 0;
    MulticastCallback<int32_t> changed;
};

constexpr const char* kPanel = R"({
  "name": "Coins",
  "components": [ { "type": "RectTransform" },
                  { "type": "CurrencyUIPanelSimple", "currencyType": 0, "text": "Amount:Text" } ],
  "children": [ { "name": "Amount", "components": [ { "type": "RectTransform" }, { "type": "Text" } ] } ]
})";

class CurrencyUIPanelSimpleTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterUiComponents(registry);
        RegisterCoreUiComponents(registry);
        ASSERT_TRUE(library.LoadText("coins.json", kPanel).Ok());
        GameObject* object = library.Instantiate("Coins", world);
        ASSERT_NE(object, nullptr);
        panel = object->GetComponent<CurrencyUIPanelSimple>();
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(panel->GetText(), nullptr);  // the authored reference was resolved
        money.amount = 1500;
        CurrencyUIPanelSimple::SetCurrencyLookup(
            [this](int32_t type) -> ICurrencySource* { return type == 0 ? &money : nullptr; });
    }

    const std::string& Label() const { return panel->GetText()->GetText(); }

    ComponentRegistry registry;
    TemplateLibrary library{registry};
    Testing::TestEngine engine;  // the currency lookup the static calls reach; it outlives the world
    World world;
    FakeCurrency money;
    CurrencyUIPanelSimple* panel = nullptr;
};

TEST_F(CurrencyUIPanelSimpleTest, RedrawsOnEveryChangeWhileActive) {
    panel->Init();
    panel->Init();  // a page initialised again must not listen twice
    EXPECT_EQ(Label(), "1.5K");
    EXPECT_EQ(money.Listeners(), 1u);

    money.Add(10500);
    EXPECT_EQ(Label(), "12K");

    panel->Disable();  // hidden: the label keeps its text
    money.Add(-11000);
    EXPECT_EQ(Label(), "12K");
    EXPECT_EQ(money.Listeners(), 0u);

    panel->Activate();  // shown again: the current amount at once, then every change
    EXPECT_EQ(Label(), "1K");
    money.Add(-1);
    EXPECT_EQ(Label(), "999");

    world.Destroy(panel->GetGameObject());
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(money.Listeners(), 0u);  // no listener into a destroyed panel
    money.Add(1);
}

TEST_F(CurrencyUIPanelSimpleTest, ACurrencyThatCannotBeFoundIsLogged) {
    CurrencyUIPanelSimple::SetCurrencyLookup({});
    LogCapture capture;
    panel->Init();
    EXPECT_TRUE(capture.Contains("[Currency Panel]: Coins has no currency of type 0 to show."));
    EXPECT_EQ(Label(), "");
    panel->Activate();  // nothing bound: nothing to do
    EXPECT_EQ(money.Listeners(), 0u);
}

}  // namespace
}  // namespace Lumora
