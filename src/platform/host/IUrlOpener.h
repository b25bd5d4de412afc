#pragma once

#include <string>
#include <string_view>

namespace Lumora {

// Hands a web page to whatever shows web pages where the game runs: the desktop's opener, the
// browser tab of the web build, the phone's browser. Back ends open what they are given; callers
// go through OpenWebPage, which lets only http and https links through. Main thread only.
class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;

    // False (logged by the back end) when the page could not be handed over.
    virtual bool Open(const std::string& url) = 0;
};

// Whether `url` is an absolute http or https link with a host, and holds no whitespace or
// control characters: the only links the game opens.
bool IsWebUrl(std::string_view url);

// Opens `url` through `opener` when IsWebUrl allows it. Anything else is refused with a logged
// error naming the link, and the opener is not called.
bool OpenWebPage(IUrlOpener& opener, std::string_view url);

}  // namespace Lumora
