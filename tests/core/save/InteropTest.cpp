/*
 * Checks save files in both directions against a .NET program run under mono. In one test our
 * encoder writes a file and the peer's printed view must equal the text that PeerView builds from
 * the same save. In the other the peer writes, our decoder and then the SaveController read the
 * file, a record is changed and saved, and the peer reads the result. Tests are skipped when the
 * peer or mono cannot be used.
 */
#include "RunProcess.h"
#include "core/save/SaveController.h"
#include "core/save/SaveFileCodec.h"
#include "core/save/SimpleSaves.h"
#include "platform/engine/Engine.h"
#include "platform/storage/FileIO.h"
#include "platform/storage/Utf8.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <unistd.h>

namespace Lumora {
namespace {

namespace fs = std::filesystem;

#if defined(LUMORA_SAVE_PEER) && defined(LUMORA_MONO)
constexpr const char* kPeer = LUMORA_SAVE_PEER;
constexpr const char* kMono = LUMORA_MONO;
#else
constexpr const char* kPeer = "";
constexpr const char* kMono = "";
#endif

// Floats are compared by bit pattern, so no decimal formatting can hide or invent a difference:
// -7.25f gives -1058537472. The copy through memcpy avoids the undefined behavior of a pointer
// cast.
int32_t Bits(float value) {
    int32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

class SaveInteropTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running, so a machine without mono reports
        // skipped tests, not failures.
        if (!*kPeer || ::access(kPeer, R_OK) != 0 || ::access(kMono, X_OK) != 0) {
            GTEST_SKIP() << "mono or mcs was not found when the build was configured; install mono-mcs and "
                            "mono-runtime (scripts/setup.sh) to run the .NET interoperability checks";
        }
    }

    // The peer's view of a file. TZ=UTC because mono converts local date-times through the
    // time zone when it reads them, and the ticks are compared here.
    std::string PeerRead(const fs::path& file) {
        Testing::ProcessResult run = Testing::RunProcess({kMono, kPeer, "read", file.string()}, {"TZ=UTC"});
        // A soft check: the output is still returned, so the caller's comparison can show how far
        // the peer got.
        EXPECT_EQ(run.exitCode, 0) << "the peer could not read the file";
        return run.output;
    }

    const Testing::ScratchFolder scratch_{"interop"};
    // Initialized from scratch_, so it must stay declared below it.
    const fs::path folder_ = scratch_.Path();
};

const char* KindName(BinaryDateTime::Kind kind) {
    switch (kind) {
        case BinaryDateTime::Kind::Utc: return "Utc";
        case BinaryDateTime::Kind::Local: return "Local";
        default: return "Unspecified";
    }
}

// What the peer prints for a save, field by field.
std::string PeerView(const GlobalSave& save) {
    std::ostringstream out;
    out << "gameTime " << Bits(save.gameTime) << "\n"
        << "lastExitTime " << save.lastExitTime.Ticks() << " " << KindName(save.lastExitTime.GetKind()) << "\n"
        << "lastFlushTime " << Bits(save.lastFlushTime) << "\n"
        << "Time " << Bits(save.time) << "\n"
        << "saveObjects " << save.saveObjectsList.size() << "\n"
        << "saveObjectsList " << save.saveObjectsList.size() << "\n"
        << "sameContainers yes\n";
    for (const SavedDataContainer& c : save.saveObjectsList) {
        // .NET gets the text repaired where it was not UTF-8, which its reader would refuse.
        out << "container " << c.hash << " " << (c.jsonIsNull ? "<null>" : ReplaceInvalidUtf8(c.json)) << " "
            << (c.restored ? "true" : "false") << "\n";
    }
    return out.str();
}

TEST_F(SaveInteropTest, DotNetReadsWhatWeWrite) {
    GlobalSave empty;
    GlobalSave full;
    full.gameTime = 1234.5f;
    full.lastExitTime = BinaryDateTime::FromTicks(638'515'460'960'000'000, BinaryDateTime::Kind::Local);
    full.lastFlushTime = 0.1f;
    full.time = -7.25f;
    full.saveObjectsList.push_back({NameHash("Level Number Save"), R"({"levelNumber":7})", true, nullptr});
    full.saveObjectsList.push_back(
        {NameHash("audio"), "{\"s\":\"h\xC3\xA9llo \xE4\xBD\xA0\xE5\xA5\xBD \xF0\x9F\x98\x80\"}", false, nullptr});
    full.saveObjectsList.push_back({0, "", true, nullptr});
    // The smallest 32-bit hash with a long text; together with the hash 0 and empty text above,
    // this covers the ends of the ranges.
    full.saveObjectsList.push_back({INT32_MIN, std::string(200, 'z'), false, nullptr});
    full.saveObjectsList.push_back({7, "", false, nullptr, true});
    // Not valid UTF-8: FF starts no sequence, and E4 BD is cut short by the quote.
    full.saveObjectsList.push_back({8, "{\"s\":\"\xFF\xE4\xBD\"}", false, nullptr});
    // Brings the list to 306 records. The hashes 0, 7 and 8 now occur twice, and both copies must
    // come through, since encoding is not meant to merge records.
    for (int i = 0; i < 300; ++i) full.saveObjectsList.push_back({i, "{\"i\":" + std::to_string(i) + "}", i % 2 == 0, nullptr});

    for (const GlobalSave* save : {&empty, &full}) {
        SCOPED_TRACE(save->saveObjectsList.size());
        fs::path file = folder_ / "ours.save";
        ASSERT_TRUE(WriteFileAtomically(file, EncodeGlobalSave(*save)));
        EXPECT_EQ(PeerRead(file), PeerView(*save));
    }
}

TEST_F(SaveInteropTest, WeReadWhatDotNetWritesAndDotNetReadsItBack) {
    fs::path file = folder_ / "save";
    ASSERT_EQ(Testing::RunProcess({kMono, kPeer, "write", file.string()}).exitCode, 0);
    std::optional<std::string> bytes = ReadWholeFile(file);
    ASSERT_TRUE(bytes);
    GlobalSaveDecodeResult decoded = DecodeGlobalSave(*bytes);
    ASSERT_TRUE(decoded.save) << decoded.error;
    ASSERT_EQ(decoded.save->saveObjectsList.size(), 5u);
    EXPECT_EQ(decoded.save->saveObjectsList[2].json, "{}");
    EXPECT_EQ(decoded.save->saveObjectsList[3].json, "{}");
    EXPECT_EQ(decoded.save->gameTime, 1234.5f);

    // Through the controller: records come back from the .NET file, and the file we write
    // from it reads in .NET with the untouched records as they were.
    EngineSettings settings;
    // The controller works on the file the peer just wrote, which is why that file is named "save"
    // in this folder.
    settings.dataFolder = folder_;
    Engine engine(settings);
    SaveController::SetTimeSource([] { return 0.0f; });
    SaveController::Init(0.0f, false, -1.0f);
    auto* level = SaveController::GetSaveObject<SimpleIntSave>("Level Number Save");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Value(), 7);
    // 1099313834 is the NameHash of "abc", so this also shows that a record can be fetched by hash
    // alone.
    EXPECT_EQ(SaveController::GetSaveObject<SimpleStringSave>(1099313834)->Value(),
              "h\xC3\xA9llo w\xC3\xB6rld \xE2\x9C\x93 \xE4\xBD\xA0\xE5\xA5\xBD \xF0\x9F\x98\x80");
    level->SetValue(8);
    SaveController::Save(true, false);

    std::string view = PeerRead(file);
    // -2005712790 is the hash of "Level Number Save". This record was fetched and changed, so it
    // carries the new value, while the records with hashes 42 and -2147483648 were left untouched
    // and must keep their text and flag.
    EXPECT_NE(view.find("container -2005712790 {\"value\":8} true\n"), std::string::npos) << view;
    EXPECT_NE(view.find("container 42 {} false\n"), std::string::npos) << view;
    EXPECT_NE(view.find("container -2147483648 <null> false\n"), std::string::npos) << view;  // null stays null
    EXPECT_NE(view.find("sameContainers yes\n"), std::string::npos) << view;
}

}  // namespace
}  // namespace Lumora
