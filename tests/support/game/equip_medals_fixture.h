// The game context entered with the equipment-and-medal owner state, over the
// small equipment, emblem, medal and medal-summon configs, with the equipment
// and medal features registered, a quests logic, and one ordered record of
// what the logics make happen (spends, events, quest events). Main thread of
// the test only.
#pragma once

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "sources/CommonApi/QuestEvent/QuestEvent.h"
#include "sources/CommonApi/Units/power_calc.h"
#include "sources/CommonApi/Units/units_changed.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/EquipLogic/Api/EquipLogic.h"
#include "sources/Features/MedalLogic/Api/MedalLogic.h"
#include "sources/Features/Quests/Api/QuestsLogic.h"
#include "sources/Profile/PlayerProfile.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/owner_fixture.h"
#include "tests/support/game/wrapper_harness.h"

#include <string>
#include <vector>

namespace game_test {

// "spend <type> <amount> <reason>", "add <type> <amount>", "event <id> <uid>"
// and "quest <type> <value>", in the order they happened.
struct Happenings : event::SmartListener, gameAPI::QuestEvent::Listener {
    std::vector<std::string> log;

    Happenings() {
        regEvent<game_event::Id::ResourcesSpent>([this](const int* type) {
            const auto* spent = reinterpret_cast<const PlayerProfile::SpendInfo*>(type);
            add("spend " + std::to_string(spent->type) + " " + std::to_string(spent->amount) + " " +
                spent->reason);
        });
        regEvent<game_event::Id::ResourceAdded>([this](const gameAPI::ResourceInfo* added) {
            add("add " + std::to_string(static_cast<int>(added->type)) + " " + std::to_string(added->amount));
        });
        regEvent<game_event::Id::EquipGradeUpgraded>([this](unsigned uid) { add("event 273 ", uid); });
        regEvent<game_event::Id::EquipTierUpgraded>([this](unsigned uid) { add("event 274 ", uid); });
        regEvent<game_event::Id::MedalGradeUpgraded>([this](unsigned uid) { add("event 199 ", uid); });
        regEvent<game_event::Id::MedalTierUpgraded>([this](unsigned uid) { add("event 200 ", uid); });
        regEvent<game_event::Id::MedalsSummoned>([this] { add("event 245"); });
        gameAPI::QuestEvent::addListener(this);
    }
    ~Happenings() override { gameAPI::QuestEvent::removeListener(this); }

    void onQuestEvent(gameAPI::QuestEvent::Type type, uint32_t value, int32_t) override {
        add("quest " + std::to_string(static_cast<uint32_t>(type)) + " " + std::to_string(value));
    }
    void add(const std::string& what, unsigned uid) { add(what + std::to_string(uid)); }
    void add(const std::string& what) { log.push_back(what); }
};

class EquipMedalsTest : public ContextTest {
protected:
    static constexpr int64_t kNow = 1000000;
    static constexpr unsigned kSpecialOffersConfig = 53;

    void SetUp() override {
        ContextTest::SetUp();
        registerFeatures(true);
        GSProtocol::testing::setServerTime(kNow);
        ASSERT_NO_FATAL_FAILURE(beginSession());
        ASSERT_NO_FATAL_FAILURE(installUnitConfigs());
        ASSERT_NO_FATAL_FAILURE(installConfigPlist(57, "equip_logic/units_equipment"));
        ASSERT_NO_FATAL_FAILURE(installConfigPlist(58, "equip_logic/units_equipment_stats"));
        ASSERT_NO_FATAL_FAILURE(installConfigPlist(59, "equip_logic/units_faction_emblems"));
        ASSERT_NO_FATAL_FAILURE(installConfigPlist(62, "medal_logic/units_medals"));
        ASSERT_NO_FATAL_FAILURE(installConfigPlist(30, "medal_logic/medals_summon"));
        // Both special offers of both kinds exist, switched off.
        for (const char* section : {"special_summon_for_newbies", "special_summon_for_oldplayers"})
            for (const char* kind : {".equipments", ".medals"})
                setConfigInt(kSpecialOffersConfig, std::string(section) + kind, "is_enabled", 0);
        sendConfigsApplied({30, 57, 58, 59, 62, 65});
        // Free items are chosen by power.
        gameAPI::power_calc::init();
        ASSERT_NO_FATAL_FAILURE(enterOwner(ownerState()));
        units_logic::api::applyUnitsChanges();
    }
    void TearDown() override {
        gameAPI::power_calc::shutdown();
        ContextTest::TearDown();
        registerFeatures(false);
    }
    // The features (and neighbours) the test's binary holds, made or removed.
    virtual void registerFeatures(bool registered) = 0;
    // The state the owner enters with.
    virtual proto_vantor::OwnerEnterResponse ownerState() {
        return ownerFixture<proto_vantor::OwnerEnterResponse>("equip_medals.textproto");
    }

    // Replaces a config with a broken copy, as a config update does.
    static void installBroken(unsigned index, const std::string& name) {
        installConfigPlist(index, name);
        sendConfigsApplied({index});
    }
    static void setOwned(gameAPI::resource::Type type, uint64_t amount) {
        PlayerProfile::get().setResourceAmount({type, amount});
    }
    // The owner state holds upgrade and medal tokens; some cases need none.
    static void holdNoTokens() {
        using Type = gameAPI::resource::Type;
        for (Type type :
             {Type::CommonUpgradeToken, Type::RareUpgradeToken, Type::MedalTokenCommon, Type::MedalTokenRare})
            setOwned(type, 0);
    }
    static uint64_t owned(gameAPI::resource::Type type) {
        return PlayerProfile::get().getResourceAmount(type);
    }
    static std::shared_ptr<gameAPI::Equip> equip(uint32_t uid) {
        return PlayerProfile::getInventory().getEquip(uid);
    }
    static std::shared_ptr<gameAPI::Medal> medal(uint32_t uid) {
        return PlayerProfile::getInventory().getMedal(uid);
    }
    static equip_logic::api::EquipLogic& equips() { return *equip_logic::api::EquipLogic::get(); }
    static medal_logic::api::MedalLogic& medals() { return *medal_logic::api::MedalLogic::get(); }

    // The owner actions recorded since the last call, each as
    // "<category> <member> <fields>".
    static std::vector<std::string> takeActions() {
        std::vector<std::string> actions;
        const proto_vantor::ApplyOwnerActionRequest batch = takePendingBatch();
        for (const proto_vantor::OwnerUserAction& action : batch.actions()) {
            const RecordedAction recorded = describe(action);
            actions.push_back(std::to_string(recorded.category) + " " + std::to_string(recorded.member) +
                              " " + recorded.fields);
        }
        return actions;
    }
};

// The medal feature, with the quests logic it tells of upgrades and summons.
class MedalFeatureTest : public EquipMedalsTest {
protected:
    void registerFeatures(bool registered) override {
        medal_logic::api::MedalLogic::registerFeature(registered);
        if (registered)
            quests::api::QuestsLogic::testing::create();
        else
            quests::api::QuestsLogic::testing::remove();
    }
};

// A price or list of resources as "<type>:<amount> ..." in list order.
inline std::string resourcesText(const gameAPI::Resources& resources) {
    std::string text;
    for (const gameAPI::ResourceInfo& entry : resources.entries())
        text += (text.empty() ? "" : " ") + std::to_string(static_cast<int>(entry.type)) + ":" +
                std::to_string(entry.amount);
    return text;
}

} // namespace game_test
