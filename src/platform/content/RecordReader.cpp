/*
 * Turns JSON text or an already parsed document into values by running a caller-supplied callback
 * over a JsonValueReader. Text is parsed first and then takes the same path as a parsed document.
 * Each stage gathers errors in a list of its own and appends it to the caller's at the end, so
 * entries already there are kept.
 */
#include "platform/content/RecordReader.h"

#include "platform/content/ContentFiles.h"
#include "platform/content/JsonValueReader.h"
#include "platform/content/TemplateLibrary.h"

namespace Lumora {

RecordReader::RecordReader(const TemplateLibrary& library) : RecordReader(library.GetRegistry(), library) {}

RecordReader::RecordReader(const ComponentRegistry& records, const TemplateLibrary& templates)
    : records_(records), templates_(templates) {}

bool RecordReader::ReadDocumentText(const std::string& file, std::string_view text, const Read& read,
                                    std::vector<ContentError>* errors) const {
    std::vector<ContentError> found;
    std::shared_ptr<const nlohmann::json> document = ParseContentDocument(file, text, found);
    // A null document stops here, so `read` does not run on text that failed to parse.
    bool ok = document && ReadDocument(file, *document, read, &found);
    if (errors) errors->insert(errors->end(), found.begin(), found.end());
    return ok;
}

bool RecordReader::ReadDocument(const std::string& file, const nlohmann::json& document, const Read& read,
                                std::vector<ContentError>* errors) const {
    std::vector<ContentError> found;
    ReadContext context(records_, file);
    // Names resolve in templates_ even when records_ is a separate registry.
    context.findTemplate = [this](std::string_view name) { return templates_.Find(name); };
    context.errors = &found;
    JsonValueReader reader(context, document, "");
    bool ok = read(reader);
    if (errors) errors->insert(errors->end(), found.begin(), found.end());
    return ok;
}

bool RecordReader::ReadWholeFile(const std::filesystem::path& file, std::string& text,
                                 std::vector<ContentError>* errors) const {
    std::vector<ContentError> found;
    std::optional<std::string> content = ReadContentFile(file, found);
    // Copied before the content test, so that a failed read still hands over its reasons.
    if (errors) errors->insert(errors->end(), found.begin(), found.end());
    if (!content) return false;
    text = std::move(*content);
    return true;
}

}  // namespace Lumora
