/*
 * Feeds bad template documents to a TemplateLibrary and checks what comes back: the error text
 * with its file and place, what is logged, and which templates stay loaded. Fixtures on disk go
 * through LoadFile and LoadFolder, while texts built in the tests go through LoadText into a
 * library made for that one text. The fixture class first registers the test components and loads
 * a good folder, because a case such as the duplicate name only fails against templates that are
 * already there. Errors are compared in the form "file: pointer: message" that ToString gives.
 */
#include "platform/content/TemplateLibrary.h"

#include "TestComponents.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Log.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace Lumora {
namespace {

using namespace Testing;

// Relative, so the tests have to run from the folder that holds tests/. The duplicate-name case
// also expects this path, spelled the same way, inside its error text.
constexpr const char* kTemplates = "tests/fixtures/content/templates";
// A std::string rather than a char pointer, so that kBroken + c.file can be joined with a plain +.
const std::string kBroken = "tests/fixtures/content/broken/";

// One error per line, streamed into assertions so that a wrong error count also shows which errors
// came.
std::string ErrorsOf(const ContentResult& result) {
    std::string text;
    for (const ContentError& error : result.errors) text += error.ToString() + "\n";
    return text;
}

// A file that cannot be opened gives an empty string here, not a failure. The caller notices
// because it first requires the uncut text to load, and empty text is refused.
std::string ReadFixture(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Gives each test its own library that already holds the good templates, so errors can be told
// apart from damage to what was loaded before.
class TemplateErrorTest : public ::testing::Test {
protected:
    // The component types have to be registered before the folder is loaded, since its templates
    // name them. A failed ASSERT in SetUp keeps the test body from running on a half-filled
    // library.
    void SetUp() override {
        RegisterTestComponents(registry);
        ASSERT_TRUE(library.LoadFolder(kTemplates).Ok());
    }

    // Declared before the library because members are built in this order and the library's
    // constructor takes the registry. Destruction runs the other way, so the registry also
    // outlives the library.
    ComponentRegistry registry;
    TemplateLibrary library{registry};
};

// Each file holds one mistake and must give exactly one error, and the log must carry that same
// text once at Error level. All cases share the fixture's library, so a broken file that slipped
// in would show in the final count.
TEST_F(TemplateErrorTest, EachProblemNamesFileAndPlace) {
    struct Case {
        const char* file;
        const char* expected;  // after "<file>: "
        // Set where the message goes on with the JSON parser's own wording, which is not pinned
        // down here. The row then only fixes the text up to the position.
        bool prefixOnly = false;
    };
    // The place is a JSON pointer with list indexes from 0. In "/children/0/components/0/size" the
    // bad value is the size of the first component on the first child, and "/" alone stands for
    // the whole document.
    const Case cases[] = {
        {"malformed.json", "/: malformed JSON: parse error at line 1, column 33", true},
        {"not-a-template.json", "/: expected a template object or a list of them, got number"},
        {"missing-name.json", "/: missing \"name\""},
        {"unknown-key.json", "/colour: unknown key \"colour\""},
        {"unknown-type.json", "/components/1/type: unknown component type \"Lable\""},
        {"unknown-field.json", "/components/0/txt: unknown field \"txt\" of Label"},
        {"wrong-type.json", "/children/0/components/0/size: expected Vec3 [x, y, z], got \"big\""},
        {"wrong-type-in-list.json", "/components/0/placements/1/offset: expected Vec3 [x, y, z], got [1,2]"},
        {"int-range.json", "/components/0/count: 3000000000 is out of range for int32"},
        {"enum-name.json",
         "/components/0/mode: unknown value \"Diagonal\" of Testing::Mode (expected one of Classic, Sideways)"},
        {"layer-range.json", "/layer: 32 is out of range for a layer (0 to 31)"},
        {"reference-not-string.json",
         "/components/0/label: expected a path inside the template (a string) or null, got 5"},
        {"missing-object.json", "/components/0/label: \"Visuals/Panl\" names no object in this template"},
        {"missing-component.json", "/components/0/label: no Label component on \"Visuals\""},
        {"unfit-component.json", "/components/0/shootable: \"Visuals:Label\" is not a Testing::IShootable"},
        {"object-ref-with-type.json",
         "/components/1/target: \":Crate\" names a component, but the field refers to an object"},
        {"absolute-path.json",
         "/components/0/target: \"/Visuals\" starts with '/', which only scene objects may use"},
        {"unknown-template.json", "/children/0/template: unknown template \"Test Frmae\""},
        {"unknown-template-ref.json", "/components/0/prefab: unknown template \"Nothing\""},
        {"placed-with-children.json",
         "/children/0/children: unknown key \"children\" (a placed template takes only name, active, layer, "
         "position, rotation and scale)"},
        {"duplicate-name.json",
         "/0/name: duplicate template name \"Test Frame\" (first loaded from "
         "tests/fixtures/content/templates/parts/frame.json)"},
        {"self-cycle.json", "/children/0/template: template cycle: Loop -> Loop"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string expected = kBroken + c.file + ": " + c.expected;
        // Made anew for each case, so the check for a single entry below does not count the errors
        // of earlier files.
        LogCapture capture;
        ContentResult result = library.LoadFile(kBroken + c.file);
        EXPECT_TRUE(result.loaded.empty());
        // Fatal on purpose of the next lines: errors[0] is only read once the list is known to
        // hold one error.
        ASSERT_EQ(result.errors.size(), 1u) << ErrorsOf(result);
        const std::string message = result.errors[0].ToString();
        if (c.prefixOnly) {
            // If the message is shorter than expected, substr returns all of it and the comparison
            // fails, so a cut-off message cannot pass.
            EXPECT_EQ(message.substr(0, expected.size()), expected);
        } else {
            EXPECT_EQ(message, expected);
        }
        ASSERT_EQ(capture.Entries().size(), 1u);
        EXPECT_EQ(capture.Entries()[0].level, LogLevel::Error);
        EXPECT_EQ(capture.Entries()[0].message, message);
    }
    // The three are Test Gate, Test Frame and Test Frame Off from SetUp. The duplicate-name case
    // matters most here, as it must not replace or remove the first Test Frame.
    EXPECT_EQ(library.Count(), 3u);  // nothing broken got in, nothing good went out
}

// One file with seven entries, of which only the first is good. A failure spreads to templates
// that place the failed one and to those that merely refer to it through a field such as prefab.
TEST_F(TemplateErrorTest, OnlyTheFailingTemplatesAndTheirUsersAreLeftOut) {
    LogCapture capture;
    ContentResult result = library.LoadFile("tests/fixtures/content/partial.json");
    EXPECT_EQ(result.loaded, (std::vector<std::string>{"Partial Good"}));
    const std::string file = "tests/fixtures/content/partial.json: ";
    // The cycle gives two errors. The walk goes from Cycle E at /4 to Cycle F at /5 and meets E
    // again there, so /5 reports the cycle, and /4 then fails because F did.
    const char* expected[] = {
        "/1/components/0/txt: unknown field \"txt\" of Label",
        "/2/children/0/template: template \"Partial Bad\" failed to load",
        "/3/components/0/prefab: template \"Partial Bad\" failed to load",
        "/5/children/0/template: template cycle: Cycle E -> Cycle F -> Cycle E",
        "/4/children/0/template: template \"Cycle F\" failed to load",
        "/6: expected a template object, got string",
    };
    for (const char* message : expected) {
        // HasError looks for the text anywhere in the result, so this list does not fix the order
        // of errors. The size check after the loop rules out extra ones.
        EXPECT_TRUE(result.HasError(file + message)) << message << "\n" << ErrorsOf(result);
        EXPECT_TRUE(capture.Contains(file + message)) << message;
    }
    EXPECT_EQ(result.errors.size(), std::size(expected)) << ErrorsOf(result);
    EXPECT_NE(library.Find("Partial Good"), nullptr);
    EXPECT_EQ(library.Find("Partial Bad"), nullptr);
    EXPECT_EQ(library.Find("Cycle E"), nullptr);
}

TEST_F(TemplateErrorTest, MissingFilesAndFoldersAreReported) {
    LogCapture capture;
    EXPECT_TRUE(library.LoadFolder("tests/fixtures/content/none").HasError(
        "tests/fixtures/content/none: /: no such folder"));
    EXPECT_TRUE(library.LoadFile(kBroken + "none.json").HasError(kBroken + "none.json: /: no such file"));
    // One log entry for the folder and one for the file, so neither is reported twice.
    EXPECT_EQ(capture.Entries().size(), 2u);
}

// Broken documents of every shape must be refused without crashing (this runs under ASan).
TEST_F(TemplateErrorTest, BrokenInputNeverCrashes) {
    // 20000 levels of plain arrays, far beyond the 256 that the loader accepts.
    const std::string deepArrays = std::string(20000, '[') + std::string(20000, ']');
    std::string deepChildren = "{\"name\": \"Deep\"";
    // Each round opens a list and an object, so 300 rounds nest about 600 JSON levels. The second
    // loop closes them in the same number.
    for (int i = 0; i < 300; ++i) deepChildren += ", \"children\": [{\"name\": \"n\"";
    for (int i = 0; i < 300; ++i) deepChildren += "}]";
    deepChildren += "}";
    std::string deepLists = "{\"name\": \"Deep\", \"components\": [{\"type\": \"Everything\", \"placements\": ";
    // The same depth problem inside a field value, where the field's own type, a list of structs,
    // decides how the value is read.
    deepLists += std::string(5000, '[') + std::string(5000, ']') + "}]}";
    // Wraps the given fields in an otherwise valid template, so a refusal comes from those fields.
    // The Crate and the Visuals child are there for references to find, and Visuals has no Label.
    auto component = [](const std::string& fields) {
        return "{\"name\": \"Fuzz\", \"components\": [{\"type\": \"Crate\"}, {\"type\": \"Everything\", " + fields +
               "}], \"children\": [{\"name\": \"Visuals\"}]}";
    };
    // The text with \0 in it is passed with its length, 15, because a std::string made from the
    // bare literal would end at the NUL after 11 characters.
    const std::string inputs[] = {
        "", " ", "{", "}", "[", "[{]", "null", "true", "\"text\"", "[1, 2]", "[[]]", "{\"name\": 1}",
        "{\"name\": \"\"}", "{\"name\": \"A\", \"children\": 5}", "{\"name\": \"A\", \"children\": [5]}",
        "{\"name\": \"A\", \"children\": [{}]}", "{\"name\": \"A\", \"components\": {}}",
        "{\"name\": \"A\", \"components\": [{\"type\": 5}]}", "{\"name\": \"A\", \"components\": [{}]}",
        "{\"name\": \"A\", \"components\": [7]}", "{\"name\": \"A\", \"position\": [1e400, 0, 0]}",
        "{\"name\": \"A\", \"scale\": [1, 2, 3, 4]}", "{\"name\": \"A\", \"layer\": -1}",
        "{\"name\": \"A\", \"layer\": 1.5}", "{\"name\": \"A\", \"active\": \"yes\"}",
        "{\"name\": \"A\", \"template\": \"\"}", "{\"name\": \"A\", \"template\": null}", "\xff\xfe{}",
        "{\"name\": \"\xc3\"}", std::string("{\"name\": \"A\0B\"}", 15), deepArrays, deepChildren, deepLists,
        component("\"label\": \"////\""), component("\"label\": \":\""), component("\"label\": \"::\""),
        component("\"label\": \"a:b:c\""), component("\"label\": \"Visuals/:Label\""),
        component("\"label\": \"/\""), component("\"target\": \"Visuals:\""), component("\"tint\": [1, 2, 3, 4, 5]"),
        component("\"tint\": []"), component("\"count\": -9223372036854775809"),
        component("\"big\": 18446744073709551615"), component("\"speed\": 1e39"), component("\"mode\": 3"),
        component("\"mode\": null"), component("\"labels\": [[\"Visuals\"]]"), component("\"labels\": {}"),
        component("\"placements\": [{\"slots\": [1.5]}]"), component("\"placements\": [{\"nope\": 1}]"),
        component("\"prefab\": 3"), component("\"tags\": [null]"), component("\"flag\": 1"),
    };
    for (const std::string& input : inputs) {
        // Only the first 80 characters go into the trace, as some inputs are tens of thousands of
        // characters long.
        SCOPED_TRACE(input.substr(0, 80));
        LogCapture capture;
        // A library per input keeps the count check simple: anything above 0 came from this text.
        TemplateLibrary fresh(registry);
        ContentResult result = fresh.LoadText("fuzz.json", input);
        EXPECT_FALSE(result.Ok());
        EXPECT_EQ(fresh.Count(), 0u);
    }

    // Every cut of a good file is refused; every corrupted byte is survived.
    std::string good = ReadFixture(std::string(kTemplates) + "/gate.json");
    while (!good.empty() && std::isspace(static_cast<unsigned char>(good.back()))) good.pop_back();
    // The gate places a template from this file, so it has to be loaded first. Without it even the
    // uncut gate would be refused and the cuts would prove nothing.
    const std::string frames = std::string(kTemplates) + "/parts/frame.json";
    // Returns a new library for each attempt, so a text that does load cannot make the next one
    // fail as a duplicate name.
    auto withFrames = [&] {
        auto fresh = std::make_unique<TemplateLibrary>(registry);
        fresh->LoadFile(frames);
        return fresh;
    };
    // Shows that the starting text is good, which gives the refusals below their meaning.
    ASSERT_TRUE(withFrames()->LoadText("whole.json", good).Ok());
    LogCapture capture;
    // Length 0 is the empty text and the last cut lacks just the final character. Trailing white
    // space was stripped above, since cutting only that would leave a document that still loads.
    for (size_t length = 0; length < good.size(); ++length) {
        EXPECT_FALSE(withFrames()->LoadText("cut.json", good.substr(0, length)).Ok()) << length;
    }
    // The result is not checked, because some changes leave a valid document, such as a '0' inside
    // a caption or a replacement equal to the byte it replaces.
    for (size_t at = 0; at < good.size(); ++at) {
        for (char replacement : {'"', ']', '0', '/'}) {
            std::string corrupted = good;
            corrupted[at] = replacement;
            withFrames()->LoadText("corrupt.json", corrupted);
        }
    }
}

// What the library would take but the loaders must not: nesting that recursion cannot survive, a
// key given twice (the library keeps the last, silently) and values of unreadable length.
TEST_F(TemplateErrorTest, HarmfulDocumentsAreRefusedSayingWhere) {
    // 300 lists are enough to pass the limit of 256. They sit under "layer", so the pointer has to
    // start with that key and go on with "/0" for each list.
    const std::string deep = "{\"name\": \"Deep\", \"layer\": " + std::string(300, '[') + std::string(300, ']') + "}";
    const std::string longValue(100000, 'x');
    struct Case {
        const char* what;
        std::string text;
        std::string pointerStart;
        std::string message;
    } cases[] = {
        {"deep", deep, "/layer/0/0/0/0", "malformed JSON: values nested deeper than 256 levels"},
        {"deep at the top", std::string(100000, '[') + std::string(100000, ']'), "/0/0/0",
         "malformed JSON: values nested deeper than 256 levels"},
        {"duplicate key", R"({"name": "A", "children": [{"name": "B", "layer": 1, "layer": 2}]})", "/children/0/layer",
         "malformed JSON: duplicate key \"layer\""},
        {"long enum value",
         "{\"name\": \"A\", \"components\": [{\"type\": \"Everything\", \"mode\": \"" + longValue + "\"}]}",
         "/components/0/mode",
         "unknown value \"" + std::string(80, 'x') + "...\" of Testing::Mode (expected one of Classic, Sideways)"},
        {"long key", "{\"name\": \"A\", \"" + longValue + "\": 1}", "/xxxxxxxx",
         "unknown key \"" + std::string(80, 'x') + "...\""},
    };
    // Each text must give a single error with an exact message, while the pointer is only compared
    // by its start because long ones are cut.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture capture;
        TemplateLibrary fresh(registry);
        ContentResult result = fresh.LoadText("harm.json", c.text);
        ASSERT_EQ(result.errors.size(), 1u) << ErrorsOf(result);
        const ContentError& error = result.errors[0];
        // rfind with position 0 can only match at the very start, so a result of 0 means that the
        // pointer begins with pointerStart.
        EXPECT_EQ(error.pointer.rfind(c.pointerStart, 0), 0u) << error.pointer;
        // Uncut, 256 levels of "/0" would take 512 characters, and the long key alone 100000. The
        // bound keeps such places fit for a log line.
        EXPECT_LE(error.pointer.size(), 240u);
        EXPECT_EQ(error.message, c.message);
        EXPECT_EQ(fresh.Count(), 0u);
    }
}

// Thousands of templates, each placing the next: neither the cycle check nor the failure of one
// link may recurse per template or go over the chain once per template.
TEST_F(TemplateErrorTest, LongChainsOfPlacedTemplatesAreBoundedAndFailInOnePass) {
    // Builds templates T0 to T<count>, each placing the next through a child named "c". chain(2,
    // "") gives T0 placing T1, T1 placing T2, and a plain T2. The text in last goes in right after
    // the final name, so it must be empty or start with a comma.
    auto chain = [](int count, const std::string& last) {
        std::string text = "[";
        for (int i = 0; i < count; ++i) {
            text += "{\"name\": \"T" + std::to_string(i) + "\", \"children\": [{\"template\": \"T" +
                    std::to_string(i + 1) + "\", \"name\": \"c\"}]},";
        }
        return text + "{\"name\": \"T" + std::to_string(count) + "\"" + last + "}]";
    };
    {
        // Deeper than instances may nest: the template where it gets too deep says so, the
        // ones that place it fail with it.
        LogCapture capture;
        TemplateLibrary fresh(registry);
        ContentResult result = fresh.LoadText("chain.json", chain(31000, ""));
        EXPECT_TRUE(result.HasError("chain.json: /30949/children/0/template: objects and placed templates nested deeper "
                                    "than 100 levels through \"T30950\""))
            << result.errors.front().ToString();
        EXPECT_TRUE(result.HasError("chain.json: /0/children/0/template: template \"T1\" failed to load"));
        // T0 to T30949 fail, which makes 30950. The 50 links from T30950 to T31000 give a depth of
        // 100, two levels per link, so T30949 would reach 102 and is the first over the limit.
        EXPECT_EQ(result.errors.size(), 30950u);
        // 31001 templates were written, counting T0, so the 51 from T30950 to T31000 remain.
        EXPECT_EQ(fresh.Count(), 31001u - 30950u);
        EXPECT_NE(fresh.Find("T30950"), nullptr);
        EXPECT_EQ(fresh.Find("T30950")->GetNestingDepth(), 100);
    }
    {
        // A broken last link fails every template before it, each saying which one it places.
        LogCapture capture;
        TemplateLibrary fresh(registry);
        ContentResult result = fresh.LoadText("chain.json", chain(20000, ", \"layer\": 99"));
        // One error for the bad layer of T20000 and one for each of the 20000 templates before it.
        EXPECT_EQ(result.errors.size(), 20001u);
        EXPECT_TRUE(result.HasError("chain.json: /20000/layer: 99 is out of range for a layer (0 to 31)"));
        EXPECT_TRUE(result.HasError("chain.json: /19999/children/0/template: template \"T20000\" failed to load"));
        EXPECT_EQ(fresh.Count(), 0u);
    }
    {
        // A long cycle is found without recursion too.
        LogCapture capture;
        TemplateLibrary fresh(registry);
        std::string cycle = chain(50000, "");
        // rfind picks the closing entry, whose text is known because last was empty. Giving it a
        // child that places T0 turns the chain into a ring of 50001 templates.
        cycle.replace(cycle.rfind("{\"name\": \"T50000\"}"), std::string("{\"name\": \"T50000\"}").size(),
                      "{\"name\": \"T50000\", \"children\": [{\"template\": \"T0\"}]}");
        ContentResult result = fresh.LoadText("cycle.json", cycle);
        // A long cycle is shortened to its first eight and last nine names, where the last name
        // repeats the first to show that the ring closes.
        EXPECT_TRUE(result.HasError("cycle.json: /50000/children/0/template: template cycle: T0 -> T1 -> T2 -> T3 -> "
                                    "T4 -> T5 -> T6 -> T7 -> ... -> T49993 -> T49994 -> T49995 -> T49996 -> T49997 -> "
                                    "T49998 -> T49999 -> T50000 -> T0"))
            << result.errors.front().ToString();
        EXPECT_EQ(fresh.Count(), 0u);
    }
}

TEST_F(TemplateErrorTest, APathNamedLikeATemplateFileThatIsNotOneIsReported) {
    const Testing::ScratchFolder scratch("templates");
    const std::filesystem::path folder = scratch.Path();
    std::filesystem::create_directories(folder / "gates.json");
    // The temporary stream is closed at the end of this statement, so the file is complete on disk
    // before the folder is loaded.
    std::ofstream(folder / "gates.json" / "inner.json") << R"({"name": "Inner"})";
    LogCapture capture;
    ContentResult result = library.LoadFolder(folder);
    // generic_string gives forward slashes on each platform, matching the form of the path in the
    // error.
    EXPECT_TRUE(result.HasError((folder / "gates.json").generic_string() + ": /: a folder, not a template file"))
        << ErrorsOf(result);
    EXPECT_EQ(result.errors.size(), 1u);
    // The folder is reported and not entered, so the valid template inside it stays unknown.
    EXPECT_EQ(library.Find("Inner"), nullptr);
}

}  // namespace
}  // namespace Lumora
