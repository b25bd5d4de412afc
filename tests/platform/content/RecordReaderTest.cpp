/*
 * Reads JSON into plain structs through the field tables that their Describe functions fill. The
 * fixture registers the structs and loads the templates that records may name, then the tests read
 * from text, from a file or from a parsed document. ReadText gives all or nothing, whereas
 * ReadInPlace keeps every value it could read around the mistakes. Both return false on an error,
 * and the messages go to the log as well as to the caller's list.
 */
#include "platform/content/RecordReader.h"

#include "TestComponents.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace Lumora {
namespace {

using namespace Testing;

// A catalogue-style record: an id, the template it instantiates and some tuning.
struct Entry {
    std::string id;
    TemplateRef templateObject;
    Placement placement;
    float speed = 15.0f;

    // The names given here are the JSON keys. A key outside the table is an error, while a listed
    // key may be left out and then keeps the member's default.
    static void Describe(FieldBuilder<Entry>& fields) {
        fields.Field("id", &Entry::id)
            .Field("templateObject", &Entry::templateObject)
            .Field("placement", &Entry::placement)
            .Field("speed", &Entry::speed);
    }
};

// Holds a reference to an object, which a record has no way to resolve; it is here for the error
// that this must give.
struct Pointing {
    Ref<GameObject> target;
    static void Describe(FieldBuilder<Pointing>& fields) { fields.Field("target", &Pointing::target); }
};

// A type that checks its own authored form: lowercase letters only.
struct Tag {
    std::string text;

    // As a friend defined inside the class, it is found only through its Tag argument. It reads
    // into a local string and assigns out last, so a refused value leaves out unchanged. A 7
    // already fails in ReadString, whereas "Blue" is a string and fails on its capital B.
    friend bool ReadAuthored(ValueReader& reader, Tag& out) {
        std::string text;
        if (!reader.ReadString(text)) return false;
        if (text.empty() || text.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos) {
            return reader.Mismatch("a tag (lowercase letters)");
        }
        out.text = std::move(text);
        return true;
    }
};

struct Shelf {
    std::vector<Tag> tags;
    std::vector<Entry> entries;
    // No list of sizes in these tests adds up to -1, so finding it afterwards proves that nothing
    // was stored.
    float total = -1.0f;  // authored as the sizes it adds up

    static void Describe(FieldBuilder<Shelf>& fields) {
        fields.Field("tags", &Shelf::tags)
            .Field("entries", &Shelf::entries)
            .FieldAs<std::vector<float>>("sizes", &Shelf::total, [](std::vector<float> sizes) {
                // The JSON value is read as a list of floats and only the result of this function
                // reaches total: [1.5, 2] is stored as 3.5.
                float sum = 0.0f;
                for (float size : sizes) sum += size;
                return sum;
            });
    }
};

class RecordReaderTest : public ::testing::Test {
protected:
    // Types are registered before the folder is loaded, since templates are read with the
    // registry's help. Placement, which Entry contains, already comes from RegisterTestComponents.
    // A failed ASSERT here keeps the test body from running.
    void SetUp() override {
        RegisterTestComponents(registry);
        registry.RegisterStruct<Entry>("Entry");
        registry.RegisterStruct<Pointing>("Pointing");
        registry.RegisterStruct<Shelf>("Shelf");
        ASSERT_TRUE(library.LoadFolder("tests/fixtures/content/templates").Ok());
    }

    // The order of these three members matters: the library is built on the registry and the
    // reader on the library, and they are destroyed in reverse.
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
    // A null is a valid way to say "no template" and gives no error, unlike a name that the
    // library does not know.
    EXPECT_TRUE(entries[1].templateObject.IsEmpty());
}

TEST_F(RecordReaderTest, ErrorsLeaveTheRecordUntouched) {
    struct Case {
        const char* text;
        std::string error;
    };
    // Every case holds exactly one mistake. Messages consist of the source name, the path of the
    // value inside the JSON and the reason; a lone "/" stands for the whole document.
    const Case cases[] = {
        {R"({ "id": "x", "templateObject": "Nothing" })", "entry.json: /templateObject: unknown template \"Nothing\""},
        {R"({ "id": 5 })", "entry.json: /id: expected a string, got 5"},
        {R"({ "idd": "x" })", "entry.json: /idd: unknown field \"idd\" of Entry"},
        {R"([])", "entry.json: /: expected an object (Entry), got an empty list"},
        {R"({ "placement": { "mode": 3 } })",
         "entry.json: /placement/mode: 3 is not a value of Testing::Mode (expected one of Classic, Sideways)"},
        {R"({ "id": )", "entry.json: /: malformed JSON: parse error at line 1, column 9: syntax error while parsing "
                        "value - unexpected end of input; expected '[', '{', or a literal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LogCapture capture;
        Entry entry;
        // The first case authors a valid id next to an unknown template. That the old id survives
        // shows that good fields are not stored either when another one fails.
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
    // No error list is passed here, so the log is the only place where the reason can be seen.
    EXPECT_FALSE(reader.ReadText("pointing.json", R"({ "target": "Visuals" })", pointing));
    EXPECT_TRUE(capture.Contains(
        "pointing.json: /target: \"Visuals\": references to objects only work inside templates and scenes"));
    EXPECT_FALSE(reader.ReadFile("tests/fixtures/content/none.json", pointing));
    EXPECT_TRUE(capture.Contains("tests/fixtures/content/none.json: /: no such file"));
}

TEST_F(RecordReaderTest, FieldsMayBeAuthoredInAFormOfTheirOwn) {
    Shelf shelf;
    ASSERT_TRUE(reader.ReadText("shelf.json", R"({ "tags": ["red", "green"], "sizes": [1.5, 2] })", shelf));
    ASSERT_EQ(shelf.tags.size(), 2u);
    EXPECT_EQ(shelf.tags[1].text, "green");
    EXPECT_FLOAT_EQ(shelf.total, 3.5f);
}

// Read in place, a file keeps everything around its mistakes: each value in error keeps what
// the record had, and list elements keep the indices they have in the file.
TEST_F(RecordReaderTest, ReadInPlaceKeepsTheRestAroundMistakes) {
    const char* text = R"({ "tags": ["red", "Blue", 7, "green"], "sizes": [1, "x"],
        "entries": [ { "id": "a" }, { "id": 5, "speed": 2 }, { "id": "c", "templateObject": "Nothing" } ],
        "colour": 1 })";
    // ReadInPlace takes a parsed document, so syntax errors have to be dealt with before this
    // point.
    nlohmann::json document = nlohmann::json::parse(text);
    LogCapture capture;
    Shelf shelf;
    std::vector<ContentError> errors;
    // False means only that there were mistakes. The record has been changed all the same, as the
    // checks below show.
    EXPECT_FALSE(reader.ReadInPlace("shelf.json", document, shelf, &errors));

    // The messages follow sorted keys, not the order in the text: nlohmann::json keeps object keys
    // sorted, so "entries" comes before "tags" although the text starts with the tags.
    const std::vector<std::string> expected = {
        "shelf.json: /colour: unknown field \"colour\" of Shelf",
        "shelf.json: /entries/1/id: expected a string, got 5",
        "shelf.json: /entries/2/templateObject: unknown template \"Nothing\"",
        "shelf.json: /sizes/1: expected a number (float), got \"x\"",
        "shelf.json: /tags/1: expected a tag (lowercase letters), got \"Blue\"",
        "shelf.json: /tags/2: expected a string, got 7",
    };
    ASSERT_EQ(errors.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(errors[i].ToString(), expected[i]);
        EXPECT_TRUE(capture.Contains(expected[i]));
    }

    // Both faulty tags keep their places as default elements, so "green" stays at index 3, where
    // the file has it. Dropping them would make the indices in the messages point at the wrong
    // values.
    ASSERT_EQ(shelf.tags.size(), 4u);
    EXPECT_EQ(shelf.tags[0].text, "red");
    EXPECT_EQ(shelf.tags[1].text, "");
    EXPECT_EQ(shelf.tags[3].text, "green");
    ASSERT_EQ(shelf.entries.size(), 3u);
    // The wrong id does not end the reading of this entry: the id keeps its default and the speed
    // beside it is still taken.
    EXPECT_EQ(shelf.entries[1].id, "");
    EXPECT_FLOAT_EQ(shelf.entries[1].speed, 2.0f);
    // An unknown template keeps its name, so that a later check can tell it from none.
    EXPECT_EQ(shelf.entries[2].templateObject.GetName(), "Nothing");
    EXPECT_EQ(shelf.entries[2].templateObject.Get(), nullptr);
    EXPECT_FLOAT_EQ(shelf.total, -1.0f);  // a converted field in error stores nothing
}

}  // namespace
}  // namespace Lumora
