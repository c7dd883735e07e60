#include "TolmarEngine/native/graphics/render/Camera.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/WarBase/Api/Buildings/GeneratingBuilding.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Profile/PlayerSave.h"
#include "tests/sources/Features/WarBase/View/map_fixture.h"
#include "tests/sources/Features/WarBase/View/view_popups.h"

namespace war_base_view_test {
namespace {

using war_base::view::BuildingView;

// An airport (id 3, place 2) whose upgrade ends in 500 s and an oil pump
// (id 4, place 3) whose upgrade ends in 50 s, beside the steel plant.
const std::string kTwoUpgrades =
    "buildings { id: 3 level: 1 place: 2 building_type: AIRPORT upgrade_process { duration: 600 "
    "finish_timestamp: " +
    std::to_string(kNow + 500) +
    " } }\n"
    "buildings { id: 4 level: 1 place: 3 building_type: OIL_PUMP upgrade_process { duration: 600 "
    "finish_timestamp: " +
    std::to_string(kNow + 50) + " } }\n";

std::vector<int64_t> savedUpgrading() {
    return WarBase::get()->getSavedArray(MapView::kUpgradingKey);
}

TEST_F(MapTest, TypesTwoAndEightGetNoView) {
    enterBase(baseWith("buildings { id: 3 level: 1 place: 2 building_type: STEEL_WAREHOUSE }\n"
                       "buildings { id: 4 level: 1 place: 3 building_type: SCOUTING_HQ }\n"));
    MapView& map = showMap();
    EXPECT_EQ(map.getBuildingViews().size(), 2u);
    EXPECT_NE(view(1), nullptr);
    EXPECT_NE(view(2), nullptr);
    EXPECT_EQ(view(3), nullptr);
    EXPECT_EQ(view(4), nullptr);
    EXPECT_EQ(map.getBuilding(1), view(2));
    EXPECT_EQ(map.getBuilding(2), nullptr);
}

TEST_F(MapTest, ScalesToTheScreenWidth) {
    enterBase();
    MapView& map = showMap();
    setLogicalScreen(2688, 2016);
    EXPECT_FLOAT_EQ(map.getScale(), 2.0f);
    EXPECT_EQ(render::get()->getCamera2D().getPosition(), glm::vec2(1344.0f, 1022.0f));
    EXPECT_EQ(map.getRoot()->getScale(), glm::vec2(2.0f));
    EXPECT_FLOAT_EQ(render::get()->getLayerScaleProduct(1), 2.0f);
    ASSERT_EQ(map.getTiles().size(), 2u);
    EXPECT_EQ(map.getTiles()[1]->getPosition(), glm::vec2(672.0f, 0.0f));
    EXPECT_EQ(map.getTiles()[1]->getSize(), glm::vec2(672.0f, 1022.0f));
}

TEST_F(MapTest, TouchesSelectDeselectAndIgnoreThreeFingers) {
    enterBase();
    MapView& map = showMap();
    BuildingView* plant = view(2);
    const glm::vec2 onPlant = screenCentre(plant->getIconElem());
    auto tapWith = [&](const glm::vec2& at, uint32_t fingers) {
        InputEvent began = touchOf(at, 0, fingers);
        map.onTouch(began);
        InputEvent ended = touchOf(at, 2, fingers);
        return map.onTouch(ended);
    };

    EXPECT_TRUE(tapWith(onPlant, 1));
    EXPECT_EQ(plant->getSelectState(), BuildingView::Selected);
    EXPECT_EQ(view(1)->getSelectState(), BuildingView::OtherSelected);

    EXPECT_FALSE(tapWith({3.0f, 3.0f}, 3));
    EXPECT_EQ(plant->getSelectState(), BuildingView::Selected);

    EXPECT_FALSE(tapWith({3.0f, 3.0f}, 1));
    EXPECT_EQ(plant->getSelectState(), BuildingView::Normal);
    EXPECT_EQ(view(1)->getSelectState(), BuildingView::Normal);

    // A second finger cancels the press that began on the building.
    map.selectBuilding(view(1), true);
    InputEvent first = touchOf(onPlant, 0, 1);
    map.onTouch(first);
    InputEvent second = touchOf(onPlant, 0, 2);
    EXPECT_FALSE(map.onTouch(second));
    EXPECT_EQ(view(1)->getSelectState(), BuildingView::Normal);
    InputEvent lifted = touchOf(onPlant, 2, 1);
    map.onTouch(lifted);
    EXPECT_EQ(plant->getSelectState(), BuildingView::Normal);
}

TEST_F(MapTest, UpgradingListIsSavedLongestFirstAndOnlyOnChange) {
    enterBase(baseWith(kTwoUpgrades));
    showMap();
    EXPECT_EQ(savedUpgrading(), (std::vector<int64_t>{3, 4}));
    const uint32_t changes = PlayerSave::get()->getChangeCount();
    mMap->updateUpgradingBuildings();
    EXPECT_EQ(PlayerSave::get()->getChangeCount(), changes);
}

TEST_F(MapTest, AnUpgradeFinishedAwayPlaysOnShowOnce) {
    enterBase();
    WarBase::get()->setSavedArray({2}, MapView::kUpgradingKey);
    std::vector<unsigned int> presented;
    event::SmartListener listener;
    listener.regEvent<game_event::Id::BuildingUpgradePresented>(
        [&](Building* building) { presented.push_back(building->getId()); });
    showMap();
    EXPECT_EQ(presented, std::vector<unsigned int>{2});
    EXPECT_EQ(played(), std::vector<std::string>(
                            {"Amb_Truck", "Amb_Truck", "Amb_Truck", "Construction_Steel_Factory"}));
    EXPECT_TRUE(savedUpgrading().empty());
    EXPECT_TRUE(view(2)->getBuildEffect()->isFading());
    mMap->show();
    EXPECT_EQ(presented.size(), 1u);
}

TEST_F(MapTest, ABuildingAddedAfterInitMovesInThenStartsConstruction) {
    WarBase& base = enterBase();
    PlayerProfile::get().setResourceAmount({gameAPI::resource::Type::Steel, 100000});
    MapView& map = showMap();
    const size_t before = playedCount();
    Building* airport = base.createBuilding(Building::Type::Airport, 2, false);
    ASSERT_NE(airport, nullptr);
    ASSERT_NE(map.getBuildingView(airport), nullptr);
    EXPECT_EQ(played(before), std::vector<std::string>({"Select_Building_Move", "Construction_Started"}));
    EXPECT_EQ(savedUpgrading(), std::vector<int64_t>{airport->getId()});
}

// ---- The showcase tour

class Showcase : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(installShowcaseTimings());
        enterBase(baseWith("buildings { id: 3 level: 1 place: 2 building_type: STEEL_PLANT }\n"));
        showMap();
    }

    void prepare(std::vector<unsigned int> places) {
        mMap->prepareShowcase(places.data(), places.size(), [this] { ++finished; });
    }

    // Frames of 1/60 s until `seconds` have passed; the times at which each
    // view's displayed level changed, counted from the start.
    std::vector<std::pair<unsigned int, float>> levelChanges(float seconds) {
        std::vector<std::pair<unsigned int, float>> changes;
        std::map<unsigned int, int> last;
        for (BuildingView* each : mMap->getBuildingViews())
            last[each->getId()] = each->getDisplayedLevel();
        const int count = static_cast<int>(seconds * 60.0f);
        for (int i = 1; i <= count; ++i) {
            frame();
            for (BuildingView* each : mMap->getBuildingViews()) {
                EXPECT_EQ(each->getSelectState(), BuildingView::Normal);
                if (each->getDisplayedLevel() != last[each->getId()]) {
                    last[each->getId()] = each->getDisplayedLevel();
                    changes.emplace_back(each->getId(), float(i) / 60.0f);
                }
            }
        }
        return changes;
    }

    int finished = 0;
};

TEST_F(Showcase, RevealsEachLevelOnTheVirtualClock) {
    WarBase::get()->getBuilding(3)->setLevel(2, Building::SetLevelReason::Server);
    WarBase::get()->getBuilding(2)->setLevel(2, Building::SetLevelReason::Server);
    view(2)->setSelectState(BuildingView::Selected);
    prepare({2, 1});
    EXPECT_EQ(view(2)->getDisplayedLevel(), 1);
    EXPECT_EQ(view(3)->getDisplayedLevel(), 1);
    EXPECT_EQ(view(2)->getSelectState(), BuildingView::Normal);
    mMap->startShowcase();
    const auto changes = levelChanges(12.0f);
    // Place 1 first: 0.25 s to start, 1 s to move, 1.5 s to the level; the
    // next step 3.5 s after the performance, then 1 s to move.
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].first, 2u);
    EXPECT_NEAR(changes[0].second, 0.25f + 1.0f + 1.5f, 0.05f);
    EXPECT_EQ(changes[1].first, 3u);
    EXPECT_NEAR(changes[1].second - changes[0].second, 3.5f + 1.0f, 0.05f);
    EXPECT_EQ(view(2)->getDisplayedLevel(), 2);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(mMap->isShowcaseActive());
}

TEST_F(Showcase, StopCallsBackOnceAndReleaseNever) {
    prepare({1, 2});
    mMap->startShowcase();
    runFrames(90);
    mMap->stopShowcase();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(view(3)->getDisplayedLevel(), 1);
    logs().expectLog("mIsShowcaseActive");
    mMap->stopShowcase();
    EXPECT_EQ(finished, 1);

    // A tour ended by the map's teardown stops its timers without telling.
    prepare({1, 2});
    mMap->startShowcase();
    runFrames(90);
    mMap->release();
    runFrames(600);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(mMap->isShowcaseActive());
}

TEST_F(Showcase, WrongStatesAndViewlessPlacesAreReported) {
    logs().expectLog("mIsShowcasePrepared");
    mMap->startShowcase();
    logs().expectLog("view");
    prepare({7});
    logs().expectLog("!mShowcasePoints.empty()");
    mMap->startShowcase();
    EXPECT_FALSE(mMap->isShowcaseActive());
    EXPECT_EQ(finished, 0);
}

} // namespace
} // namespace war_base_view_test

namespace war_base_view_test {
namespace {

TEST_F(MapTest, CollectingEverythingTakesEachMineOnce) {
    WarBase& base = enterBase();
    PlayerProfile::get().setResourceAmount({gameAPI::resource::Type::Steel, 0});
    MapView& map = showMap();
    GSProtocol::testing::setServerTime(kNow + 7200);
    vary::update(1.0f);
    auto* plant = static_cast<war_base::api::GeneratingBuilding*>(base.getBuilding(2));
    const unsigned int generated = plant->getGeneratedAmount();
    ASSERT_GT(generated, 0u);
    map.collectAllResources();
    EXPECT_EQ(plant->getGeneratedAmount(), 0u);
    EXPECT_EQ(PlayerProfile::get().getResourceAmount(gameAPI::resource::Type::Steel), generated);
    // Nothing left: a second collection changes nothing.
    map.collectAllResources();
    EXPECT_EQ(PlayerProfile::get().getResourceAmount(gameAPI::resource::Type::Steel), generated);
}

} // namespace
} // namespace war_base_view_test
