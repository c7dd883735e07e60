// One figure of a squad on the field (a tank, a gun, a soldier, a crew
// member) or an invisible container that groups figures; the squad view
// owns the root and every view owns its children. Main thread only.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/Features/Battle/Api/BattleEvent.h"
#include "sources/Features/Battle/Api/BattleTypes.h"
#include "sources/Features/Battle/View/Units/Descriptions/UnitDescription.h"

#include <glm/vec2.hpp>

#include <memory>
#include <random>
#include <vector>

namespace battle::view {

class SquadView;

// The aiming sector (1..14) of a direction in degrees, and whether the figure
// faces right for it; the direction is first brought into [0, 360).
struct AimSector {
    int sector;
    bool mirrored;
    // "attack_1".."attack_7" as the description's kinds.
    UnitAnimType anim;
};
AimSector aimSectorOf(float degrees);

class BattleUnitView {
public:
    // The name one past the headquarters marks a container.
    static constexpr gameAPI::Unit::Name kContainer =
        gameAPI::Unit::Name(int(gameAPI::Unit::Name::Headquarters) + 1);

    BattleUnitView(SquadView* squad, gameAPI::Unit::Name name, Team team, glm::vec2 basePosition, bool crew,
                   int index);
    ~BattleUnitView();
    BattleUnitView(const BattleUnitView&) = delete;
    BattleUnitView& operator=(const BattleUnitView&) = delete;

    // A container handles the move itself, then passes every event on.
    void onBattleEvent(const BattleEvent& event);
    void update(float step);

    void addChild(std::unique_ptr<BattleUnitView> child);
    void shuffleChildren(std::mt19937& generator);
    // The child at `index` dies, or the whole tree for -1.
    void onDead(int index, bool firstFlag, bool secondFlag);
    // As onDead without any death picture.
    void vanish(int index);
    void setPaused(bool paused);
    void pauseSounds();
    void setCameraFollow(bool follow);
    void setAlpha(float alpha);
    // "<squad's debug name>, unit index : <index>".
    String getDebugName() const;

    bool isContainer() const { return mName == kContainer; }
    bool isCrew() const { return mCrew; }
    bool isDead() const { return mDead; }
    bool isMirrored() const { return mMirrored; }
    bool isPaused() const { return mBattlePause; }
    bool areSoundsPaused() const { return mFinished; }
    gameAPI::Unit::Name getName() const { return mName; }
    glm::vec2 getBasePosition() const { return mBasePosition; }
    glm::vec2 getWorldPosition() const { return mWorldPosition; }
    UnitAnimType getAnim() const { return mAnim; }
    const std::vector<std::unique_ptr<BattleUnitView>>& getChildren() const { return mChildren; }
    BattleUnitView* getParent() const { return mParent; }

private:
    void _onMove(const BattleEvent& event);
    void _onChangeAngle(const BattleEvent& event);
    template <class F> void _forChildren(int index, F&& call);

    int mIndex;
    glm::vec2 mBasePosition;
    gameAPI::Unit::Name mName;
    bool mCrew;
    std::vector<std::unique_ptr<BattleUnitView>> mChildren;
    BattleUnitView* mParent = nullptr;
    glm::vec2 mWorldPosition;
    bool mMirrored;
    UnitAnimType mAnim = UnitAnimType::Num;
    SquadView* mSquad;
    bool mDead = false;
    bool mBattlePause = false;
    bool mFinished = false;
    bool mCameraFollow = false;
    float mAlpha = 1.0f;
};

} // namespace battle::view
