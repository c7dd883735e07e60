// The arsenals' collected equipment through real libcurl against the loopback
// fixture server: the war base entered from its typical owner state asks for
// the equipment of all arsenals, and the readable entries of the scripted
// answer reach the inventory, the callback and the equipment quest.
#include "sources/CommonApi/Equip/Equip.h"
#include "sources/CommonApi/Inventory/Inventory.h"
#include "sources/CommonApi/QuestEvent/QuestEvent.h"
#include "sources/Context/context.h"
#include "sources/Features/WarBase/Api/Buildings/Processes/Process.h"
#include "sources/Features/WarBase/Api/WarBase.h"
#include "tests/support/base/base64_text.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_loopback.h"

namespace {

using war_base::api::WarBase;

constexpr int64_t kNow = 1767744000;
constexpr const char* kCollectPath = "/proto_gs_api/owner/collect_equipment_from_all_arsenals";

struct EquipmentQuests : gameAPI::QuestEvent::Listener {
    std::vector<uint32_t> values;
    EquipmentQuests() { gameAPI::QuestEvent::addListener(this); }
    ~EquipmentQuests() { gameAPI::QuestEvent::removeListener(this); }
    void onQuestEvent(gameAPI::QuestEvent::Type type, uint32_t value, int32_t) override {
        if (static_cast<int>(type) == 76)
            values.push_back(value);
    }
};

class WarBaseArsenalLoopback : public game_test::ContextLoopback {
protected:
    void SetUp() override {
        game_test::ContextLoopback::SetUp();
        ASSERT_TRUE(
            vary::createQueue(war_base::api::Process::kQueue, {128, 1.0f, 1.0f, "VARY_GAME_API_QUEUE"}));
        ASSERT_TRUE(server.setServerTime(kNow));
        ASSERT_TRUE(server.scenario("enter_base_typical.textproto"));
        WarBase::registerFeature();
        ASSERT_NO_FATAL_FAILURE(startContext());
        for (const auto& [index, name] :
             {std::pair{69u, "war_base_buildings"}, {70u, "war_base_buildings_limits"}, {28u, "game"}})
            ASSERT_NO_FATAL_FAILURE(
                game_test::installConfigPlist(index, std::string("../warbase/configs/") + name));
        ASSERT_NO_FATAL_FAILURE(enterOwner());
        ASSERT_NE(WarBase::get(), nullptr);
    }

    void TearDown() override {
        gameAPI::context::stop();
        vary::removeQueue(war_base::api::Process::kQueue);
        WarBase::registerFeature(false);
        game_test::ContextLoopback::TearDown();
    }
};

TEST_F(WarBaseArsenalLoopback, TheReadableEntriesReachTheInventoryAndTheQuest) {
    proto_vantor::CollectEquipmentFromArsenalResponse scripted;
    for (const auto type :
         {proto_vantor::INFANTRY_HEAD, proto_vantor::INFANTRY_BODY, proto_vantor::NOT_FOR_SLOT,
          proto_vantor::TANK_HEAD, proto_vantor::INFANTRY_WEAPON}) {
        proto_vantor::EquipmentInfo* entry = scripted.add_equipment();
        entry->set_equip_type(type);
        entry->set_tier(proto_vantor::COMMON_EQUIPMENT);
        entry->set_faction(proto_vantor::USSR);
        entry->set_grade(1);
    }
    ASSERT_TRUE(server.script(
        {{"path", kCollectPath}, {"result_b64", test_support::encodeBase64(scripted.SerializeAsString())}}));

    const size_t before = PlayerProfile::getInventory().getEquips().size();
    EquipmentQuests quests;
    std::vector<gameAPI::Equip::Info> received;
    bool calledBack = false;
    // No landed load starts the equipment uids yet.
    gameAPI::Equip::initSystem(100);
    test_support::logs().expectLog("!\"Invalid equip proto type!\"");
    test_support::logs().expectLog("!\"Invalid equip proto slot!\"");
    test_support::logs().expectLog("!\"Invalid \" \"Unit::Type\" \" enum value!!!\"");
    WarBase::get()->notifyServerAboutEquipmentsCollected([&](const std::vector<gameAPI::Equip::Info>& infos) {
        received = infos;
        calledBack = true;
    });
    ASSERT_TRUE(pumpUntil([&] { return calledBack; }));

    EXPECT_EQ(received.size(), 4u);
    EXPECT_EQ(PlayerProfile::getInventory().getEquips().size(), before + 4);
    EXPECT_EQ(quests.values, std::vector<uint32_t>{4});
    const auto records = recordsOf(kCollectPath);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(messageOf(records[0]).empty());
}

} // namespace
