// Sections: scene; touches and selection; upgrading list and scale;
// collecting; the showcase tour.
#include "sources/Features/WarBase/View/Map/MapView.h"

#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/elements.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/2d/sprite_tools.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/graphics/render/Camera.h"
#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonUI/BasePage.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/WarBase/Api/Buildings/GeneratingBuilding.h"
#include "sources/Features/WarBase/Api/Logics/PlacesClusterLogic.h"
#include "sources/Features/WarBase/Api/WarBase.h"
#include "sources/Features/WarBase/View/Buildings/ArsenalView.h"
#include "sources/Features/WarBase/View/Buildings/BaseMineView.h"
#include "sources/Features/WarBase/View/Buildings/SmallViews.h"
#include "sources/Features/WarBase/View/Idles/UnitViews.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/ui_quests_markers.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/VantorTimer.h"
#include "sources/Tools/time_tools.h"

#include <algorithm>
#include <cstdio>

namespace war_base::view {

namespace {

using Type = api::Building::Type;

// The remote config that holds the headquarters offer and its tour timings.
constexpr unsigned kHQOfferConfig = 53;
// The map tiles' render layer and the layers their scale covers.
constexpr int kTileLayer = 1;
constexpr int kScaledLayersMax = 3000;
// The map's vertical centre in map units.
constexpr float kCentreY = 511.0f;
// The build marker stands on open ground left of the headquarters, clear of
// every building's spot.
const glm::vec2 kBuildPlacePos{250.0f, 250.0f};

struct Placement {
    Type type;
    glm::vec2 position;
};

constexpr Placement kPlacements[] = {
    {Type::Headquarters, {669.5f, 522.5f}},
    {Type::SteelPlant, {875.0f, 412.0f}},
    {Type::Airport, {864.0f, 661.5f}},
    {Type::OilPump, {1092.0f, 434.5f}},
    {Type::Arsenal, {497.0f, 665.5f}},
    {Type::ShootingRange, {1082.0f, 615.5f}},
    {Type::Shop, {485.5f, 404.5f}},
    {Type::ResearchCenter, {242.0f, 438.0f}},
    {Type::MilitaryAcademy, {280.5f, 620.0f}},
};

// The view of a kind, null for the kinds without one on this map.
BuildingView* makeView(MapView* map, api::Building* building) {
    switch (building->getType()) {
    case Type::Headquarters:
        return new HQView(map, building);
    case Type::SteelPlant:
        return new SteelPlantView(map, building);
    case Type::Airport:
        return new AirportView(map, building);
    case Type::OilPump:
        return new OilPumpView(map, building);
    case Type::Arsenal:
        return new ArsenalView(map, building);
    case Type::ShootingRange:
        return new ShootingRangeView(map, building);
    case Type::Shop:
        return new ShopView(map, building);
    case Type::ResearchCenter:
        return new ResearchCenterView(map, building);
    case Type::MilitaryAcademy:
        return new MilitaryAcademyView(map, building);
    default:
        return nullptr;
    }
}

glm::vec2 placementOf(Type type) {
    for (const Placement& placement : kPlacements)
        if (placement.type == type)
            return placement.position;
    return {0.0f, 0.0f};
}

float readDuration(const plist::Elem& timings, const char* key, const char* fallback) {
    const plist::Elem value = timings.getElem(key);
    return tools::parseTimeIntervalSecF(value.isValid() ? value.getString(fallback) : fallback);
}

} // namespace

MapView::MapView() : mWarBase(api::WarBase::get()) {}

MapView::~MapView() {
    release();
    mStepTimer.reset();
    mLevelTimer.reset();
    mOnShowcaseFinished = nullptr;
}

// ---- Scene

void MapView::init() {
    const bool savedFlag = ui_tools::getNewElemFlag();
    ui_tools::setNewElemFlag(false);
    mRoot = ui_tools::createElem("MapViewRoot", 1, UIElement::getScreen(), ui_tools::getDefaultAlign(),
                                 ui_tools::getDefaultAnchor());
    mRoot->getProp<UIPScreenResizable>()->setMode(0, true);
    mRoot->setPos({0.0f, 0.0f}, true);
    mIdleUnits = new UnitViews();
    for (int i = 1; i <= 2; ++i) {
        char name[32];
        std::snprintf(name, sizeof(name), "map_tile_%02d", i);
        Sprite* tile = tools::createSprite(name, kTileLayer, {0.0f, 0.0f}, 0, 0, true);
        if (!tile)
            continue;
        // The tile textures are twice the map's resolution.
        tile->setSize(tile->getSize() * 0.5f);
        tile->setPosition({static_cast<float>(i - 1) * kTileWidth, 0.0f});
        mTiles.push_back(tile);
    }
    if (mWarBase)
        for (api::Building* building : mWarBase->getAllBuildings())
            _addBuilding(building);
    _updateBuildPlace();
    regEvent<game_event::Id::BuildingAdded>([this](api::Building* building) {
        if (building)
            _addBuilding(building);
        _updateBuildPlace();
    });
    regEvent<event::Id::ScreenSizeChanged>([this] { _updateScale(); });
    ui_tools::setNewElemFlag(savedFlag);
    mIsInitialised = true;
}

void MapView::_addBuilding(api::Building* building) {
    if (getBuilding(building->getPlace()) != nullptr) {
        TOLMAR_SOFT_ASSERT(!"Fail to "
                            "getBuilding(newBuilding->getPlace()) == nullptr"
                            " !!!");
        return;
    }
    BuildingView* view = makeView(this, building);
    if (!view)
        return;
    mBuildingViews.push_back(view);
    view->setPosition(placementOf(building->getType()));
    if (mIsInitialised)
        view->onBuildingUpgraded(building->getId());
}

void MapView::_updateBuildPlace() {
    const bool free = mWarBase && mWarBase->getFreePlace() != api::PlacesClusterLogic::kNoPlace;
    if (!free && mBuildPlace) {
        mBuildPlace->destroy();
        mBuildPlace = nullptr;
    }
    if (!free || mBuildPlace || !mRoot)
        return;
    mBuildPlace = ui_tools::createElem(kBuildPlaceName, 1, mRoot, 0, ui_tools::getDefaultAnchor());
    mBuildPlace->setPos(kBuildPlacePos, true);
    mBuildPlace->setScale(mRoot->getScale(), true);
    UIElement* button = ui_lib::button::createIcon(
        "Button", ui_lib::button::Color::Color5, "button_icon_plus", [this] { _onBuildPlaceTapped(); },
        glm::vec2(0.0f), true);
    button->setZOrder(static_cast<int>(kBuildPlacePos.y) + 10);
    mBuildPlace->addChild(button);
}

void MapView::_onBuildPlaceTapped() {
    // The place is read at the tap: constructions since the marker was made
    // may have taken the one it stood for.
    const unsigned int place = mWarBase ? mWarBase->getFreePlace() : api::PlacesClusterLogic::kNoPlace;
    if (place == api::PlacesClusterLogic::kNoPlace)
        return;
    PopupPage::show(kBuildingsShopPopup, Page::Params(place), nullptr);
}

void MapView::show() {
    if (mIsInitialised)
        return;
    init();
    if (Render* render = render::get()) {
        if (mLayerScaleId != 0)
            render->removeLayerScale(mLayerScaleId);
        mLayerScaleId = render->addLayerScale(kTileLayer, kScaledLayersMax, 1.0f);
    }
    if (mWarBase)
        for (int64_t id : mWarBase->getSavedArray(kUpgradingKey))
            for (BuildingView* view : mBuildingViews)
                if (static_cast<int64_t>(view->getId()) == id && !view->getAPI()->isUpgrading()) {
                    view->_playFinishedSound();
                    event::send<game_event::Id::BuildingUpgradePresented>(view->getAPI());
                }
    updateUpgradingBuildings();
    _updateClusterSound();
    _updateScale();
}

void MapView::update(float dt) {
    if (!mIsInitialised)
        return;
    mIdleUnits->update(dt);
    mRoot->updateProps(dt);
    for (BuildingView* view : mBuildingViews)
        view->update(dt);
}

void MapView::release() {
    if (!mIsInitialised)
        return;
    // A running tour ends first, silently, so no step fires on a gone view.
    mOnShowcaseFinished = nullptr;
    _finishShowcase();
    if (Render* render = render::get())
        render->removeLayerScale(mLayerScaleId);
    mLayerScaleId = 0;
    for (BuildingView* view : mBuildingViews)
        delete view;
    mBuildingViews.clear();
    for (Sprite* tile : mTiles)
        Sprite::destroy(tile);
    mTiles.clear();
    delete mIdleUnits;
    mIdleUnits = nullptr;
    mRoot->destroy();
    mRoot = nullptr;
    mBuildPlace = nullptr;
    regEvent(static_cast<unsigned short>(game_event::Id::BuildingAdded), nullptr);
    regEvent(static_cast<unsigned short>(event::Id::ScreenSizeChanged), nullptr);
    mIsInitialised = false;
}

// ---- Touches and selection

bool MapView::onTouch(InputEvent& touch) {
    if (!mIsInitialised || touch.all.count > 2)
        return false;
    if (mRoot->dispatchTouch(touch)) {
        if (touch.kind == 2)
            return true;
    } else {
        if (touch.kind > 3)
            return false;
        for (BuildingView* view : mBuildingViews)
            view->setSelectState(BuildingView::Normal);
    }
    if (touch.all.count == 2 && touch.kind == 0)
        _deselectAll();
    return false;
}

void MapView::_deselectAll() {
    for (BuildingView* view : mBuildingViews) {
        view->setSelectState(BuildingView::Normal);
        if (UIElement* icon = view->getIconElem())
            if (UIPButton* button = icon->findProp<UIPButton>())
                button->cancelPress(true);
    }
}

void MapView::selectBuilding(BuildingView* view, bool select) {
    if (!select) {
        for (BuildingView* each : mBuildingViews)
            each->setSelectState(BuildingView::Normal);
        return;
    }
    ui_quests_markers::clearMarkers();
    for (BuildingView* each : mBuildingViews)
        each->setSelectState(each == view ? BuildingView::Selected : BuildingView::OtherSelected);
    if (auto* page = dynamic_cast<BasePage*>(page_manager::getCurrentPage()))
        page->updateQuestsMarkers();
}

BuildingView* MapView::getBuilding(unsigned int place) const {
    for (BuildingView* view : mBuildingViews)
        if (view->getPlace() == place)
            return view;
    return nullptr;
}

BuildingView* MapView::getBuildingView(const api::Building* building) const {
    for (BuildingView* view : mBuildingViews)
        if (view->getAPI() == building)
            return view;
    return nullptr;
}

// ---- Upgrading list and scale

void MapView::updateUpgradingBuildings() {
    if (!mWarBase)
        return;
    std::vector<BuildingView*> upgrading;
    for (BuildingView* view : mBuildingViews)
        if (view->getAPI()->isUpgrading())
            upgrading.push_back(view);
    std::stable_sort(upgrading.begin(), upgrading.end(), [](const BuildingView* a, const BuildingView* b) {
        return a->getProcessTimeLeft() > b->getProcessTimeLeft();
    });
    std::vector<int64_t> ids;
    for (const BuildingView* view : upgrading)
        ids.push_back(view->getId());
    if (ids != mWarBase->getSavedArray(kUpgradingKey))
        mWarBase->setSavedArray(ids, kUpgradingKey);
}

float MapView::getScale() const {
    const Render* render = render::get();
    return render ? render->getScreenSize().x / kWidth : 1.0f;
}

void MapView::_updateScale() {
    Render* render = render::get();
    if (!render || !mRoot)
        return;
    const float scale = getScale();
    // A screen not sized yet scales nothing; its size comes with event 20.
    if (scale <= 0.0f)
        return;
    render->setLayerScale(mLayerScaleId, scale);
    render->getCamera2D().setPosition({kTileWidth * scale, kCentreY * scale});
    mRoot->setScale({scale, scale}, true);
    if (mBuildPlace)
        mBuildPlace->setScale({scale, scale}, true);
}

void MapView::_updateClusterSound() {
    const api::PlacesClusterLogic* clusters = mWarBase ? mWarBase->getPlacesClusterLogic() : nullptr;
    const int unlocked = clusters ? static_cast<int>(clusters->getUnlockedClustersCount()) : 0;
    tolmar_fmod::setGlobalParam("Base_Cluster_Upgrade", static_cast<float>(std::clamp(unlocked - 1, 0, 5)));
}

// ---- Collecting

void MapView::collectAllResources() {
    std::vector<api::WarBase::CollectedResource> collected;
    for (BuildingView* view : mBuildingViews) {
        auto* mine = dynamic_cast<BaseMineView*>(view);
        if (!mine)
            continue;
        const uint64_t amount = mine->collect();
        auto* generating = dynamic_cast<api::GeneratingBuilding*>(view->getAPI());
        if (amount != 0 && generating)
            collected.push_back({view->getId(), generating->getResourceType(), amount});
    }
    if (!collected.empty() && mWarBase)
        mWarBase->notifyServerAboutResourcesCollected(collected);
}

void MapView::collectAllProduction(std::function<void(const std::vector<gameAPI::Equip::Info>&)> callback) {
    for (BuildingView* view : mBuildingViews)
        if (auto* arsenal = dynamic_cast<ArsenalView*>(view))
            arsenal->collectProduction();
    if (mWarBase)
        mWarBase->notifyServerAboutEquipmentsCollected(std::move(callback));
}

// ---- The showcase tour

void MapView::prepareShowcase(const unsigned int* places, unsigned long count,
                              std::function<void()> onFinished) {
    std::vector<unsigned int> sorted(places, places + count);
    std::sort(sorted.begin(), sorted.end());
    for (unsigned int place : sorted) {
        BuildingView* view = getBuilding(place);
        // A place without a view has nothing to show.
        if (!TOLMAR_SOFT_ASSERT(view))
            continue;
        view->showBuildEffect();
        view->setDisplayedLevel(static_cast<int>(view->getAPI()->getPreviousLevel()));
        view->setSelectState(BuildingView::Normal);
        mShowcasePoints.push_back(view);
    }
    mOnShowcaseFinished = std::move(onFinished);
    mIsShowcasePrepared = true;
}

void MapView::_readShowcaseTimings() {
    const plist::Elem timings =
        plist::Elem(config::get(kHQOfferConfig)).getElemByPath("hq_offer.showcase", '.');
    if (!timings.isValid())
        return;
    mStartDelay = readDuration(timings, "start_delay", "250l");
    mMoveTime = readDuration(timings, "move_time", "1s");
    mTimeUntilNext = readDuration(timings, "time_until_next", "3s 500l");
    mChangeBuildingLevelDelay = readDuration(timings, "change_building_level_delay", "1s 500l");
}

void MapView::startShowcase() {
    if (!TOLMAR_SOFT_ASSERT(mIsShowcasePrepared) || !TOLMAR_SOFT_ASSERT(!mIsShowcaseActive) ||
        !TOLMAR_SOFT_ASSERT(!mShowcasePoints.empty()))
        return;
    _readShowcaseTimings();
    mIsShowcaseActive = true;
    mIsShowcasePrepared = false;
    mStepTimer =
        VantorTimer::create([this] { _showcaseGoToNextPoint(); }, false, "ShowcaseStep", mStartDelay);
}

void MapView::_showcaseGoToNextPoint() {
    if (!TOLMAR_SOFT_ASSERT(mIsShowcaseActive))
        return;
    if (mShowcasePoints.empty()) {
        if (mOnShowcaseFinished)
            mOnShowcaseFinished();
        _finishShowcase();
        return;
    }
    mStepTimer = VantorTimer::create([this] { _showcasePerfomance(); }, false, "ShowcaseStep", mMoveTime);
}

void MapView::_showcasePerfomance() {
    if (!TOLMAR_SOFT_ASSERT(mIsShowcaseActive) || !TOLMAR_SOFT_ASSERT(!mShowcasePoints.empty()))
        return;
    mCurrentShowcaseView = mShowcasePoints.front();
    mShowcasePoints.erase(mShowcasePoints.begin());
    mCurrentShowcaseView->_playFinishedSound();
    const float delay = mChangeBuildingLevelDelay;
    if (UIElement* banner = mCurrentShowcaseView->getVisibleBanner())
        if (UIAffectorsWrapper* wrapper = UIAffectorsWrapper::create(banner, -1))
            wrapper->addAffector(
                new ScaleUIAffector(true, TimeRange::SineOut, false, delay - 1.0f, delay - 0.5f, 1.0f, 2.0f));
    mStepTimer =
        VantorTimer::create([this] { _showcaseGoToNextPoint(); }, false, "ShowcaseStep", mTimeUntilNext);
    mLevelTimer = VantorTimer::create([this] { _showcaseChangeLevel(); }, false, "ShowcaseLevel", delay);
}

void MapView::_showcaseChangeLevel() {
    if (!mCurrentShowcaseView)
        return;
    mCurrentShowcaseView->setDisplayedLevel(static_cast<int>(mCurrentShowcaseView->getLevel()));
    if (UIElement* banner = mCurrentShowcaseView->getVisibleBanner()) {
        const bool savedFlag = ui_tools::getNewElemFlag();
        ui_tools::setNewElemFlag(false);
        UIElement* glow = ui_tools::createElem("AddBanner", 1, banner, ui_tools::getDefaultAlign(),
                                               ui_tools::getDefaultAnchor());
        const UIPImage* image = banner->findProp<UIPImage>();
        UIPImage* glowImage = glow->getProp<UIPImage>();
        if (image)
            glowImage->setMaterial(image->getMaterial(), false);
        glowImage->setColor(0xFFFFE798);
        glowImage->setAdditive(true);
        glow->setSize(banner->getSize() * 2.0f);
        glow->setAlpha(0.0f, false);
        if (UIAffectorsWrapper* wrapper = UIAffectorsWrapper::create(glow, -1)) {
            wrapper->addAffector(
                new ScaleUIAffector(false, TimeRange::SineOut, false, 0.3f, 0.9f, 1.0f, 1.5f));
            wrapper->addAffector(
                new AlphaUIAffector(false, false, TimeRange::SineOut, 0.3f, 0.9f, 1.0f, 0.0f));
        }
        if (UIAffectorsWrapper* wrapper = UIAffectorsWrapper::create(banner, -1)) {
            wrapper->addAffector(new AlphaUIAffector(true, true, TimeRange::SineIn, 0.0f, 0.3f, 0.0f, 1.0f));
            wrapper->addAffector(
                new ScaleUIAffector(true, TimeRange::Linear, false, 1.3f, 1.45f, 2.0f, 1.0f));
            wrapper->addAffector(new ScaleUIAffector(true, TimeRange::SineIn, false, 0.0f, 0.3f, 4.0f, 2.0f));
        }
        ui_tools::setNewElemFlag(savedFlag);
    }
    mCurrentShowcaseView = nullptr;
}

void MapView::stopShowcase() {
    if (!TOLMAR_SOFT_ASSERT(mIsShowcaseActive))
        return;
    if (mOnShowcaseFinished)
        mOnShowcaseFinished();
    _finishShowcase();
}

void MapView::_finishShowcase() {
    mIsShowcaseActive = false;
    mIsShowcasePrepared = false;
    if (mCurrentShowcaseView)
        mCurrentShowcaseView->setDisplayedLevel(static_cast<int>(mCurrentShowcaseView->getLevel()));
    for (BuildingView* view : mShowcasePoints) {
        view->hideBuildEffect();
        view->setDisplayedLevel(static_cast<int>(view->getLevel()));
    }
    mShowcasePoints.clear();
    mOnShowcaseFinished = nullptr;
    mCurrentShowcaseView = nullptr;
    mStepTimer.reset();
    mLevelTimer.reset();
}

} // namespace war_base::view
