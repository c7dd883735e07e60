#include "sources/Features/Battle/UI/SquadUI/BattleHealthBar.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPBar.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/UI/library/ui_library_progress_bar.h"

#include <algorithm>
#include <cmath>

namespace battle::ui {

namespace {

// Ease-out sine.
constexpr int kCatchUpEasing = 2;

float valueOf(UIElement* bar) {
    return bar ? bar->getProp<UIPBar>()->getValue() : 0.0f;
}

} // namespace

BattleHealthBar::BattleHealthBar(UIElement* bar, UIElement* backBar) : mBar(bar), mBackBar(backBar) {}

BattleHealthBar::~BattleHealthBar() {
    UIAffectorsWrapper::destroy(mAffectors);
}

void BattleHealthBar::setHealth(unsigned current, unsigned maximum, bool immediately) {
    ui_lib::progress_bar::setValue(current, maximum, mBar);
    _process(immediately);
}

void BattleHealthBar::setPercent(unsigned percent) {
    ui_lib::progress_bar::setFill(mBar, float(percent) / 100.0f);
    if (mBackBar)
        mBackBar->getProp<UIPBar>()->setValue(valueOf(mBar));
}

void BattleHealthBar::setPercentAnimated(unsigned percent) {
    ui_lib::progress_bar::setFill(mBar, float(percent) / 100.0f);
    _process(false);
}

void BattleHealthBar::setColor(uint32_t colour) {
    if (mBar)
        mBar->getProp<UIPBar>()->setColor(colour);
}

void BattleHealthBar::setVisible(bool visible) {
    for (UIElement* bar : {mBar, mBackBar}) {
        if (bar)
            bar->setVisible(visible);
    }
}

void BattleHealthBar::_process(bool immediately) {
    if (!mBackBar)
        return;
    const float front = valueOf(mBar);
    if (immediately) {
        UIAffectorsWrapper::destroy(mAffectors);
        mBackBar->getProp<UIPBar>()->setValue(front);
        return;
    }
    if (mAffectors || front == valueOf(mBackBar))
        return;
    mAffectors = UIAffectorsWrapper::create(mBackBar, -1);
    if (!mAffectors)
        return;
    const unsigned target = unsigned(std::lround(std::clamp(front, 0.0f, 100.0f)));
    mAffectors->addAffector(new ProgressBarUIAffector(target, kCatchUpEasing, kCatchUpStart, kCatchUpEnd));
    mAffectors->finishCallback = [this](UIAffectorsWrapper*) { mAffectors = nullptr; };
}

} // namespace battle::ui
