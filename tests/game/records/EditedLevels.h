#pragma once

#include "game/records/LevelData.h"
#include "game/records/LevelsDatabase.h"
#include "game/records/LevelsDatabaseLoader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace Lumora::Testing {

// Levels made from the shipped first level with some record lists replaced, in a copy of the
// shipped catalogue that lists only them, read by the real loader. Keeps every catalogue it
// loaded alive, as the records are used by reference.
class EditedLevels {
public:
    const LevelData& Load(const TemplateLibrary& templates, const std::string& name,
                          const std::function<void(nlohmann::json& level)>& edit) {
        nlohmann::json catalogue = ReadJson("content/levels/LevelsDatabase.json");
        catalogue["levels"] = {name};
        nlohmann::json level = ReadJson("content/levels/level_01.json");
        edit(level);
        const std::string text = level.dump();
        auto source = [text](const std::string&, std::string&) -> std::optional<std::string> { return text; };
        LevelsDatabaseLoad load =
            LevelsDatabaseLoader::LoadText("test/LevelsDatabase.json", catalogue.dump(), "test", source, templates);
        EXPECT_TRUE(load.Ok()) << (load.errors.empty() ? "" : load.errors.front().ToString());
        databases_.push_back(std::move(load.database));
        return databases_.back()->GetLevels().front();
    }

private:
    static nlohmann::json ReadJson(const char* path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
        EXPECT_FALSE(json.is_discarded()) << path;
        return json;
    }

    std::vector<std::unique_ptr<LevelsDatabase>> databases_;
};

}  // namespace Lumora::Testing
