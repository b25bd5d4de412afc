/*
 * Checks that the shared value types can be read from JSON content and that FloatToggle replaces a
 * given value only while it is enabled. The fixture registers the types first, then the reader,
 * which works through the template library and its registry, fills a record made of them.
 */
#include "core/types/Duo.h"
#include "core/types/FloatToggle.h"
#include "core/types/RegisterCoreTypes.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/RecordReader.h"
#include "platform/content/TemplateLibrary.h"

#include <gtest/gtest.h>

namespace Lumora {
namespace {

// A record of the shape the settings records have: each shared type as a field.
struct Tuning {
    FloatToggle speed;
    DuoInt health;
    DuoFloat fireRate;

    // The strings are the keys the JSON text must use, each tied to the member it fills.
    static void Describe(FieldBuilder<Tuning>& fields) {
        fields.Field("speed", &Tuning::speed).Field("health", &Tuning::health).Field("fireRate", &Tuning::fireRate);
    }
};

class CoreTypesTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterCoreTypes(registry);
        registry.RegisterStruct<Tuning>("Tuning");
    }

    // Declaration order matters here: the library is constructed from the registry and the reader
    // from the library.
    ComponentRegistry registry;
    TemplateLibrary library{registry};
    RecordReader reader{library};
};

TEST_F(CoreTypesTest, SharedTypesReadFromContentByTheirFieldNames) {
    Tuning tuning;
    ASSERT_TRUE(reader.ReadText("tuning.json", R"({ "speed": { "enabled": true, "value": 7.5 },
                                                    "health": { "firstValue": 3, "secondValue": 9 },
                                                    "fireRate": { "firstValue": 0.25, "secondValue": 1.5 } })",
                                tuning));
    // The two halves of each pair hold different numbers, so swapped fields would fail.
    EXPECT_TRUE(tuning.speed.enabled);
    EXPECT_FLOAT_EQ(tuning.speed.value, 7.5f);
    EXPECT_EQ(tuning.health.firstValue, 3);
    EXPECT_EQ(tuning.health.secondValue, 9);
    EXPECT_FLOAT_EQ(tuning.fireRate.firstValue, 0.25f);
    EXPECT_FLOAT_EQ(tuning.fireRate.secondValue, 1.5f);
}

TEST(FloatToggle, AppliesItsValueOnlyWhenEnabled) {
    struct Case {
        FloatToggle toggle;
        float given;
        float expected;
    } cases[] = {
        {{true, 2.0f}, 5.0f, 2.0f},   // an enabled override replaces the value
        {{true, 0.0f}, 5.0f, 0.0f},   // even with zero
        {{false, 2.0f}, 5.0f, 5.0f},  // off: the given value stands
    };
    // Apply returns its result and leaves the toggle alone, so it can be called on a const row.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toggle.enabled);
        EXPECT_FLOAT_EQ(c.toggle.Apply(c.given), c.expected);
    }
}

}  // namespace
}  // namespace Lumora
