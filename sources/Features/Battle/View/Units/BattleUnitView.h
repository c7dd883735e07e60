// One figure of a squad on the field (a tank, a gun, a soldier, a crew
// member) or an invisible container that groups figures; the squad view
// owns the root and every view owns its children. Main thread only.
#pragma once

#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "TolmarEngine/native/tools/Timer.h"
#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/Features/Battle/Api/BattleEvent.h"
#include "sources/Features/Battle/Api/BattleTypes.h"
#include "sources/Features/Battle/View/Units/Descriptions/UnitDescription.h"
#include "sources/Tools/Affectors/affector_targets.h"

#include <glm/vec2.hpp>

#include <memory>
#include <random>
#include <vector>

class AnimSprite;
class GameSprite;
class Sprite;

namespace battle::view {

class Effect;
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

    // A burst never schedules more shots than this, whatever its duration.
    static constexpr int kMaxBurstShots = 64;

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
    // Null for a container or a figure whose sprite could not be made.
    AnimSprite* getSprite() const { return mSprite; }
    // The "dead_texture" sprite a wreck leaves, masked by the figure's shape.
    Sprite* getWreck() const { return mWreck; }
    GameSprite* getHighlight() const { return mHighlight; }
    const std::vector<std::shared_ptr<Effect>>& getBoundEffects() const { return mBoundEffects; }
    // Shots of a burst still to come.
    size_t getPendingShots() const;
    bool isWeaponHeld() const { return mWeaponHold; }
    bool isStunned() const { return mStunHold; }
    size_t getWaitingEvents() const { return mDelayed.size(); }

private:
    void _buildSprite();
    void _handle(const BattleEvent& event);
    void _onMove(const BattleEvent& event);
    void _onStop();
    void _onChangeAngle(const BattleEvent& event);
    void _onAttack(const BattleEvent& event);
    void _onFlash(const BattleEvent& event);
    void _onHighlight(const BattleEvent& event);
    void _die(bool firstFlag, bool secondFlag);
    void _explode();
    void _leaveWreck(UnitAnimType lastAnim);
    void _burn(glm::vec2 at, float scaleFactor);
    void _vanish();
    void _setAnim(UnitAnimType type, bool quiet);
    void _applyAnim();
    void _applyHolds();
    void _updateMoveParameter();
    void _hideBoundEffects(bool hidden);
    void _dropPending();
    // The sprite's place: the world position shifted by the figure's offsets
    // at the figure scale.
    glm::vec2 _drawPosition() const;
    float _figureScale(float viewY) const;
    // Starts the description's effect of the slot; null when it has none.
    std::shared_ptr<Effect> _launch(UnitEffectSlot slot, glm::vec2 at, int layer, float scale,
                                    float time) const;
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
    glm::vec2 mWanderOffset{0.0f};
    glm::vec2 mWanderTarget{0.0f};
    bool mWandering = false;
    float mWanderSpeed = 0.0f;
    AnimSprite* mSprite = nullptr;
    GameSprite* mHighlight = nullptr;
    // What the highlight follows; untracked only after the highlight is gone.
    affector_targets::TargetHandle mSpriteHandle;
    // Carries mSprite in the view queue and owns it.
    GameSprite* mGameSprite = nullptr;
    Sprite* mWreck = nullptr;
    std::shared_ptr<UnitDescription> mDescription;
    SquadView* mSquad;
    std::vector<std::shared_ptr<Effect>> mBoundEffects;
    // Cleared on move, stop, attack, death and destruction, which stops them.
    Timer::OwnerList mShotTimers;
    bool mStunHold = false;
    bool mBattlePause = false;
    bool mIdleHold = false;
    bool mStopHold = false;
    bool mWeaponHold = false;
    bool mFinished = false;
    tolmar_fmod::EventHandle mMoveSound;
    tolmar_fmod::EventHandle mFireLoopSound;
    struct DelayedEvent {
        float wait;
        BattleEvent event;
    };
    std::vector<DelayedEvent> mDelayed;
    bool mDead = false;
    bool mCameraFollow = false;
    float mAlpha = 1.0f;
};

} // namespace battle::view
