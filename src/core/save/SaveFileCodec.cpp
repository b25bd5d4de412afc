/*
 * Translates a GlobalSave to and from the byte stream of .NET's binary formatter. Encoding works
 * out the object ids from the container count up front, so that references can be written before
 * the objects they point to, then emits the records in one fixed order. Decoding first parses the
 * bytes into a document, then a Decoder walks down from the root object, looks members up by name
 * and copies their values into a fresh save. EncodeSaveFile wraps the encoder with limits on count
 * and size, and the count limit is computed from the layout, so the two must change together.
 * Nothing is kept between calls.
 */
#include "core/save/SaveFileCodec.h"

#include "core/save/NrbfReader.h"
#include "core/save/NrbfWriter.h"
#include "platform/storage/Utf8.h"

#include <algorithm>
#include <array>

namespace Lumora {
namespace {

using Nrbf::BinaryType;
using Nrbf::PrimitiveType;

// These names are both written by the encoder and compared by the decoder, so changing one makes
// files already on disk unreadable.
constexpr std::string_view kGlobalSaveClass = "Lumora.GlobalSave";
constexpr std::string_view kContainerClass = "Lumora.SavedDataContainer";
constexpr std::string_view kContainerArrayClass = "Lumora.SavedDataContainer[]";
constexpr std::string_view kListClass =
    "System.Collections.Generic.List`1[[Lumora.SavedDataContainer, Lumora, Version=1.0.0.0, Culture=neutral, "
    "PublicKeyToken=null]]";
// Library and object ids share one number range: the root takes 1, this takes 2, and the remaining
// objects start at 3.
constexpr int32_t kLibraryId = 2;

// What the reader charges (Nrbf::kMaxItems) for the layout EncodeGlobalSave writes: per
// container its object, three member values, its string and its slot in each of the two arrays;
// once, the root (six member names and values and itself), the list (three of each and itself),
// the container class's three member names and the two arrays themselves.
constexpr size_t kItemsPerContainer = 7;
// A new primitive member in the root adds 2 here (name and value); one in the container class adds
// 1 here for its name and 1 to kItemsPerContainer for its value.
constexpr size_t kFixedItems = 13 + 7 + 3 + 2;

// Holds the document by reference, so the document must outlive it. After a method fails, error
// holds the reason.
struct Decoder {
    const Nrbf::Document& document;
    std::string error;

    // Returns false so that bool methods can record the reason and leave in one statement.
    bool Fail(std::string message) {
        error = std::move(message);
        return false;
    }

    const Nrbf::Value* Member(const Nrbf::Object& object, std::string_view className, std::string_view name) {
        const Nrbf::Value* value = document.Member(object, name);
        if (!value) Fail(std::string(className) + " has no member " + std::string(name));
        return value;
    }

    // Leaves out untouched on failure. The type must match exactly; an Int32 where a Single is
    // expected is refused, not converted.
    bool Primitive(const Nrbf::Object& object, std::string_view className, std::string_view name,
                   PrimitiveType type, const char* typeName, Nrbf::Value& out) {
        const Nrbf::Value* value = Member(object, className, name);
        if (!value) return false;
        if (!value->Is(type)) return Fail(std::string(className) + "." + std::string(name) + " is not " + typeName);
        out = *value;
        return true;
    }

    // An object reference to a class object of the given class.
    const Nrbf::Object* ClassObject(const Nrbf::Value& value, std::string_view className) {
        const Nrbf::Object* object = value.kind == Nrbf::Value::Kind::Reference ? document.Find(value.objectId) : nullptr;
        // The kind is tested before classInfo is read, since only class objects are taken to have
        // one.
        if (!object || object->kind != Nrbf::Object::Kind::Class || object->classInfo->name != className) {
            Fail("expected an object of class " + std::string(className));
            return nullptr;
        }
        return object;
    }

    bool Container(const Nrbf::Value& element, SavedDataContainer& out) {
        const Nrbf::Object* object = ClassObject(element, kContainerClass);
        if (!object) return false;
        Nrbf::Value hash, restored;
        if (!Primitive(*object, kContainerClass, "hash", PrimitiveType::Int32, "an int", hash) ||
            !Primitive(*object, kContainerClass, "Restored", PrimitiveType::Boolean, "a bool", restored)) {
            return false;
        }
        const Nrbf::Value* json = Member(*object, kContainerClass, "json");
        if (!json) return false;
        // The string is a separate object reached by its id, so two containers that share one
        // string each get its text.
        if (json->kind == Nrbf::Value::Kind::Reference) {
            const Nrbf::Object* text = document.Find(json->objectId);
            if (!text || text->kind != Nrbf::Object::Kind::String) return Fail("SavedDataContainer.json is not a string");
            out.json = text->text;
        } else if (json->kind == Nrbf::Value::Kind::Null) {
            // Null is remembered apart from empty text, so that the encoder can write a null back.
            out.jsonIsNull = true;
        } else {
            return Fail("SavedDataContainer.json is not a string");
        }
        out.hash = hash.AsInt32();
        // Taken as stored, but true does not mean a record exists: FindOrCreate also checks
        // saveObject and otherwise builds the record from json.
        out.restored = restored.AsBoolean();
        return true;
    }

    // Fills save step by step and may leave it half filled on failure; the caller must then
    // discard it.
    bool Run(GlobalSave& save) {
        const Nrbf::Object* root = document.Root();
        if (!root || root->kind != Nrbf::Object::Kind::Class || root->classInfo->name != kGlobalSaveClass) {
            return Fail("the root object is not a " + std::string(kGlobalSaveClass));
        }
        Nrbf::Value gameTime, lastExitTime, lastFlushTime, time;
        if (!Primitive(*root, kGlobalSaveClass, "gameTime", PrimitiveType::Single, "a float", gameTime) ||
            !Primitive(*root, kGlobalSaveClass, "lastExitTime", PrimitiveType::DateTime, "a date-time", lastExitTime) ||
            !Primitive(*root, kGlobalSaveClass, "lastFlushTime", PrimitiveType::Single, "a float", lastFlushTime) ||
            !Primitive(*root, kGlobalSaveClass, "Time", PrimitiveType::Single, "a float", time)) {
            return false;
        }
        save.gameTime = gameTime.AsSingle();
        // The raw 64 bits are carried over unchanged, and the encoder writes the same field back
        // as an Int64.
        save.lastExitTime.raw = lastExitTime.AsInt64();
        save.lastFlushTime = lastFlushTime.AsSingle();
        save.time = time.AsSingle();

        // The array is the stored truth; the list beside it is rebuilt from it on load.
        const Nrbf::Value* saveObjects = Member(*root, kGlobalSaveClass, "saveObjects");
        if (!saveObjects) return false;
        // A null array is a valid save without containers, while a missing member is an error.
        if (saveObjects->kind == Nrbf::Value::Kind::Null) return true;
        const Nrbf::Object* array =
            saveObjects->kind == Nrbf::Value::Kind::Reference ? document.Find(saveObjects->objectId) : nullptr;
        if (!array || array->kind != Nrbf::Object::Kind::Array) return Fail("GlobalSave.saveObjects is not an array");
        save.saveObjectsList.reserve(array->values.size());
        for (const Nrbf::Value& element : array->values) {
            // Empty slots are dropped: an array of four elements with one null gives three
            // containers, in their stored order.
            if (element.kind == Nrbf::Value::Kind::Null) continue;
            SavedDataContainer container;
            if (!Container(element, container)) return false;
            save.saveObjectsList.push_back(std::move(container));
        }
        return true;
    }
};

}  // namespace

std::string EncodeGlobalSave(const GlobalSave& save) {
    // Object ids and order as .NET's formatter assigns them: the root, the library, then
    // objects breadth first as they are first referenced.
    const auto count = static_cast<int32_t>(save.saveObjectsList.size());
    const int32_t arrayId = 3;
    const int32_t listId = 4;
    const int32_t firstContainerId = 5;
    const int32_t itemsId = firstContainerId + count;
    // With two containers the array is 3, the list 4, the containers 5 and 6, the items array 7
    // and the strings 8 and 9. The highest possible id is therefore 5 + 2 * count, which must fit
    // in an int32_t.
    int32_t nextStringId = itemsId + 1;

    size_t textBytes = 0;
    for (const SavedDataContainer& container : save.saveObjectsList) textBytes += container.json.size();

    Nrbf::Writer writer;
    writer.Reserve(600 + textBytes + save.saveObjectsList.size() * 32);
    writer.Header(1);
    writer.Library(kLibraryId, kSaveAssemblyName);

    const std::array<Nrbf::MemberDecl, 6> globalMembers = {{
        {"saveObjects", BinaryType::Class, PrimitiveType::None, kContainerArrayClass, kLibraryId},
        {"saveObjectsList", BinaryType::SystemClass, PrimitiveType::None, kListClass, 0},
        {"gameTime", BinaryType::Primitive, PrimitiveType::Single, {}, 0},
        {"lastExitTime", BinaryType::Primitive, PrimitiveType::DateTime, {}, 0},
        {"lastFlushTime", BinaryType::Primitive, PrimitiveType::Single, {}, 0},
        {"Time", BinaryType::Primitive, PrimitiveType::Single, {}, 0},
    }};
    // The values that follow carry no names, so they must be written in exactly the order and
    // types of globalMembers.
    writer.ClassWithMembersAndTypes(1, kGlobalSaveClass, globalMembers, kLibraryId);
    writer.Reference(arrayId);
    writer.Reference(listId);
    writer.Single(save.gameTime);
    writer.Int64(save.lastExitTime.raw);
    writer.Single(save.lastFlushTime);
    writer.Single(save.time);

    writer.SingleArray(arrayId, count, BinaryType::Class, kContainerClass, kLibraryId);
    for (int32_t i = 0; i < count; ++i) writer.Reference(firstContainerId + i);

    const std::array<Nrbf::MemberDecl, 3> listMembers = {{
        {"_items", BinaryType::Class, PrimitiveType::None, kContainerArrayClass, kLibraryId},
        {"_size", BinaryType::Primitive, PrimitiveType::Int32, {}, 0},
        {"_version", BinaryType::Primitive, PrimitiveType::Int32, {}, 0},
    }};
    writer.SystemClassWithMembersAndTypes(listId, kListClass, listMembers);
    writer.Reference(itemsId);
    // The items array is written with exactly count slots, so the list has no spare capacity.
    writer.Int32(count);
    writer.Int32(count);  // _version: one change per element added

    const std::array<Nrbf::MemberDecl, 3> containerMembers = {{
        {"hash", BinaryType::Primitive, PrimitiveType::Int32, {}, 0},
        {"json", BinaryType::String, PrimitiveType::None, {}, 0},
        {"Restored", BinaryType::Primitive, PrimitiveType::Boolean, {}, 0},
    }};
    for (int32_t i = 0; i < count; ++i) {
        const SavedDataContainer& container = save.saveObjectsList[static_cast<size_t>(i)];
        // The first container carries the class description; later ones only point to it by the
        // first one's id, so it must come first. With no containers the description is left out.
        if (i == 0) {
            writer.ClassWithMembersAndTypes(firstContainerId, kContainerClass, containerMembers, kLibraryId);
        } else {
            writer.ClassWithId(firstContainerId + i, firstContainerId);
        }
        writer.Int32(container.hash);
        if (container.jsonIsNull) {
            // A null uses up no string id, so the ids of the strings stay consecutive.
            writer.Null();
        } else if (IsValidUtf8(container.json)) {
            writer.ObjectString(nextStringId++, container.json);
        } else {
            writer.ObjectString(nextStringId++, ReplaceInvalidUtf8(container.json));
        }
        writer.Boolean(container.restored);
    }

    // The list's own array holds the same containers.
    writer.SingleArray(itemsId, count, BinaryType::Class, kContainerClass, kLibraryId);
    for (int32_t i = 0; i < count; ++i) writer.Reference(firstContainerId + i);

    writer.MessageEnd();
    return writer.Take();
}

// The division rounds down: a budget of 100 items would give (100 - 25) / 7 = 10 containers, which
// cost 95.
size_t MaxSavedContainers() { return (Nrbf::kMaxItems - kFixedItems) / kItemsPerContainer; }

// Leaves bytes untouched on refusal; error may be null.
bool EncodeSaveFile(const GlobalSave& save, std::string& bytes, std::string* error) {
    const size_t count = save.saveObjectsList.size();
    if (count > MaxSavedContainers()) {
        if (error) {
            *error = std::to_string(count) + " records, more than the " + std::to_string(MaxSavedContainers()) +
                     " a save file holds";
        }
        return false;
    }
    size_t textBytes = 0;
    for (const SavedDataContainer& container : save.saveObjectsList) textBytes += container.json.size();
    // Text alone past the limit is refused before it is copied into a stream that cannot be kept.
    std::string encoded = textBytes <= kMaxSaveFileBytes ? EncodeGlobalSave(save) : std::string();
    // The encoded size needs its own check: the records around the text add bytes, and a stray
    // byte grows to the three bytes of U+FFFD. When the text alone was too long, encoded is empty
    // and the message reports textBytes.
    if (textBytes > kMaxSaveFileBytes || encoded.size() > kMaxSaveFileBytes) {
        if (error) {
            *error = std::to_string(std::max(textBytes, encoded.size())) + " bytes, more than the " +
                     std::to_string(kMaxSaveFileBytes) + " a save file holds";
        }
        return false;
    }
    bytes = std::move(encoded);
    return true;
}

bool HasTextThatIsNotUtf8(const GlobalSave& save) {
    for (const SavedDataContainer& container : save.saveObjectsList) {
        if (!IsValidUtf8(container.json)) return true;
    }
    return false;
}

// On failure the partly filled local save is dropped, so a result holds either a complete save or
// an error.
GlobalSaveDecodeResult DecodeGlobalSave(std::string_view bytes) {
    GlobalSaveDecodeResult result;
    Nrbf::ParseResult parsed = Nrbf::Parse(bytes);
    if (!parsed.document) {
        result.error = parsed.error;
        return result;
    }
    Decoder decoder{*parsed.document, {}};
    GlobalSave save;
    if (!decoder.Run(save)) {
        result.error = decoder.error;
        return result;
    }
    result.save = std::move(save);
    return result;
}

}  // namespace Lumora
