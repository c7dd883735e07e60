// The summon popup against the loopback fixture server through real libcurl:
// a pack of ten answered with ten units swaps the list for the result, card
// by card with their sounds, and gives the input back; the request's bytes as
// protoc decodes them. A unit chosen in the simple info popup from a held
// summon volume reaches the server as the volume's action.
#include "sources/Features/RewardsLogic/UI/Popups/RewardPopup.h"
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"
#include "sources/Features/UnitsLogic/UI/Summon/SummonPopup.h"
#include "sources/Features/UnitsLogic/UI/Summon/SummonUIHelper_Units.h"
#include "sources/Features/UnitsLogic/UI/Summon/UnitInfoSimplePopup.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/Effects/ui_effects.h"
#include "tests/sources/Context/Protocol/Proto/proto_test_tools.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_loopback.h"
#include "tests/support/game/owner_fixture.h"
#include "tests/support/game/popup_stage.h"
#include "tests/support/game/recording_popup.h"
#include "tests/support/game/summon_context.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace api = units_logic::api;
using units_logic::ui::SummonPopup;
using units_logic::ui::SummonUIHelper_Units;
using units_logic::ui::UnitInfoSimplePopup;
using Name = gameAPI::Unit::Name;
using Tier = gameAPI::Unit::Tier;

constexpr const char* kFoldersPath = "/proto_gs_api/owner/summon_units_by_folders";

inline PopupCreator<game_test::RecordingPopupFor<rewards_logic::ui::RewardPopup>> gRewardPopup{"RewardPopup"};

class SummonLoopbackBase : public game_test::ContextLoopback {
protected:
    void frame() { frames.frame(); }
};

class SummonPopupLoopback : public game_test::PopupStageTest<SummonLoopbackBase> {
protected:
    void SetUp() override {
        PopupStageTest::SetUp();
        units_logic::ui::registerSummonPopups();
        ASSERT_TRUE(server.scenario("units_summon.textproto"));
        api::UnitsLogic::registerFeature();
        ASSERT_NO_FATAL_FAILURE(startContext());
        game_test::installModelConfigs();
        game_test::installUnitConfigs();
        ASSERT_NO_FATAL_FAILURE(enterOwner());
        ASSERT_NE(api::UnitsLogic::get(), nullptr);
        proto_vantor::Units units =
            game_test::ownerFixture<proto_vantor::OwnerEnterResponse>("units_summon.textproto").profile().units();
        units.set_unit_slots(100);
        PlayerProfile::getUnitsInventory().load(units, nullptr);
        ASSERT_NO_FATAL_FAILURE(
            startStage({"summon", "units_ui", "commanders", "units_summon", "ui_library_extras", "economy"}, true));
        SummonUIHelper_Units::install();
    }
    void TearDown() override {
        stopStage();
        SummonUIHelper_Units::install(false);
        gameAPI::context::stop();
        api::UnitsLogic::registerFeature(false);
        PopupStageTest::TearDown();
    }
    bool isRunning(const SummonPopup* popup, const char* name) const {
        for (const ui_effects::RunningEffect& running : ui_effects::getRunning())
            if (running.label == popup->getName() && running.name == name)
                return true;
        return false;
    }
    bool runUntil(const std::function<bool()>& condition) {
        return pumpUntil([&] { return condition(); });
    }
    static int appearSounds() {
        int count = 0;
        for (const auto& instance : audio::testing::instances())
            if (instance.path == "event:/Recruit/Recruit_Card_Appear")
                ++count;
        return count;
    }
};

TEST_F(SummonPopupLoopback, APackOfTenSwapsTheListForTheResultCardByCard) {
    proto_vantor::SummonUnitsResponse scripted;
    for (uint32_t i = 0; i < 10; ++i) {
        proto_vantor::Unit* unit = scripted.add_units();
        unit->set_unit_id(600 + i);
        unit->mutable_unit_info()->set_unit_type(i % 2 ? proto_vantor::KV_1 : proto_vantor::T_34);
        unit->mutable_unit_info()->set_unit_tier(proto_vantor::COMMON_UNIT);
        unit->mutable_unit_info()->set_level(1);
    }
    ASSERT_TRUE(server.script(
        {{"path", kFoldersPath}, {"result_b64", test_support::encodeBase64(scripted.SerializeAsString())}}));
    ASSERT_TRUE(PopupPage::show(SummonPopup::getPageName(), nullptr));
    run(90);
    auto* popup = dynamic_cast<SummonPopup*>(page_manager::getPopup(0, true));
    ASSERT_NE(popup, nullptr);
    PlayerProfile::get().setResourceAmount({gameAPI::resource::Type::Folders, 10});
    const int soundsBefore = appearSounds();

    SummonUIHelper_Units::getInstance()->_onSummonButton(SummonUIHelperBase::SummonType::Common,
                                                         SummonUIHelperBase::PackSize::Ten);
    ASSERT_TRUE(runUntil([&] { return isRunning(popup, "HideContent"); }));
    EXPECT_FALSE(popup->_isInputEnabled());
    ASSERT_TRUE(runUntil([&] { return isRunning(popup, "ShowContent"); }));
    EXPECT_EQ(popup->getContentType(), SummonPopup::ContentType::Result);
    ASSERT_TRUE(runUntil([&] { return !isRunning(popup, "ShowContent"); }));
    run(2);
    EXPECT_EQ(popup->getBusyCount(), 0);
    EXPECT_TRUE(popup->_isInputEnabled());
    EXPECT_EQ(appearSounds() - soundsBefore, 10);
    EXPECT_EQ(SummonUIHelper_Units::getInstance()->getResultCount(), 10u);

    const auto records = recordsOf(kFoldersPath);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(proto_test::Protoc::decode("proto_vantor.SummonUnitsRequest", "owner.proto", messageOf(records[0])),
              "count: 10\n");
}

TEST_F(SummonPopupLoopback, AUnitChosenFromAHeldVolumeSendsTheVolumesAction) {
    struct Case {
        Tier tier;
        const char* action;
    };
    // The rare volume is the mission win's: it is not held, the server adds
    // the unit.
    const Case cases[] = {
        {Tier::Rare, "add_rare_unit_for_mission_win {\n      unit_type: KV_1\n    }"},
        {Tier::Epic, "apply_unit_summon_volume {\n      resource_type: EPIC_SUMMON_VOLUME\n      unit_type: KV_1\n    }"},
    };
    PlayerProfile::get().setResourceAmount({gameAPI::resource::Type::EpicSummonVolume, 1});
    game_test::RecordingPopup::opened().clear();
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.tier));
        UnitInfoSimplePopup* popup = showFor<UnitInfoSimplePopup>(
            Page::Params(UnitInfoSimplePopup::PopupParam{2, c.tier, units_logic::ui::lib::UnitInfo(Name::Kv1, c.tier, 1)}),
            60);
        ASSERT_NE(popup, nullptr);
        popup->_onSummon();
        run(10);
        const std::vector<UIElement*> buttons = dialogButtons();
        ASSERT_EQ(buttons.size(), 2u);
        test_support::tapElement(buttons[1]);
        run(10);
        const std::string sent = sentActions();
        EXPECT_NE(sent.find(c.action), std::string::npos) << sent;
        ASSERT_FALSE(game_test::RecordingPopup::opened().empty());
        EXPECT_EQ(game_test::RecordingPopup::opened().back().first, "RewardPopup");
        PopupPage::closeAllPopups();
        run(10);
    }
    EXPECT_EQ(PlayerProfile::getResources().getAmount(gameAPI::resource::Type::EpicSummonVolume), 0u);
}

} // namespace
