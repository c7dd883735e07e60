#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/elements.h"
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/ui/elems/props/UIPBar.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImageAnim.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "sources/Features/WarBase/Api/Buildings/GeneratingBuilding.h"
#include "sources/Features/WarBase/View/Buildings/BaseMineView.h"
#include "sources/Features/WarBase/View/Effects/BuildEffect.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Profile/PlayerSave.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/api_tools.h"
#include "tests/sources/Features/WarBase/View/map_fixture.h"
#include "tests/sources/Features/WarBase/View/view_popups.h"

#include <map>

namespace war_base_view_test {
namespace {

using war_base::view::BuildingView;
using ButtonType = BuildingView::ButtonType;

std::string upgradingSteelPlant(int64_t secondsLeft) {
    return "  buildings { id: 2 level: 1 place: 1 building_type: STEEL_PLANT upgrade_process { duration: "
           "1200 "
           "finish_timestamp: " +
           std::to_string(kNow + secondsLeft) + " } }\n";
}

// The base with the steel plant upgrading, `secondsLeft` to go.
std::string baseWithUpgradingPlant(int64_t secondsLeft) {
    std::string text = baseWith();
    const std::string plain = "  buildings { id: 2 level: 1 place: 1 building_type: STEEL_PLANT }\n";
    text.replace(text.find(plain), plain.size(), upgradingSteelPlant(secondsLeft));
    return text;
}

UIElement* child(const BuildingView* view, const char* path) {
    return view->getRootElem() ? view->getRootElem()->getChildByPath(path) : nullptr;
}

TEST_F(MapTest, SelectStatesShowTheirElements) {
    enterBase();
    showMap();
    BuildingView* plant = view(2);
    struct Row {
        const char* element;
        bool normal, selected, otherSelected;
    };
    const Row rows[] = {
        {"Button", true, true, true},          {"CurrentState", true, true, false},
        {"CurrentState2", false, true, false}, {"Buttons", false, true, false},
        {"Banner", false, true, false},        {"Hint", true, false, false},
    };
    for (int state : {BuildingView::Normal, BuildingView::Selected, BuildingView::OtherSelected}) {
        plant->setSelectState(state);
        for (const Row& row : rows) {
            const UIElement* element = child(plant, row.element);
            ASSERT_NE(element, nullptr) << row.element;
            const bool shown = state == BuildingView::Normal     ? row.normal
                               : state == BuildingView::Selected ? row.selected
                                                                 : row.otherSelected;
            EXPECT_EQ(!element->isHidden(), shown) << row.element << " in state " << state;
        }
        EXPECT_EQ(child(plant, "Button.SelectIcon")->isVisible(), state == BuildingView::Selected);
    }
}

TEST_F(MapTest, ASecondTapOnTheSelectedBuildingDeselects) {
    enterBase();
    showMap();
    BuildingView* plant = view(2);
    UIElement* icon = plant->getIconElem();
    const size_t before = playedCount();
    ASSERT_TRUE(tapOnMap(icon));
    EXPECT_EQ(plant->getSelectState(), BuildingView::Selected);
    EXPECT_EQ(played(before), std::vector<std::string>{"Select_Steel_Factory"});
    ASSERT_TRUE(tapOnMap(icon));
    EXPECT_EQ(plant->getSelectState(), BuildingView::Normal);
    EXPECT_EQ(view(1)->getSelectState(), BuildingView::Normal);
}

TEST_F(MapTest, VisibleButtonsAreLaidOutInARow) {
    enterBase();
    showMap();
    // Two hours of steel gathered: collect, upgrade and information show,
    // finish-now does not.
    GSProtocol::testing::setServerTime(kNow + 7200);
    vary::update(1.0f);
    BuildingView* plant = view(2);
    plant->setSelectState(BuildingView::Selected);
    std::vector<std::pair<int, float>> shown;
    for (UIElement* button = child(plant, "Buttons")->getFirstChild(); button; button = button->getNext())
        if (button->isVisible())
            shown.emplace_back(button->getTag(), button->getPos().x);
    EXPECT_EQ(shown, (std::vector<std::pair<int, float>>{{2, 0.0f}, {1, 100.0f}, {4, 200.0f}}));
    EXPECT_EQ(child(plant, "Buttons")->getSize().x, 81.5f + 200.0f);
    EXPECT_FALSE(plant->getButtonElem(static_cast<int>(ButtonType::FinishNow))->isVisible());
}

TEST_F(MapTest, FinishNowShowsItsPriceOnceSelected) {
    enterBase(baseWithUpgradingPlant(300));
    showMap();
    BuildingView* plant = view(2);
    UIElement* finish = plant->getButtonElem(static_cast<int>(ButtonType::FinishNow));
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(textOf(finish->getChildByPath("TextBg2.Text2")), "-");
    plant->setSelectState(BuildingView::Selected);
    finish = plant->getButtonElem(static_cast<int>(ButtonType::FinishNow));
    const uint64_t gold = plant->getAPI()->getFinishNowPrice().getAmount(gameAPI::resource::Type::Gold);
    ASSERT_GT(gold, 0u);
    EXPECT_EQ(textOf(finish->getChildByPath("TextBg2.Text2")),
              ui_tools::numberToString(static_cast<unsigned long long>(gold), true).data());
    EXPECT_TRUE(finish->isVisible());
    // The press asks for the confirmation of the gold.
    ASSERT_TRUE(tapOnMap(finish));
    const Page* dialog = page_manager::getPopup(0, true);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getName(), "YesNoDialog");
}

TEST_F(MapTest, TheResearchCenterOpensItsResearchesWithTheirMarker) {
    enterBase(baseWith("buildings { id: 3 level: 1 place: 2 building_type: RESEARCH_CENTER }\n"));
    showMap();
    BuildingView* center = view(3);
    center->setSelectState(BuildingView::Selected);
    UIElement* research = center->getButtonElem(static_cast<int>(ButtonType::Own));
    ASSERT_NE(research, nullptr);
    EXPECT_EQ(research->getName(), std::string("Btn_9_0"));
    EXPECT_TRUE(research->isVisible());
    const UIElement* marker = research->getChild("Notification");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->findProp<UIPNotification>()->getPossibilities(), std::vector<uint32_t>{113});
    ASSERT_TRUE(tapOnMap(research));
    ASSERT_EQ(RecordingPopup::opened().size(), 1u);
    EXPECT_EQ(RecordingPopup::opened()[0].name, "ResearchCenterPopup");
    EXPECT_EQ(RecordingPopup::opened()[0].params.getValue<unsigned int>(), 3u);
}

TEST_F(MapTest, SpeedUpNeedsReadyAdsAndAnswersOnlySuccess) {
    enterBase(baseWithUpgradingPlant(3000));
    showMap();
    // Without video data the button waits, disabled.
    EXPECT_TRUE(view(2)->isButtonDisabled(ButtonType::SpeedUp));

    mVideoAds->load(
        "build_acceleration_video { video_ids: [\"a\", \"b\", \"c\"] acceleration_seconds: 900 }");
    view(2)->recreate();
    BuildingView* plant = view(2);
    plant->setSelectState(BuildingView::Selected);
    UIElement* speedUp = plant->getButtonElem(static_cast<int>(ButtonType::SpeedUp));
    ASSERT_NE(speedUp, nullptr);
    EXPECT_FALSE(plant->isButtonDisabled(ButtonType::SpeedUp));
    EXPECT_EQ(textOf(speedUp->getChildByPath("TextBg2.Text2")), "15m");
    const size_t before = playedCount();
    ASSERT_TRUE(tapOnMap(speedUp));
    EXPECT_EQ(mVideoAds->platform.take(), std::vector<std::string>{"show 4 rw 0"});
    EXPECT_EQ(gameAPI::context::getPlayerSave()
                  ->getElement("speedup_building_video_ads", "")
                  .getElem("buildingId")
                  .getInt(),
              2);
    mVideoAds->end(false);
    frame();
    EXPECT_EQ(plant->getProcessTimeLeft(), 3000u);
    EXPECT_TRUE(played(before).empty());

    ASSERT_TRUE(tapOnMap(plant->getButtonElem(static_cast<int>(ButtonType::SpeedUp))));
    mVideoAds->end(true);
    frame();
    EXPECT_EQ(plant->getProcessTimeLeft(), 2100u);
    EXPECT_EQ(played(before), std::vector<std::string>{"Construction_Speed_Up"});
    const UIElement* floating = plant->getRootElem()->getChild("o");
    ASSERT_NE(floating, nullptr);
    EXPECT_EQ(textOf(floating->getChild("o")), "-15m");

    // The answer for a view that is gone is dropped.
    ASSERT_TRUE(tapOnMap(plant->getButtonElem(static_cast<int>(ButtonType::SpeedUp))));
    mMap.reset();
    mVideoAds->end(true);
    frame();
    EXPECT_EQ(WarBase::get()->getBuilding(2)->getUpgradeTimeLeft(), 2100u);
}

TEST_F(MapTest, AnUnavailableVideoShowsTheToast) {
    enterBase(baseWithUpgradingPlant(3000));
    showMap();
    UIElement* speedUp = view(2)->getButtonElem(static_cast<int>(ButtonType::SpeedUp));
    ASSERT_NE(speedUp, nullptr);
    view(2)->setSelectState(BuildingView::Selected);
    EXPECT_EQ(speedUp->getSaturation(), 0.0f);
    ASSERT_TRUE(tapOnMap(speedUp));
    EXPECT_EQ(lastToast(), ui_tools::localize("IDS_COMMON_VIDEO_ADS_UNAVAILABLE"));
    EXPECT_TRUE(mVideoAds->platform.take().empty());
}

// The oil pump needs headquarters level 2.
const std::string kLockedPump = "buildings { id: 3 level: 1 place: 2 building_type: OIL_PUMP }\n";

std::string baseWithHQ(unsigned int level, const std::string& extra) {
    std::string text = baseWith(extra);
    const std::string hq = "level: 5 place: 1000";
    text.replace(text.find(hq), hq.size(), "level: " + std::to_string(level) + " place: 1000");
    return text;
}

// The text of the plate under a locked picture ("o" holding the lock image
// "Hint" and the plate "o"), or null.
const UIElement* lockPlate(const UIElement* icon) {
    for (const UIElement* each = icon->getFirstChild(); each; each = each->getNext())
        if (each->getChild("Hint"))
            return each->getChildByPath("o.Text");
    return nullptr;
}

TEST_F(MapTest, ALockedKindIsGreyAndCannotBeSelected) {
    enterBase(baseWithHQ(1, kLockedPump));
    showMap();
    BuildingView* pump = view(3);
    UIElement* icon = pump->getIconElem();
    EXPECT_EQ(icon->getSaturation(), 0.0f);
    EXPECT_FLOAT_EQ(icon->getAlpha(), 0.8f);
    EXPECT_TRUE(icon->isDisabled());
    UIPLocalizable::FormatParam levelParam;
    levelParam.tag = "&level";
    levelParam.value = "2";
    const UIElement* plate = lockPlate(icon);
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(textOf(plate), ui_tools::localizeWithParams("IDS_BUILDINGS_REQUIRES_HQ_NEW", {levelParam}));
    tapOnMap(icon);
    EXPECT_EQ(pump->getSelectState(), BuildingView::Normal);
    EXPECT_FALSE(child(pump, "Hint")->isVisible());

    // The headquarters' rise rebuilds the others without the plate.
    WarBase::get()->getHQ()->setLevel(2, Building::SetLevelReason::Server);
    icon = pump->getIconElem();
    EXPECT_EQ(lockPlate(icon), nullptr);
    EXPECT_NE(icon->getSaturation(), 0.0f);
    tapOnMap(icon);
    EXPECT_EQ(pump->getSelectState(), BuildingView::Selected);
}

// ---- Timer bar and mine views

TEST_F(MapTest, TheTimerBarKeepsItsTextSizeAndFills) {
    enterBase(baseWithUpgradingPlant(300));
    MapView& map = showMap();
    const UIElement* bar = child(view(2), "CurrentState.CurrentStateTimer");
    ASSERT_NE(bar, nullptr);
    // 300 s of the next level's 20 minutes are left.
    EXPECT_FLOAT_EQ(bar->findProp<UIPBar>()->getValue(), 75.0f);
    const UIElement* text = bar->getChild("Text");
    EXPECT_EQ(textOf(text), ui_tools::timeToShortString(300, false).data());
    // Every tick keeps the text's on-screen size, whatever the map's scale.
    setLogicalScreen(2688, 2016);
    runFrames(70);
    EXPECT_FLOAT_EQ(text->getScale().x, 0.84f / map.getScale());
    EXPECT_EQ(textOf(text), ui_tools::timeToShortString(299, false).data());
    EXPECT_TRUE(view(2)->getBuildEffect()->isLooping());
}

TEST_F(MapTest, TheTricklesPuffsStayAroundTheScaffoldingWhereverTheBuildingGoes) {
    enterBase(baseWithUpgradingPlant(300));
    showMap();
    BuildingView* plant = view(2);
    const war_base::view::BuildEffect& effect = *plant->getBuildEffect();
    // The trickle's first twenty puffs were made before the view was placed.
    auto expectAroundScaffolding = [&effect](const char* when) {
        const Sprite* scaffolding = effect.getScaffolding();
        const glm::vec2 centre = scaffolding->getPosition() + scaffolding->getSize() * 0.5f;
        ASSERT_GE(effect.getPuffs().size(), 20u) << when;
        for (const GameSprite* puff : effect.getPuffs()) {
            const glm::vec2 offset = puff->getPosition() - centre;
            EXPECT_TRUE(offset.x >= -80.5f && offset.x <= 80.5f && offset.y >= -85.5f && offset.y <= 45.5f)
                << when << ": a puff " << offset.x << ", " << offset.y << " from the scaffolding's centre";
            const int below = scaffolding->getLayer() - puff->getSprite()->getLayer();
            EXPECT_TRUE(below == 3 || below == 1)
                << when << ": a puff " << below << " layers below the scaffolding";
        }
    };
    ASSERT_NE(plant->getRootPos(), glm::vec2(0.0f, 0.0f));
    expectAroundScaffolding("placed");
    plant->setPosition(plant->getRootPos() + glm::vec2(300.0f, -120.0f));
    expectAroundScaffolding("moved");
    runFrames(10);
    expectAroundScaffolding("later");
}

TEST_F(MapTest, TheHintShowsFromItsThresholdOnly) {
    // The headquarters of level 1 stores 1000.
    enterBase(baseWithHQ(1, kLockedPump));
    showMap();
    BuildingView* hq = view(1);
    const UIElement* hint = child(hq, "Hint");
    struct Case {
        unsigned int amount;
        bool shown;
    };
    for (const Case& c : {Case{99, false}, Case{100, true}, Case{0, false}, Case{1000, true}}) {
        hq->onGeneratedAmountChanged(1, c.amount);
        EXPECT_EQ(hint->isVisible(), c.shown) << c.amount;
    }
    // Locked: never.
    view(3)->onGeneratedAmountChanged(3, 50);
    EXPECT_FALSE(child(view(3), "Hint")->isVisible());
}

TEST_F(MapTest, ACapacityOfZeroNeverHints) {
    // The steel plant's first level stores nothing here.
    plist::Element* capacity =
        plist::Elem(config::get(69)).getElem("steel_plant").getElemAt(1).getElem("capacity").get();
    ASSERT_NE(capacity, nullptr);
    ASSERT_EQ(capacity->getType(), unsigned(plist::tInt));
    static_cast<plist::Int*>(capacity)->setValue(0);
    // The model reports a store without room as it loads.
    logs().expectLog("\"mCapacity\" \" less than \" \"1\"");
    enterBase();
    showMap();
    BuildingView* plant = view(2);
    ASSERT_EQ(static_cast<war_base::api::GeneratingBuilding*>(plant->getAPI())->getCapacity(), 0u);
    const UIElement* hint = child(plant, "Hint");
    ASSERT_NE(hint, nullptr);
    for (unsigned int amount : {0u, 1u, 100u, 4000000000u}) {
        plant->onGeneratedAmountChanged(2, amount);
        EXPECT_FALSE(hint->isVisible()) << amount;
    }
}

TEST_F(MapTest, TheCooldownHidesCollectingAndCountsDown) {
    WarBase& base = enterBase();
    showMap();
    GSProtocol::testing::setServerTime(kNow + 7200);
    vary::update(1.0f);
    base.collectResources();
    BuildingView* plant = view(2);
    plant->recreate();
    plant->setSelectState(BuildingView::Selected);
    EXPECT_FALSE(child(plant, "Hint")->isVisible());
    EXPECT_FALSE(plant->getButtonElem(static_cast<int>(ButtonType::Collect))->isVisible());
    const UIElement* countdown = child(plant, "CurrentState2.CurrentStateTimer2.Text");
    ASSERT_NE(countdown, nullptr);
    const uint32_t left = api_tools::getSecondsUntil(base.getNextCollectTime());
    ASSERT_GT(left, 0u);
    EXPECT_EQ(textOf(countdown), ui_tools::timeToShortString(left, false).data());
}

// A failed batch rolls the collected resources back: the cooldown must not
// outlast it, while an accepted collect keeps it through the next enter.
TEST_F(MapTest, OnlyACollectTheServerAcceptedKeepsTheCooldown) {
    for (const bool accepted : {false, true}) {
        SCOPED_TRACE(accepted ? "accepted" : "failed");
        GSProtocol::testing::setServerTime(kNow);
        enterBase();
        showMap();
        GSProtocol::testing::setServerTime(kNow + 7200);
        vary::update(1.0f);
        WarBase::get()->collectResources();
        mMap->collectAllResources();
        EXPECT_TRUE(api_tools::isInFuture(WarBase::get()->getNextCollectTime()));
        gameAPI::protocol::flushUserActions();
        const GSProtocol::RequestHandle batch = started(game_test::kApplyPath);
        ASSERT_NE(batch, GS_HANDLE_INVALID);
        if (accepted)
            answer(batch, proto_vantor::ApplyOwnerActionResponse());
        else
            transport().finish(batch, NetworkAPI::RESULT_OK, 200,
                               game_test::errorEnvelope(282206, "Error", "Declined"));
        ASSERT_GE(
            frames.pumpUntil([] { return gameAPI::protocol::testing::applyRequestsInFlight().empty(); }, 60),
            0);
        // The game starts over, as after every failure, and enters again.
        mMap.reset();
        gameAPI::context::stop();
        gameAPI::context::start();
        EXPECT_EQ(api_tools::isInFuture(enterBase().getNextCollectTime()), accepted);
        mMap.reset();
        gameAPI::context::stop();
        gameAPI::context::start();
    }
}

TEST_F(MapTest, CollectingIntoAFullStoreShowsTheNotice) {
    WarBase& base =
        enterBase(baseWith("buildings { id: 3 level: 1 place: 2 building_type: STEEL_WAREHOUSE }\n"));
    showMap();
    GSProtocol::testing::setServerTime(kNow + 7200);
    vary::update(1.0f);
    PlayerProfile::get().setResourceAmount(
        {gameAPI::resource::Type::Steel, base.getStorageCapacity(gameAPI::resource::Type::Steel)});
    auto* plant = dynamic_cast<war_base::view::BaseMineView*>(view(2));
    ASSERT_NE(plant, nullptr);
    ASSERT_GT(static_cast<war_base::api::GeneratingBuilding*>(plant->getAPI())->getGeneratedAmount(), 0u);
    EXPECT_EQ(plant->collect(), 0u);
    EXPECT_EQ(lastToast(), ui_tools::localize("IDS_WAR_BASE_NOTIFICATION_STEEL_CAPACITY_FULL"));
    EXPECT_EQ(PlayerProfile::get().getResourceAmount(gameAPI::resource::Type::Steel),
              base.getStorageCapacity(gameAPI::resource::Type::Steel));
}

} // namespace
} // namespace war_base_view_test

namespace war_base_view_test {
namespace {

TEST_F(MapTest, TheOilPumpPumpsUnlessUpgrading) {
    enterBase(
        baseWith("buildings { id: 3 level: 1 place: 2 building_type: OIL_PUMP }\n"
                 "buildings { id: 4 level: 1 place: 3 building_type: OIL_PUMP upgrade_process { duration: "
                 "600 finish_timestamp: " +
                 std::to_string(kNow + 300) + " } }\n"));
    showMap();
    // Which pumps' frames moved over a second of frames.
    std::map<std::pair<unsigned int, int>, int> first;
    std::map<std::pair<unsigned int, int>, bool> moved;
    auto pump = [this](unsigned int id, int index) {
        return view(id)->getIconElem()->getChild(("Anim_" + std::to_string(index)).c_str());
    };
    for (unsigned int id : {3u, 4u})
        for (int i = 1; i <= 3; ++i) {
            ASSERT_NE(pump(id, i), nullptr) << id << " " << i;
            first[{id, i}] = pump(id, i)->findProp<UIPImageAnim>()->getFrame();
            EXPECT_FALSE(pump(id, i)->getChild("hl")->isVisible());
        }
    // The war base page updates its map every frame.
    for (int frameIndex = 0; frameIndex < 60; ++frameIndex) {
        mMap->update(1.0f / 60.0f);
        for (unsigned int id : {3u, 4u})
            for (int i = 1; i <= 3; ++i)
                if (pump(id, i)->findProp<UIPImageAnim>()->getFrame() != first[{id, i}])
                    moved[{id, i}] = true;
    }
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(moved[std::make_pair(3u, i)]) << i;
        EXPECT_FALSE(moved[std::make_pair(4u, i)]) << i;
    }
    EXPECT_EQ(pump(3, 1)->getPos(), glm::vec2(-14.0f, -19.0f));
}

} // namespace
} // namespace war_base_view_test
