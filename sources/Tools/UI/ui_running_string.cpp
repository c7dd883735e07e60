#include "sources/Tools/UI/ui_running_string.h"

#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPMask.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/UI/props/UIPConnection.h"
#include "sources/Tools/UI/props/UIPDestroyCallback.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace ui_running_string {
namespace ui_running_string_state {

constexpr const char* kWhite = "_white_4x4_";
constexpr int kMaxPriority = 4;
constexpr float kFadeTime = 0.2f;
constexpr float kPause = 1.0f;
constexpr float kMaskInset = 20.0f;
constexpr int kLinear = 0;
constexpr int kSineIn = 1;
constexpr int kSineOut = 2;

struct Message {
    std::string text;
    std::string icon;
    glm::vec2 iconPos;
    Priority priority;
    int serial;
    std::function<void()> action;
};

struct Ticker {
    std::vector<UIElement*> elems;
    std::vector<Message> queue;
    int serial = 0;
    bool playing = false;
};

Ticker gTicker;

void playNext(float delay);

// The next message's serial. It stops at its maximum rather than wrap: later
// messages then share it and keep their order through the stable sort.
int takeSerial() {
    const int serial = gTicker.serial;
    if (serial < std::numeric_limits<int>::max())
        ++gTicker.serial;
    return serial;
}

void removeTapAction(UIElement* bar) {
    if (UIPButton* button = bar->findProp<UIPButton>())
        button->setClickCallback(nullptr);
}

void dropAnimations() {
    if (vary::hasQueue(kQueue))
        vary::clearQueue(kQueue);
}

// The finish of the lead bar's animation.
void onLeadFinished(UIAffectorsWrapper* wrapper) {
    if (UIElement* bar = wrapper->getValidElement())
        removeTapAction(bar);
    playNext(kPause);
}

void animateText(UIElement* text, float f, float h, float run) {
    UIAffectorsWrapper* wrapper = UIAffectorsWrapper::create(text, kQueue);
    if (!wrapper)
        return;
    const float u = f + 2.0f * h + kPause;
    wrapper->addAffector(new VisibleUIAffector(true, f));
    wrapper->addAffector(new PositionUIAffector(glm::vec2(run / 2.0f, -1.0f), glm::vec2(0.0f, -1.0f), false,
                                                kSineOut, f, f + h));
    wrapper->addAffector(new PositionUIAffector(glm::vec2(0.0f, -1.0f), glm::vec2(-run / 2.0f, -1.0f), false,
                                                kSineIn, f + h + kPause, u));
    wrapper->addAffector(new VisibleUIAffector(false, u));
}

UIAffectorsWrapper* animateBar(UIElement* bar, float e, float f, float u) {
    UIAffectorsWrapper* wrapper = UIAffectorsWrapper::create(bar, kQueue);
    if (!wrapper)
        return nullptr;
    wrapper->addAffector(new AlphaUIAffector(false, false, kLinear, e, f, 0.0f, 0.5f));
    wrapper->addAffector(new AlphaUIAffector(false, false, kLinear, u, u + kFadeTime, 0.5f, 0.0f));
    return wrapper;
}

void animateIcon(UIElement* icon, const Message& message, float e, float f, float u) {
    icon->getProp<UIPImage>()->setMaterial(message.icon.c_str(), true);
    icon->setPos(message.iconPos, true);
    UIAffectorsWrapper* wrapper = UIAffectorsWrapper::create(icon, kQueue);
    if (!wrapper)
        return;
    wrapper->addAffector(new VisibleUIAffector(true, e));
    wrapper->addAffector(new AlphaUIAffector(false, false, kLinear, e, f, 0.0f, 1.0f));
    wrapper->addAffector(new AlphaUIAffector(false, false, kLinear, u, u + kFadeTime, 1.0f, 0.0f));
    wrapper->addAffector(new VisibleUIAffector(false, u + kFadeTime));
}

void play(const Message& message, float e) {
    float widest = 0.0f;
    for (UIElement* elem : gTicker.elems)
        widest = std::max(widest, elem->getSize().x);
    const float f = e + kFadeTime;
    bool leadSettled = false;
    for (UIElement* bar : gTicker.elems) {
        if (!leadSettled) {
            if (message.action) {
                UIPButton* button = bar->getProp<UIPButton>();
                button->setClickCallback(message.action);
                button->setTouchPadding(glm::vec2(20.0f, 20.0f));
            } else {
                removeTapAction(bar);
            }
        }
        UIElement* text = bar->getChild("Text");
        if (!text)
            continue;
        text->getProp<UIPText>()->setText(message.text.c_str());
        const float run = widest + text->getSize().x + kMaskInset;
        const float h = (run / kSpeed) / 2.0f;
        const float u = f + 2.0f * h + kPause;
        animateText(text, f, h, run);
        UIAffectorsWrapper* barWrapper = animateBar(bar, e, f, u);
        if (barWrapper && !leadSettled) {
            barWrapper->finishCallback = onLeadFinished;
            leadSettled = true;
        }
        if (!message.icon.empty())
            if (UIElement* icon = bar->getChild("Icon"))
                animateIcon(icon, message, e, f, u);
    }
}

void playNext(float delay) {
    if (gTicker.queue.empty())
        return;
    const Message message = std::move(gTicker.queue.front());
    gTicker.queue.erase(gTicker.queue.begin());
    if (gTicker.elems.empty())
        return;
    play(message, delay);
}

void onElemDestroyed(UIElement* elem) {
    _removeElem(elem);
}

} // namespace ui_running_string_state

using namespace ui_running_string_state;

void init() {
    if (!vary::hasQueue(kQueue))
        vary::createQueue(kQueue, {8, 0.01f, 0.05f, "VARY_RUNNING_STRING_ANIM_QUEUE"});
}

void shutdown() {
    clear();
    vary::removeQueue(kQueue);
}

void clear() {
    std::vector<UIElement*> elems = std::move(gTicker.elems);
    gTicker.elems.clear();
    for (UIElement* elem : elems) {
        elem->getProp<UIPDestroyCallback>()->setCallback(nullptr);
        elem->destroy();
    }
    gTicker.queue.clear();
    gTicker.playing = false;
    dropAnimations();
}

UIElement* createElem() {
    UIElement* bar = ui_tools::createElem("RunningText", 1000, nullptr, ui_tools::getDefaultAlign(),
                                          ui_tools::getDefaultAnchor());
    bar->setSize(glm::vec2(10.0f));
    bar->setPos(glm::vec2(0.0f), true);
    UIPImage* back = bar->getProp<UIPImage>();
    back->setMaterial(kWhite, false);
    back->setColor(0xFF000000u);
    bar->setAlpha(0.0f, false);
    bar->getProp<UIPDestroyCallback>()->setCallback(onElemDestroyed);

    UIElement* icon = ui_tools::createElem("Icon", 4, bar, 3, ui_tools::getDefaultAnchor());
    icon->getProp<UIPImage>()->setMaterial(kWhite, true);
    icon->setVisible(false);

    UIElement* mask =
        ui_tools::createElem("Mask", 0, bar, ui_tools::getDefaultAlign(), ui_tools::getDefaultAnchor());
    mask->setSize(glm::vec2(10.0f));
    mask->getProp<UIPMask>()->setMaterial(kWhite, false);
    UIPConnection* follower = UIPConnection::getOrCreate(mask);
    follower->setSizeCallback(
        [mask](UIElement*, const glm::vec2& size) { mask->setSize(glm::vec2(size.x - kMaskInset, size.y)); });
    UIPConnection::getOrCreate(bar)->connect(follower, UIPConnection::Size);

    UIElement* text =
        ui_tools::createElem("Text", 1, bar, ui_tools::getDefaultAlign(), ui_tools::getDefaultAnchor());
    UIPText* prop = text->getProp<UIPText>();
    prop->setup("Running string", "Tahoma-Regular", 20, 0xFFFFFFFFu, glm::vec2(1000.0f, -1.0f), 0, 0);
    prop->setShadow(glm::vec2(0.0f, 2.0f));
    text->setMask(mask, true);
    text->setVisible(false);

    gTicker.elems.push_back(bar);
    return bar;
}

void add(const std::string& text, const std::string& icon, const glm::vec2& iconPos,
         std::function<void()> action, Priority priority) {
    const int value = static_cast<int>(priority);
    if (static_cast<unsigned>(value) > kMaxPriority) {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid "
                                "Priority"
                                " enum value!!!",
                               "value '%d'", value);
        return;
    }
    gTicker.queue.push_back({text, icon, iconPos, priority, takeSerial(), std::move(action)});
    // By priority, then by arrival: the order of priority × 1000 + serial
    // without its turn after a thousand messages.
    std::stable_sort(gTicker.queue.begin(), gTicker.queue.end(), [](const Message& a, const Message& b) {
        if (a.priority != b.priority)
            return static_cast<int>(a.priority) < static_cast<int>(b.priority);
        return a.serial < b.serial;
    });
    if (gTicker.playing && vary::getNumObjects(kQueue) == 0)
        playNext(kStartDelay);
}

void start() {
    if (gTicker.elems.empty())
        return;
    gTicker.playing = true;
    // A page shown again while a message runs leaves it running: a second
    // message on the same bars would run over it, and two chains would follow.
    if (vary::getNumObjects(kQueue) == 0)
        playNext(kStartDelay);
}

void _removeElem(UIElement* elem) {
    const auto it = std::find(gTicker.elems.begin(), gTicker.elems.end(), elem);
    if (it == gTicker.elems.end()) {
        TOLMAR_SOFT_ASSERT(!"ui_running_string::_removeElem() unknown _elem");
        return;
    }
    gTicker.elems.erase(it);
    if (gTicker.elems.empty()) {
        gTicker.playing = false;
        dropAnimations();
    }
}

bool isPlaying() {
    return gTicker.playing;
}

size_t getQueuedCount() {
    return gTicker.queue.size();
}

namespace testing {
void setSerial(int serial) {
    gTicker.serial = serial;
}
} // namespace testing

} // namespace ui_running_string
