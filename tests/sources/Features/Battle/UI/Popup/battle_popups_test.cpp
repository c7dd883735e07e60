// The battle popups: the pause popup's parameters and buttons, the defeat
// debriefing's buttons and body by feature, restart, VIP level, config and
// campaign progress, with its close-offers report, and the auras popup's
// empty side, rows, bonus sums and card taps.
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonApi/Rewards/DebriefingContext.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Features/Battle/UI/KRU/KRUBattleInfoPopup_Test.h"
#include "sources/Features/Battle/UI/Popup/BattleAurasPopup.h"
#include "sources/Features/Battle/UI/Popup/BattleDebriefingDefeatPopup.h"
#include "sources/Features/Battle/UI/Popup/BattleDebriefingVictoryPopup.h"
#include "sources/Features/Battle/UI/Popup/BattlePausePopup.h"
#include "sources/Features/CommandersLogic/UI/Popups/CommanderEnemyInfoPopup.h"
#include "sources/Features/Shop/Api/ShopOffersLogic.h"
#include "sources/Features/Shop/UI/ShopByHardPopupParams.h"
#include "sources/Tools/UI/ui_popup_queue.h"
#include "tests/sources/Features/Battle/UI/battle_ui_fixture.h"
#include "tests/sources/Features/Shop/Api/offers_fixture.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/owner_fixture.h"
#include "tests/support/game/recording_popup.h"

#include <string>

namespace battle_popups_test {
namespace {

using battle::ui::BattleAurasPopup;
using battle::ui::BattleDebriefingDefeatPopup;
using battle::ui::BattlePausePopup;
using Type = gameAPI::Feature::Type;

// Where the battles of the features go back to.
class BackPage : public Page {};
PageCreatorOf<BackPage> gBackPages[] = {PageCreatorOf<BackPage>("ModeMapPage"),
                                        PageCreatorOf<BackPage>("CampaignFactionPage"),
                                        PageCreatorOf<BackPage>("PeriodicEventPage")};

class Popups : public battle_ui_test::BattleUITest {
protected:
    void SetUp() override {
        BattleUITest::SetUp();
        ASSERT_TRUE(Material::loadAtlas("battle_popups", "packs/features/battle_popups", file::stData));
    }
    void TearDown() override {
        page_manager::shutdown();
        page_manager::init();
        battle::api::BattleContext::get()->reset();
        shop::api::ShopOffersLogic::testing::remove();
        shop::ui::ShopByHardPopupParams::setOffersPopupMode(false);
        Material::unloadAtlas("battle_popups");
        BattleUITest::TearDown();
    }
    // Shows the popup and lets its opening end; the popup on top, or null.
    BasePage* show(const char* name, const Page::Params& params) {
        if (!PopupPage::show(name, params, nullptr))
            return nullptr;
        auto* popup = dynamic_cast<BasePage*>(page_manager::getPopup(0, true));
        for (int i = 0; i < 150; ++i)
            frame();
        return popup;
    }
    static std::string currentPage() {
        const Page* page = page_manager::getCurrentPage();
        return page ? page->getName() : "";
    }
    static UIElement* at(BasePage* popup, const char* path) {
        return popup && popup->getRoot() ? popup->getRoot()->getChildByPath(path) : nullptr;
    }
};

// ---- Pause

TEST_F(Popups, PauseGreysARefusedRestartOnlyAndRefusesOtherParameters) {
    test_support::logs().expectLog(test_support::checkReport("acceptsParam(params)"));
    const struct {
        Page::Params param;
        bool grey;
    } cases[] = {
        {Page::Params(BattlePausePopup::PopupBattleParam{nullptr, nullptr, true}), true},
        {Page::Params(BattlePausePopup::PopupBattleParam{nullptr, nullptr, false}), false},
        {Page::Params(BattlePausePopup::PopupReplayParam{nullptr, nullptr}), false},
    };
    for (const auto& c : cases) {
        BasePage* popup = show(BattlePausePopup::kPageName, c.param);
        UIElement* restart = at(popup, "Skin.Paper.RestartBtn");
        ASSERT_NE(restart, nullptr);
        EXPECT_EQ(restart->getSaturation() == 0.0f, c.grey);
        EXPECT_EQ(at(popup, "Skin.Paper.ResumeBtn")->getPos(), glm::vec2(0.0f, -60.0f));
        EXPECT_EQ(restart->getPos(), glm::vec2(0.0f, 24.0f));
        EXPECT_EQ(at(popup, "Skin.Paper.QuitBtn")->getPos(), glm::vec2(0.0f, 109.0f));
        page_manager::closePopups(true, false);
    }
    test_support::logs().expectLog("Popup creating failed!");
    EXPECT_FALSE(PopupPage::show(BattlePausePopup::kPageName, Page::Params(7), nullptr) &&
                 page_manager::getPopupsCount() > 0);
}

TEST_F(Popups, PauseButtonsRunThePageActionsOnceAndResumeCloses) {
    int quits = 0;
    int restarts = 0;
    const BattlePausePopup::PopupBattleParam param{[&quits] { ++quits; }, [&restarts] { ++restarts; }, true};
    BasePage* popup = show(BattlePausePopup::kPageName, Page::Params(param));
    ASSERT_TRUE(test_support::tapElement(at(popup, "Skin.Paper.RestartBtn"))) << "grey but active";
    ASSERT_TRUE(test_support::tapElement(at(popup, "Skin.Paper.QuitBtn")));
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(page_manager::getPopupsCount(), 1u) << "the page's actions replace the page";
    ASSERT_TRUE(test_support::tapElement(at(popup, "Skin.Paper.ResumeBtn")));
    for (int i = 0; i < 60; ++i)
        frame();
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
}

// ---- Defeat

class Feature : public gameAPI::AttackingFeature {
public:
    Feature(Type type, bool restart, uint32_t vip) : mType(type), mRestart(restart), mVip(vip) {}
    Type getType() const override { return mType; }
    void fillBattleContext(battle::api::AttackContext&) override {}
    std::vector<int32_t> getSpecialIds() const override { return {}; }
    bool offersRestartOnDefeat() const override { return mRestart; }
    bool canRestartBattle(uint32_t* needed) override {
        if (needed)
            *needed = mVip;
        return mVip == 0;
    }

protected:
    bool _load(const proto_vantor::OwnerEnterResponse&) override { return true; }

private:
    Type mType;
    bool mRestart;
    uint32_t mVip;
};

constexpr unsigned kGameConfig = 28;

TEST_F(Popups, TheDefeatButtonsAndBodyFollowFeatureRestartConfigAndProgress) {
    enterOwner();
    const struct {
        Type type;
        bool restart;
        uint32_t vip;
        bool offerEnabled;
        int stage;
        bool offer;
        // Expected: the buttons, the three suggestions, the offer strip.
        bool leaveAndRestart;
        bool suggestions;
        bool strip;
    } cases[] = {
        {Type::Campaign, false, 0, false, 1, true, false, true, false},
        {Type::CampaignFaction, true, 0, false, 1, true, true, true, false},
        {Type::PeriodicEvent, true, 4, false, 1, true, true, true, false},
        {Type::Campaign, false, 0, true, 1, true, false, false, true},
        {Type::Campaign, false, 0, true, 1, false, false, false, false},
        // Stage 9 lies ahead of a new player: the suggestions.
        {Type::Campaign, false, 0, true, 9, true, false, true, false},
        // An arena never gets the offer.
        {Type::SingleArena, false, 0, true, 1, true, false, true, false},
    };
    for (const auto& c : cases) {
        const std::string label = std::to_string(int(c.type)) + "/" + std::to_string(c.stage);
        game_test::installConfigText(
            kGameConfig,
            std::string("<key>offer_after_defeat_enabled</key>") + (c.offerEnabled ? "<true/>" : "<false/>") +
                "<key>offer_defeated_unlock_condition</key><dict><key>stage</key><integer>" +
                std::to_string(c.stage) + "</integer><key>mission</key><integer>0</integer></dict>");
        ASSERT_NO_FATAL_FAILURE(shop_test::passTutorial());
        shop_test::loadOffersLogic(
            c.offer ? shop_test::tabState({shop_test::offerText("o", "t", shop_test::kFarEnd)}) : "");
        Feature feature(c.type, c.restart, c.vip);
        ASSERT_TRUE(battle::api::BattleContext::get()->load(&feature, {}));
        BasePage* popup = show(BattleDebriefingDefeatPopup::kPageName, Page::Params());
        ASSERT_NE(popup, nullptr) << label;
        if (c.leaveAndRestart) {
            EXPECT_EQ(at(popup, "Skin.LeaveBtn")->getPos(), glm::vec2(-126.0f, 263.0f)) << label;
            UIElement* restart = at(popup, "Skin.RestartBtn");
            EXPECT_EQ(restart->getPos(), glm::vec2(126.0f, 263.0f)) << label;
            EXPECT_EQ(restart->getSaturation() == 0.0f, c.vip != 0) << label;
            EXPECT_EQ(at(popup, "Skin.OkBtn"), nullptr) << label;
        } else {
            EXPECT_EQ(at(popup, "Skin.OkBtn")->getPos(), glm::vec2(0.0f, 263.0f)) << label;
            EXPECT_EQ(at(popup, "Skin.LeaveBtn"), nullptr) << label;
        }
        for (int i = 0; i < 3; ++i) {
            UIElement* item = at(popup, ("Skin.Suggestion_" + std::to_string(i)).c_str());
            EXPECT_EQ(item != nullptr, c.suggestions) << label << " " << i;
            if (item) {
                EXPECT_EQ(item->getPos().x, -245.0f + 245.0f * float(i)) << label;
            }
        }
        EXPECT_EQ(at(popup, "Skin.OffersScroller") != nullptr, c.strip) << label;
        EXPECT_EQ(shop::ui::ShopByHardPopupParams::isOffersPopupMode(), c.strip) << label;
        // The test screen is too narrow for the strip to show a card, so
        // nothing is seen: the strip's own tests read its seen reports.
        UIElement* strip = at(popup, "Skin.OffersScroller");
        EXPECT_EQ(strip != nullptr && strip->findChild("o") != nullptr, c.strip)
            << "the strip holds its offer's card " << label;
        popup->onBackButtonPressed();
        EXPECT_EQ(page_manager::getPopupsCount(), 1u) << "the back button is ignored";
        page_manager::closePopups(true, false);
        EXPECT_FALSE(shop::ui::ShopByHardPopupParams::isOffersPopupMode()) << label;
        battle::api::BattleContext::get()->reset();
    }
}

TEST_F(Popups, ARestartThatNeedsAVipLevelExplainsItAndStays) {
    Feature feature(Type::CampaignFaction, true, 4);
    ASSERT_TRUE(battle::api::BattleContext::get()->load(&feature, {}));
    BasePage* popup = show(BattleDebriefingDefeatPopup::kPageName, Page::Params());
    ASSERT_TRUE(test_support::tapElement(at(popup, "Skin.RestartBtn")));
    frame();
    EXPECT_STREQ(InGameNotification::get()->getCurrentItem().text.data(), "VIP 4 needed");
    EXPECT_EQ(page_manager::getPopupsCount(), 1u);
}

TEST_F(Popups, LeavingAShownOfferReportsItsCloseOnceWithTheMappedSource) {
    // The way back leads to the base, as for a player past the tutorial.
    enterOwner(game_test::pastTheTutorial());
    const std::pair<Type, const char*> sources[] = {
        {Type::Campaign, "POPUP_CAMPAIGN"},
        {Type::CampaignSecond, "POPUP_SECOND_CAMPAIGN"},
        {Type::CampaignFaction, "POPUP_FACTION_CAMPAIGN"},
        {Type::PeriodicEvent, "POPUP_NAVY"},
    };
    game_test::installConfigText(kGameConfig,
                                 "<key>offer_after_defeat_enabled</key><true/>"
                                 "<key>offer_defeated_unlock_condition</key><dict><key>stage</key>"
                                 "<integer>1</integer><key>mission</key><integer>0</integer></dict>");
    for (const auto& [type, source] : sources) {
        ASSERT_NO_FATAL_FAILURE(shop_test::passTutorial());
        shop_test::loadOffersLogic(shop_test::tabState({shop_test::offerText("o", "t", shop_test::kFarEnd)}));
        Feature feature(type, false, 0);
        ASSERT_TRUE(battle::api::BattleContext::get()->load(&feature, {}));
        BasePage* popup = show(BattleDebriefingDefeatPopup::kPageName, Page::Params());
        ASSERT_NE(at(popup, "Skin.OffersScroller"), nullptr) << source;
        ASSERT_TRUE(test_support::tapElement(at(popup, "Skin.OkBtn")));
        gameAPI::protocol::flushUserActions();
        std::string batches;
        startedBehindActions("no/such/path", &batches);
        const size_t first = batches.find("player_close_offers_popup");
        ASSERT_NE(first, std::string::npos) << source;
        EXPECT_EQ(batches.find("player_close_offers_popup", first + 1), std::string::npos) << "once";
        EXPECT_NE(batches.find(std::string("popup_source: ") + source), std::string::npos) << batches;
        page_manager::closePopups(true, false);
        battle::api::BattleContext::get()->reset();
    }
}

TEST_F(Popups, ClosingTheRewardPopupLeavesTheBattleAndOtherPopupsDoNothing) {
    // The way back leads to the base, as for a player past the tutorial.
    enterOwner(game_test::pastTheTutorial());
    Feature feature(Type::PeriodicEvent, false, 0);
    ASSERT_TRUE(battle::api::BattleContext::get()->load(&feature, {}));
    BasePage* popup = show(BattleDebriefingDefeatPopup::kPageName, Page::Params());
    ASSERT_NE(popup, nullptr);
    BasePage::setPageNameSuffix("_hd");
    popup->onPopupClosed("PromotePopup", Page::Params());
    for (int i = 0; i < 60; ++i)
        frame();
    EXPECT_EQ(page_manager::getPopupsCount(), 1u) << "nothing left";
    popup->onPopupClosed("RewardPopup_hd", Page::Params());
    BasePage::setPageNameSuffix("");
    EXPECT_GE(frames.pumpUntil([] { return currentPage() == "PeriodicEventPage"; }, 180), 0);
}

TEST_F(Popups, ASuggestionQueuesItsPopupAndGoesBackToTheBase) {
    // The way back leads to the base, as for a player past the tutorial.
    enterOwner(game_test::pastTheTutorial());
    const char* queued[] = {"UnitsInventoryPopup", "PromotePopup", "SummonPopup"};
    for (int i = 0; i < 3; ++i) {
        ui_popup_queue::clear();
        BasePage* popup = show(BattleDebriefingDefeatPopup::kPageName, Page::Params());
        ASSERT_TRUE(test_support::tapElement(
            at(popup, ("Skin.Suggestion_" + std::to_string(i) + ".Button").c_str())));
        ASSERT_EQ(ui_popup_queue::getEntries().size(), 1u);
        EXPECT_EQ(ui_popup_queue::getEntries()[0].name, queued[i]);
        EXPECT_EQ(int(ui_popup_queue::getEntries()[0].priority), 1);
        EXPECT_GE(frames.pumpUntil([] { return currentPage() == "ModeMapPage"; }, 180), 0) << queued[i];
        page_manager::gotoPage("PeriodicEventPage", Page::Params());
        frame();
    }
    ui_popup_queue::clear();
}

TEST_F(Popups, TheDefeatOpensSilentlyAndOnlyAfterOneAndAHalfSeconds) {
    ASSERT_TRUE(PopupPage::show(BattleDebriefingDefeatPopup::kPageName, Page::Params(), nullptr));
    auto* popup = dynamic_cast<BattleDebriefingDefeatPopup*>(page_manager::getPopup(0, true));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->_getOpenSound().empty());
    for (int i = 0; i < 84; ++i)
        frame();
    EXPECT_FALSE(popup->_isInputEnabled()) << "still waiting at 1.4 s";
    for (int i = 0; i < 120; ++i)
        frame();
    EXPECT_TRUE(popup->_isInputEnabled()) << "open";
}

// ---- Auras

TEST_F(Popups, AnEmptySideShowsBothHeadersAndBothEmptyTexts) {
    test_support::logs().expectLog(test_support::checkReport("acceptsParam(params)"));
    BattleAurasPopup::Info info;
    info.side = 1;
    BasePage* popup = show(BattleAurasPopup::kPageName, Page::Params(info));
    UIElement* scroller = at(popup, "Skin.Paper.Scroller");
    ASSERT_NE(scroller, nullptr);
    std::vector<std::string> keys;
    std::function<void(UIElement*)> collect = [&](UIElement* element) {
        // A key the strings table lacks shows as itself.
        if (UIPLocalizable* text = element->findProp<UIPLocalizable>())
            keys.push_back(text->getKey());
        if (UIPText* text = element->findProp<UIPText>())
            keys.push_back(text->getText());
        for (UIElement* child = element->getFirstChild(); child; child = child->getNext())
            collect(child);
    };
    collect(scroller);
    for (const char* key :
         {"IDS_BATTLE_AURA_TITLE_OPPONENT", "IDS_BATTLE_AURA_EMPTY_OPPONENT",
          "IDS_COMMANDERS_BATTLE_AURA_TITLE_OPPONENT", "IDS_COMMANDERS_BATTLE_AURA_EMPTY_OPPONENT"})
        EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << key;
    EXPECT_EQ(scroller->findChild("Bonuses"), nullptr) << "no table";
    test_support::logs().expectLog("Popup creating failed!");
    EXPECT_FALSE(PopupPage::show(BattleAurasPopup::kPageName, Page::Params(3), nullptr) &&
                 page_manager::getPopupsCount() > 1);
}

// "CommanderEnemyInfoPopup", recording what it is opened with.
std::vector<commanders_logic::ui::CommanderEnemyInfoPopup::PopupParam>& enemyInfoOpened() {
    static std::vector<commanders_logic::ui::CommanderEnemyInfoPopup::PopupParam> opened;
    return opened;
}
class EnemyInfoRecorder : public PopupPage {
public:
    bool _validateCreationParam(Params& params) override {
        if (!params.holds<commanders_logic::ui::CommanderEnemyInfoPopup::PopupParam>())
            return false;
        enemyInfoOpened().push_back(
            params.getValue<commanders_logic::ui::CommanderEnemyInfoPopup::PopupParam>());
        return true;
    }
};
PopupCreator<game_test::RecordingPopupFor<commanders_logic::ui::CommanderEnemyInfoPopup, EnemyInfoRecorder>>
    gEnemyInfo{"CommanderEnemyInfoPopup", {3, 3}};

TEST_F(Popups, AurasRowsKeepTheirLeastHeightAndOneKindsCommandersAddUpInOneRow) {
    ASSERT_NO_FATAL_FAILURE(game_test::installModelConfigs());
    ASSERT_NO_FATAL_FAILURE(game_test::installUnitConfigs());
    ASSERT_NO_FATAL_FAILURE(game_test::installCommanderConfigs());
    // The cards' images; the popups' own are loaded for every test.
    ASSERT_TRUE(Material::loadAtlas("commanders", "packs/features/commanders", file::stData));
    gameAPI::Commander::initSystem(200);
    BattleAurasPopup::Info info;
    info.side = 0;
    info.auras.add({{gameAPI::Unit::Attribute(0), true}, 1});
    info.auras.add({{gameAPI::Unit::Attribute(1), false}, 2});
    const auto kind = gameAPI::Commander::Name(0);
    for (int i = 0; i < 3; ++i) {
        auto commander = std::make_shared<gameAPI::Commander>();
        ASSERT_TRUE(commander->init(kind, gameAPI::Commander::Tier(0), 1, true));
        info.commanders.push_back(commander);
    }
    BasePage* popup = show(BattleAurasPopup::kPageName, Page::Params(info));
    UIElement* scroller = at(popup, "Skin.Paper.Scroller");
    ASSERT_NE(scroller, nullptr);

    // A one-line description leaves a row at its least height.
    int rows = 0;
    for (UIElement* item = scroller->getProp<UIPScroller>()->getContainer()->getFirstChild(); item;
         item = item->getNext()) {
        if (item->getName() != std::string("Aura"))
            continue;
        ++rows;
        const float description = item->getChild("Desc")->getSize().y;
        EXPECT_LT(description + 53.0f, 83.0f);
        EXPECT_EQ(item->getSize().y, 83.0f);
    }
    EXPECT_EQ(rows, 2);

    // Hit points, damage and secondary damage of the kind's specialisation.
    const auto type = unsigned(gameAPI::Commander::getSpecialization(kind));
    ASSERT_LT(type, 3u);
    for (unsigned attribute = 0; attribute < 3; ++attribute) {
        const auto one =
            unsigned(info.commanders[0]->getAttributeValue(gameAPI::Unit::Attribute(attribute), 0));
        for (unsigned row = 0; row < 3; ++row) {
            const std::string name = "Value_" + std::to_string(attribute) + "_" + std::to_string(row);
            UIElement* cell = scroller->findChild(name.c_str());
            ASSERT_NE(cell, nullptr) << name;
            const UIPText* text = cell->getProp<UIPText>();
            const unsigned sum = row == type ? 3 * one : 0;
            EXPECT_EQ(text->getText(), sum ? "+" + std::to_string(sum) : "0") << name;
            EXPECT_EQ(text->getColor(), sum ? 0xFF114E00u : 0xFF000000u) << name;
        }
    }

    UIElement* cards = scroller->findChild("Cards");
    ASSERT_NE(cards, nullptr);
    enemyInfoOpened().clear();
    UIElement* second = cards->getFirstChild() ? cards->getFirstChild()->getNext() : nullptr;
    ASSERT_TRUE(test_support::tapElement(second));
    ASSERT_EQ(enemyInfoOpened().size(), 1u);
    EXPECT_EQ(enemyInfoOpened()[0].mode, commanders_logic::ui::CommanderEnemyInfoPopup::Plain);
    ASSERT_NE(enemyInfoOpened()[0].info.commander, nullptr);
    EXPECT_EQ(enemyInfoOpened()[0].info.commander->getUID(), info.commanders[1]->getUID());
    EXPECT_EQ(enemyInfoOpened()[0].info.name, kind);
    page_manager::closePopups(true, true);
    Material::unloadAtlas("commanders");
}

// ---- The statistics test popup

using battle::ui::KRUBattleInfoPopup_Test;

KRUBattleInfoPopup_Test::UnitStats unitStats(uint32_t slot, float primary, float secondary,
                                             std::map<uint32_t, float> extra, float heal) {
    KRUBattleInfoPopup_Test::UnitStats record;
    record.slotNumber = slot;
    record.unitName = gameAPI::Unit::Name::T34;
    record.primaryValue = primary;
    record.secondaryValue = secondary;
    record.extraValues = std::move(extra);
    record.healValue = heal;
    return record;
}

// Each row as "<slot> <label> <value> <band alpha>", top to bottom.
std::vector<std::string> statisticsRows(BasePage* popup) {
    std::vector<std::string> rows;
    UIElement* scroller = popup->getRoot()->getChildByPath("Skin.Paper.Scroller");
    for (UIElement* row = scroller->getProp<UIPScroller>()->getContainer()->getFirstChild(); row;
         row = row->getNext()) {
        std::string line;
        for (UIElement* text = row->getFirstChild(); text; text = text->getNext())
            if (text->getName() == std::string("Text"))
                line += text->getProp<UIPText>()->getText() + " ";
        rows.push_back(line + String("%.2f", double(row->getAlpha())).data());
    }
    return rows;
}

TEST_F(Popups, TheStatisticsSortByTotalOrSlotWithABandPerRecord) {
    KRUBattleInfoPopup_Test::Statistics statistics;
    statistics.units = {
        unitStats(3, 5.0f, 1.0f, {{1, 2.0f}}, 0.0f),
        // Healing alone: a total of 0.
        unitStats(1, 0.0f, 0.0f, {}, 10.0f),
        // Nothing: no row, but an index.
        unitStats(2, 0.0f, 0.0f, {}, 0.0f),
        unitStats(4, 0.0f, 0.0f, {{2, 3.0f}}, 0.0f),
    };
    BasePage* popup = show(KRUBattleInfoPopup_Test::kPageName,
                           Page::Params(KRUBattleInfoPopup_Test::Param{&statistics, true}));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(
        statisticsRows(popup),
        (std::vector<std::string>{"Slot3 t_34 left primary 7.0 0.30", "Slot3 t_34 left secondary 1.0 0.30",
                                  "Slot4 t_34 left primary 3.0 0.15", "Slot1 t_34 left heal 10.0 0.30"}));
    UIElement* header = popup->getRoot()->getChildByPath("Skin.Paper.Square");
    ASSERT_NE(header, nullptr);
    const auto tapHeader = [header](const char* title) {
        for (UIElement* text = header->getFirstChild(); text; text = text->getNext())
            if (text->getProp<UIPText>()->getText() == title)
                return test_support::tapElement(text);
        return false;
    };
    tapHeader("name");
    EXPECT_EQ(statisticsRows(popup).size(), 4u) << "the other titles take no tap";
    ASSERT_TRUE(tapHeader("slot"));
    EXPECT_EQ(
        statisticsRows(popup),
        (std::vector<std::string>{"Slot1 t_34 left heal 10.0 0.30", "Slot3 t_34 left primary 7.0 0.30",
                                  "Slot3 t_34 left secondary 1.0 0.30", "Slot4 t_34 left primary 3.0 0.15"}));
}

TEST_F(Popups, ClosingTheStatisticsOpensTheVictoryOrTheDefeatDebriefing) {
    test_support::logs().expectLog(test_support::checkReport("acceptsParam(params)"));
    const KRUBattleInfoPopup_Test::Statistics statistics;
    for (const bool victory : {true, false}) {
        auto* popup = dynamic_cast<PopupPage*>(
            show(KRUBattleInfoPopup_Test::kPageName,
                 Page::Params(KRUBattleInfoPopup_Test::Param{&statistics, victory})));
        ASSERT_NE(popup, nullptr);
        popup->close();
        for (int i = 0; i < 90; ++i)
            frame();
        if (victory) {
            EXPECT_NE(
                dynamic_cast<battle::ui::BattleDebriefingVictoryPopup*>(page_manager::getPopup(0, true)),
                nullptr);
            page_manager::closePopups(true, true);
        } else {
            EXPECT_STREQ(page_manager::getPopup(0, true)->getName().c_str(), "BattleDebriefingDefeatPopup");
        }
    }
    test_support::logs().expectLog("Popup creating failed!");
    EXPECT_FALSE(PopupPage::show(KRUBattleInfoPopup_Test::kPageName, Page::Params(1), nullptr) &&
                 page_manager::getPopup(0, true)->getName() == KRUBattleInfoPopup_Test::kPageName);
}

} // namespace
} // namespace battle_popups_test
