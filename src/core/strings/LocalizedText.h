#pragma once

#include "platform/scene/Component.h"

#include <string>

namespace Lumora {

template <class T>
class FieldBuilder;

// Puts the string table's text for `key` on the Text of its object when the object wakes, so a
// page layout names its captions by key and shows them in the player's language.
class LocalizedText : public Component {
public:
    // Authored field: key.
    static void Describe(FieldBuilder<LocalizedText>& fields);

    LocalizedText() : Component(kNoTicks) {}

    const std::string& GetKey() const { return key_; }
    // Writes the key's text to the object's Text again (after a language change).
    void Apply();

protected:
    void Awake() override;

private:
    std::string key_;
};

}  // namespace Lumora
