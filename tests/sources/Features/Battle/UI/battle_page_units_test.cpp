// The before-battle army panel on the battle pages: which elements each
// mode's variant has, its layout at two screen widths, the filter row, the
// card strip's order, markers (a card taken out among them) and greying,
// and the taps and long presses that fill and empty the battlefield's slots.
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlotsBase.h"
#include "sources/Features/Battle/Api/Units/BattleUnit.h"
#include "sources/Features/Battle/Api/VYX/vyx_current_battle_context.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "tests/sources/Features/Battle/UI/army_panel_fixture.h"
#include "tests/support/base/log_capture.h"

#include <algorithm>

namespace army_panel_test {
namespace {

using battle::Team;
using battle::ui::BattlePageUnits;
using Filter = BattlePageUnits::UnitsFilterType;
using Tab = BattlePageUnits::UCTabTypes;

PageCreatorWithPacks<ModePage<1>> gQORPage{"ArmyPanel_QOR"};
PageCreatorWithPacks<ModePage<2>> gZULPage{"ArmyPanel_ZUL"};
PageCreatorWithPacks<ModePage<3>> gVYXPage{"ArmyPanel_VYX"};

// A KRU page whose card gesture mode a test sets.
int gGestureMode = 2;
class GesturePage : public battle::ui::KRUBattlePage {
public:
    int _getCardGestureMode() override { return gGestureMode; }
};
PageCreatorWithPacks<GesturePage> gGesturePage{"ArmyPanel_Gesture"};

const char* modePage(int mode) {
    static const char* const kPages[] = {"KRUBattlePage", "ArmyPanel_QOR", "ArmyPanel_ZUL", "ArmyPanel_VYX"};
    return kPages[mode];
}

// The button event codes of a card touch.
uint64_t dragMove(int dx, int dy) {
    return uint64_t(uint16_t(int16_t(dx))) << 16 | uint16_t(int16_t(dy));
}

class Panel : public ArmyPanel {
protected:
    void SetUp() override {
        ArmyPanel::SetUp();
        gGestureMode = 2;
    }
    // Press, moves, release on the card; true when the release was taken.
    bool touchCard(UIElement* target, const std::vector<std::pair<int, int>>& moves) {
        target->sendEvent(target, UIPButton::kType, UIPButton::Press, 0);
        for (const auto& [dx, dy] : moves)
            target->sendEvent(target, UIPButton::kType, UIPButton::DragMove, dragMove(dx, dy));
        return target->sendEvent(target, UIPButton::kType, UIPButton::Released, 0);
    }
    void tapCard(uint32_t uid) {
        UIElement* target = card(uid);
        ASSERT_NE(target, nullptr) << uid;
        touchCard(target, {});
    }
    static void setExperiment(const char* path, const char* key, bool value) {
        plist::Elem dict = game_test::configDict(27, path);
        dict.removeElem(key);
        dict.addBool(key, value);
    }
    // One more formation slot in the battle config, behind the others.
    static void addSlot(int x, int y) {
        plist::Elem slot = plist::Elem(config::get(10)).getElem("slots_left").addDict(nullptr);
        slot.addInt("x", x);
        slot.addInt("y", y);
    }
};

TEST_F(Panel, EachModeAndSquadBuildsItsVariantOfThePanel) {
    const struct {
        int mode;
        bool commanders;
        bool trenchCommanders;
        bool vyxHeaderOff;
        size_t units;
        std::vector<const char*> present;
        float unitsY;
    } rows[] = {
        {0,
         true,
         false,
         false,
         7,
         {"ScrollerBack", "ScrollerClipRect", "UCTabs", "CommanderSlots", "Tabs"},
         76},
        {0, false, false, false, 7, {"Tabs"}, 76},
        {0, true, false, false, 6, {"ScrollerBack", "ScrollerClipRect", "UCTabs", "CommanderSlots"}, 76},
        {1, true, false, false, 7, {"Tabs"}, 76},
        {1, true, true, false, 7, {"ScrollerBack", "ScrollerClipRect", "UCTabs", "Tabs"}, 76},
        {2, true, false, false, 7, {"UnitsTitle"}, 76},
        {3, true, false, false, 7, {"TextBanner"}, 101},
        {3, true, false, true, 7, {"TextBanner", "Tabs"}, 76},
    };
    const char* const kOptional[] = {"ScrollerBack", "ScrollerClipRect", "UCTabs", "CommanderSlots",
                                     "TextBanner",   "UnitsTitle",       "Tabs"};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message()
                     << "mode " << row.mode << ", commanders " << row.commanders << ", units " << row.units
                     << ", trench " << row.trenchCommanders << ", header off " << row.vyxHeaderOff);
        game_test::installConfigPlist(27, "battle_experiments");
        setExperiment("trench_assault", "commanders_enabled", row.trenchCommanders);
        setExperiment("vyx", "disable_2_12_43", row.vyxHeaderOff);
        std::vector<SquadUnit> units = sevenUnits();
        units.resize(row.units);
        std::vector<SquadCommander> commanders;
        if (row.commanders)
            commanders = {{201, "G_ZHUKOV", 1}};
        ASSERT_NO_FATAL_FAILURE(loadSquad(units, commanders));
        ASSERT_NE(open(modePage(row.mode)), nullptr);
        for (const char* name : kOptional) {
            const bool wanted =
                std::find_if(row.present.begin(), row.present.end(), [&](const char* present) {
                    return std::string(present) == name;
                }) != row.present.end();
            const std::string path = std::string(name) == "UnitsTitle"
                                         ? "__content.UnitsTitle"
                                         : std::string("__content.Units.") + name;
            EXPECT_EQ(find(path.c_str()) != nullptr, wanted) << name;
        }
        ASSERT_NE(find("__content.Units"), nullptr);
        EXPECT_EQ(find("__content.Units")->getPos(), glm::vec2(0.0f, row.unitsY));
        EXPECT_NE(find("__content.Units.Scroller"), nullptr);
        EXPECT_NE(find("__content.Units.Gradient"), nullptr);
        open("KRUPanelTestOther");
    }
}

PageCreatorOf<Page> gOther("KRUPanelTestOther");

TEST_F(Panel, TheFilterRowHasEightTabsOrFourInAFactionCampaignAndGreysEmptyFilters) {
    const auto positions = [this] {
        std::vector<float> xs;
        UIElement* tabs = find("__content.Units.Tabs");
        for (UIElement* tab = tabs ? tabs->getFirstChild() : nullptr; tab; tab = tab->getNext())
            if (tab->getName() != "Mask")
                xs.push_back(tab->getPos().x);
        std::sort(xs.begin(), xs.end());
        return xs;
    };
    ASSERT_NO_FATAL_FAILURE(loadSquad(sevenUnits()));
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(positions(), (std::vector<float>{-276, -199, -122, -45, 32, 120, 197, 274}));
    // No American or British unit: those two tabs are grey.
    UIElement* tabs = find("__content.Units.Tabs");
    std::vector<std::pair<float, float>> saturations;
    for (UIElement* tab = tabs->getFirstChild(); tab; tab = tab->getNext()) {
        if (tab->getName() == "Mask")
            continue;
        const bool grey = tab->isColorMatrixUsed() && tab->getSaturation() == 0.0f;
        saturations.emplace_back(tab->getPos().x, grey ? 0.0f : 1.0f);
        if (UIElement* icon = tab->getChild("_icon")) {
            const uint32_t colour = argb(icon->getProp<UIPImage>()->getSprite()->getColor()) & 0xFFFFFFu;
            EXPECT_EQ(colour, grey ? 0x6C685Bu : 0xFFFFFFu) << tab->getPos().x;
        }
    }
    std::sort(saturations.begin(), saturations.end());
    const std::vector<std::pair<float, float>> expected{{-276, 1}, {-199, 1}, {-122, 0}, {-45, 0},
                                                        {32, 1},   {120, 1},  {197, 1},  {274, 1}};
    EXPECT_EQ(saturations, expected);

    open("KRUPanelTestOther");
    feature.type = gameAPI::Feature::Type::CampaignFaction;
    ASSERT_NO_FATAL_FAILURE(loadSquad(sevenUnits()));
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(positions(), (std::vector<float>{-116, -39, 38, 115}));
}

TEST_F(Panel, TheLayoutFollowsTheScreenAndTheRootWidth) {
    ASSERT_NO_FATAL_FAILURE(loadSquad(sevenUnits(), {{201, "G_ZHUKOV", 1}}));
    battle::ui::KRUBattlePage* page = open();
    ASSERT_NE(page, nullptr);
    for (const glm::vec2 screen : {glm::vec2(1024, 768), glm::vec2(1366, 768)}) {
        SCOPED_TRACE(screen.x);
        render::get()->setScreenSize(int(screen.x), int(screen.y));
        page->getRoot()->setSize({1024.0f, 768.0f});
        UIElement* units = find("__content.Units");
        units->getProp<UIPScreenResizable>()->apply();
        const float m = (screen.x - 1024.0f) / 2.0f;
        EXPECT_EQ(units->getSize(), glm::vec2(screen.x, 164.0f));
        UIElement* scroller = find("__content.Units.Scroller");
        const float container = scroller->getProp<UIPScroller>()->getContainer()->getSize().x;
        EXPECT_EQ(scroller->getSize().x, std::min(container, 1024.0f - 166.0f));
        EXPECT_EQ(scroller->getPos(), glm::vec2(83.0f, 0.0f));
        EXPECT_EQ(find("__content.Units.ScrollerClipRect")->getSize(),
                  glm::vec2(screen.x - (m + 166.0f), 200.0f));
        EXPECT_EQ(find("__content.Units.ScrollerBack")->getSize(), glm::vec2(screen.x - m - 161.0f, 156.0f));
        EXPECT_EQ(find("__content.Units.UCTabs")->getSize(), glm::vec2(m + 161.0f, 156.0f));
        EXPECT_EQ(find("__content.Units.Gradient")->getSize(), glm::vec2(screen.x, 76.0f));
    }
    render::get()->setScreenSize(1024, 768);
    // Rebuilt as the battlefield reports a change, after the show effect.
    for (int i = 0; i < 120; ++i)
        frame();
    panel()->updateCommanderSlots();
    std::vector<glm::vec2> frames;
    UIElement* slots = find("__content.Units.CommanderSlots");
    for (UIElement* frame = slots->getFirstChild(); frame; frame = frame->getNext())
        frames.push_back(frame->getPos());
    ASSERT_GE(frames.size(), 3u);
    EXPECT_EQ(frames[0], glm::vec2(-158.0f, 310.0f));
    EXPECT_EQ(frames[1], glm::vec2(-53.0f, 310.0f));
    EXPECT_EQ(frames[2], glm::vec2(52.0f, 310.0f));
    // The placed commander's card stands on its faded frame at full opacity.
    EXPECT_FLOAT_EQ(slots->getFirstChild()->getFadeAlpha(), 0.6f);
    ASSERT_NE(slots->getFirstChild()->getChild("CommanderCard"), nullptr);
    EXPECT_FLOAT_EQ(slots->getFirstChild()->getChild("CommanderCard")->getFadeAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(frames.size() > 1 ? slots->getFirstChild()->getNext()->getFadeAlpha() : 0.0f, 1.0f);
}

TEST_F(Panel, TheStripPutsPlacedUnitsFirstThenTheStrongerEachPowerLookedUpOnce) {
    // Two placed (a weak one among them) and three free.
    ASSERT_NO_FATAL_FAILURE(loadSquad({{31, "T_34", 2, 100, 2},
                                       {32, "KV_1", 9, 100, 0},
                                       {33, "USSR_INFANTRY", 6, 100, 1},
                                       {34, "SU_76", 8, 100, 0},
                                       {36, "PANZER_IV", 3, 100, 0}}));
    ASSERT_NE(open(), nullptr);
    const auto power = [](uint32_t uid) {
        return battle::api::BattleContext::get()->getSquad(Team::Left).getUnit(uid)->getUnit().getPower();
    };
    std::vector<uint32_t> expected{31, 33, 32, 34, 36};
    std::stable_sort(expected.begin(), expected.begin() + 2,
                     [&](uint32_t a, uint32_t b) { return power(a) > power(b); });
    std::stable_sort(expected.begin() + 2, expected.end(),
                     [&](uint32_t a, uint32_t b) { return power(a) > power(b); });
    std::vector<std::string> names;
    for (uint32_t uid : expected)
        names.push_back(std::to_string(uid));
    EXPECT_EQ(cardNames(), names);
    const std::vector<UIElement*> strip = cards();
    for (size_t i = 0; i < strip.size(); ++i)
        EXPECT_EQ(strip[i]->getPos().x, 10.0f + 106.0f * float(i)) << i;
    EXPECT_TRUE(card(31)->getChild("Marker")->isVisible());
    EXPECT_FALSE(card(32)->getChild("Marker")->isVisible());

    const uint64_t before = battle::ui::testing::powerLookups();
    panel()->_fillCards(Filter::All);
    EXPECT_EQ(battle::ui::testing::powerLookups() - before, 5u) << "one look-up per squad unit";
}

// A long squad: only the cards near the view exist; those scrolled to are
// made as the battlefield stands, those left behind go with their markers.
TEST_F(Panel, TheStripMakesOnlyTheCardsNearItsViewAsItScrolls) {
    std::vector<SquadUnit> units;
    const char* kinds[] = {"T_34", "KV_1", "USSR_INFANTRY", "SU_76", "PANZER_IV"};
    for (uint32_t uid = 31; uid < 111; ++uid)
        units.push_back({uid, kinds[uid % 5], int(1 + uid % 9), 100, 0});
    ASSERT_NO_FATAL_FAILURE(loadSquad(units));
    ASSERT_NE(open(), nullptr);
    std::vector<std::string> order;
    for (const gameAPI::EquippedUnitWithState* unit : panel()->_filteredUnits(Filter::All))
        order.push_back(std::to_string(unit->getUnit().getUID()));
    const std::vector<std::string> first = cardNames();
    ASSERT_GE(first.size(), 10u);
    ASSERT_LT(first.size(), 40u);
    EXPECT_EQ(first, std::vector<std::string>(order.begin(), order.begin() + long(first.size())));
    EXPECT_EQ(panel()->getMarkers().size(), 5u) << "one a slot, over the first cards";
    UIPScroller* strip = find("__content.Units.Scroller")->getProp<UIPScroller>();
    const float cardWidth = cards().front()->getSize().x;
    EXPECT_FLOAT_EQ(strip->getContainer()->getSize().x, 10.0f + 106.0f * 79.0f + cardWidth + 10.0f)
        << "the container spans every card";

    // Place the first card's unit, then scroll to the end and back.
    const uint32_t placed = uint32_t(std::stoul(order.front()));
    tapCard(placed);
    strip->scrollTo({strip->getContainer()->getSize().x, 0.0f});
    EXPECT_EQ(card(placed), nullptr);
    ASSERT_NE(card(uint32_t(std::stoul(order.back()))), nullptr);
    EXPECT_EQ(card(uint32_t(std::stoul(order.back())))->getPos().x, 10.0f + 106.0f * 79.0f);
    EXPECT_TRUE(panel()->getMarkers().empty());
    EXPECT_LT(cards().size(), 40u);
    strip->scrollTo({0.0f, 0.0f});
    ASSERT_NE(card(placed), nullptr);
    EXPECT_TRUE(card(placed)->getChild("Marker")->isVisible());
    const gameAPI::Squad& squad = battle::api::BattleContext::get()->getSquad(Team::Left);
    for (const UIElement* made : cards()) {
        const uint32_t uid = uint32_t(std::stoul(made->getName().data()));
        const bool twin = uid != placed && squad.getUnit(uid)->getUnit().getName() ==
                                               squad.getUnit(placed)->getUnit().getName();
        EXPECT_EQ(made->getSaturation(), twin ? 0.0f : 1.0f) << uid;
    }
    EXPECT_EQ(panel()->getMarkers().size(), 5u);
}

TEST_F(Panel, RecommendationMarkersSitOnTheFirstCardsUntilTheChoiceIsComplete) {
    // Nothing placed, five slots, seven cards.
    std::vector<SquadUnit> units = sevenUnits();
    for (SquadUnit& unit : units)
        unit.slot = 0;
    ASSERT_NO_FATAL_FAILURE(loadSquad(
        units,
        {{201, "G_ZHUKOV"}, {202, "E_ROMMEL"}, {203, "G_ZHUKOV"}, {204, "E_ROMMEL"}, {205, "G_ZHUKOV"}}));
    ASSERT_NE(open(), nullptr);
    const auto shownMarkers = [this] {
        std::vector<bool> shown;
        for (UIElement* marker : panel()->getMarkers())
            shown.push_back(marker->findProp<UIPNotification>()->isLit());
        return shown;
    };
    EXPECT_EQ(panel()->getMarkers().size(), 5u);
    EXPECT_EQ(shownMarkers(), std::vector<bool>(5, true));
    EXPECT_TRUE(
        find("__content.Units.UCTabs.tab_commanders.Notification")->findProp<UIPNotification>()->isLit());
    tapCard(31);
    EXPECT_EQ(shownMarkers(), std::vector<bool>(5, false)) << "a KRU choice is complete with one squad";

    panel()->_selectUCTab(Tab::Commanders);
    EXPECT_EQ(panel()->getMarkers().size(), 4u);
    EXPECT_EQ(shownMarkers(), std::vector<bool>(4, true));
    EXPECT_FALSE(find("__content.Units.ScrollerBack.Commanders")->isHidden());
    EXPECT_TRUE(find("__content.Units.ScrollerBack.Units")->isHidden());
    tapCard(203);
    EXPECT_EQ(shownMarkers(), std::vector<bool>(4, false));
    // The placed commander's twin is grey; the others are not.
    EXPECT_EQ(card(201)->getSaturation(), 0.0f);
    EXPECT_EQ(card(205)->getSaturation(), 0.0f);
    EXPECT_EQ(card(202)->getSaturation(), 1.0f);
    EXPECT_TRUE(card(203)->getChild("Marker")->isVisible());
}

// A unit the player takes out of a slot loses its card's placement marker
// and gets its recommendation marker, though the KRU choice stays complete:
// the card shows which one went, for as long as it could go back.
TEST_F(Panel, ACardTakenOutIsMarkedWhileItCouldGoBack) {
    ASSERT_NO_FATAL_FAILURE(loadSquad(sevenUnits()));
    ASSERT_NE(open(), nullptr);
    const auto lit = [this](uint32_t uid) {
        for (const UIElement* marker : panel()->getMarkers())
            if (marker->getParent() == card(uid))
                return marker->findProp<UIPNotification>()->isLit();
        return false;
    };
    for (const uint32_t uid : {31u, 32u, 33u})
        EXPECT_FALSE(lit(uid)) << uid;
    tapCard(32);
    EXPECT_FALSE(card(32)->getChild("Marker")->isVisible());
    EXPECT_TRUE(lit(32)) << "taken out";
    EXPECT_FALSE(lit(31));
    tapCard(32);
    EXPECT_TRUE(card(32)->getChild("Marker")->isVisible());
    EXPECT_FALSE(lit(32)) << "back in";
    // Once a squad of its kind stands in the free slot, it cannot go back.
    tapCard(31);
    EXPECT_TRUE(lit(31));
    tapCard(37);
    EXPECT_EQ(placed(), (std::vector<uint32_t>{37, 32, 33, 34, 35}));
    EXPECT_FALSE(lit(31));
}

TEST_F(Panel, TwinsOfPlacedUnitsAreGreyInKRUAndZULOnly) {
    for (const auto& [mode, grey] : {std::pair{0, true}, {1, false}, {2, true}, {3, false}}) {
        SCOPED_TRACE(mode);
        ASSERT_NO_FATAL_FAILURE(loadSquad(sevenUnits()));
        ASSERT_NE(open(modePage(mode)), nullptr);
        // 33 and 31 are placed; 36 and 37 share their kinds.
        ASSERT_NE(card(36), nullptr);
        EXPECT_EQ(card(36)->getSaturation(), grey ? 0.0f : 1.0f);
        EXPECT_EQ(card(37)->getSaturation(), grey ? 0.0f : 1.0f);
        EXPECT_EQ(card(34)->getSaturation(), 1.0f);
        open("KRUPanelTestOther");
    }
}

TEST_F(Panel, HealthAndARaisedLevelShowOnTheCards) {
    feature.type = gameAPI::Feature::Type::PeriodicEvent;
    ASSERT_NO_FATAL_FAILURE(
        loadSquad({{31, "T_34", 5, 100, 1}, {32, "KV_1", 5, 50, 0}, {33, "SU_76", 5, 0, 0}}));
    battle::api::BattleContext::get()->getSquad(Team::Left).equippedUnits()[0].setLevelRaised(true);
    ASSERT_NE(open(), nullptr);
    UIElement* full = card(31)->getChildByPath("UnitCard.HealthBar.Value");
    UIElement* half = card(32)->getChildByPath("UnitCard.HealthBar.Value");
    ASSERT_NE(full, nullptr);
    ASSERT_NE(half, nullptr);
    EXPECT_FLOAT_EQ(full->getSize().x, 78.0f);
    EXPECT_FLOAT_EQ(half->getSize().x, 39.0f);
    EXPECT_EQ(argb(full->getProp<UIPImage>()->getSprite()->getColor()) & 0xFFFFFFu, 0x43FF55u);
    EXPECT_EQ(argb(half->getProp<UIPImage>()->getSprite()->getColor()) & 0xFFFFFFu, 0xFF4343u);
    // Out of action: grey, darker and deaf to taps.
    UIElement* out = card(33);
    EXPECT_EQ(out->getSaturation(), 0.0f);
    EXPECT_FLOAT_EQ(out->getBrightness(), -0.2f);
    EXPECT_FALSE(touchCard(out, {}));
    EXPECT_EQ(out->getChildByPath("UnitCard.HealthBar"), nullptr);
    UIElement* level = card(31)->getChildByPath("UnitCard.Card.CardLevelBkg.Text");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->getProp<UIPText>()->getColor(), 0xFF79FF55u);
    UIElement* plain = card(32)->getChildByPath("UnitCard.Card.CardLevelBkg.Text");
    EXPECT_NE(plain->getProp<UIPText>()->getColor(), 0xFF79FF55u);
}

TEST_F(Panel, AFilterWithoutUnitsKeepsTheStripAndItsTabAndSaysSo) {
    // Seven units, none of them a tank.
    ASSERT_NO_FATAL_FAILURE(loadSquad({{31, "USSR_INFANTRY", 5, 100, 1},
                                       {32, "SU_76", 5, 100, 0},
                                       {33, "USSR_INFANTRY", 4, 100, 0},
                                       {34, "SU_76", 4, 100, 0},
                                       {35, "USSR_INFANTRY", 3, 100, 0},
                                       {36, "SU_76", 3, 100, 0},
                                       {37, "USSR_INFANTRY", 2, 100, 0}}));
    ASSERT_NE(open(), nullptr);
    panel()->_fillCards(Filter::Artillery);
    const std::vector<std::string> artillery = cardNames();
    EXPECT_EQ(artillery.size(), 3u);
    panel()->_fillCards(Filter::Tank);
    EXPECT_EQ(cardNames(), artillery);
    EXPECT_EQ(panel()->getCurrentFilter(), Filter::Artillery);
    EXPECT_EQ(toast(), "Place at least one unit.");
}

TEST_F(Panel, ASmallSquadWithNothingInAFilterOnlySaysSo) {
    // No filter tabs for six units: nothing to reselect.
    std::vector<SquadUnit> units = sevenUnits();
    units.resize(6);
    ASSERT_NO_FATAL_FAILURE(loadSquad(units));
    ASSERT_NE(open(), nullptr);
    ASSERT_EQ(find("__content.Units.Tabs"), nullptr);
    const std::vector<std::string> all = cardNames();
    panel()->_fillCards(Filter::America);
    EXPECT_EQ(cardNames(), all);
    EXPECT_EQ(toast(), "Place at least one unit.");
}

TEST_F(Panel, TheVYXStripOpensWithItsCounterAndItsBannerCountsTheSlots) {
    addSlot(30, 20);
    ASSERT_NO_FATAL_FAILURE(loadSquad(sevenUnits()));
    ASSERT_NE(open(modePage(3)), nullptr);
    // Keep two of the five placed.
    for (uint32_t uid : {33u, 34u, 35u})
        battlefield()->getUnitSlots()->removeUnit(
            Team::Left, battle::api::BattleContext::get()->getSquad(Team::Left).getUnit(uid)->getUnit());
    panel()->_updateMarkers();
    const std::vector<UIElement*> strip = cards();
    ASSERT_GE(strip.size(), 2u);
    EXPECT_EQ(strip[1]->getPos().x, 163.0f);
    EXPECT_EQ(strip[2]->getPos().x, 269.0f);
    UIElement* text = find("__content.Units.TextBanner.Text");
    ASSERT_NE(text, nullptr);
    const UIPLocalizable* localizable = text->getProp<UIPLocalizable>();
    EXPECT_EQ(std::string(localizable->getKey().data()), "IDS_BATTLE_VYX_SELECTED");
    const auto& params = localizable->getParams();
    ASSERT_EQ(params.size(), 2u);
    EXPECT_EQ(params[0].tag, "&count");
    EXPECT_EQ(params[0].value, "2");
    EXPECT_EQ(params[1].tag, "&total");
    EXPECT_EQ(params[1].value, "6");
}

// ---- Taps

TEST_F(Panel, ATouchIsATapByGestureModeAndHowFarTheFingerWent) {
    // H 768: Tx 11.52, Ty 92.16; moves towards smaller y count against Ty.
    const struct {
        int mode;
        std::vector<std::pair<int, int>> moves;
        bool tap;
    } rows[] = {
        {2, {}, true},         {2, {{11, 0}}, true},   {2, {{6, 0}, {-6, 0}}, false}, {2, {{12, 0}}, false},
        {2, {{0, -92}}, true}, {2, {{0, -93}}, false}, {2, {{0, 300}}, true},         {0, {{40, -200}}, true},
        {1, {}, false},        {1, {{0, 0}}, false},
    };
    ASSERT_NO_FATAL_FAILURE(loadSquad(sevenUnits()));
    ASSERT_NE(open("ArmyPanel_Gesture"), nullptr);
    tabletScreen();
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "mode " << row.mode << ", moves " << row.moves.size()
                                        << (row.moves.empty() ? 0 : row.moves[0].first) << ","
                                        << (row.moves.empty() ? 0 : row.moves[0].second));
        gGestureMode = row.mode;
        const std::vector<uint32_t> before = placed();
        const size_t sounds = soundCount();
        touchCard(card(31), row.moves);
        EXPECT_EQ(placed() != before, row.tap);
        if (row.tap) {
            // Back in, for the next row.
            EXPECT_EQ(this->sounds(sounds), std::vector<std::string>{"event:/UI/Global_Unit_Deselect"});
            const size_t again = soundCount();
            touchCard(card(31), {});
            EXPECT_EQ(this->sounds(again), std::vector<std::string>{"event:/UI/Global_Unit_Select"});
            EXPECT_EQ(placed(), before);
        }
    }
}

TEST_F(Panel, TapsRefuseTwinsAndFullTeamsWithAToast) {
    // Five placed, a twin among them; 36 another squad of 33's kind, 35 a
    // kind of its own.
    ASSERT_NO_FATAL_FAILURE(loadSquad({{31, "T_34", 5, 100, 1},
                                       {32, "KV_1", 5, 100, 2},
                                       {33, "USSR_INFANTRY", 5, 100, 3},
                                       {34, "SU_76", 5, 100, 4},
                                       {37, "T_34", 3, 100, 5},
                                       {35, "PANZER_IV", 5, 100, 0},
                                       {36, "USSR_INFANTRY", 4, 100, 0}},
                                      {{201, "G_ZHUKOV", 1}, {202, "G_ZHUKOV"}, {203, "E_ROMMEL"}}));
    ASSERT_NE(open(), nullptr);
    size_t sounds = soundCount();
    const std::vector<uint32_t> before = placed();
    tapCard(36);
    EXPECT_EQ(placed(), before);
    EXPECT_EQ(toast(), "This unit is already in the squad.");
    EXPECT_EQ(this->sounds(sounds), std::vector<std::string>{"event:/UI/Global_Unit_Deselect"});
    // Five of five placed: a new kind finds no slot, and still sounds chosen.
    sounds = soundCount();
    tapCard(35);
    EXPECT_EQ(placed(), before);
    EXPECT_EQ(toast(), "All slots are filled.");
    EXPECT_EQ(this->sounds(sounds), std::vector<std::string>{"event:/UI/Global_Unit_Select"});

    panel()->_selectUCTab(Tab::Commanders);
    const auto commanderIn = [](int place) {
        const auto commander = battlefield()->getCommanderSlots(Team::Left)[size_t(place)].getCommander();
        return commander ? commander->getUID() : 0u;
    };
    EXPECT_FALSE(panel()->_onCommanderCardTap(
        battle::api::BattleContext::get()->getSquad(Team::Left).getCommander(202), false));
    EXPECT_EQ(toast(), "This commander is already chosen.");
    EXPECT_EQ(commanderIn(1), 0u);
    tapCard(203);
    EXPECT_EQ(commanderIn(1), 203u);
    tapCard(201);
    EXPECT_EQ(commanderIn(0), 0u) << "tapping the placed twin itself removes it";
}

TEST_F(Panel, ACommanderSlotTapRemovesItsCommanderAndOpensTheCommandersTab) {
    ASSERT_NO_FATAL_FAILURE(loadSquad(sevenUnits(), {{201, "G_ZHUKOV", 1}}));
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(panel()->getCurrentTab(), Tab::Units);
    UIElement* frame = find("__content.Units.CommanderSlots")->getFirstChild();
    ASSERT_NE(frame, nullptr);
    frame->sendEvent(frame, UIPButton::kType, UIPButton::Click, 0);
    EXPECT_EQ(battlefield()->getCommanderSlots(Team::Left)[0].getCommander(), nullptr);
    EXPECT_EQ(panel()->getCurrentTab(), Tab::Commanders);
    EXPECT_TRUE(panel()->getUCTab(Tab::Commanders)->getProp<UIPButton>()->isSelected());
    // The slots were rebuilt: the first frame is empty now.
    frame = find("__content.Units.CommanderSlots")->getFirstChild();
    EXPECT_EQ(frame->getChild("CommanderCard"), nullptr);
}

TEST_F(Panel, VYXKeepsTwoUnitsOfATypeAndDropsTheWeakestFirst) {
    ASSERT_NO_FATAL_FAILURE(loadSquad({{31, "T_34", 9, 100, 1},
                                       {32, "KV_1", 3, 100, 2},
                                       {33, "PANZER_IV", 6, 100, 0},
                                       {34, "USSR_INFANTRY", 5, 100, 0}}));
    ASSERT_NE(open(modePage(3)), nullptr);
    const auto count = [](uint32_t uid) {
        const std::vector<uint32_t> now = placed();
        return std::count(now.begin(), now.end(), uid);
    };
    const auto power = [](uint32_t uid) {
        return battle::api::BattleContext::get()->getSquad(Team::Left).getUnit(uid)->getUnit().getPower();
    };
    // Infantry while slots are free: nothing leaves.
    tapCard(34);
    EXPECT_EQ(count(34) + count(31) + count(32), 3);
    // A third tank: the weaker of the two placed leaves.
    tapCard(33);
    const uint32_t weaker = power(31) < power(32) ? 31 : 32;
    EXPECT_EQ(count(33), 1);
    EXPECT_EQ(count(weaker), 0);
    EXPECT_EQ(count(weaker == 31 ? 32 : 31), 1);
    EXPECT_EQ(count(34), 1);
}

TEST_F(Panel, VYXWithTheTypeLimitOffDropsTheWeakestOfSixOfAnyType) {
    addSlot(30, 20);
    setExperiment("vyx", "2+_units_of_the_same_type_in_battle", true);
    battle::api::vyx_current_battle_context::init(gameAPI::Feature::Type::Campaign, 0);
    ASSERT_NO_FATAL_FAILURE(loadSquad({{31, "T_34", 9, 100, 1},
                                       {32, "KV_1", 7, 100, 2},
                                       {33, "USSR_INFANTRY", 2, 100, 3},
                                       {34, "SU_76", 8, 100, 4},
                                       {35, "T_34", 6, 100, 5},
                                       {36, "KV_1", 5, 100, 6},
                                       {37, "PANZER_IV", 6, 100, 0}}));
    ASSERT_NE(open(modePage(3)), nullptr);
    uint32_t weakest = 31;
    for (uint32_t uid : {32u, 33u, 34u, 35u, 36u})
        if (battle::api::BattleContext::get()->getSquad(Team::Left).getUnit(uid)->getUnit().getPower() <
            battle::api::BattleContext::get()->getSquad(Team::Left).getUnit(weakest)->getUnit().getPower())
            weakest = uid;
    tapCard(37);
    const std::vector<uint32_t> now = placed();
    EXPECT_EQ(std::count(now.begin(), now.end(), 37u), 1);
    EXPECT_EQ(std::count(now.begin(), now.end(), weakest), 0) << weakest;
    EXPECT_EQ(std::count(now.begin(), now.end(), 0u), 0);
    battle::api::vyx_current_battle_context::testing::reset();
}

TEST_F(Panel, AVYXLongPressOpensTheUnitInfoOnTheSortedList) {
    ASSERT_NO_FATAL_FAILURE(loadSquad(sevenUnits()));
    ASSERT_NE(open(modePage(3)), nullptr);
    UIElement* pressed = card(34);
    pressed->sendEvent(pressed, UIPButton::kType, UIPButton::Press, 0);
    panel()->update(0.7f);
    EXPECT_TRUE(infoOpened().empty());
    pressed->sendEvent(pressed, UIPButton::kType, UIPButton::Released, 0);
    panel()->update(0.2f);
    EXPECT_TRUE(infoOpened().empty()) << "released at 0.7 s";

    pressed->sendEvent(pressed, UIPButton::kType, UIPButton::Press, 0);
    panel()->update(0.8f);
    ASSERT_EQ(infoOpened().size(), 1u);
    const BattlePageUnits::UnitList sorted = panel()->_filteredUnits(Filter::All);
    const auto& param = infoOpened()[0];
    ASSERT_EQ(param.units.size(), sorted.size());
    for (size_t i = 0; i < sorted.size(); ++i)
        EXPECT_EQ(param.units[i], &sorted[i]->getUnit()) << i;
    ASSERT_LT(size_t(param.index), sorted.size());
    EXPECT_EQ(param.units[size_t(param.index)]->getUID(), 34u);
    panel()->update(1.0f);
    EXPECT_EQ(infoOpened().size(), 1u) << "once per press";
}

} // namespace
} // namespace army_panel_test
