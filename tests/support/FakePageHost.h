#pragma once

#include "platform/host/IPageHost.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Lumora::Testing {

// A page's window.lumoraHost for tests: the methods it defines, each run recorded with its
// arguments, and what each does (answer the game, return a string).
class FakePageHost final : public IPageHost {
public:
    struct Run {
        std::string method;
        std::vector<std::string> arguments;
        bool operator==(const Run&) const = default;
    };
    using Method = std::function<std::optional<std::string>(const std::vector<std::string>& arguments)>;

    // The page defines `method`; `body` (optional) is what it does.
    void Define(const std::string& method, Method body = {}) { methods_[method] = std::move(body); }

    bool HasMethod(std::string_view method) const override { return methods_.contains(std::string(method)); }
    void Invoke(std::string_view method, std::span<const std::string_view> arguments) override {
        Call(method, arguments);
    }
    std::optional<std::string> InvokeForString(std::string_view method) override { return Call(method, {}); }

    const std::vector<Run>& Runs() const { return runs_; }

private:
    std::optional<std::string> Call(std::string_view method, std::span<const std::string_view> arguments) {
        Run run{std::string(method), {}};
        for (std::string_view argument : arguments) run.arguments.emplace_back(argument);
        runs_.push_back(run);
        const Method& body = methods_.at(run.method);
        return body ? body(run.arguments) : std::nullopt;
    }

    std::map<std::string, Method> methods_;
    std::vector<Run> runs_;
};

}  // namespace Lumora::Testing
