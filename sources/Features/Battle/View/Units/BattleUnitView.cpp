#include "sources/Features/Battle/View/Units/BattleUnitView.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/Features/Battle/View/Units/SquadView.h"
#include "sources/Features/Battle/View/battle_view_params.h"

#include <algorithm>
#include <cmath>

namespace battle::view {

namespace {

// Where a figure waits before its first move: off the field on its side, so
// that move turns it towards the field.
constexpr float kOffField = 10000.0f;
// Event 3: percent position, moving and started flags, step time.
constexpr unsigned kMoveX = 16;
constexpr unsigned kMoveY = 20;
constexpr unsigned kMoveMoving = 24;
// Event 12: the angle and the crew's angle.
constexpr unsigned kAngle = 16;
constexpr unsigned kCrewAngle = 20;
constexpr float kMinShift = 0.001f;

} // namespace

AimSector aimSectorOf(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f)
        d += 360.0f;
    const float half = d < 180.0f ? d : 360.0f - d;
    const int step = std::min(int(half / 180.0f * 7.0f), 6);
    AimSector aim{};
    aim.mirrored = d > 180.0f;
    aim.sector = aim.mirrored ? 14 - step : step + 1;
    aim.anim = UnitAnimType(aim.mirrored ? 15 - aim.sector : aim.sector);
    return aim;
}

BattleUnitView::BattleUnitView(SquadView* squad, gameAPI::Unit::Name name, Team team, glm::vec2 basePosition,
                               bool crew, int index)
    : mIndex(index), mBasePosition(basePosition), mName(name), mCrew(crew),
      mWorldPosition(team == Team::Left ? -kOffField : kOffField, 0.0f), mMirrored(team == Team::Left),
      mSquad(squad) {
    if (!isContainer())
        mAnim = UnitAnimType::Idle;
}

BattleUnitView::~BattleUnitView() = default;

void BattleUnitView::onBattleEvent(const BattleEvent& event) {
    if (event.type == BattleEvent::UnitMove)
        _onMove(event);
    else if (event.type == BattleEvent::UnitRotate && mChildren.empty())
        _onChangeAngle(event);
    for (const std::unique_ptr<BattleUnitView>& child : mChildren)
        child->onBattleEvent(event);
}

void BattleUnitView::update(float step) {
    for (const std::unique_ptr<BattleUnitView>& child : mChildren)
        child->update(step);
}

void BattleUnitView::addChild(std::unique_ptr<BattleUnitView> child) {
    child->mParent = this;
    mChildren.push_back(std::move(child));
}

void BattleUnitView::shuffleChildren(std::mt19937& generator) {
    std::shuffle(mChildren.begin(), mChildren.end(), generator);
}

template <class F> void BattleUnitView::_forChildren(int index, F&& call) {
    if (index == -1) {
        for (const std::unique_ptr<BattleUnitView>& child : mChildren)
            call(*child);
    } else if (index >= 0 && size_t(index) < mChildren.size()) {
        call(*mChildren[size_t(index)]);
    }
}

void BattleUnitView::onDead(int index, bool firstFlag, bool secondFlag) {
    _forChildren(index, [&](BattleUnitView& child) { child.onDead(-1, firstFlag, secondFlag); });
    if (index != -1 || isContainer() || mDead)
        return;
    mDead = true;
    mAnim = UnitAnimType::Dead;
}

void BattleUnitView::vanish(int index) {
    _forChildren(index, [](BattleUnitView& child) { child.vanish(-1); });
    if (index != -1 || isContainer() || mDead)
        return;
    mDead = true;
    mAnim = UnitAnimType::Dead;
}

void BattleUnitView::setPaused(bool paused) {
    mBattlePause = paused;
    for (const std::unique_ptr<BattleUnitView>& child : mChildren)
        child->setPaused(paused);
}

void BattleUnitView::pauseSounds() {
    for (const std::unique_ptr<BattleUnitView>& child : mChildren)
        child->pauseSounds();
    mFinished = true;
}

void BattleUnitView::setCameraFollow(bool follow) {
    mCameraFollow = follow;
    for (const std::unique_ptr<BattleUnitView>& child : mChildren)
        child->setCameraFollow(follow);
}

void BattleUnitView::setAlpha(float alpha) {
    mAlpha = alpha;
    for (const std::unique_ptr<BattleUnitView>& child : mChildren)
        child->setAlpha(alpha);
}

String BattleUnitView::getDebugName() const {
    String name;
    name.format("%s, unit index : %d", mSquad->getDebugName().data(), mIndex);
    return name;
}

void BattleUnitView::_onMove(const BattleEvent& event) {
    glm::vec2 position = params::toView({event.get<float>(kMoveX), event.get<float>(kMoveY)});
    for (const BattleUnitView* up = mParent; up; up = up->mParent)
        position += up->mBasePosition * params::getUnitRoadScale(mName, false, position.y);
    if (!isContainer() && !mDead && event.get<uint8_t>(kMoveMoving) &&
        std::fabs(position.x - mWorldPosition.x) >= kMinShift) {
        mMirrored = position.x > mWorldPosition.x;
        mAnim = UnitAnimType::Move;
    }
    mWorldPosition = position;
}

void BattleUnitView::_onChangeAngle(const BattleEvent& event) {
    if (mDead || isContainer())
        return;
    const float angle = event.get<float>(mCrew ? kCrewAngle : kAngle);
    if (std::isnan(angle))
        return;
    const AimSector aim = aimSectorOf(angle);
    mMirrored = aim.mirrored;
    mAnim = aim.anim;
}

} // namespace battle::view
