// The war base UI library's tests: the entered war base under real popups
// (the game's fonts, the UI library, the page bases' toolkit hooks), the HUD's
// atlas, a completed tutorial, popups that record how they were opened, and
// readers for toasts and drawn texts. Main thread of the test only.
#pragma once

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/text/tolmar_freetype.h"
#include "TolmarEngine/native/tools/string_tools.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/CommonUI/YesNoDialog.h"
#include "sources/CommonUI/common_popups.h"
#include "sources/Features/Shop/UI/ShopByHard/ShopByHardPopup.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library_ribbons.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/sources/Features/WarBase/Api/war_base_fixture.h"
#include "tests/support/game/recording_popup.h"
#include "tests/support/game/ui_library_start.h"

#include <string>
#include <vector>

namespace war_base_ui_test {

using tutorial_logic::api::TutorialLogic;
using war_base_test::Building;
using war_base_test::WarBase;

// How a recorded popup was opened.
struct Opened {
    std::string name;
    Page::Params params;
    PopupListener* listener = nullptr;
};

// A popup opened by name that only records its opening.
class RecordingPopup : public PopupPage {
public:
    static std::vector<Opened>& opened() {
        static std::vector<Opened> list;
        return list;
    }
    bool _validateCreationParam(Params& params) override {
        opened().push_back({getName(), params, page_manager::getPopupListener(this)});
        return true;
    }
};

// A plain full page under the popups: toasts show only over a page.
class HostPage : public BasePage {
public:
    int _getAtlasesSet() override { return 0; }
    gameAPI::context::Mode getContextMode() override { return gameAPI::context::Mode::Owner; }
    UIElement* _createRootElem(const Params&) override { return ui_tools::createPageRootElem(getName()); }
};

inline PageCreatorWithPacks<HostPage> gHostPageCreator{"WarBaseUIHostPage"};
inline PopupCreator<game_test::RecordingPopupFor<shop::ui::ShopByHardPopup, RecordingPopup>>
    gShopByHardCreator{"ShopByHardPopup", {3, 3}};

// The code points of the text rendered last, as UTF-8.
inline std::string drawnText() {
    std::string out;
    for (uint32_t c : textRenderer::getDrawnCodePoints())
        string_tools::appendUtf8(out, c);
    return out;
}

class WarBaseUITest : public war_base_test::WarBaseTestOn<game_test::ContextWithFontsTest> {
protected:
    void SetUp() override {
        WarBaseTestOn::SetUp();
        common_ui::registerPopups();
        ASSERT_NO_FATAL_FAILURE(game_test::startUILibrary());
        ASSERT_TRUE(Material::loadAtlas("warbase_hud", "packs/features/warbase_hud", file::stData));
        PopupPage::installToolkitHooks();
        TutorialLogic::testing::create()->setCompleted(true);
        RecordingPopup::opened().clear();
        ui_tools::testing::forgetOpenedByCampaign();
        page_manager::gotoPage("WarBaseUIHostPage", Page::Params());
        runFrames(5);
        ASSERT_NE(page_manager::getCurrentPage(), nullptr);
    }
    void TearDown() override {
        page_manager::shutdown();
        page_manager::init();
        PopupPage::removeToolkitHooks();
        TutorialLogic::testing::remove();
        Material::unloadAtlas("warbase_hud");
        game_test::stopUILibrary();
        RecordingPopup::opened().clear();
        ui_tools::testing::forgetOpenedByCampaign();
        WarBaseTestOn::TearDown();
    }

    // The entered base with its tutorial behind the player, so pages take input.
    WarBase& enterBase(const char* text = war_base_test::kBase) {
        WarBase& base = WarBaseTestOn::enterBase(text);
        TutorialLogic::get()->setCompleted(true);
        return base;
    }

    void runFrames(int count) {
        for (int i = 0; i < count; ++i)
            frame();
    }

    // Text toasts on screen and waiting, newest first; empty without any.
    static std::vector<std::string> toasts() {
        std::vector<std::string> texts;
        const InGameNotification* toaster = InGameNotification::get();
        if (!toaster)
            return texts;
        for (const InGameNotification::Item& item : toaster->getQueue())
            texts.emplace_back(item.text.data());
        if (toaster->getToast())
            texts.emplace_back(toaster->getCurrentItem().text.data());
        return texts;
    }

    // A fresh toaster, enabled over the page on screen.
    static void clearToasts() {
        InGameNotification::destroy();
        InGameNotification::init();
        PageStateEvent record{page_manager::getCurrentPage(), 0};
        event::send<game_event::Id::PageState>(&record);
    }

    // A remote config from the body of a plist's root dictionary.
    static void installConfig(unsigned index, const std::string& body) {
        const std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>" +
                                body + "</dict></plist>";
        plist::Element* root = plist::loadFromMemory(xml.data(), static_cast<unsigned>(xml.size()));
        ASSERT_NE(root, nullptr);
        ASSERT_TRUE(config::set(index, root, nullptr));
    }

    static YesNoDialog* topDialog() { return dynamic_cast<YesNoDialog*>(page_manager::getPopup(0, true)); }
};

} // namespace war_base_ui_test
