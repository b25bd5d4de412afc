/*
 * Checks how component classes, enums and structs are registered and found again by name or by C++
 * type. The first test follows a clean registration into its field table, and the second shows
 * that a clash is logged and leaves the first entry as it was. LogCapture is the witness in both,
 * so where it is created decides which messages count.
 */
#include "platform/content/ComponentRegistry.h"

#include "platform/log/Log.h"
#include "TestComponents.h"

#include <gtest/gtest.h>

namespace Lumora {
namespace {

using namespace Testing;

TEST(ComponentRegistry, DescribeFillsTheFieldTableOnce) {
    ComponentRegistry registry;
    // Created before the registrations, so that a complaint from any of them fails the test at
    // once.
    LogCapture capture;
    RegisterTestComponents(registry);
    ASSERT_TRUE(capture.Entries().empty());

    const ComponentType* everything = registry.FindComponent("Everything");
    ASSERT_NE(everything, nullptr);
    // Lookup by name and by type must lead to the same entry, not to two equal ones.
    EXPECT_EQ(registry.FindComponent(typeid(Everything)), everything);
    // The inherited field comes first, through the base's own description.
    ASSERT_EQ(everything->fields.Fields().size(), 19u);
    EXPECT_EQ(everything->fields.Fields().front().name, "valueText");
    EXPECT_NE(everything->fields.Find("placements"), nullptr);
    EXPECT_EQ(registry.FindComponent("Nothing"), nullptr);
    EXPECT_EQ(registry.DisplayName(typeid(Label)), "Label");
    EXPECT_EQ(registry.DisplayName(typeid(IShootable)), "Testing::IShootable");
}

TEST(ComponentRegistry, SecondRegistrationsAreRefusedAndTheFirstStays) {
    ComponentRegistry registry;
    RegisterTestComponents(registry);
    // Created after the first registrations, so that it holds only the refusals. Five attempts
    // follow but only four entries are expected, because repeating an identical enum table is
    // accepted quietly.
    LogCapture capture;
    registry.Register<Crate>("Label");  // name taken
    registry.Register<Crate>("Box");                                    // class taken
    registry.RegisterEnum(kModeNames);  // the same names again, as folders that share an enum do: no error
    static constexpr std::pair<std::string_view, Mode> kOtherNames[] = {{"Classic", Mode::Classic}};
    registry.RegisterEnum(kOtherNames);
    registry.RegisterStruct<Placement>("Other Placement");
    // A builder without a table must take the call without crashing or logging; the entry count
    // below would show an extra message.
    FieldBuilder<Placement> fields(nullptr);
    fields.Field("offset", &Placement::offset);  // a failed registration's builder drops fields

    EXPECT_TRUE(capture.Contains("[Content] Component type \"Label\" is already registered"));
    EXPECT_TRUE(capture.Contains("[Content] Component class of \"Box\" is already registered as \"Crate\""));
    EXPECT_TRUE(capture.Contains("[Content] Enum Testing::Mode is already registered"));
    EXPECT_TRUE(capture.Contains("[Content] Struct \"Other Placement\" is already registered as \"Placement\""));
    EXPECT_EQ(capture.Entries().size(), 4u);
    EXPECT_EQ(registry.FindComponent("Label")->type, std::type_index(typeid(Label)));
    EXPECT_EQ(registry.FindComponent("Box"), nullptr);
    // Still the two values of the first table: the refused one listed only Classic and neither
    // replaced nor trimmed it.
    EXPECT_EQ(registry.FindEnum(typeid(Mode))->values.size(), 2u);

    // A table used on its own, without a registry, drops the second field of the same name and
    // keeps the first.
    FieldTable table("Thing");
    table.Add(FieldInfo{"speed", {}});
    table.Add(FieldInfo{"speed", {}});
    EXPECT_TRUE(capture.Contains("[Content] Field \"speed\" of Thing is registered twice"));
    EXPECT_EQ(table.Fields().size(), 1u);
}

}  // namespace
}  // namespace Lumora
