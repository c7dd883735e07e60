// The units summon screens over the units owner state: the popup stage with
// the summon atlases and the UI effects, the units' summon helper installed,
// toasts ready, and the summon answers given on the in-process transport.
// Main thread of the test only.
#pragma once

#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonUI/YesNoDialog.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/RewardsLogic/UI/Popups/RewardPopup.h"
#include "sources/Features/Summon/UI/SummonUIHelperBase.h"
#include "sources/Features/UnitsLogic/UI/Summon/SummonPopup.h"
#include "sources/Features/UnitsLogic/UI/Summon/SummonUIHelper_Units.h"
#include "sources/Features/VideoAds/Api/VideoAds.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library_ribbons.h"
#include "sources/Tools/UI/resource_tool.h"
#include "sources/Tools/UI/ui_popup_queue.h"
#include "sources/Tools/UI/ui_rewards_queue.h"
#include "tests/sources/Features/UnitsLogic/Api/units_fixture.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/popup_stage.h"
#include "tests/support/game/recording_popup.h"
#include "tests/support/game/video_ads_stage.h"

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace summon_screens_test {

using units_logic::ui::SummonPopup;
using units_logic::ui::SummonUIHelper_Units;
using FeatureType = SummonUIHelperBase::FeatureType;
using test_support::tap;
using units_test::Faction;
using units_test::Name;
using units_test::Resource;
using units_test::Tier;

using game_test::RecordingPopup;

inline PopupCreator<game_test::RecordingPopupFor<rewards_logic::ui::RewardPopup>> gRewardPopup{"RewardPopup"};

class SummonScreensTest : public game_test::PopupStageTest<units_test::UnitsTest> {
protected:
    void SetUp() override {
        // The video feature is made with the session the stage begins.
        mVideoAds = std::make_unique<game_test::VideoAdsStage>();
        PopupStageTest::SetUp();
        game_test::VideoAdsStage::configure();
        ASSERT_NO_FATAL_FAILURE(startStage(
            {"summon", "units_ui", "commanders", "units_summon", "ui_library_extras", "economy"}, true));
        SummonUIHelper_Units::install();
        units_logic::ui::registerSummonPopups();
        resource_tool::testing::reset();
        ui_tools::testing::forgetOpenedByCampaign();
        RecordingPopup::opened().clear();
        ui_rewards_queue::clear();
        // Toasts come once a screen page exists.
        PageStateEvent created{&mScreenPage, 0};
        event::send<game_event::Id::PageState>(&created);
        setSlots(100);
        // Fired units hand back tokens.
        game_test::setConfigInt(units_test::kUnitsConfig, "", "unit_tokens_for_firing", 3);
    }
    void TearDown() override {
        stopStage();
        SummonUIHelper_Units::install(false);
        resource_tool::testing::reset();
        ui_tools::testing::forgetOpenedByCampaign();
        ui_rewards_queue::clear();
        RecordingPopup::opened().clear();
        InGameNotification::setPausedAll(false);
        PopupStageTest::TearDown();
        mVideoAds.reset();
    }

    std::unique_ptr<game_test::VideoAdsStage> mVideoAds;

    template <class T> static T* top() {
        return page_manager::getPopupsCount() ? dynamic_cast<T*>(page_manager::getPopup(0, true)) : nullptr;
    }
    SummonPopup* openSummon(const Page::Params& params = Page::Params()) {
        EXPECT_TRUE(PopupPage::show(SummonPopup::getPageName(), params, nullptr));
        run(90);
        return top<SummonPopup>();
    }
    static UIElement* at(const PopupPage* popup, const char* path) {
        return popup ? popup->getRoot()->getChildByPath(path) : nullptr;
    }
    static SummonUIHelper_Units* helper() { return SummonUIHelper_Units::getInstance(); }

    // Answers the running request to `path` with units of (name, tier,
    // level), uids from 900, and lets the answer arrive.
    using Drawn = std::tuple<proto_vantor::UnitType, proto_vantor::UnitTier, int>;
    void answerSummon(const std::string& path, const std::vector<Drawn>& units) {
        const GSProtocol::RequestHandle request = started(path);
        ASSERT_NE(request, GS_HANDLE_INVALID) << path;
        proto_vantor::SummonUnitsResponse response;
        for (const auto& [name, tier, level] : units) {
            proto_vantor::Unit* unit = response.add_units();
            unit->set_unit_id(mNextUid++);
            unit->mutable_unit_info()->set_unit_type(name);
            unit->mutable_unit_info()->set_unit_tier(tier);
            unit->mutable_unit_info()->set_level(static_cast<uint32_t>(level));
        }
        answer(request, response);
        run(3);
    }
    // `count` common T-34s at level 1.
    static std::vector<Drawn> commons(size_t count) {
        return std::vector<Drawn>(count, {proto_vantor::T_34, proto_vantor::COMMON_UNIT, 1});
    }
    // Runs frames until the popup's busy count and input block are back to 0,
    // within ten seconds of the virtual clock.
    void settle(SummonPopup* popup) {
        for (int i = 0; i < 600 && (popup->getBusyCount() != 0 || !popup->_isInputEnabled()); ++i)
            frame();
    }
    // The "Recruit_*" sound events played since the test began.
    static int playedCount(const std::string& event) {
        int count = 0;
        for (const auto& instance : audio::testing::instances())
            if (instance.path.size() >= event.size() &&
                instance.path.compare(instance.path.size() - event.size(), event.size(), event) == 0)
                ++count;
        return count;
    }

private:
    uint32_t mNextUid = 900;
    struct ScreenPage : Page {
        bool isPopup() const override { return false; }
    };
    ScreenPage mScreenPage;
};

} // namespace summon_screens_test
