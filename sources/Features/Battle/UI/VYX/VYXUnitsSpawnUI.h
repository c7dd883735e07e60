// The VYX battle HUD's unit card strip "OrdersScroller": a card per unit the
// battlefield's spawn offers, with its energy cost per tap and its field
// limit, and the mercenary card a rewarded video unlocks. On one road a tap
// (or holding) sends the unit; on three roads a card is dragged, or tapped
// and then placed by a touch on the battlefield, in slow motion with a
// preview under the finger. Main thread only; the page owns the strip, the
// cards are the page's tree's, the preview squad is the strip's.
#pragma once

#include "TolmarEngine/native/core/event.h"
#include "sources/CommonApi/Units/Unit.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <memory>

struct InputEvent;
class UIElement;

namespace battle::view {
class SquadView;
}

namespace battle::ui {

class VYXBattlePage;

class VYXUnitsSpawnUI : public event::SmartListener {
public:
    // Card states on the three-road field.
    static constexpr int kSelected = 0;
    static constexpr int kDragged = 1;
    static constexpr int kIdle = 2;

    explicit VYXUnitsSpawnUI(VYXBattlePage* page);
    ~VYXUnitsSpawnUI() override;

    // A touch on the battlefield: drags the selected card from there; true
    // when the strip took it.
    bool onBattlefieldTouch(InputEvent& touch);
    // Destroys and rebuilds the strip, idle first.
    void recreateUnitScroller();
    // The cards' cost colours, limits and "MAX" marks against the energy now.
    void updateUnitButtons();
    // The mercenary's charge on its card, written when its integer changes.
    void updateAdsUnitEnergy();
    void onBattleStarted();
    // The strip's first card, null without one.
    UIElement* getFirstUnitElem() const;

    int getState() const { return mState; }
    view::SquadView* getPreview() const { return mDraggedUnit.get(); }

    // A drag copy's button event: 2 pressed, 5 drag position, 7 released.
    bool _onUnitElemEvent(UIElement* copy, const gameAPI::Unit* unit, unsigned code, uint64_t param);

private:
    using VideoCallback = std::function<void(bool, float)>;

    UIElement* _createUnitElem(gameAPI::Unit::Type type, const gameAPI::Unit* unit, unsigned index,
                               glm::vec2 position);
    UIElement* _createAdsUnitElem(glm::vec2 position);
    void _updateAdsUnitButton();
    void _startAdsUnitVideo();
    void _onAdsUnitResult(bool success, float revenue);
    void _spawn(const gameAPI::Unit* unit, const glm::vec2* dropPoint);
    void _startDrag(UIElement* copy, glm::vec2 touch, const gameAPI::Unit* unit);
    void _setState(int state, const gameAPI::Unit* unit);
    void _clearSelection();
    void _movePreview(UIElement* copy, const gameAPI::Unit* unit);
    void _setScrollerEnabled(bool enabled);

    VYXBattlePage* mPage;
    UIElement* mScroller = nullptr;
    std::shared_ptr<VideoCallback> mAdsCallback;
    UIElement* mAdsUnitElem = nullptr;
    unsigned mLastAdsUnitEnergy = 0;
    bool mBattleStarted = false;
    glm::vec2 mDragDistance{0.0f, 0.0f};
    std::unique_ptr<view::SquadView> mDraggedUnit;
    glm::vec2 mCardSize{96.0f, 165.5f};
    float mSlowMotionSpeed = 0.3f;
    UIElement* mDragUnitElem = nullptr;
    UIElement* mPressedElem = nullptr;
    UIElement* mSelectedElem = nullptr;
    const gameAPI::Unit* mSelectedUnit = nullptr;
    bool mIsSlowMotion = false;
    int mState = kIdle;
    glm::vec2 mDragThreshold{0.0f, 0.0f};
};

} // namespace battle::ui
