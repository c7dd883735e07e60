// The base map, the war base page's scene: two map tiles, a building view for
// every building of the war base, the idle units, selection and touches,
// scaling to the screen width, the completion of upgrades that ended while
// the base was away, collecting everything at once and the showcase tour of
// newly raised buildings. Main thread only; the war base page owns the map,
// the map owns its tiles, building views, idle units and root element.
#pragma once

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/tools/Timer.h"
#include "sources/CommonApi/Equip/Equip.h"

#include <glm/vec2.hpp>

#include <functional>
#include <memory>
#include <vector>

class Sprite;
class UIElement;
struct InputEvent;

namespace war_base::api {
class Building;
class WarBase;
} // namespace war_base::api

namespace war_base::view {

class BuildingView;
class UnitViews;

class MapView : public event::SmartListener {
public:
    // The map's width in map units: two tiles side by side.
    static constexpr float kWidth = 1344.0f;
    static constexpr float kTileWidth = 672.0f;
    // The saved list of the buildings with a running process, longest first.
    static constexpr const char* kUpgradingKey = "upgrading_buildings";
    // The marker on the map that offers the base's free build place; the
    // popup a tap on it opens for that place.
    static constexpr const char* kBuildPlaceName = "BuildPlace";
    static constexpr const char* kBuildingsShopPopup = "BuildingsShopPopup";

    MapView();
    ~MapView() override;
    MapView(const MapView&) = delete;
    MapView& operator=(const MapView&) = delete;

    void init();
    // Builds the scene on the first call after construction or release.
    void show();
    void update(float dt);
    // True when the touch is consumed.
    bool onTouch(InputEvent& touch);
    void release();

    void selectBuilding(BuildingView* view, bool select);
    BuildingView* getBuilding(unsigned int place) const;
    BuildingView* getBuildingView(const api::Building* building) const;
    void updateUpgradingBuildings();
    float getScale() const;
    void collectAllResources();
    void collectAllProduction(std::function<void(const std::vector<gameAPI::Equip::Info>&)> callback);

    void prepareShowcase(const unsigned int* places, unsigned long count, std::function<void()> onFinished);
    void startShowcase();
    void stopShowcase();

    bool isInitialised() const { return mIsInitialised; }
    bool isShowcaseActive() const { return mIsShowcaseActive; }
    bool isShowcasePrepared() const { return mIsShowcasePrepared; }
    // The pause before the tour's first move, read when the tour starts.
    float getStartDelay() const { return mStartDelay; }
    UIElement* getRoot() const { return mRoot; }
    // The build marker, null while the base has no free place.
    UIElement* getBuildPlace() const { return mBuildPlace; }
    const std::vector<BuildingView*>& getBuildingViews() const { return mBuildingViews; }
    UnitViews* getUnitViews() const { return mIdleUnits; }
    const std::vector<Sprite*>& getTiles() const { return mTiles; }

private:
    void _addBuilding(api::Building* building);
    // Shows the build marker while a free place exists, removes it otherwise.
    void _updateBuildPlace();
    void _onBuildPlaceTapped();
    void _updateScale();
    void _updateClusterSound();
    void _deselectAll();
    void _showcaseGoToNextPoint();
    void _showcasePerfomance();
    void _showcaseChangeLevel();
    void _finishShowcase();
    void _readShowcaseTimings();

    bool mIsInitialised = false;
    api::WarBase* mWarBase;
    UIElement* mRoot = nullptr;
    UIElement* mBuildPlace = nullptr;
    std::vector<Sprite*> mTiles;
    std::vector<BuildingView*> mBuildingViews;
    UnitViews* mIdleUnits = nullptr;
    bool mIsShowcaseActive = false;
    bool mIsShowcasePrepared = false;
    float mStartDelay = 0.0f;
    float mMoveTime = 0.0f;
    float mTimeUntilNext = 0.0f;
    float mChangeBuildingLevelDelay = 0.0f;
    std::vector<BuildingView*> mShowcasePoints;
    std::function<void()> mOnShowcaseFinished;
    Timer::Owner mStepTimer;
    Timer::Owner mLevelTimer;
    BuildingView* mCurrentShowcaseView = nullptr;
    int mLayerScaleId = 0;
};

} // namespace war_base::view
