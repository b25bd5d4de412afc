#pragma once

#include "core/save/NrbfTypes.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Lumora::Nrbf {

// One member of a class record: its name and wire type. className is set for SystemClass and
// Class members, libraryId for Class members, primitive for Primitive and PrimitiveArray ones.
struct MemberDecl {
    std::string_view name;
    BinaryType type = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None;
    std::string_view className;
    int32_t libraryId = 0;
};

// Appends records of the binary object-graph stream to a byte string. It knows the record
// layouts only; which objects to write, in which order and with which ids is the caller's.
class Writer {
public:
    void Header(int32_t rootId, int32_t headerId = -1);
    void Library(int32_t libraryId, std::string_view name);
    void ClassWithMembersAndTypes(int32_t objectId, std::string_view className, std::span<const MemberDecl> members,
                                  int32_t libraryId);
    void SystemClassWithMembersAndTypes(int32_t objectId, std::string_view className,
                                        std::span<const MemberDecl> members);
    // Another object of a class already written with full metadata under metadataId.
    void ClassWithId(int32_t objectId, int32_t metadataId);
    // A one-dimensional, zero-based array whose elements follow as records.
    void SingleArray(int32_t objectId, int32_t length, BinaryType elementType, std::string_view elementClass = {},
                     int32_t libraryId = 0);
    void ObjectString(int32_t objectId, std::string_view utf8);
    void Reference(int32_t objectId);
    // Nulls inside an array: one record for a whole run, as .NET writes them.
    void NullRun(int32_t count);
    void Null();
    void MessageEnd();

    // Raw member values of primitive members, in declared order.
    void Boolean(bool value);
    void Int32(int32_t value);
    void Int64(int64_t value);
    void Single(float value);

    const std::string& Bytes() const { return bytes_; }
    std::string Take() { return std::move(bytes_); }
    void Reserve(size_t size) { bytes_.reserve(size); }

private:
    void Byte(uint8_t value) { bytes_.push_back(static_cast<char>(value)); }
    void UInt32(uint32_t value);
    void LengthPrefixedString(std::string_view utf8);
    void ClassInfo(int32_t objectId, std::string_view className, std::span<const MemberDecl> members);
    void MemberTypeInfo(std::span<const MemberDecl> members);

    std::string bytes_;
};

}  // namespace Lumora::Nrbf
