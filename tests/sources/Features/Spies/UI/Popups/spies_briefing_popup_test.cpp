#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Spies/Api/Spies.h"
#include "sources/Features/Spies/UI/Popups/SpiesBriefingPopup.h"
#include "tests/sources/CommonUI/popup_context.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/owner_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace spies_briefing_popup_test {
namespace {

using spies::api::Spies;
using spies::ui::SpiesBriefingPopup;
using test_support::checkReport;
using test_support::logs;

class SpiesBriefingPopupTest : public popup_test::PopupInContext {
protected:
    void SetUp() override {
        PopupInContext::SetUp();
        spies::ui::registerPopups();
        game_test::installModelConfigs();
        game_test::installUnitConfigs();
        game_test::installConfigText(37, "<key>spy_spawn_delay</key><string>1h</string>");
        Spies::registerFeature();
        // The test bundle has no unit card art.
        logs().expectLog(checkReport("material && \"Fail to get material\""));
        ASSERT_NO_FATAL_FAILURE(
            enterOwner(game_test::ownerFixture<proto_vantor::OwnerEnterResponse>("spies_wave.textproto")));
        ASSERT_NE(Spies::get(), nullptr);
    }
    void TearDown() override {
        Spies::registerFeature(false);
        PopupInContext::TearDown();
    }

    SpiesBriefingPopup* openFor(uint32_t spyIndex) {
        Spies::get()->setCurrentSpyIndex(spyIndex);
        return openPopup<SpiesBriefingPopup>();
    }
};

TEST_F(SpiesBriefingPopupTest, ShowsTheChosenSpy) {
    for (const auto& [index, units, gold] : {std::tuple{3u, 2u, 80u}, std::tuple{0u, 1u, 50u}}) {
        SpiesBriefingPopup* popup = openFor(index);
        ASSERT_NE(popup, nullptr);
        std::vector<UIPLocalizable::FormatParam> params;
        EXPECT_STREQ(popup->_getTitle(params), "IDS_CAMPAIGN_SPIES_NAME");
        EXPECT_TRUE(params.empty());
        EXPECT_EQ(popup->_getEnemyUnits().size(), units);
        EXPECT_EQ(popup->_getReward().getResources().getAmount(gameAPI::resource::Type::Gold), gold);
        EXPECT_FALSE(popup->_isBoss());
        EXPECT_FALSE(popup->_hasAutoButton());
        popup->closeImmediately();
        runFrames(2);
    }
}

TEST_F(SpiesBriefingPopupTest, AnySpyRunningOutClosesTheBriefingAtOnce) {
    ASSERT_NE(openFor(0), nullptr);
    event::send<game_event::Id::SpiesChanged>();
    runFrames(2);
    EXPECT_EQ(page_manager::getPopup(0, true), nullptr);
}

TEST_F(SpiesBriefingPopupTest, AnIndexPastTheWaveShowsNoEnemyAndNoReward) {
    const std::string check = checkReport("currentSpyIndex < spies.size()");
    logs().expectLog(check);
    SpiesBriefingPopup* popup = openFor(7);
    ASSERT_NE(popup, nullptr);
    const size_t opened = logs().count(check);
    EXPECT_TRUE(popup->_getEnemyUnits().empty());
    EXPECT_TRUE(popup->_getEnemyCommanders().empty());
    EXPECT_TRUE(popup->_getReward().isEmpty());
    EXPECT_EQ(logs().count(check), opened + 3);
}

} // namespace
} // namespace spies_briefing_popup_test
