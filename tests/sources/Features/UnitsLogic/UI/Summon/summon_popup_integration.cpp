// The summon popup against the loopback fixture server through real libcurl:
// a pack of ten answered with ten units swaps the list for the result, card
// by card with their sounds, and gives the input back; the request's bytes as
// protoc decodes them.
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"
#include "sources/Features/UnitsLogic/UI/Summon/SummonPopup.h"
#include "sources/Features/UnitsLogic/UI/Summon/SummonUIHelper_Units.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/Effects/ui_effects.h"
#include "tests/sources/Context/Protocol/Proto/proto_test_tools.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_loopback.h"
#include "tests/support/game/owner_fixture.h"
#include "tests/support/game/popup_stage.h"
#include "tests/support/game/summon_context.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace api = units_logic::api;
using units_logic::ui::SummonPopup;
using units_logic::ui::SummonUIHelper_Units;

constexpr const char* kFoldersPath = "/proto_gs_api/owner/summon_units_by_folders";

class SummonLoopbackBase : public game_test::ContextLoopback {
protected:
    void frame() { frames.frame(); }
};

class SummonPopupLoopback : public game_test::PopupStageTest<SummonLoopbackBase> {
protected:
    void SetUp() override {
        PopupStageTest::SetUp();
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

} // namespace
