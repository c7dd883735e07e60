// The resource info and search popups over the entered owner: which kinds
// offer a search, the places listed for a kind and how the bundle words
// them, the clicks told to the server, where each place leads and the get
// mode's confirmation.
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/Features/Arenas/RatingArena/UI/RatingsArenaMain/RatingArenaMainPopup.h"
#include "sources/Features/Quests/UI/RestartingAndCampaignQuestsPopup.h"
#include "sources/Features/ResourcesLogic/Api/ResourcesLogic.h"
#include "sources/Features/ResourcesLogic/UI/Popups/ResourceInfoPopup.h"
#include "sources/Features/ResourcesLogic/UI/Popups/SearchResourcesPopup.h"
#include "sources/Features/ResourcesLogic/UI/Popups/resources_logic_ui_lib.h"
#include "sources/Features/ResourcesLogic/UI/Popups/resources_popups.h"
#include "sources/Features/Shop/UI/ShopByHard/ShopByHardPopup.h"
#include "sources/Features/Shop/UI/ShopByHardPopupParams.h"
#include "sources/Features/Shop/UI/ShopBySoft/ShopBySoftPopup.h"
#include "sources/Tools/UI/resource_tool.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/equip_medals_fixture.h"
#include "tests/support/game/popup_stage.h"
#include "tests/support/game/recording_popup.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using resources_logic::ui::ResourceInfoPopup;
using resources_logic::ui::SearchResourcesPopup;
using resources_logic::ui::lib::SearchPlaceType;
using ShopType = shop::ui::ShopByHardPopupParams::ShopTypeEnum;
using Type = gameAPI::resource::Type;
namespace lib = resources_logic::ui::lib;

// The click of a search-tool type as the owner action records it.
std::string click(int type) {
    return "3 24 click_type: " + std::to_string(type);
}

// A place's destination: keeps its name and, for the premium shop, the tab
// it was asked for (-1 for none).
class RecordingDestination : public PopupPage {
public:
    static std::vector<std::pair<std::string, int>>& opened() {
        static std::vector<std::pair<std::string, int>> list;
        return list;
    }
    bool _validateCreationParam(Params& params) override {
        opened().emplace_back(getName(), params.holds<ShopType>() ? int(params.getValue<ShopType>()) : -1);
        return true;
    }
};

PopupCreator<game_test::RecordingPopupFor<shop::ui::ShopByHardPopup, RecordingDestination>> gHardShopCreator{
    "ShopByHardPopup", {0, 0}};
PopupCreator<game_test::RecordingPopupFor<shop::ui::ShopBySoftPopup, RecordingDestination>> gSoftShopCreator{
    "ShopBySoftPopup", {0, 0}};
PopupCreator<game_test::RecordingPopupFor<quests::ui::RestartingAndCampaignQuestsPopup, RecordingDestination>>
    gQuestsCreator{"RestartingAndCampaignQuestsPopup", {0, 0}};
PopupCreator<game_test::RecordingPopupFor<rating_arena::ui::RatingArenaMainPopup, RecordingDestination>>
    gRatingArenaCreator{"RatingArenaMainPopup", {0, 0}};

class ResourcePopups : public game_test::PopupStageTest<game_test::EquipMedalsTest> {
protected:
    void registerFeatures(bool registered) override {
        resources_logic::api::ResourcesLogic::registerFeature(registered);
    }
    void SetUp() override {
        EquipMedalsTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(startStage({"warbase_hud", "resources_search"}));
        resources_logic::ui::registerPopups();
        lib::installToolkitHooks();
        RecordingDestination::opened().clear();
        takeActions();
    }
    void TearDown() override {
        lib::removeToolkitHooks();
        stopStage();
        EquipMedalsTest::TearDown();
    }

    // The building places lead to the mode map, which this stage has no
    // layout for: its report is how a test sees the way was taken.
    static std::string expectModeMap() {
        const std::string report = test_support::checkReport("elem.getElem(\"stage\").isValid()");
        test_support::logs().expectLog(report);
        return report;
    }
    ResourceInfoPopup* showInfo(Type type, std::function<void(const gameAPI::ResourceInfo&)> onGet = {}) {
        return showFor<ResourceInfoPopup>(
            Page::Params(ResourceInfoPopup::PopupParam{{type, 7}, "IDS_TEST_CONFIRM", std::move(onGet)}), 30);
    }
    static std::string topName() {
        const Page* top = page_manager::getPopup(0, true);
        return top ? top->getName() : std::string("<none>");
    }
    // Whether some text under the element is bound to the key or, for a key
    // the test strings lack, shows it as written.
    static bool showsKey(const UIElement* elem, const std::string& key) {
        for (const UIElement* child = elem->getFirstChild(); child; child = child->getNext()) {
            const auto* bound = child->findProp<UIPLocalizable>();
            const auto* text = child->findProp<UIPText>();
            if ((bound && bound->getKey() == key) || (text && text->getText() == key) || showsKey(child, key))
                return true;
        }
        return false;
    }
    // The listed places by their image names, in order.
    static std::vector<std::string> listedPlaces(const SearchResourcesPopup* popup) {
        std::vector<std::string> names;
        const UIElement* list = popup->getRoot()->getChildByPath("Skin.Paper.Places.List");
        for (const UIElement* child = list ? list->getFirstChild() : nullptr; child; child = child->getNext())
            if (child->getName() != "Line")
                names.push_back(child->getName().data());
        return names;
    }
    // The owner actions the tap recorded; read before any frame sends them.
    static std::vector<std::string> tap(UIElement* button) {
        EXPECT_NE(button, nullptr);
        if (!button)
            return {};
        EXPECT_TRUE(test_support::tapElement(button));
        return takeActions();
    }
};

TEST_F(ResourcePopups, TheInfoPopupOffersTheSearchOnlyForKindsWithPlaces) {
    ResourceInfoPopup* gold = showInfo(Type::Gold);
    ASSERT_NE(gold, nullptr);
    ASSERT_NE(gold->getRoot()->getChildByPath("Skin.Paper.SearchBtn"), nullptr);
    EXPECT_EQ(gold->getRoot()->getChildByPath("Skin.Paper.GetBtn"), nullptr);
    // Opening the search from here tells the server first.
    EXPECT_EQ(tap(gold->getRoot()->getChildByPath("Skin.Paper.SearchBtn")),
              std::vector<std::string>{click(1)});
    auto* search = dynamic_cast<SearchResourcesPopup*>(page_manager::getPopup(0, true));
    ASSERT_NE(search, nullptr);
    EXPECT_TRUE(showsKey(search->getRoot(), "IDS_RESOURCES_SEARCH_TITLE"));
    EXPECT_EQ(listedPlaces(search),
              (std::vector<std::string>{"search_resources_premium", "search_resources_briefing",
                                        "search_resources_quests"}));
    PopupPage::closeAllPopups();

    ResourceInfoPopup* folders = showInfo(Type::Folders);
    ASSERT_NE(folders, nullptr);
    EXPECT_EQ(folders->getRoot()->getChildByPath("Skin.Paper.SearchBtn"), nullptr);
}

// The stage reads the bundle's own strings: its English must tell every
// place of one kind's search apart.
TEST_F(ResourcePopups, NoTwoPlacesOfAKindReadTheSameInTheBundlesEnglish) {
    std::vector<SearchPlaceType> places;
    for (int kind = 0; kind < static_cast<int>(Type::Num); ++kind) {
        if (!lib::getSearchPlaces(static_cast<Type>(kind), places))
            continue;
        SCOPED_TRACE(kind);
        std::set<std::string> rows;
        for (SearchPlaceType place : places) {
            const lib::SearchPlaceInfo info = lib::getSearchPlaceInfo(place);
            const std::string row = std::string(info.title.data()) + ": " + info.description.data();
            EXPECT_EQ(row.find("IDS_"), std::string::npos) << info.image.data() << " has no text: " << row;
            EXPECT_TRUE(rows.insert(row).second) << info.image.data() << " reads as another place: " << row;
        }
    }
}

TEST_F(ResourcePopups, OnlyTheirOwnParametersCreateThePopups) {
    test_support::logs().expectLog(test_support::checkReport("acceptsParam(params)"));
    const std::string refused = test_support::checkReport("!\"Popup creating failed!\"");
    test_support::logs().expectLog(refused);
    EXPECT_FALSE(PopupPage::show(ResourceInfoPopup::getPageName(),
                                 Page::Params(gameAPI::RewardItem(Type::Gold, 3)), nullptr));
    EXPECT_FALSE(PopupPage::show(SearchResourcesPopup::getPageName(), Page::Params(Type::Num), nullptr));
    EXPECT_FALSE(PopupPage::show(SearchResourcesPopup::getPageName(),
                                 Page::Params(SearchResourcesPopup::PopupParam{Type::Num, true}), nullptr));
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
    EXPECT_EQ(test_support::logs().count(refused), 3u);
    // A bare kind opens the plain search.
    auto* money = showFor<SearchResourcesPopup>(Page::Params(Type::Money), 30);
    ASSERT_NE(money, nullptr);
    EXPECT_TRUE(showsKey(money->getRoot(), "IDS_RESOURCES_SEARCH_TITLE"));
    EXPECT_EQ(listedPlaces(money),
              (std::vector<std::string>{"search_resources_premium", "search_resources_shop",
                                        "search_resources_airport"}));
}

TEST_F(ResourcePopups, TheShortageWarningOpensTheLackingSearchWithoutAClick) {
    resource_tool::openSearch(Type::Steel, true);
    EXPECT_TRUE(takeActions().empty());
    auto* search = dynamic_cast<SearchResourcesPopup*>(page_manager::getPopup(0, true));
    ASSERT_NE(search, nullptr);
    EXPECT_TRUE(showsKey(search->getRoot(), "IDS_RESOURCES_SEARCH_LACKING_TITLE"));
    EXPECT_TRUE(resource_tool::hasSearchPlaces(Type::CommanderExp));
    EXPECT_FALSE(resource_tool::hasSearchPlaces(Type::Folders));
}

TEST_F(ResourcePopups, EachPlaceTellsItsClickAndLeadsToItsPopup) {
    const struct {
        SearchPlaceType place;
        int click;
        std::vector<std::pair<std::string, int>> opened;
    } cases[] = {
        {SearchPlaceType::Premium, 3, {{"ShopByHardPopup", -1}}},
        {SearchPlaceType::Briefing, 5, {{"ShopByHardPopup", int(ShopType::gold)}}},
        {SearchPlaceType::Quests, 4, {{"RestartingAndCampaignQuestsPopup", -1}}},
        {SearchPlaceType::Airport, 6, {}},
        {SearchPlaceType::OilPump, 6, {}},
        {SearchPlaceType::SteelFactory, 6, {}},
        {SearchPlaceType::RatingArena, 10, {{"RatingArenaMainPopup", -1}}},
    };
    expectModeMap();
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.place));
        RecordingDestination::opened().clear();
        lib::goToSearchPlace(c.place);
        EXPECT_EQ(takeActions(), std::vector<std::string>{click(c.click)});
        EXPECT_EQ(RecordingDestination::opened(), c.opened);
        PopupPage::closeAllPopups();
    }
    // Outside the places: no texts, no click, nowhere to go.
    lib::goToSearchPlace(SearchPlaceType::Num);
    EXPECT_TRUE(takeActions().empty());
    const lib::SearchPlaceInfo none = lib::getSearchPlaceInfo(SearchPlaceType::Num);
    EXPECT_TRUE(none.image.empty() && none.title.empty() && none.description.empty());
}

TEST_F(ResourcePopups, ThePlacesButtonClosesTheSearchAndThenGoes) {
    auto* oil =
        showFor<SearchResourcesPopup>(Page::Params(SearchResourcesPopup::PopupParam{Type::Oil, true}), 30);
    ASSERT_NE(oil, nullptr);
    UIElement* button =
        oil->getRoot()->getChildByPath("Skin.Paper.Places.List.search_resources_oil_pump.SearchBtn");
    const std::string modeMap = expectModeMap();
    EXPECT_EQ(tap(button), std::vector<std::string>{click(6)});
    EXPECT_EQ(topName(), "<none>");
    EXPECT_GT(test_support::logs().count(modeMap), 0u);
}

TEST_F(ResourcePopups, TheGetModeRunsTheActionAfterTheConfirmation) {
    std::vector<gameAPI::ResourceInfo> got;
    ResourceInfoPopup* popup =
        showInfo(Type::Gold, [&got](const gameAPI::ResourceInfo& r) { got.push_back(r); });
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getRoot()->getChildByPath("Skin.Paper.SearchBtn"), nullptr);
    tap(popup->getRoot()->getChildByPath("Skin.GetBtn"));
    run(30);
    EXPECT_TRUE(got.empty());
    const std::vector<UIElement*> buttons = dialogButtons();
    ASSERT_EQ(buttons.size(), 2u);
    // Cancel first, then confirm.
    tap(buttons[1]);
    run(30);
    EXPECT_EQ(got, (std::vector<gameAPI::ResourceInfo>{{Type::Gold, 7}}));
    EXPECT_EQ(topName(), "<none>");
}

} // namespace
