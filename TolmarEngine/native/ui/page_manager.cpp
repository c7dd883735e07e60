#include "TolmarEngine/native/ui/page_manager.h"

#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/common/notification.h"
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/tools/simple_array.h"
#include "TolmarEngine/native/ui/PagePrerequisites.h"

namespace page_manager {
namespace {

constexpr int kPageQueue = 0;

struct PopupEntry {
    Page* page = nullptr;
    bool blocking = false;
    PopupListener* listener = nullptr;
    Page::Params result;
};

struct PageManager {
    Page* basePage = nullptr;
    Page* pageToGo = nullptr;
    String pageToGoName;
    Page::Params pageToGoParams;
    Page::Params currentParams;
    SimpleArray<PopupEntry, kMaxPopups> popups;
    bool inputBlocked = false;
    // The page or popup the fingers down now first touched, while any is
    // down: their moves and their lift go to it alone, never to a page that
    // replaced it or a popup that opened over it. Null once it is gone.
    Page* touchedPage = nullptr;
    bool fingersDown = false;
    // Between init and shutdown; the game stops the page manager before the
    // engine's own stop does, so the second stop finds nothing to do.
    bool running = false;
};

PageManager gPageManager;

int findPopupIndex(const Page* popup) {
    for (int i = int(gPageManager.popups.size()) - 1; i >= 0; --i)
        if (gPageManager.popups[unsigned(i)].page == popup)
            return i;
    return -1;
}

void _destroyPage(Page* page) {
    if (!page)
        return;
    page->release();
    if (gPageManager.touchedPage == page)
        gPageManager.touchedPage = nullptr;
    if (auto* listener = dynamic_cast<PopupListener*>(page))
        for (PopupEntry& entry : gPageManager.popups)
            if (entry.listener == listener)
                entry.listener = nullptr;
    delete page;
}

void closeEntry(PopupEntry entry, bool silent) {
    const std::string name = entry.page->getName();
    _destroyPage(entry.page);
    if (!silent && entry.listener)
        entry.listener->onPopupClosed(name, entry.result);
}

// The switch of step 1 of update; true when a page was made.
bool switchPage() {
    TOLMAR_ASSERT(!gPageManager.pageToGo);
    closePopups(true, true);
    _destroyPage(gPageManager.basePage);
    gPageManager.basePage = nullptr;
    gPageManager.currentParams = gPageManager.pageToGoParams;
    gPageManager.pageToGo = createPage(gPageManager.pageToGoName.data());
    if (gPageManager.pageToGo && !gPageManager.pageToGo->init(gPageManager.pageToGoParams)) {
        _destroyPage(gPageManager.pageToGo);
        gPageManager.pageToGo = nullptr;
    }
    gPageManager.pageToGoName.clear();
    gPageManager.pageToGoParams.clear();
    return gPageManager.pageToGo != nullptr;
}

// Popups from the top down; false when a blocking popup stopped the walk.
bool updatePopups(float dt) {
    for (int i = int(gPageManager.popups.size()) - 1; i >= 0; --i) {
        const PopupEntry& entry = gPageManager.popups[unsigned(i)];
        const bool blocking = entry.blocking;
        entry.page->update(dt);
        if (blocking)
            return false;
        // A popup that closed popups from its update ends the walk.
        if (gPageManager.popups.size() <= unsigned(i))
            break;
    }
    return true;
}

} // namespace

void init() {
    gPageManager.basePage = nullptr;
    gPageManager.pageToGo = nullptr;
    gPageManager.pageToGoName.clear();
    gPageManager.pageToGoParams.clear();
    gPageManager.currentParams.clear();
    gPageManager.popups.clear();
    gPageManager.inputBlocked = false;
    gPageManager.touchedPage = nullptr;
    gPageManager.fingersDown = false;
    vary::addHandler(update, kPageQueue);
    event::regHandler(event::Id::Touches, _onInputEvent);
    event::regHandler(event::Id::BackAction, _onInputEvent);
    Page::clearAtlases();
    gPageManager.running = true;
}

void shutdown() {
    if (!gPageManager.running)
        return;
    gPageManager.running = false;
    vary::removeHandler(update);
    event::unregHandler(event::Id::Touches, _onInputEvent);
    event::unregHandler(event::Id::BackAction, _onInputEvent);
    while (!gPageManager.popups.empty()) {
        Page* page = gPageManager.popups[gPageManager.popups.size() - 1].page;
        gPageManager.popups.popBack();
        _destroyPage(page);
    }
    _destroyPage(gPageManager.basePage);
    _destroyPage(gPageManager.pageToGo);
    gPageManager.basePage = nullptr;
    gPageManager.pageToGo = nullptr;
    gPageManager.pageToGoName.clear();
    gPageManager.pageToGoParams.clear();
    gPageManager.currentParams.clear();
    Page::unloadAllAtlases();
}

Page* createPage(const char* name) {
    PageCreator* creator = name ? PagePrerequisites::findByName(name) : nullptr;
    if (!creator) {
        LOG_ERROR("Error: Couldn't create page by name '%s'", name ? name : "null");
        return nullptr;
    }
    Page* page = creator->create();
    page->setCreator(creator);
    const config::ConfigMask required = page->getRequiredContent();
    if (required.bits[0] != 0 || required.bits[1] != 0)
        config::processDownloaded(required);
    return page;
}

void gotoPage(const char* name, const Page::Params& params) {
    TOLMAR_ASSERT(name && *name);
    gPageManager.pageToGoName = name;
    gPageManager.pageToGoParams = params;
}

void update(float dt) {
    if (!gPageManager.pageToGoName.empty() && app::isActive() && switchPage()) {
        gPageManager.basePage = gPageManager.pageToGo;
        gPageManager.pageToGo = nullptr;
    }
    if (updatePopups(dt) && gPageManager.basePage)
        gPageManager.basePage->update(dt);
    if (const char* message = notification::getPushNotification()) {
        Page* top = getTopPage();
        if (top && top->onPushNotification(message))
            notification::popPushNotification();
    }
}

void showPopup(const char* name, const Page::Params* params, bool blocking, PopupListener* listener) {
    if (!TOLMAR_SOFT_ASSERT(gPageManager.popups.canAdd()))
        return;
    Page* page = createPage(name);
    if (!page) {
        LOG_ERROR("Fail to create page with name '%s'!  Do you forget to register it or may be cpp is not in "
                  "project?",
                  name ? name : "null");
        // The check's text is part of its report.
        // clang-format off
        TOLMAR_SOFT_ASSERT_MSG(!"Fail to create popup page! Do you forget to register it or may be cpp is not in project?", "Name: '%s'", name ? name : "null");
        // clang-format on
        return;
    }
    PopupEntry& entry = gPageManager.popups.pushBack();
    entry.page = page;
    entry.blocking = blocking;
    entry.listener = listener;
    entry.result.clear();
    if (!page->init(params ? *params : Page::Params())) {
        const int index = findPopupIndex(page);
        if (index >= 0)
            gPageManager.popups.removeAt(unsigned(index), true);
        _destroyPage(page);
    }
}

void closePopup(Page* popup) {
    const int index = findPopupIndex(popup);
    if (index < 0)
        return;
    PopupEntry entry = gPageManager.popups[unsigned(index)];
    gPageManager.popups.removeAt(unsigned(index), true);
    closeEntry(std::move(entry), false);
}

void closePopups(bool all, bool silent) {
    SimpleArray<PopupEntry, kMaxPopups> closing;
    while (!gPageManager.popups.empty()) {
        closing.add(gPageManager.popups[gPageManager.popups.size() - 1]);
        gPageManager.popups.popBack();
        if (!all)
            break;
    }
    for (PopupEntry& entry : closing)
        closeEntry(entry, silent);
}

void setPopupResult(Page* popup, const Page::Params& result) {
    const int index = findPopupIndex(popup);
    if (index >= 0)
        gPageManager.popups[unsigned(index)].result = result;
}

bool setPopupListener(Page* popup, PopupListener* listener) {
    const int index = findPopupIndex(popup);
    if (index < 0)
        return false;
    gPageManager.popups[unsigned(index)].listener = listener;
    return true;
}

PopupListener* getPopupListener(Page* popup) {
    const int index = findPopupIndex(popup);
    return index < 0 ? nullptr : gPageManager.popups[unsigned(index)].listener;
}

Page* getTopPage() {
    if (!gPageManager.popups.empty())
        return gPageManager.popups[gPageManager.popups.size() - 1].page;
    return getCurrentPage();
}

Page* getCurrentPage() {
    return gPageManager.pageToGo ? gPageManager.pageToGo : gPageManager.basePage;
}

bool isChangingPage() {
    return !gPageManager.pageToGoName.empty() || gPageManager.pageToGo;
}

const char* getPageToGoName() {
    return gPageManager.pageToGoName.data();
}

bool isPopupShown(const Page* popup) {
    return findPopupIndex(popup) >= 0;
}

unsigned getPopupsCount() {
    return gPageManager.popups.size();
}

Page* getPopup(unsigned index, bool fromTop) {
    if (index >= gPageManager.popups.size())
        return nullptr;
    return gPageManager.popups[fromTop ? gPageManager.popups.size() - 1 - index : index].page;
}

Page* findPopup(const char* name) {
    if (!name)
        return nullptr;
    for (const PopupEntry& entry : gPageManager.popups)
        if (entry.page->getName() == name)
            return entry.page;
    return nullptr;
}

void setInputBlocked(bool blocked) {
    gPageManager.inputBlocked = blocked;
}

bool isInputBlocked() {
    return gPageManager.inputBlocked;
}

void _onInputEvent(unsigned short id, void* data) {
    if (gPageManager.inputBlocked)
        return;
    if (id == event::number(event::Id::BackAction)) {
        auto* input = event::payload<event::Id::BackAction>(data);
        Page* top = getTopPage();
        if (top && top->isInputEnabled(input))
            top->onBackButtonPressed();
        return;
    }
    InputEvent* touch = event::payload<event::Id::Touches>(data);
    if (!touch || (touch->changed.count == 0 && touch->kind <= 2))
        return;
    Page* target = gPageManager.popups.empty() ? gPageManager.basePage
                                               : gPageManager.popups[gPageManager.popups.size() - 1].page;
    // Lifting the last finger ends the gesture, whoever takes it.
    const bool lastLifted = touch->kind == 2 && touch->changed.count >= touch->all.count;
    if (touch->kind == 0 && !gPageManager.fingersDown) {
        gPageManager.touchedPage = target;
        gPageManager.fingersDown = true;
    } else if (touch->kind <= 2 && gPageManager.fingersDown && target != gPageManager.touchedPage) {
        target = nullptr;
    }
    if (lastLifted)
        gPageManager.fingersDown = false;
    if (target && target->isInputEnabled(touch))
        target->onTouch(*touch);
}

} // namespace page_manager
