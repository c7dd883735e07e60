// The trench assault's battle page over the trench rosters: its life from
// show to close, the before-battle tree, hints and readiness, the start with
// and without the units' packs, the spawn strip's touches, slow motion and
// drops, the commanders panel's absence, the help popup's column and the
// finish.
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonApi/Units/power_calc.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlot.h"
#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlotsBase.h"
#include "sources/Features/Battle/Api/QOR/QORBattlefield.h"
#include "sources/Features/Battle/UI/QOR/QORBattleCommandersUI.h"
#include "sources/Features/Battle/UI/QOR/QORBattleHelpPopup.h"
#include "sources/Features/Battle/UI/QOR/QORBattlePage.h"
#include "sources/Features/Battle/UI/QOR/QORUnitCooldown.h"
#include "sources/Features/Battle/UI/QOR/QORUnitsSpawnUI.h"
#include "sources/Features/Battle/UI/battle_speed_overrides.h"
#include "sources/Features/Battle/UI/battle_ui_lib.h"
#include "sources/Features/Battle/View/BattlefieldView.h"
#include "sources/Features/Battle/View/QOR/QORBattlefieldView.h"
#include "sources/Features/Battle/View/SlotUnitPacks.h"
#include "sources/Features/VideoAds/UI/video_ads_ui_lib.h"
#include "sources/Tools/Packs/PacksManager.h"
#include "tests/sources/Features/Battle/UI/battle_ui_fixture.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/battle/battle_harness.h"
#include "tests/support/battle/kru_recording.h"
#include "tests/support/engine/touches.h"

#include <string>
#include <vector>

namespace qor_battle_page_test {
namespace {

using battle::Team;
using battle::api::Battlefield;
using battle::api::BattleState;
using battle::api::QORBattlefield;
using battle::ui::QORBattlePage;
using battle::ui::QORUnitsSpawnUI;
using Mode = gameAPI::context::Mode;
using test_support::logs;

class OtherPage : public Page {};
PageCreatorOf<OtherPage> gOther("QORPageTestOther");

int gStartEvents = 0;
void onBattlePageStarted() {
    ++gStartEvents;
}

// The simplified onboarding's two settings, as the fixture's config 52.
std::string onboarding(bool hints, int missionStage) {
    std::string body = "<key>battle_hint_enabled</key>" + std::string(hints ? "<true/>" : "<false/>");
    if (missionStage > 0)
        body += "<key>mission_for_auto_selection_units</key><dict><key>stage</key><integer>" +
                std::to_string(missionStage) + "</integer><key>mission</key><integer>1</integer></dict>";
    return body;
}

std::string textOf(UIElement* element) {
    return element ? element->getProp<UIPText>()->getText().data() : "";
}

// A battle's feature that lets the orders run by themselves.
class AutocastFeature : public battle_test::RecordingFeature {
public:
    Type type = Type::Campaign;
    Type getType() const override { return type; }
    bool canAutocast(uint32_t*) override { return true; }
};

class QORPage : public battle_ui_test::BattleUITest {
protected:
    // The page's own images, the trench's and the rosters' card art.
    static constexpr std::pair<const char*, const char*> kAtlases[] = {
        {"battle_hud", "packs/features/battle"},
        {"battle_qor_hud", "packs/features/battle_qor_hud"},
        {"trench", "packs/features/trench"},
        {"units_inventory", "packs/features/units_inventory"},
    };

    void SetUp() override {
        BattleUITest::SetUp();
        proto_vantor::OwnerEnterResponse owner;
        owner.mutable_tutorial()->mutable_campaign_tutorial()->set_is_complete(true);
        ASSERT_NO_FATAL_FAILURE(enterOwner(owner));
        battle_test::installKRUBattleConfigs();
        game_test::mergeConfigPlist(27, "battle_trench_assault");
        game_test::installConfigText(52, onboarding(true, 0));
        // Units weigh what their stats give.
        gameAPI::power_calc::loadCoefs();
        for (const auto& [atlas, folder] : kAtlases)
            ASSERT_TRUE(Material::loadAtlas(atlas, folder, file::stData)) << atlas;
        gStartEvents = 0;
        event::regHandler<game_event::Id::BattlePageStarted, onBattlePageStarted>();
        video_ads::ui::lib::testing::reset();
        loadBattle("qor_left_squad.textproto");
    }
    void TearDown() override {
        page_manager::shutdown();
        page_manager::init();
        if (PacksManager::find())
            PacksManager::shutdown();
        event::unregHandler<game_event::Id::BattlePageStarted, onBattlePageStarted>();
        battle::api::BattleContext::get()->reset();
        video_ads::ui::lib::testing::reset();
        gameAPI::power_calc::shutdown();
        for (const auto& [atlas, folder] : kAtlases)
            Material::unloadAtlas(atlas);
        BattleUITest::TearDown();
    }
    void loadBattle(const char* ownerSquad) {
        battle::api::BattleContext::get()->reset();
        battle::api::AttackContext attack;
        ASSERT_TRUE(attack.ownerSquad.load(
            game_test::textFixture<proto_vantor::AttackUnitsInfo>(std::string("attack/") + ownerSquad)));
        ASSERT_TRUE(attack.enemySquad.load(
            game_test::textFixture<proto_vantor::AttackUnitsInfo>("attack/qor_right_squad.textproto")));
        ASSERT_TRUE(battle::api::BattleContext::get()->load(&feature, attack));
    }
    QORBattlePage* open(const Page::Params& param = Page::Params(Mode::Attack)) {
        page_manager::gotoPage(QORBattlePage::kPageName, param);
        for (int i = 0; i < 3; ++i)
            frame();
        return dynamic_cast<QORBattlePage*>(page_manager::getCurrentPage());
    }
    void close() {
        page_manager::gotoPage("QORPageTestOther", Page::Params());
        for (int i = 0; i < 3; ++i)
            frame();
    }
    UIElement* find(const char* path) const {
        const auto* page = dynamic_cast<BasePage*>(page_manager::getCurrentPage());
        return page && page->getRoot() ? page->getRoot()->getChildByPath(path) : nullptr;
    }
    void runSeconds(float seconds) {
        for (int i = 0; i < int(seconds * 60.0f + 0.5f); ++i)
            frame();
    }
    void waitUntilLoaded() {
        ASSERT_GE(frames.pumpUntilReal([] { return battle::view::getBattlefieldView()->isLoaded(); }), 0)
            << "the view had its units' packs";
    }
    // Start tapped once the packs are in, and both HUD changes over.
    void startBattle(QORBattlePage* page) {
        ASSERT_NO_FATAL_FAILURE(waitUntilLoaded());
        runSeconds(1.1f);
        ASSERT_TRUE(test_support::tapElement(find("__content.StartBtn")));
        ASSERT_TRUE(page->isBattleStarted());
        runSeconds(1.6f);
        ASSERT_TRUE(battlefield()->isStarted());
    }
    static QORBattlefield* battlefield() {
        return dynamic_cast<QORBattlefield*>(Battlefield::findDefaultInstance());
    }
    static const InGameNotification::Item& toast() { return InGameNotification::get()->getCurrentItem(); }
    static float speed() { return battlefield()->getSpeed(); }

    AutocastFeature feature;
};

TEST_F(QORPage, ShowingMakesTheTrenchBattleAndClosingUndoesIt) {
    QORBattlePage* page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getMode(), Mode::Attack);
    EXPECT_EQ(page->getModeType(), 1);
    EXPECT_EQ(vary::getCapacity(QORBattlePage::kBattleQueue), 4096u);
    EXPECT_EQ(vary::getCapacity(QORBattlePage::kPauseQueue), 128u);
    ASSERT_NE(battlefield(), nullptr);
    EXPECT_EQ(battlefield()->getState(), BattleState::Inited);
    EXPECT_NE(dynamic_cast<battle::view::QORBattlefieldView*>(battle::view::getBattlefieldView()), nullptr);
    EXPECT_TRUE(InGameNotification::get()->isPaused(InGameNotification::Quest));
    const std::vector<String> packs = QORBattlePage::getRequiredPacks();
    for (const char* pack : {"battle", "common", "common_0", "trench"})
        EXPECT_NE(std::find(packs.begin(), packs.end(), String(pack)), packs.end()) << pack;
    EXPECT_TRUE(std::is_sorted(packs.begin(), packs.end()));
    EXPECT_EQ(std::adjacent_find(packs.begin(), packs.end()), packs.end());

    close();
    EXPECT_FALSE(vary::hasQueue(QORBattlePage::kBattleQueue));
    EXPECT_EQ(Battlefield::findDefaultInstance(), nullptr);
    EXPECT_EQ(battle::view::getBattlefieldView(), nullptr);
    EXPECT_FALSE(InGameNotification::get()->isPaused(InGameNotification::Quest));

    logs().expectLog("(uint)mMode < (uint)gameAPI::context::Mode::Num");
    loadBattle("qor_left_squad.textproto");
    page = open(Page::Params(Mode::Num));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getMode(), Mode::Num) << "kept all the same";
}

TEST_F(QORPage, TheBeforeBattleHUDIsLaidOutAsDrawn) {
    ASSERT_NE(open(), nullptr);
    runSeconds(2.0f);
    const struct {
        const char* path;
        glm::vec2 pos;
        unsigned align;
    } rows[] = {
        {"__content.CloseBtn", {34, 32}, 2},
        {"__content.HelpBtn", {93, 32}, 2},
        {"__content.AutoSelectBtn", {94, 198}, 6},
        {"__content.VS", {0, 32}, 1},
        {"__content.ArmyPower_0", {-130, 32}, 1},
        {"__content.ArmyPower_1", {130, 32}, 1},
        {"__content.EnemyArmyBtn", {229, 32}, 1},
        {"__content.BattleHints.Hint1", {-350, 12}, ~0u},
        {"__content.BattleHints.Hint2", {350, 12}, ~0u},
    };
    for (const auto& row : rows) {
        UIElement* element = find(row.path);
        ASSERT_NE(element, nullptr) << row.path;
        EXPECT_EQ(element->getPos(), row.pos) << row.path;
        if (row.align != ~0u) {
            EXPECT_EQ(element->getAlignH() + 3 * element->getAlignV(), row.align) << row.path;
        }
    }
    EXPECT_NE(find("__content.StartBtn"), nullptr);
    EXPECT_NE(find("__content.VS.Glow"), nullptr);
    EXPECT_EQ(find("__content.BattleHints.Hint1.Image")->getPos(), glm::vec2(156, -162));
    for (const char* side : {"__content.ArmyPower_0.Value", "__content.ArmyPower_1.Value"})
        EXPECT_NE(textOf(find(side)), "0") << side << ": the slots' power";
    EXPECT_EQ(find("__content.PlayerAurasBtn"), nullptr) << "no aura buttons before the battle";
}

TEST_F(QORPage, TheHintsFollowTheScreenHeightAndTheirSetting) {
    ASSERT_NE(open(), nullptr);
    UIElement* hints = find("__content.BattleHints");
    ASSERT_NE(hints, nullptr);
    for (const auto& [height, y] : {std::pair{700, -45.0f}, std::pair{790, 0.0f}, std::pair{900, 0.0f}}) {
        render::get()->setScreenSize(1024, height);
        hints->getProp<UIPScreenResizable>()->apply();
        EXPECT_EQ(hints->getPos(), glm::vec2(0.0f, y)) << height;
    }
    close();
    game_test::installConfigText(52, onboarding(false, 0));
    loadBattle("qor_left_squad.textproto");
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(find("__content.BattleHints"), nullptr);
}

TEST_F(QORPage, StartNeedsEveryKindPlacedOrAllSevenSlots) {
    QORBattlePage* page = open();
    ASSERT_NE(page, nullptr);
    battle::api::BattleUnitSlotsBase* slots = battlefield()->getUnitSlots();
    std::vector<battle::api::BattleUnitSlot>& left = slots->getSlots(Team::Left);
    ASSERT_EQ(left.size(), 7u);
    const gameAPI::Unit& last = left[6].getUnit()->getUnit();
    slots->removeUnit(Team::Left, last);
    page->onUpdateUnits();
    UIElement* start = find("__content.StartBtn");
    EXPECT_EQ(start->getSaturation(), 0.0f) << "six of seven kinds";
    ASSERT_TRUE(test_support::tapElement(start));
    EXPECT_STREQ(toast().text.data(), "Choose your units");
    EXPECT_FALSE(page->isBattleStarted());

    slots->setUnit(Team::Left, left[6], &last);
    page->onUpdateUnits();
    EXPECT_EQ(start->getSaturation(), 1.0f);
}

TEST_F(QORPage, BeforeTheConfiguredMissionTheSlotsFillAtOnce) {
    // Two units in the formation; the page chooses the rest before the mission.
    const struct {
        int missionStage;
        int filled;
    } rows[] = {{0, 2}, {99, 7}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.missionStage);
        close();
        game_test::installConfigText(52, onboarding(true, row.missionStage));
        loadBattle("qor_left_unplaced.textproto");
        ASSERT_NE(open(), nullptr);
        int filled = 0;
        for (const auto& slot : battlefield()->getUnitSlots()->getSlots(Team::Left))
            filled += slot.getUnit() != nullptr;
        EXPECT_EQ(filled, row.filled);
    }
}

TEST_F(QORPage, TheStartWaitsForThePacksBehindTheOverlayThenSwapsTheHUDs) {
    // The bundle's packs manager: the units' packs stay on their way while
    // it runs, and without it every pack counts as there.
    PacksManager::init();
    QORBattlePage* page = open();
    ASSERT_NE(page, nullptr);
    runSeconds(1.1f);
    ASSERT_FALSE(battle::view::getBattlefieldView()->isLoaded());
    ASSERT_TRUE(test_support::tapElement(find("__content.StartBtn")));
    EXPECT_FALSE(page->isBattleStarted());
    EXPECT_TRUE(page->isWaitingForStart());
    EXPECT_EQ(gStartEvents, 0);
    UIElement* overlay = page->getLoadingOverlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getParent(), page->getRoot());
    UIElement* text = overlay->findChild("Text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getPos(), glm::vec2(0.0f, 60.0f));
    UIElement* spinner = nullptr;
    for (UIElement* child = overlay->getFirstChild(); child; child = child->getNext())
        if (child->getZOrder() == 2)
            spinner = child;
    ASSERT_NE(spinner, nullptr);
    const float turned = spinner->getProp<UIPImage>()->getRotation();
    runSeconds(0.08f * 3 + 0.01f);
    EXPECT_NEAR(std::fmod(spinner->getProp<UIPImage>()->getRotation() - turned + 360.0f, 360.0f), 90.0f,
                30.5f);

    runSeconds(1.5f);
    EXPECT_FALSE(page->isBattleStarted()) << "still waiting";
    // Stopping the manager under the open page unloads pack atlases its
    // pictures still draw; the page itself holds nothing of them.
    logs().expectLog("Forgotten materials found!");
    PacksManager::shutdown();
    ASSERT_GE(frames.pumpUntil([page] { return page->isBattleStarted(); }, 90), 0)
        << "started at the refresh after the packs came";
    EXPECT_EQ(gStartEvents, 1);
    runSeconds(0.25f);
    EXPECT_EQ(overlay->getAlpha(), 0.0f) << "faded out over 0.2 s";
    EXPECT_EQ(battlefield()->getBattleTime(), 0.0f) << "no battle time while the HUD comes in";
    runSeconds(1.0f);
    EXPECT_EQ(battlefield()->getState(), BattleState::Running);
    for (const char* path :
         {"__content.PauseBtn", "__content.Time.Panel.Value", "__content.Health_0_Back.Current",
          "__content.Health_1_Back.Current", "__content.OrdersScroller"})
        EXPECT_NE(find(path), nullptr) << path;
    EXPECT_EQ(find("__content.AutoBtn"), nullptr) << "no auto-cast without the mode's commanders";
    EXPECT_EQ(find("__content.CommandersUI"), nullptr) << "no commanders, no panel";
    EXPECT_EQ(find("__content.CommandersUIBackground"), nullptr);
}

TEST_F(QORPage, EveryCardOfTheStripHasItsPacksAmongThePagesOwn) {
    QORBattlePage* page = open();
    ASSERT_NE(page, nullptr);
    ASSERT_NO_FATAL_FAILURE(startBattle(page));
    const std::vector<String> required = QORBattlePage::getRequiredPacks();
    const QORBattlefield::Hand& cards = battlefield()->getLeftSpawnInfos();
    ASSERT_FALSE(cards.empty());
    for (const QORBattlefield::QORSpawnInfo* card : cards) {
        const gameAPI::Unit& unit = card->unit->getUnit();
        const std::vector<String> packs = battle::view::SlotUnitPacks::getUnitPacks(unit);
        EXPECT_FALSE(packs.empty()) << gameAPI::Unit::nameToString(unit.getName());
        for (const String& pack : packs)
            EXPECT_NE(std::find(required.begin(), required.end(), pack), required.end())
                << gameAPI::Unit::nameToString(unit.getName()) << ": " << pack.data();
    }
}

TEST_F(QORPage, ACardSlowsTheBattleWhileHeldAndTapsSelectAndDeselect) {
    QORBattlePage* page = open();
    ASSERT_NO_FATAL_FAILURE(startBattle(page));
    QORUnitsSpawnUI* strip = page->getUnitsSpawnUI();
    UIElement* card = strip->getFirstUnitElem();
    ASSERT_NE(card, nullptr);
    QORBattlefield::QORSpawnInfo* info = battlefield()->getLeftSpawnInfos()[0];
    const glm::vec2 size = card->getSize();
    for (const float before : {1.0f, 2.0f}) {
        SCOPED_TRACE(before);
        battlefield()->setSpeed(false, true, before);
        EXPECT_FALSE(strip->_onUnitElemEvent(card, info, 2, 0));
        EXPECT_FLOAT_EQ(speed(), QORUnitsSpawnUI::kSlowMotionSpeed);
        EXPECT_TRUE(strip->_onUnitElemEvent(card, info, 7, 0));
        EXPECT_EQ(strip->getState(), QORUnitsSpawnUI::Selected);
        EXPECT_EQ(card->getSize(), size * QORUnitsSpawnUI::kSelectedScale);
        EXPECT_FLOAT_EQ(speed(), QORUnitsSpawnUI::kSlowMotionSpeed) << "selected: still slow";
        strip->_onUnitElemEvent(card, info, 2, 0);
        strip->_onUnitElemEvent(card, info, 7, 0);
        EXPECT_EQ(strip->getState(), QORUnitsSpawnUI::Idle);
        EXPECT_EQ(card->getSize(), size);
        EXPECT_FLOAT_EQ(speed(), before) << "back to the speed before";
    }
    battlefield()->setSpeed(false, true, 1.0f);
    // A paused battle takes no press.
    battlefield()->setPaused(true);
    EXPECT_FALSE(strip->_onUnitElemEvent(card, info, 2, 0));
    EXPECT_EQ(strip->_onUnitElemEvent(card, info, 7, 0), false) << "not the pressed card any more";
    EXPECT_EQ(strip->getState(), QORUnitsSpawnUI::Idle);
    battlefield()->setPaused(false);
}

TEST_F(QORPage, OverlappingSpeedOverridesEndOnTheStoredSetting) {
    QORBattlePage* page = open();
    ASSERT_NO_FATAL_FAILURE(startBattle(page));
    QORUnitsSpawnUI* strip = page->getUnitsSpawnUI();
    UIElement* card = strip->getFirstUnitElem();
    QORBattlefield::QORSpawnInfo* info = battlefield()->getLeftSpawnInfos()[0];
    InputEvent twoFingers = test_support::oneFinger({100.0f, 100.0f}, 1);
    twoFingers.all.count = 2;
    const int menu = 0;
    // A menu, then a card held over it; the menu closes first.
    battle::ui::speed_overrides::begin(&menu, 0.1f);
    EXPECT_FLOAT_EQ(speed(), 0.1f);
    strip->_onUnitElemEvent(card, info, 2, 0);
    EXPECT_FLOAT_EQ(speed(), 0.3f);
    battle::ui::speed_overrides::end(&menu);
    EXPECT_FLOAT_EQ(speed(), 0.3f) << "the card still holds the battle";
    strip->onUnhandledTouch(twoFingers);
    EXPECT_FLOAT_EQ(speed(), 1.0f) << "the stored setting, not the menu's speed";
    // The card first, the menu over it; the card lets go first.
    strip->_onUnitElemEvent(card, info, 2, 0);
    battle::ui::speed_overrides::begin(&menu, 0.1f);
    strip->onUnhandledTouch(twoFingers);
    EXPECT_FLOAT_EQ(speed(), 0.1f) << "the menu still holds the battle";
    battle::ui::speed_overrides::end(&menu);
    EXPECT_FLOAT_EQ(speed(), 1.0f);
}

TEST_F(QORPage, ADragStartsOnlyOverTheThresholdsAndDropsSpawnAboveTheHUD) {
    QORBattlePage* page = open();
    ASSERT_NO_FATAL_FAILURE(startBattle(page));
    QORUnitsSpawnUI* strip = page->getUnitsSpawnUI();
    // The headless drawable is tiny; the thresholds are taken from a real
    // screen, with no frame in between to bring the drawable's size back.
    render::get()->setScreenSize(1024, 768);
    const glm::vec2 screen = render::get()->getScreenSize();
    ASSERT_EQ(screen, glm::vec2(1024.0f, 768.0f));
    const auto packed = [](int dx, int dy) {
        return (uint64_t(uint16_t(int16_t(dx))) << 16) | uint16_t(int16_t(dy));
    };
    UIElement* card = strip->getFirstUnitElem();
    QORBattlefield::QORSpawnInfo* info = battlefield()->getLeftSpawnInfos()[0];
    strip->_onUnitElemEvent(card, info, 2, 0);
    // Downwards never drags, however far.
    EXPECT_TRUE(strip->_onUnitElemEvent(card, info, 4, packed(0, 200)));
    EXPECT_NE(strip->getState(), QORUnitsSpawnUI::Dragged);
    // Just under 3 % of the width sideways, then past it.
    const int sideways = int(screen.x * 0.03f);
    strip->_onUnitElemEvent(card, info, 4, packed(sideways, 0));
    EXPECT_NE(strip->getState(), QORUnitsSpawnUI::Dragged);
    strip->_onUnitElemEvent(card, info, 4, packed(2, 0));
    ASSERT_EQ(strip->getState(), QORUnitsSpawnUI::Dragged);
    EXPECT_EQ(strip->getDragUnitElem(), card);
    EXPECT_NE(strip->getDraggedUnit(), nullptr) << "the preview squad";
    // Held over the HUD's bottom band: it goes back and nothing spawns.
    const float toBottom = screen.y - 50.0f - card->getAbsCenter().y;
    ASSERT_LT(toBottom, 32767.0f);
    strip->_onUnitElemEvent(card, info, 4, packed(0, int(toBottom)));
    const size_t unitsBefore = battlefield()->getUnits(Team::Left, -1, true).size();
    strip->_onUnitElemEvent(card, info, 7, 0);
    EXPECT_EQ(strip->getState(), QORUnitsSpawnUI::Idle);
    EXPECT_EQ(battlefield()->getUnits(Team::Left, -1, true).size(), unitsBefore);
    EXPECT_FLOAT_EQ(speed(), 1.0f);

    // Dragged up onto the field: a unit comes on, the strip is rebuilt and
    // the cooldown covers every card at once.
    strip->_onUnitElemEvent(card, info, 2, 0);
    strip->_onUnitElemEvent(card, info, 4, packed(0, -int(screen.y * 0.03f) - 2));
    ASSERT_EQ(strip->getState(), QORUnitsSpawnUI::Dragged);
    strip->_onUnitElemEvent(card, info, 4, packed(0, -int(screen.y * 0.4f)));
    strip->_onUnitElemEvent(card, info, 7, 0);
    EXPECT_EQ(battlefield()->getUnits(Team::Left, -1, true).size(), unitsBefore + 1);
    EXPECT_GT(battlefield()->getLeftSpawnCooldown().first, 0.0f);
    strip->updateCooldowns();
    ASSERT_FALSE(strip->getCooldowns().empty());
    for (const auto& cooldown : strip->getCooldowns())
        EXPECT_GT(cooldown->getAngle(), 300u);
    UIElement* fresh = strip->getFirstUnitElem();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(strip->_onUnitElemEvent(fresh, battlefield()->getLeftSpawnInfos()[0], 2, 0))
        << "cards are inert during the cooldown";
    EXPECT_FLOAT_EQ(speed(), 1.0f);
}

TEST_F(QORPage, TwoFingersAndTheFinishPutTheDraggedCardBack) {
    QORBattlePage* page = open();
    ASSERT_NO_FATAL_FAILURE(startBattle(page));
    QORUnitsSpawnUI* strip = page->getUnitsSpawnUI();
    UIElement* card = strip->getFirstUnitElem();
    QORBattlefield::QORSpawnInfo* info = battlefield()->getLeftSpawnInfos()[0];
    const auto drag = [&] {
        strip->_onUnitElemEvent(card, info, 2, 0);
        strip->_onUnitElemEvent(card, info, 4, uint64_t(200) << 16);
        ASSERT_EQ(strip->getState(), QORUnitsSpawnUI::Dragged);
    };
    ASSERT_NO_FATAL_FAILURE(drag());
    InputEvent two = test_support::oneFinger({100.0f, 100.0f}, 1);
    two.all.count = 2;
    EXPECT_FALSE(strip->onUnhandledTouch(two));
    EXPECT_EQ(strip->getState(), QORUnitsSpawnUI::Idle);
    EXPECT_EQ(strip->getDraggedUnit(), nullptr);
    EXPECT_FLOAT_EQ(speed(), 1.0f);

    ASSERT_NO_FATAL_FAILURE(drag());
    battlefield()->surrender();
    EXPECT_EQ(strip->getDraggedUnit(), nullptr) << "the finish removes the preview";
    EXPECT_EQ(battle_ui_test::openedPopups().size(), 0u) << "a battle the player left has no debriefing";
}

TEST_F(QORPage, TheCommandersPanelStandsBesideTheStrip) {
    game_test::setConfigJson(27, "trench_assault", "commanders_enabled", "true");
    loadBattle("commanders_squad.textproto");
    QORBattlePage* page = open();
    ASSERT_NO_FATAL_FAILURE(startBattle(page));
    for (const char* path : {"__content.CommandersUI", "__content.CommandersUIBackground.BackgroundLine"})
        EXPECT_NE(find(path), nullptr) << path;
    EXPECT_EQ(find("__content.CommandersUI")->getPos(), glm::vec2(237.0f, 198.0f));
    EXPECT_EQ(find("__content.OrdersScroller")->getPos().x, -25.0f) << "room for the commanders";
    EXPECT_EQ(page->getCommandersUI()->getCommanderInfos().size(), 4u);
    EXPECT_NE(find("__content.AutoBtn"), nullptr) << "the auto-cast button with the mode's commanders";
}

TEST_F(QORPage, TheMegaAdPausesOnlyOutsideRatingArenasAndItsEndResumesOnlyItsOwnPause) {
    video_ads::ui::lib::testing::setMegaForceAdShown(true);
    for (const auto type : {gameAPI::Feature::Type::RatingArena, gameAPI::Feature::Type::Campaign}) {
        SCOPED_TRACE(int(type));
        close();
        video_ads::ui::lib::testing::reset();
        video_ads::ui::lib::testing::setMegaForceAdShown(true);
        feature.type = type;
        loadBattle("qor_left_squad.textproto");
        QORBattlePage* page = open();
        ASSERT_NO_FATAL_FAILURE(startBattle(page));
        const bool arena = type == gameAPI::Feature::Type::RatingArena;
        EXPECT_EQ(video_ads::ui::lib::testing::megaForceAdPlaces().empty(), arena);
        EXPECT_EQ(battlefield()->getState(), arena ? BattleState::Running : BattleState::Paused);
    }
    // The player pauses under the ad; the ad's end leaves that pause alone.
    const video_ads::ui::lib::AdCallback callback = video_ads::ui::lib::testing::lastMegaForceAdCallback();
    ASSERT_TRUE(callback);
    ASSERT_TRUE(test_support::tapElement(find("__content.PauseBtn")));
    (*callback)(false);
    EXPECT_EQ(battlefield()->getState(), BattleState::Paused) << "the pause popup's pause";
}

TEST_F(QORPage, TheHelpPopupStacksItsItemsFifteenApart) {
    ASSERT_NE(open(), nullptr);
    runSeconds(1.5f);
    ASSERT_TRUE(test_support::tapElement(find("__content.HelpBtn")));
    runSeconds(0.6f);
    auto* popup = dynamic_cast<battle::ui::QORBattleHelpPopup*>(page_manager::getPopup(0, true));
    ASSERT_NE(popup, nullptr);
    UIElement* scroller = popup->getRoot()->getChildByPath("Skin.Paper.Scroller");
    ASSERT_NE(scroller, nullptr);
    UIElement* container = scroller->getProp<UIPScroller>()->getContainer();
    std::vector<UIElement*> items;
    for (UIElement* child = container->getFirstChild(); child; child = child->getNext())
        items.push_back(child);
    ASSERT_EQ(items.size(), 9u);
    EXPECT_EQ(items[0]->getPos().y, 0.0f);
    for (size_t i = 1; i < items.size(); ++i)
        EXPECT_FLOAT_EQ(items[i]->getPos().y, items[i - 1]->getPos().y + items[i - 1]->getSize().y + 15.0f)
            << i;
    EXPECT_EQ(scroller->getSize(), glm::vec2(600.0f, 453.0f));
}

} // namespace
} // namespace qor_battle_page_test
