/*
 * Checks the easing curves, the keyframed AnimationCurve and the registry of custom easings
 * against values worked out by hand. The built-in curves are called directly by type. The custom
 * ones are registered by TweenInitModule in the fixture's engine and then looked up by name or by
 * name hash, so those tests need the fixture, while the others run without an engine.
 */
#include "../TestEngine.h"
#include "core/save/NameHash.h"
#include "core/tween/AnimationCurve.h"
#include "core/tween/Ease.h"
#include "core/tween/TweenInitModule.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

namespace Lumora {
namespace {

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (int i = 0; i < Ease::kTypeCount; ++i) {
        // The cast relies on the types being numbered from 0 without gaps, so a type counted in
        // kTypeCount is tested here without being listed.
        const auto type = static_cast<Ease::Type>(i);
        SCOPED_TRACE(Ease::GetName(type));
        EXPECT_NEAR(Ease::Interpolate(type, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(Ease::Interpolate(type, 1.0f), 1.0f, 1e-6f);
    }
}

// Most values follow from the In form of a curve: Out(p) is 1 - In(1 - p), and the first half of
// InOut is In(2p) / 2. BounceIn at 0.5 is 1 - 0.765625 = 0.234375, and BounceInOut at 0.25 is half
// of that, 0.1171875. QuadOutIn runs the halves the other way round: at 0.25 it gives 0.75 / 2 =
// 0.375, and at 0.75 it gives 0.5 + 0.25 / 2 = 0.625.
TEST(Ease, KnownMidpoints) {
    struct Case {
        Ease::Type type;
        float p;
        float expected;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::QuadIn, 0.5f, 0.25f},
        {Ease::QuadOut, 0.5f, 0.75f},
        {Ease::QuadOutIn, 0.25f, 0.375f},  // out first: fast start...
        {Ease::QuadOutIn, 0.5f, 0.5f},
        {Ease::QuadOutIn, 0.75f, 0.625f},  // ...then in: slow through the middle, fast end
        {Ease::CubicIn, 0.5f, 0.125f},
        {Ease::CubicOut, 0.5f, 0.875f},
        {Ease::CubicInOut, 0.25f, 0.0625f},
        {Ease::CubicInOut, 0.75f, 0.9375f},
        {Ease::QuartIn, 0.5f, 0.0625f},
        {Ease::QuartOut, 0.5f, 0.9375f},
        {Ease::QuartInOut, 0.25f, 0.03125f},
        {Ease::QuintIn, 0.5f, 0.03125f},
        {Ease::QuintOut, 0.5f, 0.96875f},
        {Ease::QuintInOut, 0.75f, 0.984375f},
        {Ease::SineIn, 0.5f, 0.29289322f},
        {Ease::SineOut, 0.5f, 0.70710678f},
        {Ease::SineInOut, 0.25f, 0.14644661f},
        {Ease::CircIn, 0.5f, 0.13397460f},
        {Ease::CircOut, 0.5f, 0.86602540f},
        {Ease::CircInOut, 0.25f, 0.0669873f},
        {Ease::ExpoIn, 0.5f, 0.03125f},
        {Ease::ExpoOut, 0.5f, 0.96875f},
        {Ease::ExpoInOut, 0.25f, 0.015625f},
        {Ease::ElasticIn, 0.5f, -0.015625f},
        {Ease::ElasticOut, 0.5f, 1.015625f},
        {Ease::ElastinInOut, 0.5f, 0.5f},
        {Ease::BackIn, 0.5f, -0.0876975f},  // dips below the start
        {Ease::BackOut, 0.5f, 1.0876975f},  // overshoots the end
        {Ease::BackInOut, 0.5f, 0.5f},
        {Ease::BounceIn, 0.5f, 0.234375f},
        {Ease::BounceOut, 0.5f, 0.765625f},
        {Ease::BounceOut, 0.9f, 0.988125f},
        {Ease::BounceInOut, 0.25f, 0.1171875f},
    };
    for (const Case& c : cases) {
        // The point is part of the trace because some types appear more than once.
        SCOPED_TRACE(std::string(Ease::GetName(c.type)) + " at " + std::to_string(c.p));
        EXPECT_NEAR(Ease::Interpolate(c.type, c.p), c.expected, 2e-5f);
    }
}

TEST(Ease, TableOrderAndNames) {
    // Stored in content by number: the numbering and the names are fixed.
    EXPECT_EQ(static_cast<int>(Ease::QuadOutIn), 3);
    EXPECT_EQ(static_cast<int>(Ease::ElastinInOut), 24);
    // Adding or removing a type anywhere before this one shifts its number, so this check catches
    // a change that would make stored content pick other curves.
    EXPECT_EQ(static_cast<int>(Ease::BounceInOut), 30);
    EXPECT_STREQ(Ease::GetName(Ease::ElastinInOut), "ElastinInOut");
    // A number from broken content still eases, linearly.
    EXPECT_FLOAT_EQ(Ease::Interpolate(static_cast<Ease::Type>(99), 0.3f), 0.3f);
}

TEST(AnimationCurve, LinearAndHermiteSegmentsClampAtTheEnds) {
    // The keys must be put in order of time before use. The line then runs from 0 to 2 with slope
    // 2, so 0.25 gives 0.5, and times outside the keys hold the value of the nearest one.
    AnimationCurve linear({{1.0f, 2.0f}, {0.0f, 0.0f}}, CurveInterpolation::Linear);  // unsorted on purpose
    EXPECT_FLOAT_EQ(linear.Evaluate(0.25f), 0.5f);
    EXPECT_FLOAT_EQ(linear.Evaluate(-3.0f), 0.0f);
    EXPECT_FLOAT_EQ(linear.Evaluate(7.0f), 2.0f);

    // Flat tangents make the smoothstep 3s^2 - 2s^3.
    AnimationCurve smooth({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    // 3 * 0.0625 - 2 * 0.015625 = 0.15625.
    EXPECT_NEAR(smooth.Evaluate(0.25f), 0.15625f, 1e-6f);
    EXPECT_NEAR(smooth.Evaluate(0.5f), 0.5f, 1e-6f);

    // An infinite tangent is a step.
    const float inf = std::numeric_limits<float>::infinity();
    // A key is time, value, incoming tangent, outgoing tangent. The segment holds the left value
    // right up to the second key and jumps there, with no NaN from the infinite slopes.
    AnimationCurve step({{0.0f, 0.0f, 0.0f, inf}, {1.0f, 1.0f, inf, 0.0f}});
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 0.0f);
    EXPECT_FLOAT_EQ(step.Evaluate(1.0f), 1.0f);

    // A curve without keys answers 0 rather than reading a key that isn't there.
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
}

// The default custom easings registered in an engine of the test's own.
class CustomEasing : public ::testing::Test {
protected:
    // Members are built before the constructor body runs, so the engine already exists when the
    // easings are registered, although it is declared further down.
    CustomEasing() { TweenInitModule{}.Init(); }

    Testing::TestEngine engine;
};

TEST_F(CustomEasing, BuiltInShapes) {
    // One easing is fetched by name and the other by hash, so both lookups are covered.
    auto bounce = Ease::GetCustomEasingFunction(TweenInitModule::kReversableBounce);
    auto middle = Ease::GetCustomEasingFunction(NameHash(std::string_view(TweenInitModule::kBackInMiddle)));
    for (float p : {0.0f, 0.1f, 0.25f, 0.5f, 0.8f, 1.0f}) {
        SCOPED_TRACE(p);
        // The parabola is 0 at both ends and 1 at 0.5; at 0.25 it gives 4 * 0.25 * 0.75 = 0.75.
        // Unlike the built-in curves, this one ends where it started.
        EXPECT_NEAR(bounce->Interpolate(p), 4.0f * p * (1.0f - p), 1e-5f);  // out and back
    }
    EXPECT_FLOAT_EQ(middle->Interpolate(0.0f), 0.0f);
    EXPECT_LT(middle->Interpolate(0.45f), -0.1f);  // pulls back in the middle...
    EXPECT_FLOAT_EQ(middle->Interpolate(1.0f), 1.0f);  // ...and still lands on the end
}

// A failed lookup still returns a usable easing, so a caller gets linear motion and not a null
// pointer. Only the lookup by name can say in the log which easing is missing.
TEST_F(CustomEasing, MissingNamesAndHashesAreLoggedAndEaseLinearly) {
    LogCapture capture;
    auto byName = Ease::GetCustomEasingFunction("Wobble");
    auto byHash = Ease::GetCustomEasingFunction(NameHash(std::string_view("Wobble")));
    EXPECT_TRUE(capture.Contains("[Tween]: Custom easing Wobble is missing!"));
    EXPECT_TRUE(capture.Contains("[Tween]: Custom easing is missing!"));
    ASSERT_TRUE(byName && byHash);
    EXPECT_FLOAT_EQ(byName->Interpolate(0.3f), 0.3f);
    EXPECT_FLOAT_EQ(byHash->Interpolate(0.3f), 0.3f);
}

TEST_F(CustomEasing, ASecondRegistrationOfANameIsRefused) {
    LogCapture capture;
    // The linear curve is used because it ends at 1 while the bounce ends at 0, so the value at 1
    // tells which of the two is registered.
    EXPECT_FALSE(Ease::RegisterCustomEasingFunction(TweenInitModule::kReversableBounce, AnimationCurve::Linear()));
    EXPECT_TRUE(capture.ContainsSubstring("is already registered"));
    // The first registration stays.
    EXPECT_NEAR(Ease::GetCustomEasingFunction(TweenInitModule::kReversableBounce)->Interpolate(1.0f), 0.0f, 1e-6f);
    // The name is free here, so the refusal is due to the curve having no keys, and it must leave
    // nothing registered under that name.
    EXPECT_FALSE(Ease::RegisterCustomEasingFunction("Empty", AnimationCurve()));
    EXPECT_FALSE(Ease::HasCustomEasingFunction("Empty"));
}

}  // namespace
}  // namespace Lumora
