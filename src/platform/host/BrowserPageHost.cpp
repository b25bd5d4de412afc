// window.lumoraHost through the browser. A method is looked up by name on that object only: a
// name that only the object's prototype chain up to Object.prototype knows ("constructor",
// "toString", ...) is not the page's method and is not run.
#include "platform/host/WebHostBridge.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace Lumora {
namespace {

// clang-format off
EM_JS(int, lumora_page_has_method, (const char* method, int length), {
    var host = window.lumoraHost;
    if (!host || (typeof host !== "object" && typeof host !== "function")) return 0;
    var name = UTF8ToString(method, length);
    if (name in Object.prototype) return 0;
    return typeof host[name] === "function" ? 1 : 0;
});

// arguments: count pointer/length pairs. With wantString, the answer is returned as a new
// UTF-8 string for the caller to free (0 when it is not a string).
EM_JS(char*, lumora_page_invoke, (const char* method, int length, const int* arguments, int count, int wantString), {
    var name = UTF8ToString(method, length);
    var values = [];
    for (var i = 0; i < count; ++i) {
        values.push(UTF8ToString(HEAP32[(arguments >> 2) + 2 * i], HEAP32[(arguments >> 2) + 2 * i + 1]));
    }
    var answer;
    try {
        answer = window.lumoraHost[name].apply(window.lumoraHost, values);
    } catch (error) {
        console.error("[Host]: window.lumoraHost." + name + " failed:", error);
        return 0;
    }
    if (!wantString || typeof answer !== "string") return 0;
    var size = lengthBytesUTF8(answer) + 1;
    var text = _malloc(size);
    stringToUTF8(answer, text, size);
    return text;
});
// clang-format on

class BrowserPage final : public IPageHost {
public:
    bool HasMethod(std::string_view method) const override {
        return lumora_page_has_method(method.data(), static_cast<int>(method.size())) != 0;
    }

    void Invoke(std::string_view method, std::span<const std::string_view> arguments) override {
        Run(method, arguments, false);
    }

    std::optional<std::string> InvokeForString(std::string_view method) override {
        char* answer = Run(method, {}, true);
        if (!answer) return std::nullopt;
        std::string text(answer);
        std::free(answer);
        return text;
    }

private:
    static char* Run(std::string_view method, std::span<const std::string_view> arguments, bool wantString) {
        // The page reads each argument by address and length (wasm32: both fit an int).
        std::vector<int> pairs;
        pairs.reserve(arguments.size() * 2);
        for (std::string_view argument : arguments) {
            pairs.push_back(static_cast<int>(reinterpret_cast<uintptr_t>(argument.data())));
            pairs.push_back(static_cast<int>(argument.size()));
        }
        return lumora_page_invoke(method.data(), static_cast<int>(method.size()), pairs.data(),
                                  static_cast<int>(arguments.size()), wantString ? 1 : 0);
    }
};

}  // namespace

std::unique_ptr<IPageHost> BrowserPageHost() { return std::make_unique<BrowserPage>(); }

}  // namespace Lumora
