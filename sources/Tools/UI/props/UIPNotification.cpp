#include "sources/Tools/UI/props/UIPNotification.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/ui_layout_audit.h"
#include "sources/CommonApi/model_check.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <utility>

namespace {

constexpr unsigned kHideReason = 1;
constexpr glm::vec2 kNodeSize{10.0f, 10.0f};
constexpr int kOwnerZ = 4;
constexpr float kPulsePeriod = 3.0f;

UIPNotification::Hooks& hooks() {
    static UIPNotification::Hooks installed;
    return installed;
}

UIElement* node(const char* name, UIElement* parent, const glm::vec2& pos, int z) {
    UIElement* elem =
        ui_tools::createElem(name, z, parent, ui_tools::getDefaultAlign(), ui_tools::getDefaultAnchor());
    elem->setSize(kNodeSize);
    elem->setPos(pos, true);
    return elem;
}

UIElement* image(const char* name, UIElement* parent, const char* material, float scale, int z) {
    UIElement* elem =
        ui_tools::createElem(name, z, parent, ui_tools::getDefaultAlign(), ui_tools::getDefaultAnchor());
    elem->getProp<UIPImage>()->setMaterial(material, true);
    elem->setSize(elem->getSize() * scale);
    return elem;
}

UIElement* makeMarker(const char* name, const glm::vec2& pos, float scale) {
    // A toolkit element: the builder's units, align and anchor place it.
    UIElement* owner = node(name, nullptr, pos, kOwnerZ);
    UIElement* possibility = node("Possibility", owner, {0.0f, 0.0f}, 0);
    possibility->setHidden(true, kHideReason);
    image("Icon", possibility, "attention", scale, 1);
    owner->getProp<UIPNotification>();
    ui_layout_audit::addMarkerPropType(UIPNotification::kType);
    return owner;
}

// The banner's text: a label on the timer's icon.
ui_lib::text::Info bannerStyle() {
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = Font::Size::S25;
    style.pointSize = 12;
    style.color = 0xFFFFF4A9u;
    style.shadow = true;
    style.shadowOffset = {0.0f, 2.0f};
    return style;
}

} // namespace

void UIPNotification::setHooks(Hooks installed) {
    hooks() = std::move(installed);
}

// The pulse's wrapper ends with its element, which dies with the tree.
UIPNotification::~UIPNotification() {
    // A subscription outliving the prop would answer into freed memory.
    _unsubscribeAll();
}

UIElement* UIPNotification::_createSubscribed(const char* name, const glm::vec2& pos,
                                              const std::vector<uint32_t>& possibilities, int id,
                                              float scale) {
    UIElement* owner = makeMarker(name, pos, scale);
    UIPNotification* prop = owner->getProp<UIPNotification>();
    for (uint32_t possibility : possibilities)
        prop->subscribe(possibility, id);
    prop->_update();
    return owner;
}

void UIPNotification::onRelease() {
    regEvent(event::number(game_event::Id::NotificationsChecked), {});
    mCallbackRegistered = false;
    mAnimation = nullptr;
    _unsubscribeAll();
    _show(false);
    mTimers.clear();
}

void UIPNotification::_unsubscribeAll() {
    const Hooks& installed = hooks();
    for (const auto& [handle, active] : mListeners)
        if (installed.unsubscribe)
            installed.unsubscribe(handle);
    mListeners.clear();
}

UIElement* UIPNotification::create(const char* name, const glm::vec2& pos, float scale) {
    return makeMarker(name, pos, scale);
}

UIElement* UIPNotification::create(const glm::vec2& pos, float scale) {
    return makeMarker("Notification", pos, scale);
}

UIElement* UIPNotification::createForPossibility(uint32_t possibility, const glm::vec2& pos, float scale) {
    return _createSubscribed("Notification", pos, {possibility}, kNoId, scale);
}

UIElement* UIPNotification::createForPossibility(uint32_t possibility, int id, const glm::vec2& pos,
                                                 float scale) {
    return _createSubscribed("Notification", pos, {possibility}, id, scale);
}

UIElement* UIPNotification::createForPossibility(const char* name, uint32_t possibility, int id,
                                                 const glm::vec2& pos, float scale) {
    return _createSubscribed(name, pos, {possibility}, id, scale);
}

UIElement* UIPNotification::createForPossibilities(const glm::vec2& pos,
                                                   const std::vector<uint32_t>& possibilities, int id,
                                                   float scale) {
    return _createSubscribed("Notification", pos, possibilities, id, scale);
}

UIElement* UIPNotification::createForPossibilities(const char* name, const glm::vec2& pos,
                                                   const std::vector<uint32_t>& possibilities, int id,
                                                   float scale) {
    return _createSubscribed(name, pos, possibilities, id, scale);
}

UIElement* UIPNotification::_possibility() const {
    return getOwner()->getChild("Possibility");
}

void UIPNotification::subscribe(uint32_t possibility, int id) {
    _addCallback();
    mPossibilities.push_back(possibility);
    mId = id;
    const Hooks& installed = hooks();
    if (!installed.subscribe)
        return;
    // The answer writes only the value; the refresh follows on event 256.
    // A handle given back early is kept by the answer made before it.
    const unsigned handle = installed.subscribe(
        possibility, [this](unsigned answered, bool active) { mListeners[answered] = active; }, id);
    if (handle != 0)
        mListeners.emplace(handle, false);
}

void UIPNotification::_addCallback() {
    if (mCallbackRegistered)
        return;
    mCallbackRegistered = true;
    regEvent<game_event::Id::NotificationsChecked>([this] { _update(); });
}

bool UIPNotification::isActive() const {
    return std::any_of(mListeners.begin(), mListeners.end(), [](const auto& entry) { return entry.second; });
}

bool UIPNotification::isLit() const {
    const UIElement* possibility = _possibility();
    return possibility && !possibility->isHidden();
}

void UIPNotification::setVisible(UIElement* marker, bool visible) {
    if (UIPNotification* prop = marker ? marker->findProp<UIPNotification>() : nullptr)
        prop->_setVisibleByHand(visible);
}

void UIPNotification::_setVisibleByHand(bool visible) {
    if (TOLMAR_SOFT_ASSERT(mListeners.empty()))
        _show(visible);
}

void UIPNotification::_show(bool visible) {
    if (UIElement* possibility = _possibility())
        possibility->setHidden(!visible, kHideReason);
    if (visible)
        _startAnimation();
    else
        _stopAnimation();
}

void UIPNotification::addExtraIcon(UIElement* marker) {
    UIPNotification* prop = marker ? marker->findProp<UIPNotification>() : nullptr;
    if (!prop || prop->mExtraIcon)
        return;
    UIElement* possibility = prop->_possibility();
    UIElement* icon = possibility ? possibility->getChild("Icon") : nullptr;
    if (!icon)
        return;
    prop->mExtraIcon = true;
    UIElement* extra = ui_tools::createElem("AddIcon", 0, possibility, ui_tools::getDefaultAlign(),
                                            ui_tools::getDefaultAnchor());
    UIPImage* picture = extra->getProp<UIPImage>();
    picture->setMaterial(icon->getProp<UIPImage>()->getMaterial(), true);
    picture->setAdditive(true);
    extra->setSize(icon->getSize());
    if (!possibility->isHidden())
        prop->_startAnimation();
}

void UIPNotification::setIcon(UIElement* icon) {
    UIElement* possibility = _possibility();
    if (!possibility || !icon)
        return;
    if (UIElement* old = possibility->getChild("Icon"))
        old->destroy();
    possibility->addChild(icon);
}

void UIPNotification::addTimer(TimerCallback callback, int priority, const glm::vec2& pos, float scale) {
    if (!VANTOR_CHECK(callback != nullptr))
        return;
    _addCallback();
    mTimers.push_back({std::move(callback), priority});
    // Each value read once, so the order cannot change while it is sorted.
    std::vector<std::pair<Timer, uint32_t>> valued;
    for (Timer& timer : mTimers)
        valued.emplace_back(std::move(timer), timer.callback());
    std::stable_sort(valued.begin(), valued.end(), [](const auto& a, const auto& b) {
        const auto aPriority = static_cast<uint32_t>(a.first.priority);
        const auto bPriority = static_cast<uint32_t>(b.first.priority);
        return aPriority != bPriority ? aPriority < bPriority : a.second < b.second;
    });
    mTimers.clear();
    for (auto& [timer, value] : valued)
        mTimers.push_back(std::move(timer));
    if (!getOwner()->getChild("Timer")) {
        UIElement* banner = node("Timer", getOwner(), pos, 0);
        UIElement* icon = image("Icon", banner, "timer_banner", scale, 1);
        UIElement* text = ui_lib::text::create("Text", "Text", {icon->getSize().x - 16.0f * scale, -1.0f},
                                               bannerStyle(), {0.0f, -4.0f * scale}, true);
        if (text)
            icon->addChild(text);
    }
    _update();
}

void UIPNotification::_update() {
    const bool active = isActive();
    if (UIElement* possibility = _possibility()) {
        possibility->setHidden(!active, kHideReason);
        if (active)
            _startAnimation();
        else
            _stopAnimation();
    }
    UIElement* banner = getOwner()->getChild("Timer");
    if (!banner)
        return;
    banner->setHidden(true, kHideReason);
    if (active)
        return;
    for (const Timer& timer : mTimers) {
        const uint32_t seconds = timer.callback();
        if (seconds == 0)
            continue;
        if (UIElement* text = banner->getChildByPath("Icon.Text"))
            ui_tools::changeText(text, ui_tools::timeToShortString(seconds, false).data());
        banner->setHidden(false, kHideReason);
        return;
    }
}

void UIPNotification::_startAnimation() {
    if (!mExtraIcon || mAnimation)
        return;
    UIElement* possibility = _possibility();
    UIElement* extra = possibility ? possibility->getChild("AddIcon") : nullptr;
    if (!extra)
        return;
    if (UIElement* icon = possibility->getChild("Icon"))
        extra->setSize(icon->getSize());
    mAnimation = UIAffectorsWrapper::create(extra, -1);
    if (!mAnimation)
        return;
    const auto loop = [this](UIAffectorsWrapper::UIAffector* affector) {
        mAnimation->addAffector(new LoopAnotherUIAffector(affector, 0.0f, kPulsePeriod));
    };
    loop(new ScaleUIAffector(false, 0, false, 2.0f, 2.0f, 1.0f, 1.0f));
    loop(new ScaleUIAffector(false, 2, false, 0.0f, 1.2f, 1.0f, 1.85f));
    loop(new AlphaUIAffector(false, false, 0, 0.0f, 0.5f, 0.0f, 1.0f));
    loop(new AlphaUIAffector(false, false, 1, 0.5f, 1.0f, 1.0f, 0.0f));
}

void UIPNotification::_stopAnimation() {
    if (mAnimation)
        UIAffectorsWrapper::destroy(mAnimation);
}
