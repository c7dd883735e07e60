#include "sources/Features/WarBase/View/Idles/UnitViews.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/game/GameSprite/GameSprite.h"
#include "TolmarEngine/native/graphics/2d/AnimSprite.h"
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/2d/sprite_tools.h"
#include "TolmarEngine/native/math/math_common.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/Tools/game_tools.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace war_base::view {

namespace {

// The junction draw gives up after this many excluded points and draws among
// the allowed links instead: a junction whose links all lead back would
// otherwise never end.
constexpr int kMaxJunctionDraws = 16;

// The heading's angle uses this value, not the exact pi.
constexpr float kPi = 3.14159f;

// The sprite's loop flag.
constexpr unsigned kSpriteLoop = 8;

const char* const kTypeNames[] = {"car1", "car2", "tank", "soldier1", "moto1"};

// The paths at twice the map scale.
const std::vector<glm::vec2> kPathA = {{680, 940},  {190, 1240}, {500, 1430}, {730, 1310},
                                       {880, 1220}, {760, 1120}, {750, 980}};
const std::vector<glm::vec2> kPathB = {{750, 1460}, {930, 1570}, {1930, 980},
                                       {1800, 890}, {1980, 780}, {1670, 600}};
const std::vector<glm::vec2> kPathC = {{2320, 1020}, {2380, 980}, {2320, 940}, {2470, 840}, {2170, 660}};
// The links joining the paths, by point index.
constexpr std::pair<int, int> kJoins[] = {{3, 7}, {5, 12}, {9, 13}, {11, 17}};
constexpr unsigned int kNumUnlockedPoints = 17;

constexpr UnitView::Type kUnits[] = {
    UnitView::Type::Car1,     UnitView::Type::Car2,     UnitView::Type::Tank,
    UnitView::Type::Soldier1, UnitView::Type::Soldier1, UnitView::Type::Soldier1,
    UnitView::Type::Soldier1, UnitView::Type::Soldier1, UnitView::Type::Soldier1};

MapPoint* randomOf(const std::vector<MapPoint*>& points) {
    return points[size_t(math::randomInt(0, int(points.size()) - 1))];
}

// The direction index of a heading in degrees.
unsigned int directionIndex(float a) {
    if (a > 340.0f || a <= 20.0f)
        return 2;
    if (a <= 70.0f)
        return 3;
    if (a <= 110.0f)
        return 4;
    if (a <= 160.0f)
        return 5;
    if (a <= 200.0f)
        return 6;
    if (a <= 250.0f)
        return 7;
    if (a <= 290.0f)
        return 0;
    return 1;
}

} // namespace

// ---- MapPoint

void MapPoint::link(MapPoint* to) {
    mForward.push_back(to);
    to->mBackward.push_back(this);
}

MapPoint* MapPoint::getNextPoint(bool& side, const MapPoint* exclude) const {
    const std::vector<MapPoint*>* list = side ? &mForward : &mBackward;
    if (list->empty()) {
        list = side ? &mBackward : &mForward;
        side = !side;
    }
    const std::vector<MapPoint*>& points = *list;
    if (!TOLMAR_SOFT_ASSERT(!points.empty()))
        return nullptr;
    if (mForward.size() + mBackward.size() <= 2)
        return randomOf(points);
    for (int draw = 0; draw < kMaxJunctionDraws; ++draw) {
        side = math::randomBool();
        const std::vector<MapPoint*>& drawn = side ? mForward : mBackward;
        if (drawn.empty())
            continue;
        MapPoint* point = randomOf(drawn);
        if (point != exclude)
            return point;
    }
    std::vector<std::pair<MapPoint*, bool>> allowed;
    for (MapPoint* point : mForward)
        if (point != exclude)
            allowed.emplace_back(point, true);
    for (MapPoint* point : mBackward)
        if (point != exclude)
            allowed.emplace_back(point, false);
    if (allowed.empty())
        return randomOf(points);
    const auto& [point, pointSide] = allowed[size_t(math::randomInt(0, int(allowed.size()) - 1))];
    side = pointSide;
    return point;
}

// ---- UnitView

const char* UnitView::getTypeName(Type type) {
    if (!VANTOR_CHECK_ENUM(Type, type, Type::Num))
        return "";
    return kTypeNames[static_cast<size_t>(type)];
}

UnitView::UnitView(Type type, UnitViews& manager, unsigned int pos) : mType(type), mUnitViews(manager) {
    mDirectionSide = math::randomBool();
    TOLMAR_ASSERT(!mUnitViews.getIdlePoints().empty());
    TOLMAR_ASSERT(pos < mUnitViews.getIdlePoints().size());
    const MapPoint* start = mUnitViews.getIdlePoints()[pos];
    mPreviousPoint = start;
    mPosition = start->getPosition();
    mNextPoint = start->getNextPoint(mDirectionSide, nullptr);
    TOLMAR_SOFT_ASSERT(mNextPoint);
    const bool soldier = type == Type::Soldier1;
    mSpeed = type == Type::Tank ? 25.0f : soldier ? 16.0f : 35.0f;
    mSideDistance = soldier ? 7.0f : 0.0f;

    const int anim = mUnitViews.getAnimId(type, 0);
    if (anim >= 0)
        mSprite = tools::createAnimSprite(anim, 0, {0.0f, 0.0f}, 0, 0, true);
    if (mSprite) {
        mSprite->setPosition(mPosition - mSprite->getSize() * 0.5f);
        mSprite->addFlag(kSpriteLoop);
        mGameSprite = GameSprite::create(mSprite, GameSprite::FLAG_ANIMATED | GameSprite::FLAG_WAIT_ANIMATION,
                                         nullptr, kQueue);
    }
    if (!soldier) {
        mEngineSound = tolmar_fmod::playEventOwner("Amb_Truck", false, &mPosition);
        tolmar_fmod::setParameter(mEngineSound, "Amb_3d_Vehicle_Type", type == Type::Tank ? 1.0f : 0.0f);
        tolmar_fmod::play(mEngineSound);
    }
    _refreshSprite();
}

UnitView::~UnitView() {
    if (mGameSprite)
        GameSprite::destroy(mGameSprite);
    if (mSprite)
        Sprite::destroy(mSprite);
    tolmar_fmod::stopAndRelease(mEngineSound);
}

bool UnitView::_isMoving() const {
    if (!mNextPoint)
        return false;
    const glm::vec2 toNext = mNextPoint->getPosition() - mPosition;
    return glm::dot(toNext, toNext) > 1.0f;
}

void UnitView::update(float dt) {
    if (mGameSprite)
        mGameSprite->resume();
    if (!mNextPoint)
        return;
    if (!_isMoving()) {
        const MapPoint* reached = mNextPoint;
        mNextPoint = reached->getNextPoint(mDirectionSide, mPreviousPoint);
        mPreviousPoint = reached;
        TOLMAR_SOFT_ASSERT(mNextPoint);
        return;
    }
    const glm::vec2 e = mNextPoint->getPosition() - mPosition;
    const float distance = glm::length(e);
    const glm::vec2 step = e / distance * dt * mSpeed;
    if (distance < glm::length(step))
        mPosition = mNextPoint->getPosition();
    else
        mPosition += step;
    const float angle = (std::atan2(e.y, e.x) + kPi) * 180.0f / kPi;
    mAngle = mDirectionAngle = std::clamp(angle, 0.0f, 360.0f);
    _refreshSprite();
    if (mEngineSound)
        tolmar_fmod::setPosition3D(mEngineSound, mPosition);
}

void UnitView::_refreshSprite() {
    if (!mSprite)
        return;
    const int anim = mUnitViews.getAnimId(mType, directionIndex(mDirectionAngle));
    if (mSprite->getAnim() != anim)
        mSprite->setAnim(anim, true);
    const float radians = (mAngle - 90.0f) * kPi / 180.0f;
    mSideOffset = mSideDistance * glm::vec2{std::cos(radians), std::sin(radians)};
    mSprite->setPosition(mPosition + mSideOffset - mSprite->getSize() * 0.5f);
    mSprite->setLayer(static_cast<int>(mSprite->getPosition().y + mSprite->getSize().y) + 10);
}

// ---- UnitViews

UnitViews::UnitViews() {
    for (int type = 0; type < kNumTypes; ++type)
        for (unsigned int direction = 0; direction < IDLE_DIRECTIONS; ++direction) {
            char format[64];
            std::snprintf(format, sizeof(format), "%s_move_%u_%%03d", kTypeNames[type], direction + 1);
            mAnimIds[type][direction] = game_tools::_loadAnimFrames(format, 0, -1, false, false);
        }
    _addPath(kPathA, 7);
    _addPath(kPathB, 13);
    _addPath(kPathC, 18);
    for (const auto& [from, to] : kJoins)
        mIdlePoints[size_t(from)]->link(mIdlePoints[size_t(to)]);
    for (unsigned int point = 0; point < kNumUnlockedPoints; ++point)
        mUnlockedPoints.push_back(point);
    for (UnitView::Type type : kUnits)
        mUnitViews.push_back(new UnitView(type, *this, getRandomUnlockedPoint()));
}

UnitViews::~UnitViews() {
    for (UnitView* unit : mUnitViews)
        delete unit;
    for (MapPoint* point : mIdlePoints)
        delete point;
    for (const auto& ids : mAnimIds)
        for (int id : ids)
            if (id >= 0)
                AnimSprite::removeFramesStorage(id);
}

void UnitViews::_addPath(const std::vector<glm::vec2>& doubled, size_t resultCount) {
    MapPoint* previous = nullptr;
    for (const glm::vec2& position : doubled) {
        MapPoint* point = new MapPoint(position * 0.5f, 0);
        if (previous)
            previous->link(point);
        mIdlePoints.push_back(point);
        previous = point;
    }
    TOLMAR_ASSERT(mIdlePoints.size() == resultCount);
}

void UnitViews::update(float dt) {
    for (UnitView* unit : mUnitViews)
        unit->update(dt);
}

int UnitViews::getAnimId(UnitView::Type type, unsigned int direction) const {
    if (!TOLMAR_SOFT_ASSERT((uint)type < (uint)UnitView::Type::Num && direction < IDLE_DIRECTIONS))
        return -1;
    return mAnimIds[static_cast<int>(type)][direction];
}

unsigned int UnitViews::getRandomUnlockedPoint() const {
    TOLMAR_ASSERT(!mUnlockedPoints.empty());
    return mUnlockedPoints[size_t(math::randomInt(0, int(mUnlockedPoints.size()) - 1))];
}

} // namespace war_base::view
