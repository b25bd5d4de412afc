/*
 * Loads the good template folder and checks what Instantiate builds from it in a World. The tests
 * go from the object tree to field values, references between objects, the moment of waking, and
 * placement under a parent. References are checked on two instances side by side, because each
 * must point into its own tree. Expected values come from the fixture files, so a change there has
 * to be matched here.
 */
#include "platform/content/TemplateLibrary.h"

#include "TestComponents.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

namespace Lumora {
namespace {

using namespace Testing;

constexpr const char* kTemplates = "tests/fixtures/content/templates";

// Compares with a small tolerance, since positions and directions that pass through a rotation
// pick up rounding errors.
void ExpectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Joins the errors line by line for the message of a failed assertion.
std::string ErrorsOf(const ContentResult& result) {
    std::string text;
    for (const ContentError& error : result.errors) text += error.ToString() + "\n";
    return text;
}

// Each test gets a freshly loaded library and an empty world, so instances made by one test are
// not seen by another.
class TemplateLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestComponents(registry);
        ContentResult result = library.LoadFolder(kTemplates);
        ASSERT_TRUE(result.Ok()) << ErrorsOf(result);
        // gate.json places a template of parts/frame.json, which sorts after it.
        EXPECT_EQ(result.loaded, (std::vector<std::string>{"Test Gate", "Test Frame", "Test Frame Off"}));
    }

    // Each call makes a new instance, owned by the fixture's world, so two calls give two separate
    // gates. The check is an EXPECT because the ASSERT macros return without a value and cannot be
    // used in a function that returns a reference.
    GameObject& Gate() {
        GameObject* gate = library.Instantiate("Test Gate", world);
        EXPECT_NE(gate, nullptr);
        return *gate;
    }

    // The path is relative to root and leaves out root's own name, as in "Visuals/Panel".
    static GameObject& Child(GameObject& root, std::string_view path) {
        GameObject* child = root.FindChild(path);
        EXPECT_NE(child, nullptr) << path;
        return *child;
    }

    // The object has to exist, but the result is null if it carries no Label.
    static Label* LabelAt(GameObject& root, std::string_view path) { return Child(root, path).GetComponent<Label>(); }

    // Destroyed in reverse order: the world with its instances goes first, then the library, then
    // the registry.
    ComponentRegistry registry;
    TemplateLibrary library{registry};
    World world;
};

// Checks names, order of children, layers, active flags and transforms against the authored files,
// then the overrides on a placed template.
TEST_F(TemplateLibraryTest, InstanceHasTheAuthoredTree) {
    GameObject& gate = Gate();
    EXPECT_EQ(gate.GetName(), "Test Gate");
    EXPECT_EQ(gate.GetParent(), nullptr);
    EXPECT_EQ(gate.GetLayer(), 10);
    ExpectNear(gate.GetTransform().GetLocalPosition(), {1, 2, 3});
    ExpectNear(gate.GetTransform().Forward(), {1, 0, 0});  // 90 degrees about Y
    ExpectNear(gate.GetTransform().GetLocalScale(), {2, 2, 2});

    ASSERT_EQ(gate.GetChildren().size(), 3u);
    EXPECT_EQ(gate.GetChildren()[0]->GetName(), "Visuals");
    EXPECT_EQ(gate.GetChildren()[1]->GetName(), "Caption");
    EXPECT_EQ(gate.GetChildren()[2]->GetName(), "Frame");
    EXPECT_EQ(Child(gate, "Caption").GetLayer(), 5);
    // IsActiveSelf reads the object's own flag. Panel is switched off itself, while its parent
    // Visuals stays on.
    EXPECT_FALSE(Child(gate, "Visuals/Panel").IsActiveSelf());
    EXPECT_TRUE(Child(gate, "Visuals").IsActiveSelf());
    // Defaults of a node that sets nothing.
    GameObject& visuals = Child(gate, "Visuals");
    EXPECT_EQ(visuals.GetLayer(), 0);
    ExpectNear(visuals.GetTransform().GetLocalPosition(), {0, 0, 0});
    ExpectNear(visuals.GetTransform().GetLocalScale(), {1, 1, 1});

    // The placed template keeps its own contents and takes the node's overrides.
    GameObject& frame = Child(gate, "Frame");
    // Test Frame alone sits at {0, 0, 9}, as the tests below show. The node that places it gives
    // {0, 4, 0}, which replaces that position and is not added to it.
    ExpectNear(frame.GetTransform().GetLocalPosition(), {0, 4, 0});
    EXPECT_NE(frame.GetComponent<Everything>(), nullptr);
    EXPECT_EQ(LabelAt(frame, "Bar")->Text(), "bar");

    // Fatal, since the next lines read through the pointer.
    ASSERT_NE(LabelAt(gate, "Visuals/Panel/Value"), nullptr);
    EXPECT_EQ(LabelAt(gate, "Visuals/Panel/Value")->Text(), "+1");
    EXPECT_FLOAT_EQ(LabelAt(gate, "Visuals/Panel/Value")->Size(), 1.2f);
    // The authored 7 replaces the default of 5 in Crate, so this shows that the field was written.
    EXPECT_EQ(gate.GetComponent<Crate>()->Health(), 7);
}

// The expected values differ from the member defaults in Everything, so a field that was skipped
// would show.
TEST_F(TemplateLibraryTest, EveryFieldKindIsWritten) {
    const Everything& e = *Gate().GetComponent<Everything>();
    EXPECT_TRUE(e.flag_);
    EXPECT_EQ(e.count_, -12);
    // Above 2147483647, the largest int32, so it only arrives whole if it is read as 64 bits.
    EXPECT_EQ(e.big_, 9000000000);
    EXPECT_FLOAT_EQ(e.speed_, 2.5f);
    EXPECT_DOUBLE_EQ(e.precise_, 0.125);
    EXPECT_EQ(e.title_, "Gate");
    EXPECT_EQ(e.size2_, Vec2(1, 2));
    EXPECT_EQ(e.size_, Vec3(3, 3, 0.3f));
    EXPECT_EQ(e.tint_, Color(0.25f, 0.75f, 1.0f, 1.0f));  // alpha defaults to 1
    ExpectNear(e.turn_ * Vec3::Forward(), {1, 0, 0});
    EXPECT_EQ(e.mode_, Mode::Sideways);
    ASSERT_EQ(e.placements_.size(), 2u);
    EXPECT_EQ(e.placements_[0].offset, Vec3(0, 1, 0));
    EXPECT_EQ(e.placements_[0].slots, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(e.placements_[0].mode, Mode::Sideways);  // authored as the integer 2
    EXPECT_EQ(e.placements_[1].mode, Mode::Classic);   // {} keeps the struct's defaults
    EXPECT_EQ(e.tags_, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(e.prefab_.GetName(), "Test Frame");
    // The same object that the library holds, not a copy of the template.
    EXPECT_EQ(e.prefab_.Get(), library.Find("Test Frame"));
}

TEST_F(TemplateLibraryTest, ReferencesResolveOnTheirOwnInstance) {
    GameObject& first = Gate();
    GameObject& second = Gate();
    for (GameObject* gate : {&first, &second}) {
        SCOPED_TRACE(gate == &first ? "first" : "second");
        const Everything& e = *gate->GetComponent<Everything>();
        // Looked up by path in this gate, so the comparisons below fail if a reference leads into
        // the other instance.
        Label* value = LabelAt(*gate, "Visuals/Panel/Value");
        EXPECT_EQ(e.target_.Get(), &Child(*gate, "Visuals"));
        EXPECT_EQ(e.label_.Get(), value);  // an object path takes its first component of the field's type
        EXPECT_EQ(e.ValueText(), value);   // a field described by the base class
        EXPECT_EQ(e.shootable_.Get(), gate->GetComponent<Crate>());  // an interface, on the root
        ASSERT_EQ(e.labels_.size(), 4u);
        EXPECT_EQ(e.labels_[0].Get(), value);
        EXPECT_EQ(e.labels_[1].Get(), LabelAt(*gate, "Caption"));
        // An empty entry keeps its slot in the list, which leaves the next reference at index 3.
        EXPECT_EQ(e.labels_[2].Get(), nullptr);
        EXPECT_EQ(e.labels_[3].Get(), LabelAt(*gate, "Frame/Bar"));  // into a placed template

        // The placed template's own paths start at its own root.
        const Everything& frame = *Child(*gate, "Frame").GetComponent<Everything>();
        // "Bar" seen from the frame's root is "Frame/Bar" seen from the gate.
        EXPECT_EQ(frame.label_.Get(), LabelAt(*gate, "Frame/Bar"));
        EXPECT_EQ(frame.target_.Get(), &Child(*gate, "Frame/Bar"));
    }
    // The checks in the loop would also hold if both names meant one gate. This rules that out.
    EXPECT_NE(LabelAt(first, "Caption"), LabelAt(second, "Caption"));

    // Independent trees: the first going away leaves the second's references intact.
    world.Destroy(first);
    // Runs a frame after the Destroy, so the second gate is checked once the world has moved on
    // without the first.
    world.Step(1.0f / 60.0f);
    const Everything& e = *second.GetComponent<Everything>();
    EXPECT_EQ(e.label_.Get(), LabelAt(second, "Visuals/Panel/Value"));
    EXPECT_EQ(e.shootable_.Get()->Health(), 7);
}

TEST_F(TemplateLibraryTest, FieldsAndReferencesAreSetBeforeAnythingWakes) {
    GameObject& gate = Gate();
    const Everything& e = *gate.GetComponent<Everything>();
    // The root woke first in tree order, yet saw the text of a label that comes later in the
    // tree (and sits under an inactive object, so it has not woken at all).
    EXPECT_TRUE(e.awake_);
    // The member starts empty and is filled in Awake from the referenced label. Reading "+1"
    // therefore needs both the reference and the label's own text to be in place by then.
    EXPECT_EQ(e.labelTextInAwake_, "+1");
    EXPECT_EQ(Child(gate, "Frame").GetComponent<Everything>()->labelTextInAwake_, "bar");
}

TEST_F(TemplateLibraryTest, InactiveRootWakesNothingUntilActivated) {
    GameObject* off = library.Instantiate("Test Frame Off", world);
    ASSERT_NE(off, nullptr);
    EXPECT_EQ(off->GetName(), "Test Frame Off");  // a variant's root takes the variant's name
    EXPECT_EQ(off->GetLayer(), 3);
    ExpectNear(off->GetTransform().GetLocalPosition(), {0, 0, 9});  // not overridden: the base's
    EXPECT_FALSE(off->IsActiveSelf());
    Everything& e = *off->GetComponent<Everything>();
    // A frame passes with the root inactive, to show that time alone does not wake it.
    world.Step(1.0f / 60.0f);
    EXPECT_FALSE(e.awake_);

    off->SetActive(true);
    // Checked without another step, so waking has to happen inside SetActive.
    EXPECT_TRUE(e.awake_);
    EXPECT_EQ(e.labelTextInAwake_, "bar");
}

TEST_F(TemplateLibraryTest, InstantiatesUnderAParentButNeverUnderADestroyedOne) {
    GameObject& holder = world.CreateObject("Holder");
    GameObject* frame = library.Instantiate("Test Frame", world, &holder);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetParent(), &holder);
    // The authored position is kept as the local one, relative to the new parent.
    ExpectNear(frame->GetTransform().GetLocalPosition(), {0, 0, 9});

    LogCapture capture;
    world.Destroy(holder);
    // No step has run since the Destroy, so the holder is marked as destroyed but its name can
    // still appear in the message.
    EXPECT_EQ(library.Instantiate("Test Frame", world, &holder), nullptr);
    EXPECT_TRUE(capture.Contains("[Content] Cannot instantiate \"Test Frame\" under \"Holder\", which is destroyed"));
    // An unknown name gives null and a log entry, so a caller has to check the result.
    EXPECT_EQ(library.Instantiate("Test Frmae", world), nullptr);
    EXPECT_TRUE(capture.Contains("[Content] No template named \"Test Frmae\""));
}

}  // namespace
}  // namespace Lumora
