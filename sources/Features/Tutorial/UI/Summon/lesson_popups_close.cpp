#include "sources/Features/Tutorial/UI/Summon/lesson_popups_close.h"

#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonUI/BasePage.h"

#include <memory>

namespace tutorial_logic::ui::lesson_popups {
namespace {

// The tutorial's deferred work runs in this queue.
constexpr int kDeferQueue = 9;

class DeferredClose : public Vary {
public:
    explicit DeferredClose(BasePage* expected) : mExpected(expected), mAlive(expected->getLivenessToken()) {}

    bool update(float) override {
        if (mAlive.expired() || !page_manager::isPopupShown(mExpected))
            return false;
        while (page_manager::getPopupsCount() > 0) {
            Page* top = page_manager::getPopup(0, true);
            const bool last = top == mExpected;
            page_manager::closePopup(top);
            if (last)
                break;
        }
        return false;
    }
    void onRemoveFromVary() override { delete this; }

private:
    BasePage* mExpected;
    std::weak_ptr<const int> mAlive;
};

} // namespace

void closeFromNextFrame(BasePage* expected) {
    if (!expected)
        return;
    auto* close = new DeferredClose(expected);
    if (!vary::add(close, kDeferQueue))
        delete close;
}

} // namespace tutorial_logic::ui::lesson_popups
