#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Lumora {

// An event with any number of handlers, each removed by the token Subscribe gave. Handlers may
// subscribe or unsubscribe (themselves or others) while it is being raised: a handler runs if it
// is still subscribed when its turn comes, and one added during the raise waits for the next.
template <class... Args>
class MulticastEvent {
public:
    using Handler = std::function<void(Args...)>;
    using Token = uint64_t;

    Token Subscribe(Handler handler) {
        Token token = ++lastToken_;
        handlers_.emplace_back(token, std::move(handler));
        return token;
    }
    void Unsubscribe(Token token) {
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
            if (it->first == token) {
                handlers_.erase(it);
                return;
            }
        }
    }
    void Invoke(Args... args) {
        if (handlers_.empty()) return;
        std::vector<std::pair<Token, Handler>> snapshot = handlers_;
        for (auto& [token, handler] : snapshot) {
            if (IsSubscribed(token)) handler(args...);
        }
    }
    void Clear() { handlers_.clear(); }
    size_t Count() const { return handlers_.size(); }

private:
    bool IsSubscribed(Token token) const {
        for (const auto& entry : handlers_) {
            if (entry.first == token) return true;
        }
        return false;
    }

    std::vector<std::pair<Token, Handler>> handlers_;
    Token lastToken_ = 0;
};

}  // namespace Lumora
