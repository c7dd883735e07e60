// The trench assault's spawn strip: the player's hand as unit cards in
// "OrdersScroller" at the bottom of the battle HUD, tapped to select or
// dragged onto the field to send the unit into the lane under the finger,
// with the battle slowed while a card is held, a translucent preview squad
// under the finger and the shared spawn cooldown drawn over every card.
// Main thread only; the page owns the strip, the strip its cooldown
// indicators and preview, the page's tree the elements.
#pragma once

#include "sources/Features/Battle/Api/QOR/QORBattlefield.h"

#include <glm/vec2.hpp>

#include <memory>
#include <vector>

class BasePage;
class UIElement;
struct InputEvent;

namespace battle::view {
class SquadView;
}

namespace battle::ui {

class QORUnitCooldown;

class QORUnitsSpawnUI {
public:
    using SpawnInfo = api::QORBattlefield::QORSpawnInfo;
    enum State : int { Selected = 0, Dragged = 1, Idle = 2 };

    static constexpr float kSlowMotionSpeed = 0.3f;
    static constexpr unsigned kMaxCards = 8;
    // Drops this close to the bottom edge land on the HUD, not the field.
    static constexpr float kBottomDeadZone = 200.0f;
    // Finger travel on a card that starts a drag, as a share of the screen.
    static constexpr float kDragShare = 0.03f;
    static constexpr float kSelectedScale = 0.8f;

    explicit QORUnitsSpawnUI(BasePage* page);
    ~QORUnitsSpawnUI();
    QORUnitsSpawnUI(const QORUnitsSpawnUI&) = delete;
    QORUnitsSpawnUI& operator=(const QORUnitsSpawnUI&) = delete;

    // Rebuilds the strip from the player's hand.
    void refresh();
    void updateCooldowns();
    void onTouchBegan();
    // A touch of the page no element took; true while it goes to the
    // dragged card.
    bool onUnhandledTouch(InputEvent& touch);
    // A touch on the field drops the selected card there.
    bool onBattlefieldTouch(InputEvent& touch);
    void removeDraggedUnit();
    UIElement* getFirstUnitElem() const;

    int getState() const { return mState; }
    UIElement* getSelectedElem() const { return mSelectedElem; }
    UIElement* getDragUnitElem() const { return mDragUnitElem; }
    const view::SquadView* getDraggedUnit() const { return mDraggedUnit.get(); }
    const std::vector<std::unique_ptr<QORUnitCooldown>>& getCooldowns() const { return mCooldowns; }

    // A card's button event: 2 pressed, 4 dragged by (dx, dy) packed as two
    // signed 16-bit halves, 7 released.
    bool _onUnitElemEvent(UIElement* card, SpawnInfo* info, unsigned code, uint64_t param);

private:
    UIElement* _createUnitElem(SpawnInfo* info, const glm::vec2& position);
    void _setState(int state, SpawnInfo* info);
    void _startDrag(UIElement* card, glm::vec2 touch, SpawnInfo* info);
    void _moveDragged(const glm::vec2& delta);
    void _sendPreview(const glm::vec2& fieldPoint);
    void _resetSize(UIElement* card) const;
    // Off to idle with no unit in hand.
    void _cancel();
    UIElement* _getContent() const;
    UIElement* _getScroller() const;
    static float _cooldownLeft();

    float mSlowMotionSpeed = kSlowMotionSpeed;
    UIElement* mDragUnitElem = nullptr;
    UIElement* mPressedElem = nullptr;
    UIElement* mSelectedElem = nullptr;
    const gameAPI::EquippedUnitWithState* mSelectedUnit = nullptr;
    bool mIsSlowMotion = false;
    std::vector<std::unique_ptr<QORUnitCooldown>> mCooldowns;
    int mState = Idle;
    glm::vec2 mDragOrigin{0.0f};
    glm::vec2 mDragDistance{0.0f};
    std::unique_ptr<view::SquadView> mDraggedUnit;
    BasePage* mPage;
    glm::vec2 mCardSize{30.0f, 30.0f};
    bool mTouchForwarded = false;
    // The thresholds of a drag, from the screen size when the strip is made.
    glm::vec2 mDragThreshold{0.0f};
    // The unit a touch on the field drops: the selected card's.
    SpawnInfo mPlaceholder;
};

} // namespace battle::ui
