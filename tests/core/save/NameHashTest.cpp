#include "core/save/NameHash.h"

#include <gtest/gtest.h>

namespace Lumora {
namespace {

TEST(NameHash, MatchesKnownValues) {
    struct Case {
        const char* name;
        int32_t expected;
    };
    const Case cases[] = {
        {"", 371857150},
        {"abc", 1099313834},
        {"Level Number Save", -2005712790},  // a name already used in saves
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NameHash(std::string_view(c.name)), c.expected);
    }
}

TEST(NameHash, Utf8HashesItsUtf16CodeUnits) {
    struct Case {
        std::string_view utf8;
        std::u16string_view utf16;
    };
    const Case cases[] = {
        {"upgrades:Damage", u"upgrades:Damage"},
        {"caf\xC3\xA9", u"caf\u00E9"},                          // two-byte sequence
        {"\xE4\xBD\xA0\xE5\xA5\xBD", u"\u4F60\u597D"},          // three-byte sequences
        {"x\xF0\x9F\x98\x80y", u"x\xD83D\xDE00y"},              // beyond the BMP: a surrogate pair
        {"a\xFF" "b", u"a\uFFFDb"},                             // a byte that starts nothing
        {"a\xE4\xBD", u"a\uFFFD\uFFFD"},                        // a sequence cut short
        {std::string_view("ab\0cd", 5), u"ab"},                 // the walk stops at a zero unit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.utf8)));
        EXPECT_EQ(NameHash(c.utf8), NameHash(c.utf16));
    }
}

}  // namespace
}  // namespace Lumora
