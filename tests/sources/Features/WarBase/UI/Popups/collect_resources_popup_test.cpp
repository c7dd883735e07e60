// The collect resources popup: its size from the production line and the
// bonus section, "0.00" for a kind that makes nothing, cards centred 100 apart
// and none for a full store, the VIP link; and collecting on every close, on
// the war base page through its map and away from it through the model.
#include "tests/sources/Features/WarBase/UI/Popups/main_loop_fixture.h"

#include "TolmarEngine/native/core/plist/elements.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "sources/Features/WarBase/Api/Buildings/GeneratingBuilding.h"
#include "tests/support/game/wrapper_harness.h"

namespace main_loop_popups_test {
namespace {

// An airport (id 3), an oil pump (id 4) and a steel warehouse (id 5), the one
// store with a limit, beside the steel plant.
const std::string kCollectBase = baseWith(R"(
  buildings { id: 3 level: 1 place: 2 building_type: AIRPORT }
  buildings { id: 4 level: 1 place: 3 building_type: OIL_PUMP }
  buildings { id: 5 level: 1 place: 4 building_type: STEEL_WAREHOUSE }
)");

// The "collect_all_resources" actions pending, as their fields.
std::vector<std::string> collectActions() {
    std::vector<std::string> out;
    const proto_vantor::ApplyOwnerActionRequest batch = game_test::takePendingBatch();
    for (const proto_vantor::OwnerUserAction& action : batch.actions()) {
        const game_test::RecordedAction recorded = game_test::describe(action);
        if (recorded.member == 11)
            out.push_back(recorded.fields);
    }
    return out;
}

class CollectPopup : public MainLoopPopupTest {
protected:
    CollectResourcesPopup* openPopup() {
        CollectResourcesPopup* popup =
            show<CollectResourcesPopup>(CollectResourcesPopup::getPageName(), Page::Params());
        runFrames(30);
        return popup;
    }
    // An hour of production ready in every generating building.
    static void produceAnHour() {
        GSProtocol::testing::setServerTime(GSProtocol::getServerTimeCurrent() + 3600);
        vary::update(1.0f);
    }
    static unsigned int generated(unsigned int id) {
        return static_cast<war_base::api::GeneratingBuilding*>(building(id))->getGeneratedAmount();
    }
    // Cards of the collection, by their x.
    static std::vector<float> cardsX(CollectResourcesPopup* popup) {
        std::vector<float> xs;
        for (UIElement* child = at(popup, "Skin.Paper")->getFirstChild(); child; child = child->getNext())
            if (child->getName() == "ResCard")
                xs.push_back(child->getPos().x);
        return xs;
    }
};

TEST_F(CollectPopup, ItsSizeFollowsTheProductionAndTheBonusSection) {
    // The VIP level 1 speeds the steel plants up.
    plist::Element* root = plist::createElement(plist::tDict, nullptr, nullptr, false);
    plist::Elem vipConfig(root);
    plist::Elem levels = vipConfig.addArray("levels");
    for (int level = 0; level < 3; ++level)
        levels.addDict(nullptr).addInt("exp_required", level * 10);
    plist::Elem steel = vipConfig.addDict("abilities").addArray("generator_steel_speed_up");
    for (int value : {0, 10, 20})
        steel.addInt(nullptr, value);
    ASSERT_TRUE(config::set(68, root, nullptr));

    enterBase(kCollectBase);
    ASSERT_NE(open(), nullptr);
    CollectResourcesPopup* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(at(popup, "Skin")->getSize(), glm::vec2(696.0f, 434.0f));
    EXPECT_EQ(named(popup, "VipLevel"), nullptr);
    page_manager::closePopup(popup);
    runFrames(2);

    ASSERT_NE(vip::api::VipFacts::get(), nullptr);
    vip::api::VipFacts::get()->setLevel(1);
    popup = openPopup();
    EXPECT_EQ(at(popup, "Skin")->getSize().y, 522.0f);
    EXPECT_EQ(keyOf(named(popup, "VipLevel")), "IDS_WAR_BASE_COLLECT_RESOURCES_VIP_LEVEL &level=1");
    EXPECT_EQ(named(popup, "Accelerator"), nullptr);
    std::vector<UIElement*> lines;
    for (UIElement* child = at(popup, "Skin.Paper")->getFirstChild(); child; child = child->getNext())
        if (child->getName() == "Production")
            lines.push_back(child);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]->getPos().y, 216.0f);
    EXPECT_EQ(textOf(lines[1]->findChild("Amount")), "30") << "10 % of the steel plant's 300";
    ASSERT_TRUE(tap(named(popup, "VipLevel")));
    runFrames(2);
    const Page* top = page_manager::getPopup(0, true);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->getName(), vip::ui::VipInfoPopup::getPageName());
}

TEST_F(CollectPopup, EveryGeneratorUpgradingLeavesTheNarrowestSkinAndNothingMakesZero) {
    // The oil pump's level 1 makes nothing (its production reports that).
    logs().expectLog("mResourcePerHour");
    plist::Elem pump = plist::Elem(config::get(Building::kBuildingsConfig)).getElem("oil_pump").getElemAt(1);
    pump.removeElem("rph");
    pump.addInt("rph", 0);
    enterBase(kCollectBase);
    ASSERT_NE(open(), nullptr);
    CollectResourcesPopup* popup = openPopup();
    std::vector<std::string> amounts;
    for (UIElement* icon = at(popup, "Skin.Paper")->findChild("Production")->getFirstChild(); icon;
         icon = icon->getNext())
        amounts.push_back(textOf(icon->getChild("Amount")));
    EXPECT_EQ(amounts, (std::vector<std::string>{"50", "300", "120", "0.00"}));
    page_manager::closePopup(popup);
    runFrames(2);

    // Headquarters 6 without its campaign requirement, so that it may upgrade.
    plist::Elem(config::get(Building::kBuildingsConfig))
        .getElem("headquarters")
        .getElemAt(6)
        .getElem("upgrade_info")
        .removeElem("required_campaign");
    for (unsigned int id : {1u, 2u})
        ASSERT_NO_FATAL_FAILURE(startUpgrade(id));
    WarBase::get()->addBuilder();
    WarBase::get()->addBuilder();
    for (unsigned int id : {3u, 4u})
        ASSERT_NO_FATAL_FAILURE(startUpgrade(id));
    popup = openPopup();
    EXPECT_EQ(at(popup, "Skin")->getSize(), glm::vec2(696.0f, 434.0f));
    UIElement* line = at(popup, "Skin.Paper")->findChild("Production");
    EXPECT_EQ(line->getFirstChild(), nullptr);
    // No gap without neighbours: the empty line is of no width, and its
    // place on the screen is asked without a report.
    EXPECT_EQ(line->getSize(), glm::vec2(0.0f, 10.0f));
    EXPECT_EQ(line->getScreenRect().w, 0.0f);
}

TEST_F(CollectPopup, CardsStandCentredAndAFullStoreShowsNone) {
    enterBase(kCollectBase);
    ASSERT_NE(open(), nullptr);
    setResource(Resource::Steel, 0);
    produceAnHour();
    const auto expectCentred = [](const std::vector<float>& xs) {
        for (size_t i = 0; i < xs.size(); ++i)
            EXPECT_NEAR(xs[i], -50.0f * float(xs.size() - 1) + 100.0f * float(i), 0.01f) << i;
    };
    CollectResourcesPopup* popup = openPopup();
    const std::vector<float> all = cardsX(popup);
    ASSERT_GE(all.size(), 3u);
    expectCentred(all);
    page_manager::closePopup(popup);
    runFrames(2);

    // Steel fills its store: its card goes.
    setResource(Resource::Steel, WarBase::get()->getStorageCapacity(Resource::Steel));
    ASSERT_EQ(WarBase::get()->getFreeStorage(Resource::Steel), 0u);
    popup = openPopup();
    const std::vector<float> fewer = cardsX(popup);
    EXPECT_EQ(fewer.size(), all.size() - 1);
    expectCentred(fewer);
}

TEST_F(CollectPopup, AnyCloseCollectsOnTheBaseThroughItsMapAndElsewhereThroughTheModel) {
    enterBase(kCollectBase);
    ASSERT_NE(open(), nullptr);
    setResource(Resource::Steel, 0);
    produceAnHour();
    const unsigned int steel = generated(2);
    ASSERT_GT(steel, 0u);
    game_test::takePendingBatch();
    CollectResourcesPopup* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    popup->onBackButtonPressed();
    const std::vector<std::string> onPage = collectActions();
    runFrames(30);
    EXPECT_EQ(top<CollectResourcesPopup>(), nullptr);
    EXPECT_EQ(generated(2), 0u);
    EXPECT_EQ(PlayerProfile::get().getResourceAmount(Resource::Steel), steel);
    ASSERT_EQ(onPage.size(), 1u);
    EXPECT_NE(onPage[0].find("key: 2 value { resource_type: 3 amount: " + std::to_string(steel)),
              std::string::npos)
        << onPage[0];

    // Away from the war base page the model collects by itself.
    page_manager::gotoPage("CampaignPage", Page::Params());
    runFrames(40);
    ASSERT_EQ(war_base::ui::building_tool::getMapView(), nullptr);
    produceAnHour();
    const unsigned int more = generated(2);
    ASSERT_GT(more, 0u);
    popup = openPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(tap(named(popup, "Button")));
    EXPECT_EQ(collectActions().size(), 1u);
    runFrames(30);
    EXPECT_EQ(generated(2), 0u);
    EXPECT_EQ(PlayerProfile::get().getResourceAmount(Resource::Steel), steel + more);

    // Nothing was ready when it opened: closing collects nothing.
    popup = openPopup();
    ASSERT_NE(popup, nullptr);
    popup->onBackButtonPressed();
    EXPECT_TRUE(collectActions().empty());
}

} // namespace
} // namespace main_loop_popups_test
