#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Lumora {

// The web page's host object (window.lumoraHost), as the web host bridge reaches it: methods by
// name, with string arguments. A page without that object, or without a method of that name,
// has nothing to run. Main thread only.
class IPageHost {
public:
    virtual ~IPageHost() = default;

    // The page defines a method of this name.
    virtual bool HasMethod(std::string_view method) const = 0;
    // Runs the method with these arguments; an error inside the page is the page's (logged to
    // its console) and never reaches the game.
    virtual void Invoke(std::string_view method, std::span<const std::string_view> arguments) = 0;
    // Runs the method without arguments and takes its answer when it is a string.
    virtual std::optional<std::string> InvokeForString(std::string_view method) = 0;
};

}  // namespace Lumora
