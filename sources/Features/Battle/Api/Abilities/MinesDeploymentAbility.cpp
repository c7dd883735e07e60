#include "sources/Features/Battle/Api/Abilities/MinesDeploymentAbility.h"

#include "sources/Features/Battle/Api/Abilities/battle_shuffle.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/Api/Units/BattleUnit.h"

#include <algorithm>
#include <vector>

namespace battle::api {
namespace {

// Mines lie on a grid of at most 32 x 32 cells.
constexpr int kMaxGrid = 32;

bool isHeadquarters(const BattleUnit& unit) {
    return unit.getUnit().isValid() && unit.getUnit().getName() == gameAPI::Unit::Name::Headquarters;
}

float squaredDistance(const BattleUnit& unit, EventPoint point) {
    const float dx = unit.getX() - point.x, dy = unit.getY() - point.y;
    return dx * dx + dy * dy;
}

} // namespace

bool MinesDeploymentAbility::init() {
    if (!BaseAbility::init())
        return false;
    mAreaBegin = getParam("area_begin") * 0.01f;
    mAreaEnd = getParam("area_end") * 0.01f;
    mBombCount = getIntParam("bomb_count");
    mGridY = getIntParam("bomb_places_YxY");
    mDamage = getParam("damage");
    const float detonation = getParam("detonation_radius"), radius = getParam("radius");
    mDetonationRadius2 = detonation * detonation;
    mDamageRadius2 = radius * radius;
    return true;
}

void MinesDeploymentAbility::deploy(Team team, bool pausesForShow, Positions& positions) {
    positions.clear();
    Battlefield* field = getBattlefield();
    // A grid outside 1..32 would divide by zero or overrun the cell count.
    if (!field || !TOLMAR_SOFT_ASSERT(mGridY >= 1 && mGridY <= kMaxGrid))
        return;
    const int cells = mGridY * mGridY;
    const int bombs = std::max(mBombCount, 0);
    std::vector<int> perCell(static_cast<size_t>(cells), bombs / cells);
    std::vector<int> order(static_cast<size_t>(cells));
    for (int i = 0; i < cells; ++i)
        order[size_t(i)] = i;
    shuffleWith(field->getRandom(), order);
    for (int i = 0; i < bombs - cells * (bombs / cells); ++i)
        ++perCell[size_t(order[size_t(i)])];

    const float road = field->getContext() ? float(field->getContext()->getRoadLength())
                                           : float(BattleContext::kDefaultRoadLength);
    const bool mirrored = team != Team::Left;
    const float beginX = (mirrored ? 1 - mAreaBegin : mAreaBegin) * road;
    const float endX = (mirrored ? 1 - mAreaEnd : mAreaEnd) * road;
    const float width = (endX - beginX) / float(mGridY), height = 100.0f / float(mGridY);
    const float showDelay = gameAPI::AbilityCommon::getActionTime(getType());
    const Team mineTeam = getOwner() ? getOwner()->getCurrentTeam() : team;
    Mines mines;
    for (int cell = 0; cell < cells; ++cell) {
        const float x0 = beginX + float(cell % mGridY) * width, y0 = float(cell / mGridY) * height;
        for (int i = 0; i < perCell[size_t(cell)]; ++i) {
            if (!TOLMAR_SOFT_ASSERT(mines.canAdd()))
                break;
            const EventPoint at{field->getRandom().randomFloat(x0, x0 + width),
                                field->getRandom().randomFloat(y0, y0 + height)};
            const int uid = field->takeMineId();
            mines.add({uid, at});
            auto* mine = new Mine(*this, uid, at, mineTeam, pausesForShow ? 0.0f : showDelay);
            if (!field->addVary(mine, Battlefield::kBattleQueue))
                delete mine;
        }
    }
    const float s = pausesForShow ? showDelay : 0.0f;
    _tell([&](Listener& listener) { listener.onStartOrderMinesDeployment(mines, int(team), s); });
}

MinesDeploymentAbility::Mine::Mine(MinesDeploymentAbility& ability, int uid, EventPoint position, Team team,
                                   float armingTime)
    : mAbility(&ability), mUid(uid), mPosition(position), mTeam(team), mArmingTime(armingTime) {}

bool MinesDeploymentAbility::Mine::update(float step) {
    if (mArmingTime > 0) {
        mArmingTime -= step;
        return true;
    }
    Battlefield* field = mAbility->getBattlefield();
    if (!field)
        return true;
    const Team enemies = mTeam == Team::Left ? Team::Right : Team::Left;
    const std::vector<BattleUnit*> units = field->getUnits(enemies, -1, false);
    const auto reaches = [](const BattleUnit& unit, EventPoint at, float radius2) {
        return !unit.isDead() && !isHeadquarters(unit) && squaredDistance(unit, at) < radius2;
    };
    if (std::none_of(units.begin(), units.end(), [&](const BattleUnit* unit) {
            return reaches(*unit, mPosition, mAbility->mDetonationRadius2);
        }))
        return true;
    for (BattleUnit* unit : units) {
        if (reaches(*unit, mPosition, mAbility->mDamageRadius2))
            unit->receiveDamage(1, nullptr, false, false, false, false, mAbility->mDamage);
    }
    mAbility->_tell([&](Listener& listener) { listener.onMineExplosion(mUid); });
    return false;
}

} // namespace battle::api
