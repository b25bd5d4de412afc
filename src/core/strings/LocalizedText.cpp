/*
 * Looks up a key in the current engine's string table and writes the text to the Text on the same
 * object. This happens on waking; later changes show only when Apply is called again.
 */
#include "core/strings/LocalizedText.h"

#include "core/strings/StringTable.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

namespace Lumora {

void LocalizedText::Describe(FieldBuilder<LocalizedText>& fields) { fields.Field("key", &LocalizedText::key_); }

void LocalizedText::Awake() { Apply(); }

void LocalizedText::Apply() {
    Text* text = GetGameObject().GetComponent<Text>();
    if (!text) {
        Log::Error("[LocalizedText]: \"" + GetGameObject().GetName() + "\" has no Text for \"" + key_ + "\"");
        return;
    }
    text->SetText(Strings::Get(key_));
}

}  // namespace Lumora
