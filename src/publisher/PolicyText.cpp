/*
 * Fills a Text with the joined contents of several files and sizes its rectangle to fit. Awake
 * reads the files in their listed order, skipping those it refuses or cannot read, then estimates
 * the height from approximate character widths and sets the text.
 */
#include "publisher/PolicyText.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentFiles.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <cmath>

namespace Lumora {
namespace {

// The next code point of UTF-8 text (a broken byte counts as one narrow character).
uint32_t NextCodePoint(std::string_view text, size_t& i) {
    // Needs i < text.size(), and moves i past what it read.
    const auto byte = static_cast<unsigned char>(text[i]);
    const int length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off by the end of the text is taken as single bytes, so nothing is read past
    // the end.
    if (length == 1 || i + static_cast<size_t>(length) > text.size()) {
        ++i;
        return byte;
    }
    // Keeps the payload bits of the lead byte; each following byte adds six. E4 BD A0 gives 4,
    // then 0x13D, then 0x4F60.
    uint32_t code = byte & (0xFF >> (length + 1));
    for (int k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    i += static_cast<size_t>(length);
    return code;
}

bool IsWide(uint32_t code) { return code >= 0x2E80; }  // CJK, full-width punctuation and beyond

// A file name that stays inside the content folder.
bool IsContentRelative(const std::string& file) {
    const std::filesystem::path path(file);
    // A Windows path such as "C:file" is not absolute but has a root name, hence the separate
    // test.
    if (file.empty() || path.is_absolute() || path.has_root_name()) return false;
    for (const std::filesystem::path& part : path) {
        // Any ".." part is refused, even in "a/../b", which would end up inside the folder.
        if (part == "..") return false;
    }
    return true;
}

}  // namespace

void PolicyText::Describe(FieldBuilder<PolicyText>& fields) {
    fields.Field("files", &PolicyText::files_).Field("text", &PolicyText::text_);
}

float PolicyText::EstimateHeight(std::string_view text, float fontSize, float width) {
    // Written as negations so that NaN is refused too.
    if (!(fontSize > 0.0f) || !(width > 0.0f)) return 0.0f;
    int lines = 0;
    float lineWidth = 0.0f;
    auto endLine = [&] {
        // At font size 20 and width 100, twelve wide characters measure 240 and take 3 lines. An
        // empty line measures 0 but still takes one.
        lines += std::max(1, static_cast<int>(std::ceil(lineWidth / width)));
        lineWidth = 0.0f;
    };
    for (size_t i = 0; i < text.size();) {
        const uint32_t code = NextCodePoint(text, i);
        if (code == '\n') {
            endLine();
        } else if (code != '\r') {
            lineWidth += fontSize * (IsWide(code) ? 1.0f : 0.55f);
        }
    }
    // The last line has no newline to close it; empty text therefore counts as one line.
    endLine();
    return static_cast<float>(lines) * fontSize * kLineHeight + fontSize;
}

void PolicyText::Awake() {
    Text* text = text_.Get();
    if (!text) {
        Log::Error("[PolicyText]: \"" + GetGameObject().GetPath() + "\" has no text to fill");
        return;
    }
    Engine* engine = Engine::Of(GetWorld());
    const std::filesystem::path folder = engine ? engine->GetSettings().contentFolder : std::filesystem::path("content");
    std::string all;
    for (const std::string& file : files_) {
        if (!IsContentRelative(file)) {
            Log::Error("[PolicyText]: \"" + GetGameObject().GetPath() + "\": " + QuoteForMessage(file) +
                       " is not a file of the content folder");
            continue;
        }
        std::string error;
        std::optional<std::string> document = ReadTextFile(folder / file, error);
        if (!document) {
            Log::Error(ContentError{(folder / file).generic_string(), "", error}.ToString());
            continue;
        }
        // Leaves a blank line between documents, but none before the first that could be read.
        if (!all.empty()) all += "\n\n";
        all += *document;
    }
    if (RectTransform* rect = text->GetGameObject().GetComponent<RectTransform>()) {
        // Measured before the text is moved out of `all` below. Only the height changes; the width
        // it was estimated for stays.
        const float height = EstimateHeight(all, text->GetFontSize(), rect->GetRect().width);
        rect->SetSizeDelta({rect->GetSizeDelta().x, height});
    }
    text->SetText(std::move(all));
}

}  // namespace Lumora
