#include "sources/Features/Campaign/UI/Popups/CampaignGlobalMapPopup.h"

#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "sources/Context/context.h"
#include "sources/page_context/page_context.h"
#include "tests/sources/Features/Campaign/UI/Popups/campaign_screens_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace campaign_global_map_popup_test {
namespace {

using campaign::ui::CampaignGlobalMapPopup;
using Type = CampaignGlobalMapPopup::Type;
using State = CampaignGlobalMapPopup::CountryState;
using Anim = CampaignGlobalMapPopup::AnimState;
using campaign_ui_test::materialOf;
using campaign_ui_test::tintOf;
using test_support::checkReport;
using test_support::logs;

// Level 1: tutorial_1 for 10 stages; level 2: france on; level 3: from
// "poland"; each pays 100 gold.
void installRewardedLevels() {
    std::string body = "<key>campaign_difficulty_levels</key><array><dict/>";
    for (const auto& [country, count] :
         campaign_test::Levels{{"tutorial_1", 10}, {"france", 10}, {"poland", 20}})
        body += "<dict><key>start_from</key><dict><key>country</key><string>" + country +
                "</string></dict><key>stage_count</key><integer>" + std::to_string(count) +
                "</integer><key>rewards</key><array><dict><key>reward_type</key><string>resource</string>"
                "<key>resource_info</key><dict><key>resource_type</key><string>gold</string><key>count</key>"
                "<integer>100</integer></dict></dict></array></dict>";
    game_test::installConfigText(campaign_test::kGameConfig, body + "</array>");
}

class GlobalMapTest : public campaign_screens_test::CampaignScreensTest {
protected:
    CampaignGlobalMapPopup* openMap(Type type = Type::Default) {
        return open<CampaignGlobalMapPopup>(type == Type::Default ? Page::Params() : Page::Params(type));
    }
    void closeAll() {
        PopupPage::closeAllPopups();
        run(30);
    }
    static plist::Elem savedStage() { return campaign()->getSavedData("current_stage"); }
    static UIElement* country(CampaignGlobalMapPopup* popup, int number) {
        return popup->getRoot()->findChild(("Country_" + std::to_string(number)).c_str());
    }
};

TEST_F(GlobalMapTest, AnimatesOnlyTheFirstShowAfterTheStageMoved) {
    ASSERT_NO_FATAL_FAILURE(enterAt(3, 0));
    CampaignGlobalMapPopup* popup = openMap();
    ASSERT_NE(popup, nullptr);
    // The first map ever shown stores the stage and does not animate.
    EXPECT_EQ(savedStage().getInt(-1), 3);
    EXPECT_FALSE(running(popup->getName().data(), "Anim"));
    EXPECT_NE(popup->getRoot()->getChild("SlidesMenu"), nullptr);
    closeAll();

    popup = openMap();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(running(popup->getName().data(), "Anim"));
    closeAll();

    // Last seen a stage before: the move is shown once.
    campaign()->setSavedData(int64_t(2), "current_stage");
    popup = openMap();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(running(popup->getName().data(), "Anim"));
    EXPECT_EQ(popup->getRoot()->getChild("SlidesMenu"), nullptr);
    EXPECT_EQ(savedStage().getInt(-1), 3);
    // The passed country carries the arrow towards the new one.
    EXPECT_NE(country(popup, 2)->getChild("Arrow"), nullptr);
    EXPECT_EQ(popup->getForceInputEventElements().size(), 1u);
}

TEST_F(GlobalMapTest, NothingPassedNeverAnimates) {
    ASSERT_NO_FATAL_FAILURE(enterAt(0, 0));
    campaign()->setSavedData(int64_t(7), "current_stage");
    CampaignGlobalMapPopup* popup = openMap();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(running(popup->getName().data(), "Anim"));
    EXPECT_EQ(savedStage().getInt(-1), 0);
}

TEST_F(GlobalMapTest, CountriesLookByTheirState) {
    ASSERT_NO_FATAL_FAILURE(enterAt(0, 0));
    CampaignGlobalMapPopup* popup = openMap();
    ASSERT_NE(popup, nullptr);
    // A locked tutorial country is an empty frame.
    UIElement* tutorial = popup->_createCountryElem(
        gameAPI::Country(1), 1, CampaignGlobalMapPopup::getCountryInfos()[1], State::Locked, Anim::None);
    EXPECT_EQ(tutorial->getFirstChild(), nullptr);
    EXPECT_EQ(tutorial->getSize(), glm::vec2(422.0f, 603.0f));
    UIElement::destroyElement(tutorial);

    // France locked: the label but no picture; current: its picture, tinted.
    UIElement* locked = popup->_createCountryElem(
        gameAPI::Country::France, 2, CampaignGlobalMapPopup::getCountryInfos()[2], State::Locked, Anim::None);
    EXPECT_NE(locked->getChild("Text"), nullptr);
    EXPECT_EQ(locked->getChild("MainImage_0"), nullptr);
    UIElement::destroyElement(locked);

    // The ussr has two pictures side by side; the element takes the first's size.
    UIElement* ussr = popup->_createCountryElem(
        gameAPI::Country(25), 25, CampaignGlobalMapPopup::getCountryInfos()[25], State::Locked, Anim::None);
    UIElement* first = ussr->getChild("MainImage_0");
    UIElement* second = ussr->getChild("MainImage_1");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(materialOf(first), "campaign_ussr_01");
    EXPECT_EQ(first->getSize(), glm::vec2(280.0f, 280.0f));
    EXPECT_EQ(second->getPos().x, first->getSize().x);
    EXPECT_EQ(ussr->getSize(), first->getSize());
    EXPECT_EQ(tintOf(first), popup->getDifficultyColor() & 0xFFFFFFu);
    UIElement::destroyElement(ussr);

    // On the map: the current country tinted and tappable, passed and
    // unavailable ones invisible, only passed and current with icons.
    UIElement* current = country(popup, 0);
    ASSERT_NE(current->getChild("MainImage_0"), nullptr);
    EXPECT_EQ(tintOf(current->getChild("MainImage_0")), CampaignGlobalMapPopup::kCurrentColor & 0xFFFFFFu);
    EXPECT_TRUE(current->getChild("Icon")->hasProp<UIPButton>());
    EXPECT_NE(current->getChildByPath("Icon.Line"), nullptr);
    EXPECT_EQ(country(popup, 5)->getChild("Icon"), nullptr);
}

TEST_F(GlobalMapTest, DopImagesOnlyAfterTheLevelStartAndFrance) {
    ASSERT_NO_FATAL_FAILURE(enterAt(4, 0));
    CampaignGlobalMapPopup* popup = openMap();
    ASSERT_NE(popup, nullptr);
    for (const auto& [number, expected] : {std::pair{2, false}, std::pair{3, true}, std::pair{12, true}}) {
        UIElement* elem = popup->_createCountryElem(gameAPI::Country(number), 0,
                                                    CampaignGlobalMapPopup::getCountryInfos()[number],
                                                    State::Passed, Anim::BecamePassed);
        EXPECT_EQ(elem->getChildByPath("MainImage_0.DopImage") != nullptr, expected) << number;
        UIElement::destroyElement(elem);
    }
}

TEST_F(GlobalMapTest, TheChangeOfCountryRunsOnItsTimes) {
    ASSERT_NO_FATAL_FAILURE(enterAt(3, 0));
    campaign()->setSavedData(int64_t(2), "current_stage");
    CampaignGlobalMapPopup* popup = openMap();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(running(popup->getName().data(), "Anim"));
    UIElement* passedIcon = country(popup, 2)->getChild("Icon");
    EXPECT_EQ(passedIcon->getAlpha(), 0.0f);
    // The opening frames ran about 0.05 s of it.
    advance(0.575f);
    EXPECT_NEAR(passedIcon->getAlpha(), 0.5f, 0.12f);

    const UIPScroller* scroller = popup->getRoot()->getChild("Scroller")->getProp<UIPScroller>();
    const glm::vec2 start = scroller->getOffset();
    advance(2.25f);
    const glm::vec2 atMid = scroller->getOffset();
    advance(1.5f);
    const glm::vec2 end = scroller->getOffset();
    EXPECT_NEAR(atMid.x, (start.x + end.x) * 0.5f, std::abs(end.x - start.x) * 0.1f + 1.0f);
    EXPECT_NEAR(atMid.y, (start.y + end.y) * 0.5f, std::abs(end.y - start.y) * 0.1f + 1.0f);

    // The animated map closes itself three seconds after "Anim".
    advance(2.0f);
    EXPECT_FALSE(running(popup->getName().data(), "Anim"));
    EXPECT_TRUE(popup->getForceInputEventElements().empty());
    EXPECT_TRUE(popup->hasPendingTimer());
    advance(3.5f);
    EXPECT_EQ(page_manager::getPopup(0, true), nullptr);
}

TEST_F(GlobalMapTest, ClosingWhileOutOfDateReloadsTheCampaignPage) {
    installRewardedLevels();
    ASSERT_NO_FATAL_FAILURE(enterAt(9, 60));
    CampaignGlobalMapPopup* popup = openMap();
    ASSERT_NE(popup, nullptr);
    campaign()->goToNextDifficulty();
    ASSERT_TRUE(campaign()->isOutOfDate());
    popup->_closeMap();
    EXPECT_GE(page_context::findRequestLabel("Owner"), 0);
    EXPECT_TRUE(gameAPI::context::isRequesting());
    page_context::hideRequestLabel("Owner");
}

class NewDifficultyTest : public GlobalMapTest, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(NewDifficultyTest, MovesToTheNextLevel) {
    const uint32_t difficulty = GetParam();
    installRewardedLevels();
    const uint32_t lastStage = difficulty == 1 ? 9 : 19;
    ASSERT_NO_FATAL_FAILURE(enterAt(lastStage, 61, difficulty));
    ASSERT_TRUE(campaign()->canGoToNextDifficulty());
    const uint32_t next = campaign::api::Campaign::getStartCountry(difficulty + 1);

    CampaignGlobalMapPopup* popup = openMap(Type::NewDifficulty);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getRoot()->getChild("SlidesMenu"), nullptr);
    EXPECT_EQ(popup->getRoot()->findChild("Arrow"), nullptr);
    EXPECT_EQ(country(popup, int(next))->getZOrder(), 3);
    EXPECT_EQ(savedStage().getInt(-1), int64_t(lastStage) + 1);
    ASSERT_TRUE(running(popup->getName().data(), "Anim"));
    EXPECT_EQ(popup->getAnimCounter(), 1);

    advance(5.4f);
    ASSERT_TRUE(running(popup->getName().data(), "NewDifficultAnim"));
    // Counted from its start, so input stays blocked throughout.
    EXPECT_EQ(popup->getAnimCounter(), 1);
    const std::string label = popup->getName().data();
    ASSERT_GE(frames.pumpUntil([&] { return !running(label.c_str(), "NewDifficultAnim"); }, 60), 0);
    if (difficulty == 1) {
        EXPECT_EQ(popup->getAnimCounter(), 0);
        // The new difficulty's mini tutorial runs its first moment.
        EXPECT_EQ(tutorial_logic::ui::steps::getGlobalStep(), 26);
        EXPECT_EQ(tutorial_logic::ui::steps::getLocalStep(), 1u);
        EXPECT_TRUE(tutorial_logic::ui::lib::isInitialised());
        advance(1.0f);
        EXPECT_EQ(topName(), CampaignGlobalMapPopup::getPageName());
        // The lesson ends in the reward, with the level's avatar frame.
        CampaignGlobalMapPopup::_giveDifficultyReward();
        ASSERT_EQ(campaign_screens_test::RewardPopupRecorder::shown().size(), 1u);
        EXPECT_EQ(campaign_screens_test::RewardPopupRecorder::shown()[0].getResources().getAmount(
                      gameAPI::resource::Type::AvatarFrameCampaignDiff1),
                  1u);
        return;
    }
    advance(0.2f);
    EXPECT_EQ(topName(), CampaignGlobalMapPopup::getPageName());
    EXPECT_EQ(popup->getAnimCounter(), 1);
    advance(0.2f);
    EXPECT_EQ(topName(), "RewardPopup");
    ASSERT_EQ(campaign_screens_test::RewardPopupRecorder::shown().size(), 1u);
    EXPECT_EQ(campaign_screens_test::RewardPopupRecorder::shown()[0].getItems().size(),
              campaign::api::Campaign::getDifficultyReward(difficulty).getItems().size());
    EXPECT_EQ(popup->getAnimCounter(), 0);
    EXPECT_TRUE(campaign()->isOutOfDate());
    // The batch may already be on its way: the last one posted holds it.
    gameAPI::protocol::flushUserActions();
    const auto& posted = gameAPI::protocol::testing::applyRequestsInFlight();
    ASSERT_FALSE(posted.empty());
    proto_vantor::ApplyOwnerActionRequest batch;
    ASSERT_TRUE(batch.ParseFromString(gs_test::sentEnvelope(posted.back()).serialized_message()));
    ASSERT_GE(batch.actions_size(), 1);
    const auto& action = batch.actions(batch.actions_size() - 1).campaign_actions();
    ASSERT_TRUE(action.has_campaign_set_difficulty());
    EXPECT_EQ(action.campaign_set_difficulty().difficulty(), difficulty + 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, NewDifficultyTest, ::testing::Values(1u, 2u));

TEST_F(GlobalMapTest, AnUnknownTypeIsRefused) {
    ASSERT_NO_FATAL_FAILURE(enterAt(0, 0));
    logs().expectLog(checkReport("!\"Invalid \" \"Type\" \" enum value!!!\""));
    logs().expectLog(checkReport("!\"Popup creating failed!\""));
    EXPECT_EQ(open<CampaignGlobalMapPopup>(Page::Params(Type(2))), nullptr);
}

} // namespace
} // namespace campaign_global_map_popup_test
