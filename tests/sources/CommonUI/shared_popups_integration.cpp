// The set-name and languages popups over a profile entered through real
// libcurl at the loopback fixture server: the rename the server receives,
// decoded by protoc, and the chosen language in the settings action it
// records.
#include "TolmarEngine/native/common/localization.h"
#include "TolmarEngine/native/ui/elems/props/UIPTextEdit.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonUI/LanguagesPopup.h"
#include "sources/CommonUI/common_popups.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/PlayerInfo/UI/AnotherPlayerInfoPopup.h"
#include "sources/Features/PlayerInfo/UI/SetNamePopup.h"
#include "sources/Profile/PlayerSettings.h"
#include "tests/sources/CommonUI/popup_test_tools.h"
#include "tests/sources/Context/Protocol/Proto/proto_test_tools.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/context_loopback.h"
#include "tests/support/game/game_fonts.h"
#include "tests/support/game/ui_library_start.h"

#include <optional>
#include <string>

namespace shared_popups_integration {
namespace {

namespace context = gameAPI::context;

constexpr const char* kSetNamePath = "/proto_gs_api/owner/set_name";

struct NameEvents : event::SmartListener {
    int names = 0;
    NameEvents() {
        regEvent<game_event::Id::PlayerNameChanged>([this] { ++names; });
    }
};

class PopupsLoopback : public game_test::ContextLoopback {
protected:
    void adjustStart(app::InitParams& params) override {
        game_test::linkBundleWithFonts(mBundle);
        std::snprintf(params.dataPath, sizeof(params.dataPath), "%s", mBundle.path().c_str());
    }
    void SetUp() override {
        ContextLoopback::SetUp();
        common_ui::registerPopups();
        player_info::ui::registerPopups();
        ASSERT_NO_FATAL_FAILURE(game_test::loadGameFonts());
        ASSERT_NO_FATAL_FAILURE(game_test::startUILibrary());
        PopupPage::installToolkitHooks();
        popup_test::recordTextFields();
        ASSERT_NO_FATAL_FAILURE(startContext());
        ASSERT_NO_FATAL_FAILURE(enter());
    }
    void TearDown() override {
        page_manager::shutdown();
        page_manager::init();
        PopupPage::removeToolkitHooks();
        game_test::stopUILibrary();
        platform::clearAll();
        ContextLoopback::TearDown();
    }

    void enter() {
        std::optional<context::Result> result;
        ASSERT_TRUE(context::request(context::Mode::Owner,
                                     [&](context::Result got, context::Mode, const GSProtocol::Response*,
                                         const std::string&) { result = got; }));
        ASSERT_TRUE(pumpUntil([&] { return result.has_value(); }));
        ASSERT_EQ(result, context::Result::OK);
        ASSERT_TRUE(context::switchToRequestedMode());
    }
    // Opens the popup and lets its open effect end.
    template <class T> T* openPopup() {
        if (!PopupPage::show(T::getPageName(), nullptr))
            return nullptr;
        T* popup = dynamic_cast<T*>(page_manager::getPopup(0, true));
        for (int i = 0; i < 20; ++i)
            frames.frame();
        return popup;
    }
    static std::string decoded(const std::string& type, const std::string& bytes) {
        const auto text = proto_test::Protoc::decode(type, "owner.proto", bytes);
        EXPECT_TRUE(text.has_value()) << type;
        return text.value_or("");
    }

    oracle::TempDir mBundle;
};

TEST_F(PopupsLoopback, TheServerReceivesTheNewNameAndTheAccountKeepsIt) {
    NameEvents events;
    SetNamePopup* popup = openPopup<SetNamePopup>();
    ASSERT_NE(popup, nullptr);
    UIElement* field = popup->getRoot()->findChild("TextEdit");
    EXPECT_STREQ(field->getProp<UIPTextEdit>()->getText(), "Kestrel");
    test_support::tap(field->getParent());
    ASSERT_NE(popup_test::openTextField(), nullptr);
    popup_test::openTextField()->onEditEnd("  Iron Wolf ", true);
    test_support::tap(popup->getRoot()->getChildByPath("Skin.Button"));

    ASSERT_TRUE(pumpUntil([] { return page_manager::getPopupsCount() == 0; }));
    const auto records = recordsOf(kSetNamePath);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(decoded("proto_vantor.OwnerSetNameRequest", messageOf(records[0])), "name: \"Iron Wolf\"\n");
    EXPECT_STREQ(PlayerProfile::getInstance()->getAccount().getDisplayName(), "Iron Wolf");
    EXPECT_EQ(events.names, 1);
}

TEST_F(PopupsLoopback, TheServerRecordsTheChosenLanguageWithTheSettings) {
    popup_test::enableAllLanguages();
    LanguagesPopup* popup = openPopup<LanguagesPopup>();
    ASSERT_NE(popup, nullptr);
    UIElement* german = nullptr;
    for (const auto& [language, row] : popup->getRows())
        if (language == 2)
            german = row;
    ASSERT_NE(german, nullptr);
    test_support::tap(german);
    test_support::tap(popup->getRoot()->getChildByPath("Skin.Button"));
    ASSERT_TRUE(pumpUntil([] { return page_manager::getPopupsCount() == 0; }));
    EXPECT_EQ(localization::getLanguage(), 2);

    PlayerSettings::get()->sendIfChanged();
    gameAPI::protocol::flushUserActions();
    ASSERT_TRUE(pumpUntil([this] { return !recordsOf(game_test::kApplyPath).empty(); }));
    const auto records = recordsOf(game_test::kApplyPath);
    ASSERT_EQ(records.size(), 1u);
    const std::string text = decoded("proto_vantor.ApplyOwnerActionRequest", messageOf(records[0]));
    EXPECT_NE(text.find("set_settings {\n      settings {\n        language: \"german\"\n"),
              std::string::npos)
        << text;
}

} // namespace
} // namespace shared_popups_integration
