// Other players' profiles: loading the server's profile (stages over the
// campaign's difficulty levels, units with the league bonus, dropped empty
// resources, commanders and power), the copy of the player's own profile with
// its badges, and the bot written for replays, read back by protoc.
#include "TolmarEngine/native/common/localization.h"
#include "sources/CommonApi/PlayerInfo/AlienProfile.h"
#include "sources/CommonApi/PlayerInfo/own_profile.h"
#include "sources/CommonApi/Units/UnitBonuses.h"
#include "sources/CommonApi/Units/UnitsInventory.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/alien_profile.pb.h"
#include "tests/sources/Context/Protocol/Proto/proto_test_tools.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/commander_configs.h"
#include "tests/support/game/owner_fixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace alien_profile_test {

using gameAPI::AlienProfile;
using gameAPI::Country;
using gameAPI::Unit;
using test_support::checkReport;
using test_support::logs;
using R = gameAPI::resource::Type;

class AlienProfiles : public game_test::CommanderConfigTest {
protected:
    void SetUp() override {
        CommanderConfigTest::SetUp();
        game_test::installBundleConfig(28, "game");
        gameAPI::power_calc::init();
        campaign::api::CampaignFacts::setCountryByName(
            [](const char* name) { return static_cast<uint32_t>(gameAPI::countryFromString(name)); });
        message = game_test::ownerFixture<proto_vantor::AlienProfile>("alien_profile.textproto");
    }
    void TearDown() override {
        campaign::api::CampaignFacts::setCountryByName(nullptr);
        gameAPI::own_profile::setSource(nullptr);
        alliances::api::setOwnMemberSource(nullptr);
        CommanderConfigTest::TearDown();
    }

    // The profile's power counted afresh: the four strongest commanders of
    // the fixture (five distinct kinds) and every unit.
    static uint64_t expectedPower(const AlienProfile& profile) {
        std::vector<uint32_t> commanders;
        for (const auto& commander : profile.getCommanders()->getCommanders())
            commanders.push_back(commander->getPower(0, gameAPI::Commander::Tier::Num));
        std::sort(commanders.rbegin(), commanders.rend());
        uint64_t power = 0;
        for (size_t i = 0; i < std::min<size_t>(4, commanders.size()); ++i)
            power += commanders[i];
        for (const auto& unit : profile.getUnits())
            power += unit.getUnit().getPower();
        return power;
    }

    proto_vantor::AlienProfile message;
};

TEST_F(AlienProfiles, LoadsTheServersProfile) {
    const std::string tooMany = checkReport("units.size() <= 7");
    logs().expectLog(tooMany);
    AlienProfile profile;
    EXPECT_TRUE(profile.load(message));
    EXPECT_EQ(logs().count(tooMany), 1u);
    EXPECT_STREQ(profile.getAccountId().data(), "acc-7781");
    EXPECT_STREQ(profile.getName().data(), "Wolf");
    EXPECT_STREQ(profile.getServer().data(), "2");
    EXPECT_EQ(profile.getLanguage(), localization::getLanguageByName("eng"));
    EXPECT_EQ(profile.getLevel(), 31u);
    EXPECT_EQ(profile.getAvatar(), 12u);
    EXPECT_EQ(profile.getAllUnitsPower(), 912345u);
    EXPECT_EQ(profile.getWarBasePower(), 4567u);
    EXPECT_EQ(profile.getStageIndex(), 0u) << "stage 0 is no progress";
    EXPECT_EQ(profile.getCountry(), Country::Num);
    EXPECT_EQ(profile.getMission(), 0u);
    EXPECT_EQ(profile.getUpdateTime(), 1700000123);
    EXPECT_FALSE(profile.isBot());

    ASSERT_EQ(profile.getUnits().size(), 7u) << "the first seven of eight, as shown";
    for (const auto& unit : profile.getUnits()) {
        ASSERT_NE(unit.getUnit().getBonuses(), nullptr);
        EXPECT_EQ(unit.getUnit().getBonuses()->leagueBonus, 23.0f);
    }
    EXPECT_EQ(profile.getResources().entries(),
              (std::vector<gameAPI::ResourceInfo>{{R::Gold, 100}, {R::RatingArenaFirstPlaceBadge, 1}}))
        << "the empty money is dropped";
    ASSERT_NE(profile.getCommanders(), nullptr);
    EXPECT_EQ(profile.getCommanders()->getCommanders().size(), 5u);
    EXPECT_STREQ(profile.getAllianceMember().getAlliance()->getTitle().data(), "Iron Wolves");
    EXPECT_EQ(profile.getAllianceMember().getMemberType(), alliances::api::AlliancePlayer::ViceLeader);

    EXPECT_EQ(profile.getPower(), expectedPower(profile));
    EXPECT_GT(profile.getPower(), 0u);
    const AlienProfile copy = profile;
    EXPECT_EQ(copy.getCommanders(), profile.getCommanders()) << "copies share the commanders";
    EXPECT_EQ(copy.getBonuses(), profile.getBonuses());
}

// The stage is counted over all difficulty levels: the bundle's twenty
// stages from tutorial_1, then eighteen from france. A number that is none of
// them, past the last or below the first, is no campaign place.
TEST_F(AlienProfiles, StagesBecomeCountriesOverTheDifficultyLevels) {
    struct Case {
        int32_t currentStage;
        uint32_t stage;
        Country country;
    };
    logs().expectLog(checkReport("units.size() <= 7"));
    logs().expectLog(checkReport("false"));
    for (const Case& c :
         {Case{1, 0, Country(0)}, Case{5, 4, Country(4)}, Case{20, 19, Country(19)}, Case{21, 20, Country(2)},
          Case{22, 21, Country(3)}, Case{39, 0, Country::Num}, Case{INT32_MAX, 0, Country::Num},
          Case{-1, 0, Country::Num}, Case{INT32_MIN, 0, Country::Num}}) {
        message.mutable_campaign_info()->set_current_stage(
            proto_vantor::campaign::CampaignStageType(c.currentStage));
        message.mutable_campaign_info()->set_current_mission(c.country == Country::Num ? UINT32_MAX : 4u);
        AlienProfile profile;
        profile.load(message);
        EXPECT_EQ(profile.getStageIndex(), c.stage) << c.currentStage;
        EXPECT_EQ(profile.getCountry(), c.country) << c.currentStage;
        EXPECT_EQ(profile.hasCampaignProgress(), c.country != Country::Num) << c.currentStage;
        EXPECT_EQ(profile.getMission(), c.country == Country::Num ? 0u : 4u) << c.currentStage;
    }
    EXPECT_TRUE(logs().contains("Unknown difficulty for stage: 38"));
}

// Another player's numbers are the server's: his powers are held to the 32
// bits of the game's own, and of a squad of 200,000 only the seven a profile
// shows are read.
TEST_F(AlienProfiles, PowersAndSquadsAreHeldToWhatTheGameShows) {
    message.set_all_units_power(UINT64_MAX);
    message.set_war_base_power(uint64_t(UINT32_MAX) + 1);
    const proto_vantor::EquippedUnit first = message.equipped_units(0);
    message.clear_equipped_units();
    for (int i = 0; i < 200000; ++i)
        *message.add_equipped_units() = first;
    const std::string tooMany = checkReport("units.size() <= 7");
    logs().expectLog(tooMany);
    AlienProfile profile;
    ASSERT_TRUE(profile.load(message));
    EXPECT_EQ(logs().count(tooMany), 1u);
    EXPECT_EQ(profile.getAllUnitsPower(), UINT32_MAX);
    EXPECT_EQ(profile.getWarBasePower(), UINT32_MAX);
    EXPECT_EQ(profile.getUnits().size(), AlienProfile::kMaxUnits);
    EXPECT_EQ(profile.getPower(), expectedPower(profile));
}

// Another player's commanders are not the player's own: their power counts
// while the player's commanders are not loaded yet, and takes no uid.
TEST_F(AlienProfiles, PowerCountsTheCommandersWithoutThePlayersOwnUids) {
    logs().expectLog(checkReport("units.size() <= 7"));
    gameAPI::Commander::initSystem(0);
    AlienProfile profile;
    ASSERT_TRUE(profile.load(message));
    EXPECT_EQ(profile.getPower(), expectedPower(profile));
    EXPECT_EQ(gameAPI::Commander::getLastUID(true), 0u);
    const std::vector<gameAPI::Commander> held = profile.getCommanders()->getStrongestAsHeld(4);
    std::set<uint32_t> uids;
    for (const gameAPI::Commander& commander : held)
        uids.insert(commander.getUID());
    EXPECT_EQ(uids.size(), 4u);
    for (const uint32_t uid : uids)
        EXPECT_TRUE(uid >= 400 && uid <= 404) << uid << " is not a uid the server named";
}

class OwnProfileCopy : public AlienProfiles {
protected:
    void SetUp() override {
        AlienProfiles::SetUp();
        commanders = std::make_shared<gameAPI::CommandersInventory>();
        commanders->loadCommanders(message.commanders());
        // Nine kinds, one of them twice: the copy holds the seven strongest kinds.
        for (Unit::Name name :
             {Unit::Name::T34, Unit::Name::Kv1, Unit::Name::PanzerIv, Unit::Name::UssrInfantry,
              Unit::Name::Su76, Unit::Name::Snipers, Unit::Name::Zis3, Unit::Name::Js2,
              Unit::Name::Paratroopers, Unit::Name::T34}) {
            game_test::setConfigFloat(65, std::string("stats.") + Unit::nameToString(name), "hp",
                                      100.0f + 10.0f * static_cast<float>(name));
            Unit unit;
            ASSERT_TRUE(unit.init(name, Unit::Tier::Common, 1, false));
            ASSERT_TRUE(units.addUnit(unit));
        }
        member.load(message.alliance_info());
        gameAPI::own_profile::setSource([this](gameAPI::own_profile::Facts& facts) {
            facts.accountId = "own-1";
            facts.displayName = "Me";
            facts.server = "eu-1";
            facts.level = 12;
            facts.avatar = 3;
            facts.power = 5555;
            facts.units = &units;
            facts.commanders = commanders;
            facts.resources = &resources;
            return true;
        });
    }

    gameAPI::UnitsInventory units;
    std::shared_ptr<gameAPI::CommandersInventory> commanders;
    gameAPI::Resources resources;
    alliances::api::AlliancePlayer member;
};

TEST_F(OwnProfileCopy, CopiesThePlayersStrongestKindsAndBadges) {
    for (uint64_t days : {6u, 7u}) {
        resources = {{R::Gold, 500},
                     {R::BadgeLoginDaysInRow, days},
                     {R::BadgeCampaignDiff1, 0},
                     {R::BadgeCampaignDiff2, 1}};
        AlienProfile profile;
        profile.fillFromOwnProfile();
        const std::vector<gameAPI::ResourceInfo> expected =
            days == 6
                ? std::vector<gameAPI::ResourceInfo>{{R::BadgeCampaignDiff2, 1}}
                : std::vector<gameAPI::ResourceInfo>{{R::BadgeLoginDaysInRow, 7}, {R::BadgeCampaignDiff2, 1}};
        EXPECT_EQ(profile.getResources().entries(), expected) << days << " days";
    }

    AlienProfile profile;
    profile.fillFromOwnProfile();
    EXPECT_STREQ(profile.getAccountId().data(), "own-1");
    EXPECT_STREQ(profile.getName().data(), "Me");
    EXPECT_EQ(profile.getLevel(), 12u);
    EXPECT_EQ(profile.getAllUnitsPower(), 5555u);
    EXPECT_EQ(profile.getCommanders(), commanders) << "the player's own inventory, shared";
    ASSERT_EQ(profile.getUnits().size(), 7u);
    std::set<Unit::Name> kinds;
    for (const auto& unit : profile.getUnits())
        kinds.insert(unit.getUnit().getName());
    EXPECT_EQ(kinds.size(), 7u) << "distinct kinds";
    EXPECT_EQ(profile.getPower(), expectedPower(profile));
    EXPECT_TRUE(profile.getAllianceMember().isEmpty()) << "in no alliance";
    EXPECT_FALSE(profile.isBot());

    alliances::api::setOwnMemberSource([this] { return &member; });
    profile.fillFromOwnProfile();
    EXPECT_EQ(profile.getAllianceMember().getAlliance(), member.getAlliance());
}

// A nameless copy of the player fights as a bot; the replay writer's message
// carries the flag, as protoc reads it from the bytes.
TEST_F(OwnProfileCopy, ANamelessCopyIsWrittenAsABot) {
    AlienProfile profile;
    profile.fillFromOwnProfile();
    profile.setName("");
    EXPECT_TRUE(profile.isBot());
    EXPECT_STREQ(profile.getName().data(), "");

    proto_vantor::AlienProfile written;
    profile.toProto(&written);
    const auto decoded = proto_test::Protoc::decode("proto_vantor.AlienProfile", "alien_profile.proto",
                                                    written.SerializeAsString());
    ASSERT_TRUE(decoded.has_value());
    EXPECT_NE(decoded->find("is_bot: true"), std::string::npos) << *decoded;
    EXPECT_NE(decoded->find("account_id: \"own-1\""), std::string::npos);
    EXPECT_EQ(decoded->find("name:"), std::string::npos) << "an empty name is not on the wire";
    EXPECT_EQ(decoded->find("equipped_units"), std::string::npos) << "units are not written";
    EXPECT_EQ(decoded->find("campaign_info"), std::string::npos) << "no country without a campaign";

    AlienProfile loaded;
    logs().expectLog(checkReport("units.size() <= 7"));
    loaded.load(message);
    proto_vantor::AlienProfile again;
    message.mutable_campaign_info()->set_current_stage(proto_vantor::campaign::CampaignStageType(22));
    loaded.load(message);
    loaded.toProto(&again);
    EXPECT_EQ(static_cast<int>(again.campaign_info().current_stage()), 4) << "written as country + 1";
    EXPECT_EQ(again.campaign_info().current_mission(), 4u);
    EXPECT_FALSE(again.is_bot());
}

TEST_F(AlienProfiles, WithoutTheOwnProfileNothingIsCopied) {
    logs().expectLog(checkReport("!\"Fail to \" \"own_profile::get(facts)\"\" !!!\""));
    AlienProfile profile;
    profile.fillFromOwnProfile();
    EXPECT_TRUE(profile.getUnits().empty());
    EXPECT_EQ(profile.getCountry(), Country::Num);
}

} // namespace alien_profile_test
