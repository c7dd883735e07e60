// The victory debriefing: what it accepts, its two layouts, its buttons by
// the battle's feature and the no-ads offer, its quest lines and the "OpenPopup" timetable read
// on the element tree.
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonApi/Rewards/DebriefingContext.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/UI/Popup/BattleDebriefingVictoryPopup.h"
#include "sources/Features/Quests/Api/QuestsLogic.h"
#include "sources/Features/UnitsLogic/UI/Journal/UnitsJournalPopup.h"
#include "sources/Features/WarBase/Api/Logics/DisableAdsLogic.h"
#include "sources/Features/WarBase/UI/Popups/DisableAdsPopup.h"
#include "sources/Tools/Packs/PacksManager.h"
#include "sources/Tools/UI/library/ui_library_resources_dialogs.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/sources/Features/Battle/UI/battle_ui_fixture.h"
#include "tests/sources/Features/WarBase/Api/war_base_fixture.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/card_fixture.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/owner_fixture.h"
#include "tests/support/game/recording_popup.h"
#include "tests/support/game/video_ads_stage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using battle::ui::BattleDebriefingVictoryPopup;

// The units journal the debriefing opens for a rare unit, with its parameter.
std::vector<ui_lib::resources::JournalPopupParam>& journals() {
    static std::vector<ui_lib::resources::JournalPopupParam> opened;
    return opened;
}
class JournalRecorder : public PopupPage {
public:
    bool _validateCreationParam(Params& params) override {
        if (params.holds<ui_lib::resources::JournalPopupParam>())
            journals().push_back(params.getValue<ui_lib::resources::JournalPopupParam>());
        return true;
    }
};
PopupCreator<game_test::RecordingPopupFor<units_logic::ui::UnitsJournalPopup, JournalRecorder>> gJournal{
    "UnitsJournalPopup", {3, 3}};
using Debriefing = gameAPI::AttackingFeature::DebriefingContext;
using gameAPI::Feature;
using QuestInfo = BattleDebriefingVictoryPopup::QuestInfo;

class VictoryPopup : public battle_ui_test::BattleUITest {
protected:
    void TearDown() override {
        quests::api::QuestsLogic::testing::remove();
        battle::api::BattleContext::get()->reset();
        BattleUITest::TearDown();
    }
    BattleDebriefingVictoryPopup* show(const Debriefing& debriefing, int frames = 1) {
        if (!PopupPage::show(BattleDebriefingVictoryPopup::getPageName(), PopupPage::Params(debriefing),
                             nullptr))
            return nullptr;
        runFrames(frames);
        return dynamic_cast<BattleDebriefingVictoryPopup*>(
            page_manager::findPopup(BattleDebriefingVictoryPopup::getPageName()));
    }
    void battleOf(Feature::Type type) {
        mFeature = std::make_unique<battle_ui_test::TypedFeature>(type);
        ASSERT_TRUE(battle::api::BattleContext::get()->load(mFeature.get(), {}));
    }
    static UIElement* find(const BattleDebriefingVictoryPopup& popup, const char* path) {
        return popup.getRoot()->getChildByPath(path);
    }

    std::unique_ptr<battle_ui_test::TypedFeature> mFeature;
};

gameAPI::Reward unitReward() {
    gameAPI::Reward reward;
    reward.addItem(gameAPI::RewardItem(gameAPI::resource::Type::Gold, 10), false);
    gameAPI::RewardItem::UnitInfo unit;
    // A kind the test stats describe: the presentation reads its ratings and abilities.
    unit.name = gameAPI::Unit::Name::T34;
    unit.tier = gameAPI::Unit::Tier::Common;
    unit.count = 1;
    reward.addItem(gameAPI::RewardItem(unit), false);
    return reward;
}

TEST_F(VictoryPopup, AcceptsOnlyADebriefingAndShowsANewUnitInsteadOfTheCards) {
    test_support::logs().expectLog(test_support::checkReport("acceptsParam(params)"));
    test_support::logs().expectLog("Popup creating failed!");
    // The battle popups' atlases hold no unit portraits.
    test_support::logs().expectLog("'unit_presentation_t_34' not found");
    ASSERT_NO_FATAL_FAILURE(game_test::installConfigPlist(65, "units_stats"));
    EXPECT_FALSE(
        PopupPage::show(BattleDebriefingVictoryPopup::getPageName(), PopupPage::Params(7), nullptr) &&
        page_manager::findPopup(BattleDebriefingVictoryPopup::getPageName()));

    Debriefing debriefing;
    debriefing.reward = unitReward();
    BattleDebriefingVictoryPopup* popup = show(debriefing);
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(find(*popup, "Screen.UnitIcon"), nullptr) << "the second item, a unit, is presented";
    EXPECT_NE(find(*popup, "Screen.Ribbon"), nullptr);
    EXPECT_EQ(find(*popup, "Screen.Reward"), nullptr) << "no reward cards";
    EXPECT_EQ(find(*popup, "Screen.VipReward"), nullptr);
    EXPECT_NE(find(*popup, "Screen.Button"), nullptr);
    popup->onBackButtonPressed();
    runFrames(2);
    EXPECT_EQ(page_manager::findPopup(BattleDebriefingVictoryPopup::getPageName()), popup)
        << "back is ignored";
    EXPECT_EQ(popup->getRoot()->findChild("ScreenBtn"), nullptr) << "no full-screen button";
}

TEST_F(VictoryPopup, TheButtonsFollowTheBattlesFeature) {
    struct Case {
        Feature::Type type;
        const char* label;
        bool closeButton;
    };
    const Case cases[] = {
        {Feature::Type::Campaign, "IDS_BATTLE_DEBRIEFING_BUTTON_NEXT_MISSION", true},
        {Feature::Type::PeriodicEvent, "IDS_COMMON_BUTTON_OK", false},
    };
    for (const Case& c : cases) {
        battleOf(c.type);
        BattleDebriefingVictoryPopup* popup = show(Debriefing());
        ASSERT_NE(popup, nullptr);
        UIElement* button = find(*popup, "Screen.Button");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getPos(), glm::vec2(0.0f, 263.0f)) << "no no-ads offer";
        UIElement* label = button->getChildByPath("Content.Text");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getProp<UIPText>()->getText(), ui_tools::localize(c.label)) << int(c.type);
        EXPECT_EQ(find(*popup, "Screen.CloseBtn") != nullptr, c.closeButton) << int(c.type);
        EXPECT_EQ(find(*popup, "Screen.NoAdsButton"), nullptr);
        EXPECT_NE(find(*popup, "Screen.VipReward"), nullptr) << "no video offer: the VIP block";
        page_manager::closePopups(true, true);
        battle::api::BattleContext::get()->reset();
    }
}

// "DisableAdsPopup", standing open until the test closes it.
class DisableAdsRecorder : public PopupPage {
public:
    bool _validateCreationParam(Params&) override { return true; }
};
PopupCreator<game_test::RecordingPopupFor<war_base::ui::DisableAdsPopup, DisableAdsRecorder>> gDisableAds{
    "DisableAdsPopup", {3, 3}};

// A war base whose no-ads offer runs an hour, with the packs the offer's
// button needs.
class NoAdsVictory : public VictoryPopup {
protected:
    void SetUp() override {
        VictoryPopup::SetUp();
        ASSERT_NO_FATAL_FAILURE(war_base_test::startWarBaseModel());
        PacksManager::init();
        proto_vantor::OwnerEnterResponse base;
        ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(war_base_test::kBase, &base));
        ASSERT_NO_FATAL_FAILURE(enterOwner(base));
        ASSERT_NE(war_base::api::getDisableAdsLogic(), nullptr);
        ASSERT_NO_FATAL_FAILURE(offerForAnHour());
    }
    static void offerForAnHour() {
        proto_vantor::AdDisabledOffer offer;
        offer.set_end_timestamp(uint32_t(war_base_test::kNow + 3600));
        ASSERT_TRUE(war_base::api::getDisableAdsLogic()->load(&offer));
    }
    void TearDown() override {
        page_manager::closePopups(true, true);
        PacksManager::shutdown();
        war_base_test::stopWarBaseModel();
        VictoryPopup::TearDown();
    }
    // The no-ads popup opened from the offer's button, then closed after
    // the store's answer.
    void buyThroughTheOffer(BattleDebriefingVictoryPopup& popup, bool paid) {
        ASSERT_TRUE(test_support::tapElement(find(popup, "Screen.NoAdsButton")));
        runFrames(2);
        auto* offer = dynamic_cast<DisableAdsRecorder*>(page_manager::findPopup("DisableAdsPopup"));
        ASSERT_NE(offer, nullptr);
        if (paid) {
            EXPECT_TRUE(war_base::api::getDisableAdsLogic()->onPurchaseFinished(
                true, String(war_base::api::DisableAdsLogic::kProductId)));
        }
        offer->close();
        runFrames(30);
        ASSERT_EQ(page_manager::findPopup("DisableAdsPopup"), nullptr);
    }
};

TEST_F(NoAdsVictory, TheOfferStandsBesideTheButtonUntilBought) {
    const struct {
        Feature::Type type;
        const char* label;
        bool closeButton;
    } cases[] = {
        {Feature::Type::Campaign, "IDS_BATTLE_DEBRIEFING_BUTTON_NEXT_MISSION", true},
        {Feature::Type::PeriodicEvent, "IDS_COMMON_BUTTON_OK", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.type));
        battleOf(c.type);
        BattleDebriefingVictoryPopup* popup = show(Debriefing(), 240);
        ASSERT_NE(popup, nullptr);
        UIElement* button = find(*popup, "Screen.Button");
        UIElement* offer = find(*popup, "Screen.NoAdsButton");
        ASSERT_TRUE(button && offer);
        EXPECT_EQ(button->getPos(), glm::vec2(138.0f, 263.0f));
        EXPECT_EQ(offer->getPos(), glm::vec2(-138.0f, 263.0f));
        EXPECT_EQ(button->getChildByPath("Content.Text")->getProp<UIPText>()->getText(),
                  ui_tools::localize(c.label));
        EXPECT_EQ(find(*popup, "Screen.CloseBtn") != nullptr, c.closeButton);

        // Closed without buying: nothing changes.
        ASSERT_NO_FATAL_FAILURE(buyThroughTheOffer(*popup, false));
        EXPECT_TRUE(offer->isVisible());
        EXPECT_EQ(button->getPos(), glm::vec2(138.0f, 263.0f));
        ASSERT_NO_FATAL_FAILURE(buyThroughTheOffer(*popup, true));
        EXPECT_FALSE(offer->isVisible());
        EXPECT_EQ(button->getPos(), glm::vec2(0.0f, 263.0f));
        page_manager::closePopups(true, true);
        battle::api::BattleContext::get()->reset();
        ASSERT_NO_FATAL_FAILURE(offerForAnHour()) << "the next case's";
    }
}

int countLocks(const UIElement* root) {
    int count = root->hasProp<UIPImage>() && game_test::material(root) == "icon_lock" ? 1 : 0;
    for (const UIElement* child = root->getFirstChild(); child; child = child->getNext())
        count += countLocks(child);
    return count;
}

TEST_F(VictoryPopup, TheVipBlockShowsTheHigherLevelAndItsCards) {
    ASSERT_NO_FATAL_FAILURE(enterOwner());
    vip::api::VipFacts* vip = vip::api::VipFacts::get();
    ASSERT_NE(vip, nullptr);
    struct Case {
        uint32_t battleLevel;
        uint32_t playerLevel;
        int shown;
    };
    for (const Case& c : {Case{3, 0, 3}, Case{2, 5, 5}}) {
        vip->setLevel(c.playerLevel);
        Debriefing debriefing;
        debriefing.vipLevel = c.battleLevel;
        debriefing.hasAccelerator = true;
        debriefing.bonusReward.addItem(gameAPI::RewardItem(gameAPI::resource::Type::Gold, 3), false);
        BattleDebriefingVictoryPopup* popup = show(debriefing);
        ASSERT_NE(popup, nullptr);
        UIElement* level = popup->getRoot()->findChild("VipLevel");
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->getProp<UIPText>()->getText(),
                  std::string(ui_tools::localize("IDS_VIP_VIP")) + " " + std::to_string(c.shown));
        // The accelerator's words follow the link a gap on, not touching it.
        const UIElement* words = level->getNext() ? level->getNext()->getNext() : nullptr;
        ASSERT_NE(words, nullptr);
        const Rect<float> link = level->getScreenRect();
        EXPECT_GE(words->getScreenRect().x - (link.x + link.w), 5.0f);
        UIElement* block = find(*popup, "Screen.VipReward");
        ASSERT_NE(block, nullptr);
        // Without VIP the cards carry the small lock.
        EXPECT_EQ(countLocks(block), c.playerLevel == 0 ? 1 : 0) << c.playerLevel;
        page_manager::closePopups(true, true);
    }
}

TEST_F(VictoryPopup, QuestLinesAreTheAdvancedUncollectedOnesByRatioThenType) {
    quests::api::QuestsLogic* quests = quests::api::QuestsLogic::testing::create();
    // type, collected, progress, required
    quests->getDailyQuests().setListedQuests({{7, false, 2, 4}, {14, false, 0, 3}, {9, true, 5, 5}});
    quests->getWeeklyQuests().setListedQuests({{8, false, 4, 4}, {7, false, 9, 3}});
    quests->getCampaignQuests().setListedQuests({{15, false, 1, 0}});
    quests->getStoryQuests().setListedQuests({{14, false, 3, 3}, {8, false, 1, 4}});
    Debriefing debriefing;
    debriefing.questEventTypes = {7, 14, 9, 8, 15, 7};
    BattleDebriefingVictoryPopup* popup = show(debriefing);
    ASSERT_NE(popup, nullptr);
    const std::vector<QuestInfo> expected = {
        // complete: ratio 1, the higher type first; the two 7s listed twice
        {14, 3, 1, 1},
        {8, 4, 4, 4},
        {7, 3, 3, 3},
        {7, 3, 3, 3},
        {7, 4, 2, 4},
        {7, 4, 2, 4},
        {8, 4, 1, 4},
        {14, 3, 0, 1},
        // no target: last
        {15, 0, 0, 0},
    };
    const std::vector<QuestInfo>& lines = popup->getQuestInfos();
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].type, expected[i].type) << i;
        EXPECT_EQ(lines[i].required, expected[i].required) << i;
        EXPECT_EQ(lines[i].progress, expected[i].progress) << i;
        EXPECT_EQ(lines[i].target, expected[i].target) << i;
    }
    for (const char* shown : {"Screen.Q0", "Screen.Q0_c", "Screen.QG0", "Screen.Q1_c", "Screen.Q2_c"})
        EXPECT_NE(find(*popup, shown), nullptr) << shown;
    EXPECT_EQ(find(*popup, "Screen.Q3"), nullptr) << "three lines at most";
}

TEST_F(VictoryPopup, OpenPopupBringsTheBlocksInOneAfterAnother) {
    ASSERT_NO_FATAL_FAILURE(loadSoundBanks());
    quests::api::QuestsLogic* quests = quests::api::QuestsLogic::testing::create();
    quests->getDailyQuests().setListedQuests({{7, false, 4, 4}, {8, false, 1, 4}});
    Debriefing debriefing;
    debriefing.questEventTypes = {7, 8};
    BattleDebriefingVictoryPopup* popup = show(debriefing, 0);
    ASSERT_NE(popup, nullptr);
    // Start time of each row's fade, for two quests of which the
    // first complete.
    const std::vector<std::pair<const char*, float>> rows = {
        {"Screen.Reward", 1.4f}, {"Screen.VipReward", 1.6f}, {"Screen.DopPanel", 2.0f}, {"Screen.Q0", 2.4f},
        {"Screen.Q0_c", 2.85f},  {"Screen.Q1", 3.05f},       {"Screen.Button", 3.25f},
    };
    float clock = 0.0f;
    const float step = frames.step();
    std::vector<float> started(rows.size(), -1.0f);
    float fanfare = -1.0f;
    while (clock < 4.0f) {
        frames.frame();
        clock += step;
        if (fanfare < 0.0f && playedCount("Battle_Victory_Popup") > 0)
            fanfare = clock;
        for (size_t i = 0; i < rows.size(); ++i) {
            UIElement* element = find(*popup, rows[i].first);
            ASSERT_NE(element, nullptr) << rows[i].first;
            if (started[i] < 0.0f && element->getFadeAlpha() > 0.0f)
                started[i] = clock;
        }
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_NEAR(started[i], rows[i].second, 0.05f) << rows[i].first;
        EXPECT_FLOAT_EQ(find(*popup, rows[i].first)->getFadeAlpha(), 1.0f) << rows[i].first;
    }
    EXPECT_FALSE(popup->hasForceInputEventElements()) << "the show has ended";
    EXPECT_NEAR(fanfare, 0.9f, 0.05f);
    EXPECT_EQ(playedCount("Battle_Victory_Popup"), 1u);
    EXPECT_GE(playedCount("Battle_Objective_Appear"), 1u);
    EXPECT_EQ(playedCount("Battle_Objective_Complete"), 1u) << "the first quest only";
}

// The after-victory video over the scripted ads platform: a campaign win
// offers it; watched, not watched, or answered after the popup is gone.
class VictoryVideo : public VictoryPopup {
protected:
    void SetUp() override {
        VictoryPopup::SetUp();
        mAds = std::make_unique<game_test::VideoAdsStage>();
        GSProtocol::testing::setServerTime(1767744000);
        ASSERT_NO_FATAL_FAILURE(enterOwner());
        const nlohmann::json reward = {
            {"rewards",
             {{{"reward_type", "resource"}, {"resource_info", {{"resource_type", "gold"}, {"count", 5}}}}}}};
        game_test::VideoAdsStage::configure(
            {{"rewarded_features_settings",
              {{"win_banner",
                {{"video", {reward, reward}},
                 {"feature_unlock_condition", {{"campaign_stage", 1}, {"campaign_mission", 0}}}}}}}});
        ASSERT_NO_FATAL_FAILURE(mAds->load("ad_win_banner_video { watched_videos_count: 0 }"));
        battleOf(Feature::Type::Campaign);
    }
    void TearDown() override {
        page_manager::closePopups(true, true);
        VictoryPopup::TearDown();
        mAds.reset();
    }
    // The popup past its opening, its video button tapped.
    BattleDebriefingVictoryPopup* watch() {
        Debriefing debriefing;
        debriefing.bonusReward.addItem(gameAPI::RewardItem(gameAPI::resource::Type::Gold, 3), false);
        debriefing.questEventTypes = {7};
        BattleDebriefingVictoryPopup* popup = show(debriefing, 240);
        if (!popup || !find(*popup, "Screen.VideoRewards.Gradient.Button"))
            return nullptr;
        EXPECT_TRUE(test_support::tapElement(find(*popup, "Screen.VideoRewards.Gradient.Button")));
        return popup;
    }
    static uint32_t gradientColour(const BattleDebriefingVictoryPopup& popup) {
        return argb(find(popup, "Screen.VideoRewards.Gradient")
                        ->getProp<UIPImage>()
                        ->getSprite()
                        ->getColor()) |
               0xFF000000u;
    }

    std::unique_ptr<game_test::VideoAdsStage> mAds;
};

TEST_F(VictoryVideo, TheOfferTakesTheQuestsPlaceAndAWatchedVideoMarksIt) {
    BattleDebriefingVictoryPopup* popup = watch();
    ASSERT_NE(popup, nullptr) << "the video offer";
    EXPECT_EQ(find(*popup, "Screen.VipReward"), nullptr) << "the VIP items join the cards";
    EXPECT_EQ(find(*popup, "Screen.Q0"), nullptr) << "no quest lines";
    EXPECT_EQ(gradientColour(*popup), 0xFF48C1FFu);
    mAds->end(false);
    frame();
    EXPECT_EQ(gradientColour(*popup), 0xFF48C1FFu) << "not watched: unchanged";
    EXPECT_TRUE(find(*popup, "Screen.VideoRewards.Gradient.Button")->isVisible());

    ASSERT_TRUE(test_support::tapElement(find(*popup, "Screen.VideoRewards.Gradient.Button")));
    mAds->end(true);
    frame();
    EXPECT_EQ(gradientColour(*popup), 0xFFFFD24Au);
    EXPECT_EQ(find(*popup, "Screen.VideoRewards.Gradient.Text")->getProp<UIPLocalizable>()->getKey(),
              "IDS_BATTLE_DEBRIEFING_WIN_VIDEO_REWARD");
    EXPECT_FALSE(find(*popup, "Screen.VideoRewards.Gradient.Button")->isVisible());
}

TEST_F(VictoryVideo, AnAnswerAfterThePopupIsGoneReachesNothing) {
    ASSERT_NE(watch(), nullptr);
    page_manager::closePopups(true, true);
    mAds->end(true);
    frame();
    EXPECT_EQ(page_manager::findPopup(BattleDebriefingVictoryPopup::getPageName()), nullptr);
}

// One way out: the battle's feature, whether its mission wins a rare unit,
// the button, and what follows: the page the game goes back to (none when it
// stays), whether the campaign's partial update is asked, and the journal.
struct WayOut {
    const char* name;
    Feature::Type type;
    bool rareUnit;
    bool closeButton;
    const char* backTo;
    bool partialUpdate;
    bool journal;
};

// The pages going back leads to are registered by the battle popups' tests
// (the event's) and the KRU page's (the campaign's).

class VictoryExit : public VictoryPopup, public ::testing::WithParamInterface<WayOut> {
protected:
    std::string currentPage() {
        runFrames(30);
        const Page* page = page_manager::getCurrentPage();
        return page ? page->getName() : std::string();
    }
};

TEST_P(VictoryExit, LeadsWhereTheFeatureAndTheMissionSay) {
    const WayOut& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(enterOwner(game_test::pastTheTutorial()));
    journals().clear();
    const campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get();
    ASSERT_NE(campaign, nullptr);
    if (c.rareUnit) {
        plist::Elem entry =
            game_test::configDict(66, "rare_unit_for_mission_win.vyx").addArray("missions").addDict(nullptr);
        entry.addInt("campaign_stage", int(campaign->getCurrentCountry()) + 1);
        entry.addInt("campaign_mission", campaign->getLastBattleMissionIndex() + 1);
    }
    battleOf(c.type);
    BattleDebriefingVictoryPopup* popup = show(Debriefing());
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(test_support::tapElement(find(*popup, c.closeButton ? "Screen.CloseBtn" : "Screen.Button")));
    EXPECT_EQ(started(game_test::kPartialUpdatePath) != GS_HANDLE_INVALID, c.partialUpdate);
    ASSERT_EQ(journals().size(), c.journal ? 1u : 0u);
    if (c.journal) {
        EXPECT_EQ(journals()[0].mode, 1);
        EXPECT_EQ(int(journals()[0].resourceType), 226);
        EXPECT_EQ(currentPage(), "") << "the journal first";
        // The journal's close leaves the battle.
        popup->onPopupClosed("UnitsJournalPopup", PopupPage::Params());
    }
    EXPECT_EQ(currentPage(), c.backTo ? c.backTo : "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VictoryExit,
    ::testing::Values(
        WayOut{"OkOutsideTheCampaign", Feature::Type::PeriodicEvent, false, false, "PeriodicEventPage", false,
               false},
        WayOut{"NextMission", Feature::Type::Campaign, false, false, nullptr, true, false},
        WayOut{"CloseButton", Feature::Type::Campaign, false, true, "CampaignPage", false, false},
        WayOut{"RareUnitMainButton", Feature::Type::Campaign, true, false, "CampaignPage", false, true},
        WayOut{"RareUnitCloseButton", Feature::Type::Campaign, true, true, "CampaignPage", false, true}),
    [](const ::testing::TestParamInfo<WayOut>& info) { return std::string(info.param.name); });

} // namespace
