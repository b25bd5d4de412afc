/*
 * Decodes a .NET binary object-graph stream held in memory into a Document, or into an error text
 * with a byte offset. Parse hands the bytes to a Parser, whose one cursor goes through the header
 * and then record by record up to the end marker. An object may hold others written in place, so
 * the object, member and element readers call each other recursively, while class layouts are kept
 * for later objects that name them by id. References and library ids are collected on the way and
 * checked once the end is reached, because they may point forward.
 */
#include "core/save/NrbfReader.h"

#include <cstring>
#include <utility>

namespace Lumora::Nrbf {

// Reinterprets the low 32 bits of the payload as a float; 0x3F800000 gives 1.0f. The result means
// something only when Is(PrimitiveType::Single) holds, since the kind is not checked here.
float Value::AsSingle() const {
    auto raw = static_cast<uint32_t>(bits);
    float value = 0.0f;
    std::memcpy(&value, &raw, sizeof value);
    return value;
}

// The pointer leads into the map, so it lasts as long as that entry does. An unknown id gives
// nullptr.
const Object* Document::Find(int32_t objectId) const {
    auto it = objects.find(objectId);
    return it == objects.end() ? nullptr : &it->second;
}

// Names and values are parallel lists, so the index of the name is the index of the value. The
// search is linear and the first match wins if a class declares a name twice. Strings and arrays
// have no members and give nullptr. The result points into object.values and must not outlive it.
const Value* Document::Member(const Object& object, std::string_view name) const {
    if (object.kind != Object::Kind::Class || !object.classInfo) return nullptr;
    const auto& names = object.classInfo->memberNames;
    for (size_t i = 0; i < names.size() && i < object.values.size(); ++i) {
        if (names[i] == name) return &object.values[i];
    }
    return nullptr;
}

namespace {

bool IsRealPrimitive(uint8_t code) {
    // 4 is unused by the format; Null and String are not values of a primitive member.
    return code >= 1 && code <= 16 && code != 4;
}

// One pass over one stream. The reading methods return false once error_ is set, and callers pass
// that straight up without reading on. pos_ never passes data_.size(), which keeps the subtraction
// in Remaining from wrapping.
class Parser {
public:
    explicit Parser(std::string_view bytes) : data_(bytes) {}

    ParseResult Run() {
        ParseResult result;
        // Validate needs the complete tables, so it runs only after the end marker was reached.
        // The document is moved out only when both steps succeed; a half-read graph is dropped
        // with the parser.
        if (ParseStream() && Validate()) {
            result.document = std::move(document_);
        } else {
            result.error = error_;
        }
        return result;
    }

private:
    // Keeps the first message and returns false, so a caller can write "return Fail(...)". The
    // offset is failAt_ when a late check has set it, otherwise pos_; that is why many callers
    // move pos_ back to the start of the bad field before failing.
    bool Fail(const std::string& message) {
        if (error_.empty()) error_ = message + " (at byte " + std::to_string(failAt_ ? *failAt_ : pos_) + ")";
        return false;
    }

    size_t Remaining() const { return data_.size() - pos_; }

    bool Need(size_t count) {
        if (Remaining() < count) return Fail("the stream ends too early");
        return true;
    }

    // Draws on one budget shared by the whole stream. used_ never exceeds kMaxItems, so the
    // subtraction cannot wrap, whereas used_ + items might. With 262,000 of 262,144 used, 144 more
    // items pass and 145 fail. Call it before the matching resize, so that a claimed count is
    // refused before memory is taken for it.
    bool Charge(size_t items) {
        if (items > kMaxItems - used_) return Fail("the stream holds more objects and elements than allowed");
        used_ += items;
        return true;
    }

    bool ReadByte(uint8_t& out) {
        if (!Need(1)) return false;
        out = static_cast<uint8_t>(data_[pos_++]);
        return true;
    }

    // Assembles little-endian bytes by shifting, whatever the host's byte order: 2C 01 00 00 gives
    // 300. The upper bits of out stay zero, so signed values are not sign-extended here. size must
    // be at most 8.
    bool ReadBits(size_t size, uint64_t& out) {
        if (!Need(size)) return false;
        out = 0;
        for (size_t i = 0; i < size; ++i) out |= static_cast<uint64_t>(static_cast<uint8_t>(data_[pos_ + i])) << (8 * i);
        pos_ += size;
        return true;
    }

    bool ReadInt32(int32_t& out) {
        uint64_t bits = 0;
        if (!ReadBits(4, bits)) return false;
        // Narrowing to 32 unsigned bits first restores the sign: FF FF FF FF becomes -1.
        out = static_cast<int32_t>(static_cast<uint32_t>(bits));
        return true;
    }

    // For lengths that get cast to size_t, where a negative number would turn into a huge one. The
    // cursor goes back so that the error names the start of the count.
    bool ReadCount(int32_t& out, const char* what) {
        size_t at = pos_;
        if (!ReadInt32(out)) return false;
        if (out < 0) {
            pos_ = at;
            return Fail(std::string("negative ") + what);
        }
        return true;
    }

    bool ReadString(std::string& out) {
        // Seven bits per byte, at most five bytes; the length may not pass what is left.
        uint64_t length = 0;
        for (int shift = 0;; shift += 7) {
            // A shift of 35 means five bytes were read and the fifth still asked for another.
            if (shift == 35) return Fail("malformed string length");
            uint8_t byte = 0;
            if (!ReadByte(byte)) return false;
            // The low group comes first: AC 02 gives 44 + (2 << 7) = 300.
            length |= static_cast<uint64_t>(byte & 0x7F) << shift;
            if ((byte & 0x80) == 0) break;
        }
        if (length > Remaining()) return Fail("a string is longer than the rest of the stream");
        out.assign(data_.data() + pos_, static_cast<size_t>(length));
        pos_ += static_cast<size_t>(length);
        return true;
    }

    // Reads a bare payload with no record code before it; the type comes from the member or
    // element declaration, or from the byte read just before for a boxed value. out is reset
    // first, so nothing from an earlier use of the slot remains.
    bool ReadPrimitive(uint8_t code, Value& out) {
        out = Value{};
        out.kind = Value::Kind::Primitive;
        out.primitive = static_cast<PrimitiveType>(code);
        switch (out.primitive) {
            case PrimitiveType::Boolean: {
                if (!ReadBits(1, out.bits)) return false;
                if (out.bits > 1) {
                    --pos_;
                    return Fail("a boolean is neither 0 nor 1");
                }
                return true;
            }
            case PrimitiveType::Byte:
            case PrimitiveType::SByte: return ReadBits(1, out.bits);
            case PrimitiveType::Int16:
            case PrimitiveType::UInt16: return ReadBits(2, out.bits);
            case PrimitiveType::Int32:
            case PrimitiveType::UInt32:
            case PrimitiveType::Single: return ReadBits(4, out.bits);
            case PrimitiveType::Int64:
            case PrimitiveType::UInt64:
            case PrimitiveType::Double:
            case PrimitiveType::TimeSpan:
            case PrimitiveType::DateTime: return ReadBits(8, out.bits);
            case PrimitiveType::Char: return ReadChar(out.bits);
            case PrimitiveType::Decimal: {
                // Written as its text; nothing here uses decimals, so it is only checked and skipped.
                std::string text;
                // The text is dropped, so a Decimal ends up as a Primitive value whose bits are 0.
                return ReadString(text);
            }
            case PrimitiveType::None:
            case PrimitiveType::Null:
            case PrimitiveType::String: break;
        }
        return Fail("invalid primitive type " + std::to_string(code));
    }

    // Decodes one UTF-8 sequence to its code point. A char has no length prefix, so the lead byte
    // alone tells how many bytes to consume.
    bool ReadChar(uint64_t& out) {
        size_t at = pos_;
        uint8_t lead = 0;
        if (!ReadByte(lead)) return false;
        // Counts the continuation bytes from the high bits of the lead byte. The value 4 marks a
        // byte that cannot start a sequence: a stray continuation byte (80 to BF) or F8 and above.
        size_t extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : 4;
        if (extra == 4) {
            pos_ = at;
            return Fail("malformed character");
        }
        // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or
        // three further bytes. For E2 82 AC the value goes 2, then 130, then 8364, which is
        // U+20AC.
        uint64_t value = extra == 0 ? lead : lead & (0x3F >> extra);
        for (size_t i = 0; i < extra; ++i) {
            uint8_t next = 0;
            if (!ReadByte(next)) return false;
            if ((next & 0xC0) != 0x80) {
                pos_ = at;
                return Fail("malformed character");
            }
            value = (value << 6) | (next & 0x3F);
        }
        out = value;
        return true;
    }

    // Checks the code before it is stored in a MemberType, so later reads can cast the stored type
    // back and pass it to ReadPrimitive without checking again.
    bool ReadPrimitiveCode(uint8_t& code) {
        if (!ReadByte(code)) return false;
        if (!IsRealPrimitive(code)) {
            --pos_;
            return Fail("invalid primitive type " + std::to_string(code));
        }
        return true;
    }

    bool ReadLibrary() {
        int32_t id = 0;
        std::string name;
        size_t at = pos_;
        if (!ReadInt32(id) || !ReadString(name)) return false;
        // emplace leaves an existing entry alone and reports it, so a repeated id is an error even
        // when the name is the same.
        if (!document_.libraries.emplace(id, std::move(name)).second) {
            pos_ = at;
            return Fail("library " + std::to_string(id) + " is defined twice");
        }
        return true;
    }

    // Reads the part shared by the four class records that carry their own layout: object id,
    // class name, member names. Member types and library id come after it and depend on the record
    // type, so the caller reads them.
    bool ReadClassInfo(ClassInfo& info, int32_t& objectId) {
        int32_t count = 0;
        if (!ReadInt32(objectId) || !ReadString(info.name) || !ReadCount(count, "member count")) return false;
        // Every member name takes at least one byte.
        if (static_cast<size_t>(count) > Remaining()) return Fail("more members than the stream can hold");
        if (!Charge(static_cast<size_t>(count))) return false;
        info.memberNames.resize(static_cast<size_t>(count));
        for (std::string& name : info.memberNames) {
            if (!ReadString(name)) return false;
        }
        return true;
    }

    // Reads the extra data that follows a type code, and must consume exactly what that code calls
    // for: a missed byte would shift everything after it. type.binaryType has to be set
    // beforehand.
    bool ReadMemberType(MemberType& type) {
        switch (type.binaryType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: {
                uint8_t code = 0;
                if (!ReadPrimitiveCode(code)) return false;
                type.primitive = static_cast<PrimitiveType>(code);
                return true;
            }
            case BinaryType::SystemClass: return ReadString(type.className);
            case BinaryType::Class:
                if (!ReadString(type.className) || !ReadInt32(type.libraryId)) return false;
                // The id has just been read, so it starts four bytes back; Validate reports that
                // offset if the library never turns up.
                libraryUses_.emplace_back(type.libraryId, pos_ - 4);
                return true;
            case BinaryType::String:
            case BinaryType::Object:
            case BinaryType::ObjectArray:
            case BinaryType::StringArray: return true;
        }
        return Fail("invalid member type");
    }

    bool ReadBinaryTypeCode(BinaryType& out) {
        uint8_t code = 0;
        if (!ReadByte(code)) return false;
        // PrimitiveArray is taken as the highest code, so a new BinaryType value above it would be
        // refused here.
        if (code > static_cast<uint8_t>(BinaryType::PrimitiveArray)) {
            --pos_;
            return Fail("invalid member type " + std::to_string(code));
        }
        out = static_cast<BinaryType>(code);
        return true;
    }

    bool ReadMemberTypeInfo(ClassInfo& info) {
        // The codes of all members come first and their extra data after, hence two loops. For an
        // Int32 member followed by a Class member the stream holds two type codes, then the
        // primitive code, then the class name and library id.
        info.memberTypes.resize(info.memberNames.size());
        for (MemberType& type : info.memberTypes) {
            if (!ReadBinaryTypeCode(type.binaryType)) return false;
        }
        for (MemberType& type : info.memberTypes) {
            if (!ReadMemberType(type)) return false;
        }
        return true;
    }

    // A value given as a record: a reference, a null, a string, a boxed primitive or an object
    // written in place. nullRun is given inside arrays, where runs of nulls are allowed.
    bool ReadValueRecord(Value& out, int depth, int32_t* nullRun) {
        out = Value{};
        // An ordinary record fills one slot; only a run of nulls changes this.
        if (nullRun) *nullRun = 1;
        for (;;) {
            size_t at = pos_;
            uint8_t code = 0;
            if (!ReadByte(code)) return false;
            switch (static_cast<RecordType>(code)) {
                case RecordType::BinaryLibrary:
                    // A library may be announced just before the first object that uses it.
                    if (!ReadLibrary()) return false;
                    continue;
                case RecordType::ObjectNull: return true;
                case RecordType::ObjectNullMultiple256:
                case RecordType::ObjectNullMultiple: {
                    // A single member has no slots for a run to fill. This break leaves the
                    // switch, not the loop, and so ends at the error below.
                    if (!nullRun) break;
                    int32_t count = 0;
                    if (code == static_cast<uint8_t>(RecordType::ObjectNullMultiple256)) {
                        uint8_t small = 0;
                        if (!ReadByte(small)) return false;
                        count = small;
                    } else if (!ReadInt32(count)) {
                        return false;
                    }
                    if (count <= 0) {
                        pos_ = at;
                        return Fail("empty run of nulls");
                    }
                    *nullRun = count;
                    return true;
                }
                case RecordType::MemberReference: {
                    if (!ReadInt32(out.objectId)) return false;
                    out.kind = Value::Kind::Reference;
                    references_.emplace_back(out.objectId, pos_ - 4);
                    return true;
                }
                case RecordType::MemberPrimitiveTyped: {
                    uint8_t primitive = 0;
                    return ReadPrimitiveCode(primitive) && ReadPrimitive(primitive, out);
                }
                case RecordType::ClassWithId:
                case RecordType::SystemClassWithMembers:
                case RecordType::ClassWithMembers:
                case RecordType::SystemClassWithMembersAndTypes:
                case RecordType::ClassWithMembersAndTypes:
                case RecordType::BinaryObjectString:
                case RecordType::BinaryArray:
                case RecordType::ArraySinglePrimitive:
                case RecordType::ArraySingleObject:
                case RecordType::ArraySingleString:
                    // An object written in place is stored in the document like any other, and the
                    // value merely refers to it by id. It needs no entry in references_, since a
                    // successful read has already put the object there.
                    out.kind = Value::Kind::Reference;
                    return ReadObjectRecord(static_cast<RecordType>(code), depth + 1, out.objectId);
                default: break;
            }
            pos_ = at;
            return Fail("unexpected record type " + std::to_string(code) + " for a value");
        }
    }

    // Reads one value per declared member, in order. info may be shared with other objects and
    // must stay in place while nested objects add classes to the document.
    bool ReadMemberValues(const ClassInfo& info, Object& object, int depth) {
        if (!Charge(info.memberNames.size())) return false;
        object.values.resize(info.memberNames.size());
        for (size_t i = 0; i < object.values.size(); ++i) {
            // Only members declared Primitive are written bare. Without declared types each value,
            // primitives included, comes as a record that names its own type.
            bool raw = !info.memberTypes.empty() && info.memberTypes[i].binaryType == BinaryType::Primitive;
            if (raw) {
                if (!ReadPrimitive(static_cast<uint8_t>(info.memberTypes[i].primitive), object.values[i])) return false;
            } else if (!ReadValueRecord(object.values[i], depth, nullptr)) {
                return false;
            }
        }
        return true;
    }

    // Fills a flat list of count slots, whatever the shape of the array. The budget is charged
    // before the resize because a few bytes of null run can stand for a great many slots.
    bool ReadElements(Object& object, size_t count, int depth) {
        if (!Charge(count)) return false;
        const bool raw = object.elementType.binaryType == BinaryType::Primitive;
        // Each element takes at least a byte, except inside a run of nulls.
        if (raw && count > Remaining()) return Fail("more array elements than the stream can hold");
        object.values.resize(count);
        for (size_t i = 0; i < count;) {
            if (raw) {
                if (!ReadPrimitive(static_cast<uint8_t>(object.elementType.primitive), object.values[i])) return false;
                ++i;
                continue;
            }
            int32_t run = 1;
            size_t at = pos_;
            if (!ReadValueRecord(object.values[i], depth, &run)) return false;
            // i is below count here, so the subtraction cannot wrap. With 10 slots and i at 7, a
            // run of 3 ends the array exactly and a run of 4 fails. The cursor has already passed
            // the record, so failAt_ carries its start.
            if (static_cast<size_t>(run) > count - i) {
                failAt_ = at;
                return Fail("a run of nulls passes the end of its array");
            }
            i += static_cast<size_t>(run);  // the slots of a run stay null
        }
        return true;
    }

    bool ReadBinaryArray(Object& object, int depth) {
        size_t at = pos_;
        uint8_t shape = 0;
        int32_t rank = 0;
        if (!ReadByte(shape)) return false;
        if (shape > static_cast<uint8_t>(BinaryArrayType::RectangularOffset)) {
            pos_ = at;
            return Fail("invalid array shape " + std::to_string(shape));
        }
        auto arrayType = static_cast<BinaryArrayType>(shape);
        bool rectangular = arrayType == BinaryArrayType::Rectangular || arrayType == BinaryArrayType::RectangularOffset;
        // Relies on the shapes with lower bounds having the highest values in BinaryArrayType.
        bool offsets = shape >= static_cast<uint8_t>(BinaryArrayType::SingleOffset);
        at = pos_;
        if (!ReadInt32(rank)) return false;
        if (rank < 1 || rank > 32 || (!rectangular && rank != 1)) {
            pos_ = at;
            return Fail("invalid array rank " + std::to_string(rank));
        }
        size_t count = 1;
        // Multiplies the lengths into one slot count: 2 by 3 gives 6. A zero length makes the
        // array empty, but the remaining lengths must still be read.
        for (int32_t i = 0; i < rank; ++i) {
            int32_t length = 0;
            if (!ReadCount(length, "array length")) return false;
            // Checked against the item budget as it grows, so the product cannot overflow.
            count *= static_cast<size_t>(length);
            if (count > kMaxItems) return Fail("an array is larger than allowed");
        }
        if (offsets) {
            // Lower bounds are read to move the cursor on and then dropped, so elements are
            // indexed from 0 in the result.
            for (int32_t i = 0; i < rank; ++i) {
                int32_t lowerBound = 0;
                if (!ReadInt32(lowerBound)) return false;
            }
        }
        if (!ReadBinaryTypeCode(object.elementType.binaryType) || !ReadMemberType(object.elementType)) return false;
        return ReadElements(object, count, depth);
    }

    // Reads the rest of a record whose type byte is already consumed, and returns its id through
    // objectId. depth is 0 for records at the top level and grows by one for each object written
    // inside another; it bounds the recursion, so 32 levels of nesting pass and the 33rd fails.
    bool ReadObjectRecord(RecordType type, int depth, int32_t& objectId) {
        if (depth > kMaxDepth) return Fail("objects are nested too deeply");
        Object object;
        switch (type) {
            case RecordType::ClassWithId: {
                int32_t metadataId = 0;
                if (!ReadInt32(objectId)) return false;
                size_t at = pos_;
                if (!ReadInt32(metadataId)) return false;
                // metadataId is the id of an object whose own record carried the class layout, not
                // of a class. That record must come earlier, because without the layout the values
                // cannot be split. Objects read through this case are not registered as a source
                // of metadata themselves.
                auto it = classByObject_.find(metadataId);
                if (it == classByObject_.end()) {
                    pos_ = at;
                    return Fail("class metadata of object " + std::to_string(metadataId) + " is not defined");
                }
                object.classInfo = it->second;
                if (!ReadMemberValues(*object.classInfo, object, depth)) return false;
                break;
            }
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes: {
                ClassInfo info;
                if (!ReadClassInfo(info, objectId)) return false;
                bool typed = type == RecordType::SystemClassWithMembersAndTypes ||
                             type == RecordType::ClassWithMembersAndTypes;
                if (typed && !ReadMemberTypeInfo(info)) return false;
                if (type == RecordType::ClassWithMembers || type == RecordType::ClassWithMembersAndTypes) {
                    if (!ReadInt32(info.libraryId)) return false;
                    libraryUses_.emplace_back(info.libraryId, pos_ - 4);
                }
                // The layout moves into the document first, so the pointer taken next is to its
                // final place. Adding to the back of a deque leaves pointers to its elements
                // valid, also while the values below bring in more classes.
                document_.classes.push_back(std::move(info));
                object.classInfo = &document_.classes.back();
                // Registered before the values, which may hold objects of the same class.
                if (!classByObject_.emplace(objectId, object.classInfo).second) {
                    return Fail("object " + std::to_string(objectId) + " is defined twice");
                }
                if (!ReadMemberValues(*object.classInfo, object, depth)) return false;
                break;
            }
            case RecordType::BinaryObjectString:
                object.kind = Object::Kind::String;
                if (!ReadInt32(objectId) || !ReadString(object.text)) return false;
                break;
            case RecordType::BinaryArray:
                object.kind = Object::Kind::Array;
                if (!ReadInt32(objectId) || !ReadBinaryArray(object, depth)) return false;
                break;
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString: {
                object.kind = Object::Kind::Array;
                int32_t length = 0;
                if (!ReadInt32(objectId) || !ReadCount(length, "array length")) return false;
                if (static_cast<size_t>(length) > kMaxItems) return Fail("an array is larger than allowed");
                if (type == RecordType::ArraySinglePrimitive) {
                    uint8_t code = 0;
                    if (!ReadPrimitiveCode(code)) return false;
                    object.elementType.binaryType = BinaryType::Primitive;
                    object.elementType.primitive = static_cast<PrimitiveType>(code);
                } else {
                    // No element type is stored in these two records, so it follows from the
                    // record type. Either way ReadElements reads the elements as records.
                    object.elementType.binaryType =
                        type == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
                }
                if (!ReadElements(object, static_cast<size_t>(length), depth)) return false;
                break;
            }
            default: return Fail("unexpected record type " + std::to_string(static_cast<int>(type)));
        }
        if (objectId == 0) return Fail("object id 0 is not allowed");
        if (!Charge(1)) return false;
        // Stored after its values, so objects written in place enter the map before the one that
        // holds them. This also catches an inner object that reuses the id of its holder.
        if (!document_.objects.emplace(objectId, std::move(object)).second) {
            return Fail("object " + std::to_string(objectId) + " is defined twice");
        }
        return true;
    }

    bool ParseStream() {
        if (data_.size() > kMaxStreamBytes) return Fail("the stream is larger than allowed");
        uint8_t code = 0;
        int32_t headerId = 0, major = 0, minor = 0;
        if (!ReadByte(code)) return false;
        if (code != static_cast<uint8_t>(RecordType::SerializedStreamHeader)) {
            pos_ = 0;
            return Fail("not a serialized stream: no header");
        }
        if (!ReadInt32(document_.rootId) || !ReadInt32(headerId) || !ReadInt32(major) || !ReadInt32(minor)) {
            return false;
        }
        if (major != 1 || minor != 0) {
            // The major version starts at byte 9, after the record code and two 32-bit ids.
            pos_ = 9;
            return Fail("unsupported stream version " + std::to_string(major) + "." + std::to_string(minor));
        }
        for (;;) {
            size_t at = pos_;
            if (!ReadByte(code)) return false;
            auto type = static_cast<RecordType>(code);
            if (type == RecordType::MessageEnd) break;
            if (type == RecordType::BinaryLibrary) {
                if (!ReadLibrary()) return false;
                continue;
            }
            // Only records that define an object may stand at the top level. A reference, a null
            // or a boxed primitive belongs inside an object and is refused here.
            bool objectRecord = (code >= 1 && code <= 7) || (code >= 15 && code <= 17);
            if (!objectRecord) {
                pos_ = at;
                return Fail("unexpected record type " + std::to_string(code));
            }
            int32_t objectId = 0;
            if (!ReadObjectRecord(type, 0, objectId)) return false;
        }
        if (pos_ != data_.size()) return Fail("unexpected bytes after the end of the stream");
        return true;
    }

    // Runs after all records are read, since a reference may come before its target. Each check
    // sets failAt_ because pos_ is by now at the end of the stream.
    bool Validate() {
        for (const auto& [id, at] : references_) {
            if (!document_.objects.count(id)) {
                failAt_ = at;
                return Fail("reference to object " + std::to_string(id) + " does not resolve");
            }
        }
        for (const auto& [id, at] : libraryUses_) {
            if (!document_.libraries.count(id)) {
                failAt_ = at;
                return Fail("library " + std::to_string(id) + " is not defined");
            }
        }
        if (!document_.objects.count(document_.rootId)) {
            // The root id sits right after the one-byte record code of the header.
            failAt_ = 1;
            return Fail("the root object " + std::to_string(document_.rootId) + " is missing");
        }
        return true;
    }

    std::string_view data_;
    size_t pos_ = 0;
    std::optional<size_t> failAt_;  // where a check made after reading found its fault
    size_t used_ = 0;
    std::string error_;
    Document document_;
    // Keyed by the id of the object that brought the layout; the pointers lead into
    // document_.classes.
    std::unordered_map<int32_t, const ClassInfo*> classByObject_;
    std::vector<std::pair<int32_t, size_t>> references_;   // id, offset of the reference
    std::vector<std::pair<int32_t, size_t>> libraryUses_;  // id, offset of the use
};

}  // namespace

// bytes has to stay valid only during the call, as names and texts are copied into the document.
ParseResult Parse(std::string_view bytes) { return Parser(bytes).Run(); }

}  // namespace Lumora::Nrbf
