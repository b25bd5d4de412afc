#include "platform/content/ContentFiles.h"

#include <fstream>
#include <sstream>
#include <vector>

namespace Lumora {

namespace {

using nlohmann::json;

// Builds the document from the parser's events, refusing what the library would take but the
// game must not: values nested deeper than kMaxJsonDepth (the code that walks a document
// recurses, so depth must be bounded before anything reads it) and a key given twice in one
// object (the library keeps the last silently, so a designer's edit could vanish).
class CheckedDocumentBuilder final : public nlohmann::json_sax<json> {
public:
    explicit CheckedDocumentBuilder(json& root) : root_(root) {}

    bool null() override { return Place(json(nullptr)); }
    bool boolean(bool value) override { return Place(json(value)); }
    bool number_integer(number_integer_t value) override { return Place(json(value)); }
    bool number_unsigned(number_unsigned_t value) override { return Place(json(value)); }
    bool number_float(number_float_t value, const string_t&) override { return Place(json(value)); }
    bool string(string_t& value) override { return Place(json(std::move(value))); }
    bool binary(binary_t& value) override { return Place(json::binary(std::move(value))); }
    bool start_object(std::size_t) override { return Open(json::value_t::object); }
    bool start_array(std::size_t) override { return Open(json::value_t::array); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool key(string_t& key) override {
        Frame& frame = open_.back();
        if (frame.value->contains(key)) {
            error_.pointer = JsonPointerChild(PointerOfOpen(), key);
            error_.message = "duplicate key " + QuoteForMessage(key);
            return false;
        }
        frame.key = std::move(key);
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        std::string message = ex.what();
        // "[json.exception.parse_error.101] parse error at line 1, ..." reads better without the tag.
        if (size_t tag = message.find("] "); !message.empty() && message.front() == '[' && tag != std::string::npos) {
            message.erase(0, tag + 2);
        }
        error_.pointer.clear();
        error_.message = message.empty() ? "not valid JSON" : message;
        return false;
    }

    const JsonParseError& Error() const { return error_; }

private:
    struct Frame {
        json* value = nullptr;
        std::string key;  // objects: the key of the member being read
    };

    // The slot of the next value: the root, the end of the open array or the open object's key.
    json& Slot() {
        if (open_.empty()) return root_;
        Frame& frame = open_.back();
        if (frame.value->is_array()) {
            frame.value->push_back(nullptr);
            return frame.value->back();
        }
        return (*frame.value)[frame.key];
    }

    bool Place(json value) {
        Slot() = std::move(value);
        return true;
    }

    bool Open(json::value_t type) {
        if (open_.size() >= kMaxJsonDepth) {
            error_.pointer = PointerOfNext();
            error_.message = "values nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
            return false;
        }
        json& slot = Slot();
        slot = json(type);
        // The address stays valid: a container gets no other member while one of its members is open.
        open_.push_back(Frame{&slot, {}});
        return true;
    }

    bool Close() {
        open_.pop_back();
        return true;
    }

    // Where the open containers are: each one's place in the one before it.
    std::string PointerOfOpen() const {
        std::string pointer;
        for (size_t i = 0; i + 1 < open_.size(); ++i) pointer = ChildPointer(pointer, open_[i], false);
        return pointer;
    }
    // Where the value about to be read goes.
    std::string PointerOfNext() const {
        return open_.empty() ? std::string() : ChildPointer(PointerOfOpen(), open_.back(), true);
    }
    static std::string ChildPointer(const std::string& parent, const Frame& frame, bool next) {
        if (!frame.value->is_array()) return JsonPointerChild(parent, frame.key);
        const size_t size = frame.value->size();
        return JsonPointerChild(parent, next || size == 0 ? size : size - 1);
    }

    json& root_;
    std::vector<Frame> open_;
    JsonParseError error_;
};

}  // namespace

std::shared_ptr<const nlohmann::json> ParseJsonDocument(std::string_view text, JsonParseError& error) {
    json document;
    CheckedDocumentBuilder builder(document);
    if (json::sax_parse(text.begin(), text.end(), &builder)) return std::make_shared<const json>(std::move(document));
    error = builder.Error();
    if (error.message.empty()) error.message = "not valid JSON";
    return nullptr;
}

std::shared_ptr<const nlohmann::json> ParseJsonDocument(std::string_view text, std::string& error) {
    JsonParseError found;
    std::shared_ptr<const json> document = ParseJsonDocument(text, found);
    if (!document) error = found.pointer.empty() ? found.message : found.message + " at " + found.pointer;
    return document;
}

std::shared_ptr<const nlohmann::json> ParseContentDocument(const std::string& file, std::string_view text,
                                                           std::vector<ContentError>& errors) {
    JsonParseError error;
    std::shared_ptr<const json> document = ParseJsonDocument(text, error);
    if (!document) ReportContentError(errors, ContentError{file, error.pointer, "malformed JSON: " + error.message});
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
