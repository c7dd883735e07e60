#include "sources/page_context/storage_notice.h"

#include "TolmarEngine/native/core/damaged_files.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/core/unsaved_files.h"
#include "TolmarEngine/native/tools/Timer.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonUI/YesNoDialog.h"
#include "sources/Context/context.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/VantorTimer.h"

#include <algorithm>
#include <deque>
#include <vector>

namespace storage_notice {
namespace {

constexpr float kCheckSeconds = 1.0f;

struct Notice {
    const char* title;
    const char* text;
};
constexpr Notice kDamagedPurchases{"IDS_APP_DAMAGED_PURCHASES_TITLE", "IDS_APP_DAMAGED_PURCHASES_TEXT"};
constexpr Notice kDamagedSave{"IDS_APP_DAMAGED_SAVE_TITLE", "IDS_APP_DAMAGED_SAVE_TEXT"};
constexpr Notice kStorageFull{"IDS_APP_STORAGE_FULL_TITLE", "IDS_APP_STORAGE_FULL_TEXT"};

// Outlives the page context's restarts: nothing is told twice.
struct Told {
    size_t damaged = 0;
    // A file is left unsaved: told once, and again only after every such
    // file was written since.
    bool unsaved = false;
    std::deque<Notice> waiting;
};
Told gTold;
Timer::Owner gTimer;

void gather() {
    const std::vector<damaged_files::File> damaged = damaged_files::list();
    for (size_t i = std::min(gTold.damaged, damaged.size()); i < damaged.size(); ++i)
        gTold.waiting.push_back(damaged[i].holds == damaged_files::Holds::Purchases ? kDamagedPurchases
                                                                                    : kDamagedSave);
    gTold.damaged = damaged.size();
    const bool unsaved = !unsaved_files::list().empty();
    if (unsaved && !gTold.unsaved)
        gTold.waiting.push_back(kStorageFull);
    gTold.unsaved = unsaved;
}

// Over a page the player stands on, never over another popup or a page on
// its way in.
bool canShow() {
    return gameAPI::context::isReady() && page_manager::getCurrentPage() && !page_manager::isChangingPage() &&
           page_manager::getPopupsCount() == 0;
}

void check() {
    gather();
    if (gTold.waiting.empty() || !canShow())
        return;
    const Notice notice = gTold.waiting.front();
    gTold.waiting.pop_front();
    // What the player lost the use of belongs in the run's log too.
    LOG_WARNING("Telling the player: %s\n", ui_tools::localize(notice.title));
    YesNoDialog::DialogButton button(3, "IDS_COMMON_BUTTON_OK");
    YesNoDialog::PopupParam param(0, notice.title, notice.text, &button, 1, false, true);
    PopupPage::show(ForceYesNoDialog::getPageName(), UniParam<1024u>(&param), nullptr);
}

} // namespace

void start() {
    gTimer = VantorTimer::create(check, true, "storage_notice", kCheckSeconds);
}

void stop() {
    gTimer.reset();
}

} // namespace storage_notice
