#pragma once

#include "ScratchFolder.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Lumora {

// A copy of the shipped content whose catalogue lists only the given levels (files of
// tests/fixtures/balance, copied in), in a temporary folder removed with the fixture.
class TinyContent {
public:
    explicit TinyContent(const std::vector<std::string>& levels);
    TinyContent(const TinyContent&) = delete;
    TinyContent& operator=(const TinyContent&) = delete;

    const std::filesystem::path& Folder() const { return content_; }
    // A folder next to the content for the runs' saves.
    std::filesystem::path Scratch() const { return root_ / "scratch"; }

private:
    Testing::ScratchFolder root_{"tools"};
    std::filesystem::path content_;
};

}  // namespace Lumora
