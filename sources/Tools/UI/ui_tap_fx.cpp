#include "sources/Tools/UI/ui_tap_fx.h"

#include "TolmarEngine/native/app_state.h"

namespace ui_tools {
namespace {

int& tapFxCount() {
    static int count = 0;
    return count;
}

} // namespace

void initTapFx() {
    tapFxCount() = 0;
}

void releaseTapFx() {
    tapFxCount() = 0;
}

void onPageTouch(const InputEvent& touch) {
    if (touch.kind == 0)
        ++tapFxCount();
}

namespace testing {
int tapEffects() {
    return tapFxCount();
}
void resetTapEffects() {
    tapFxCount() = 0;
}
} // namespace testing

} // namespace ui_tools
