// Scientists: names against the protocol's own enumeration, factions,
// and protocol numbers.
#include "sources/CommonApi/Scientists/Scientist.h"
#include "sources/Context/Protocol/Proto/journals.pb.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace scientists_test {

using gameAPI::Scientist;
using gameAPI::Unit;
using test_support::checkReport;
using test_support::logs;
using Name = Scientist::Name;

TEST(Scientists, NamesAreTheProtocolsLowerCased) {
    const auto* descriptor = proto_vantor::journals::ScienceJournalItemType_descriptor();
    ASSERT_EQ(descriptor->value_count(), 19);
    for (int i = 0; i < 18; ++i) {
        std::string expected = descriptor->FindValueByNumber(i + 1)->name();
        std::transform(expected.begin(), expected.end(), expected.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        EXPECT_EQ(Scientist::nameToString(Name(i)), expected);
        EXPECT_EQ(Scientist::nameToProto(Name(i)), i + 1);
        EXPECT_EQ(Scientist::nameFromProto(i + 1), Name(i));
    }
}

TEST(Scientists, FactionsAndProtocolNumbers) {
    struct Case {
        Name name;
        Unit::Faction faction;
    };
    for (const Case& c :
         {Case{Name(0), Unit::Faction::Ussr}, Case{Name(4), Unit::Faction::Ussr},
          Case{Name(5), Unit::Faction::America}, Case{Name(9), Unit::Faction::America},
          Case{Name(10), Unit::Faction::UnitedKingdom}, Case{Name(14), Unit::Faction::UnitedKingdom},
          Case{Name(15), Unit::Faction::Germany}, Case{Name(17), Unit::Faction::Germany}})
        EXPECT_EQ(Scientist::getFaction(c.name), c.faction) << static_cast<int>(c.name);

    const std::string invalid = checkReport("!\"Invalid \" \"Name\" \" enum value!!!\"");
    logs().expectLog(invalid);
    EXPECT_EQ(Scientist::nameFromProto(0), Name::Num);
    EXPECT_EQ(Scientist::nameFromProto(19), Name::Num);
    EXPECT_EQ(Scientist::nameToProto(Name(17)), 18);
    EXPECT_EQ(Scientist::nameToProto(Name::Num), 0);
    EXPECT_EQ(Scientist::getFaction(Name::Num), Unit::Faction::Num);
    EXPECT_STREQ(Scientist::nameToString(Name::Num), "");
    EXPECT_EQ(logs().count(invalid), 5u);
    EXPECT_TRUE(logs().contains("value '18'"));
}

} // namespace scientists_test
