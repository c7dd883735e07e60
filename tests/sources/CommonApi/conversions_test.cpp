// The common model's conversions of game values to protocol numbers: one
// higher inside the range, 0 with the model's report outside it.
#include "sources/CommonApi/Commanders/Commander.h"
#include "sources/CommonApi/Medal/Medal.h"
#include "sources/CommonApi/Resources/resource.h"
#include "sources/CommonApi/Units/Unit.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using gameAPI::Unit;
using test_support::checkReport;
using test_support::logs;

TEST(Conversions, AddOneInsideTheRangeAndReportZeroOutsideIt) {
    const struct {
        const char* name;
        std::function<int(int)> convert;
        int count;
        const char* enumName;
        const char* file;
    } cases[] = {
        {"resource", [](int v) { return int(gameAPI::resource::typeToProto(gameAPI::resource::Type(v))); },
         227, "Type", "Resources/resource.cpp"},
        {"faction", [](int v) { return int(Unit::factionToProto(Unit::Faction(v))); }, 6, "Faction",
         "Units/Unit.cpp"},
        {"unit name", [](int v) { return int(Unit::nameToProto(Unit::Name(v))); }, 78, "Name",
         "Units/Unit.cpp"},
        {"unit class", [](int v) { return int(Unit::typeToProto(Unit::Type(v))); }, 3, "Type",
         "Units/Unit.cpp"},
        {"attribute", [](int v) { return int(Unit::attributeToProto(Unit::Attribute(v))); }, 28, "Attribute",
         "Units/Unit.cpp"},
        {"medal", [](int v) { return int(gameAPI::Medal::typeToProto(gameAPI::Medal::Type(v))); }, 24, "Type",
         "Medal/Medal.cpp"},
        {"commander name",
         [](int v) { return int(gameAPI::Commander::nameToProto(gameAPI::Commander::Name(v))); }, 40, "Name",
         "Commanders/Commander.cpp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string report =
            checkReport(std::string("!\"Invalid \" \"") + c.enumName + "\" \" enum value!!!\"");
        logs().clear();
        EXPECT_EQ(c.convert(0), 1);
        EXPECT_EQ(c.convert(c.count - 1), c.count);
        EXPECT_EQ(logs().count(report), 0u);

        logs().expectLog(report);
        for (int invalid : {c.count, -1}) {
            logs().clear();
            logs().expectLog(report);
            EXPECT_EQ(c.convert(invalid), 0);
            EXPECT_EQ(logs().count(report), 1u);
            EXPECT_TRUE(logs().contains("value '" + std::to_string(invalid) + "'"));
            EXPECT_TRUE(logs().contains(std::string(c.file) + " at line"));
        }
    }
}

} // namespace
