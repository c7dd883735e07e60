// The idle units of the base map: nine cars, a tank and foot soldiers driving
// for show along a fixed graph of paths, each drawn by a walking animation per
// heading, the vehicles with a positioned engine sound. Nothing of the game
// state is read or written. Main thread only; the map view owns the manager,
// the manager owns its points, units and animation frame storages.
#pragma once

#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"

#include <glm/vec2.hpp>

#include <vector>

class AnimSprite;
class GameSprite;

namespace war_base::view {

class UnitViews;

// One point of the path graph.
class MapPoint {
public:
    MapPoint(const glm::vec2& position, int data) : mPosition(position), mData(data) {}

    // Appends `to` to this point's forward links and this point to its backward ones.
    void link(MapPoint* to);
    // The next point to drive to. `side` picks the forward (true) or backward
    // links and is flipped when that list is empty; a junction (more than two
    // links) draws a side and a point until it finds one that is not
    // `exclude`, a bounded number of times, then draws among the others.
    MapPoint* getNextPoint(bool& side, const MapPoint* exclude) const;

    const glm::vec2& getPosition() const { return mPosition; }
    int getData() const { return mData; }
    const std::vector<MapPoint*>& getForward() const { return mForward; }
    const std::vector<MapPoint*>& getBackward() const { return mBackward; }

private:
    glm::vec2 mPosition;
    int mData;
    std::vector<MapPoint*> mForward;
    std::vector<MapPoint*> mBackward;
};

class UnitView {
public:
    enum class Type : int { Car1 = 0, Car2 = 1, Tank = 2, Soldier1 = 3, Moto1 = 4, Num = 5 };

    // "VARY_MAINMENU_OBJECTS_QUEUE", made by the main pages.
    static constexpr int kQueue = 17;

    // The animation name of a type; empty (reported) for one out of range.
    static const char* getTypeName(Type type);

    UnitView(Type type, UnitViews& manager, unsigned int pos);
    ~UnitView();
    UnitView(const UnitView&) = delete;
    UnitView& operator=(const UnitView&) = delete;

    void update(float dt);

    Type getType() const { return mType; }
    const glm::vec2& getPosition() const { return mPosition; }
    const MapPoint* getPreviousPoint() const { return mPreviousPoint; }
    const MapPoint* getNextPoint() const { return mNextPoint; }
    AnimSprite* getSprite() const { return mSprite; }
    float getAngle() const { return mAngle; }
    const tolmar_fmod::EventHandle& getEngineSound() const { return mEngineSound; }

private:
    bool _isMoving() const;
    void _refreshSprite();

    glm::vec2 mPosition{0.0f, 0.0f};
    glm::vec2 mSideOffset{0.0f, 0.0f};
    const MapPoint* mPreviousPoint = nullptr;
    const MapPoint* mNextPoint = nullptr;
    AnimSprite* mSprite = nullptr;
    GameSprite* mGameSprite = nullptr;
    Type mType;
    float mSpeed = 0.0f;
    float mAngle = 0.0f;
    float mDirectionAngle = 0.0f;
    bool mDirectionSide = false;
    UnitViews& mUnitViews;
    float mSideDistance = 0.0f;
    tolmar_fmod::EventHandle mEngineSound;
};

class UnitViews {
public:
    static constexpr unsigned int IDLE_DIRECTIONS = 8;
    static constexpr int kNumTypes = static_cast<int>(UnitView::Type::Num);

    UnitViews();
    ~UnitViews();
    UnitViews(const UnitViews&) = delete;
    UnitViews& operator=(const UnitViews&) = delete;

    void update(float dt);

    const std::vector<MapPoint*>& getIdlePoints() const { return mIdlePoints; }
    // The frame storage of a type's heading; -1 (reported) out of range.
    int getAnimId(UnitView::Type type, unsigned int direction) const;
    unsigned int getRandomUnlockedPoint() const;
    const std::vector<UnitView*>& getUnits() const { return mUnitViews; }
    const std::vector<unsigned int>& getUnlockedPoints() const { return mUnlockedPoints; }

private:
    // Points at half the given coordinates, linked in order.
    void _addPath(const std::vector<glm::vec2>& doubled, size_t resultCount);

    std::vector<MapPoint*> mIdlePoints;
    int mAnimIds[kNumTypes][IDLE_DIRECTIONS];
    std::vector<UnitView*> mUnitViews;
    std::vector<unsigned int> mUnlockedPoints;
};

} // namespace war_base::view
