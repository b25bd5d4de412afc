// One language at a time: every caption of the shipped layouts comes from the string table, and
// the running game in English shows no Chinese (nor the Chinese game English words).
#include "PagesFixture.h"

#include "core/strings/StringTable.h"
#include "game/flow/GameController.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace Lumora {
namespace {

namespace fs = std::filesystem;

// Texts that components write at run time (and so carry no key of their own).
const std::set<std::string> kWrittenByCode = {
    "content/templates/ui/GameUI.json:Game UI/Level Number",  // UILevelNumberText, "level.label"
};

// Scans byte by byte and stops at the first match. The bound i + 2 keeps room for a whole
// three-byte character: "中" is E4 B8 AD, so with size 3 only i = 0 is tried. Punctuation such as
// "。" starts with 0xE3 and does not count.
bool HasChinese(const std::string& text) {
    // UTF-8 lead bytes 0xE4..0xE9 start the CJK unified ideographs (U+4E00..U+9FFF).
    for (size_t i = 0; i + 2 < text.size(); ++i) {
        // Where plain char is signed, 0xE4 would read as -28 and never reach the range, hence the
        // cast.
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead >= 0xE4 && lead <= 0xE9) return true;
    }
    return false;
}

// A word is two ASCII letters in a row, so "OK" counts while "30:00", "x2" and a lone "A" do not.
// The pattern is static because building a regex is costly and this runs for each text.
bool HasWords(const std::string& text) {
    static const std::regex word("[A-Za-z]{2,}");
    return std::regex_search(text, word);
}

// Takes the top-level keys only. Parsing is told not to throw, so a missing or malformed file
// gives an empty set, which the caller has to check for.
std::set<std::string> KeysOf(const fs::path& file) {
    std::set<std::string> keys;
    std::ifstream in(file);
    const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    if (document.is_object()) {
        for (auto it = document.begin(); it != document.end(); ++it) keys.insert(it.key());
    }
    return keys;
}

// `where` is "file:object path", the same form as the entries of kWrittenByCode.
struct Finding {
    std::string where;
    std::string what;
};

// Checks one object, then its children depth first, adding to `findings` instead of failing so
// that one run reports them all. `keys` must hold the keys common to both tables.
void Walk(const nlohmann::json& object, const std::string& file, const std::string& parent, const std::set<std::string>& keys,
          std::vector<Finding>& findings) {
    if (!object.is_object()) return;
    // The names are joined from the root down: parent "Game UI" and name "Level Number" give "Game
    // UI/Level Number".
    const std::string path = parent.empty() ? object.value("name", "") : parent + "/" + object.value("name", "");
    const nlohmann::json* text = nullptr;
    const nlohmann::json* localized = nullptr;
    if (const auto components = object.find("components"); components != object.end() && components->is_array()) {
        for (const nlohmann::json& component : *components) {
            const std::string type = component.value("type", "");
            if (type == "Text") text = &component;
            if (type == "LocalizedText") localized = &component;
        }
    }
    const std::string where = file + ":" + path;
    // With a LocalizedText only its key is judged, and the literal in the Text beside it is
    // ignored. A key found in just one language is reported too, since `keys` is the intersection.
    if (localized) {
        const std::string key = localized->value("key", "");
        if (!keys.count(key)) findings.push_back({where, "key \"" + key + "\" is in no table"});
        if (!text) findings.push_back({where, "LocalizedText without a Text"});
    } else if (text) {
        const std::string literal = text->value("text", "");
        // Literals such as "0" or "+" need no translation and pass.
        if ((HasChinese(literal) || HasWords(literal)) && !kWrittenByCode.count(where)) {
            findings.push_back({where, "raw text \"" + literal + "\""});
        }
    }
    if (const auto children = object.find("children"); children != object.end() && children->is_array()) {
        for (const nlohmann::json& child : *children) Walk(child, file, path, keys, findings);
    }
}

TEST(ShippedLayouts, EveryCaptionNamesAKeyOfBothTables) {
    std::set<std::string> keys = KeysOf("content/strings/zh.json");
    const std::set<std::string> english = KeysOf("content/strings/en.json");
    std::set<std::string> both;
    for (const std::string& key : keys) {
        if (english.count(key)) both.insert(key);
    }
    // Without a common key every caption would be reported, so the test stops here with a single
    // failure.
    ASSERT_FALSE(both.empty());

    std::vector<std::string> files;
    for (const char* folder : {"content/templates/ui", "content/templates/publisher", "content/scenes"}) {
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            // generic_string() writes forward slashes on every platform, which the match with
            // kWrittenByCode depends on.
            if (entry.path().extension() == ".json") files.push_back(entry.path().generic_string());
        }
    }
    std::vector<Finding> findings;
    size_t layouts = 0;
    for (const std::string& file : files) {
        std::ifstream in(file);
        const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(document.is_discarded()) << file;
        // A file either lists several root objects under "objects" or is itself the single root.
        if (document.contains("objects") && document["objects"].is_array()) {
            for (const nlohmann::json& object : document["objects"]) Walk(object, file, "", both, findings);
        } else {
            Walk(document, file, "", both, findings);
        }
        ++layouts;
    }
    // Guards against passing because hardly any layouts were found: at least nine must have been
    // read.
    EXPECT_GT(layouts, 8u);
    for (const Finding& finding : findings) ADD_FAILURE() << finding.where << ": " << finding.what;
}

// A caption takes its text when its object first becomes active, before it is drawn: the test
// looks at what is shown, page by page, as a player reaches it.
class LanguageSceneTest : public Testing::PagesFixture {
protected:
    // The texts on active objects that `test` picks, as "path: text", added to `out`.
    void Shown(bool (*test)(const std::string&), std::set<std::string>& out) {
        std::vector<Text*> texts;
        for (GameObject* root : GetWorld().GetRoots()) root->GetComponentsInChildren<Text>(texts, false);
        for (Text* text : texts) {
            if (test(text->GetText())) out.insert(text->GetGameObject().GetPath() + ": " + text->GetText());
        }
    }

    // Every page a player can reach, each from a fresh start on the same save.
    std::set<std::string> Tour(bool (*test)(const std::string&)) {
        // The first visit does nothing, so the page shown at launch is examined as well. The
        // relaunch before each visit keeps a page opened by one from covering the next.
        std::set<std::string> found;
        const std::vector<std::function<void()>> visits = {
            [] {},
            [this] { Click("Game UI/Main Menu/Safe Area/Store Button"); },
            [this] { Click("Game UI/Main Menu/Safe Area/Settings Button"); },
            [this] { Click("Game UI/Main Menu/Safe Area/Wheel Button"); },
            [this] { Click("Game UI/Main Menu/Safe Area/Sign-in Button"); },
            [this] {
                Click(kPlay);
                Seconds(1.0f);
                // The running level is examined here, before the pause; the loop below examines
                // only what is shown once the visit has ended.
                Shown(test_, found_);
                Click(kPause);
            },
            [this] {
                Click(kPlay);
                Settle();
                GameController::OnGameFail();
            },
            [this] {
                Click(kPlay);
                Settle();
                GameController::OnLevelComplete();
                Seconds(3.0f);
            },
        };
        test_ = test;
        for (const std::function<void()>& visit : visits) {
            Relaunch();
            Frames(2);
            visit();
            Settle();
            Shown(test, found);
        }
        found.insert(found_.begin(), found_.end());
        return found;
    }

    static std::string Joined(const std::set<std::string>& lines) {
        std::string all;
        for (const std::string& line : lines) all += line + "\n";
        return all;
    }

private:
    // The visits capture only `this`, so the level visit gets the predicate and stores its
    // findings through these two members.
    bool (*test_)(const std::string&) = nullptr;
    std::set<std::string> found_;
};

// The brand is cut out before the check: "Lumora" leaves nothing, while "Lumora Store" still
// leaves a word.
bool HasWordsBesidesTheBrand(const std::string& text) { return HasWords(std::regex_replace(text, std::regex("Lumora"), "")); }

// The first tour runs in the default language, so the switch to English must come after it.
// Reading a known string after the second tour confirms that English was still active through its
// relaunches.
TEST_F(LanguageSceneTest, TheChineseGameShowsNoEnglishAndTheEnglishGameNoChinese) {
    Launch();
    Frames(2);
    const std::set<std::string> english = Tour(HasWordsBesidesTheBrand);
    EXPECT_TRUE(english.empty()) << Joined(english);

    ASSERT_TRUE(Strings::SetLanguage("en"));
    const std::set<std::string> chinese = Tour(HasChinese);
    ASSERT_EQ(Strings::Get("common.continue"), "Continue");
    EXPECT_TRUE(chinese.empty()) << Joined(chinese);
}

}  // namespace
}  // namespace Lumora
