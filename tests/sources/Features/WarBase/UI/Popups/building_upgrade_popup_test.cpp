// The building upgrade popup: its three modes (skin, value column, next
// column, upgrade information), what each refusal code shows, the silent
// retry after the builders popup, the turn into the information view at the
// maximum level, the headquarters button, refused parameters; and its
// attribute rows by building kind.
#include "tests/sources/Features/WarBase/UI/Popups/main_loop_fixture.h"

#include "TolmarEngine/native/core/plist/elements.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Features/Shop/Api/Logics/ShopAccelerator.h"
#include "sources/Features/Tops/Api/Tops.h"
#include "tests/support/base/check_text.h"
#include "tests/support/game/config_plists.h"

namespace main_loop_popups_test {
namespace {

// Steel plant 2 (level 1), airport 3 at its maximum level 2, academy 4 (its
// level 2 wants headquarters 6), research center 5, arsenal 6, warehouse 7,
// shop 8 and scouting headquarters 9.
const std::string kBase = baseWith(R"(
  buildings { id: 3 level: 2 place: 2 building_type: AIRPORT }
  buildings { id: 4 level: 1 place: 3 building_type: MILITARY_ACADEMY }
  buildings { id: 5 level: 1 place: 4 building_type: RESEARCH_CENTER }
  buildings { id: 6 level: 1 place: 5 building_type: ARSENAL }
  buildings { id: 7 level: 1 place: 6 building_type: STEEL_WAREHOUSE }
  buildings { id: 8 level: 1 place: 9 building_type: SHOP }
  buildings { id: 9 level: 1 place: 10 building_type: SCOUTING_HQ }
)");

plist::Elem levelEntry(const char* kind, unsigned int level) {
    return plist::Elem(config::get(Building::kBuildingsConfig)).getElem(kind).getElemAt(level);
}

// The texts of a popup's attribute rows: "name=value>next" per row.
std::vector<std::string> rows(BuildingUpgradePopup* popup) {
    std::vector<std::string> out;
    UIElement* list = at(popup, "Skin.Paper.Attributes.Scroller");
    if (!list)
        return out;
    for (UIElement* row = list->getProp<UIPScroller>()->getContainer()->getFirstChild(); row;
         row = row->getNext()) {
        std::string line = textOf(row->getChild("Name"));
        if (UIElement* value = row->getChild("Value"))
            line += "=" + textOf(value);
        if (UIElement* next = row->getChild("NextValue"))
            line += ">" + textOf(next);
        out.push_back(line);
    }
    return out;
}

class UpgradePopup : public MainLoopPopupTest {
protected:
    void SetUp() override {
        MainLoopPopupTest::SetUp();
        // Researches that the research center's level 2 opens, one of them
        // of an attribute the rows leave out.
        game_test::installConfigText(
            64, "<key>researches</key><dict><key>ussr</key><dict>"
                "<key>hp</key><dict><key>tank</key><array><dict/>"
                "<dict><key>required_research_center_level</key><integer>1</integer></dict>"
                "<dict><key>required_research_center_level</key><integer>2</integer></dict>"
                "<dict><key>required_research_center_level</key><integer>2</integer></dict></array></dict>"
                "<key>dps</key><dict><key>infantry</key><array><dict/>"
                "<dict><key>required_research_center_level</key><integer>2</integer></dict></array>"
                "<key>tank</key><array><dict/>"
                "<dict><key>required_research_center_level</key><integer>1</integer></dict></array></dict>"
                "<key>dps_secondary</key><dict><key>tank</key><array><dict/>"
                "<dict><key>required_research_center_level</key><integer>2</integer></dict></array></dict>"
                "</dict></dict>");
        // The research center's marker asks after every research, which
        // this config lacks but for these.
        test_support::logs().expectLog(test_support::checkReport("elem.isValid()"));
        enterBase(kBase);
        ASSERT_NE(open(), nullptr);
    }
};

TEST_F(UpgradePopup, EachModeHasItsSkinColumnsAndInformation) {
    setResource(Resource::Money, 100000);
    Building* built = WarBase::get()->createBuilding(Kind::ShootingRange, 7, false);
    ASSERT_NE(built, nullptr);
    struct Case {
        const char* name;
        Mode mode;
        Kind kind;
        unsigned int id;
        float skinHeight;
        float skinY;
        float valueX;
        const char* header;
        const char* power;
        bool next;
        bool upgradeInfo;
    };
    const Case cases[] = {
        {"the shop's preview", Mode::Preview, Kind::SteelPlant, 0, 369.0f, -54.0f, 88.0f, "Steel plant", "10",
         false, false},
        {"the construct button", Mode::Preview, Kind::ShootingRange, built->getId(), 369.0f, -54.0f, 88.0f,
         "Shooting range", "0", false, false},
        {"an upgrade", Mode::Upgrade, Kind::SteelPlant, 2, 545.0f, 0.0f, 88.0f,
         "IDS_BUILDINGS_INFO_TITLE &building=Steel plant &level=1", "10", true, true},
        {"information", Mode::Info, Kind::SteelPlant, 2, 369.0f, -54.0f, 150.0f,
         "IDS_BUILDINGS_INFO_TITLE &building=Steel plant &level=1", "10", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildingUpgradePopup* popup = showUpgrade(c.mode, c.kind, c.id);
        ASSERT_NE(popup, nullptr);
        UIElement* skin = at(popup, "Skin");
        EXPECT_EQ(skin->getSize(), glm::vec2(792.0f, c.skinHeight));
        EXPECT_EQ(skin->getPos().y, c.skinY);
        EXPECT_EQ(shownText(at(popup, "Skin.Paper.Header.Text")), c.header);
        EXPECT_EQ(textOf(at(popup, "Skin.Paper.Power.Value")), c.power);
        EXPECT_EQ(at(popup, "Skin.Paper.Power.Value")->getPos().x, c.valueX);
        EXPECT_EQ(at(popup, "Skin.Paper.Power.NextValue") != nullptr, c.next);
        EXPECT_EQ(at(popup, "Skin.Paper.UpgradeInfo") != nullptr, c.upgradeInfo);
        EXPECT_EQ(at(popup, "Skin.Paper.Line2") != nullptr, c.upgradeInfo);
        page_manager::closePopup(popup);
        runFrames(2);
    }

    // The construct button's preview follows its building: level 1's rows
    // from the start, and its power once built.
    BuildingUpgradePopup* preview = showUpgrade(Mode::Preview, Kind::ShootingRange, built->getId());
    EXPECT_EQ(rows(preview),
              (std::vector<std::string>{"Unit experience per hour=60", "Unit experience storage=600"}));
    setResource(Resource::Gold, 100000);
    built->finishNow();
    EXPECT_EQ(textOf(at(preview, "Skin.Paper.Power.Value")), "10");
}

TEST_F(UpgradePopup, EachRefusalShowsItsMessageOrPriceAndButton) {
    // Headquarters 6 waits for stage 3, mission 5.
    plist::Elem campaign = levelEntry("headquarters", 6).getElemByPath("upgrade_info.required_campaign");
    ASSERT_TRUE(campaign.isValid());
    campaign.removeElem("from_mission");
    campaign.addInt("from_mission", 5);
    // The research center's level 2 waits for headquarters 6.
    plist::Elem research = levelEntry("research_center", 2).getElem("upgrade_info");
    research.removeElem("required_hq_level");
    research.addInt("required_hq_level", 6);
    setResource(Resource::Money, 0);
    struct Case {
        unsigned int id;
        const char* message;
        const char* button;
    };
    const Case cases[] = {
        {3, "IDS_BUILDINGS_INFO_MAX_LEVEL", nullptr},
        {5, "IDS_BUILDINGS_REQUIRES_HQ &level=6", "IDS_BUILDINGS_BUTTON_UPGRADE_HQ"},
        {1, "IDS_BUILDINGS_REQUIRES_CAMPAIGN &stage=3 &mission=5", "IDS_BUILDINGS_BUTTON_CAMPAIGN"},
        {2, "IDS_BUILDINGS_INFO_PRICE_DURATION", "IDS_COMMON_BUTTON_UPGRADE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        BuildingUpgradePopup* popup = showUpgrade(Mode::Upgrade, building(c.id)->getType(), c.id);
        ASSERT_NE(popup, nullptr);
        UIElement* message = named(popup, "Message");
        EXPECT_EQ(keyOf(message ? message : named(popup, "PriceLabel")), c.message);
        UIElement* button = at(popup, "Skin.Paper.UpgradeInfo.Button");
        EXPECT_EQ(button ? shownText(button->findChild("Text")) : "<no button>",
                  c.button ? c.button : "<no button>");
        page_manager::closePopup(popup);
        runFrames(2);
    }

    // Not enough money: the price and the button stay, and the press starts
    // nothing.
    BuildingUpgradePopup* popup = showUpgrade(Mode::Upgrade, Kind::SteelPlant, 2);
    EXPECT_NE(named(popup, "CostPanel"), nullptr);
    ASSERT_TRUE(tap(at(popup, "Skin.Paper.UpgradeInfo.Button")));
    runFrames(2);
    EXPECT_FALSE(building(2)->isUpgrading());
}

TEST_F(UpgradePopup, TheFinishNowPriceIsRefreshedEachSecondAndFreeAtZero) {
    ASSERT_NO_FATAL_FAILURE(startUpgrade(2));
    BuildingUpgradePopup* popup = showUpgrade(Mode::Upgrade, Kind::SteelPlant, 2);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(shownText(named(popup, "Message")), "IDS_BUILDINGS_INFO_UPGRADING");
    UIElement* price = at(popup, "Skin.Paper.UpgradeInfo.Button.Content.Align.Value");
    ASSERT_NE(price, nullptr);
    const auto gold = [] {
        return std::to_string(building(2)->getFinishNowPrice().getAmount(Resource::Gold));
    };
    const std::string before = gold();
    EXPECT_EQ(textOf(price), before);
    GSProtocol::testing::setServerTime(GSProtocol::getServerTimeCurrent() + 10 * 60);
    runFrames(70);
    ASSERT_NE(gold(), before);
    EXPECT_EQ(textOf(price), gold()) << "refreshed";
    page_manager::closePopup(popup);
    runFrames(2);

    // An upgrade within the free time costs nothing.
    ASSERT_NO_FATAL_FAILURE(startUpgrade(7));
    popup = showUpgrade(Mode::Upgrade, Kind::SteelWarehouse, 7);
    EXPECT_EQ(textOf(at(popup, "Skin.Paper.UpgradeInfo.Button.Content.Align.Value")),
              ui_tools::localize("IDS_COMMON_BUTTON_FREE"));
}

TEST_F(UpgradePopup, AnUpgradeToTheMaximumTurnsItIntoTheInformationView) {
    ASSERT_NO_FATAL_FAILURE(startUpgrade(7));
    BuildingUpgradePopup* popup = showUpgrade(Mode::Upgrade, Kind::SteelWarehouse, 7);
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(at(popup, "Skin.Paper.UpgradeInfo"), nullptr);
    setResource(Resource::Gold, 100000);
    building(7)->finishNow();
    EXPECT_EQ(at(popup, "Skin")->getSize(), glm::vec2(792.0f, 369.0f));
    EXPECT_EQ(at(popup, "Skin.Paper.UpgradeInfo"), nullptr);
    EXPECT_EQ(at(popup, "Skin.Paper.Line2"), nullptr);
    EXPECT_EQ(at(popup, "Skin.Paper.Power.Value")->getPos().x, 88.0f) << "the column stays";
    EXPECT_EQ(textOf(at(popup, "Skin.Paper.Header.Text")), "Steel warehouse, level 2");
}

TEST_F(UpgradePopup, TheHeadquartersButtonOpensItsUpgradeOrSelectsItWhileItUpgrades) {
    ClosedListener listener;
    plist::Elem research = levelEntry("research_center", 2).getElem("upgrade_info");
    research.removeElem("required_hq_level");
    research.addInt("required_hq_level", 6);
    BuildingUpgradePopup* academy = showUpgrade(Mode::Upgrade, Kind::ResearchCenter, 5);
    ASSERT_TRUE(tap(at(academy, "Skin.Paper.UpgradeInfo.Button")));
    runFrames(30);
    auto* hq = top<BuildingUpgradePopup>();
    ASSERT_NE(hq, academy) << "the headquarters' own upgrade over it";
    page_manager::closePopup(hq);
    runFrames(2);

    levelEntry("headquarters", 6).getElem("upgrade_info").removeElem("required_campaign");
    ASSERT_NO_FATAL_FAILURE(startUpgrade(1));
    ASSERT_EQ(top<BuildingUpgradePopup>(), academy);
    ASSERT_TRUE(tap(at(academy, "Skin.Paper.UpgradeInfo.Button")));
    runFrames(40);
    EXPECT_EQ(top<BuildingUpgradePopup>(), nullptr) << "closed";
    auto* page = dynamic_cast<WarBasePage*>(page_manager::getCurrentPage());
    EXPECT_NE(viewOn(page, 1)->getSelectState(), BuildingView::Normal) << "the headquarters selected";
}

TEST_F(UpgradePopup, RefusesParametersThatNameNothing) {
    test_support::logs().expectLog(test_support::checkReport("acceptsParam(params)"));
    logs().expectLog("Popup creating failed!");
    struct Case {
        const char* name;
        Page::Params params;
    };
    const Case cases[] = {
        {"not a parameter of its own", Page::Params(5u)},
        {"an unknown id for an upgrade",
         Page::Params(BuildingUpgradePopup::PopupParam{Mode::Upgrade, Kind::SteelPlant, 99})},
        {"an unknown id for information",
         Page::Params(BuildingUpgradePopup::PopupParam{Mode::Info, Kind::SteelPlant, 99})},
        {"no kind", Page::Params(BuildingUpgradePopup::PopupParam{Mode::Preview, Kind::Num, 0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PopupPage::show(BuildingUpgradePopup::getPageName(), c.params, nullptr);
        runFrames(3);
        EXPECT_EQ(top<BuildingUpgradePopup>(), nullptr);
    }
}

class AttributeRows : public UpgradePopup {};

TEST_F(AttributeRows, ShowTheKindsValuesAtTheShownAndNextLevel) {
    struct Case {
        Mode mode;
        unsigned int id;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {Mode::Upgrade, 2, {"Steel per hour=300>400", "Steel storage=5000>6000"}},
        {Mode::Preview, 2, {"Steel per hour=300", "Steel storage=5000"}},
        {Mode::Upgrade, 7, {"Steel storage=2000>3000"}},
        {Mode::Upgrade, 3, {"Radio messages per hour=240", "Radio message storage=2000"}},
        {Mode::Upgrade, 6, {"Epic=0.0%>50.0%", "Rare=25.0%>12.5%", "Common=75.0%>37.5%"}},
        {Mode::Info, 6, {"Rare=25.0%", "Common=75.0%"}},
        {Mode::Info, 5, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.mode) << " " << c.id);
        BuildingUpgradePopup* popup = showUpgrade(c.mode, building(c.id)->getType(), c.id);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(rows(popup), c.rows);
        page_manager::closePopup(popup);
        runFrames(2);
    }
}

TEST_F(AttributeRows, TheShopNamesTheShopsItsNextLevelOpensAndScoutingCountsOpenMilestones) {
    shop::api::ShopBySoft::testing::create()->setOpenLevel(shop::api::ShopBySoft::ShopType::Fabric, 2);
    shop::api::ShopBySoft::get()->setOpenLevel(shop::api::ShopBySoft::ShopType::Arena, 3);
    const auto level = [](unsigned int value) {
        return ui_tools::localizeWithParams(
            "IDS_COMMON_LEVEL", {war_base::ui::building_tool::param("&level", std::to_string(value))});
    };
    BuildingUpgradePopup* popup = showUpgrade(Mode::Upgrade, Kind::Shop, 8);
    EXPECT_EQ(rows(popup), (std::vector<std::string>{"Opens the goods shop=" + level(1) + ">" + level(2),
                                                     "Opens the factory shop"}));
    page_manager::closePopup(popup);
    runFrames(2);

    // Two milestones of one leaderboard open at level 1, one of another at
    // level 0; a third milestone waits for level 3.
    game_test::installConfigText(
        tops::api::Tops::kMilestonesConfig,
        "<key>tops</key><dict>"
        "<key>campaign_progress</key><dict>"
        "<key>10</key><dict><key>scouting_hq_level</key><integer>1</integer></dict>"
        "<key>20</key><dict><key>scouting_hq_level</key><integer>1</integer></dict>"
        "<key>30</key><dict><key>scouting_hq_level</key><integer>3</integer></dict></dict>"
        "<key>tanks_power</key><dict><key>5</key><dict/></dict></dict>");
    popup = showUpgrade(Mode::Info, Kind::ScoutingHQ, 9);
    EXPECT_EQ(rows(popup), (std::vector<std::string>{"Ratings=2", "Milestones=3"}));
}

TEST_F(AttributeRows, TheResearchCenterListsTheResearchesItsNextLevelOpens) {
    BuildingUpgradePopup* popup = showUpgrade(Mode::Upgrade, Kind::ResearchCenter, 5);
    EXPECT_EQ(rows(popup),
              (std::vector<std::string>{"Damage research level=1>1", "Health research level=1>3"}));
}

TEST_F(AttributeRows, TheInformationsProductionCellShowsItsBonusWithAHint) {
    BuildingUpgradePopup* popup = showUpgrade(Mode::Info, Kind::SteelPlant, 2);
    UIElement* cell = at(popup, "Skin.Paper.Attributes.Scroller")->findChild("Value");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(textOf(cell), "300");
    EXPECT_EQ(cell->getChild("Bonus"), nullptr) << "no bonus, no hint";
    page_manager::closePopup(popup);
    runFrames(2);

    shop::api::ShopAccelerator::testing::setBonus(shop::api::ShopAccelerator::BonusType::GeneratorsSpeed, 10);
    popup = showUpgrade(Mode::Info, Kind::SteelPlant, 2);
    cell = at(popup, "Skin.Paper.Attributes.Scroller")->findChild("Value");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(textOf(cell), "300");
    UIElement* bonus = cell->getChild("Bonus");
    ASSERT_NE(bonus, nullptr);
    EXPECT_EQ(textOf(bonus), "+30");
    EXPECT_NE(bonus->findProp<UIPHint>(), nullptr);
    EXPECT_LT(cell->getPos().x, 150.0f) << "moved left of the bonus";
    shop::api::ShopAccelerator::testing::reset();
}

} // namespace
} // namespace main_loop_popups_test
