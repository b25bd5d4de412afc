#include "platform/content/ContentFiles.h"

#include <fstream>
#include <sstream>

namespace Lumora {

namespace {

using nlohmann::json;

// Accepts everything and keeps the first parse error; used only to explain why a document
// that failed the (non-throwing) parse is broken.
class ErrorFinder final : public nlohmann::json_sax<json> {
public:
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        message = ex.what();
        return false;
    }

    std::string message;
};

}  // namespace

std::shared_ptr<const nlohmann::json> ParseJsonDocument(std::string_view text, std::string& error) {
    json document = json::parse(text, nullptr, false);
    if (!document.is_discarded()) return std::make_shared<const json>(std::move(document));
    ErrorFinder finder;
    json::sax_parse(text, &finder);
    std::string message = finder.message;
    // "[json.exception.parse_error.101] parse error at line 1, ..." reads better without the tag.
    if (size_t tag = message.find("] "); !message.empty() && message.front() == '[' && tag != std::string::npos) {
        message.erase(0, tag + 2);
    }
    error = message.empty() ? "not valid JSON" : message;
    return nullptr;
}

std::shared_ptr<const nlohmann::json> ParseContentDocument(const std::string& file, std::string_view text,
                                                           std::vector<ContentError>& errors) {
    std::string error;
    std::shared_ptr<const json> document = ParseJsonDocument(text, error);
    if (!document) ReportContentError(errors, ContentError{file, "", "malformed JSON: " + error});
    return document;
}

std::optional<std::string> ReadTextFile(const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "no such file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot be opened";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        error = "cannot be read";
        return std::nullopt;
    }
    return text.str();
}

std::optional<std::string> ReadContentFile(const std::filesystem::path& path, std::vector<ContentError>& errors) {
    std::string error;
    std::optional<std::string> text = ReadTextFile(path, error);
    if (!text) ReportContentError(errors, ContentError{path.generic_string(), "", error});
    return text;
}

}  // namespace Lumora
