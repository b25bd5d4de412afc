/*
 * Encodes the records of a .NET binary object-graph stream by appending bytes to one string.
 * Public calls write a record code and its fields, built from the small integer and string
 * helpers; class and array records write just their head, and the caller must follow with exactly
 * the declared values. The order of calls is the order in the stream: Header first, then libraries
 * and objects, MessageEnd last. Nothing here checks ids, counts or order.
 */
#include "core/save/NrbfWriter.h"

#include <cstring>

namespace Lumora::Nrbf {

void Writer::UInt32(uint32_t value) {
    // The stream is little-endian whatever the host is.
    for (int i = 0; i < 4; ++i) Byte(static_cast<uint8_t>(value >> (8 * i)));
}

void Writer::Int32(int32_t value) { UInt32(static_cast<uint32_t>(value)); }

void Writer::Int64(int64_t value) {
    // Goes through unsigned so that the shifts work on the plain bit pattern: -2 is written as FE
    // and seven times FF.
    const auto bits = static_cast<uint64_t>(value);
    for (int i = 0; i < 8; ++i) Byte(static_cast<uint8_t>(bits >> (8 * i)));
}

void Writer::Single(float value) {
    uint32_t bits = 0;
    // Copies the bit pattern unchanged; Value::AsSingle does the reverse.
    std::memcpy(&bits, &value, sizeof bits);
    UInt32(bits);
}

void Writer::Boolean(bool value) { Byte(value ? 1 : 0); }

void Writer::LengthPrefixedString(std::string_view utf8) {
    // Length in bytes, seven bits at a time, low group first.
    auto length = static_cast<uint32_t>(utf8.size());
    // The cast keeps the low seven bits plus the continuation mark. A length of 300 gives AC, then
    // 300 >> 7 = 2 gives 02; lengths up to 127 take one byte.
    while (length >= 0x80) {
        Byte(static_cast<uint8_t>(length | 0x80));
        length >>= 7;
    }
    Byte(static_cast<uint8_t>(length));
    bytes_.append(utf8);
}

void Writer::Header(int32_t rootId, int32_t headerId) {
    Byte(static_cast<uint8_t>(RecordType::SerializedStreamHeader));
    Int32(rootId);
    Int32(headerId);
    // The Parser accepts no version but 1.0.
    Int32(1);  // major version
    Int32(0);  // minor version
}

void Writer::Library(int32_t libraryId, std::string_view name) {
    Byte(static_cast<uint8_t>(RecordType::BinaryLibrary));
    Int32(libraryId);
    LengthPrefixedString(name);
}

void Writer::ClassInfo(int32_t objectId, std::string_view className, std::span<const MemberDecl> members) {
    Int32(objectId);
    LengthPrefixedString(className);
    Int32(static_cast<int32_t>(members.size()));
    for (const MemberDecl& member : members) LengthPrefixedString(member.name);
}

// All type codes go out before any extra data, the order in which ReadMemberTypeInfo reads them
// back. What each case writes must match ReadMemberType.
void Writer::MemberTypeInfo(std::span<const MemberDecl> members) {
    for (const MemberDecl& member : members) Byte(static_cast<uint8_t>(member.type));
    for (const MemberDecl& member : members) {
        switch (member.type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                Byte(static_cast<uint8_t>(member.primitive));
                break;
            case BinaryType::SystemClass:
                LengthPrefixedString(member.className);
                break;
            case BinaryType::Class:
                LengthPrefixedString(member.className);
                Int32(member.libraryId);
                break;
            case BinaryType::String:
            case BinaryType::Object:
            case BinaryType::ObjectArray:
            case BinaryType::StringArray:
                break;
        }
    }
}

// The caller goes on with one value per member in the order of members: bare for Primitive
// members, a record for the others.
void Writer::ClassWithMembersAndTypes(int32_t objectId, std::string_view className,
                                      std::span<const MemberDecl> members, int32_t libraryId) {
    Byte(static_cast<uint8_t>(RecordType::ClassWithMembersAndTypes));
    ClassInfo(objectId, className, members);
    MemberTypeInfo(members);
    Int32(libraryId);
}

void Writer::SystemClassWithMembersAndTypes(int32_t objectId, std::string_view className,
                                            std::span<const MemberDecl> members) {
    Byte(static_cast<uint8_t>(RecordType::SystemClassWithMembersAndTypes));
    ClassInfo(objectId, className, members);
    MemberTypeInfo(members);
}

// The values follow in the member order and types declared under metadataId, so that object has to
// be written before this one.
void Writer::ClassWithId(int32_t objectId, int32_t metadataId) {
    Byte(static_cast<uint8_t>(RecordType::ClassWithId));
    Int32(objectId);
    Int32(metadataId);
}

void Writer::SingleArray(int32_t objectId, int32_t length, BinaryType elementType, std::string_view elementClass,
                         int32_t libraryId) {
    Byte(static_cast<uint8_t>(RecordType::BinaryArray));
    Int32(objectId);
    Byte(static_cast<uint8_t>(BinaryArrayType::Single));
    Int32(1);  // rank
    Int32(length);
    Byte(static_cast<uint8_t>(elementType));
    // The class name and library id sit between the type code and the first element, and are
    // written just for the types that have them.
    if (elementType == BinaryType::SystemClass || elementType == BinaryType::Class) {
        LengthPrefixedString(elementClass);
    }
    if (elementType == BinaryType::Class) Int32(libraryId);
}

void Writer::ObjectString(int32_t objectId, std::string_view utf8) {
    Byte(static_cast<uint8_t>(RecordType::BinaryObjectString));
    Int32(objectId);
    LengthPrefixedString(utf8);
}

void Writer::Reference(int32_t objectId) {
    Byte(static_cast<uint8_t>(RecordType::MemberReference));
    Int32(objectId);
}

void Writer::Null() { Byte(static_cast<uint8_t>(RecordType::ObjectNull)); }

// Picks the shortest record: 1 null takes one byte, 2 to 255 take two, 256 and more take five. A
// count of zero writes nothing, since the Parser refuses an empty run. For a class member use
// Null, as runs are accepted inside arrays only.
void Writer::NullRun(int32_t count) {
    if (count <= 0) return;
    if (count == 1) {
        Null();
    } else if (count < 256) {
        Byte(static_cast<uint8_t>(RecordType::ObjectNullMultiple256));
        Byte(static_cast<uint8_t>(count));
    } else {
        Byte(static_cast<uint8_t>(RecordType::ObjectNullMultiple));
        Int32(count);
    }
}

// The Parser stops at this record and rejects any byte after it.
void Writer::MessageEnd() { Byte(static_cast<uint8_t>(RecordType::MessageEnd)); }

}  // namespace Lumora::Nrbf
