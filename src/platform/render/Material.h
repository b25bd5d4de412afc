#pragma once

#include "platform/math/Color.h"

#include <array>
#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Lumora {

// Named material values (colours, floats, keywords), as shaders read them. Each renderer owns
// its own material, so changing one figure's colour never changes another's.
//
// A material carries few named values (its base colour, the hit flash's emission colour, ...):
// the first kInlineValues colours and floats live inside the material, so that a pooled object's
// first wake or first flash sets them without touching the heap. Names of up to 15 characters
// (every name the game uses) need no heap either.
class Material {
public:
    static constexpr size_t kInlineValues = 4;

    Color GetColor(std::string_view name, Color fallback = Color::Clear()) const;
    void SetColor(std::string_view name, const Color& value);
    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    void SetFloat(std::string_view name, float value);
    bool IsKeywordEnabled(std::string_view keyword) const;
    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool HasColor(std::string_view name) const { return colors_.Find(name) != nullptr; }

private:
    // A short list searched in order: for a handful of names faster than a tree, and the inline
    // part never allocates.
    template <class Value>
    class NamedValues {
    public:
        const Value* Find(std::string_view name) const {
            const Entry* entry = FindEntry(*this, name);
            return entry ? &entry->value : nullptr;
        }
        void Set(std::string_view name, const Value& value) {
            if (Entry* entry = FindEntry(*this, name)) {
                entry->value = value;
            } else if (inlineCount_ < kInlineValues) {
                Entry& added = inline_[inlineCount_++];
                added.name.assign(name);
                added.value = value;
            } else {
                more_.push_back(Entry{std::string(name), value});
            }
        }

    private:
        struct Entry {
            std::string name;
            Value value{};
        };
        // For both constnesses: the entry named `name`, or null.
        template <class Self>
        static std::conditional_t<std::is_const_v<Self>, const Entry*, Entry*> FindEntry(Self& self, std::string_view name) {
            for (size_t i = 0; i < self.inlineCount_; ++i) {
                if (self.inline_[i].name == name) return &self.inline_[i];
            }
            for (auto& entry : self.more_) {
                if (entry.name == name) return &entry;
            }
            return nullptr;
        }

        std::array<Entry, kInlineValues> inline_{};
        size_t inlineCount_ = 0;
        std::vector<Entry> more_;
    };

    NamedValues<Color> colors_;
    NamedValues<float> floats_;
    std::set<std::string, std::less<>> keywords_;
};

}  // namespace Lumora
