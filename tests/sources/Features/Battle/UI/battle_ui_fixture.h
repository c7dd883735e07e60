// The battle UI over an entered owner: the popup bases and UI library of the
// shared popups' fixture, a record of the battle popups opened by name (type
// id of the parameter, its page pointer, its listener), and the toasts shown.
// Main thread of the test only; the page manager owns the popups.
#pragma once

#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonApi/Feature/Feature.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/Battle/UI/BattleUIContext.h"
#include "tests/sources/CommonUI/popup_context.h"

#include <string>
#include <vector>

namespace battle_ui_test {

struct OpenedPopup {
    std::string name;
    unsigned typeId = 0;
    // Only for a parameter holding a page pointer.
    battle::ui::VYXBattlePage* page = nullptr;
    PopupListener* listener = nullptr;
};

inline std::vector<OpenedPopup>& openedPopups() {
    static std::vector<OpenedPopup> opened;
    return opened;
}

// The names the battle UI contexts open.
inline constexpr const char* kRecordedPopups[] = {
    "BattleDebriefingDefeatPopup",       "BattleDebriefingVictoryPopup",  "VYXDebriefingDefeatPopup",
    "CampaignFactionBattleVictoryPopup", "SingleArenaBattleDefeatPopup",  "SingleArenaBattleVictoryPopup",
    "RatingArenaBattleDefeatPopup",      "RatingArenaBattleVictoryPopup",
};

template <int Index> class RecordingPopup : public PopupPage {
public:
    bool _validateCreationParam(Params& params) override {
        OpenedPopup opened{kRecordedPopups[Index], params.getTypeId()};
        if (params.holds<battle::ui::VYXBattlePage*>())
            opened.page = params.getValue<battle::ui::VYXBattlePage*>();
        openedPopups().push_back(opened);
        return true;
    }
};

class BattleUITest : public popup_test::PopupInContext {
protected:
    void SetUp() override {
        PopupInContext::SetUp();
        openedPopups().clear();
    }
    void TearDown() override {
        battle::ui::BattleUIContext::destroyInstance();
        PopupInContext::TearDown();
    }
    // The listener of each popup open now, bottom first, into the record.
    static void readListeners() {
        std::vector<OpenedPopup>& opened = openedPopups();
        const unsigned count = page_manager::getPopupsCount();
        EXPECT_EQ(count, opened.size());
        for (unsigned i = 0; i < count && i < opened.size(); ++i)
            opened[i].listener = page_manager::getPopupListener(page_manager::getPopup(i, false));
    }
};

} // namespace battle_ui_test
