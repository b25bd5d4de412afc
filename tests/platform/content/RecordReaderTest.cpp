#include "platform/content/RecordReader.h"

#include "TestComponents.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

namespace Lumora {
namespace {

using namespace Testing;

// A catalogue-style record: an id, the template it instantiates and some tuning.
struct Entry {
    std::string id;
    TemplateRef templateObject;
    Placement placement;
    float speed = 15.0f;

    static void Describe(FieldBuilder<Entry>& fields) {
        fields.Field("id", &Entry::id)
            .Field("templateObject", &Entry::templateObject)
            .Field("placement", &Entry::placement)
            .Field("speed", &Entry::speed);
    }
};

struct Pointing {
    Ref<GameObject> target;
    static void Describe(FieldBuilder<Pointing>& fields) { fields.Field("target", &Pointing::target); }
};

class RecordReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestComponents(registry);
        registry.RegisterStruct<Entry>("Entry");
        registry.RegisterStruct<Pointing>("Pointing");
        ASSERT_TRUE(library.LoadFolder("tests/fixtures/content/templates").Ok());
    }

    ComponentRegistry registry;
    TemplateLibrary library{registry};
    RecordReader reader{library};
};

TEST_F(RecordReaderTest, ReadsRecordsThroughTheFieldTables) {
    std::vector<Entry> entries;
    ASSERT_TRUE(reader.ReadText("catalogue.json",
                                R"([ { "id": "gate_a", "templateObject": "Test Gate", "placement": { "mode": "Sideways" } },
                                     { "id": "none", "templateObject": null } ])",
                                entries));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].templateObject.Get(), library.Find("Test Gate"));
    EXPECT_EQ(entries[0].placement.mode, Mode::Sideways);
    EXPECT_FLOAT_EQ(entries[0].speed, 15.0f);  // not authored: the default stays
    EXPECT_TRUE(entries[1].templateObject.IsEmpty());
}

TEST_F(RecordReaderTest, ErrorsLeaveTheRecordUntouched) {
    struct Case {
        const char* text;
        std::string error;
    };
    const Case cases[] = {
        {R"({ "id": "x", "templateObject": "Nothing" })", "entry.json: /templateObject: unknown template \"Nothing\""},
        {R"({ "id": 5 })", "entry.json: /id: expected a string, got 5"},
        {R"({ "idd": "x" })", "entry.json: /idd: unknown field \"idd\" of Entry"},
        {R"([])", "entry.json: /: expected an object (Entry), got an empty list"},
        {R"({ "id": )", "entry.json: /: malformed JSON: parse error at line 1, column 9: syntax error while parsing "
                        "value - unexpected end of input; expected '[', '{', or a literal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LogCapture capture;
        Entry entry;
        entry.id = "kept";
        std::vector<ContentError> errors;
        EXPECT_FALSE(reader.ReadText("entry.json", c.text, entry, &errors));
        EXPECT_EQ(entry.id, "kept");
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].ToString(), c.error);
        EXPECT_TRUE(capture.Contains(c.error));
    }

    // A record has no objects to point at.
    LogCapture capture;
    Pointing pointing;
    EXPECT_FALSE(reader.ReadText("pointing.json", R"({ "target": "Visuals" })", pointing));
    EXPECT_TRUE(capture.Contains(
        "pointing.json: /target: \"Visuals\": references to objects only work inside templates and scenes"));
    EXPECT_FALSE(reader.ReadFile("tests/fixtures/content/none.json", pointing));
    EXPECT_TRUE(capture.Contains("tests/fixtures/content/none.json: /: no such file"));
}

}  // namespace
}  // namespace Lumora
