#pragma once

#include "core/save/NrbfTypes.h"
#include "core/save/SaveFileLimits.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Lumora::Nrbf {

// Limits of the reader, so that a hostile stream can neither exhaust memory nor the stack.
inline constexpr size_t kMaxStreamBytes = kMaxSaveFileBytes;
// Objects, member declarations, member values and array slots together. A save of a few
// hundred records uses a few thousand.
inline constexpr size_t kMaxItems = 1u << 18;
// Objects written inline inside other objects (value types, nested arrays).
inline constexpr int kMaxDepth = 32;

struct MemberType {
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None;  // Primitive and PrimitiveArray members
    std::string className;                          // SystemClass and Class members
    int32_t libraryId = 0;                          // Class members
};

struct ClassInfo {
    std::string name;
    int32_t libraryId = 0;  // 0 for system classes
    std::vector<std::string> memberNames;
    std::vector<MemberType> memberTypes;  // empty when the record carried no member types
};

// A member value or array element.
struct Value {
    enum class Kind : uint8_t { Null, Primitive, Reference };
    Kind kind = Kind::Null;
    PrimitiveType primitive = PrimitiveType::None;
    uint64_t bits = 0;     // the little-endian payload, zero-extended; a Char holds its code point
    int32_t objectId = 0;  // Reference: always resolves once Parse succeeded

    bool Is(PrimitiveType type) const { return kind == Kind::Primitive && primitive == type; }
    bool AsBoolean() const { return bits != 0; }
    int32_t AsInt32() const { return static_cast<int32_t>(static_cast<uint32_t>(bits)); }
    int64_t AsInt64() const { return static_cast<int64_t>(bits); }
    float AsSingle() const;
};

struct Object {
    enum class Kind : uint8_t { Class, String, Array };
    Kind kind = Kind::Class;
    const ClassInfo* classInfo = nullptr;  // Class
    std::string text;                      // String
    MemberType elementType;                // Array
    std::vector<Value> values;             // Class: members in declared order; Array: elements
};

// A whole stream, checked: every reference resolves, every library a class names exists.
struct Document {
    Document() = default;
    Document(Document&&) = default;
    Document& operator=(Document&&) = default;
    Document(const Document&) = delete;  // objects point into classes
    Document& operator=(const Document&) = delete;

    int32_t rootId = 0;
    std::unordered_map<int32_t, std::string> libraries;
    std::deque<ClassInfo> classes;  // deque: objects keep pointers into it
    std::unordered_map<int32_t, Object> objects;

    const Object* Find(int32_t objectId) const;
    const Object* Root() const { return Find(rootId); }
    // A member of a class object by name; nothing when the class has no such member.
    const Value* Member(const Object& object, std::string_view name) const;
};

struct ParseResult {
    std::optional<Document> document;
    std::string error;  // set when document is empty
};

// Reads and checks a whole stream before anything is built from it. Never throws; any flaw
// (truncation, unknown record, dangling reference, limit exceeded, bytes after the end) gives
// an error with the byte offset where it was found.
ParseResult Parse(std::string_view bytes);

}  // namespace Lumora::Nrbf
