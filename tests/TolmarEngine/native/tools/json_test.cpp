#include "TolmarEngine/native/tools/json.h"

#include "tests/TolmarEngine/native/oracle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

std::string roundTrip(const char* text) {
    auto value = json::parse(text);
    return value ? value->toString() : "<fail>";
}

TEST(Json, ReadsAndWritesCompactSortedText) {
    EXPECT_EQ(roundTrip(" { \"b\" : 1 , \"a\" : [ true , null ] } "), "{\"a\":[true,null],\"b\":1}");
    EXPECT_EQ(roundTrip("{\"k\":1,\"k\":2}"), "{\"k\":2}");
    EXPECT_EQ(roundTrip("[]"), "[]");
    EXPECT_EQ(roundTrip("{}"), "{}");
    EXPECT_EQ(roundTrip("[TRUE,Null,fAlse]"), "[true,null,false]");
}

TEST(Json, AcceptsAndRefuses) {
    const std::pair<const char*, const char*> cases[] = {
        {"1e3", "1000"},
        {"-0.5", "-0.5"},
        {"0.1", "0.1"},
        {"123456789012", "123456789012"},
        {"\"\\u0041\"", "\"A\""},
        {"\"\\u00e9\"", "\"\xC3\xA9\""},
        {"\"\\u4e2d\"", "\"\xE4\xB8\xAD\""},
        {"\"\\ud83d\\ude00\"", "\"\xF0\x9F\x98\x80\""},
        {"\"\\ud83d!\"", "\"\xEF\xBF\xBD!\""},
        {"\"a\tb\"", "\"a\\tb\""},
        {"01", "<fail>"},
        {"1.", "<fail>"},
        {"-", "<fail>"},
        {"1e", "<fail>"},
        {"tru", "<fail>"},
        {"\"a\nb\"", "<fail>"},
        {"\"\\x\"", "<fail>"},
        {"\"\\u12\"", "<fail>"},
        {"[1,]", "<fail>"},
        {"{\"a\" 1}", "<fail>"},
        {"{a:1}", "<fail>"},
        {"\"open", "<fail>"},
        {"", "<fail>"},
        {"  ", "<fail>"},
        {"1 2", "<fail>"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(roundTrip(text), expected) << text;
}

TEST(Json, HostileNumbersAndNestingEndQuickly) {
    // Huge exponents are the C library's problem, not a loop of a billion steps.
    auto big = json::parse("1e999999999");
    ASSERT_TRUE(big);
    EXPECT_TRUE(std::isinf(big->getNumber()));
    EXPECT_EQ(big->toString(), "null");
    EXPECT_EQ(json::parse("1e-999999999")->getNumber(), 0.0);
    EXPECT_DOUBLE_EQ(json::parse("3.141592653589793")->getNumber(), 3.141592653589793);

    const std::string ok = std::string(json::kMaxDepth, '[') + std::string(json::kMaxDepth, ']');
    EXPECT_TRUE(json::parse(ok.c_str()));
    const std::string deep(100000, '[');
    EXPECT_FALSE(json::parse(deep.c_str()));
}

TEST(Json, WriterEscapesAsPythonReadsBack) {
    std::string allBytes;
    for (int c = 1; c < 256; ++c)
        if (c < 0x80)
            allBytes += static_cast<char>(c);
    json::Value::Object members;
    members.emplace("ascii", json::Value(allBytes));
    members.emplace("utf8", json::Value("\xC3\xA9\xE4\xB8\xAD"));
    members.emplace("nums",
                    json::Value(json::Value::Array{json::Value(0.1), json::Value(-2), json::Value(1e300),
                                                   json::Value(std::numeric_limits<double>::infinity())}));
    members.emplace("nested",
                    json::Value(json::Value::Object{{"x", json::Value(false)}, {"y", json::Value()}}));
    const std::string text = json::Value(std::move(members)).toString();

    oracle::TempDir dir;
    oracle::writeFile(dir.file("ours.json"), text);
    const std::string script = "import json,sys\n"
                               "v=json.load(open(sys.argv[1],encoding='utf-8'))\n"
                               "exp={'ascii':''.join(chr(c) for c in range(1,128)),'utf8':'\\u00e9\\u4e2d',"
                               "'nums':[0.1,-2,1e300,None],'nested':{'x':False,'y':None}}\n"
                               "sys.exit(0 if v==exp else 1)\n";
    oracle::writeFile(dir.file("check.py"), script);
    EXPECT_EQ(oracle::run(oracle::python() + " " + dir.file("check.py") + " " + dir.file("ours.json")).status,
              0)
        << text;
    EXPECT_NE(text.find("\\u0001"), std::string::npos);
    EXPECT_NE(text.find("\\/"), std::string::npos);
}

TEST(Json, ReadsWhatPythonWrites) {
    oracle::TempDir dir;
    oracle::writeFile(dir.file("write.py"),
                      "import json\n"
                      "print(json.dumps({'a':[1,2.5,-3e-7,True,None],'s':'q\"\\\\/\\u00e9\\U0001F600\\n',"
                      "'o':{'z':{}}}, ensure_ascii=True, indent=2))\n");
    const auto written = oracle::run(oracle::python() + " " + dir.file("write.py"));
    ASSERT_EQ(written.status, 0);
    auto value = json::parse(written.out.c_str());
    ASSERT_TRUE(value) << written.out;
    const auto& root = value->getObject();
    EXPECT_EQ(root.at("s").getString(), "q\"\\/\xC3\xA9\xF0\x9F\x98\x80\n");
    EXPECT_DOUBLE_EQ(root.at("a").getArray()[2].getNumber(), -3e-7);
    EXPECT_TRUE(root.at("o").getObject().at("z").isObject());
}

} // namespace
