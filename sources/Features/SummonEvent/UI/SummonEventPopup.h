// The summon event's screen: a scrolling sheet with the event's background,
// its countdown and period, the points towards the main prize, the grid of
// checkpoint rewards with their collect buttons, and the points each unit
// tier brings. Main thread only; the page manager owns the popup.
#pragma once

#include "TolmarEngine/native/tools/Timer.h"
#include "sources/CommonUI/PopupPage.h"

#include <glm/vec2.hpp>

#include <vector>

namespace summon_event::ui {

class SummonEventPopup : public PopupPage {
public:
    static constexpr const char* kPageName = "SummonEventPopup";
    static const char* getPageName() { return kPageName; }
    // Sent by the unit and commander info popups right before and right
    // after they start a summon.
    static constexpr unsigned short kSummonStartingEvent = 217;
    static constexpr unsigned short kSummonStartedEvent = 218;
    static constexpr const char* kMainPrizeEffect = "MainPrizeEffect";

    ~SummonEventPopup() override;

    void _onShow() override;
    void _initShowUIEffect() override;
    void _initHideUIEffect() override;
    void _onShowAnimFinished() override;
    void onEvent(unsigned short id, void* param) override;

    // One cell per checkpoint, in checkpoint order.
    const std::vector<UIElement*>& getItems() const { return mItems; }

    void _onCollectCheckpoint(unsigned index);
    void _onCollectMainPrize();

private:
    void _content();
    float _createCheckpoints(UIElement* container);
    UIElement* _createCell(int index, bool lastOfRow);
    void _createRules(UIElement* container, float y);
    void _createRuleItem(UIElement* parent, int tier, const glm::vec2& position);
    void _mainPrizeItem(UIElement* iconPanel);
    UIElement* _iconPanel() const;

    Timer::Owner mTimer;
    std::vector<UIElement*> mItems;
};

// Registers the popup's creator; later calls do nothing.
void registerPopups();

} // namespace summon_event::ui
