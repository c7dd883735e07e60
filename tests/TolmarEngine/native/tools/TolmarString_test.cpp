#include "TolmarEngine/native/tools/TolmarString.h"

#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <string>

using test_support::checkReport;
using test_support::logs;

namespace {

// Declares the soft checks a test expects; `reported` then asks for each.
void expectChecks(std::initializer_list<const char*> expressions) {
    for (const char* e : expressions)
        logs().expectLog(checkReport(e));
}
bool reported(const char* expression) {
    return logs().contains(checkReport(expression));
}

TEST(String, GrowsInline47ThenHeap64Then128) {
    String s(std::string(47, 'x'));
    EXPECT_EQ(s.capacity(), 48u);
    const char* inlineData = s.data();

    s.push('x');
    EXPECT_EQ(s.capacity(), 64u);
    EXPECT_NE(s.data(), inlineData);
    s.append(std::string(15, 'y').c_str());
    EXPECT_EQ(s.length(), 63u);
    EXPECT_EQ(s.capacity(), 64u);
    s.push('z');
    EXPECT_EQ(s.capacity(), 128u);
    EXPECT_EQ(std::string(s.data()), std::string(48, 'x') + std::string(15, 'y') + "z");

    // Assignment keeps a big enough buffer; clear keeps it too.
    s = "short";
    EXPECT_EQ(s.capacity(), 128u);
    s.clear();
    EXPECT_EQ(s.capacity(), 128u);
    EXPECT_STREQ(s.data(), "");
}

TEST(String, MoveCopiesInlineTextAndTransfersHeapBuffer) {
    String small("inline");
    String movedSmall(std::move(small));
    EXPECT_STREQ(movedSmall.data(), "inline");
    EXPECT_TRUE(small.empty());
    EXPECT_EQ(movedSmall.capacity(), 48u);

    String big(std::string(100, 'b'));
    const char* heap = big.data();
    String movedBig(std::move(big));
    EXPECT_EQ(movedBig.data(), heap);
    EXPECT_EQ(movedBig.length(), 100u);
    EXPECT_TRUE(big.empty());
    EXPECT_EQ(big.capacity(), 48u);

    String target(std::string(70, 't'));
    target = std::move(movedBig);
    EXPECT_EQ(target.data(), heap);
    EXPECT_TRUE(movedBig.empty());
    movedBig = "reusable";
    EXPECT_STREQ(movedBig.data(), "reusable");
}

TEST(String, AppendingItselfSurvivesGrowth) {
    String s(std::string(40, 'a'));
    s.append(s);
    EXPECT_EQ(std::string(s.data()), std::string(80, 'a'));
    s.append(s.data() + 70, 10);
    EXPECT_EQ(s.length(), 90u);
}

TEST(String, ReplaceEveryOccurrenceOnce) {
    struct Case {
        const char *text, *from, *to, *result;
        bool replaced;
    };
    for (const Case& c : {
             Case{"aaa", "a", "aa", "aaaaaa", true},
             Case{"abcabc", "bc", "X", "aXaX", true},
             Case{"abc", "abc", "", "", true},
             Case{"abc", "", "x", "abc", false},
             Case{"abc", "d", "x", "abc", false},
             Case{"ab", "abc", "x", "ab", false},
         }) {
        String s(c.text);
        EXPECT_EQ(s.replace(c.from, c.to), c.replaced) << c.text << " " << c.from;
        EXPECT_STREQ(s.data(), c.result) << c.text << " " << c.from;
    }

    // Growth past the inline buffer in one go, and a string that is its own argument.
    String s(std::string(30, 'a'));
    EXPECT_TRUE(s.replace("a", "bcd"));
    EXPECT_EQ(std::string(s.data()), [] {
        std::string r;
        for (int i = 0; i < 30; ++i)
            r += "bcd";
        return r;
    }());
    String self("xyx");
    EXPECT_TRUE(self.replace(self, "[xyx]"));
    EXPECT_STREQ(self.data(), "[xyx]");
    EXPECT_TRUE(self.replace("x", self));
    EXPECT_STREQ(self.data(), "[[xyx]y[xyx]]");
}

TEST(String, TrimAndTrimLast) {
    String s("abc");
    EXPECT_TRUE(s.trim(1, 1));
    EXPECT_STREQ(s.data(), "ac");

    expectChecks({"toPos >= fromPos", "toPos < mLength", "!\"Invalid trim positions!\""});
    String t("abc");
    EXPECT_FALSE(t.trim(2, 1));
    EXPECT_STREQ(t.data(), "abc");
    EXPECT_TRUE(reported("toPos >= fromPos"));
    EXPECT_FALSE(reported("toPos < mLength"));
    EXPECT_TRUE(logs().contains("Additional info:\ntoPos: 1, fromPos: 2, length: 3\n"));
    EXPECT_FALSE(t.trim(0, 3));
    EXPECT_TRUE(reported("toPos < mLength"));
    EXPECT_TRUE(t.trim(0, 2));
    EXPECT_STREQ(t.data(), "");

    logs().expectLog(checkReport("!\"Invalid trimLast count!\""));
    String u("hello");
    EXPECT_TRUE(u.trimLast(2));
    EXPECT_STREQ(u.data(), "hel");
    EXPECT_FALSE(u.trimLast(4));
    EXPECT_TRUE(logs().contains("Additional info:\nnum: 4, length: 3\n"));
    EXPECT_STREQ(u.data(), "hel");
}

TEST(String, FindAndSubstr) {
    const String s("hello world");
    EXPECT_EQ(s.find("o"), 4u);
    EXPECT_EQ(s.find("o", 5), 7u);
    EXPECT_EQ(s.find(""), String::npos);
    EXPECT_EQ(s.find("o", 11), String::npos);
    EXPECT_EQ(s.find("xyz"), String::npos);
    EXPECT_EQ(s.findChar('l', 4), 9u);
    EXPECT_EQ(s.findChar('l', 99), String::npos);
    EXPECT_EQ(s.findLastChar('o'), 7u);
    EXPECT_EQ(s.findLastChar('q'), String::npos);
    EXPECT_STREQ(s.substr(6, 5).data(), "world");

    expectChecks({"substr", "!\"Invalid substring positions!\""});
    EXPECT_EQ(s.find(nullptr), String::npos);
    EXPECT_TRUE(reported("substr"));
    EXPECT_TRUE(s.substr(7, 5).empty());
    EXPECT_TRUE(logs().contains("Additional info:\nfromPos: 7, count: 5, length: 11\n"));
    EXPECT_TRUE(s.substr(0xFFFFFFF0u, 0x20).empty());
}

TEST(String, NumbersAndFormatting) {
    EXPECT_STREQ(String::fromFloat(2, 1.5f).data(), "1.50");
    EXPECT_STREQ(String::fromFloat(0, 2.5f).data(), "2");
    EXPECT_STREQ(String::fromFloat(255, 1.5f).data(), "1.500000");
    EXPECT_STREQ(String::fromInt(-7).data(), "-7");
    EXPECT_STREQ(String::fromUInt(4000000000u).data(), "4000000000");
    EXPECT_STREQ(String::fromInt64(-9000000000LL).data(), "-9000000000");
    EXPECT_STREQ(String::fromUInt64(18000000000000000000ULL).data(), "18000000000000000000");

    EXPECT_STREQ(String("%s_%d", "key", 3).data(), "key_3");
    EXPECT_STREQ(String("100%").data(), "100%");
    String s("a");
    s.appendFormat("-%d-%d", 1, 2);
    EXPECT_STREQ(s.data(), "a-1-2");
    EXPECT_STREQ(s.format("[%s]", s.data()), "[a-1-2]");
    EXPECT_STREQ((s + "!").data(), "[a-1-2]!");
}

TEST(String, FormatCutsTextsBeyondItsScratchBuffer) {
    logs().expectLog(checkReport("numChars < (int)bufLen"));
    const std::string longText(40000, 'q');
    String s;
    s.format("%s", longText.c_str());
    EXPECT_EQ(s.length(), String::kFormatBufferSize - 1);
    EXPECT_TRUE(reported("numChars < (int)bufLen"));
}

TEST(String, NullInputsReportAndLeaveTheStringAsItWas) {
    expectChecks({"v", "format", "str", "!\"Fail to get last from empty string!\""});
    const char* null = nullptr;
    EXPECT_TRUE(String(null).empty());
    EXPECT_TRUE(reported("v"));
    String s("kept");
    s.append(null);
    s.append(null, 3);
    s = null;
    // A null format is the case under test.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-security"
    s.appendFormat(null);
    EXPECT_STREQ(s.format(null), "kept");
#pragma GCC diagnostic pop
    EXPECT_TRUE(reported("format"));
    EXPECT_TRUE(reported("str"));
    EXPECT_EQ(String().last(), 0);
    EXPECT_EQ(s.last(), 't');
    s.assign(nullptr, 0);
    EXPECT_TRUE(s.empty());
}

TEST(String, LargeCapacityIsReportedAndStillAllocated) {
    logs().expectLog(checkReport("neededSize < 2 * 1024 * 1024"));
    String s;
    s.assign(std::string(2 * 1024 * 1024, 'm').data(), 2 * 1024 * 1024);
    EXPECT_EQ(s.length(), 2u * 1024 * 1024);
    EXPECT_EQ(s.capacity(), 2u * 1024 * 1024 + 64);
    EXPECT_TRUE(logs().contains("Additional info:\n2097216\n"));
}

TEST(String, CaseMappingInPlaceAndComparison) {
    String s("Grüße, ÄÖ");
    s.toUpper();
    EXPECT_STREQ(s.data(), "GRÜßE, ÄÖ");
    s.toLower();
    EXPECT_STREQ(s.data(), "grüße, äö");

    EXPECT_TRUE(String("abc") == "abc");
    EXPECT_TRUE(String("abc") != String("abd"));
    EXPECT_TRUE(String("abc") < String("abd"));
    EXPECT_FALSE(String("abc") == nullptr);
    EXPECT_TRUE(String::emptyString().empty());
}

} // namespace
