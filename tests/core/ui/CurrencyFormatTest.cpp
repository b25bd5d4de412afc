#include "core/ui/CurrencyFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace Lumora {
namespace {

TEST(CurrencyFormatTest, ShortLabels) {
    struct Case {
        int32_t value;
        const char* expected;
    };
    const Case cases[] = {
        {999, "999"},              // below 1000: plain
        {-5, "-5"},                // negative: plain
        {-5000, "-5000"},          // negative thousands are not shortened
        {1000, "1K"},              // "1.00": both zeros and the separator go
        {1500, "1.5K"},            // "1.50": one zero goes
        {1050, "1.05K"},           // 1.05 is 1.04999995 as a float
        {1005, "1.01K"},           // 1.00499999 as a float: rounded at 7 digits, not "1K"
        {1125, "1.13K"},           // an exact half rounds away from zero
        {9999, "10K"},             // rounding carries into the next range: "10.00"
        {12000, "12K"},            // "12.0"
        {12345, "12.3K"},
        {99950, "100K"},           // "100.0"
        {123456, "123K"},
        {999999, "999K"},          // from 100 on the integer part is kept, never rounded up
        {1000000, "1M"},
        {1234567, "1.23M"},
        {2000000000, "2B"},
        {std::numeric_limits<int32_t>::max(), "2.15B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(CurrencyFormat::Format(c.value), c.expected);
    }
}

TEST(CurrencyFormatTest, SuffixesOutsideTheTableAreEmpty) {
    EXPECT_EQ(CurrencyFormat::GetDigits(-1), "");
    EXPECT_EQ(CurrencyFormat::GetDigits(0), "");
    EXPECT_EQ(CurrencyFormat::GetDigits(4), "T");
    EXPECT_EQ(CurrencyFormat::GetDigits(5), "Qa");
    EXPECT_EQ(CurrencyFormat::GetDigits(6), "");
}

}  // namespace
}  // namespace Lumora
