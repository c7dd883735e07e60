// The read-only commander popup: what it takes, what it leaves out, the
// journal's history tab, and the choice of a commander for a summon volume
// with its confirmation, its events and its outcomes.
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/Features/CommandersLogic/Api/Logics/CommandersJournal.h"
#include "sources/Features/CommandersLogic/UI/Popups/CommanderEnemyInfoPopup.h"
#include "sources/Features/VideoAds/UI/video_ads_ui_lib.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/sources/Features/CommandersLogic/UI/Popups/commander_widgets_fixture.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/card_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace commander_widgets_test {
namespace {

using commanders_logic::ui::CommanderEnemyInfoPopup;
namespace lib = commanders_logic::ui::lib;

// Opened in the fixture's journal; the owner holds one summon volume of the
// epic tier, which this kind is chosen at.
constexpr auto kOpened = Commander::Name::GZhukov;
constexpr auto kNotOpened = Commander::Name::SBudyonny;
constexpr auto kEpic = static_cast<Commander::Tier>(3);
constexpr auto kEpicVolume = Resource::EpicCommanderSummonVolume;

class EnemyInfoPopupTest : public CommanderWidgetsTest {
protected:
    void SetUp() override {
        CommanderWidgetsTest::SetUp();
        video_ads::ui::lib::testing::reset();
        mEvents.regEvent<game_event::Id::SummonChoiceConfirmed>([this] { mSeen.push_back(217); });
        mEvents.regEvent<game_event::Id::SummonFromInfoPopup>([this] {
            mSeen.push_back(218);
            mOpenedAt218 = RecordingPopup::opened().size();
        });
    }
    void TearDown() override {
        video_ads::ui::lib::testing::reset();
        CommanderWidgetsTest::TearDown();
    }

    CommanderEnemyInfoPopup* open(const Page::Params& params) {
        EXPECT_TRUE(PopupPage::show(CommanderEnemyInfoPopup::getPageName(), params, nullptr));
        // The opening effect runs on the frame loop; input waits for it.
        for (int i = 0; i < 60; ++i)
            frame();
        return dynamic_cast<CommanderEnemyInfoPopup*>(topPopup());
    }
    CommanderEnemyInfoPopup* openChoice() {
        return open(
            Page::Params(CommanderEnemyInfoPopup::PopupParam{2, lib::CommanderInfo(kOpened, kEpic, 1)}));
    }
    static UIElement* at(const BasePage* popup, const char* path) {
        return popup->getRoot()->getChildByPath(path);
    }
    static std::string levelShown(const BasePage* popup) {
        const UIElement* plate = at(popup, "Skin.Paper.CommanderCard.LevelBkg");
        const UIPLocalizable* text = plate ? plate->getFirstChild()->findProp<UIPLocalizable>() : nullptr;
        return text && !text->getParams().empty() ? text->getParams()[0].value : "<none>";
    }
    static size_t childCount(const UIElement* elem) {
        size_t count = 0;
        for (const UIElement* child = elem ? elem->getFirstChild() : nullptr; child; child = child->getNext())
            ++count;
        return count;
    }
    // A tab hangs out of the paper's left edge, under it: its outer part.
    static void tapTab(const UIElement* tab) {
        test_support::tapAt(tab->getAbsCenter() - glm::vec2(tab->getSize().x * 0.4f, 0.0f));
    }
    // The dialog's buttons in order: cancel, then confirm.
    static std::vector<UIElement*> dialogButtons() {
        std::vector<UIElement*> buttons;
        std::function<void(UIElement*)> collect = [&](UIElement* elem) {
            for (UIElement* child = elem->getFirstChild(); child; child = child->getNext()) {
                if (child->getName() == "Button" && child->hasProp<UIPButton>())
                    buttons.push_back(child);
                collect(child);
            }
        };
        if (YesNoDialog* shown = dialog())
            collect(shown->getRoot());
        return buttons;
    }
    // Selects the shown commander and confirms the choice.
    void choose(CommanderEnemyInfoPopup* popup) {
        UIElement* select = at(popup, "Skin.Buttons.Button");
        ASSERT_NE(select, nullptr);
        test_support::tap(select);
        frames();
        const std::vector<UIElement*> buttons = dialogButtons();
        ASSERT_EQ(buttons.size(), 2u);
        test_support::tapElement(buttons[1]);
        frames();
    }

    std::vector<int> mSeen;
    size_t mOpenedAt218 = 0;

private:
    event::SmartListener mEvents;
};

TEST_F(EnemyInfoPopupTest, ShowsAReceivedCommanderWithoutThePlayersControls) {
    const gameAPI::RewardItem::CommanderInfo received{kOpened, kEpic, 1};
    const struct {
        const char* what;
        Page::Params params;
        std::string level;
    } cases[] = {
        {"a reward's commander", Page::Params(lib::CommanderInfo(received)), "1"},
        // What the toolkit's reward cards hand on a tap.
        {"a reward card's item", Page::Params(received), "1"},
        {"a description", Page::Params(lib::CommanderInfo(kOpened, kEpic, 7)), "7"},
        {"a plain view",
         Page::Params(CommanderEnemyInfoPopup::PopupParam{0, lib::CommanderInfo(kOpened, kEpic, 3)}), "3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t held = inventory()->getCommanders().size();
        CommanderEnemyInfoPopup* popup = open(c.params);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getMode(), 0);
        EXPECT_EQ(levelShown(popup), c.level);
        EXPECT_FLOAT_EQ(at(popup, "Skin")->getSize().y, 522.0f);
        EXPECT_EQ(childCount(at(popup, "Skin.Buttons")), 0u);
        for (const char* absent :
             {"Skin.Paper.LockTab", "Skin.Paper.ResetTab", "ResourcesPanel", "Left", "Skin.Paper.UnitTab"})
            EXPECT_EQ(at(popup, absent), nullptr) << absent;
        EXPECT_EQ(inventory()->getCommanders().size(), held) << "its commander is its own";
        EXPECT_EQ(PlayerProfile::getCommander(popup->getCommanderUid(), false), nullptr);
        // Commander events are not its business, even for its own uid.
        unsigned uid = popup->getCommanderUid();
        event::send<game_event::Id::CommanderRisen>(uid);
        frames();
        EXPECT_EQ(topPopup(), popup);
        page_manager::shutdown();
        page_manager::init();
    }
}

TEST_F(EnemyInfoPopupTest, TakesDescriptionsOrASharedCommanderAndNothingElse) {
    const std::shared_ptr<Commander> owned = inventory()->getCommanders().front();
    struct {
        const char* what;
        Page::Params params;
        bool accepted;
        int mode;
    } cases[] = {
        {"choice",
         Page::Params(CommanderEnemyInfoPopup::PopupParam{2, lib::CommanderInfo(kOpened, kEpic, 1)}), true,
         2},
        {"description", Page::Params(lib::CommanderInfo(kOpened, kEpic, 1)), true, 0},
        {"shared commander", Page::Params(owned), true, 0},
        {"number", Page::Params(7), false, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        CommanderEnemyInfoPopup popup;
        ASSERT_EQ(popup._validateCreationParam(c.params), c.accepted);
        EXPECT_EQ(popup.getMode(), c.mode);
    }
    CommanderEnemyInfoPopup shared;
    Page::Params params(owned);
    ASSERT_TRUE(shared._validateCreationParam(params));
    EXPECT_EQ(shared.getCommanderUid(), owned->getUID());
}

TEST_F(EnemyInfoPopupTest, JournalViewOfAnOpenedNameSwitchesBetweenCardAndHistory) {
    ASSERT_TRUE(api::getCommandersJournal()->isOpened(kOpened));
    ASSERT_FALSE(api::getCommandersJournal()->isOpened(kNotOpened));
    // Only the journal, and only for an opened name, has the tabs.
    for (const auto& [mode, name] : {std::pair{0, kOpened}, std::pair{1, kNotOpened}}) {
        CommanderEnemyInfoPopup* popup =
            open(Page::Params(CommanderEnemyInfoPopup::PopupParam{mode, lib::CommanderInfo(name, kEpic, 1)}));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(at(popup, "Skin.Paper.UnitTab"), nullptr) << mode;
        EXPECT_EQ(at(popup, "Skin.Paper.HistoryTab"), nullptr) << mode;
        page_manager::shutdown();
        page_manager::init();
    }

    CommanderEnemyInfoPopup* popup =
        open(Page::Params(CommanderEnemyInfoPopup::PopupParam{1, lib::CommanderInfo(kOpened, kEpic, 1)}));
    ASSERT_NE(popup, nullptr);
    UIElement* unitTab = at(popup, "Skin.Paper.UnitTab");
    UIElement* historyTab = at(popup, "Skin.Paper.HistoryTab");
    ASSERT_NE(unitTab, nullptr);
    ASSERT_NE(historyTab, nullptr);
    EXPECT_TRUE(unitTab->getProp<UIPButton>()->isSelected());
    const UIElement* marker = historyTab->findChild("Notification");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->findProp<UIPNotification>()->getPossibilities(), std::vector<uint32_t>{63});
    EXPECT_EQ(marker->findProp<UIPNotification>()->getId(), static_cast<int>(kOpened));

    tapTab(historyTab);
    EXPECT_EQ(popup->getTab(), CommanderEnemyInfoPopup::HistoryTab);
    UIElement* history = at(popup, "Skin.Paper.History");
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(history->getSize(), glm::vec2(at(popup, "Skin.Paper")->getSize().x, 396.0f));
    EXPECT_EQ(at(popup, "Skin.Paper.CommanderCard"), nullptr);
    EXPECT_EQ(at(popup, "Skin.Paper.Params.SkillsList"), nullptr);
    // Moved aside: a rebuilt scroller stands where it is made.
    history->setPos(glm::vec2(1.0f));
    popup->_showTab(CommanderEnemyInfoPopup::HistoryTab);
    ASSERT_NE(at(popup, "Skin.Paper.History"), nullptr);
    EXPECT_EQ(at(popup, "Skin.Paper.History")->getPos(), glm::vec2(0.0f, 28.0f)) << "rebuilt on each switch";

    tapTab(unitTab);
    EXPECT_EQ(popup->getTab(), CommanderEnemyInfoPopup::UnitTab);
    EXPECT_EQ(at(popup, "Skin.Paper.History"), nullptr);
    EXPECT_NE(at(popup, "Skin.Paper.CommanderCard"), nullptr);
    EXPECT_NE(at(popup, "Skin.Paper.Params.SkillsList"), nullptr);
    EXPECT_NE(at(popup, "Skin.Paper.Order"), nullptr);
}

TEST_F(EnemyInfoPopupTest, ChoiceAsksToConfirmWithTheColouredName) {
    CommanderEnemyInfoPopup* popup = openChoice();
    ASSERT_NE(popup, nullptr);
    EXPECT_FLOAT_EQ(at(popup, "Skin")->getSize().y, 593.0f);
    UIElement* select = at(popup, "Skin.Buttons.Button");
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(childCount(at(popup, "Skin.Buttons")), 1u);
    test_support::tap(select);
    frames();
    YesNoDialog* shown = dialog();
    ASSERT_NE(shown, nullptr);
    const YesNoDialog::PopupParam& param = *shown->getParam();
    EXPECT_EQ(param.headerKind, 0);
    EXPECT_STREQ(param.title.data(), "IDS_UNITS_SUMMON_ANYHERO_CONFIRM_TITLE");
    ASSERT_EQ(param.buttonCount, 2u);
    EXPECT_EQ(param.buttons[0].color, ui_lib::button::Color(3));
    EXPECT_EQ(param.buttons[0].caption, ui_tools::localize("IDS_COMMON_BUTTON_CANCEL"));
    EXPECT_EQ(param.buttons[1].color, ui_lib::button::Color(0));
    EXPECT_EQ(param.buttons[1].caption, ui_tools::localize("IDS_COMMON_BUTTON_CONFIRM"));
    EXPECT_FALSE(param.backgroundImage);
    EXPECT_FALSE(param.forced);
    ASSERT_NE(param.content, nullptr);
    EXPECT_EQ(param.content->getSize(), glm::vec2(629.0f, 208.0f));
    UIElement* text = param.content->getFirstChild();
    ASSERT_NE(text, nullptr);
    const UIPLocalizable* localized = text->findProp<UIPLocalizable>();
    ASSERT_NE(localized, nullptr);
    EXPECT_EQ(localized->getKey(), "IDS_COMMANDERS_SUMMON_ANYCOMMANDER_CONFIRM_DESC");
    ASSERT_EQ(localized->getParams().size(), 1u);
    EXPECT_EQ(localized->getParams()[0].value, "[templ:colorfull_commander_name]");
    // The template shows the name, then the tier in the tier's colours.
    const game_test::OwnedElement row =
        game_test::own(ui_lib::_createTextTemplElem("colorfull_commander_name", text->findProp<UIPText>()));
    ASSERT_NE(row.get(), nullptr);
    ASSERT_EQ(childCount(row.get()), 3u);
    const UIElement* tier = row->getFirstChild()->getNext()->getNext();
    EXPECT_EQ(tier->findProp<UIPText>()->getText(),
              "(" + localization_tool::getLocalizedTierName(static_cast<unsigned>(kEpic)) + ")");
    EXPECT_EQ(tier->findProp<UIPText>()->getColor(), lib::getTierTextColor(kEpic));

    // Cancel: nothing happens.
    test_support::tapElement(dialogButtons()[0]);
    // It closes with its hide effect.
    frames(60);
    EXPECT_EQ(topPopup(), popup);
    EXPECT_TRUE(mSeen.empty());
}

// Whatever stops the summon, the popup has gone and both events came.
TEST_F(EnemyInfoPopupTest, ARefusedChoiceSpendsNothingAndStillEnds) {
    const struct {
        const char* what;
        bool fullInventory;
        uint64_t volumes;
        bool slotOffer;
    } cases[] = {
        {"full inventory", true, 1, true},
        {"no volume", false, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        mSeen.clear();
        setOwned(kEpicVolume, c.volumes);
        setCapacity(c.fullInventory ? static_cast<uint32_t>(inventory()->getCommanders().size()) : 40);
        const size_t held = inventory()->getCommanders().size();
        CommanderEnemyInfoPopup* popup = openChoice();
        ASSERT_NE(popup, nullptr);
        ASSERT_NO_FATAL_FAILURE(choose(popup));
        EXPECT_EQ(mSeen, (std::vector<int>{217, 218}));
        EXPECT_EQ(owned(kEpicVolume), c.volumes);
        EXPECT_EQ(inventory()->getCommanders().size(), held);
        EXPECT_TRUE(RecordingPopup::opened().empty());
        YesNoDialog* offer = dialog();
        EXPECT_EQ(offer != nullptr, c.slotOffer);
        if (offer) {
            EXPECT_STREQ(offer->getParam()->title.data(), "IDS_COMMANDERS_INVENTORY_SLOTS_TITLE");
            const UIPText* text = offer->getParam()->content->getChild("Text")->findProp<UIPText>();
            EXPECT_EQ(text->getText().rfind(ui_tools::localize("IDS_COMMANDERS_INVENTORY_SLOTS_WARNING"), 0),
                      0u)
                << "the offer warns";
        }
        EXPECT_EQ(page_manager::getPopupsCount(), c.slotOffer ? 1u : 0u) << "the popup has closed";
        page_manager::shutdown();
        page_manager::init();
    }
}

TEST_F(EnemyInfoPopupTest, AConfirmedChoiceRewardsTheCommanderAndClosesEveryChoice) {
    setOwned(kEpicVolume, 1);
    const size_t held = inventory()->getCommanders().size();
    ASSERT_NE(openChoice(), nullptr);
    // A second choice above the first one: confirming it closes both.
    CommanderEnemyInfoPopup* popup = openChoice();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(page_manager::getPopupsCount(), 2u);
    ASSERT_NO_FATAL_FAILURE(choose(popup));
    EXPECT_EQ(mSeen, (std::vector<int>{217, 218}));
    EXPECT_EQ(owned(kEpicVolume), 0u);
    ASSERT_EQ(inventory()->getCommanders().size(), held + 1);
    ASSERT_EQ(RecordingPopup::opened().size(), 1u);
    EXPECT_EQ(mOpenedAt218, 1u) << "the reward shows before 218";
    const auto& [name, params] = RecordingPopup::opened()[0];
    EXPECT_EQ(name, "RewardPopup");
    ASSERT_TRUE(params.holds<gameAPI::Reward>());
    const gameAPI::Reward& reward = params.getValue<gameAPI::Reward>();
    ASSERT_EQ(reward.getNumItems(), 1u);
    const gameAPI::RewardItem::CommanderInfo expected{kOpened, kEpic, 1};
    EXPECT_EQ(reward.getItems()[0].getCommander(), expected);
    frames();
    ASSERT_EQ(page_manager::getPopupsCount(), 1u);
    EXPECT_EQ(topPopup()->getName(), "RewardPopup");
}

} // namespace
} // namespace commander_widgets_test
