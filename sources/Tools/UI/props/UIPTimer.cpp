#include "sources/Tools/UI/props/UIPTimer.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/VantorTimer.h"

#include <utility>

void UIPTimer::start(Source source, UpdateCallback update) {
    mTimer.reset();
    if (!source || !mOwner)
        return;
    std::function<void()> tick;
    UIElement* element = mOwner;
    if (update) {
        tick = [element, source = std::move(source), update = std::move(update)] { update(element, source()); };
    } else {
        if (!element->hasProp<UIPText>())
            return;
        tick = [element, source = std::move(source)] {
            element->getProp<UIPText>()->setText(ui_tools::timeToShortString(source(), false).data());
        };
    }
    // The timer dies with the prop, which dies with the element, so the
    // element the tick captures outlives every tick.
    mTimer = VantorTimer::create(tick, true, "", 1.0f);
    tick();
}
