#pragma once

#include "platform/scene/Component.h"

namespace Lumora {

class CharacterData;

// A squad member.
//
// Minimal for now: it carries its catalogue record and can be cleared (destroyed: characters
// are not pooled). Health, gun, animation and contacts come with the character work.
class CharacterBehavior : public Component {
public:
    void SetData(const CharacterData* data) { data_ = data; }
    // The catalogue record it was made from; the database outlives every character.
    const CharacterData* GetData() const { return data_; }

    // Destroys the character's object.
    void Clear();

private:
    const CharacterData* data_ = nullptr;
};

}  // namespace Lumora
