// The units inventory popup over the units UI owner: opening and its close
// modes, the recommendations switch, the grid layout and its refreshes, the
// list the info popups step through, and rows of cards built as they come
// into view.
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonApi/Units/unit_level_up_logic.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Neighbours/game_analytics.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Features/CommandersLogic/UI/Popups/CommanderInfoPopup.h"
#include "sources/Features/CommandersLogic/UI/Popups/NewCommanderPopup.h"
#include "sources/Features/UnitsLogic/UI/Info/UnitInfoPopup.h"
#include "sources/Features/UnitsLogic/UI/Inventory/UnitsInventoryPopup.h"
#include "sources/Features/UnitsLogic/UI/Journal/UnitsJournalPopup.h"
#include "sources/Features/VideoAds/UI/video_ads_ui_lib.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/UI/props/UIPDynamicScroller.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "sources/Tools/UI/ui_quests_markers.h"
#include "tests/sources/Features/UnitsLogic/UI/Slots/units_slots_fixture.h"
#include "tests/support/context/recording_feature.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/commander_configs.h"
#include "tests/support/game/recording_popup.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace units_inventory_test {
namespace {

using units_logic::ui::UnitsInventoryPopup;
using units_logic::ui::lib::UCTabTypes;
using units_logic::ui::lib::UnitsFilterType;

constexpr unsigned kTutorialConfig = 55;
constexpr float kVyxScale = 1.1433333f;
constexpr int kUIEffectsQueue = 12;
// The units of units_ui.textproto, and its commanders.
constexpr uint32_t kUnits = 12;
const std::vector<uint32_t> kCommanders = {301, 307, 310};

using game_test::RecordingPopup;

inline PopupCreator<game_test::RecordingPopupFor<units_logic::ui::UnitInfoPopup>> gUnitInfoCreator{
    "UnitInfoPopup"};
inline PopupCreator<game_test::RecordingPopupFor<units_logic::ui::UnitsJournalPopup>> gJournalCreator{
    "UnitsJournalPopup"};

class InventoryPopupTest : public units_slots_test::UnitsSlotsTest {
protected:
    proto_vantor::OwnerEnterResponse ownerState() override {
        return game_test::ownerFixture<proto_vantor::OwnerEnterResponse>("units_ui.textproto");
    }
    void SetUp() override {
        UnitsSlotsTest::SetUp();
        units_logic::ui::registerInventoryPopup();
        commanders_logic::ui::registerPopups();
        // The frame loop's queue of UI effects, which the opening effect uses.
        vary::createQueue(kUIEffectsQueue, {512, 0.01f, 0.05f, "VARY_UI_EFFECTS_QUEUE"});
        UIAffectorsWrapper::init(kUIEffectsQueue);
        // The test stats configs give no levels for the pieces units 1 and 2
        // wear, which their power reports.
        test_support::logs().expectLog("levelInfo.isValid()");
        // Stats for the kinds of the owner that the shared stats leave out.
        ASSERT_NO_FATAL_FAILURE(game_test::mergeConfigPlist(65, "units_ui_stats"));
        game_test::installCommanderConfigs();
        game_test::installConfigPlist(kTutorialConfig, "tutorial");
        ASSERT_TRUE(Material::loadAtlas("summon", "packs/features/summon", file::stData));
        ASSERT_TRUE(Material::loadAtlas("units_inventory", "packs/features/units_inventory", file::stData));
        RecordingPopup::opened().clear();
        video_ads::ui::lib::testing::reset();
        game_test::recordings::reset();
        // A player past the tutorial, whose gate lets every touch through.
        if (tutorial_logic::api::TutorialLogic* tutorial = tutorial_logic::api::TutorialLogic::get())
            tutorial->setCompleted(true);
    }
    void TearDown() override {
        ui_quests_markers::reset();
        page_manager::shutdown();
        page_manager::init();
        RecordingPopup::opened().clear();
        video_ads::ui::lib::testing::reset();
        PlayerProfile::get().setGameplayType(0);
        if (app::getInitCount() > 0) {
            Material::unloadAtlas("units_inventory");
            Material::unloadAtlas("summon");
        }
        UnitsSlotsTest::TearDown();
        UIAffectorsWrapper::shutdown();
    }
    // Common T-34s of uids from 500, enough rows to reach below the screen.
    static void addUnits(uint32_t count) {
        PlayerProfile::getUnitsInventory().addUnitSlots(count);
        for (uint32_t i = 0; i < count; ++i) {
            gameAPI::Unit unit;
            const gameAPI::Inventory nothingWorn;
            ASSERT_TRUE(unit.initWithUID(gameAPI::Unit::Name::T34, gameAPI::Unit::Tier::Common, 1 + i % 50,
                                         500 + i, &nothingWorn));
            ASSERT_TRUE(PlayerProfile::getUnitsInventory().addUnit(unit));
        }
    }

    // Shows the popup and lets its opening effect end.
    UnitsInventoryPopup* open(const Page::Params& params = Page::Params()) {
        EXPECT_TRUE(PopupPage::show(UnitsInventoryPopup::getPageName(), params, nullptr));
        pump(90);
        return dynamic_cast<UnitsInventoryPopup*>(topPopup());
    }
    // Whole frames: the pages and the queue of UI effects.
    void pump(int count) {
        for (int i = 0; i < count; ++i)
            frame();
    }
    static Page* topPopup() {
        return page_manager::getPopupsCount() ? page_manager::getPopup(0, true) : nullptr;
    }
    static UIElement* at(const UnitsInventoryPopup* popup, const char* path) {
        return popup->getRoot()->getChildByPath(path);
    }
    static UIPDynamicScroller* scroller(const UnitsInventoryPopup* popup) {
        UIElement* elem = at(popup, "Screen.Skin.Paper.Scroller");
        return elem ? elem->findProp<UIPDynamicScroller>() : nullptr;
    }
    // The children of the list's head, in the order they were added.
    static std::vector<UIElement*> headItems(const UnitsInventoryPopup* popup) {
        std::vector<UIElement*> list;
        for (UIElement* item = scroller(popup)->findItem(0)->getFirstChild(); item; item = item->getNext())
            list.push_back(item);
        return list;
    }
    static UIElement* card(const UnitsInventoryPopup* popup, uint32_t uid) { return popup->findCard(uid); }
    // Where an element's middle stands from the list's top left.
    static glm::vec2 inList(const UnitsInventoryPopup* popup, const UIElement* elem) {
        const Rect<float> view = at(popup, "Screen.Skin.Paper.Scroller")->getScreenRect();
        return test_support::screenCentre(elem) - glm::vec2(view.x, view.y - popup->getScrollTop());
    }
    // The list ends half a row step and half a pixel below its last row's middle.
    static float listEndBelow(const UIElement* lastCard) {
        return test_support::screenCentre(lastCard).y + 151.0f * 0.5f + 0.5f;
    }
    static float viewBottom(const UnitsInventoryPopup* popup) {
        const Rect<float> view = at(popup, "Screen.Skin.Paper.Scroller")->getScreenRect();
        return view.y + view.h;
    }
    static std::vector<uint32_t> shown(const UnitsInventoryPopup* popup) {
        std::vector<uint32_t> uids;
        // Walks the list from the uid that has a successor and no predecessor.
        for (uint32_t start : allUids())
            if (popup->getPrevUid(start) == 0 && popup->getNextUid(start) != 0)
                for (uint32_t uid = start; uid != 0; uid = popup->getNextUid(uid))
                    uids.push_back(uid);
        return uids;
    }
    static std::vector<uint32_t> allUids() {
        std::vector<uint32_t> uids;
        for (uint32_t uid = 1; uid <= kUnits; ++uid)
            uids.push_back(uid);
        uids.insert(uids.end(), kCommanders.begin(), kCommanders.end());
        for (uint32_t uid = 500; uid < 600; ++uid)
            uids.push_back(uid);
        return uids;
    }
    static std::string keyOf(const UIElement* elem) {
        const UIPLocalizable* text = elem ? elem->findProp<UIPLocalizable>() : nullptr;
        return text ? text->getKey() : "<none>";
    }
    static bool hasKey(const UIElement* elem, const std::string& key) {
        if (keyOf(elem) == key)
            return true;
        for (UIElement* child = elem->getFirstChild(); child; child = child->getNext())
            if (hasKey(child, key))
                return true;
        return false;
    }
    static bool hasCardMarker(const UIElement* elem) {
        for (UIElement* child = elem->getFirstChild(); child; child = child->getNext())
            if (const UIPNotification* marker = child->findProp<UIPNotification>())
                if (marker->getPossibilities() == std::vector<uint32_t>{16, 19, 22})
                    return true;
        return false;
    }
    static void setRecommendations(bool enabled,
                                   std::vector<const char*> slots = {"tank", "tank", "infantry"}) {
        plist::Elem section = game_test::configDict(kTutorialConfig, "recommendations_for_lvl_up");
        section.removeElem("enabled");
        section.addBool("enabled", enabled);
        section.removeElem("slots");
        plist::Elem list = section.addArray("slots");
        for (const char* slot : slots)
            list.addString(nullptr, slot);
        PlayerProfile::getUnitsInventory().resetCaches();
    }
    static void saveRecommendations(int64_t value) {
        units_logic::api::UnitsLogic::get()->setSavedData(value, "units_recommendations");
    }

    // Powers as the popup's sorts ask for them, counted.
    struct Counted {
        int calls = 0;
    };
    void countPowers(UnitsInventoryPopup* popup, Counted& counted) {
        popup->setPowerOf(
            [&counted](const gameAPI::Unit& unit) {
                ++counted.calls;
                return units_logic::ui::currentPower(unit);
            },
            [&counted](const gameAPI::Commander& commander) {
                ++counted.calls;
                return units_logic::ui::currentPower(commander);
            });
    }
};

TEST_F(InventoryPopupTest, OpensOnTheUnitsTabWithAllSelectedAndTheCloseButtonCloses) {
    UnitsInventoryPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getTab(), UCTabTypes::Units);
    EXPECT_EQ(popup->getFilter(), UnitsFilterType::All);
    UIElement* all = nullptr;
    for (UIElement* child = at(popup, "Screen.Skin.Paper")->getFirstChild(); child; child = child->getNext())
        if (child->findProp<UIPButton>() && hasKey(child, "IDS_COMMON_ALL"))
            all = child;
    ASSERT_NE(all, nullptr);
    EXPECT_TRUE(all->findProp<UIPButton>()->isSelected());
    EXPECT_FALSE(at(popup, "Screen.Skin.Paper.CommandersFrame")->isShown());
    EXPECT_EQ(shown(popup).size(), kUnits);
    EXPECT_EQ(video_ads::ui::lib::testing::megaForceAdPlaces().size(), 1u);

    // A finger on the button itself; the stage's drawable is too small to
    // keep the skin off it, so the full game's run taps it on screen.
    ASSERT_NE(at(popup, "Screen.CloseBtn"), nullptr);
    EXPECT_TRUE(test_support::tapElement(at(popup, "Screen.CloseBtn")));
    pump(60);
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
}

TEST_F(InventoryPopupTest, ACommandersParameterShowsTheCommandersFrameWithoutRecommendations) {
    const Page::Params params[] = {Page::Params(UnitsInventoryPopup::Param{UCTabTypes::Commanders, 2, 0, 0}),
                                   Page::Params(UCTabTypes::Commanders)};
    for (const Page::Params& param : params) {
        UnitsInventoryPopup* popup = open(param);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getTab(), UCTabTypes::Commanders);
        EXPECT_TRUE(at(popup, "Screen.Skin.Paper.CommandersFrame")->isShown());
        ASSERT_NE(at(popup, "Screen.Recommendations"), nullptr);
        EXPECT_FALSE(at(popup, "Screen.Recommendations")->isShown());
        std::vector<uint32_t> commanders = shown(popup);
        std::sort(commanders.begin(), commanders.end());
        EXPECT_EQ(commanders, kCommanders);
        popup->closeImmediately();
        pump(2);
    }
}

TEST_F(InventoryPopupTest, CloseModesHandOverToTheCampaignUpdateAndTheBackButtonAlwaysCloses) {
    const struct {
        int32_t mode;
        // The feature whose attack context is asked for; Num for none.
        gameAPI::Feature::Type updated;
    } cases[] = {
        {0, gameAPI::Feature::Type::Campaign},
        {1, gameAPI::Feature::Type::CampaignFaction},
        {2, gameAPI::Feature::Type::Num},
    };
    // The battle page the update leads to is not in this program.
    test_support::logs().expectLog("Couldn't create page by name");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        ASSERT_NE(game_test::FakeCampaignFaction::get(), nullptr);
        game_test::FakeCampaignFaction::get()->setCurrentMission(0);
        const Page::Params param(UnitsInventoryPopup::Param{UCTabTypes::Units, c.mode, 6, 17});
        UnitsInventoryPopup* popup = open(param);
        ASSERT_NE(popup, nullptr);
        popup->onBackButtonPressed();
        pump(60);
        EXPECT_EQ(page_manager::getPopupsCount(), 0u);

        game_test::recordings::reset();
        popup = open(param);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getCloseMode(), c.mode);
        popup->_onCloseButton();
        // A feature the server refreshes alone is updated before its attack.
        const gameAPI::Feature* updated = c.updated == gameAPI::Feature::Type::Num
                                              ? nullptr
                                              : gameAPI::context::getFeatureByType(c.updated);
        const bool partial = updated && updated->getPartialUpdateType() != proto_vantor::FEATURE_NOT_SET;
        if (partial) {
            const GSProtocol::RequestHandle update = started(game_test::kPartialUpdatePath);
            ASSERT_NE(update, GS_HANDLE_INVALID);
            EXPECT_TRUE(game_test::recordings::callsOf("fillBattleContext").empty())
                << "not before the update";
            EXPECT_EQ(topPopup(), popup);
            answer(update, proto_vantor::PartialUpdateResponse());
            pump(2);
        }
        const std::vector<game_test::Call> fills = game_test::recordings::callsOf("fillBattleContext");
        EXPECT_EQ(campaign_faction::api::CampaignFactionFacts::get()->getCurrentMission(),
                  c.mode == 1 ? 17u : 0u);
        if (c.updated == gameAPI::Feature::Type::Num) {
            EXPECT_TRUE(fills.empty());
            pump(60);
            EXPECT_EQ(page_manager::getPopupsCount(), 0u);
            continue;
        }
        ASSERT_EQ(fills.size(), 1u);
        EXPECT_EQ(fills[0].type, c.updated);
        if (!partial) {
            EXPECT_EQ(topPopup(), popup);
        }
        // The page context changes the page, which closes the popup.
        pump(60);
        EXPECT_TRUE(gameAPI::context::returnToOwnerMode());
    }
}

TEST_F(InventoryPopupTest, RecommendationsAreMissingWhenTheConfigOrTheGameplayTurnsThemOff) {
    const struct {
        const char* what;
        bool enabled;
        int gameplay;
    } cases[] = {{"config 55 off", false, 0}, {"VYX", true, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setRecommendations(c.enabled);
        PlayerProfile::get().setGameplayType(c.gameplay);
        UnitsInventoryPopup* popup = open();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getRoot()->findChild("Recommendations"), nullptr);
        EXPECT_FALSE(popup->isRecommendationsOn());
        // Every unit in the grid, each with its possibility marker.
        EXPECT_EQ(shown(popup).size(), kUnits);
        for (uint32_t uid = 1; uid <= kUnits; ++uid) {
            ASSERT_NE(card(popup, uid), nullptr) << uid;
            EXPECT_TRUE(hasCardMarker(card(popup, uid))) << uid;
        }
        popup->closeImmediately();
        pump(2);
    }
}

TEST_F(InventoryPopupTest, TheSwitchStoresEachStateAndStartsTheListAtTheTop) {
    ASSERT_NO_FATAL_FAILURE(addUnits(30));
    UnitsInventoryPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->isRecommendationsOn());
    UIElement* switcher = popup->getRoot()->findChild("Switcher");
    ASSERT_NE(switcher, nullptr);
    for (int64_t expected : {0, 1}) {
        SCOPED_TRACE(expected);
        popup->scrollListTo(600.0f);
        ASSERT_GT(popup->getScrollTop(), 0.0f);
        test_support::tap(switcher);
        pump(1);
        EXPECT_EQ(units_logic::api::UnitsLogic::get()->getSavedData("units_recommendations").getInt(-1),
                  expected);
        EXPECT_EQ(popup->isRecommendationsOn(), expected == 1);
        EXPECT_EQ(switcher->getChild("On")->isShown(), expected == 1);
        EXPECT_EQ(switcher->getChild("Off")->isShown(), expected == 0);
        EXPECT_EQ(popup->getScrollTop(), 0.0f);
        EXPECT_EQ(popup->getFilter(), UnitsFilterType::All);
    }
}

TEST_F(InventoryPopupTest, TheGridLaysCardsOutInSevenColumnsBelowTheRecommendedRow) {
    saveRecommendations(0);
    UnitsInventoryPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    const std::vector<uint32_t> order = shown(popup);
    ASSERT_EQ(order.size(), kUnits);
    EXPECT_EQ(inList(popup, card(popup, order[0])), glm::vec2(84.0f, 82.0f));
    EXPECT_EQ(inList(popup, card(popup, order[6])), glm::vec2(84.0f + 6 * 115.0f, 82.0f));
    EXPECT_EQ(inList(popup, card(popup, order[7])), glm::vec2(84.0f, 233.0f));
    // Two rows fit the view: the list does not scroll.
    popup->scrollListTo(1000.0f);
    EXPECT_EQ(popup->getScrollTop(), 0.0f);

    // An empty grid keeps only the head, and says why over the list.
    const auto note = [popup] { return at(popup, "Screen.Skin.Paper.Scroller")->getChild("EmptyNote"); };
    EXPECT_EQ(note(), nullptr);
    popup->_onSelectUCTab(UCTabTypes::Commanders);
    popup->_onSelectTab(UnitsFilterType::UnitedKingdom);
    ASSERT_EQ(scroller(popup)->getNumItems(), 1u);
    EXPECT_TRUE(headItems(popup).empty());
    EXPECT_TRUE(shown(popup).empty());
    ASSERT_NE(note(), nullptr);
    EXPECT_TRUE(hasKey(note(), "IDS_COMMANDERS_BATTLE_AURA_EMPTY"));
    popup->_onSelectTab(UnitsFilterType::All);
    pump(2);
    EXPECT_EQ(note(), nullptr);
    popup->closeImmediately();
    pump(2);

    // The row of three above the grid, which starts lower and leaves them out.
    saveRecommendations(1);
    popup = open();
    ASSERT_NE(popup, nullptr);
    const std::vector<uint32_t> withRow = shown(popup);
    ASSERT_EQ(withRow.size(), kUnits);
    const float rowX[] = {-115.0f, 0.0f, 115.0f};
    for (int slot = 0; slot < 3; ++slot) {
        UIElement* area = card(popup, withRow[slot]);
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(area->getPos(), glm::vec2(rowX[slot], 100.0f)) << slot;
        EXPECT_NE(area->findChild("UnitCard"), nullptr) << slot;
    }
    EXPECT_EQ(inList(popup, card(popup, withRow[3])), glm::vec2(84.0f, 272.0f));
    for (size_t k = 3; k < withRow.size(); ++k)
        EXPECT_FALSE(hasCardMarker(card(popup, withRow[k]))) << withRow[k];
    // A recommended unit stands once, in the row.
    std::vector<uint32_t> sorted = withRow;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());
}

TEST_F(InventoryPopupTest, ASlotWithoutAUnitShowsItsTypeAndAddsNoUid) {
    // Three kinds of artillery for four artillery slots.
    setRecommendations(true, {"artillery", "artillery", "artillery", "artillery"});
    UnitsInventoryPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    const std::vector<uint32_t> recommended =
        PlayerProfile::getUnitsInventory().getRecommendedForLevelUp(true);
    ASSERT_EQ(recommended.size(), 4u);
    EXPECT_EQ(recommended[3], 0u);
    const std::vector<UIElement*> list = headItems(popup);
    // Title, four slots, line.
    ASSERT_EQ(list.size(), 1u + 4u + 1u);
    UIElement* empty = list[4];
    EXPECT_EQ(std::string(empty->getName().data()), "TextArea");
    EXPECT_EQ(empty->getPos(), glm::vec2(172.5f, 100.0f));
    std::vector<std::string> images;
    for (UIElement* child = empty->getFirstChild(); child; child = child->getNext())
        if (const UIPImage* image = child->findProp<UIPImage>())
            if (const Material* material = image->getMaterial())
                images.push_back(material->getName().data());
    EXPECT_NE(std::find(images.begin(), images.end(), "icon_artillery"), images.end());
    const std::vector<uint32_t> order = shown(popup);
    EXPECT_EQ(order.size(), kUnits);
    EXPECT_EQ(std::vector<uint32_t>(order.begin(), order.begin() + 3),
              std::vector<uint32_t>(recommended.begin(), recommended.begin() + 3));
}

TEST_F(InventoryPopupTest, VyxWidensTheUnitsGridButNotTheCommanders) {
    PlayerProfile::get().setGameplayType(3);
    UnitsInventoryPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    const std::vector<uint32_t> order = shown(popup);
    ASSERT_EQ(order.size(), kUnits);
    const float s = kVyxScale;
    // Scaled distances, to a rounding.
    const auto expectAt = [popup](uint32_t uid, glm::vec2 expected) {
        const glm::vec2 place = inList(popup, card(popup, uid));
        EXPECT_FLOAT_EQ(place.x, expected.x) << uid;
        EXPECT_FLOAT_EQ(place.y, expected.y) << uid;
    };
    expectAt(order[5], glm::vec2((84.0f + 5 * 115.0f) * s, 82.0f * s));
    expectAt(order[6], glm::vec2(84.0f * s, (82.0f + 151.0f) * s));
    EXPECT_EQ(card(popup, order[6])->getSize(), units_logic::ui::lib::CARD_SIZE * 0.36f * s);

    popup->_onSelectUCTab(UCTabTypes::Commanders);
    const std::vector<uint32_t> commanders = shown(popup);
    ASSERT_EQ(commanders.size(), 3u);
    EXPECT_EQ(inList(popup, card(popup, commanders[2])), glm::vec2(84.0f + 2 * 115.0f, 82.0f));
    EXPECT_EQ(card(popup, commanders[2])->getSize(), units_logic::ui::lib::CARD_SIZE * 0.36f);
}

TEST_F(InventoryPopupTest, TheGridFollowsTheSortOrderAndEachPowerIsAskedOncePerBuild) {
    saveRecommendations(0);
    UnitsInventoryPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    Counted counted;
    countPowers(popup, counted);
    popup->_onSelectTab(UnitsFilterType::All);
    EXPECT_EQ(counted.calls, static_cast<int>(kUnits));
    std::vector<std::shared_ptr<gameAPI::Unit>> units = PlayerProfile::getUnitsInventory().getUnitsIf(
        [](const std::shared_ptr<gameAPI::Unit>&) { return true; });
    units_logic::ui::sortUnits(units,
                               [](const gameAPI::Unit& unit) { return units_logic::ui::currentPower(unit); });
    std::vector<uint32_t> expected;
    for (const auto& unit : units)
        expected.push_back(unit->getUID());
    EXPECT_EQ(shown(popup), expected);

    counted.calls = 0;
    popup->_onSelectUCTab(UCTabTypes::Commanders);
    EXPECT_EQ(counted.calls, 3);
    counted.calls = 0;
    // The one American commander: no power to compare.
    popup->_onSelectTab(UnitsFilterType::America);
    EXPECT_EQ(counted.calls, 0);
}

TEST_F(InventoryPopupTest, EventsMarkARefreshThatTheNextUpdateCarriesOutOnce) {
    ASSERT_NO_FATAL_FAILURE(addUnits(30));
    UnitsInventoryPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    Counted counted;
    countPowers(popup, counted);
    const int gridUnits = static_cast<int>(shown(popup).size()) - 3;
    popup->scrollListTo(300.0f);
    const float top = popup->getScrollTop();
    ASSERT_GT(top, 0.0f);

    event::send<game_event::Id::UnitLevelUp>(1u);
    event::send<game_event::Id::UnitsRisen>(0u);
    event::send<game_event::Id::UnitReset>(2u);
    EXPECT_EQ(counted.calls, 0);
    pump(1);
    EXPECT_EQ(counted.calls, gridUnits);
    EXPECT_EQ(popup->getScrollTop(), top);
    pump(2);
    EXPECT_EQ(counted.calls, gridUnits);

    // The commanders' events are not the units tab's.
    counted.calls = 0;
    for (unsigned uid : {301u, 307u})
        event::send<game_event::Id::CommanderLevelUp>(uid);
    pump(2);
    EXPECT_EQ(counted.calls, 0);

    // Slots bought and units fired rebuild the amount panel at once.
    UIElement* before = at(popup, "Screen.SubjectsAmount");
    event::send<game_event::Id::UnitSlotsBought>();
    UIElement* afterSlots = at(popup, "Screen.SubjectsAmount");
    EXPECT_NE(afterSlots, before);
    EXPECT_EQ(counted.calls, 0);
    event::send<game_event::Id::UnitsFired>(0u);
    EXPECT_NE(at(popup, "Screen.SubjectsAmount"), afterSlots);
    pump(1);
    EXPECT_EQ(counted.calls, gridUnits);

    // On the commanders tab the units' events do nothing and theirs count.
    popup->_onSelectUCTab(UCTabTypes::Commanders);
    pump(1);
    counted.calls = 0;
    event::send<game_event::Id::UnitLevelUp>(1u);
    before = at(popup, "Screen.SubjectsAmount");
    event::send<game_event::Id::UnitSlotsBought>();
    EXPECT_EQ(at(popup, "Screen.SubjectsAmount"), before);
    pump(2);
    EXPECT_EQ(counted.calls, 0);
    event::send<game_event::Id::CommanderSlotsBought>();
    EXPECT_NE(at(popup, "Screen.SubjectsAmount"), before);
    event::send<game_event::Id::CommanderReset>(301u);
    pump(1);
    EXPECT_EQ(counted.calls, 3);
}

// A level-up hold under the info popup rebuilds nothing here until the
// popup above closes: then once.
TEST_F(InventoryPopupTest, LevelUpsUnderAPopupAboveRebuildOnceItCloses) {
    ASSERT_NO_FATAL_FAILURE(addUnits(30));
    UnitsInventoryPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    Counted counted;
    countPowers(popup, counted);
    const int gridUnits = static_cast<int>(shown(popup).size()) - 3;
    ASSERT_TRUE(PopupPage::show("UnitInfoPopup", nullptr));
    pump(30);
    ASSERT_EQ(page_manager::getPopupsCount(), 2u);
    for (int level = 0; level < 5; ++level) {
        event::send<game_event::Id::UnitLevelUp>(1u);
        pump(12);
    }
    EXPECT_EQ(counted.calls, 0);
    static_cast<PopupPage*>(page_manager::getPopup(0, true))->closeImmediately();
    pump(3);
    EXPECT_EQ(counted.calls, gridUnits);
}

TEST_F(InventoryPopupTest, AMarkerPassAndARefreshNeverShareAnUpdate) {
    UnitsInventoryPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    Counted counted;
    countPowers(popup, counted);
    // A tab switch asks for markers; an event in the same frame waits.
    popup->_onSelectUCTab(UCTabTypes::Units);
    counted.calls = 0;
    event::send<game_event::Id::UnitLevelUp>(1u);
    pump(1);
    EXPECT_EQ(counted.calls, 0);
    pump(1);
    EXPECT_GT(counted.calls, 0);
}

TEST_F(InventoryPopupTest, ThePrevAndNextUidsFollowTheShownOrder) {
    UnitsInventoryPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    const std::vector<uint32_t> order = shown(popup);
    ASSERT_EQ(order.size(), kUnits);
    const std::vector<uint32_t> recommended =
        PlayerProfile::getUnitsInventory().getRecommendedForLevelUp(true);
    EXPECT_EQ(std::vector<uint32_t>(order.begin(), order.begin() + 3), recommended);
    const struct {
        uint32_t uid;
        uint32_t prev;
        uint32_t next;
    } cases[] = {
        {order.front(), 0, order[1]},
        {order[3], order[2], order[4]},
        {order.back(), order[kUnits - 2], 0},
        {999, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(popup->getPrevUid(c.uid), c.prev) << c.uid;
        EXPECT_EQ(popup->getNextUid(c.uid), c.next) << c.uid;
    }
}

TEST_F(InventoryPopupTest, ATapOpensTheInfoOfTheUnitOrCommanderStillOwned) {
    saveRecommendations(0);
    UnitsInventoryPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    const uint32_t first = shown(popup).front();
    test_support::tap(card(popup, first));
    pump(3);
    ASSERT_EQ(RecordingPopup::opened().size(), 1u);
    EXPECT_EQ(RecordingPopup::opened()[0].first, "UnitInfoPopup");
    ASSERT_TRUE(RecordingPopup::opened()[0].second.holds<gameAPI::Unit*>());
    EXPECT_EQ(RecordingPopup::opened()[0].second.getValue<gameAPI::Unit*>()->getUID(), first);
    dynamic_cast<PopupPage*>(topPopup())->closeImmediately();
    pump(2);

    // A unit gone since the build opens nothing.
    const uint32_t second = shown(popup)[1];
    PlayerProfile::getUnitsInventory().removeUnit(second);
    test_support::tap(card(popup, second));
    pump(3);
    EXPECT_EQ(RecordingPopup::opened().size(), 1u);
    EXPECT_EQ(topPopup(), popup);

    popup->_onSelectUCTab(UCTabTypes::Commanders);
    const uint32_t commander = shown(popup).front();
    test_support::tap(card(popup, commander));
    pump(3);
    const auto* info = dynamic_cast<commanders_logic::ui::CommanderInfoPopup*>(topPopup());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getCommanderUid(), commander);
}

TEST_F(InventoryPopupTest, OnlyTheRowsInViewAreBuiltAndAFingerScrollsTheNextOnesIn) {
    saveRecommendations(0);
    ASSERT_NO_FATAL_FAILURE(addUnits(70));
    UnitsInventoryPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    const std::vector<uint32_t> order = shown(popup);
    ASSERT_EQ(order.size(), kUnits + 70);
    const UIElement* view = at(popup, "Screen.Skin.Paper.Scroller");
    // Every card whose row meets the view is built with its content; no
    // other card exists.
    const auto checkView = [&] {
        const float top = popup->getScrollTop();
        int built = 0;
        for (size_t k = 0; k < order.size(); ++k) {
            const float rowTop = 82.0f - 75.5f + 151.0f * static_cast<float>(k / 7);
            const bool inView = rowTop < top + view->getSize().y && rowTop + 151.0f > top;
            const UIElement* elem = card(popup, order[k]);
            if (!inView) {
                EXPECT_EQ(elem, nullptr) << order[k];
                continue;
            }
            EXPECT_NE(elem, nullptr) << order[k];
            EXPECT_TRUE(elem && elem->findChild("UnitCard")) << order[k];
            ++built;
        }
        return built;
    };
    EXPECT_EQ(checkView(), 3 * 7);

    // A finger drags the list up by a screen's height, in small steps.
    const Rect<float> rect = view->getScreenRect();
    const glm::vec2 from(rect.x + rect.w * 0.5f, rect.y + rect.h - 20.0f);
    test_support::touchAt(from, 0);
    for (int step = 1; step <= 20; ++step)
        test_support::touchAt(from - glm::vec2(0.0f, 20.0f * static_cast<float>(step)), 1);
    test_support::touchAt(from - glm::vec2(0.0f, 400.0f), 2);
    pump(60);
    EXPECT_GT(popup->getScrollTop(), 400.0f - 1.0f);
    EXPECT_GE(checkView(), 3 * 7);
    EXPECT_EQ(card(popup, order.front()), nullptr) << "the first row left the view";
}

TEST_F(InventoryPopupTest, TheSameFilterKeepsTheViewAndAnotherStartsAtTheTop) {
    saveRecommendations(0);
    ASSERT_NO_FATAL_FAILURE(addUnits(70));
    UnitsInventoryPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    const struct {
        UnitsFilterType filter;
        float top;
    } cases[] = {{UnitsFilterType::All, 500.0f}, {UnitsFilterType::Ussr, 0.0f}, {UnitsFilterType::All, 0.0f}};
    for (const auto& c : cases) {
        popup->scrollListTo(500.0f);
        popup->_onSelectTab(c.filter);
        EXPECT_EQ(popup->getScrollTop(), c.top) << static_cast<int>(c.filter);
    }
}

// Every element under `elem` as the player sees it: place, size, state,
// image, text and markers, one line each.
void describe(const UIElement* elem, int depth, std::ostringstream& out) {
    out << std::string(size_t(depth) * 2, ' ') << elem->getName().data() << " pos " << elem->getPos().x << ','
        << elem->getPos().y << " size " << elem->getSize().x << ',' << elem->getSize().y << " z "
        << elem->getZOrder() << " shown " << elem->isShown() << " alpha " << elem->getAlpha() << ' '
        << elem->getFadeAlpha() << " disabled " << elem->isDisabled();
    if (const UIPImage* image = elem->findProp<UIPImage>())
        out << " image " << (image->getMaterial() ? image->getMaterial()->getName().data() : "-");
    if (const UIPLocalizable* text = elem->findProp<UIPLocalizable>()) {
        out << " key " << text->getKey();
        for (const UIPLocalizable::FormatParam& param : text->getParams())
            out << ' ' << param.tag << '=' << param.value;
    }
    if (const UIPText* text = elem->findProp<UIPText>())
        out << " text " << text->getText();
    if (const UIPNotification* marker = elem->findProp<UIPNotification>())
        out << " lit " << marker->isLit();
    out << '\n';
    for (const UIElement* child = elem->getFirstChild(); child; child = child->getNext())
        describe(child, depth + 1, out);
}

std::string describeList(const UnitsInventoryPopup* popup) {
    std::ostringstream out;
    const UIElement* list = popup->getRoot()->getChildByPath("Screen.Skin.Paper.Scroller");
    describe(list->findProp<UIPDynamicScroller>()->getContainer(), 0, out);
    return out.str();
}

// A build over the last one's cards keeps those whose look stays; after a
// change of a unit, of what the level-ups read or of the gameplay, it shows
// what a fresh popup builds.
TEST_F(InventoryPopupTest, ARebuildAfterAChangeShowsWhatAFreshPopupBuilds) {
    saveRecommendations(0);
    ASSERT_NO_FATAL_FAILURE(addUnits(30));
    gameAPI::UnitsInventory& units = PlayerProfile::getUnitsInventory();
    const auto unit = [](uint32_t uid) { return PlayerProfile::getUnit(uid, false); };
    const auto setMoney = [](uint64_t amount) {
        PlayerProfile::get().setResourceAmount({gameAPI::resource::Type::Money, amount});
    };
    // A level costs money, as the units feature's check prices it.
    using LevelUp = units_logic::api::UnitLevelUpLogic;
    LevelUp::setCheck([](uint32_t, uint32_t) {
        const bool covered = PlayerProfile::getResources().hasEnough(
            gameAPI::Resources{{gameAPI::resource::Type::Money, 1000}}, false);
        return covered ? LevelUp::ResultCode::Ok : LevelUp::ResultCode::NotEnoughResources;
    });
    const struct CheckRemoval {
        ~CheckRemoval() { units_logic::api::UnitLevelUpLogic::setCheck(nullptr); }
    } checkRemoval;
    setMoney(0);
    const std::vector<uint32_t> unaffordable = units.getUnitsToLevelUp(false);
    setMoney(1000000000);
    ASSERT_NE(units.getUnitsToLevelUp(false), unaffordable) << "the money moves the upgrade markers";
    setMoney(0);
    const struct {
        const char* what;
        // Takes the order shown before the change; the units it changes are in view.
        std::function<void(const std::vector<uint32_t>&)> change;
    } cases[] = {
        {"nothing", [](const auto&) {}},
        {"a level", [&](const auto& order) { ASSERT_TRUE(unit(order[1])->setLevel(1)); }},
        {"a tier",
         [&](const auto& order) { ASSERT_TRUE(unit(order[9])->setTier(gameAPI::Unit::Tier::Rare)); }},
        {"the money for level-ups", [&](const auto&) { setMoney(1000000000); }},
        {"a unit fired", [&](const auto& order) { ASSERT_TRUE(units.removeUnit(order[3])); }},
        {"a unit added",
         [&](const auto&) {
             gameAPI::Unit added;
             const gameAPI::Inventory nothingWorn;
             ASSERT_TRUE(added.initWithUID(gameAPI::Unit::Name::T34, gameAPI::Unit::Tier::Epic, 40, 700,
                                           &nothingWorn));
             ASSERT_TRUE(units.addUnit(added));
         }},
        {"the gameplay", [](const auto&) { PlayerProfile::get().setGameplayType(3); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UnitsInventoryPopup* popup = open();
        ASSERT_NE(popup, nullptr);
        const std::vector<uint32_t> order = shown(popup);
        const UIElement* first = card(popup, order[0]);
        c.change(order);
        popup->_onSelectTab(UnitsFilterType::All);
        if (std::string(c.what) == "nothing")
            EXPECT_EQ(card(popup, order[0]), first) << "the card is kept";
        const std::string rebuilt = describeList(popup);
        const std::vector<uint32_t> rebuiltOrder = shown(popup);
        popup->closeImmediately();
        pump(2);
        popup = open();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(shown(popup), rebuiltOrder);
        EXPECT_EQ(rebuilt, describeList(popup));
        popup->closeImmediately();
        pump(2);
    }
}

// The tutorial's lessons find the card of a unit far down the list.
TEST_F(InventoryPopupTest, ACardOutOfViewIsRevealedByScrollingItsRowIn) {
    saveRecommendations(0);
    ASSERT_NO_FATAL_FAILURE(addUnits(70));
    UnitsInventoryPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    const uint32_t last = shown(popup).back();
    ASSERT_EQ(card(popup, last), nullptr);
    UIElement* revealed = popup->revealCard(last);
    ASSERT_NE(revealed, nullptr);
    EXPECT_EQ(revealed, card(popup, last));
    EXPECT_NE(revealed->findChild("UnitCard"), nullptr);
    EXPECT_FLOAT_EQ(listEndBelow(revealed), viewBottom(popup)) << "at the list's end";
    // A card in view stays where it is.
    const float top = popup->getScrollTop();
    EXPECT_EQ(popup->revealCard(last), revealed);
    EXPECT_EQ(popup->getScrollTop(), top);
    EXPECT_EQ(popup->revealCard(999), nullptr);
}

TEST_F(InventoryPopupTest, ATargetRecordPutsOneHandOnItsCardScrolledAsFarAsTheListGoes) {
    saveRecommendations(0);
    ASSERT_NO_FATAL_FAILURE(addUnits(70));
    UnitsInventoryPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    // The strongest first: unit 1, at the smallest uid, is the grid's last card.
    popup->setPowerOf([](const gameAPI::Unit& unit) { return unit.getUID(); },
                      [](const gameAPI::Commander& commander) { return commander.getUID(); });
    popup->_onSelectTab(UnitsFilterType::All);
    pump(2);
    ASSERT_EQ(shown(popup).back(), 1u);
    // Type 3: below level 100 at unit 1's tier, which no other unit has.
    const auto tier = static_cast<uint32_t>(PlayerProfile::getUnit(1, true)->getTier());
    const char* page = UnitsInventoryPopup::getPageName();
    ui_quests_markers::addMarkerForObject(page, {3, 0, uint64_t(tier) << 32 | 100u}, 100);
    popup->updateQuestsMarkers();
    UIElement* marked = card(popup, 1);
    ASSERT_NE(marked, nullptr);
    EXPECT_NE(ui_quests_markers::findHand(marked), nullptr);
    EXPECT_FLOAT_EQ(listEndBelow(marked), viewBottom(popup)) << "clamped at the list's end";
    EXPECT_TRUE(ui_quests_markers::getMarkersForPage(page).empty());

    // The record went with its hand: a second pass places none.
    const std::function<int(const UIElement*)> hands = [&hands](const UIElement* elem) {
        int count = elem->getName() == "HandAgent" ? 1 : 0;
        for (const UIElement* child = elem->getFirstChild(); child; child = child->getNext())
            count += hands(child);
        return count;
    };
    EXPECT_EQ(hands(popup->getRoot()), 1);
    popup->updateQuestsMarkers();
    EXPECT_EQ(hands(popup->getRoot()), 1);
}

TEST_F(InventoryPopupTest, ATargetWithoutACandidateEndsTheWholeQuestHint) {
    UnitsInventoryPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    const char* page = UnitsInventoryPopup::getPageName();
    ui_quests_markers::addMarker("", "Content.UnitsInventory", 0, 100);
    // Type 2 below level 1: the owner's lowest unit is at level 1.
    ui_quests_markers::addMarkerForObject(page, {2, 0, 1}, 100);
    popup->updateQuestsMarkers();
    EXPECT_TRUE(ui_quests_markers::isEmpty());
    EXPECT_TRUE(ui_quests_markers::getMarkersForPage("").empty());
}

TEST_F(InventoryPopupTest, TheCommanderTargetWaitsForTheCommandersTab) {
    UnitsInventoryPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    const char* page = UnitsInventoryPopup::getPageName();
    ui_quests_markers::addMarkerForObject(page, {11, 0, 0}, 100);
    popup->updateQuestsMarkers();
    EXPECT_EQ(ui_quests_markers::getMarkersForPage(page).size(), 1u) << "left for the commanders tab";
    popup->_onSelectUCTab(UCTabTypes::Commanders);
    pump(3);
    EXPECT_TRUE(ui_quests_markers::getMarkersForPage(page).empty());
    uint32_t highest = kCommanders.front();
    for (const uint32_t uid : kCommanders)
        if (PlayerProfile::getCommander(uid, true)->getLevel() >
            PlayerProfile::getCommander(highest, true)->getLevel())
            highest = uid;
    EXPECT_NE(ui_quests_markers::findHand(card(popup, highest)), nullptr);
}

} // namespace
} // namespace units_inventory_test
