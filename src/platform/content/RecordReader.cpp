#include "platform/content/RecordReader.h"

#include "platform/content/ContentFiles.h"
#include "platform/content/JsonValueReader.h"
#include "platform/content/TemplateLibrary.h"

namespace Lumora {

bool RecordReader::Read(const std::string& file, std::string_view text, const std::function<bool(ValueReader&)>& read,
                        std::vector<ContentError>* errors) const {
    std::vector<ContentError> found;
    std::string parseError;
    std::shared_ptr<const nlohmann::json> document = ParseJsonDocument(text, parseError);
    bool ok = false;
    if (!document) {
        ReportContentError(found, ContentError{file, "", "malformed JSON: " + parseError});
    } else {
        ReadContext context(library_.GetRegistry(), file);
        context.findTemplate = [this](std::string_view name) { return library_.Find(name); };
        context.errors = &found;
        JsonValueReader reader(context, *document, "");
        ok = read(reader);
    }
    if (errors) errors->insert(errors->end(), found.begin(), found.end());
    return ok;
}

bool RecordReader::ReadWholeFile(const std::filesystem::path& file, std::string& text,
                                 std::vector<ContentError>* errors) const {
    std::string readError;
    std::optional<std::string> content = ReadTextFile(file, readError);
    if (!content) {
        std::vector<ContentError> found;
        ReportContentError(found, ContentError{file.generic_string(), "", readError});
        if (errors) errors->insert(errors->end(), found.begin(), found.end());
        return false;
    }
    text = std::move(*content);
    return true;
}

}  // namespace Lumora
