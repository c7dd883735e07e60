// The commander info popup: level-ups by tap and by hold on real touches,
// the buttons each level-up result shows, lock and reset, the arrows through
// the inventory list below, and the commander events it follows.
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/math/math_common.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "sources/Context/Internal/context_state.h"
#include "sources/Features/CommandersLogic/Api/Logics/CommanderRisingLogic.h"
#include "sources/Features/CommandersLogic/UI/Popups/CommanderInfoPopup.h"
#include "sources/Features/CommandersLogic/UI/Popups/CommanderLevelUpPopup.h"
#include "sources/Features/UnitsLogic/UI/Inventory/UnitsInventoryPopup.h"
#include "sources/Features/UnitsLogic/UI/Popups/PromotePopupParams.h"
#include "sources/Features/UnitsLogic/UI/Popups/UnitResetParams.h"
#include "sources/Features/UnitsLogic/UI/Popups/UnitsInventoryList.h"
#include "sources/Features/UnitsLogic/UI/Promote/PromotePopup.h"
#include "sources/Features/VideoAds/UI/video_ads_ui_lib.h"
#include "sources/Features/WarBase/Api/Buildings/GeneratingBuilding.h"
#include "sources/Features/WarBase/Api/WarBase.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/sources/Features/CommandersLogic/UI/Popups/commander_widgets_fixture.h"
#include "tests/support/engine/touch_hold.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/commander_configs.h"
#include "tests/support/game/recording_popup.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace commander_widgets_test {
namespace {

// A rise opens the promote popup, which this program does not build.
PopupCreator<game_test::RecordingPopupFor<units_logic::ui::PromotePopup>> gPromoteCreator{
    units_logic::ui::PromotePopupParams::getPageName()};

using commanders_logic::ui::CommanderInfoPopup;
using commanders_logic::ui::CommanderLevelUpPopup;

// The inventory list below the info popup, in the order the test gives.
class TestInventoryPopup : public PopupPage, public units_logic::ui::UnitsInventoryList {
public:
    static std::vector<unsigned>& nextList() {
        static std::vector<unsigned> uids;
        return uids;
    }
    bool _validateCreationParam(Params&) override {
        mShownUids = nextList();
        return true;
    }
};

inline PopupCreator<game_test::RecordingPopupFor<units_logic::ui::UnitsInventoryPopup, TestInventoryPopup>>
    gInventoryCreator{units_logic::ui::UnitsInventoryList::getPageName()};

// Common commanders of the fixture owner: 304 at level 12 with many levels
// left in its order level once prices reach level 40, and 301 at level 5.
constexpr uint32_t kRoomy = 304;
constexpr uint32_t kAtFive = 301;
constexpr float kStep = 0.05f;
constexpr int kUIEffectsQueue = 12;

class InfoPopupTest : public CommanderWidgetsTest {
protected:
    void SetUp() override {
        CommanderWidgetsTest::SetUp();
        TestInventoryPopup::nextList().clear();
        video_ads::ui::lib::testing::reset();
        // The frame loop's queue of UI effects, which the level-up effect uses.
        vary::createQueue(kUIEffectsQueue, {512, 0.01f, 0.05f, "VARY_UI_EFFECTS_QUEUE"});
        UIAffectorsWrapper::init(kUIEffectsQueue);
        // Level-up prices up to level 40, the academy's limit.
        ASSERT_NO_FATAL_FAILURE(game_test::mergeConfigPlist(14, "commanders_upgrade_to_40"));
        // Ten times the price of the next ten levels of every commander the
        // tests level up.
        for (const uint32_t uid : {kRoomy, kAtFive}) {
            const gameAPI::Resources price = api::getCommanderLevelUpLogic()->getLevelUpPrice(uid, 10);
            for (const gameAPI::ResourceInfo& entry : price.entries())
                setOwned(entry.type, std::max(owned(entry.type), entry.amount * 10));
        }
        // Level-ups make the feature sort its commanders by power, which
        // reports the kinds the stats config leaves out.
        test_support::logs().expectLog(
            commanders_test::checkReport("!\"Fail to \" \"rootElem.isValid()\"\" !!!\""));
    }
    void TearDown() override {
        video_ads::ui::lib::testing::reset();
        CommanderWidgetsTest::TearDown();
        // Last: the toasts end their effects when the UI library stops.
        UIAffectorsWrapper::shutdown();
    }

    CommanderInfoPopup* open(uint32_t uid) {
        std::shared_ptr<Commander> shown = commander(uid);
        EXPECT_NE(shown, nullptr);
        gameAPI::Commander* plain = shown.get();
        EXPECT_TRUE(PopupPage::show(CommanderInfoPopup::getPageName(), Page::Params(plain), nullptr));
        // The opening effect runs on the frame loop; input waits for it.
        for (int i = 0; i < 60; ++i)
            frame();
        return dynamic_cast<CommanderInfoPopup*>(topPopup());
    }
    static UIElement* at(const CommanderInfoPopup* popup, const char* path) {
        return popup->getRoot()->getChildByPath(path);
    }
    static uint32_t level(uint32_t uid) { return commander(uid)->getLevel(); }

    // Presses the upgrade button, keeps it down for `seconds` in fixed steps
    // and lifts it when `release`.
    static void hold(CommanderInfoPopup* popup, float seconds, bool release) {
        UIElement* button = at(popup, "Skin.Buttons.UpgradeButton");
        ASSERT_NE(button, nullptr);
        test_support::holdAt(button->getAbsCenter(), seconds, kStep, release);
    }
    // A tab hangs out of the paper's left edge, under it: its outer part.
    static void tapTab(const UIElement* tab) {
        test_support::tapAt(tab->getAbsCenter() - glm::vec2(tab->getSize().x * 0.4f, 0.0f));
    }
    static std::string keyOf(const UIElement* elem) {
        const UIPLocalizable* text = elem ? elem->findProp<UIPLocalizable>() : nullptr;
        return text ? text->getKey() : "<none>";
    }
};

TEST_F(InfoPopupTest, HoldLevelsUpOnceForATapThenEveryFifthOfASecond) {
    const struct {
        float seconds;
        bool release;
        uint32_t levels;
    } cases[] = {
        {0.3f, true, 1}, {0.45f, false, 0}, {0.55f, true, 1}, {0.75f, false, 2}, {1.35f, false, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s, released " << c.release);
        const uint32_t before = level(kRoomy);
        CommanderInfoPopup* popup = open(kRoomy);
        ASSERT_NE(popup, nullptr);
        hold(popup, c.seconds, c.release);
        EXPECT_EQ(level(kRoomy), before + c.levels);
        EXPECT_EQ(popup->isHolding(), !c.release);
        page_manager::shutdown();
        page_manager::init();
    }
}

TEST_F(InfoPopupTest, ALevelRaisingTheOrderStopsTheHoldAndOpensTheLevelUpPopup) {
    ASSERT_TRUE(api::getCommanderLevelUpLogic()->levelUp(kAtFive, 4));
    ASSERT_LT(Commander::getOrderLevel(level(kAtFive)), Commander::getOrderLevel(level(kAtFive) + 1));
    CommanderInfoPopup* popup = open(kAtFive);
    ASSERT_NE(popup, nullptr);
    hold(popup, 0.55f, false);
    EXPECT_FALSE(popup->isHolding());
    EXPECT_EQ(level(kAtFive), 9u);
    frames();
    auto* levelUp = dynamic_cast<CommanderLevelUpPopup*>(topPopup());
    ASSERT_NE(levelUp, nullptr);
    EXPECT_EQ(levelUp->getLevels(), 1u) << "mode 0 offers one level";
}

TEST_F(InfoPopupTest, MaxHintAfterFiveRepeatsOnlyWithTenLevelsLeftToBuy) {
    // Ten first: the hold of the first case leaves the commander 5 levels up.
    for (const uint32_t left : {10u, 9u}) {
        SCOPED_TRACE(left);
        affordExactly(kRoomy, 5 + left);
        CommanderInfoPopup* popup = open(kRoomy);
        ASSERT_NE(popup, nullptr);
        // Five repeats: at 0.5, 0.7, 0.9, 1.1 and 1.3 s.
        hold(popup, 1.35f, false);
        UIElement* hint = at(popup, "Skin.Buttons.UpgradeButton.MaxHint");
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->isVisible(), left >= CommanderInfoPopup::kLevelsForHint);
        UIElement* button = at(popup, "Skin.Buttons.UpgradeButton");
        test_support::touchAt(button->getAbsCenter(), 2);
        EXPECT_EQ(hint->isVisible(), left >= CommanderInfoPopup::kLevelsForHint) << "the release keeps it";
        if (hint->isVisible()) {
            // An empty part of the buttons area takes no touch.
            const glm::vec2 empty = at(popup, "Skin.Buttons")->getAbsCenter() - glm::vec2(300.0f, 0.0f);
            test_support::tapAt(empty);
            EXPECT_FALSE(hint->isVisible()) << "a touch outside hides it";
        }
        page_manager::shutdown();
        page_manager::init();
    }
}

TEST_F(InfoPopupTest, TheAcademyCapReachedMidHoldStopsItAndShowsTheWarning) {
    // Academy level 1 holds commanders to level 20.
    setAcademyLevel(1);
    const uint32_t cap = war_base::api::MilitaryAcademyBuilding::getCommanderMaxLevel(1);
    ASSERT_GT(cap, level(kRoomy));
    ASSERT_EQ(Commander::getOrderLevel(cap), Commander::getOrderLevel(level(kRoomy)));
    CommanderInfoPopup* popup = open(kRoomy);
    ASSERT_NE(popup, nullptr);
    hold(popup, 0.45f + (cap - level(kRoomy) + 2) * 0.2f, false);
    EXPECT_EQ(level(kRoomy), cap);
    EXPECT_FALSE(popup->isHolding());
    UIElement* warning = at(popup, "Skin.Buttons.Warning");
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(keyOf(warning), "IDS_COMMANDERS_INFO_MILITARY_ACADEMY_WARNING");
    const std::vector<UIPLocalizable::FormatParam>& params = warning->findProp<UIPLocalizable>()->getParams();
    ASSERT_EQ(params.size(), 1u);
    EXPECT_EQ(params[0].tag, "&level");
    EXPECT_EQ(
        params[0].value,
        std::to_string(war_base::api::MilitaryAcademyBuilding::getRequiredLevelForCommanderLevel(cap + 1)));
    EXPECT_NE(at(popup, "Skin.Buttons.AcademyButton"), nullptr);
    EXPECT_EQ(at(popup, "Skin.Buttons.UpgradeButton"), nullptr);
}

TEST_F(InfoPopupTest, AtTheHighestLevelOfItsTierARiseOpensThePromotePopup) {
    ASSERT_TRUE(commander(kAtFive)->setLevel(Commander::cfg_MaxLevel(commander(kAtFive)->getTier())));
    setAcademyLevel(5);
    CommanderInfoPopup* popup = open(kAtFive);
    ASSERT_NE(popup, nullptr);
    UIElement* rise = at(popup, "Skin.Buttons.RiseButton");
    ASSERT_NE(rise, nullptr);
    test_support::tap(rise);
    frames();
    ASSERT_EQ(RecordingPopup::opened().size(), 1u);
    EXPECT_EQ(RecordingPopup::opened()[0].first, "PromotePopup");
    const auto& param = RecordingPopup::opened()[0].second;
    ASSERT_TRUE(param.holds<units_logic::ui::PromotePopupParams::PopupParam>());
    EXPECT_EQ(param.getValue<units_logic::ui::PromotePopupParams::PopupParam>().uid, kAtFive);
    EXPECT_EQ(param.getValue<units_logic::ui::PromotePopupParams::PopupParam>().type, 1);
}

TEST_F(InfoPopupTest, AtTheHighestLevelOfItsKindsLastTierOnlyTheMaxLevelShows) {
    // Nothing rises above its kind's highest tier.
    const Commander::Tier last = Commander::getMaxTier(commander(kRoomy)->getName());
    ASSERT_TRUE(commander(kRoomy)->setTier(last));
    ASSERT_TRUE(commander(kRoomy)->setLevel(Commander::cfg_MaxLevel(last)));
    setAcademyLevel(5);
    ASSERT_EQ(api::getCommanderRisingLogic()->checkRise(kRoomy, false),
              api::CommanderRisingLogic::ResultCode::CannotRise);
    CommanderInfoPopup* popup = open(kRoomy);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(keyOf(at(popup, "Skin.Buttons.MaxLevel")), "IDS_UNITS_INFO_MAX_LEVEL");
    EXPECT_EQ(at(popup, "Skin.Buttons.RiseButton"), nullptr);
    EXPECT_EQ(at(popup, "Skin.Buttons.UpgradeButton"), nullptr);
}

// A building of any type, as the level event carries it.
class BuildingOfType : public war_base::api::Building {
public:
    explicit BuildingOfType(Type type) : mType(type) {}
    Type getType() const override { return mType; }

private:
    Type mType;
};

TEST_F(InfoPopupTest, OnlyTheAcademyRisingALevelRebuildsTheButtons) {
    setAcademyLevel(1);
    ASSERT_TRUE(commander(kRoomy)->setLevel(war_base::api::MilitaryAcademyBuilding::getCommanderMaxLevel(1)));
    CommanderInfoPopup* popup = open(kRoomy);
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(at(popup, "Skin.Buttons.Warning"), nullptr);
    setAcademyLevel(5);
    // A building belongs to a war base model: a bare one stands in the
    // feature's slot while they are made.
    std::unique_ptr<gameAPI::Feature> model = std::make_unique<war_base::api::WarBase>();
    auto& slot =
        gameAPI::context::detail::state().features[static_cast<size_t>(gameAPI::Feature::Type::WarBase)];
    slot.swap(model);
    BuildingOfType shop(war_base::api::Building::Type::Shop);
    BuildingOfType academy(war_base::api::Building::Type::MilitaryAcademy);
    slot.swap(model);

    war_base::api::Building* risen = &shop;
    event::send<game_event::Id::BuildingLevelRose>(risen);
    EXPECT_NE(at(popup, "Skin.Buttons.Warning"), nullptr) << "another building";
    risen = &academy;
    event::send<game_event::Id::BuildingLevelRose>(risen);
    EXPECT_EQ(at(popup, "Skin.Buttons.Warning"), nullptr);
    EXPECT_NE(at(popup, "Skin.Buttons.UpgradeButton"), nullptr);
}

// A candidate for a level-up gets the notification until a level-up makes
// the next one impossible.
TEST_F(InfoPopupTest, UpgradeNotificationForACandidateGoesWithItsLastAffordableLevel) {
    const std::vector<uint32_t> candidates = inventory()->getCommandersToLevelUp(false);
    ASSERT_FALSE(candidates.empty());
    const uint32_t candidate = candidates.front();
    affordExactly(candidate, 1);
    CommanderInfoPopup* popup = open(candidate);
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->getRoot()->findChild("UpgradeButtonNotification"), nullptr);
    hold(popup, 0.1f, true);
    EXPECT_EQ(popup->getRoot()->findChild("UpgradeButtonNotification"), nullptr);
}

TEST_F(InfoPopupTest, ArrowsStepThroughTheInventoryBelowOnly) {
    CommanderInfoPopup* alone = open(kRoomy);
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(alone->getRoot()->getChild("Left"), nullptr);
    EXPECT_EQ(alone->getRoot()->getChild("Right"), nullptr);
    page_manager::shutdown();
    page_manager::init();

    TestInventoryPopup::nextList() = {kRoomy, kAtFive};
    ASSERT_TRUE(PopupPage::show(units_logic::ui::UnitsInventoryList::getPageName(), nullptr));
    frames();
    CommanderInfoPopup* popup = open(kRoomy);
    ASSERT_NE(popup, nullptr);
    UIElement* left = popup->getRoot()->getChild("Left");
    UIElement* right = popup->getRoot()->getChild("Right");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(left->getSaturation(), 0.0f);
    EXPECT_EQ(right->getSaturation(), 1.0f);
    test_support::tap(left);
    frames();
    EXPECT_EQ(popup->getCommanderUid(), kRoomy) << "the first has nothing before it";
    test_support::tap(right);
    frames();
    EXPECT_EQ(popup->getCommanderUid(), kAtFive);
    EXPECT_EQ(left->getSaturation(), 1.0f);
    EXPECT_EQ(right->getSaturation(), 0.0f);
}

TEST_F(InfoPopupTest, LockTogglesWithAToastAndReachesTheNextBatch) {
    takeActions();
    CommanderInfoPopup* popup = open(kRoomy);
    ASSERT_NE(popup, nullptr);
    UIElement* tab = at(popup, "Skin.Paper.LockTab");
    ASSERT_NE(tab, nullptr);
    tapTab(tab);
    frames();
    EXPECT_TRUE(commander(kRoomy)->isLocked());
    EXPECT_EQ(toasts(), std::vector<std::string>{ui_tools::localize("IDS_UNITS_INFO_NOTIFY_AFTER_LOCK")});
    EXPECT_EQ(takeActions(), std::vector<std::string>{"23.5 commander_id: 304"});
    const Material* icon = tab->getChild("_icon")->getProp<UIPImage>()->getMaterial();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(std::string(icon->getName().data()), "button_icon_lock");
}

TEST_F(InfoPopupTest, ResetOfALockedOrFirstLevelCommanderOnlyToasts) {
    const struct {
        bool locked;
        uint32_t level;
        const char* toast;
    } cases[] = {
        {true, 5, "IDS_COMMANDERS_INFO_NOTIFY_AFTER_LOCK"},
        {false, 1, "IDS_COMMANDERS_INFO_NOTIFY_CANT_RESET_FIRST_LEVEL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.toast);
        ASSERT_TRUE(feature()->setCommanderLocked(kAtFive, c.locked) || !c.locked);
        ASSERT_TRUE(commander(kAtFive)->setLevel(c.level));
        CommanderInfoPopup* popup = open(kAtFive);
        ASSERT_NE(popup, nullptr);
        tapTab(at(popup, "Skin.Paper.ResetTab"));
        frames();
        ASSERT_FALSE(toasts().empty());
        EXPECT_EQ(toasts().back(), ui_tools::localize(c.toast));
        EXPECT_TRUE(RecordingPopup::opened().empty());
        page_manager::shutdown();
        page_manager::init();
    }
    CommanderInfoPopup* popup = open(kRoomy);
    ASSERT_NE(popup, nullptr);
    tapTab(at(popup, "Skin.Paper.ResetTab"));
    frames();
    ASSERT_EQ(RecordingPopup::opened().size(), 1u);
    const auto& param = RecordingPopup::opened()[0].second;
    ASSERT_TRUE(param.holds<units_logic::ui::UnitResetParams::PopupParam>());
    EXPECT_EQ(param.getValue<units_logic::ui::UnitResetParams::PopupParam>().commander,
              commander(kRoomy).get());
}

TEST_F(InfoPopupTest, CommanderEventsForTheShownUidRebuildOrClose) {
    CommanderInfoPopup* popup = open(kRoomy);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(video_ads::ui::lib::testing::megaForceAdPlaces(), std::vector<int>{0});
    const UIElement* card = at(popup, "Skin.Paper.CommanderCard");
    unsigned other = kAtFive;
    event::send<game_event::Id::CommanderReset>(other);
    EXPECT_EQ(at(popup, "Skin.Paper.CommanderCard"), card) << "another commander's reset";
    unsigned shown = kRoomy;
    event::send<game_event::Id::CommanderReset>(shown);
    EXPECT_NE(at(popup, "Skin.Paper.CommanderCard"), card);

    event::send<game_event::Id::CommanderRisen>(other);
    EXPECT_EQ(topPopup(), popup);
    // While held: the popup must not touch itself once closed.
    hold(popup, 0.3f, false);
    event::send<game_event::Id::CommanderRisen>(shown);
    frames();
    EXPECT_EQ(topPopup(), nullptr);
}

// The level-up effect: a level-up in the first phase rebuilds and restarts
// it, one in the second phase cuts that phase.
TEST_F(InfoPopupTest, LevelUpEffectPhases) {
    CommanderInfoPopup* popup = open(kRoomy);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getFXPhase(), 2);
    const auto levelUp = [] { ASSERT_TRUE(api::getCommanderLevelUpLogic()->levelUp(kRoomy, 1)); };
    // The effect runs on the frame loop's affector queue.
    const auto run = [this](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i)
            frame();
    };
    levelUp();
    EXPECT_EQ(popup->getFXPhase(), 0);
    const UIElement* skills = at(popup, "Skin.Paper.Params.SkillsList");
    run(0.1f);
    levelUp();
    EXPECT_EQ(popup->getFXPhase(), 0);
    EXPECT_NE(at(popup, "Skin.Paper.Params.SkillsList"), skills) << "restarted on rebuilt rows";
    run(0.3f);
    EXPECT_EQ(popup->getFXPhase(), 1);
    levelUp();
    EXPECT_EQ(popup->getFXPhase(), 0) << "the second phase is cut";
    run(0.3f);
    EXPECT_EQ(popup->getFXPhase(), 1);
    run(1.2f);
    EXPECT_EQ(popup->getFXPhase(), 2);
}

uint32_t gScriptedDraw = 0;

TEST_F(InfoPopupTest, LevelUpArrowsBurstFromTheCardAndGoWhenFaded) {
    struct RandomReset {
        ~RandomReset() { math::setRandomSource(nullptr); }
    } restore;
    math::setRandomSource([] { return gScriptedDraw; });
    // Draws of 0 give r = 0: angle 0, 40 out; draws of 10000 give r = 1:
    // a full turn, 160 out.
    for (const auto& [draw, distance] : {std::pair{0u, 40.0f}, std::pair{10000u, 160.0f}}) {
        SCOPED_TRACE(distance);
        gScriptedDraw = draw;
        CommanderInfoPopup* popup = open(kRoomy);
        ASSERT_NE(popup, nullptr);
        UIElement* paper = at(popup, "Skin.Paper");
        const glm::vec2 cardPos = paper->getChild("CommanderCard")->getPos();
        ASSERT_TRUE(api::getCommanderLevelUpLogic()->levelUp(kRoomy, 1));
        std::vector<UIElement*> arrows;
        for (int i = 0; i < 30 && arrows.empty(); ++i) {
            frame();
            for (UIElement* child = paper->getFirstChild(); child; child = child->getNext())
                if (const UIPImage* image = child->findProp<UIPImage>();
                    image && image->getMaterial() &&
                    std::string(image->getMaterial()->getName().data()) == "upgrade_arrow_yellow")
                    arrows.push_back(child);
        }
        ASSERT_EQ(arrows.size(), static_cast<size_t>(CommanderInfoPopup::kArrowsPerLevelUp));
        for (const UIElement* arrow : arrows) {
            const glm::vec2 offset = arrow->getPos() - cardPos;
            // The push is at most 10 points along the same line.
            EXPECT_GE(offset.x, distance - 0.5f);
            EXPECT_LE(offset.x, distance + 10.5f);
            EXPECT_NEAR(offset.y, 0.0f, 0.5f);
        }
        for (int i = 0; i < 120; ++i)
            frame();
        int left = 0;
        for (UIElement* child = paper->getFirstChild(); child; child = child->getNext())
            left += child->getName() == "Image" ? 1 : 0;
        EXPECT_EQ(left, 0) << "faded arrows are destroyed";
        page_manager::shutdown();
        page_manager::init();
    }
}

// Closing while the first phase runs: its wrappers never call back.
TEST_F(InfoPopupTest, ClosingDuringTheEffectEndsIt) {
    CommanderInfoPopup* popup = open(kRoomy);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(api::getCommanderLevelUpLogic()->levelUp(kRoomy, 1));
    ASSERT_EQ(popup->getFXPhase(), 0);
    popup->closeImmediately();
    for (int i = 0; i < 20; ++i)
        frame();
    EXPECT_EQ(topPopup(), nullptr);
}

TEST_F(InfoPopupTest, TakesAPlainOrASharedCommanderAndNothingElse) {
    CommanderInfoPopup popup;
    Page::Params number(7);
    EXPECT_FALSE(popup._validateCreationParam(number));
    Page::Params shared(commander(kRoomy));
    ASSERT_TRUE(popup._validateCreationParam(shared));
    EXPECT_EQ(popup.getCommanderUid(), kRoomy);
}

} // namespace
} // namespace commander_widgets_test
