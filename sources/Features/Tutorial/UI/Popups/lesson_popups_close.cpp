#include "sources/Features/Tutorial/UI/Popups/lesson_popups_close.h"

#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Tools/game_queues.h"

#include <memory>

namespace tutorial_logic::ui::lesson_popups {
namespace {

// Closes a popup with every popup above it on the next frame, unless it is
// gone by then.
class PopupCloser : public Vary {
public:
    explicit PopupCloser(PopupPage* popup) : mPopup(popup), mAlive(popup->getLivenessToken()) {}

    bool update(float) override {
        if (mAlive.expired() || !page_manager::isPopupShown(mPopup))
            return false;
        while (page_manager::getPopupsCount() > 0) {
            auto* top = dynamic_cast<PopupPage*>(page_manager::getPopup(0, true));
            if (!top)
                break;
            const bool last = top == mPopup;
            top->closeImmediately();
            if (last)
                break;
        }
        return false;
    }
    void onRemoveFromVary() override { delete this; }

private:
    PopupPage* mPopup;
    std::weak_ptr<const int> mAlive;
};

} // namespace

void closeFromNextFrame(PopupPage* expected) {
    if (!expected)
        return;
    auto* closer = new PopupCloser(expected);
    if (!vary::add(closer, game_queues::kRoot))
        delete closer;
}

} // namespace tutorial_logic::ui::lesson_popups
