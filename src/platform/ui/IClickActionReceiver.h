#pragma once

#include <cstddef>
#include <string_view>

namespace Lumora {

// A component whose operations an authored button can run by name: a layout binds a click to
// { "target": <object>, "action": <name> } (see Button). Only the names a receiver lists are
// reachable, and only from clicks: unlike host messages, nothing from outside the game runs
// them.
class IClickActionReceiver {
public:
    virtual ~IClickActionReceiver() = default;

    // Whether `action` is one of this receiver's actions.
    virtual bool HasClickAction(std::string_view action) const = 0;
    // Runs `action`; false, with nothing done, for a name it does not know.
    virtual bool RunClickAction(std::string_view action) = 0;
};

// A receiver's table entry: an action name and the parameterless operation it runs.
template <class T>
struct NamedClickAction {
    std::string_view name;
    void (T::*run)();
};

// The entry of `table` called `name`; null when there is none.
template <class T, size_t N>
const NamedClickAction<T>* FindClickAction(const NamedClickAction<T> (&table)[N], std::string_view name) {
    for (const NamedClickAction<T>& entry : table) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

// Runs the entry of `table` called `name` on `receiver`; false when there is none.
template <class T, size_t N>
bool RunClickAction(T& receiver, const NamedClickAction<T> (&table)[N], std::string_view name) {
    const NamedClickAction<T>* entry = FindClickAction(table, name);
    if (!entry) return false;
    (receiver.*(entry->run))();
    return true;
}

}  // namespace Lumora
