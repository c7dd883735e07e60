// The activity reward's full-screen popup: a column per slot with its free
// card above its bonus card, each with its collect button, countdown or way
// to the bonus; the next-day countdown above, the buy-bonus or collect-all
// button below. Rebuilt on event 210, closed at once when the day ends.
// Main thread only; the page manager owns the popup.
#pragma once

#include "TolmarEngine/native/tools/Timer.h"
#include "sources/CommonUI/PopupPage.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace activity_reward::ui {

class ActivityRewardPopup : public PopupPage {
public:
    static const char* getPageName() { return "ActivityRewardPopup"; }

    void _onShow() override;
    void _initShowUIEffect() override;
    void _initHideUIEffect() override;

private:
    void _content();
    void _createMainButton(UIElement* skin);
    UIElement* _createItem(int index, bool bonus, const glm::vec2& pos);
    void _onCollect(int index, bool bonus);
    void _onCollectAll();
    void _onActivityRewardChanged();
    // Sets the text now and every second while the content lasts.
    void _keepTicking(std::function<void()> tick);

    std::vector<std::shared_ptr<Timer::Owner>> mTimers;
    int64_t mShownNextDayTime = 0;
};

// Registers the popup's creator; later calls do nothing.
void registerPopups();

} // namespace activity_reward::ui
