// The toolkit's number, time, month and roman texts, and localized lookups.
#include "sources/Tools/UI/ui_tools.h"
#include "tests/sources/Tools/UI/library/ui_library_engine.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

#include <climits>
#include <ctime>

namespace ui_tools_texts_test {

using test_support::checkReport;
using test_support::logs;

class UIToolsTexts : public ui_library_test::UILibraryEngine {};

TEST_F(UIToolsTexts, ShortenedNumbersKeepTheGamesRounding) {
    const struct {
        long long value;
        const char* text;
    } cases[] = {{999, "999"},      {1000, "1K"},      {1005, "1K"},        {1050, "1.05K"}, {1234, "1.23K"},
                 {12345, "12.3K"},  {99999, "99.9K"},  {100000, "100K"},    {999999, "999K"}, {1000000, "1M"},
                 {1500000, "1.50M"}, {-1234, "-1.23K"}, {10500, "10.5K"},   {0, "0"},         {-999, "-999"}};
    for (const auto& c : cases)
        EXPECT_STREQ(ui_tools::numberToString(c.value, true).data(), c.text) << c.value;
    EXPECT_STREQ(ui_tools::numberToString(1234567, false).data(), "1234567");
    EXPECT_STREQ(ui_tools::numberToString(-1234567, false).data(), "-1234567");
}

TEST_F(UIToolsTexts, TheExtremesOfEveryWidthPrint) {
    EXPECT_STREQ(ui_tools::numberToString(LLONG_MIN, false).data(), "-9223372036854775808");
    EXPECT_STREQ(ui_tools::numberToString(LLONG_MIN, true).data(), "-9223372036854M");
    EXPECT_STREQ(ui_tools::numberToString(LLONG_MAX, true).data(), "9223372036854M");
    const unsigned long long above = (1ull << 63) + 1;
    EXPECT_STREQ(ui_tools::numberToString(above, false).data(), "9223372036854775809");
    EXPECT_STREQ(ui_tools::numberToString(above, true).data(), "9223372036854M");
    EXPECT_STREQ(ui_tools::numberToString(ULLONG_MAX, false).data(), "18446744073709551615");
    EXPECT_STREQ(ui_tools::numberToString(INT_MIN, false).data(), "-2147483648");
    EXPECT_STREQ(ui_tools::numberToString(UINT_MAX, false).data(), "4294967295");
    EXPECT_STREQ(ui_tools::numberToString(UINT_MAX, true).data(), "4294M");
}

TEST_F(UIToolsTexts, ClockShortAndLongTimes) {
    EXPECT_STREQ(ui_tools::timeToClockString(59, false).data(), "00:59");
    EXPECT_STREQ(ui_tools::timeToClockString(59, true).data(), "00:00:59");
    EXPECT_STREQ(ui_tools::timeToClockString(90000, false).data(), "25:00:00");
    EXPECT_STREQ(ui_tools::timeToClockString(-5, false).data(), "00:00");
    const struct {
        int64_t seconds;
        bool firstOnly;
        const char* text;
    } shortCases[] = {{3600, false, "1h"},         {3660, false, "1h 01m"},   {3660, true, "1h"},
                      {86400 + 1800, false, "1d"}, {90000, false, "1d 01h"},  {2 * 86400, false, "2d"},
                      {61, false, "1m 01s"},       {0, false, "0s"},          {45, false, "45s"}};
    for (const auto& c : shortCases)
        EXPECT_STREQ(ui_tools::timeToShortString(c.seconds, c.firstOnly).data(), c.text) << c.seconds;
    const struct {
        int64_t seconds;
        const char* text;
    } longCases[] = {{90061, "1d 01h 01m"}, {3723, "1h 02m 03s"}, {125, "2m 05s"}, {7, "7s"}, {86400, "1d 00h 00m"}};
    for (const auto& c : longCases)
        EXPECT_STREQ(ui_tools::timeToLongString(c.seconds).data(), c.text) << c.seconds;
}

TEST_F(UIToolsTexts, TimeAgoTakesTheLargestWholeUnit) {
    EXPECT_STREQ(ui_tools::timeAgoToString(59).data(), "just now");
    EXPECT_STREQ(ui_tools::timeAgoToString(60).data(), "1m ago");
    EXPECT_STREQ(ui_tools::timeAgoToString(7200 + 59).data(), "2h ago");
    EXPECT_STREQ(ui_tools::timeAgoToString(3 * 86400 + 3600).data(), "3d ago");
    ASSERT_TRUE(setLanguage("russian"));
    EXPECT_STREQ(ui_tools::timeAgoToString(3 * 86400).data(), "3д назад");
}

TEST_F(UIToolsTexts, MonthsDatesAndRomans) {
    EXPECT_STREQ(ui_tools::getMonthKey(3), "IDS_COMMON_DATE_MARCH");
    EXPECT_STREQ(ui_tools::monthAndNumberToString(12, 7).data(), "December-7");
    logs().expectLog(checkReport("monthNum > 0u && monthNum <= 12u"));
    EXPECT_STREQ(ui_tools::getMonthKey(13), "IDS_COMMON_DATE_JANUARY");
    EXPECT_STREQ(ui_tools::getMonthKey(0), "IDS_COMMON_DATE_JANUARY");
    EXPECT_EQ(logs().count(checkReport("monthNum > 0u && monthNum <= 12u")), 2u);

    // 1 March 2024 at noon, local time.
    std::tm local{};
    local.tm_year = 124, local.tm_mon = 2, local.tm_mday = 1, local.tm_hour = 12, local.tm_isdst = -1;
    const int64_t time = int64_t(std::mktime(&local));
    EXPECT_STREQ(ui_tools::dateToString(time, false).data(), "01.03.2024");
    EXPECT_STREQ(ui_tools::dateToString(time, true).data(), "01 March 2024");

    EXPECT_STREQ(ui_tools::toRoman(4), "IV");
    EXPECT_STREQ(ui_tools::toRoman(10), "X");
    EXPECT_STREQ(ui_tools::toRoman(0), "XXX");
    EXPECT_FALSE(logs().contains(checkReport("value <= 10")));
    logs().expectLog(checkReport("value <= 10"));
    EXPECT_STREQ(ui_tools::toRoman(11), "XXX");
    EXPECT_TRUE(logs().contains(checkReport("value <= 10")));
}

TEST_F(UIToolsTexts, MissingKeysShowAsThemselvesAndParametersFillTheirTags) {
    EXPECT_STREQ(ui_tools::localize("IDS_NOT_IN_ANY_TABLE"), "IDS_NOT_IN_ANY_TABLE");
    EXPECT_EQ(ui_tools::localizeWithParams("IDS_COMMON_TIME_AGO", {{"&time", "5m", {}, false}}), "5m ago");
}

} // namespace ui_tools_texts_test
