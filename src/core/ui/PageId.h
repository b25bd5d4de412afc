#pragma once

#include <string_view>

namespace Lumora {

// Names a page for code that cannot see the page's class (the game names the pages of the ui
// layer above it this way). A registered page answers to the id of its class name, without
// namespaces: PageId{"UIMainMenu"} is the UIMainMenu page.
struct PageId {
    std::string_view name;
};

}  // namespace Lumora
