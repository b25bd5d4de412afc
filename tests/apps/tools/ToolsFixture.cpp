/*
 * Builds a throwaway content folder for the tool tests by copying the real one and rewriting its
 * level list.
 */
#include "ToolsFixture.h"

#include <fstream>
#include <regex>
#include <sstream>

namespace Lumora {
namespace {

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// Source paths are relative, so tests must run from the folder that holds both content and tests.
TinyContent::TinyContent(const std::vector<std::string>& levels) {
    content_ = root_ / "content";
    std::filesystem::copy("content", content_, std::filesystem::copy_options::recursive);
    std::string list;
    for (const std::string& level : levels) {
        std::filesystem::copy_file("tests/fixtures/balance/" + level + ".json", content_ / "levels" / (level + ".json"),
                                   std::filesystem::copy_options::overwrite_existing);
        list += (list.empty() ? "\"" : ", \"") + level + "\"";
    }
    const std::filesystem::path catalogue = content_ / "levels" / "LevelsDatabase.json";
    // The pattern needs exactly this spacing after the colon; without a match the catalogue stays
    // unchanged. The text is read in full before the stream below truncates the same file.
    const std::string text = std::regex_replace(ReadText(catalogue), std::regex(R"("levels": \[[^\]]*\])"),
                                                "\"levels\": [" + list + "]");
    std::ofstream(catalogue, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace Lumora
