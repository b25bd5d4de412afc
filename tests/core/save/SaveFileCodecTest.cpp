/*
 * Checks that a GlobalSave survives encoding and decoding, and that damaged, foreign or oversized
 * data is refused with an error. MakeSave and SampleSave build saves that go through
 * EncodeGlobalSave and DecodeGlobalSave; Bits and ExpectSameContainers compare what comes out.
 * Broken streams are put together byte by byte with Bytes and its helpers, or made by cutting and
 * overwriting valid files. Two tests also read a file from LUMORA_SAVE_FIXTURES and fail without
 * it.
 */
#include "core/save/SaveFileCodec.h"

#include "core/save/NrbfReader.h"

#include "platform/storage/FileIO.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>

namespace Lumora {
namespace {

// Floats are compared by bit pattern because == takes -0.0f and 0.0f as equal, which would hide a
// lost sign. The memcpy reads the bits without breaking the aliasing rules.
uint32_t Bits(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

struct Entry {
    int32_t hash;
    std::string json;
    bool restored;
};

// Keeps the entries in order and gives each save the same scalars, picked for their edges: a
// negative zero and the largest finite float must both come back bit for bit.
GlobalSave MakeSave(const std::vector<Entry>& entries) {
    GlobalSave save;
    for (const Entry& entry : entries) {
        SavedDataContainer container;
        container.hash = entry.hash;
        container.json = entry.json;
        container.restored = entry.restored;
        save.saveObjectsList.push_back(std::move(container));
    }
    save.gameTime = 1234.5f;
    save.lastExitTime = BinaryDateTime::FromTicks(638'515'460'960'000'000, BinaryDateTime::Kind::Local);
    save.lastFlushTime = -0.0f;
    save.time = 3.4028235e38f;
    return save;
}

// Covers a negative hash, UTF-8 sequences of two, three and four bytes, an empty text and the
// smallest int32. The length 300 is 2 * 128 + 44, so its prefix is the bytes 0xAC 0x02.
GlobalSave SampleSave() {
    return MakeSave({
        {-2005712790, R"({"levelNumber":7})", true},
        {1099313834, "{\"value\":\"h\xC3\xA9llo \xE4\xBD\xA0\xE5\xA5\xBD \xF0\x9F\x98\x80\"}", false},
        {0, "", true},
        {INT32_MIN, std::string(300, 'x'), false},  // a length prefix of two bytes
    });
}

void ExpectSameContainers(const GlobalSave& actual, const std::vector<Entry>& expected) {
    // Stops here on a size mismatch, since the loop would index past the shorter list. A fatal
    // failure leaves only this helper; the calling test goes on.
    ASSERT_EQ(actual.saveObjectsList.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(actual.saveObjectsList[i].hash, expected[i].hash);
        EXPECT_EQ(actual.saveObjectsList[i].json, expected[i].json);
        EXPECT_EQ(actual.saveObjectsList[i].restored, expected[i].restored);
    }
}

TEST(SaveFileCodec, RoundTripsEveryStoredField) {
    // The empty save comes first, so a list without elements is covered too; the trace shows which
    // of the two failed by its container count.
    for (const GlobalSave& save : {MakeSave({}), SampleSave()}) {
        SCOPED_TRACE(save.saveObjectsList.size());
        GlobalSaveDecodeResult decoded = DecodeGlobalSave(EncodeGlobalSave(save));
        ASSERT_TRUE(decoded.save) << decoded.error;
        std::vector<Entry> expected;
        for (const auto& c : save.saveObjectsList) expected.push_back({c.hash, c.json, c.restored});
        ExpectSameContainers(*decoded.save, expected);
        EXPECT_EQ(Bits(decoded.save->gameTime), Bits(save.gameTime));
        EXPECT_EQ(decoded.save->lastExitTime, save.lastExitTime);
        EXPECT_EQ(Bits(decoded.save->lastFlushTime), Bits(save.lastFlushTime));  // -0 stays -0
        EXPECT_EQ(Bits(decoded.save->time), Bits(save.time));
    }
}

// Written by .NET's own formatter (the test peer): a list with spare capacity, one string
// object shared by two containers, a null string, ClassWithId records, a UTC date-time.
TEST(SaveFileCodec, ReadsAFileWrittenByDotNet) {
    std::string error;
    std::optional<std::string> bytes = ReadWholeFile(LUMORA_SAVE_FIXTURES "/peer-written.save", &error);
    ASSERT_TRUE(bytes) << error;
    GlobalSaveDecodeResult decoded = DecodeGlobalSave(*bytes);
    ASSERT_TRUE(decoded.save) << decoded.error;
    // The text shared by two containers must come back in both of them, and the null string must
    // read as an empty text.
    ExpectSameContainers(*decoded.save,
                         {
                             {-2005712790, R"({"value":7})", true},
                             {1099313834, "{\"value\":\"h\xC3\xA9llo w\xC3\xB6rld \xE2\x9C\x93 \xE4\xBD\xA0\xE5\xA5\xBD \xF0\x9F\x98\x80\"}", false},
                             {371857150, "{}", true},
                             {42, "{}", false},
                             {INT32_MIN, "", true},  // null string
                         });
    EXPECT_EQ(decoded.save->gameTime, 1234.5f);
    EXPECT_EQ(decoded.save->lastExitTime, BinaryDateTime::FromTicks(638515460960000000, BinaryDateTime::Kind::Utc));
    EXPECT_EQ(decoded.save->lastFlushTime, 12.25f);
    EXPECT_EQ(decoded.save->time, 99.75f);
}

// Hand-made streams, one flaw each.
struct Bytes {
    std::string data;
    Bytes& U8(uint8_t v) {
        data.push_back(static_cast<char>(v));
        return *this;
    }
    // Writes the least significant byte first, as the format wants. The shift is done on the
    // unsigned value, so a negative number needs no special care: 1 gives 01 00 00 00 and -1 gives
    // FF FF FF FF.
    Bytes& I32(int32_t v) {
        for (int i = 0; i < 4; ++i) U8(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
        return *this;
    }
    // A length prefix carries seven bits per byte, and the high bit says that another byte
    // follows. One byte therefore serves only up to 127 characters; longer text would be read with
    // a wrong length.
    Bytes& Str(std::string_view s) {
        U8(static_cast<uint8_t>(s.size()));  // short strings only
        data.append(s);
        return *this;
    }
    // Appends without a length prefix, for cases that write a prefix of their own or a broken one.
    Bytes& Raw(std::string_view s) {
        data.append(s);
        return *this;
    }
};

// Record type 0, then the root id, the header id and the version 1.0, which makes 17 bytes. The
// root parameter lets a case name an object that the stream doesn't hold.
Bytes Header(int32_t root = 1) { return Bytes().U8(0).I32(root).I32(-1).I32(1).I32(0); }
// A library 2 and a class record of the given name whose members are one typed primitive each.
Bytes ClassWithPrimitives(Bytes b, std::string_view name, const std::vector<std::pair<std::string, uint8_t>>& members) {
    // The member data is laid out by column, not by member: all names, then all type kinds (0 is a
    // primitive), then all primitive codes. That is why there are three loops. The library id
    // closes the record, and the caller appends the member values after it, in the same order.
    b.U8(12).I32(2).Str("L").U8(5).I32(1).Str(name).I32(static_cast<int32_t>(members.size()));
    for (const auto& m : members) b.Str(m.first);
    for (size_t i = 0; i < members.size(); ++i) b.U8(0);
    for (const auto& m : members) b.U8(m.second);
    return b.I32(2);
}

// Each array has one element, and the next record written fills it. Nested(2) is array 1 holding
// array 2, which holds a null; the end record follows. The ids count up from 1, so none is defined
// twice and array 1 matches the root id of Header.
std::string Nested(int depth) {
    Bytes b = Header();
    for (int i = 0; i < depth; ++i) b.U8(16).I32(i + 1).I32(1);  // an object array holding the next one
    return b.U8(10).U8(11).data;
}

TEST(SaveFileCodec, RejectsMalformedStreams) {
    const std::string valid = EncodeGlobalSave(SampleSave());
    struct Case {
        const char* what;
        std::string bytes;
        const char* error;  // a part of the message
    };
    // Each case is meant to fail for its own reason only. In "string past the end" the prefix FF
    // FF 03 announces 127 + 127 * 128 + 3 * 16384 = 65535 bytes where three follow; in "null run
    // past the array" three nulls are put into an array of two.
    const Case cases[] = {
        {"empty", "", "ends too early"},
        {"no header", Bytes().U8(5).I32(1).data, "no header"},
        {"other version", Bytes().U8(0).I32(1).I32(-1).I32(2).I32(0).U8(11).data, "unsupported stream version 2.0"},
        {"no end record", valid.substr(0, valid.size() - 1), "ends too early"},
        {"bytes after the end", valid + "x", "after the end"},
        {"unknown record", Header().U8(42).data, "unexpected record type 42"},
        {"method call", Header().U8(21).data, "unexpected record type 21"},
        {"reference at top level", Header().U8(9).I32(1).U8(11).data, "unexpected record type 9"},
        {"dangling reference", Header().U8(16).I32(1).I32(1).U8(9).I32(99).U8(11).data,
         "reference to object 99 does not resolve"},
        {"missing root", Header(7).U8(6).I32(1).Str("x").U8(11).data, "root object 7 is missing"},
        {"duplicate id", Header().U8(6).I32(1).Str("a").U8(6).I32(1).Str("b").U8(11).data, "defined twice"},
        {"id zero", Header().U8(6).I32(0).Str("a").U8(11).data, "object id 0"},
        {"string past the end", Header().U8(6).I32(1).U8(0xFF).U8(0xFF).U8(0x03).Raw("abc").data,
         "longer than the rest"},
        {"endless length prefix", Header().U8(6).I32(1).Raw("\xFF\xFF\xFF\xFF\xFF\xFF").data,
         "malformed string length"},
        {"huge array", Header().U8(16).I32(1).I32(0x7FFFFFFF).data, "larger than allowed"},
        {"negative length", Header().U8(16).I32(1).I32(-1).data, "negative array length"},
        {"null run past the array", Header().U8(16).I32(1).I32(2).U8(13).U8(3).U8(11).data, "passes the end"},
        {"deep nesting", Nested(100), "nested too deeply"},
        {"undefined library", Header().U8(5).I32(1).Str("C").I32(0).I32(5).U8(11).data, "library 5 is not defined"},
        {"unknown class metadata", Header().U8(1).I32(1).I32(77).U8(11).data, "class metadata of object 77"},
        {"boolean 7", ClassWithPrimitives(Header(), "C", {{"b", 1}}).U8(7).U8(11).data, "neither 0 nor 1"},
        {"primitive code 4", Header().U8(16).I32(1).I32(1).U8(8).U8(4).U8(11).data, "invalid primitive type 4"},
        // Sound streams that are not a save.
        {"other root class", ClassWithPrimitives(Header(), "Other", {}).U8(11).data, "not a Lumora.GlobalSave"},
        {"no members", ClassWithPrimitives(Header(), "Lumora.GlobalSave", {}).U8(11).data, "has no member gameTime"},
        {"gameTime as int", ClassWithPrimitives(Header(), "Lumora.GlobalSave", {{"gameTime", 8}}).I32(5).U8(11).data,
         "GlobalSave.gameTime is not a float"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GlobalSaveDecodeResult decoded = DecodeGlobalSave(c.bytes);
        EXPECT_FALSE(decoded.save);
        // Looks for the expected part of the message, so a stream refused for some other reason
        // doesn't pass as a success.
        EXPECT_NE(decoded.error.find(c.error), std::string::npos) << decoded.error;
    }
}

// Calls the parser directly, because this stream is sound but its root is an array, not a
// GlobalSave.
TEST(SaveFileCodec, NestingUpToTheLimitIsAccepted) {
    // The same shape as the deep case above, shallow enough: only the depth made it fail.
    Nrbf::ParseResult parsed = Nrbf::Parse(Nested(Nrbf::kMaxDepth));
    EXPECT_TRUE(parsed.document) << parsed.error;
}

// Damaged copies of real files must each give a save or an error, never a crash, a hang or
// a huge allocation (this runs under the sanitizers too).
TEST(SaveFileCodec, SurvivesTruncationsAndByteFlips) {
    std::optional<std::string> peer = ReadWholeFile(LUMORA_SAVE_FIXTURES "/peer-written.save");
    ASSERT_TRUE(peer);
    // A fixed seed makes the damage the same on each run, so a failure can be repeated.
    std::mt19937 random(1234);
    for (const std::string& valid : {EncodeGlobalSave(SampleSave()), *peer}) {
        // Stops short of the full length, so each prefix tried lacks at least the end record and
        // must be refused.
        for (size_t length = 0; length < valid.size(); ++length) {
            GlobalSaveDecodeResult decoded = DecodeGlobalSave(std::string_view(valid).substr(0, length));
            ASSERT_FALSE(decoded.save) << "a prefix of " << length << " bytes was accepted";
            ASSERT_FALSE(decoded.error.empty());
        }
        for (int round = 0; round < 4000; ++round) {
            std::string damaged = valid;
            int flips = 1 + static_cast<int>(random() % 4);
            for (int i = 0; i < flips; ++i) {
                // A position can be drawn twice and the new byte can equal the old one, so a
                // damaged copy may still be valid. That is why either outcome is accepted below.
                damaged[random() % damaged.size()] = static_cast<char>(random() & 0xFF);
            }
            GlobalSaveDecodeResult decoded = DecodeGlobalSave(damaged);
            // Exactly one of the two must be there: a save with an error text fails the check, and
            // so does no save without one.
            ASSERT_NE(decoded.save.has_value(), !decoded.error.empty());
        }
    }
}

}  // namespace
}  // namespace Lumora

namespace Lumora {
namespace {

// The writer's limits are the reader's: a file at either limit reads back, and one past it is
// refused by the reader and never written.
TEST(SaveFileCodec, WhatTheWriterAcceptsTheReaderReads) {
    auto containers = [](size_t count) {
        GlobalSave save;
        save.saveObjectsList.resize(count);
        return save;
    };
    std::string bytes;
    std::string error;
    GlobalSave most = containers(MaxSavedContainers());
    ASSERT_TRUE(EncodeSaveFile(most, bytes, &error)) << error;
    GlobalSaveDecodeResult decoded = DecodeGlobalSave(bytes);
    ASSERT_TRUE(decoded.save) << decoded.error;
    EXPECT_EQ(decoded.save->saveObjectsList.size(), MaxSavedContainers());

    GlobalSave tooMany = containers(MaxSavedContainers() + 1);
    // EncodeGlobalSave doesn't apply the limit, which is what lets the test build an oversized
    // file for the reader to refuse. EncodeSaveFile is the one that checks.
    EXPECT_FALSE(DecodeGlobalSave(EncodeGlobalSave(tooMany)).save);
    EXPECT_FALSE(EncodeSaveFile(tooMany, bytes, &error));
    EXPECT_EQ(error, std::to_string(MaxSavedContainers() + 1) + " records, more than the " +
                         std::to_string(MaxSavedContainers()) + " a save file holds");

    // One container whose text fills the file to the last byte, then one byte more.
    GlobalSave full = containers(1);
    // An empty text already takes a one-byte prefix, hence 3 more and not 4. Four bytes fit
    // lengths from 2,097,152 to 268,435,455, so this sum holds only while the size limit leaves
    // the text in that range.
    const size_t frame = EncodeGlobalSave(full).size() + 3;  // the length prefix grows to four bytes
    full.saveObjectsList[0].json.assign(kMaxSaveFileBytes - frame, 'x');
    ASSERT_TRUE(EncodeSaveFile(full, bytes, &error)) << error;
    EXPECT_EQ(bytes.size(), kMaxSaveFileBytes);
    EXPECT_TRUE(DecodeGlobalSave(bytes).save);
    // The prefix stays at four bytes, so the file grows by exactly one byte past the limit.
    full.saveObjectsList[0].json += 'x';
    EXPECT_FALSE(DecodeGlobalSave(EncodeGlobalSave(full)).save);
    EXPECT_FALSE(EncodeSaveFile(full, bytes, &error));
}

TEST(SaveFileCodec, ANullTextStaysNullAndTextThatIsNotUtf8IsWrittenRepaired) {
    GlobalSave save;
    // The first two containers have the same empty text and differ only in the last flag, so the
    // decoded jsonIsNull can come only from that flag.
    save.saveObjectsList.push_back({1, "", false, nullptr, true});
    save.saveObjectsList.push_back({2, "", false, nullptr, false});
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // \xFF escape. The text ends in the first two bytes of a three-byte character.
    save.saveObjectsList.push_back({3, "a\xFF" "b\xC3\xA9\xE4\xBD", false, nullptr});
    GlobalSaveDecodeResult decoded = DecodeGlobalSave(EncodeGlobalSave(save));
    ASSERT_TRUE(decoded.save) << decoded.error;
    EXPECT_TRUE(decoded.save->saveObjectsList[0].jsonIsNull);
    EXPECT_FALSE(decoded.save->saveObjectsList[1].jsonIsNull);
    // Each bad byte gets its own replacement character, EF BF BD: one for FF and two for the
    // cut-off E4 BD. The valid C3 A9 between them is untouched.
    EXPECT_EQ(decoded.save->saveObjectsList[2].json, "a\xEF\xBF\xBD" "b\xC3\xA9\xEF\xBF\xBD\xEF\xBF\xBD");
    // Encoding repairs only what is written; the save in memory keeps its bad bytes.
    EXPECT_TRUE(HasTextThatIsNotUtf8(save));
    EXPECT_FALSE(HasTextThatIsNotUtf8(*decoded.save));
}

}  // namespace
}  // namespace Lumora
