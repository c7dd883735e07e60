// The player's profile in the game context: its load from the typical owner
// enter, resource limits with their events, spending, lookups by uid, power,
// and the getters without a profile.
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/elements.h"
#include "sources/CommonApi/Units/power_calc.h"
#include "sources/CommonApi/player_gameplay.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Services/gdpr/gdpr_api.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/owner_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace player_profile_test {

using gameAPI::ResourceInfo;
using gameAPI::resource::Type;
using proto_vantor::OwnerEnterResponse;
using test_support::logs;

constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();

// The profile's events in the order they came, as "<id> <type> [amount]
// [reason]".
struct ProfileEvents : event::SmartListener {
    std::vector<std::string> seen;

    ProfileEvents() {
        regEvent<game_event::Id::ResourceChanged>(
            [this](int type) { seen.push_back("167 " + std::to_string(type)); });
        regEvent<game_event::Id::ResourceAdded>([this](const ResourceInfo* added) {
            seen.push_back("175 " + std::to_string(static_cast<int>(added->type)) + " " +
                           std::to_string(added->amount));
        });
        regEvent<game_event::Id::ResourcesSpent>([this](const int* type) {
            const auto* spent = reinterpret_cast<const PlayerProfile::SpendInfo*>(type);
            seen.push_back("174 " + std::to_string(spent->type) + " " + std::to_string(spent->amount) + " " +
                           spent->reason);
        });
        regEvent<game_event::Id::GameplayTypeSet>(
            [this](int type) { seen.push_back("275 " + std::to_string(type)); });
    }
};

std::string type(Type t) {
    return std::to_string(static_cast<int>(t));
}

// Installs config `index` as a dictionary holding `key` with `value`.
void installConfig(unsigned index, const char* key, const std::function<void(plist::Elem)>& fill) {
    plist::Element* root = plist::createElement(plist::tDict, nullptr, nullptr, false);
    fill(plist::Elem(root).addDict(key));
    ASSERT_TRUE(config::set(index, root, nullptr));
}

class Profile : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        typical = game_test::ownerFixture<OwnerEnterResponse>("enter_typical.textproto");
    }
    // The context entered with `response`; its profile.
    PlayerProfile& enter(const OwnerEnterResponse& response) {
        beginSession();
        enterOwner(response);
        EXPECT_NE(PlayerProfile::getInstance(), nullptr);
        return PlayerProfile::get();
    }
    // Gold limited to 1000 by the "game" config.
    static void limitGold() {
        installConfig(28, "resources_limit", [](plist::Elem limits) { limits.addInt("gold", 1000); });
    }

    OwnerEnterResponse typical;
};

TEST_F(Profile, LoadsTheTypicalOwnerState) {
    auto* resources = typical.mutable_profile()->mutable_resources();
    auto* zero = resources->Add();
    zero->set_resource_type(proto_vantor::FOLDERS);
    zero->set_amount(0);
    auto* exp = resources->Add();
    exp->set_resource_type(static_cast<proto_vantor::ResourceType>(static_cast<int>(Type::PlayerExp) + 1));
    exp->set_amount(5);
    typical.mutable_segments()->set_create_gameplay(proto_vantor::segments::VYX);
    typical.mutable_ab_testing_params()->set_battle_scale(1.5f);
    logs().expectLog("mResources[gameAPI::resource::Type::PlayerExp] == 0");
    ProfileEvents events;

    PlayerProfile& profile = enter(typical);
    EXPECT_TRUE(logs().contains("mResources[gameAPI::resource::Type::PlayerExp] == 0"));
    const gameAPI::Resources& held = PlayerProfile::getResources();
    EXPECT_EQ(held.getAmount(Type::Gold), 540u);
    EXPECT_EQ(held.getAmount(Type::Folders), 4u) << "the zero entry is skipped";
    EXPECT_EQ(held.getAmount(Type::PlayerExp), 5u + 310u);
    EXPECT_EQ(held.getAmount(Type::VipPoints), 340u);
    EXPECT_EQ(profile.getPlayerLevel().getLevel(), 18u);
    EXPECT_STREQ(profile.getAccount().getName().data(), "Kestrel");
    EXPECT_EQ(profile.getAccount().getAvatarNum(), 3);
    EXPECT_EQ(profile.getSettings().getSoundVolume(), 80u);
    EXPECT_TRUE(profile.getSettings().isPushEnabled(PlayerSettings::PushEventType::GameEvents));
    EXPECT_FLOAT_EQ(profile.getABTest().getBattleScale(), 1.5f);
    EXPECT_EQ(PlayerSettings::get(), &profile.getSettings());
    EXPECT_EQ(PlayerABTest::get(), &profile.getABTest());

    const gameAPI::UnitsInventory& units = PlayerProfile::getUnitsInventory();
    EXPECT_EQ(units.getUnits().size(), 5u);
    EXPECT_TRUE(units.isMain());
    ASSERT_NE(PlayerProfile::getUnit(11, true), nullptr);
    EXPECT_TRUE(PlayerProfile::getUnit(11, true)->isOwnerUnit());
    bool wearsItsEquipment = false;
    for (int slot = 0; slot < static_cast<int>(gameAPI::Unit::EquipSlot::Num); ++slot)
        wearsItsEquipment |=
            PlayerProfile::getUnit(11, true)->getEquipUid(gameAPI::Unit::EquipSlot(slot)) == 101;
    EXPECT_TRUE(wearsItsEquipment) << "units find the equipment they wear";
    EXPECT_TRUE(PlayerProfile::getInventory().isMain());
    EXPECT_NE(PlayerProfile::getEquip(102), nullptr);
    EXPECT_NE(PlayerProfile::getMedal(21), nullptr);
    EXPECT_TRUE(PlayerProfile::getCommandersInventory()->isMain());
    EXPECT_EQ(PlayerProfile::getCommandersInventory()->getCommanders().size(),
              static_cast<size_t>(typical.profile().commanders().commanders_size()));
    EXPECT_EQ(gameAPI::Commander::getLastUID(false), typical.profile().commanders().base_uid());

    EXPECT_EQ(profile.getGameplayType(), PlayerProfile::kGameplayVYX);
    EXPECT_EQ(events.seen.back(), "275 3");
}

TEST_F(Profile, TheGameplayTypeComesFromTheSegmentsOrStays) {
    struct Case {
        int createGameplay; // -1: no segments message
        int expected;
    };
    PlayerProfile profile;
    const Case cases[] = {{2, 2}, {1, 2}, {3, 1}, {-1, 1}, {4, 3}, {5, 3}, {0, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.createGameplay);
        OwnerEnterResponse response;
        response.mutable_ab_testing_params()->set_battle_scale(1);
        if (c.createGameplay >= 0)
            response.mutable_segments()->set_create_gameplay(
                static_cast<proto_vantor::segments::GameplayType>(c.createGameplay));
        ProfileEvents events;
        ASSERT_TRUE(profile.load(response));
        EXPECT_EQ(profile.getGameplayType(), c.expected);
        EXPECT_EQ(events.seen, std::vector<std::string>{"275 " + std::to_string(c.expected)});
    }
    EXPECT_EQ(PlayerProfile().getGameplayType(), 0);
}

// The agreements service learns the server's terms from a profile that
// loaded, not before.
TEST_F(Profile, TheConsentServiceLearnsOfTheAgreementsFromALoadedProfile) {
    gdpr::api::init();
    typical.mutable_gdpr_info()->set_gdpr_min_hq_level(9);
    typical.mutable_gdpr_info()->set_gdpr_accept_expired_datetime(1800000000);
    enter(typical);
    EXPECT_EQ(gdpr::api::getMinHqLevel(), 9u);
    EXPECT_EQ(gdpr::api::getAcceptExpiredTime(), 1800000000u);
    gdpr::api::shutdown();
}

// The collections of the typical owner: units and commanders in uid order,
// main and the owner's, the uid counters left at the server's bases, and the
// gameplay type readable by the game model.
TEST_F(Profile, LoadsTheOwnersCollections) {
    auto collections = game_test::ownerFixture<OwnerEnterResponse>("collections_typical.textproto");
    collections.mutable_segments()->set_create_gameplay(proto_vantor::segments::BASE_DEFENSE);
    EXPECT_EQ(gameAPI::player_gameplay::getType(), 0) << "no profile yet";
    PlayerProfile& profile = enter(collections);

    const auto& units = PlayerProfile::getUnitsInventory().getUnits();
    ASSERT_EQ(units.size(), 25u);
    EXPECT_TRUE(std::is_sorted(units.begin(), units.end(),
                               [](const auto& a, const auto& b) { return a->getUID() < b->getUID(); }));
    for (const auto& unit : units)
        EXPECT_TRUE(unit->isOwnerUnit()) << unit->getUID();
    EXPECT_EQ(PlayerProfile::getUnit(103, true)->getMedalUid(gameAPI::Unit::MedalSlot::Attack), 702u);
    EXPECT_EQ(PlayerProfile::getUnitsInventory().getFreeSlots(), 5u);
    const auto commanders = PlayerProfile::getCommandersInventory();
    ASSERT_EQ(commanders->getCommanders().size(), 6u);
    EXPECT_EQ(commanders->getCommanders().front()->getUID(), 201u);
    EXPECT_FALSE(commanders->canAdd(5));
    EXPECT_TRUE(commanders->canAdd(4));
    EXPECT_EQ(gameAPI::Unit::getLastUID(false), 126u);
    EXPECT_EQ(gameAPI::Commander::getLastUID(false), 207u);

    EXPECT_EQ(gameAPI::player_gameplay::getType(), PlayerProfile::kGameplayZUL);
    profile.setGameplayType(PlayerProfile::kGameplayVYX);
    EXPECT_EQ(profile.getGameplayType(), PlayerProfile::kGameplayVYX);
    EXPECT_EQ(gameAPI::player_gameplay::getType(), gameAPI::player_gameplay::kVYX);
}

TEST_F(Profile, TheLoadedResearchesBecomeTheOwnersUntilTheProfileGoes) {
    auto* research = typical.add_parameter_researches();
    research->mutable_key()->set_parameter(static_cast<proto_vantor::Parameter>(1));
    research->mutable_key()->set_unit_class(static_cast<proto_vantor::UnitClass>(2));
    research->mutable_key()->set_faction(static_cast<proto_vantor::Faction>(1));
    research->set_level(4);
    auto* invalid = typical.add_parameter_researches()->mutable_key();
    invalid->set_parameter(static_cast<proto_vantor::Parameter>(1));
    invalid->set_faction(static_cast<proto_vantor::Faction>(1));
    invalid->set_unit_class(static_cast<proto_vantor::UnitClass>(9));
    logs().expectLog("\" enum value!!!\"");
    logs().expectLog("with expresion 'res'");
    enter(typical);
    const gameAPI::ParameterResearches& owners = PlayerProfile::getParameterResearches();
    EXPECT_EQ(&gameAPI::ParameterResearches::getCurrent(), &owners);
    const gameAPI::ParameterResearch::Info key{gameAPI::Unit::Attribute(0), gameAPI::Unit::Type(1),
                                               gameAPI::Unit::Faction(0)};
    EXPECT_EQ(owners.get(key).getLevel(), 4u);
    gameAPI::context::stop();
    EXPECT_EQ(&gameAPI::ParameterResearches::getCurrent(), &gameAPI::ParameterResearches::getEmpty());
}

TEST_F(Profile, AddsStayWithinTheLimit) {
    struct Case {
        const char* name;
        uint64_t held;
        uint64_t add;
        uint64_t after;
        std::vector<std::string> events;
    };
    const std::string gold = type(Type::Gold);
    const Case cases[] = {
        {"below", 900, 500, 1000, {"175 " + gold + " 100", "167 " + gold}},
        {"at", 1000, 500, 1000, {"175 " + gold + " 0", "167 " + gold}},
        {"above", 1200, 500, 1200, {}},
        {"within", 100, 500, 600, {"175 " + gold + " 500", "167 " + gold}},
    };
    beginSession();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerProfile profile;
        installConfig(28, "resources_limit", [](plist::Elem) {});
        profile.setResourceAmount({Type::Gold, c.held});
        limitGold();
        EXPECT_EQ(profile.getResourceAmount(Type::Gold), c.held);
        ProfileEvents events;
        profile.addResourceWithLimit({Type::Gold, c.add});
        EXPECT_EQ(profile.getResourceAmount(Type::Gold), c.after);
        EXPECT_EQ(events.seen, c.events);
    }
}

TEST_F(Profile, UnlimitedSumsSaturate) {
    PlayerProfile profile;
    profile.addResourceWithLimit({Type::Money, kMax - 10});
    ProfileEvents events;
    profile.addResourceWithLimit({Type::Money, 500});
    EXPECT_EQ(profile.getResourceAmount(Type::Money), kMax);
    EXPECT_EQ(events.seen,
              (std::vector<std::string>{"175 " + type(Type::Money) + " 10", "167 " + type(Type::Money)}));
    logs().expectLog("!\"Invalid \" \"gameAPI::resource::Type\" \" enum value!!!\"");
    profile.addResourceWithLimit({Type::Num, 5});
    EXPECT_EQ(events.seen.size(), 2u);
}

TEST_F(Profile, LimitsComeFromTheConfigsElseTheWarBase) {
    enter(typical);
    PlayerProfile& profile = PlayerProfile::get();
    plist::Element* arena = plist::createElement(plist::tDict, nullptr, nullptr, false);
    plist::Elem list = plist::Elem(arena).addArray("leagues");
    list.addDict(nullptr).addInt("points", 100);
    list.addDict(nullptr).addInt("points", 300);
    ASSERT_TRUE(config::set(31, arena, nullptr));
    limitGold();
    auto* base = game_test::FakeWarBase::get();
    ASSERT_NE(base, nullptr);
    base->setStorageCapacity(static_cast<int>(Type::Steel), 50000);
    base->setStorageCapacity(static_cast<int>(Type::Gold), 99999);

    EXPECT_EQ(PlayerProfile::getResourceLimit(Type::SingleArenaLeaguePoint), 300u);
    EXPECT_EQ(PlayerProfile::getResourceLimit(Type::Gold), 1000u) << "the config before the base";
    EXPECT_EQ(PlayerProfile::getResourceLimit(Type::Steel), 50000u);
    EXPECT_EQ(PlayerProfile::getResourceLimit(Type::Oil), kMax) << "no storage: no limit";
    profile.addResourceWithLimit({Type::Steel, 5000});
    EXPECT_EQ(PlayerProfile::getResources().getAmount(Type::Steel), 50000u);
}

TEST_F(Profile, SpendingAnnouncesTheTypeThenTheSpend) {
    PlayerProfile profile;
    profile.addResourceWithLimit({Type::Gold, 540});
    ProfileEvents events;
    profile.spendResource({Type::Gold, 40}, "BuildingUpgrade");
    profile.spendResources({{Type::Gold, 100}}, nullptr);
    EXPECT_EQ(profile.getResourceAmount(Type::Gold), 400u);
    const std::string gold = type(Type::Gold);
    EXPECT_EQ(events.seen, (std::vector<std::string>{"167 " + gold, "174 " + gold + " 40 BuildingUpgrade",
                                                     "167 " + gold, "174 " + gold + " 100 "}));

    events.seen.clear();
    profile.setResourceAmount({Type::Gold, 350});
    profile.setResourceAmount({Type::Gold, 360});
    profile.setResourceAmount({Type::Gold, 360});
    EXPECT_EQ(profile.getResourceAmount(Type::Gold), 360u);
    EXPECT_EQ(events.seen, (std::vector<std::string>{"167 " + gold, "174 " + gold + " 50 ",
                                                     "175 " + gold + " 10", "167 " + gold}));
}

TEST_F(Profile, LookupsByUid) {
    enter(typical);
    struct Case {
        const char* name;
        std::function<bool()> found;
        const char* report; // null: silent
    };
    const Case cases[] = {
        {"uid 0", [] { return PlayerProfile::getUnit(0, false) != nullptr; },
         "!\"uid\" \" less than \" \"UID_MIN\""},
        {"uid 2^31", [] { return PlayerProfile::getUnit(2147483648u, false) != nullptr; },
         "!\"uid\" \" greater than \" \"UID_MAX\""},
        {"missing unit", [] { return PlayerProfile::getUnit(999, false) != nullptr; }, nullptr},
        {"required unit", [] { return PlayerProfile::getUnit(999, true) != nullptr; },
         "u && \"Unit by uid not found!\""},
        {"missing commander", [] { return PlayerProfile::getCommander(999, false) != nullptr; }, nullptr},
        {"required commander", [] { return PlayerProfile::getCommander(999, true) != nullptr; },
         "c && \"Commander by uid not found!\""},
        {"equipment", [] { return PlayerProfile::getEquip(999) != nullptr; },
         "e && \"Equip by uid not found!\""},
        {"medal", [] { return PlayerProfile::getMedal(999) != nullptr; },
         "m && \"Medal with uid not found!\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logs().clear();
        if (c.report)
            logs().expectLog(c.report);
        EXPECT_FALSE(c.found());
        EXPECT_EQ(logs().count("assertion"), c.report ? 1u : 0u);
        if (c.report) {
            EXPECT_TRUE(logs().contains(c.report));
        }
    }
}

TEST_F(Profile, PowerTakesTheStrongestOfEachKind) {
    auto* stronger = typical.mutable_profile()->mutable_units()->add_units();
    *stronger = typical.profile().units().units(0);
    stronger->set_unit_id(16);
    stronger->clear_dressed_equipment_ids();
    stronger->mutable_unit_info()->set_level(60);
    // The units alone: the small test configs do not know the typical pieces.
    typical.mutable_profile()->clear_inventory();
    for (auto& unit : *typical.mutable_profile()->mutable_units()->mutable_units())
        unit.clear_dressed_equipment_ids();
    game_test::installModelConfigs();
    game_test::installUnitConfigs();
    gameAPI::power_calc::init();
    // Nor every kind of the typical state.
    logs().expectLog("rootElem.isValid()");
    enter(typical);
    const auto& units = PlayerProfile::getUnitsInventory();
    const auto power = [](const auto& unit) { return uint64_t{unit->getPower(0, gameAPI::Unit::Tier::Num)}; };
    const uint64_t t34 = std::max(power(units.getUnit(11)), power(units.getUnit(16)));
    ASSERT_NE(power(units.getUnit(11)), power(units.getUnit(16)));
    uint64_t expected = t34;
    for (uint32_t uid : {12u, 13u, 14u, 15u})
        expected += power(units.getUnit(uid));
    for (const auto& commander : PlayerProfile::getCommandersInventory()->getCommanders())
        expected += commander->getPower(0, gameAPI::Commander::Tier(115));
    EXPECT_EQ(PlayerProfile::get().updatePower(), expected);
    EXPECT_EQ(PlayerProfile::get().getPower(), expected);

    PlayerProfile::getUnitsInventory().setFormationUids(gameAPI::UnitsInventory::kMainFormationKey, {11, 13});
    const auto commanders = PlayerProfile::getCommandersInventory();
    ASSERT_FALSE(commanders->getCommanders().empty());
    const auto& commander = commanders->getCommanders().front();
    commanders->setGroup(gameAPI::CommandersInventory::kFormationGroup, {commander->getUID(), 999});
    EXPECT_EQ(PlayerProfile::get().getFormationPower(),
              power(units.getUnit(11)) + power(units.getUnit(13)) +
                  commander->getPower(0, gameAPI::Commander::Tier(115)));
    gameAPI::power_calc::shutdown();
}

TEST_F(Profile, WithoutAProfileTheGettersAnswerStaticEmpties) {
    const char* notReady = "!\"PlayerProfile is not ready!\"";
    logs().expectLog(notReady);
    EXPECT_EQ(PlayerProfile::getInstance(), nullptr);
    EXPECT_EQ(logs().count(notReady), 0u);
    EXPECT_TRUE(PlayerProfile::getResources().isEmpty());
    EXPECT_TRUE(PlayerProfile::getUnitsInventory().getUnits().empty());
    EXPECT_EQ(&PlayerProfile::getUnitsInventory(), &PlayerProfile::getUnitsInventory()) << "kept for the run";
    EXPECT_EQ(PlayerProfile::getCommandersInventory(), nullptr);
    EXPECT_TRUE(PlayerProfile::getInventory().getEquips().empty());
    EXPECT_TRUE(PlayerProfile::getParameterResearches().getAll().empty());
    EXPECT_EQ(PlayerProfile::getUnit(5, true), nullptr);
    EXPECT_EQ(PlayerProfile::get().getGameplayType(), 0);
    EXPECT_EQ(PlayerSettings::get(), nullptr);
    EXPECT_EQ(PlayerABTest::get(), nullptr);
    EXPECT_EQ(logs().count(notReady), 9u);
}

} // namespace player_profile_test
