#include "sources/Tools/UI/library/ui_library_level_up.h"

#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/math/math_common.h"
#include "TolmarEngine/native/tools/anim/TimeRange.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPMask.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/props/UIPNotification.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ui_lib::level_up {

void Hold::start(int levelsBeforeHint) {
    mActive = true;
    mPending = true;
    mTimer = mDelay;
    mCountdown = levelsBeforeHint;
}

bool Hold::stop() {
    const bool tap = mActive && mPending;
    mActive = false;
    mPending = false;
    mTimer = 0.0f;
    return tap;
}

void Hold::update(float step, const std::function<void()>& repeat) {
    if (!mActive)
        return;
    mTimer -= step;
    if (mTimer <= 0.0f) {
        repeat();
        mPending = false;
        mTimer += mPeriod;
    }
}

void dressMaxHint(UIElement* hint) {
    hint->setZOrder(200);
    UIElement* back = ui_lib::image::create("Bkg", "hint_bkg", glm::vec2(0.0f), 1.0f);
    back->setZOrder(-3);
    back->setSize(hint->getSize() + glm::vec2(30.0f));
    hint->addChild(back);
    UIElement* arrow = ui_lib::image::create("Arrow", "hint_arrow", glm::vec2(0.0f, -20.0f), 1.0f);
    arrow->getProp<UIPImage>()->setFlipY(true);
    arrow->setZOrder(-3);
    arrow->setAlign(UIElement::Align::BottomCenter);
    hint->addChild(arrow);
    hint->setVisible(false);
}

bool dismissesHint(const UIElement* hint, const InputEvent& touch) {
    if (touch.kind != 0 || !hint || !hint->isVisible() || touch.changed.count == 0)
        return false;
    const Rect<float> rect = hint->getScreenRect();
    const glm::vec2 at = touch.changed.positions[0];
    return !(at.x >= rect.x && at.x < rect.x + rect.w && at.y >= rect.y && at.y < rect.y + rect.h);
}

UIAffectorsWrapper* Effects::add(UIElement* elem) {
    UIAffectorsWrapper* wrapper = elem ? UIAffectorsWrapper::create(elem, -1) : nullptr;
    if (!wrapper)
        return nullptr;
    wrapper->endCallback = mOnEnded;
    mWrappers.push_back(wrapper);
    return wrapper;
}

void Effects::destroyAll() {
    // Destroying ends a wrapper without its callbacks.
    std::vector<UIAffectorsWrapper*> running = std::move(mWrappers);
    mWrappers.clear();
    for (UIAffectorsWrapper*& wrapper : running)
        UIAffectorsWrapper::destroy(wrapper);
}

bool Effects::remove(UIAffectorsWrapper* wrapper) {
    mWrappers.erase(std::remove(mWrappers.begin(), mWrappers.end(), wrapper), mWrappers.end());
    return mWrappers.empty();
}

void addPulse(UIAffectorsWrapper* wrapper) {
    wrapper->addAffector(new ScaleUIAffector(false, TimeRange::Linear, true, 0.0f, 0.1f, 1.0f, 1.4f));
    wrapper->addAffector(new ScaleUIAffector(false, TimeRange::SineOut, true, 0.1f, 0.3f, 1.4f, 1.0f));
}

UIElement* upgradeBanner() {
    const glm::vec2 size(456.0f, 65.0f);
    UIElement* panel = ui_lib::text_area::createTinted("UpgradeButtonNotification", size,
                                                       glm::vec2(204.0f, 0.0f), 0xFF00CB0Au, 0.5f);
    panel->setZOrder(1);
    UIElement* marker = UIPNotification::create(glm::vec2(214.0f, -19.0f), 0.9f);
    UIPNotification::addExtraIcon(marker);
    UIPNotification::setVisible(marker, true);
    marker->setZOrder(110);
    panel->addChild(marker);
    UIElement* fx = ui_lib::empty::create("FX", glm::vec2(10.0f), glm::vec2(0.0f));
    fx->setZOrder(100);
    panel->addChild(fx);
    UIElement* mask = ui_lib::empty::create("Mask", size, glm::vec2(0.0f));
    mask->getProp<UIPMask>()->setMaterial("button_long_wide_panel", true);
    mask->setSize(size);
    fx->addChild(mask);
    UIElement* flare = ui_lib::image::create("square_card_flare", glm::vec2(1000.0f, 0.0f), 1.0f);
    flare->getProp<UIPImage>()->setAdditive(true);
    flare->setAlpha(0.5f, true);
    flare->setZOrder(2);
    fx->addChild(flare);
    flare->setMask(mask, true);
    const float w = flare->getSize().x + size.x;
    const glm::vec2 start(-w / 2.0f, 0.0f);
    const glm::vec2 end(w / 2.0f, 0.0f);
    if (UIAffectorsWrapper* sweep = UIAffectorsWrapper::create(flare, -1)) {
        sweep->addAffector(new LoopAnotherUIAffector(
            new PositionUIAffector(start, start, true, TimeRange::Linear, 0.0f, 0.0f), 1.0f, 1.5f));
        sweep->addAffector(new LoopAnotherUIAffector(
            new PositionUIAffector(start, end, true, TimeRange::Linear, 0.5f, 1.0f), 1.0f, 1.5f));
    }
    return panel;
}

void setHoldHandler(UIElement* button, std::weak_ptr<const int> alive, std::function<void()> onPress,
                    std::function<void()> onRelease) {
    button->getProp<UIPButton>()->setTouchFlag(true);
    button->setEventHandler([alive = std::move(alive), onPress = std::move(onPress),
                             onRelease = std::move(onRelease)](unsigned propType, unsigned code, uint64_t) {
        if (propType != UIPButton::kType)
            return false;
        if (alive.expired())
            return true;
        if (code == UIPButton::Press)
            onPress();
        else if (code == UIPButton::Released)
            onRelease();
        return true;
    });
}

void burstArrow(UIElement* parent, const glm::vec2& from) {
    const float angle = 2.0f * 3.14159f * math::random();
    const glm::vec2 direction(std::cos(angle), std::sin(angle));
    const float scale = 0.7f + 0.3f * math::random();
    const float distance = 40.0f + 120.0f * math::random();
    UIElement* arrow = ui_lib::image::create("upgrade_arrow_yellow", from + direction * distance, scale);
    arrow->getProp<UIPImage>()->setAdditive(true);
    arrow->setZOrder(4);
    arrow->setAlpha(0.0f, true);
    parent->addChild(arrow);
    const glm::vec2 push = direction * (2.0f + 8.0f * math::random());
    const glm::vec2 rise(0.0f, -(40.0f + 40.0f * math::random()));
    UIAffectorsWrapper* wrapper = UIAffectorsWrapper::create(arrow, -1);
    if (!wrapper)
        return;
    // A faded arrow is of no more use: a long hold would pile them up.
    wrapper->setFlag(UIAffectorsWrapper::FLAG_DESTROY_ELEMENT);
    wrapper->addAffector(new AlphaUIAffector(true, false, TimeRange::Linear, 0.0f, 0.15f, 0.0f, 1.0f));
    wrapper->addAffector(new AlphaUIAffector(true, false, TimeRange::Linear, 0.65f, 1.65f, 1.0f, 0.0f));
    const glm::vec2 size = arrow->getSize();
    wrapper->addAffector(
        new SizeUIAffector(size * scale, size * (scale - 0.3f), true, TimeRange::Linear, 0.0f, 1.65f));
    wrapper->addAffector(new PositionUIAffector(push, true, TimeRange::SineOut, 0.0f, 0.35f));
    wrapper->addAffector(new PositionUIAffector(rise, true, TimeRange::SineIn, 0.35f, 1.65f));
}

} // namespace ui_lib::level_up
