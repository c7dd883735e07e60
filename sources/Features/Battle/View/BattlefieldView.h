// The drawing side of one battle: the "BattleContent" element, the view
// queues that follow the battle's pause and speed, the squad, ability and
// unit-slot views, and the one current battlefield view. Main thread only;
// the view owns its squad, ability and slot views, the installed view is
// owned by this module until destroyed.
#pragma once

#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/Features/Battle/Proxy/BattlefieldTranslator.h"

#include <memory>
#include <vector>

class Sprite;
class UIElement;

namespace battle {
class BattleEventListener;
}

namespace battle::view {

class BattleUnitSlotsView;
class SquadView;

class BattlefieldView : public proxy::BattlefieldTranslator::Listener, public Vary {
public:
    static constexpr int kViewQueue = 19;
    static constexpr int kEffectsQueue = 20;
    static constexpr int kPauseQueue = 27;
    // The logical screen width the field is drawn for at scale 1.
    static constexpr float kDesignWidth = 1463.0f;
    // Where the warning sound starts, in seconds left.
    static constexpr float kTimeWarning = 10.0f;

    ~BattlefieldView() override;
    BattlefieldView(const BattlefieldView&) = delete;
    BattlefieldView& operator=(const BattlefieldView&) = delete;

    void onChangeState(api::BattleState newState, api::BattleState oldState) override;
    void onChangeSpeed(bool withPauseQueue, float speed) override;
    // Deletes the first squad view of the translator's uid; none, nothing.
    void onRemoveSquad(proxy::SquadTranslator& translator) override;
    // Stops the time warning, plays the victory or loss notification and
    // sets the battle music's status.
    void onBattleFinish(const api::FinishInfo& info, const gameAPI::Reward& rewards) override;

    // The field scale: logical screen width / kDesignWidth, on the layer
    // scale and the content element.
    virtual void updateScale();
    // Every squad's figures stop where they are and their sounds stop, for
    // good: the battle pages freeze the field at the finish.
    virtual void freezeSquadViews();
    virtual BattleUnitSlotsView* getUnitSlotsView() { return mUnitSlotsView.get(); }
    // The first squad view of the uid, in creation order; null when none.
    virtual SquadView* findSquadView(int uid);
    virtual float getScale() const { return mScale; }
    virtual void hideSquadInfoPanels();
    // Every squad view has built its figures; true with no squads.
    virtual bool isLoaded() const;
    virtual void onInited() = 0;
    virtual void onStarted();
    // Pauses or resumes queues 19, 20 and 27.
    virtual void setPaused(bool paused);
    // Starts the time warning once, the first update under kTimeWarning left.
    bool update(float step) override;

    // The sprites of the mode's ground picture; null for a mode without one.
    virtual const std::vector<Sprite*>* getBackgroundSprites() const { return nullptr; }

    UIElement* getContent() const { return mContent; }
    const std::vector<std::unique_ptr<SquadView>>& getSquadViews() const { return mSquadViews; }

protected:
    BattlefieldView();

    // For mode views: their squads in creation order, the ability views they
    // make, and the packs they keep wanted while the battle shows.
    std::vector<std::unique_ptr<SquadView>> mSquadViews;
    std::vector<std::unique_ptr<BattleEventListener>> mAbilityViews;
    std::vector<String> mPacks;
    // The "Battle_Notify_Time" instance, stopped at the finish.
    tolmar_fmod::EventHandle mTimeWarning;

private:
    UIElement* mContent = nullptr;
    int mLayerScaleId = -1;
    float mScale = 1.0f;
    std::unique_ptr<BattleUnitSlotsView> mUnitSlotsView;
    bool mTimeWarningStarted = false;
};

// The current battlefield view: installing one takes it over (a previous one
// must have been destroyed), destroying deletes it and leaves none.
void setBattlefieldView(BattlefieldView* view);
BattlefieldView* getBattlefieldView();
void destroyBattlefieldView();

} // namespace battle::view
