#include "sources/Features/IdleQuests/UI/IdleQuestsPopup.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonUI/BasePage.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Context/context.h"
#include "sources/Context/page_hooks.h"
#include "sources/Tools/UI/ui_popup_queue.h"

namespace idle_quests::ui {
namespace {

constexpr const char* kModeMapPage = "ModeMapPage";
constexpr float kFadeTime = 0.3f;
constexpr ui_popup_queue::Priority kOrdinary{1};

} // namespace

void IdleQuestsPopup::open() {
    const gameAPI::Feature* iq = gameAPI::context::getFeatureByType(gameAPI::Feature::Type::IdleQuests);
    // clang-format off
    if (!iq && !TOLMAR_SOFT_ASSERT(!"Fail to " "iq != nullptr"" !!!"))
        return;
    // clang-format on
    if (iq->isOutOfDate()) {
        ui_popup_queue::add("ChooseGameModePopup", kOrdinary);
        page_hooks::gotoPageAfterContext(kModeMapPage, UniParam<1024u>());
        return;
    }
    const bool allowed = iq->isUnlockConditionMet();
    const Page* page = page_manager::getCurrentPage();
    if (page && page->getName() != kModeMapPage) {
        if (allowed)
            ui_popup_queue::add(kPageName, kOrdinary);
        BasePage::changePage(kModeMapPage, Page::Params(), kFadeTime);
        return;
    }
    if (allowed)
        PopupPage::show(kPageName, nullptr);
}

} // namespace idle_quests::ui
