#include "platform/host/payload.h"

#include <gtest/gtest.h>

namespace payload_test {

using Values = std::map<std::string, std::string>;

TEST(PayloadTest, FlatObjectsKeepTheirValuesAsText) {
    struct Case {
        const char* json;
        Values values;
    };
    for (const Case& c :
         {Case{"{}", {}}, Case{R"( { "a" : "x" } )", {{"a", "x"}}},
          Case{R"({"n": -12.5e1, "t": true, "f": false})", {{"n", "-12.5e1"}, {"t", "true"}, {"f", "false"}}},
          Case{R"({"q": "say \"hi\"\n\u00e9\u20ac"})", {{"q", "say \"hi\"\n\xC3\xA9\xE2\x82\xAC"}}},
          Case{R"({"a": "1", "a": "2"})", {{"a", "2"}}}}) {
        std::string error;
        const auto values = host::parsePayload(c.json, error);
        ASSERT_TRUE(values) << c.json << ": " << error;
        EXPECT_EQ(*values, c.values) << c.json;
    }
}

TEST(PayloadTest, AnythingElseIsRefusedWithWhere) {
    for (const char* json :
         {"", "[]", "{", R"({"a"})", R"({"a": })", R"({"a": {"b": 1}})", R"({"a": [1]})", R"({"a": null})",
          R"({"a": "x",})", R"({"a": "x"} extra)", R"({a: "x"})", R"({"a": "\ud800"})", R"({"a": "\q"})",
          R"({"a": nan})", R"({"a": +1})", "{\"a\": \"line\nbreak\"}", R"({"a": "unterminated)"}) {
        std::string error;
        EXPECT_FALSE(host::parsePayload(json, error)) << json;
        EXPECT_NE(error.find("at offset"), std::string::npos) << json;
    }
}

} // namespace payload_test
