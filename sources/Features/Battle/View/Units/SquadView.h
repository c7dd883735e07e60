// The view of one battle unit: the tree of its figures, built once the
// unit's content packs are there (a spinner shows until then), its squad UI,
// its ability views, a queue of timed actions, the effects bound to it and
// the liveness anchor that effects following it hold. Main thread only; the
// battlefield view owns squad views, a squad view owns all of the above.
#pragma once

#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/CommonApi/Units/AbilityCommon.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/Features/Battle/Proxy/Units/SquadTranslator.h"
#include "sources/Features/Battle/View/Units/SquadAnchor.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class GameSprite;
class UIElement;

namespace battle::ui {
class SquadUI;
}

namespace battle::view {

class BattleUnitView;
class Effect;

class SquadView : public proxy::SquadTranslator::Listener, public Vary {
public:
    // Between two queued actions.
    static constexpr float kActionWait = 1.0f;

    SquadView(float time, unsigned uid, gameAPI::Unit::Name name, gameAPI::Unit::Tier tier, unsigned level,
              Team team, float angle, unsigned healthPercent,
              const std::vector<gameAPI::AbilityType>* abilities, unsigned mergeStars,
              std::vector<String>* packs);
    ~SquadView() override;
    SquadView(const SquadView&) = delete;
    SquadView& operator=(const SquadView&) = delete;

    // The content packs that draw the unit and its crew, and with
    // `withAbilities` those of its unlocked abilities; sorted, no repeats.
    static std::vector<String> getPacks(gameAPI::Unit::Name name, unsigned level, bool withAbilities,
                                        bool allPacks, const std::vector<gameAPI::AbilityType>* abilities);

    void onBattleEvent(const BattleEvent& event) override;
    void onChangeState(api::BattleState newState, api::BattleState oldState) override;
    void onAddAbility(proxy::AbilityTranslator& translator) override;
    // The footprint in field units, times the unit scale.
    virtual glm::vec2 getSize() const;
    // Runs on the next update, each later one kActionWait after the one
    // before; ignored once dead.
    virtual void addAction(std::function<void()> action);
    bool update(float step) override;

    // Keeps a weak reference; stopped at the squad's death or deletion.
    void addEffect(const std::shared_ptr<Effect>& effect);
    // Where another squad's shot at figure `index` aims, relative to the squad.
    glm::vec2 getUnitOffset(int index) const;
    void setCameraFollow(bool follow);
    void setAlpha(float alpha);
    float getAlpha() const { return mAlpha; }
    void hideInfoPanel();
    // Replaces the content of the squad UI's "TankLandingContainer"; ignored once dead.
    void addUIElement(UIElement* element);
    // The figures pause, also those built later, and their sounds stop.
    void freeze();
    // "Team: %s, UID: %d, name: %s".
    String getDebugName() const;

    unsigned getUid() const { return mUid; }
    gameAPI::Unit::Name getName() const { return mName; }
    Team getTeam() const { return mTeam; }
    float getAngle() const { return mAngle; }
    glm::vec2 getPosition() const { return mPosition; }
    bool isDead() const { return mIsDead; }
    // The figures are built.
    bool isLoaded() const { return mView != nullptr; }
    int getTotalUnits() const { return mTotalUnits; }
    int getShownUnits() const { return mShownUnits; }
    const BattleUnitView* getRootView() const { return mView.get(); }
    ui::SquadUI* getSquadUI() const { return mSquadUI.get(); }
    GameSprite* getPlaceholder() const { return mPlaceholder; }
    // What effects following the squad hold.
    SquadHandle getHandle() const { return mAnchor; }

private:
    void _buildUnitViews(unsigned healthPercent);
    void _showPlaceholder();
    void _onPacksArrived();
    void _onHealth(const BattleEvent& event);
    void _onDeath(const BattleEvent& event);
    void _stopEffects();
    // The root view; null while the packs are on their way, which the
    // placing event on their arrival makes up for. Missing otherwise, it is
    // asserted as "mView" with the debug name.
    BattleUnitView* _view() const;

    struct Action {
        float wait;
        std::function<void()> run;
    };

    std::unique_ptr<BattleUnitView> mView;
    int mTotalUnits = 0;
    int mShownUnits = 0;
    unsigned mUid;
    gameAPI::Unit::Name mName;
    Team mTeam;
    float mAngle;
    glm::vec2 mPosition{0.0f};
    float mTime;
    unsigned mInitialHealth;
    std::unique_ptr<ui::SquadUI> mSquadUI;
    GameSprite* mPlaceholder = nullptr;
    int mPackRequest = 0;
    std::vector<Action> mActions;
    bool mCameraFollow = false;
    float mAlpha = 1.0f;
    // The battle's pause as last told, for figures built during it.
    bool mPaused = false;
    std::vector<std::weak_ptr<Effect>> mEffects;
    bool mIsDead = false;
    std::vector<String> mPacks;
    std::vector<std::unique_ptr<BattleEventListener>> mAbilityViews;
    std::shared_ptr<SquadAnchor> mAnchor;
};

// The squad view of the VYX headquarters: a fixed footprint and no actions.
class VYXHQView : public SquadView {
public:
    VYXHQView(unsigned uid, gameAPI::Unit::Name name, Team team, float time);
    glm::vec2 getSize() const override;
    void addAction(std::function<void()> action) override;
};

// Seeds the figures' shuffle (a run's random_seed does); null restores the
// random device.
void setShuffleSeedSource(uint32_t (*source)());

} // namespace battle::view
