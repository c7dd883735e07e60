#include "TolmarEngine/native/tools/string_tools.h"

#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/base/paths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unordered_map>

using test_support::checkReport;
using test_support::logs;

namespace {

std::string utf8(char32_t cp) {
    return string_tools::wideToUtf8(std::wstring(1, wchar_t(cp)).c_str());
}

std::string bytesHex(const std::string& bytes) {
    std::string out;
    char buf[4];
    for (unsigned char b : bytes) {
        std::snprintf(buf, sizeof(buf), "%02X ", b);
        out += buf;
    }
    return out;
}

// Case pairs that came after the Unicode version our table follows (6.0):
// Python's newer database maps these code points and we, by design, do not.
// Made from every difference once and reviewed against the age of each
// character and of its partner; `since` is the later of the two.
struct Range {
    char32_t first, last;
    const char* since;
};
constexpr Range kNewerThanOurTable[] = {
    {0x025C, 0x025C, "7.0"},    {0x0261, 0x0261, "7.0"},    {0x0266, 0x0266, "6.1"},
    {0x026A, 0x026A, "9.0"},    {0x026C, 0x026C, "7.0"},    {0x0282, 0x0282, "12.0"},
    {0x0287, 0x0287, "7.0"},    {0x029D, 0x029D, "8.0"},    {0x029E, 0x029E, "7.0"},
    {0x037F, 0x037F, "7.0"},    {0x03F3, 0x03F3, "7.0"},    {0x0528, 0x052F, "7.0"},
    {0x10C7, 0x10C7, "6.1"},    {0x10CD, 0x10CD, "6.1"},    {0x10D0, 0x10FA, "11.0"},
    {0x10FD, 0x10FF, "11.0"},   {0x13A0, 0x13F5, "8.0"},    {0x13F8, 0x13FD, "8.0"},
    {0x1C80, 0x1C88, "9.0"},    {0x1C90, 0x1CBA, "11.0"},   {0x1CBD, 0x1CBF, "11.0"},
    {0x1D8E, 0x1D8E, "12.0"},   {0x2C2F, 0x2C2F, "14.0"},   {0x2C5F, 0x2C5F, "14.0"},
    {0x2CF2, 0x2CF3, "6.1"},    {0x2D27, 0x2D27, "6.1"},    {0x2D2D, 0x2D2D, "6.1"},
    {0xA698, 0xA69B, "7.0"},    {0xA792, 0xA793, "6.1"},    {0xA794, 0xA794, "12.0"},
    {0xA796, 0xA79F, "7.0"},    {0xA7AA, 0xA7AA, "6.1"},    {0xA7AB, 0xA7AD, "7.0"},
    {0xA7AE, 0xA7AE, "9.0"},    {0xA7B0, 0xA7B1, "7.0"},    {0xA7B2, 0xA7B7, "8.0"},
    {0xA7B8, 0xA7B9, "11.0"},   {0xA7BA, 0xA7BF, "12.0"},   {0xA7C0, 0xA7C1, "14.0"},
    {0xA7C2, 0xA7C6, "12.0"},   {0xA7C7, 0xA7CA, "13.0"},   {0xA7D0, 0xA7D1, "14.0"},
    {0xA7D6, 0xA7D9, "14.0"},   {0xA7F5, 0xA7F6, "13.0"},   {0xAB53, 0xAB53, "8.0"},
    {0xAB70, 0xABBF, "8.0"},    {0x104B0, 0x104D3, "9.0"},  {0x104D8, 0x104FB, "9.0"},
    {0x10570, 0x1057A, "14.0"}, {0x1057C, 0x1058A, "14.0"}, {0x1058C, 0x10592, "14.0"},
    {0x10594, 0x10595, "14.0"}, {0x10597, 0x105A1, "14.0"}, {0x105A3, 0x105B1, "14.0"},
    {0x105B3, 0x105B9, "14.0"}, {0x105BB, 0x105BC, "14.0"}, {0x10C80, 0x10CB2, "8.0"},
    {0x10CC0, 0x10CF2, "8.0"},  {0x118A0, 0x118DF, "7.0"},  {0x16E40, 0x16E7F, "11.0"},
    {0x1E900, 0x1E943, "9.0"},
};

bool newerThanOurTable(char32_t cp) {
    for (const Range& r : kNewerThanOurTable) {
        if (cp >= r.first && cp <= r.last)
            return true;
    }
    return false;
}

struct Expected {
    std::string upper, lower; // "=" maps to itself, "*" not comparable
};

std::unordered_map<char32_t, Expected> loadOracle() {
    std::ifstream in(test_support::sourceDir() + "/tests/fixtures/unicode/case_mappings.txt");
    std::unordered_map<char32_t, Expected> result;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string cp;
        Expected e;
        fields >> cp >> e.upper >> e.lower;
        result[char32_t(std::stoul(cp, nullptr, 16))] = e;
    }
    return result;
}

std::string expectedText(char32_t cp, const std::string& field) {
    return field == "=" ? utf8(cp) : utf8(char32_t(std::stoul(field, nullptr, 16)));
}

// Every code point against Python's unicodedata (through the committed fixture
// made by scripts/gen_case_oracle.py), mappings newer than our table aside.
TEST(StringTools, SimpleCaseMappingMatchesUnicodeDatabase) {
    const auto oracle = loadOracle();
    ASSERT_GT(oracle.size(), 2800u);
    int mismatches = 0;
    for (char32_t cp = 0; cp < 0x110000 && mismatches < 20; ++cp) {
        if ((cp >= 0xD800 && cp <= 0xDFFF) || newerThanOurTable(cp))
            continue;
        const std::string text = utf8(cp);
        const auto found = oracle.find(cp);
        const Expected e = found == oracle.end() ? Expected{"=", "="} : found->second;
        if (e.upper != "*" && string_tools::toUpper(text.c_str()) != expectedText(cp, e.upper)) {
            ADD_FAILURE() << std::hex << "upper U+" << uint32_t(cp) << ": "
                          << bytesHex(string_tools::toUpper(text.c_str()));
            ++mismatches;
        }
        if (e.lower != "*" && string_tools::toLower(text.c_str()) != expectedText(cp, e.lower)) {
            ADD_FAILURE() << std::hex << "lower U+" << uint32_t(cp) << ": "
                          << bytesHex(string_tools::toLower(text.c_str()));
            ++mismatches;
        }
    }
}

TEST(StringTools, CaseMappingKeepsInvalidBytesOnlyBeforeTheFirstChange) {
    EXPECT_EQ(string_tools::toUpper("ä"), "Ä");
    EXPECT_EQ(string_tools::toUpper("ß"), "ß");
    EXPECT_EQ(string_tools::toLower("ǅ"), "ǆ");
    EXPECT_EQ(string_tools::toUpper("ǅ"), "Ǆ");
    // An unchanged text comes back byte for byte, invalid bytes included.
    EXPECT_EQ(string_tools::toLower("abc\xFF\xC0\x80"), "abc\xFF\xC0\x80");
    EXPECT_EQ(string_tools::toLower("x\xFFY"), "x\xFFy");
    EXPECT_EQ(string_tools::toLower("X\xFFy"), "x\xEF\xBF\xBDy");
    // After a change: overlong, surrogate, beyond U+10FFFF and cut sequences
    // each give U+FFFD per byte.
    EXPECT_EQ(string_tools::toLower("A\xC0\x80"), "a\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(string_tools::toLower("A\xED\xA0\x80"), "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(string_tools::toLower("A\xF4\x90\x80\x80").size(), 13u);
    EXPECT_EQ(string_tools::toLower("A\xE2\x82"), "a\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(string_tools::toLower("A\xF0\x9F\x98\x80"), "a\xF0\x9F\x98\x80");
    EXPECT_EQ(string_tools::toLower(nullptr), "");

    std::string out = "untouched";
    EXPECT_FALSE(string_tools::toUpper("ABC 123", out));
    EXPECT_EQ(out, "untouched");
}

TEST(StringTools, WideConversionIsLenient) {
    EXPECT_EQ(string_tools::utf8ToWide("aé€😀"), std::wstring({L'a', 0xE9, 0x20AC, 0x1F600}));
    // Continuation bytes are not checked; a stray one stands for itself.
    EXPECT_EQ(string_tools::utf8ToWide("\xC3(x"), std::wstring({0xE8, L'x'}));
    EXPECT_EQ(string_tools::utf8ToWide("\x80z"), std::wstring({0x80, L'z'}));
    // A sequence cut by the end ends the result.
    EXPECT_EQ(string_tools::utf8ToWide("ab\xE2\x82"), L"ab");

    EXPECT_EQ(string_tools::wideToUtf8(L"aé€😀"), "aé€😀");
    const wchar_t surrogate[] = {0xD800, 0};
    EXPECT_EQ(string_tools::wideToUtf8(surrogate), "\xED\xA0\x80");
}

TEST(StringTools, AppendUtf8ChangesLengthAtEachBoundary) {
    struct Case {
        char32_t cp;
        const char* bytes;
    };
    const Case cases[] = {
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
    };
    for (const Case& c : cases) {
        std::string out = "x";
        string_tools::appendUtf8(out, c.cp);
        EXPECT_EQ(bytesHex(out), bytesHex(std::string("x") + c.bytes)) << std::hex << uint32_t(c.cp);
    }
}

TEST(StringTools, AUtf8PrefixEndsBetweenCodePoints) {
    // "a", then letters of two, three and four bytes.
    const std::string text = "a\xD1\x8F\xE2\x82\xAC\xF0\x9F\x98\x80";
    const size_t ends[] = {0, 1, 3, 6, 10};
    for (size_t bytes = 0; bytes <= text.size() + 1; ++bytes) {
        size_t want = 0;
        for (size_t end : ends)
            if (end <= bytes)
                want = end;
        EXPECT_EQ(string_tools::utf8Prefix(text, bytes), text.substr(0, want)) << bytes;
    }
    // Bytes that continue nothing are cut before too, never past the bound.
    EXPECT_EQ(string_tools::utf8Prefix("\x80\x80\x80", 2), "");
}

TEST(StringTools, FindNLooksOnlyInsideTheFirstBytes) {
    const char data[] = "\x00\x01<plist version";
    const size_t size = sizeof(data) - 1;
    EXPECT_EQ(string_tools::findN(data, "<plist", size), data + 2);
    EXPECT_EQ(string_tools::findN(data, "<plist", 8), data + 2);
    EXPECT_EQ(string_tools::findN(data, "<plist", 7), nullptr);
    EXPECT_EQ(string_tools::findN(data, "<plist", 3), nullptr);
    EXPECT_EQ(string_tools::findN(data, nullptr, size), nullptr);
}

TEST(StringTools, ReplaceAllSearchesAfterTheInsertedText) {
    struct Case {
        const char *text, *from, *to, *result;
    };
    for (const Case& c : {Case{"aaa", "a", "aa", "aaaaaa"}, Case{"a.b.c", ".", "::", "a::b::c"},
                          Case{"xyz", "", "q", "xyz"}, Case{"abab", "ab", "", ""}}) {
        std::string text = c.text;
        string_tools::replaceAll(text, c.from, c.to);
        EXPECT_EQ(text, c.result) << c.text;
    }
}

TEST(StringTools, NumbersAndFormat) {
    EXPECT_EQ(string_tools::toInt("42abc"), 42);
    EXPECT_EQ(string_tools::toInt(nullptr), 0);
    EXPECT_FLOAT_EQ(string_tools::toFloat("2.5"), 2.5f);
    EXPECT_DOUBLE_EQ(string_tools::toDouble("-0.125"), -0.125);
    EXPECT_EQ(string_tools::toInt64("-9000000000"), -9000000000LL);
    EXPECT_EQ(string_tools::toInt64("010"), 10);

    logs().expectLog(checkReport("numChars < (int)bufLen"));
    char buf[4];
    auto format = [&](const char* f, ...) {
        va_list args;
        va_start(args, f);
        const int n = string_tools::vformat(buf, sizeof(buf), f, args);
        va_end(args);
        return n;
    };
    EXPECT_EQ(format("%d", 12), 2);
    EXPECT_FALSE(logs().contains(checkReport("numChars < (int)bufLen")));
    EXPECT_EQ(format("%d", 12345), 5);
    EXPECT_STREQ(buf, "123");
    EXPECT_TRUE(logs().contains(checkReport("numChars < (int)bufLen")));
}

} // namespace
