// The promotion chain through real libcurl against the loopback fixture
// server, entered from the units UI owner: what a confirmed promotion and an
// automatic batch record reaches the server at once, as protoc decodes it.
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonUI/YesNoDialog.h"
#include "sources/CommonUI/common_popups.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Features/CommandersLogic/Api/CommandersLogic.h"
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"
#include "sources/Features/UnitsLogic/UI/Promote/PromoteAutoListPopup.h"
#include "sources/Features/UnitsLogic/UI/Promote/PromoteConfirmPopup.h"
#include "sources/Features/UnitsLogic/UI/Promote/PromotePopup.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "tests/sources/Context/Protocol/Proto/proto_test_tools.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/commander_configs.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_loopback.h"
#include "tests/support/game/game_fonts.h"
#include "tests/support/game/protocol_fixture.h"
#include "tests/support/game/summon_context.h"
#include "tests/support/game/ui_library_start.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace promote_chain_integration {
namespace {

namespace api = units_logic::api;
using units_logic::ui::PromoteAutoListPopup;
using units_logic::ui::PromoteConfirmPopup;

constexpr int kEffectsQueue = 12;
const char* const kAtlases[] = {"units_ui", "commanders", "units_info", "units_promote"};
constexpr unsigned kUnitsSummonConfig = 66, kCommandersSummonConfig = 17;
constexpr unsigned kWarBaseBuildingsConfig = 69;
constexpr uint32_t kAcademyType = 10;
// Units of units_ui.textproto: the rare American M7 Priest and two commons,
// an M4 Sherman and machine gunners; the common commanders Zhukov and
// Eisenhower.
constexpr uint32_t kPriest = 10, kSherman = 8, kGunners = 12, kZhukov = 301, kEisenhower = 310;

class PromoteLoopback : public game_test::ContextLoopback {
protected:
    void adjustStart(app::InitParams& params) override {
        game_test::linkBundleWithFonts(mBundle);
        std::snprintf(params.dataPath, sizeof(params.dataPath), "%s", mBundle.path().c_str());
    }
    void SetUp() override {
        ContextLoopback::SetUp();
        common_ui::registerPopups();
        ASSERT_TRUE(server.scenario("units_ui.textproto"));
        api::UnitsLogic::registerFeature();
        commanders_logic::api::CommandersLogic::registerFeature();
        ASSERT_NO_FATAL_FAILURE(startContext());
        game_test::installModelConfigs();
        game_test::installUnitConfigs();
        game_test::installCommanderConfigs();
        // The stats configs miss the values of some kinds and tiers the cards show.
        test_support::logs().expectLog("levelInfo.isValid()");
        test_support::logs().expectLog("rootElem.isValid()");
        ASSERT_NO_FATAL_FAILURE(game_test::mergeConfigPlist(65, "units_ui_stats"));
        // Rare units rise on common donors of any faction, commanders on one
        // common donor of any faction.
        const std::string rare = "units_fuse_settings.rare";
        game_test::setConfigString(kUnitsSummonConfig, rare, "tier", "common");
        game_test::setConfigInt(kUnitsSummonConfig, rare, "count", 2);
        game_test::configDict(kUnitsSummonConfig, rare).removeElem("is_same_faction");
        game_test::configDict(kUnitsSummonConfig, rare).addBool("is_same_faction", false);
        const std::string common = "commanders_fuse_settings.common";
        game_test::setConfigInt(kCommandersSummonConfig, common, "count", 1);
        game_test::configDict(kCommandersSummonConfig, common).removeElem("is_same_faction");
        game_test::configDict(kCommandersSummonConfig, common).addBool("is_same_faction", false);
        ASSERT_NO_FATAL_FAILURE(enterOwner());
        ASSERT_NO_FATAL_FAILURE(game_test::loadGameFonts());
        ASSERT_NO_FATAL_FAILURE(game_test::startUILibrary());
        for (const char* atlas : kAtlases)
            ASSERT_TRUE(
                Material::loadAtlas(atlas, (std::string("packs/features/") + atlas).c_str(), file::stData));
        vary::createQueue(kEffectsQueue, {512, 0.01f, 0.05f, "VARY_UI_EFFECTS_QUEUE"});
        UIAffectorsWrapper::init(kEffectsQueue);
        units_logic::ui::registerPromotePopup();
    }
    void TearDown() override {
        page_manager::shutdown();
        page_manager::init();
        if (app::getInitCount() > 0)
            for (const char* atlas : kAtlases)
                Material::unloadAtlas(atlas);
        game_test::stopUILibrary();
        UIAffectorsWrapper::shutdown();
        vary::removeQueue(kEffectsQueue);
        gameAPI::context::stop();
        commanders_logic::api::CommandersLogic::registerFeature(false);
        api::UnitsLogic::registerFeature(false);
        ContextLoopback::TearDown();
    }

    void run(int count) {
        for (int i = 0; i < count; ++i)
            frames.frame();
    }
    static Page* top() { return page_manager::getPopupsCount() ? page_manager::getPopup(0, true) : nullptr; }
    void tapAndRun(const BasePage* page, const char* path) {
        UIElement* elem = page ? page->getRoot()->getChildByPath(path) : nullptr;
        ASSERT_NE(elem, nullptr) << path;
        test_support::tapOnScreen(elem);
        run(40);
    }
    // Confirms the promotion, through the donors warning when it comes.
    void promote(uint32_t uid, const std::vector<uint32_t>& donors, int type) {
        ASSERT_TRUE(PopupPage::show(PromoteConfirmPopup::getPageName(),
                                    Page::Params(PromoteConfirmPopup::PopupParam{uid, &donors, type}),
                                    nullptr));
        run(40);
        ASSERT_NO_FATAL_FAILURE(tapAndRun(dynamic_cast<BasePage*>(top()), "Skin.Skin.PromoteButton"));
        if (auto* dialog = dynamic_cast<YesNoDialog*>(top())) {
            ASSERT_NO_FATAL_FAILURE(tapAndRun(dialog, "Skin.Empty.Button"));
        }
    }
    // The actions the server received so far, one compact line each, with no
    // flush of our own: a rise sends its actions at once.
    std::vector<std::string> receivedActions(size_t batches) {
        EXPECT_TRUE(pumpUntil([&] { return recordsOf(game_test::kApplyPath).size() >= batches; }));
        std::vector<std::string> actions;
        for (const auto& record : recordsOf(game_test::kApplyPath))
            actions.push_back(compact(proto_test::Protoc::decode("proto_vantor.ApplyOwnerActionRequest",
                                                                 "owner.proto", messageOf(record))
                                          .value_or("?")));
        return actions;
    }
    static std::string compact(const std::string& text) {
        std::string out;
        bool space = false;
        for (const char c : text) {
            const bool blank = c == ' ' || c == '\n';
            if (blank && !space && !out.empty())
                out += ' ';
            space = blank;
            if (!blank)
                out += c;
        }
        return out;
    }
    static size_t count(const std::string& text, const std::string& part) {
        size_t found = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++found;
        return found;
    }

private:
    oracle::TempDir mBundle;
};

TEST_F(PromoteLoopback, AConfirmedPromotionSendsItsFuseAtOnce) {
    ASSERT_TRUE(api::getUnitRisingLogic()->canRise(kPriest, {kSherman, kGunners}));
    ASSERT_NO_FATAL_FAILURE(promote(kPriest, {kSherman, kGunners}, 0));
    const std::vector<std::string> actions = receivedActions(1);
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_NE(actions[0].find("unit_fuse { target_unit_id: 10 donor_unit_ids: 8 donor_unit_ids: 12 }"),
              std::string::npos)
        << actions[0];
}

TEST_F(PromoteLoopback, ACommanderPromotionSendsTheCommandersFuse) {
    // The Military Academy allows the next tier.
    ASSERT_NO_FATAL_FAILURE(game_test::installConfigPlist(kWarBaseBuildingsConfig, "war_base_buildings"));
    ASSERT_NE(game_test::FakeWarBase::get(), nullptr);
    game_test::FakeWarBase::get()->setMaxBuildingLevel(kAcademyType, 3);
    ASSERT_EQ(commanders_logic::api::getCommanderRisingLogic()->canRise(kZhukov, {kEisenhower}),
              commanders_logic::api::CommanderRisingLogic::ResultCode::Ok);
    ASSERT_NO_FATAL_FAILURE(promote(kZhukov, {kEisenhower}, 1));
    const std::vector<std::string> actions = receivedActions(1);
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_NE(actions[0].find("commander_fuse { target_commander_id: 301 donor_commander_ids: 310 }"),
              std::string::npos)
        << actions[0];
}

TEST_F(PromoteLoopback, TheAutomaticListSendsOneFusePerTickedRecord) {
    const std::string rare = "units_fuse_settings.rare";
    game_test::setConfigInt(kUnitsSummonConfig, rare, "count", 1);
    game_test::setConfigInt(kUnitsSummonConfig, rare, "auto_fuse_max_level", 100);
    api::getUnitRisingLogic()->collectUnitsForAutoRise();
    const std::vector<api::UnitRisingLogic::AutoRiseInfo> plan =
        api::getUnitRisingLogic()->getAutoRiseInfos();
    ASSERT_FALSE(plan.empty());
    ASSERT_TRUE(PopupPage::show(PromoteAutoListPopup::getPageName(),
                                Page::Params(units_logic::ui::lib::UCTabTypes::Units), nullptr));
    run(40);
    ASSERT_NO_FATAL_FAILURE(tapAndRun(dynamic_cast<BasePage*>(top()), "Skin.PromoteBtn"));
    std::string all;
    for (const std::string& action : receivedActions(1))
        all += action;
    EXPECT_EQ(count(all, "unit_fuse {"), plan.size()) << all;
    for (const auto& info : plan)
        EXPECT_NE(all.find("target_unit_id: " + std::to_string(info.target)), std::string::npos) << all;
}

} // namespace
} // namespace promote_chain_integration
