// The confirmation dialogs over a test page: forced and free dialogs, the
// button callbacks and how they close, sizes by content and buttons, closing
// on an engine event, the dialog drawn above everything, and the refused
// pointer payload of a popup that opens behind a fade.
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "sources/CommonUI/YesNoDialog.h"
#include "sources/Features/Tutorial/UI/Pages/tutorial_page_hooks.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"
#include "tests/sources/CommonUI/page_engine.h"
#include "tests/sources/CommonUI/test_pages.h"
#include "tests/support/base/check_text.h"

namespace page_test {
namespace {

using Result = YesNoDialog::ResultType;

class Dialogs : public PageEngine {
protected:
    void SetUp() override {
        PageEngine::SetUp();
        script() = PageScript();
        page = openPage<TestPage>("TestPage");
        ASSERT_NE(page, nullptr);
    }

    // Shows the dialog and lets its open effect end.
    YesNoDialog* showDialog(const char* name, YesNoDialog::PopupParam param,
                            PopupListener* listener = nullptr) {
        YesNoDialog::PopupParam* pointer = &param;
        EXPECT_TRUE(PopupPage::show(name, Page::Params(pointer), listener));
        auto* dialog = topPopup<YesNoDialog>();
        run(3);
        return dialog;
    }
    static YesNoDialog::PopupParam textParam(YesNoDialog::DialogButton* buttons, uint32_t count,
                                             bool forced) {
        return YesNoDialog::PopupParam(0, "IDS_COMMON_ATTENTION", "IDS_COMMON_BUTTON_OK", buttons, count,
                                       false, forced);
    }
    static bool runs(const char* effect) {
        for (const ui_effects::RunningEffect& run : ui_effects::getRunning())
            if (run.name == effect)
                return true;
        return false;
    }

    TestPage* page = nullptr;
};

TEST_F(Dialogs, ForcedDialogCannotBeDismissed) {
    YesNoDialog::DialogButton ok(ui_lib::button::Color(0), "IDS_COMMON_BUTTON_OK");
    for (bool forced : {true, false}) {
        YesNoDialog* dialog = showDialog("YesNoDialog", textParam(&ok, 1, forced));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getRoot()->findChild("ScreenBtn") != nullptr, !forced);
        EXPECT_EQ(dialog->getRoot()->findChild("Close") != nullptr, !forced);
        dialog->onBackButtonPressed();
        run(3);
        EXPECT_EQ(page_manager::getPopupsCount(), forced ? 1u : 0u) << forced;
        PopupPage::closeAllPopups();
    }
    // The cross closes the dialog it sits on wherever it is tapped: over the
    // paper, whose wall takes only the touches the paper's controls leave, and
    // beyond the paper's edge.
    for (const bool overPaper : {true, false}) {
        SCOPED_TRACE(overPaper);
        YesNoDialog* dialog = showDialog("YesNoDialog", textParam(&ok, 1, false));
        const UIElement* cross = dialog->getRoot()->findChild("Close");
        ASSERT_NE(cross, nullptr);
        const UIElement* paper = cross->getParent();
        const float paperRight = paper->getAbsPos().x + paper->getSize().x;
        const float crossRight = cross->getAbsPos().x + cross->getSize().x;
        ASSERT_LT(cross->getAbsPos().x, paperRight);
        ASSERT_GT(crossRight, paperRight);
        const float x =
            overPaper ? (cross->getAbsPos().x + paperRight) * 0.5f : (paperRight + crossRight) * 0.5f;
        tapAt({x, cross->getAbsCenter().y});
        run(3);
        EXPECT_EQ(page_manager::getPopupsCount(), 0u);
        PopupPage::closeAllPopups();
    }
}

TEST_F(Dialogs, HeaderKindOutsideTheHeaderColoursStillGivesAHeader) {
    YesNoDialog::PopupParam param = textParam(nullptr, 0, false);
    param.headerKind = 3;
    YesNoDialog* dialog = showDialog("YesNoDialog", param);
    EXPECT_NE(dialog->getRoot()->getChildByPath("Skin.Paper.Header"), nullptr);
}

TEST_F(Dialogs, ButtonResultChoosesHowTheDialogCloses) {
    int clicks = 0;
    for (Result result : {Result::CloseImmediately, Result::CloseAnimated}) {
        YesNoDialog::DialogButton button(ui_lib::button::Color(1), "IDS_COMMON_BUTTON_CONFIRM",
                                         [&clicks, result] {
                                             ++clicks;
                                             return result;
                                         });
        YesNoDialog* dialog = showDialog("YesNoDialog", textParam(&button, 1, false));
        tap(dialog->getRoot()->findChild("Button"));
        if (result == Result::CloseImmediately) {
            EXPECT_EQ(page_manager::getPopupsCount(), 0u);
            EXPECT_FALSE(runs("HidePopup"));
        } else {
            EXPECT_EQ(page_manager::getPopupsCount(), 1u);
            EXPECT_TRUE(runs("HidePopup"));
            run(3);
            EXPECT_EQ(page_manager::getPopupsCount(), 0u);
        }
    }
    EXPECT_EQ(clicks, 2);
}

TEST_F(Dialogs, CallbacksThatCloseTheDialogThemselvesAreSafe) {
    YesNoDialog* dialog = nullptr;
    YesNoDialog::DialogButton closing(ui_lib::button::Color(0), "IDS_COMMON_BUTTON_OK", [&dialog] {
        dialog->closeImmediately();
        return Result::CloseAnimated;
    });
    YesNoDialog::DialogButton plain(ui_lib::button::Color(3), "IDS_COMMON_BUTTON_NO");
    plain.onClickPlain = [&dialog] { dialog->closeImmediately(); };
    YesNoDialog::DialogButton buttons[] = {closing, plain};
    for (int index = 0; index < 2; ++index) {
        dialog = showDialog("YesNoDialog", textParam(buttons, 2, false));
        UIElement* button = dialog->getRoot()->findChild("Empty")->getChild("Button");
        for (int i = 0; i < index; ++i)
            button = button->getNext()->getNext();
        ASSERT_EQ(button->getTag(), index);
        tap(button);
        EXPECT_EQ(page_manager::getPopupsCount(), 0u);
        run(3);
    }
}

TEST_F(Dialogs, SizeFollowsButtonsAndContent) {
    YesNoDialog::DialogButton ok(ui_lib::button::Color(0), "IDS_COMMON_BUTTON_OK");
    struct Case {
        uint32_t buttons;
        glm::vec2 content; // 0: text body
        glm::vec2 skin;
        float paperLess;
    };
    const Case cases[] = {
        {1, glm::vec2(0.0f), glm::vec2(696.0f, 443.0f), 110.0f},
        {0, glm::vec2(0.0f), glm::vec2(696.0f, 352.0f), 39.0f},
        {1, glm::vec2(700.0f, 100.0f), glm::vec2(805.0f, 443.0f), 110.0f},
        {1, glm::vec2(100.0f, 300.0f), glm::vec2(696.0f, 515.0f), 110.0f},
    };
    for (const Case& c : cases) {
        YesNoDialog::PopupParam param = textParam(&ok, c.buttons, false);
        if (c.content.x > 0.0f) {
            param.content = ui_tools::createElem("Content", 0, nullptr, 4, 4);
            param.content->setSize(c.content);
        }
        YesNoDialog* dialog = showDialog("YesNoDialog", param);
        UIElement* skin = dialog->getRoot()->getChild("Skin");
        EXPECT_EQ(skin->getSize(), c.skin) << c.buttons << " " << c.content.x;
        // The open effect scaled the paper along with the skin.
        const glm::vec2 paper = skin->getChild("Paper")->getSize();
        EXPECT_NEAR(paper.x, c.skin.x - 29.0f, 0.01f);
        EXPECT_NEAR(paper.y, c.skin.y - c.paperLess, 0.01f);
        EXPECT_EQ(skin->getChildByPath("Desc.Content") != nullptr, c.content.x > 0.0f);
        EXPECT_EQ(skin->getChild("Empty") != nullptr, c.buttons > 0);
        dialog->closeImmediately();
    }
}

TEST_F(Dialogs, EngineEventClosesTheDialogAndTellsItsListener) {
    constexpr unsigned short kCloseEvent = 400;
    RecordingListener listener;
    YesNoDialog* dialog = showDialog("YesNoDialog", textParam(nullptr, 0, true), &listener);
    dialog->setupCloseByEvent(kCloseEvent);
    event::sendEvent(kCloseEvent);
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
    ASSERT_EQ(listener.closed, std::vector<std::string>{"YesNoDialog"});
    EXPECT_FALSE(listener.results[0].getValue<bool>());
    event::sendEvent(kCloseEvent);
}

TEST_F(Dialogs, ForceDialogSitsAboveAllAndTakesTouchesBeforeTheTutorial) {
    // A tutorial layer whose screen-wide button counts the touches it takes.
    tutorial_logic::ui::lib::init();
    tutorial_logic::ui::pages::installLessonHooks();
    UIElement* blocker = UIElement::createChild("Blocker", tutorial_logic::ui::lib::testing::root(), 0, true);
    blocker->setSize(UIElement::getScreen()->getSize());
    blocker->getProp<UIPButton>();
    int layerEvents = 0;
    blocker->setEventHandler([&layerEvents](unsigned, unsigned, uint64_t) {
        ++layerEvents;
        return true;
    });

    YesNoDialog::DialogButton ok(ui_lib::button::Color(0), "IDS_COMMON_BUTTON_OK");
    YesNoDialog* plain = showDialog("YesNoDialog", textParam(&ok, 1, false));
    tapAt(glm::vec2(5.0f));
    const int taken = layerEvents;
    EXPECT_GT(taken, 0);
    plain->closeImmediately();

    YesNoDialog* forced = showDialog("ForceYesNoDialog", textParam(&ok, 1, true));
    EXPECT_EQ(forced->getRoot()->getGlobalZOrder(), 3000000);
    EXPECT_TRUE(forced->isForced());
    tap(forced->getRoot()->findChild("Button"));
    EXPECT_EQ(layerEvents, taken);
    run(3);
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
    tutorial_logic::ui::pages::installLessonHooks(false);
    tutorial_logic::ui::lib::remove();
}

TEST_F(Dialogs, ParameterThatIsNoDialogParamFailsTheDialog) {
    test_support::logs().expectLog(test_support::checkReport("acceptsParam(params)"));
    test_support::logs().expectLog(test_support::checkReport("!\"Popup creating failed!\""));
    EXPECT_FALSE(PopupPage::show("YesNoDialog", Page::Params(int64_t(7)), nullptr));
    EXPECT_TRUE(test_support::logs().contains("Name: 'YesNoDialog'"));
}

using DialogsDeathTest = Dialogs;

TEST_F(DialogsDeathTest, PointerPayloadIsRefusedForPopupsOpeningBehindAFade) {
    YesNoDialog::PopupParam param = textParam(nullptr, 0, false);
    YesNoDialog::PopupParam* pointer = &param;
    EXPECT_DEATH(PopupPage::show("Popup22", Page::Params(pointer), nullptr), "isPointerParam");
}

} // namespace
} // namespace page_test
