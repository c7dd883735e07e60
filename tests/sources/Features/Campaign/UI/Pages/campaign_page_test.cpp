#include "sources/Features/Campaign/UI/Pages/CampaignPage.h"

#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonUI/BasePage.h"
#include "sources/Context/Neighbours/game_analytics.h"
#include "sources/Context/context.h"
#include "sources/Features/Campaign/Api/Campaign.h"
#include "sources/Features/Campaign/UI/Popups/CampaignGlobalMapPopup.h"
#include "sources/Features/Spies/Api/Spies.h"
#include "sources/PostEffects/SSISpriteAlphaClamp.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/sources/Features/Campaign/Api/campaign_fixture.h"
#include "tests/sources/Features/Campaign/UI/Pages/campaign_page_fixture.h"
#include "tests/sources/Features/Campaign/UI/element_probes.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/content_packs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace campaign_page_test {
namespace {

using campaign::ui::CampaignGlobalMapPopup;
using campaign_ui_test::materialOf;
using campaign_ui_test::tintOf;

// The toast on screen, then those waiting.
std::vector<std::string> toastTexts() {
    std::vector<std::string> texts;
    const InGameNotification* toasts = InGameNotification::get();
    if (!toasts)
        return texts;
    if (toasts->getToast())
        texts.push_back(toasts->getCurrentItem().text.data());
    for (const InGameNotification::Item& item : toasts->getQueue())
        texts.push_back(item.text.data());
    return texts;
}

size_t countNamed(const UIElement* root, const char* name) {
    size_t count = root->getName() == name ? 1 : 0;
    for (const UIElement* child = root->getFirstChild(); child; child = child->getNext())
        count += countNamed(child, name);
    return count;
}

TEST_F(CampaignPageTest, TheFirstVisitStoresTheMissionWithoutAMove) {
    ASSERT_NO_FATAL_FAILURE(enterAt(2, 1));
    Campaign::get()->setSavedData(int64_t(2), "current_stage");
    CampaignPage* page = openPage();
    ASSERT_NE(page, nullptr);
    // The first visit stores the mission and shows it still.
    EXPECT_EQ(saved("current_mission").getInt(-1), 1);
    EXPECT_FALSE(page->isPinAnimated());
    EXPECT_FALSE(ui_effects::hasPattern(page->getName(), "Anim"));
    advance(2.0f);
    EXPECT_TRUE(page->_isInputEnabled());
}

TEST_F(CampaignPageTest, AfterAWinThePinMovesWithInputBlocked) {
    ASSERT_NO_FATAL_FAILURE(enterAt(2, 1));
    Campaign::get()->setSavedData(int64_t(2), "current_stage");
    // Last shown at the mission before.
    Campaign::get()->setSavedData(int64_t(0), "current_mission");
    CampaignPage* page = openPage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isPinAnimated());
    EXPECT_EQ(saved("current_mission").getInt(-1), 1);
    EXPECT_TRUE(ui_effects::hasPattern(page->getName(), "Anim"));
    EXPECT_FALSE(page->_isInputEnabled());
    // Blocked through "ShowHUD" and the 0.5 s wait; the move then runs.
    advance(2.0f);
    EXPECT_TRUE(effectRuns(page, "Anim"));
    advance(2.5f);
    EXPECT_FALSE(effectRuns(page, "Anim"));
    EXPECT_TRUE(page->_isInputEnabled());
}

// The pin's dust holds one use of the shared dust animation, given back when
// the page goes: its frames and atlases are then unloaded.
TEST_F(CampaignPageTest, ThePinsDustLetsItsAnimationGoWithThePage) {
    ASSERT_NO_FATAL_FAILURE(enterAt(2, 1));
    Campaign::get()->setSavedData(int64_t(2), "current_stage");
    Campaign::get()->setSavedData(int64_t(0), "current_mission");
    ASSERT_NE(openPage(), nullptr);
    EXPECT_NE(Material::findLoaded("dust_wave_anim_00"), nullptr);
    page_manager::shutdown();
    page_manager::init();
    EXPECT_EQ(Material::findLoaded("dust_wave_anim_00"), nullptr);
}

TEST_F(CampaignPageTest, PinsFollowTheMissions) {
    ASSERT_NO_FATAL_FAILURE(enterAt(2, 1));
    Campaign::get()->setSavedData(int64_t(2), "current_stage");
    CampaignPage* page = openPage();
    ASSERT_NE(page, nullptr);
    for (int i = 0; i < 3; ++i) {
        UIElement* pin = pinOf(page, i);
        ASSERT_NE(pin, nullptr) << i;
        EXPECT_EQ(materialOf(pin), "campaign_mission_pin");
    }
    EXPECT_EQ(pinOf(page, 3), nullptr);
    EXPECT_NE(pinOf(page, 0)->getChild("Flag"), nullptr);
    EXPECT_NE(pinOf(page, 1)->getChild("Banner"), nullptr);
    // The boss ahead is big and grey with its mark.
    EXPECT_NE(pinOf(page, 2)->getChild("Active"), nullptr);
    EXPECT_EQ(tintOf(pinOf(page, 2)), CampaignPage::kAheadTint & 0xFFFFFFu);
    EXPECT_EQ(tintOf(pinOf(page, 0)), 0xFFFFFFu);
    EXPECT_NE(page->getRoot()->findChild("FactionLabel"), nullptr);
}

struct TutorialCase {
    uint32_t stage;
    proto_vantor::segments::GameplayType gameplay;
    int missions;
    int current;
    int first;
    int last;
};

class TutorialPinsTest : public CampaignPageTest, public ::testing::WithParamInterface<TutorialCase> {};

// VYX skips the first tutorial's first three missions, but for the one the
// player stands on; a tutorial country has a pin past its last mission,
// where its banner stands. The current mission's pin carries its banner.
TEST_P(TutorialPinsTest, TheTutorialCountriesEndOnABanner) {
    const TutorialCase& c = GetParam();
    // The owner's three missions, again in turn up to the case's count.
    proto_vantor::OwnerEnterResponse extra;
    const proto_vantor::OwnerEnterResponse owner = campaign_test::campaignOwner();
    for (int i = owner.campaign().missions_size(); i < c.missions; ++i)
        *extra.mutable_campaign()->add_missions() =
            owner.campaign().missions(i % owner.campaign().missions_size());
    ASSERT_NO_FATAL_FAILURE(enterAt(c.stage, c.current, 1, c.gameplay, extra));
    ASSERT_EQ(Campaign::get()->getMissionsCount(), uint32_t(c.missions));
    Campaign::get()->setSavedData(int64_t(c.stage), "current_stage");
    CampaignPage* page = openPage();
    ASSERT_NE(page, nullptr);
    if (c.first > 0) {
        EXPECT_EQ(pinOf(page, c.first - 1), nullptr);
    }
    ASSERT_NE(pinOf(page, c.first), nullptr);
    ASSERT_NE(pinOf(page, c.current), nullptr);
    EXPECT_NE(pinOf(page, c.current)->getChild("Banner"), nullptr);
    ASSERT_NE(pinOf(page, c.last), nullptr);
    EXPECT_EQ(pinOf(page, c.last + 1), nullptr);
    EXPECT_NE(pinOf(page, c.last)->getChild("Label"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Countries, TutorialPinsTest,
                         ::testing::Values(TutorialCase{0, proto_vantor::segments::VYX, 6, 4, 3, 6},
                                           TutorialCase{0, proto_vantor::segments::VYX, 3, 0, 0, 3},
                                           TutorialCase{0, proto_vantor::segments::VYX, 3, 2, 2, 3},
                                           TutorialCase{1, proto_vantor::segments::KRU_ORIGINAL, 3, 0, 0,
                                                        3}));

TEST_F(CampaignPageTest, AFinishedLevelOpensTheNextOnTheMap) {
    setLevels(campaign_test::kTwoLevels);
    ASSERT_NO_FATAL_FAILURE(enterAt(9, 60));
    Campaign::get()->setSavedData(int64_t(9), "current_stage");
    CampaignPage* page = openPage();
    ASSERT_NE(page, nullptr);
    advance(1.0f);
    page->_attackCampaign();
    ASSERT_NE(page->getNewDifficultyOverlay(), nullptr);
    EXPECT_EQ(page->getNewDifficultyOverlay()->getZOrder(), CampaignPage::kOverlayZOrder);
    advance(3.3f);
    EXPECT_EQ(page->getNewDifficultyOverlay(), nullptr);
    runFrames(40);
    const auto* map = dynamic_cast<const CampaignGlobalMapPopup*>(page_manager::getPopup(0, true));
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getType(), CampaignGlobalMapPopup::Type::NewDifficulty);
}

TEST_F(CampaignPageTest, TheAttackEntryOpensTheBriefing) {
    ASSERT_NO_FATAL_FAILURE(enterAt(2, 0));
    Campaign::get()->setSavedData(int64_t(2), "current_stage");
    CampaignPage* page = openPage();
    ASSERT_NE(page, nullptr);
    advance(1.0f);
    page->_attackCampaign();
    runFrames(3);
    const Page* top = page_manager::getPopup(0, true);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->getName(), "CampaignBriefingPopup");
}

TEST_F(CampaignPageTest, TheLastLevelFinishedOnlyTellsSo) {
    setLevels(campaign_test::kOneLevel);
    ASSERT_NO_FATAL_FAILURE(enterAt(47, 60));
    Campaign::get()->setSavedData(int64_t(47), "current_stage");
    CampaignPage* page = openPage();
    ASSERT_NE(page, nullptr);
    advance(1.0f);
    page->_attackCampaign();
    runFrames(3);
    EXPECT_EQ(page->getNewDifficultyOverlay(), nullptr);
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
    EXPECT_EQ(toastTexts(), std::vector<std::string>{ui_tools::localize("IDS_HINT_CAMPAIGN_FINISHED")});
}

TEST_F(CampaignPageTest, TheFactionCampaignStaysLockedBeforeTheTenthMission) {
    campaign_test::installMissionCounts(std::vector<int>(49, 12));
    ASSERT_NO_FATAL_FAILURE(enterAt(2, 9));
    Campaign::get()->setSavedData(int64_t(2), "current_stage");
    Campaign::get()->setSavedData(int64_t(9), "current_mission");
    CampaignPage* page = openPage();
    ASSERT_NE(page, nullptr);
    advance(2.0f);
    UIElement* label = page->getRoot()->findChild("FactionLabel");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(countNamed(page->getRoot(), "Point_X"), 0u);
    // On the map, larger than the screen, and within the height its scroller
    // shows, which moves it sideways only.
    const UIElement* map = page->getRoot()->findChild("Map");
    const UIElement* scroller = page->getRoot()->findChild("Scroller");
    ASSERT_TRUE(map && scroller);
    const Rect<float> onMap = map->getScreenRect();
    const Rect<float> shown = scroller->getScreenRect();
    const glm::vec2 at = label->getAbsCenter();
    EXPECT_TRUE(at.x > onMap.x && at.x < onMap.x + onMap.w && at.y > std::max(onMap.y, shown.y) &&
                at.y < std::min(onMap.y + onMap.h, shown.y + shown.h))
        << at.x << ", " << at.y;
    ASSERT_TRUE(test_support::tapElement(label->getChild("Button")));
    EXPECT_EQ(toastTexts(), std::vector<std::string>{ui_tools::localizeWithParams(
                                "IDS_MODE_MAP_LOCK_WARNING_CAMPAIGN",
                                {{"&stage", "3", {}, false}, {"&mission", "10", {}, false}})});
}

TEST_F(CampaignPageTest, TheFactionCampaignOpensAtTheTenthMission) {
    campaign_test::installMissionCounts(std::vector<int>(49, 12));
    ASSERT_NO_FATAL_FAILURE(enterAt(2, 10));
    Campaign::get()->setSavedData(int64_t(2), "current_stage");
    Campaign::get()->setSavedData(int64_t(10), "current_mission");
    CampaignPage* page = openPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(countNamed(page->getRoot(), "Point_X"), 5u);
}

TEST_F(CampaignPageTest, ZULAttacksWithoutTheBriefing) {
    ASSERT_NO_FATAL_FAILURE(enterAt(2, 0, 1, proto_vantor::segments::BASE_DEFENSE));
    Campaign::get()->setSavedData(int64_t(2), "current_stage");
    CampaignPage* page = openPage();
    ASSERT_NE(page, nullptr);
    advance(1.0f);
    page->_attackCampaign();
    runFrames(3);
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
    ASSERT_FALSE(game_analytics::testing::reports().empty());
    EXPECT_EQ(game_analytics::testing::reports().back().name, "start_attack_Campaign");
}

class SpiesOnThePageTest : public CampaignPageTest {
protected:
    void SetUp() override {
        CampaignPageTest::SetUp();
        spies::api::Spies::registerFeature();
        ASSERT_NO_FATAL_FAILURE(game_test::installContentPack("campaign"));
    }
    void TearDown() override {
        spies::api::Spies::registerFeature(false);
        CampaignPageTest::TearDown();
    }
};

// The wave's five spies: one running, one beaten, one run out, then two
// running that the second tutorial country's three places leave out.
TEST_F(SpiesOnThePageTest, OnlyRunningSpiesWithAPlaceStandOnTheMap) {
    std::ifstream in(test_support::sourceDir() + "/tests/fixtures/owner/spies_wave.textproto");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    proto_vantor::OwnerEnterResponse wave;
    ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &wave));
    proto_vantor::OwnerEnterResponse spiesOnly;
    *spiesOnly.mutable_spies() = wave.spies();
    // The running spies run past the base's clock, whatever it reads.
    for (int running : {0, 3, 4})
        spiesOnly.mutable_spies()->mutable_spies(running)->set_available_until(4000000000u);
    ASSERT_NO_FATAL_FAILURE(enterAt(1, 0, 1, proto_vantor::segments::KRU_ORIGINAL, spiesOnly));
    ASSERT_EQ(spies::api::Spies::get()->getSpies().size(), 5u);
    Campaign::get()->setSavedData(int64_t(1), "current_stage");
    Campaign::get()->setSavedData(int64_t(0), "current_mission");
    CampaignPage* page = openPage();
    ASSERT_NE(page, nullptr);
    UIElement* spy = page->getRoot()->findChild("Spy_0");
    ASSERT_NE(spy, nullptr);
    // The first place of the pack's list, halved.
    EXPECT_EQ(spy->getPos(), glm::vec2(-190.0f, -90.0f));
    for (const char* gone : {"Spy_1", "Spy_2", "Spy_3", "Spy_4"})
        EXPECT_EQ(page->getRoot()->findChild(gone), nullptr) << gone;

    // A rebuilt spy has its squad's power as its tag again.
    for (const unsigned short event : {222, 223}) {
        UIElement* before = page->getRoot()->findChild("Spy_0");
        const int tag = before->getTag();
        before->setTag(-1);
        event::sendEvent(event);
        runFrames(2);
        const UIElement* after = page->getRoot()->findChild("Spy_0");
        ASSERT_NE(after, nullptr) << event;
        EXPECT_EQ(countNamed(page->getRoot(), "Spy_0"), 1u) << event;
        EXPECT_EQ(after->getTag(), tag) << event;
    }
}

} // namespace
} // namespace campaign_page_test
