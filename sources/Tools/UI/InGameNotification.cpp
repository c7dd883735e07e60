#include "sources/Tools/UI/InGameNotification.h"

#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/ui/Page.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLayout.h"
#include "TolmarEngine/native/ui/elems/props/UIPOverlay.h"
#include "TolmarEngine/native/ui/elems/props/UIPScaledBg.h"
#include "TolmarEngine/native/ui/elems/props/UIPTouchWall.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Context/page_hooks.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_pages.h"
#include "sources/Tools/UI/library/ui_library_progress_bar.h"
#include "sources/Tools/UI/library/ui_library_quests.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_popup_queue.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/VantorTimer.h"
#include "sources/Tools/time_tools.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace in_game_notification {

constexpr unsigned kUIConfig = 41;
constexpr int kPageCreated = 0;
constexpr int kPageDestroyed = 1;
constexpr int kSineOut = 2;
constexpr int kSineIn = 1;
constexpr int kLinear = 0;
constexpr float kAnimTime = 0.2f;
const glm::vec2 kHiddenPos{0.0f, -100.0f};
const glm::vec2 kShownPos{0.0f, 10.0f};
constexpr const char* kStoryQuestsPopup = "StoryQuestsPopup";
constexpr const char* kModeMapPage = "ModeMapPage";

std::unique_ptr<InGameNotification> gInstance;

float configSeconds(const plist::Elem& section, const char* key, const char* fallback) {
    return tools::parseTimeIntervalSecF(section.getElem(key).getString(fallback));
}

using tutorial_logic::api::isBasicTutorialPassed;

ui_lib::text::Info textStyle(Font::Name font, Font::Size size) {
    ui_lib::text::Info style;
    style.font = font;
    style.size = size;
    style.color = 0xFF000000u;
    return style;
}

} // namespace in_game_notification

using namespace in_game_notification;

// ---- Life

void InGameNotification::init() {
    if (gInstance) {
        LOG_ERROR("InGameNotification is already inited!");
        return;
    }
    gInstance = std::make_unique<InGameNotification>();
}

void InGameNotification::destroy() {
    gInstance.reset();
}

InGameNotification* InGameNotification::get() {
    return gInstance.get();
}

InGameNotification::InGameNotification() {
    plist::Element* root = config::getNum() > static_cast<int>(kUIConfig) ? config::get(kUIConfig) : nullptr;
    const plist::Elem section = plist::Elem(root).getElem("notification");
    mTtl = configSeconds(section, "ttl", "3s");
    mAnimDelay = configSeconds(section, "anim_delay", "1s");
    mAnimTime = configSeconds(section, "anim_time", "1s");
    regEvent<game_event::Id::QuestProgressChanged>(
        [this](const quests::api::Quest* quest) { _onQuestProgress(quest); });
    regEvent(event::number(game_event::Id::PageState), [this](void* param) { _onPageEvent(param); });
}

InGameNotification::~InGameNotification() {
    mTimer.reset();
    _destroyToast();
}

// ---- Static calls

void InGameNotification::show(const char* text, const char* icon) {
    if (!text || !*text || !gInstance)
        return;
    Item item;
    item.type = Text;
    item.text = text;
    item.icon = icon ? icon : "";
    item.duration = gInstance->mTextDuration;
    gInstance->_enqueue(item);
}

void InGameNotification::setPaused(Type type, bool paused) {
    const int value = static_cast<int>(type);
    if (static_cast<unsigned>(value) > 1) {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid "
                                "Type"
                                " enum value!!!",
                               "value '%d'", value);
        return;
    }
    if (!gInstance)
        return;
    gInstance->mPaused[value] = paused;
    if (!paused && gInstance->mState == Idle)
        gInstance->_setState(ShowNext);
}

bool InGameNotification::isPaused(Type type) {
    const int value = static_cast<int>(type);
    return gInstance && value >= 0 && value < 2 && gInstance->mPaused[value];
}

void InGameNotification::setPausedAll(bool paused) {
    setPaused(Text, paused);
    setPaused(Quest, paused);
}

bool InGameNotification::canPassTouch(InputEvent& touch) {
    return !gInstance || !gInstance->mToast || !gInstance->mToast->dispatchTouch(touch);
}

// ---- Queue and events

void InGameNotification::_enqueue(const Item& item) {
    if (mState == Disabled)
        return;
    if (item.type == Text) {
        mQueue.insert(mQueue.begin(), item);
        _setState(ShowNext);
        return;
    }
    const auto same = std::find_if(mQueue.begin(), mQueue.end(), [&item](const Item& queued) {
        return queued.type == Quest && queued.questId == item.questId;
    });
    if (same != mQueue.end()) {
        same->start = std::min(same->start, item.start);
        same->current = static_cast<int>(
            std::max(static_cast<unsigned>(same->current), static_cast<unsigned>(item.current)));
    } else {
        mQueue.push_back(item);
    }
    if (mState == Idle)
        _setState(ShowNext);
}

void InGameNotification::_onQuestProgress(const quests::api::Quest* quest) {
    const std::optional<ui_lib::quests::QuestNumbers> numbers = ui_lib::quests::getNumbers(quest);
    if (!numbers || !isBasicTutorialPassed())
        return;
    // The quest's kind identifies it: the toast names it and leads to it.
    Item item;
    item.type = Quest;
    item.duration = mTtl;
    item.questId = static_cast<int>(numbers->type);
    item.current = static_cast<int>(numbers->counter);
    item.target = static_cast<int>(numbers->condition);
    item.actionValue = static_cast<int>(numbers->param);
    item.start = static_cast<int>(numbers->prevCounter);
    _enqueue(item);
}

void InGameNotification::_onPageEvent(void* param) {
    const auto* record = static_cast<const PageStateEvent*>(param);
    if (!record || !record->page || record->page->isPopup())
        return;
    if (record->state == kPageDestroyed) {
        ++mPageCounter;
        _setState(Disabled);
    } else if (record->state == kPageCreated) {
        if (mPageCounter > 1) {
            --mPageCounter;
            _setState(Disabled);
        } else {
            mPageCounter = 0;
            if (mState == Disabled)
                _setState(ShowNext);
        }
    }
}

// ---- States

void InGameNotification::_setState(State state) {
    mTimer.reset();
    mState = state;
    switch (state) {
    case Idle:
    case Disabled:
        _destroyToast();
        break;
    case ShowNext:
        _showNext();
        break;
    case Appearing:
        _appear();
        break;
    case Showing:
        _show();
        break;
    case Disappearing:
        _disappear();
        break;
    }
}

void InGameNotification::_showNext() {
    _destroyToast();
    const auto next =
        std::find_if(mQueue.begin(), mQueue.end(), [this](const Item& item) { return !mPaused[item.type]; });
    if (next == mQueue.end()) {
        _setState(Idle);
        return;
    }
    const Item item = *next;
    mQueue.erase(next);
    _createUI(item);
    mCurrent = item;
    _setState(Appearing);
}

void InGameNotification::_appear() {
    if (!mToast)
        return;
    mToast->setVisible(true);
    mToast->setPos(kHiddenPos, true);
    mToast->setFadeAlpha(0.0f, true);
    mWrapper = UIAffectorsWrapper::create(mToast, -1);
    if (!mWrapper) {
        _setState(Showing);
        return;
    }
    mWrapper->addAffector(new AlphaUIAffector(true, true, kSineOut, 0.0f, kAnimTime, 0.0f, 1.0f));
    mWrapper->addAffector(new PositionUIAffector(kHiddenPos, kShownPos, true, kLinear, 0.0f, kAnimTime));
    mWrapper->finishCallback = [this](UIAffectorsWrapper* wrapper) { _onWrapperFinished(wrapper, Showing); };
}

void InGameNotification::_show() {
    if (!mToast)
        return;
    mToast->setPos(kShownPos, true);
    mToast->setFadeAlpha(1.0f, true);
    mTimer = VantorTimer::create([this] { _setState(Disappearing); }, false, "InGameNotification",
                                 mCurrent.duration);
}

void InGameNotification::_disappear() {
    if (!mToast)
        return;
    mToast->setPos(kShownPos, true);
    mToast->setFadeAlpha(1.0f, true);
    mWrapper = UIAffectorsWrapper::create(mToast, -1);
    if (!mWrapper) {
        _setState(ShowNext);
        return;
    }
    mWrapper->addAffector(new AlphaUIAffector(true, true, kSineIn, 0.0f, kAnimTime, 1.0f, 0.0f));
    mWrapper->finishCallback = [this](UIAffectorsWrapper* wrapper) { _onWrapperFinished(wrapper, ShowNext); };
}

void InGameNotification::_onWrapperFinished(UIAffectorsWrapper* wrapper, State next) {
    if (wrapper != mWrapper)
        return;
    mWrapper = nullptr;
    const bool expected =
        (next == Showing && mState == Appearing) || (next == ShowNext && mState == Disappearing);
    _setState(expected ? next : Idle);
}

void InGameNotification::_destroyToast() {
    if (mWrapper)
        UIAffectorsWrapper::destroy(mWrapper);
    if (mToast) {
        mToast->destroy();
        mToast = nullptr;
    }
}

// ---- The toast's elements

void InGameNotification::_createUI(const Item& item) {
    _destroyToast();
    mToast = ui_tools::createElem("Root", kZOrder, UIElement::getScreen(), ui_tools::getDefaultAlign(),
                                  ui_tools::getDefaultAnchor());
    mToast->setAlignAndAnchor(1, 1);
    // A notice over every page for a moment: it covers what lies under it on purpose.
    mToast->getProp<UIPOverlay>();
    mToast->getProp<UIPScaledBg>()->setMaterials("text_area_2_%s", false, false);
    mToast->setVisible(false);
    if (item.type == Text)
        _createTextUI(item);
    else
        _createQuestUI(item);
}

void InGameNotification::_createTextUI(const Item& item) {
    const glm::vec2 size{546.0f, 81.0f};
    mToast->setSize(size);
    // The toast takes the touches that fall on it (a quest toast's button
    // does the same for its own).
    mToast->getProp<UIPTouchWall>();
    UIElement* row = ui_tools::createElem("TextBg", 2, mToast, 4, 4);
    UIPLayout* layout = row->getProp<UIPLayout>();
    layout->setMode(UIPLayout::Row);
    layout->setFitToContent(true);
    float width = size.x - 10.0f;
    if (!item.icon.empty()) {
        UIElement* icon = ui_tools::createElem("Icon", 0, row, 4, 4);
        icon->getProp<UIPImage>()->setMaterial(item.icon.data(), true);
        UIElement* spacer = ui_tools::createElem("Spacer", 0, row, 4, 4);
        spacer->setSize(glm::vec2(10.0f));
        width -= icon->getSize().x + 10.0f;
    }
    UIElement* text =
        ui_lib::text::create("Text", item.text.data(), glm::vec2(width, -3.0f),
                             textStyle(Font::Name::TahomaBold, Font::Size::S20), glm::vec2(0.0f), false);
    if (text) {
        row->addChild(text);
        text->getProp<UIPLayout>()->setMargins(0, 3, 0, 0);
    }
}

void InGameNotification::_createQuestUI(const Item& item) {
    mToast->setSize(glm::vec2(518.0f, 138.0f));
    UIElement* name = ui_lib::text::createWithUpdater(
        "Name",
        ui_lib::quests::getNameCallback(
            {static_cast<uint32_t>(item.questId), static_cast<uint32_t>(item.current),
             static_cast<uint32_t>(item.target), static_cast<uint32_t>(item.actionValue),
             static_cast<uint32_t>(item.start)}),
        glm::vec2(480.0f, -1.0f), textStyle(Font::Name::TahomaBold, Font::Size::S17), glm::vec2(0.0f, -37.0f),
        true);
    if (name)
        mToast->addChild(name);
    if (item.current >= item.target) {
        UIElement* collect = ui_lib::button::create(
            "IDS_MODE_MAP_COLLECT_REWARD", [this] { _runCollectAction(); }, glm::vec2(0.0f, 15.0f));
        if (collect)
            mToast->addChild(collect);
        return;
    }
    UIElement* desc = ui_lib::text::createLocalized(
        "Desc", "IDS_QUESTS_NOTIFICATION_DESC", glm::vec2(480.0f, -1.0f),
        textStyle(Font::Name::TahomaRegular, Font::Size::S15), glm::vec2(0.0f, -15.0f), true);
    if (desc)
        mToast->addChild(desc);
    UIElement* bar =
        ui_lib::progress_bar::createColor1(glm::vec2(457.0f, 23.0f), glm::vec2(0.0f, 26.0f), true, false);
    if (bar) {
        mToast->addChild(bar);
        ui_lib::progress_bar::initValue(static_cast<uint64_t>(std::max(item.start, 0)),
                                        static_cast<uint64_t>(std::max(item.target, 0)), bar);
        // In 64 bits: progress counts reach past what int × 100 holds.
        const unsigned percent = item.target > 0 ? static_cast<unsigned>(std::clamp<int64_t>(
                                                       int64_t{item.current} * 100 / item.target, 0, 100))
                                                 : 0u;
        if (UIAffectorsWrapper* fill = UIAffectorsWrapper::create(bar, -1))
            fill->addAffector(
                new ProgressBarUIAffector(percent, kSineOut, mAnimDelay, mAnimDelay + mAnimTime));
        UIElement* count = bar->getChildByPath("_content.Text");
        const std::string format = "%s<clr:#C6C6C6>/" + std::to_string(item.target) + "</clr>";
        if (UIAffectorsWrapper* counter = count ? UIAffectorsWrapper::create(count, -1) : nullptr)
            counter->addAffector(new CounterUIAffector(item.start, item.current, format.c_str(), kSineOut,
                                                       mAnimDelay, mAnimDelay + mAnimTime));
    }
    const int questId = item.questId;
    const int actionValue = item.actionValue;
    mToast->getProp<UIPButton>()->setClickCallback(
        [this, questId, actionValue] { _runQuestAction(questId, actionValue); });
}

// ---- Actions

void InGameNotification::_runQuestAction(int questId, int actionValue) {
    _setState(Disappearing);
    std::function<void()> action = ui_lib::quests::getProcessQuestCallback(
        static_cast<uint32_t>(questId), static_cast<uint32_t>(actionValue));
    if (!action)
        return;
    if (ui_lib::pages::isBattlePage(ui_tools::getActivePage())) {
        page_hooks::gotoPageAfterContext(kModeMapPage, UniParam<1024u>(action));
        return;
    }
    action();
}

void InGameNotification::_runCollectAction() {
    _setState(Disappearing);
    if (page_manager::findPopup(kStoryQuestsPopup))
        return;
    if (ui_lib::pages::isBattlePage(ui_tools::getActivePage())) {
        ui_popup_queue::add(kStoryQuestsPopup, ui_popup_queue::Priority{1});
        page_hooks::gotoPageAfterContext(kModeMapPage, UniParam<1024u>());
        return;
    }
    ui_lib::pages::closeAllPopups();
    ui_lib::pages::showPopup(kStoryQuestsPopup);
}
