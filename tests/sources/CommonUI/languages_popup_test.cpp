// The languages popup over an entered profile: the rows of the available
// languages, switching live and back, OK keeping the choice and the settings
// action that reports it, a tap on the selected row, and the list scrolled to
// the current language.
#include "TolmarEngine/native/common/localization.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "sources/CommonUI/LanguagesPopup.h"
#include "sources/Context/Protocol/Proto/user_actions.pb.h"
#include "sources/Profile/PlayerSettings.h"
#include "tests/sources/CommonUI/popup_context.h"
#include "tests/sources/CommonUI/popup_test_tools.h"

#include <string>
#include <vector>

namespace languages_popup_test {
namespace {

constexpr int kEnglish = 0, kGerman = 2, kPolish = 14;

class Languages : public popup_test::PopupInContext {
protected:
    void SetUp() override {
        PopupInContext::SetUp();
        event::regHandler(event::Id::LanguageChanged, countChange);
        ASSERT_NO_FATAL_FAILURE(enterOwner());
        changes() = 0;
    }
    void TearDown() override {
        event::unregHandler(event::Id::LanguageChanged, countChange);
        PopupInContext::TearDown();
    }
    static int& changes() {
        static int count = 0;
        return count;
    }
    static void countChange(unsigned short, void*) { ++changes(); }

    static std::vector<int> rowLanguages(const LanguagesPopup* popup) {
        std::vector<int> out;
        for (const auto& [language, row] : popup->getRows())
            out.push_back(language);
        return out;
    }
    static UIElement* rowOf(const LanguagesPopup* popup, int language) {
        for (const auto& [rowLanguage, row] : popup->getRows())
            if (rowLanguage == language)
                return row;
        return nullptr;
    }
    static bool shownSelected(const UIElement* row) {
        return row->getChild("Select")->isVisible() && !row->getChild("Normal")->isVisible();
    }
    static PlayerSettings& settings() { return *PlayerSettings::get(); }
};

TEST_F(Languages, OnlyEnglishGivesOneSelectedRow) {
    LanguagesPopup* popup = openPopup<LanguagesPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(rowLanguages(popup), std::vector<int>({kEnglish}));
    EXPECT_TRUE(shownSelected(popup->getRows()[0].second));
    EXPECT_FALSE(settings().isChanged());
    EXPECT_EQ(changes(), 0);
}

TEST_F(Languages, RowsFollowTheOfferedOrderOfAvailableLanguages) {
    popup_test::enableLanguages({"english", "german", "russian", "japanese", "turkish"});
    LanguagesPopup* popup = openPopup<LanguagesPopup>();
    EXPECT_EQ(rowLanguages(popup), std::vector<int>({kEnglish, kGerman, 1, 17}));
}

TEST_F(Languages, CloseRestoresTheLanguageOkKeepsIt) {
    popup_test::enableAllLanguages();
    for (bool confirm : {false, true}) {
        ASSERT_TRUE(localization::setLanguage(kEnglish, true));
        settings().sendIfChanged();
        LanguagesPopup* popup = openPopup<LanguagesPopup>();
        ASSERT_NE(popup, nullptr);
        changes() = 0;
        test_support::tap(rowOf(popup, kGerman));
        EXPECT_EQ(localization::getLanguage(), kGerman);
        EXPECT_EQ(changes(), 1);
        EXPECT_TRUE(shownSelected(rowOf(popup, kGerman)));
        EXPECT_FALSE(shownSelected(rowOf(popup, kEnglish)));
        EXPECT_TRUE(settings().isChanged());
        // The selected row again changes nothing.
        test_support::tap(rowOf(popup, kGerman));
        EXPECT_EQ(changes(), 1);
        if (confirm)
            test_support::tap(popup->getRoot()->getChildByPath("Skin.Button"));
        else
            test_support::tap(popup->getRoot()->getChildByPath("ScreenBtn.Left"));
        runFrames(20);
        ASSERT_EQ(page_manager::getPopupsCount(), 0u) << confirm;
        EXPECT_EQ(localization::getLanguage(), confirm ? kGerman : kEnglish) << confirm;
    }
}

TEST_F(Languages, OkSendsTheLanguageWithTheSettings) {
    popup_test::enableAllLanguages();
    LanguagesPopup* popup = openPopup<LanguagesPopup>();
    test_support::tap(rowOf(popup, kGerman));
    test_support::tap(popup->getRoot()->getChildByPath("Skin.Button"));
    runFrames(20);
    settings().sendIfChanged();
    gameAPI::protocol::flushUserActions();
    const GSProtocol::RequestHandle apply = started(game_test::kApplyPath);
    ASSERT_NE(apply, GS_HANDLE_INVALID);
    proto_vantor::ApplyOwnerActionRequest batch;
    ASSERT_TRUE(batch.ParseFromString(messageOf(apply)));
    ASSERT_EQ(batch.actions_size(), 1);
    ASSERT_TRUE(batch.actions(0).uncategorized_actions().has_set_settings());
    EXPECT_EQ(batch.actions(0).uncategorized_actions().set_settings().settings().language(), "german");
}

TEST_F(Languages, OpeningUnderAnotherLanguageMarksTheSettingsOnce) {
    popup_test::enableAllLanguages();
    ASSERT_TRUE(localization::setLanguage(kGerman, true));
    settings().sendIfChanged();
    changes() = 0;
    LanguagesPopup* popup = openPopup<LanguagesPopup>();
    EXPECT_EQ(popup->getSelected(), kGerman);
    EXPECT_TRUE(shownSelected(rowOf(popup, kGerman)));
    EXPECT_EQ(changes(), 0);
    EXPECT_TRUE(settings().isChanged());
}

TEST_F(Languages, ListOpensWithTheCurrentRowCentred) {
    popup_test::enableAllLanguages();
    struct Case {
        int language;
        float offset;
    };
    // Polish is the eighth row: 10 + 7 × 56 + 39 / 2 − 360 / 2.
    const Case cases[] = {{kEnglish, 0.0f}, {kGerman, 0.0f}, {kPolish, 241.5f}};
    for (const Case& c : cases) {
        ASSERT_TRUE(localization::setLanguage(c.language, true));
        LanguagesPopup* popup = openPopup<LanguagesPopup>();
        ASSERT_NE(popup, nullptr);
        const UIElement* scroller = popup->getRoot()->findChild("Scroller");
        ASSERT_NE(scroller, nullptr);
        EXPECT_FLOAT_EQ(scroller->findProp<UIPScroller>()->getOffset().y, c.offset) << c.language;
        popup->closeImmediately();
        runFrames(2);
    }
}

} // namespace
} // namespace languages_popup_test
