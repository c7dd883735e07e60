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
};

PageManager _;

int findPopupIndex(const Page* popup) {
    for (int i = int(_.popups.size()) - 1; i >= 0; --i)
        if (_.popups[unsigned(i)].page == popup)
            return i;
    return -1;
}

void _destroyPage(Page* page) {
    if (!page)
        return;
    page->release();
    if (auto* listener = dynamic_cast<PopupListener*>(page))
        for (PopupEntry& entry : _.popups)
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
    TOLMAR_ASSERT(!_.pageToGo);
    closePopups(true, true);
    _destroyPage(_.basePage);
    _.basePage = nullptr;
    _.currentParams = _.pageToGoParams;
    _.pageToGo = createPage(_.pageToGoName.data());
    if (_.pageToGo && !_.pageToGo->init(_.pageToGoParams)) {
        _destroyPage(_.pageToGo);
        _.pageToGo = nullptr;
    }
    _.pageToGoName.clear();
    _.pageToGoParams.clear();
    return _.pageToGo != nullptr;
}

// Popups from the top down; false when a blocking popup stopped the walk.
bool updatePopups(float dt) {
    for (int i = int(_.popups.size()) - 1; i >= 0; --i) {
        const PopupEntry& entry = _.popups[unsigned(i)];
        const bool blocking = entry.blocking;
        entry.page->update(dt);
        if (blocking)
            return false;
        // A popup that closed popups from its update ends the walk.
        if (_.popups.size() <= unsigned(i))
            break;
    }
    return true;
}

} // namespace

void init() {
    _.basePage = nullptr;
    _.pageToGo = nullptr;
    _.pageToGoName.clear();
    _.pageToGoParams.clear();
    _.currentParams.clear();
    _.popups.clear();
    _.inputBlocked = false;
    vary::addHandler(update, kPageQueue);
    event::regHandler(event::Id::Touches, _onInputEvent);
    event::regHandler(event::Id::BackAction, _onInputEvent);
    Page::clearAtlases();
}

void shutdown() {
    vary::removeHandler(update);
    event::unregHandler(event::Id::Touches, _onInputEvent);
    event::unregHandler(event::Id::BackAction, _onInputEvent);
    while (!_.popups.empty()) {
        Page* page = _.popups[_.popups.size() - 1].page;
        _.popups.popBack();
        _destroyPage(page);
    }
    _destroyPage(_.basePage);
    _destroyPage(_.pageToGo);
    _.basePage = nullptr;
    _.pageToGo = nullptr;
    _.pageToGoName.clear();
    _.pageToGoParams.clear();
    _.currentParams.clear();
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
    _.pageToGoName = name;
    _.pageToGoParams = params;
}

void update(float dt) {
    if (!_.pageToGoName.empty() && app::isActive() && switchPage()) {
        _.basePage = _.pageToGo;
        _.pageToGo = nullptr;
    }
    if (updatePopups(dt) && _.basePage)
        _.basePage->update(dt);
    if (const char* message = notification::getPushNotification()) {
        Page* top = getTopPage();
        if (top && top->onPushNotification(message))
            notification::popPushNotification();
    }
}

void showPopup(const char* name, const Page::Params* params, bool blocking, PopupListener* listener) {
    if (!TOLMAR_SOFT_ASSERT(_.popups.canAdd()))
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
    PopupEntry& entry = _.popups.pushBack();
    entry.page = page;
    entry.blocking = blocking;
    entry.listener = listener;
    entry.result.clear();
    if (!page->init(params ? *params : Page::Params())) {
        const int index = findPopupIndex(page);
        if (index >= 0)
            _.popups.removeAt(unsigned(index), true);
        _destroyPage(page);
    }
}

void closePopup(Page* popup) {
    const int index = findPopupIndex(popup);
    if (index < 0)
        return;
    PopupEntry entry = _.popups[unsigned(index)];
    _.popups.removeAt(unsigned(index), true);
    closeEntry(std::move(entry), false);
}

void closePopups(bool all, bool silent) {
    SimpleArray<PopupEntry, kMaxPopups> closing;
    while (!_.popups.empty()) {
        closing.add(_.popups[_.popups.size() - 1]);
        _.popups.popBack();
        if (!all)
            break;
    }
    for (PopupEntry& entry : closing)
        closeEntry(entry, silent);
}

void setPopupResult(Page* popup, const Page::Params& result) {
    const int index = findPopupIndex(popup);
    if (index >= 0)
        _.popups[unsigned(index)].result = result;
}

bool setPopupListener(Page* popup, PopupListener* listener) {
    const int index = findPopupIndex(popup);
    if (index < 0)
        return false;
    _.popups[unsigned(index)].listener = listener;
    return true;
}

PopupListener* getPopupListener(Page* popup) {
    const int index = findPopupIndex(popup);
    return index < 0 ? nullptr : _.popups[unsigned(index)].listener;
}

Page* getTopPage() {
    if (!_.popups.empty())
        return _.popups[_.popups.size() - 1].page;
    return getCurrentPage();
}

Page* getCurrentPage() {
    return _.pageToGo ? _.pageToGo : _.basePage;
}

bool isChangingPage() {
    return !_.pageToGoName.empty() || _.pageToGo;
}

const char* getPageToGoName() {
    return _.pageToGoName.data();
}

bool isPopupShown(const Page* popup) {
    return findPopupIndex(popup) >= 0;
}

unsigned getPopupsCount() {
    return _.popups.size();
}

Page* getPopup(unsigned index, bool fromTop) {
    if (index >= _.popups.size())
        return nullptr;
    return _.popups[fromTop ? _.popups.size() - 1 - index : index].page;
}

Page* findPopup(const char* name) {
    if (!name)
        return nullptr;
    for (const PopupEntry& entry : _.popups)
        if (entry.page->getName() == name)
            return entry.page;
    return nullptr;
}

void setInputBlocked(bool blocked) {
    _.inputBlocked = blocked;
}

void _onInputEvent(unsigned short id, void* data) {
    if (_.inputBlocked)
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
    Page* target = _.popups.empty() ? _.basePage : _.popups[_.popups.size() - 1].page;
    if (target && target->isInputEnabled(touch))
        target->onTouch(*touch);
}

} // namespace page_manager
