// The summon popup over the units owner state: its tabs and their unlocks,
// the summon to the animated result and back, the auto-fire, the free summon
// through a rewarded video and its units tab's marker, the information
// panel, the header and the close button, and two summon popups sharing the
// card effect queue.
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/ui_layout_audit.h"
#include "sources/CommonApi/Units/power_calc.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Features/EquipLogic/UI/equip_logic_ui_lib.h"
#include "sources/Features/MedalLogic/UI/medal_logic_ui_lib.h"
#include "sources/Features/NotificationsLogic/Api/NotificationsLogic.h"
#include "sources/Features/UnitsLogic/Api/Logics/UnitSummonLogic.h"
#include "sources/Features/UnitsLogic/UI/Summon/SummonByPiecesResultPopup.h"
#include "sources/Tools/UI/Effects/ui_effects.h"
#include "sources/Tools/UI/library/ui_library_hints.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/sources/Features/UnitsLogic/UI/Summon/summon_screens_fixture.h"
#include "tests/support/base/check_text.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/summon_offer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace summon_screens_test {
namespace {

using SummonType = SummonUIHelperBase::SummonType;
using PackSize = SummonUIHelperBase::PackSize;
using ContentType = SummonPopup::ContentType;

constexpr const char* kFoldersPath = "/proto_gs_api/owner/summon_units_by_folders";
constexpr const char* kOfferPath = "/proto_gs_api/owner/summon_units_by_offer";

// Locks a tab behind a mission the campaign has not reached.
void lockTab(const char* entry) {
    game_test::setConfigInt(52, std::string("missions_for_unlock_rectuit_tabs.") + entry, "stage", 3);
    game_test::setConfigInt(52, std::string("missions_for_unlock_rectuit_tabs.") + entry, "mission", 2);
}

bool isRunning(const std::string& label, const char* name) {
    for (const ui_effects::RunningEffect& running : ui_effects::getRunning())
        if (running.label == label && running.name == name)
            return true;
    return false;
}

// What the layout audit's checks find on a popup's elements whose paths hold
// `part`, the popup read as a whole: the fixture's screen is smaller than it.
ui_layout_audit::Findings audited(
    const BasePage* popup, const char* part,
    std::initializer_list<void (*)(const ui_layout_audit::Snapshot&, ui_layout_audit::Findings&)> checks) {
    ui_layout_audit::Snapshot shown = ui_layout_audit::snapshot(popup->getRoot());
    shown.screen = {-1000.0f, -1000.0f, 2000.0f, 2000.0f};
    ui_layout_audit::Findings findings;
    for (auto check : checks)
        check(shown, findings);
    std::erase_if(findings,
                  [part](const std::string& finding) { return finding.find(part) == std::string::npos; });
    return findings;
}

// A page to hold a hint's link.
inline PopupCreator<RecordingPopup> gLinkHolder{"SummonLinkHolder"};

class SummonPopupTest : public SummonScreensTest {
protected:
    // A summon of ten common units answered with `units`, run until the
    // result's show effect has ended.
    SummonPopup* summonTen(const std::vector<Drawn>& units) {
        SummonPopup* popup = openSummon();
        EXPECT_NE(popup, nullptr);
        if (!popup)
            return nullptr;
        setOwned(Resource::Folders, 10);
        helper()->_onSummonButton(SummonType::Common, PackSize::Ten);
        answerSummon(kFoldersPath, units);
        settle(popup);
        return popup;
    }
    // The owner actions posted and pending, taken off the line unanswered.
    static int dropPostedActions() {
        gameAPI::protocol::flushUserActions();
        int count = 0;
        const std::vector<GSProtocol::RequestHandle> inFlight =
            gameAPI::protocol::testing::applyRequestsInFlight();
        for (const GSProtocol::RequestHandle posted : inFlight) {
            proto_vantor::ApplyOwnerActionRequest batch;
            EXPECT_TRUE(batch.ParseFromString(gs_test::sentEnvelope(posted).serialized_message()));
            count += batch.actions_size();
            EXPECT_TRUE(GSProtocol::cancelRequest(posted));
        }
        return count;
    }
    // Opens every card and lets the flips and the result effect end.
    void openAllCards(SummonPopup* popup) {
        while (helper()->_showAllCardsAnim())
            run(20);
        run(60);
        settle(popup);
    }
};

TEST_F(SummonPopupTest, OpensOnTheUnitsTabUnlessTheKindIsUnlockedAndMarksTheMarkerSeen) {
    lockTab("recruit_unlock_commanders");
    lockTab("recruit_unlock_equip");
    struct Case {
        const char* name;
        Page::Params params;
        FeatureType selected;
    } cases[] = {
        {"no parameter", Page::Params(), FeatureType::Units},
        {"another type", Page::Params(7), FeatureType::Units},
        {"locked commanders", Page::Params(FeatureType::Commanders), FeatureType::Units},
        {"medals", Page::Params(FeatureType::Medals), FeatureType::Medals},
    };
    // A parameter of another type is reported: the popup cannot read it.
    const std::string unreadable = test_support::checkReport("acceptsParam(params)");
    test_support::logs().expectLog(unreadable);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gameAPI::context::getPlayerSave()->removeElement("unit_summon_marker_seen_ts", nullptr);
        SummonPopup* popup = openSummon(c.params);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getFeatureType(), c.selected);
        const bool onUnits = c.selected == FeatureType::Units;
        EXPECT_EQ(
            gameAPI::context::getPlayerSave()->getElement("unit_summon_marker_seen_ts", nullptr).isValid(),
            onUnits);
        // Units, medals and misc are open: three tabs 186 apart, named by kind.
        UIElement* tabs = at(popup, "Skin.Content.Tabs");
        ASSERT_NE(tabs, nullptr);
        std::vector<std::pair<std::string, float>> shown;
        for (UIElement* tab = tabs->getFirstChild(); tab; tab = tab->getNext())
            if (tab->hasProp<UIPButton>())
                shown.emplace_back(tab->getName().data(), tab->getPos().x);
        EXPECT_EQ(shown,
                  (std::vector<std::pair<std::string, float>>{{"0", -186.0f}, {"2", 0.0f}, {"3", 186.0f}}));
        // Kinds other than units have no helper here: the tab bar only.
        EXPECT_EQ(at(popup, "Skin.Content.Scroller") != nullptr, onUnits);
        popup->closeImmediately();
        run(5);
    }
    EXPECT_EQ(test_support::logs().count(unreadable), 1u);
    EXPECT_TRUE(test_support::logs().contains("page: SummonPopup, parameter: int"));
}

TEST_F(SummonPopupTest, ATabsBannerCountsDownItsKindsSpecialOffer) {
    // The banner's art is the premium shop's.
    ASSERT_TRUE(Material::loadAtlas("premium_shop", "packs/features/premium_shop", file::stData));
    ASSERT_NO_FATAL_FAILURE(game_test::startUnitsSpecialOffer(helper()->_getSpecialOffer(), 10));
    SummonPopup* popup = openSummon();
    ASSERT_NE(popup, nullptr);
    const auto banner = [popup](FeatureType type) {
        return at(popup, ("Skin.Content.Tabs." + std::to_string(int(type)) + ".Timer").c_str());
    };
    UIElement* units = banner(FeatureType::Units);
    ASSERT_NE(units, nullptr);
    EXPECT_TRUE(units->isVisible());
    const UIElement* text = units->getChildByPath("Icon.Text");
    ASSERT_NE(text, nullptr);
    const uint32_t left = helper()->_getSpecialOffer().getTimeLeft();
    EXPECT_EQ(text->findProp<UIPText>()->getText(), ui_tools::timeToShortString(left, false).data());
    EXPECT_EQ(units->getPos(), at(popup, "Skin.Content.Tabs.0.Notification")->getPos() + glm::vec2(43.0f, 0.0f));
    // A kind without a running offer shows none.
    ASSERT_NE(banner(FeatureType::Medals), nullptr);
    EXPECT_FALSE(banner(FeatureType::Medals)->isVisible());
    // Nor does a tab whose marker shows.
    UIPNotification::setVisible(at(popup, "Skin.Content.Tabs.0.Notification"), true);
    frames.advance(1.0);
    run(70);
    EXPECT_FALSE(units->isVisible());
    popup->closeImmediately();
    run(5);
    Material::unloadAtlas("premium_shop");
}

bool hasLabel(const UIElement* elem, const char* key) {
    if (const auto* text = elem->findProp<UIPLocalizable>(); text && text->getKey() == key)
        return true;
    for (const UIElement* child = elem->getFirstChild(); child; child = child->getNext())
        if (hasLabel(child, key))
            return true;
    return false;
}

// The button at or under `root` labelled with `key`.
UIElement* buttonLabelled(UIElement* root, const char* key) {
    if (root->hasProp<UIPButton>() && hasLabel(root, key))
        return root;
    for (UIElement* child = root->getFirstChild(); child; child = child->getNext())
        if (UIElement* found = buttonLabelled(child, key))
            return found;
    return nullptr;
}

TEST_F(SummonPopupTest, TheSummonLinksOfOtherScreensOpenTheirKind) {
    using MakeLink = std::function<UIElement*()>;
    struct Case {
        const char* name;
        MakeLink make;
        const char* buttonKey; // null: the link is the button
        FeatureType selected;
    } cases[] = {
        {"hint",
         [] {
             UIPText* around = nullptr;
             return ui_lib::_createBuiltInTemplElem("summon_medals_link", around);
         },
         nullptr, FeatureType::Medals},
        {"medal list",
         [] {
             return medal_logic::ui::lib::listForUpgrade(medal_logic::ui::lib::MedalInfo(), glm::vec2(340.0f, 400.0f),
                                                         {}, {}, glm::vec2(0.0f), "IDS_MEDALS_UPGRADE_EMPTY");
         },
         "IDS_MEDALS_UPGRADE_GET_MEDALS", FeatureType::Medals},
        {"equipment list",
         [] {
             return equip_logic::ui::lib::_emptyItemForListForSelect(
                 gameAPI::Unit::Type::Tank, gameAPI::Unit::Faction::Ussr, gameAPI::Unit::EquipSlot::Weapon, 600.0f);
         },
         "IDS_COMMON_BUTTON_GET", FeatureType::Equips},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIElement* link = c.make();
        ASSERT_NE(link, nullptr);
        ASSERT_TRUE(PopupPage::show("SummonLinkHolder", nullptr));
        run(30);
        auto* page = top<RecordingPopup>();
        ASSERT_NE(page, nullptr);
        page->getRoot()->addChild(link);
        run(2);
        UIElement* button =
            c.buttonKey ? buttonLabelled(link, c.buttonKey) : (link->hasProp<UIPButton>() ? link : link->getFirstChild());
        ASSERT_NE(button, nullptr);
        tap(button);
        run(90);
        SummonPopup* popup = top<SummonPopup>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getFeatureType(), c.selected);
        PopupPage::closeAllPopups();
        run(30);
    }
}

TEST_F(SummonPopupTest, ASummonSwapsTheListForTheAnimatedResultAndBack) {
    struct Case {
        size_t cards;
        int appearSounds;
    } cases[] = {{10, 10}, {11, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cards);
        const int soundsBefore = playedCount("Recruit_Card_Appear");
        SummonPopup* popup = openSummon();
        ASSERT_NE(popup, nullptr);
        setOwned(Resource::Folders, 10);
        inventory().addUnitSlots(20);
        helper()->_onSummonButton(SummonType::Common, PackSize::Ten);
        answerSummon(kFoldersPath, commons(c.cards));
        EXPECT_TRUE(isRunning(popup->getName(), "HideContent"));
        EXPECT_FALSE(popup->_isInputEnabled());
        run(30);
        EXPECT_FALSE(isRunning(popup->getName(), "HideContent"));
        EXPECT_TRUE(isRunning(popup->getName(), "ShowContent"));
        EXPECT_EQ(popup->getContentType(), ContentType::Result);
        settle(popup);
        EXPECT_EQ(popup->getBusyCount(), 0);
        EXPECT_TRUE(popup->_isInputEnabled());
        // Card by card, each with its sound; more than ten as one strip.
        EXPECT_EQ(playedCount("Recruit_Card_Appear") - soundsBefore, c.appearSounds);
        EXPECT_NE(at(popup, "Skin.Content.Result.Cards"), nullptr);

        openAllCards(popup);
        EXPECT_EQ(popup->getBusyCount(), 0);
        EXPECT_TRUE(popup->_isInputEnabled());
        SummonUIHelperBase::closeResult();
        settle(popup);
        EXPECT_EQ(popup->getContentType(), ContentType::List);
        EXPECT_NE(at(popup, "Skin.Content.Scroller"), nullptr);
        popup->closeImmediately();
        run(5);
        EXPECT_EQ(SummonUIHelperBase::getCardEffectQueueUsers(), 0);
        EXPECT_FALSE(vary::hasQueue(SummonUIHelperBase::kCardEffectQueue));
    }
}

TEST_F(SummonPopupTest, TheSpecialOfferSortsByTierThenPowerWhileTheOthersKeepTheAnswersOrder) {
    // Powers from the stats configs: a higher level is stronger.
    gameAPI::power_calc::init();
    const std::vector<Drawn> drawn = {{proto_vantor::T_34, proto_vantor::EPIC_UNIT, 1},
                                      {proto_vantor::T_34, proto_vantor::RARE_UNIT, 1},
                                      {proto_vantor::T_34, proto_vantor::EPIC_UNIT, 20}};
    const auto shown = [] {
        std::vector<std::pair<Tier, uint32_t>> out;
        for (const gameAPI::Unit& unit : helper()->getSummonedUnits())
            out.emplace_back(unit.getTier(), unit.getLevel());
        return out;
    };
    SummonPopup* popup = summonTen(drawn);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(shown(),
              (std::vector<std::pair<Tier, uint32_t>>{{Tier::Epic, 1}, {Tier::Rare, 1}, {Tier::Epic, 20}}));

    ASSERT_NO_FATAL_FAILURE(game_test::startUnitsSpecialOffer(helper()->_getSpecialOffer(), 10));
    setOwned(Resource::Gold, 100);
    ASSERT_EQ(helper()->_checkSpecialOfferSummon(), 0u);
    helper()->_onSummonButton(SummonType::SpecialOffer, PackSize::One);
    answerSummon(kOfferPath, drawn);
    EXPECT_EQ(shown(),
              (std::vector<std::pair<Tier, uint32_t>>{{Tier::Epic, 20}, {Tier::Epic, 1}, {Tier::Rare, 1}}));
}

TEST_F(SummonPopupTest, AutoFireFiresTheWeakSummonedUnitsAndShowsWhatTheyReturned) {
    for (const bool autoFire : {true, false}) {
        SCOPED_TRACE(autoFire);
        units_logic::api::UnitsLogic::get()->setSavedData(autoFire, "auto_fire", "summon");
        RecordingPopup::opened().clear();
        SummonPopup* popup = summonTen(commons(2));
        ASSERT_NE(popup, nullptr);
        ASSERT_NE(at(popup, "Skin.Content.Result.CheckBox"), nullptr);
        const Rect<float> target = at(popup, "Skin.Content.Result.CheckBox")->getProp<UIPButton>()->getTouchRect();
        EXPECT_GE(std::min(target.w, target.h), 24.0f) << "a finger's target";
        EXPECT_EQ(at(popup, "Skin.Content.Result.CheckBox.Marker")->isHidden(), !autoFire);
        openAllCards(popup);
        EXPECT_EQ(at(popup, "Skin.Content.Result.CheckBox.Marker")->isHidden(), !autoFire)
            << "the box's own effects leave the marker as saved";
        EXPECT_EQ(audited(popup, ".CheckBox.",
                          {ui_layout_audit::checkTextsOnIcons, ui_layout_audit::checkTextOverlaps}),
                  ui_layout_audit::Findings{})
            << "the label reads beside its box";
        const size_t before = inventory().getUnits().size();
        tap(at(popup, "Skin.Content.Result.OkBtn"));
        settle(popup);
        EXPECT_EQ(popup->getContentType(), ContentType::List);
        EXPECT_EQ(inventory().getUnits().size(), autoFire ? before - 2 : before);
        // The firings are the owner actions.
        EXPECT_EQ(dropPostedActions(), autoFire ? 2 : 0);
        ASSERT_EQ(RecordingPopup::opened().size(), autoFire ? 1u : 0u);
        if (autoFire) {
            EXPECT_EQ(RecordingPopup::opened()[0].first, "RewardPopup");
            ASSERT_FALSE(ui_rewards_queue::getRewards().empty());
            EXPECT_EQ(ui_rewards_queue::getRewards().back().caption,
                      "IDS_UNITS_SUMMON_AUTO_FIRE_RESULT_TEXT");
            run(5);
            top<RecordingPopup>()->closeImmediately();
        }
        ui_rewards_queue::clear();
        popup->closeImmediately();
        run(5);
    }
    // The dog-tags result has no check box.
    helper()->setSummonedUnits({});
    UIElement* result = helper()->createResult(true, false);
    EXPECT_EQ(result->getChild("CheckBox"), nullptr);
    result->destroy();
}

TEST_F(SummonPopupTest, TheFreeSummonWaitsForTheRewardedVideo) {
    ASSERT_NO_FATAL_FAILURE(mVideoAds->load(""));
    ASSERT_TRUE(video_ads::api::VideoAds::get()->getSummonUnitLogic().canShow());
    setOwned(Resource::Folders, 3);
    EXPECT_EQ(helper()->_checkFreeSummon(), SummonUIHelperBase::kCheckNotAvailable) << "folders first";
    setOwned(Resource::Folders, 0);
    ASSERT_EQ(helper()->_checkFreeSummon(), 0u);

    SummonPopup* popup = openSummon();
    ASSERT_NE(popup, nullptr);
    UIElement* free = at(popup, "Skin.Content.Scroller")->findChild("FreeBtn");
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(free->findChild("Text")->getProp<UIPLocalizable>()->getKey(), "IDS_COMMON_BUTTON_VIEW");
    mVideoAds->platform.take();
    helper()->_onSummonButton(SummonType::Common, PackSize::One);
    const std::vector<std::string> asked = mVideoAds->platform.take();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked.front().rfind("show 4 rw", 0), 0u) << asked.front();
    // A video closed early pays nothing.
    mVideoAds->end(false);
    frame();
    settle(popup);
    EXPECT_EQ(started("/proto_gs_api/owner/summon_free"), GS_HANDLE_INVALID);
    EXPECT_EQ(popup->getContentType(), ContentType::List);

    // A watched one is recorded and pays the free summon, once the batches of
    // owner actions ahead of it on the game queue are answered.
    helper()->_onSummonButton(SummonType::Common, PackSize::One);
    mVideoAds->end(true);
    gameAPI::protocol::flushUserActions();
    std::string actions;
    ASSERT_NE(startedBehindActions("/proto_gs_api/owner/summon_free", &actions), GS_HANDLE_INVALID);
    EXPECT_NE(
        actions.find("watch_video { video_type: UNIT_SUMMON_VIDEO unit_summon_video_info { count: 3 } }"),
        std::string::npos)
        << actions;
    answerSummon("/proto_gs_api/owner/summon_free", commons(3));
    settle(popup);
    EXPECT_EQ(popup->getContentType(), ContentType::Result);
}

// The summon screens with their markers subscribed to the notifications
// logic, as the game root has them.
class SummonPopupMarkers : public SummonPopupTest {
protected:
    using Logic = notifications_logic::api::NotificationsLogic;
    void SetUp() override {
        Logic::registerFeature();
        SummonPopupTest::SetUp();
        UIPNotification::setHooks(
            {[](uint32_t possibility, UIPNotification::Answer answer, int id) -> unsigned {
                 return Logic::get()->subscribe(possibility, std::move(answer), uint32_t(id));
             },
             [](unsigned handle) { Logic::get()->unsubscribe(handle); }});
    }
    void TearDown() override {
        SummonPopupTest::TearDown();
        UIPNotification::setHooks({});
        Logic::registerFeature(false);
    }
    static bool unitsTabMarked(const SummonPopup* popup) {
        const UIElement* marker = at(popup, "Skin.Content.Tabs.0.Notification");
        return marker && marker->findProp<UIPNotification>()->isLit();
    }
};

TEST_F(SummonPopupMarkers, AFreeSummonAVideoCouldPayForIsMarkedUntilTheUnitsTabShowsIt) {
    ASSERT_NO_FATAL_FAILURE(mVideoAds->load(""));
    ASSERT_TRUE(video_ads::api::VideoAds::get()->getSummonUnitLogic().canShow());
    setOwned(Resource::Folders, 0);
    setOwned(Resource::FactionFolders, 0);
    SummonPopup* popup = openSummon(Page::Params(FeatureType::Medals));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(unitsTabMarked(popup)) << "the units tab never showed it";
    // Opening the units tab marks it seen: the video stands in for a day.
    ASSERT_TRUE(test_support::tapElement(at(popup, "Skin.Content.Tabs.0")));
    frames.advance(1.0);
    run(70);
    EXPECT_FALSE(unitsTabMarked(popup));
    popup->closeImmediately();
    run(5);
}

TEST_F(SummonPopupTest, TheInformationPanelShowsTheFirstTenPositiveChancesSummingToAHundred) {
    plist::Elem config(config::get(66));
    config.removeElem("summon_rarity_chances");
    plist::Elem chances = config.addDict("summon_rarity_chances");
    // Twelve positive chances and one of 0.
    const char* names[] = {"ascended_5", "rare",      "ascended_4",  "ascended_3", "ascended_2",
                           "ascended_1", "ascended",  "heroic_plus", "heroic",     "legendary_plus",
                           "legendary",  "epic_plus", "epic"};
    for (const char* name : names)
        chances.addInt(name, std::string(name) == "rare" ? 0 : 7);
    std::map<std::string, int> tierOf;
    for (int tier = 0; tier <= static_cast<int>(Tier::AscendedPlus); ++tier)
        tierOf[localization_tool::getLocalizedName(static_cast<Tier>(tier))] = tier;

    std::vector<std::pair<UIElement*, float>> rows = helper()->_getInfoContent(SummonType::Common);
    double sum = 0.0;
    std::vector<int> tiers;
    for (const auto& [row, gap] : rows) {
        if (std::string(row->getName().data()) != "Chance")
            continue;
        const std::string text = row->getChild("Text")->getProp<UIPText>()->getText().data();
        const size_t open = text.find(" (");
        const size_t close = text.find(")  <clr:#0bff0b>");
        ASSERT_NE(close, std::string::npos) << text;
        tiers.push_back(tierOf.at(text.substr(open + 2, close - open - 2)));
        sum += std::strtod(text.c_str() + close + 16, nullptr);
    }
    for (const auto& [row, gap] : rows)
        row->destroy();
    EXPECT_EQ(tiers.size(), 10u);
    EXPECT_NEAR(sum, 100.0, 0.02);
    EXPECT_TRUE(std::is_sorted(tiers.begin(), tiers.end())) << "lowest tier first";
    EXPECT_EQ(std::count(tiers.begin(), tiers.end(), static_cast<int>(Tier::Rare)), 0)
        << "a chance of 0 is left out";
}

TEST_F(SummonPopupTest, TheHeaderAsksForPointsOrOpensACardBeforeItSummons) {
    gameAPI::SummonByPoints& points = units_logic::api::getUnitSummonLogic()->getSummonByPoints();
    points.spend(points.getAvailableSummons());
    SummonPopup* popup = openSummon();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(helper()->_checkSummonByPoints(), gameAPI::BaseSummonLogic::kCheckNotEnough);
    helper()->_onHeaderPressed();
    run(30);
    YesNoDialog* dialog = top<YesNoDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(std::string(dialog->getParam()->title.data()), "IDS_UNITS_SUMMON_HINT_SUMMON_POINT_TITLE");
    EXPECT_EQ(
        audited(dialog, ".Desc.", {ui_layout_audit::checkTextOverlaps, ui_layout_audit::checkHiddenTexts}),
        ui_layout_audit::Findings{})
        << "the text stands above the card";
    dialog->closeImmediately();
    popup->closeImmediately();
    run(5);

    SummonPopup* result = summonTen(commons(3));
    ASSERT_NE(result, nullptr);
    points.addPoints(points.getRequiredPoints());
    ASSERT_EQ(helper()->_checkSummonByPoints(), 0u);
    helper()->_onHeaderPressed();
    EXPECT_EQ(helper()->getOpenedCards().size(), 1u);
    EXPECT_EQ(started("/proto_gs_api/owner/summon_units_by_points"), GS_HANDLE_INVALID);
}

TEST_F(SummonPopupTest, TheCloseButtonOpensClosedCardsFirstThenFinishesAndCloses) {
    SummonPopup* popup = summonTen(commons(3));
    ASSERT_NE(popup, nullptr);
    // An offer change of another kind leaves the result as it is.
    event::send<game_event::Id::SummonSpecialOfferEnded>(
        static_cast<int>(gameAPI::Feature::Type::MedalLogic));
    EXPECT_EQ(popup->getContentType(), ContentType::Result);

    popup->_onCloseButton();
    run(2);
    EXPECT_EQ(top<SummonPopup>(), popup) << "the cards open, the popup stays";
    EXPECT_FALSE(helper()->getOpenedCards().empty());
    openAllCards(popup);
    // A firing elsewhere left a reward waiting to be shown.
    units_logic::api::getUnitResetAndFireLogic()->fire(inventory().getUnits().front()->getUID());
    popup->_onCloseButton();
    run(60);
    EXPECT_EQ(top<SummonPopup>(), nullptr);
    EXPECT_TRUE(units_logic::api::UnitResetAndFireLogic::takeReturnedReward().isEmpty());
    EXPECT_FALSE(vary::hasQueue(SummonUIHelperBase::kCardEffectQueue));
}

TEST_F(SummonPopupTest, ClosingAResultAboveLeavesTheQueueAndTheListenerToTheSummonPopup) {
    SummonPopup* popup = openSummon();
    ASSERT_NE(popup, nullptr);
    gameAPI::Unit unit;
    const gameAPI::Inventory nothingWorn;
    ASSERT_TRUE(unit.initWithUID(Name::T34, Tier::Rare, 1, 777, &nothingWorn));
    ASSERT_TRUE(PopupPage::show("SummonByPiecesResultPopup",
                                UniParam<1024u>(std::vector<gameAPI::Unit>{unit}), nullptr));
    run(60);
    auto* above = top<units_logic::ui::SummonByPiecesResultPopup>();
    ASSERT_NE(above, nullptr);
    EXPECT_EQ(SummonUIHelperBase::getCardEffectQueueUsers(), 2);
    above->closeImmediately();
    run(5);
    EXPECT_TRUE(vary::hasQueue(SummonUIHelperBase::kCardEffectQueue));
    EXPECT_EQ(SummonUIHelperBase::getListener(), static_cast<SummonUIHelperBase::Listener*>(popup));

    setOwned(Resource::Folders, 10);
    helper()->_onSummonButton(SummonType::Common, PackSize::Ten);
    answerSummon(kFoldersPath, commons(2));
    settle(popup);
    openAllCards(popup);
    EXPECT_FALSE(isRunning(popup->getName(), "ShowResult"));
    EXPECT_EQ(popup->getBusyCount(), 0);
    EXPECT_TRUE(popup->_isInputEnabled());
}

} // namespace
} // namespace summon_screens_test
