// The download popup as the game shows it, over a page and the downloader with
// the content module scripted by the test: its two views and their elements,
// the automatic start, the dialogs of the shared dialog page and their
// buttons, cancel, and where closing leads.
#include "TolmarEngine/native/ui/elems/props/UIPBar.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "tests/sources/CommonUI/download_popup_engine.h"
#include "tests/support/base/log_capture.h"

namespace download_popup_test {
namespace {

class DownloadPopupPage : public DownloadPopupEngine {
protected:
    void SetUp() override {
        DownloadPopupEngine::SetUp();
        page = openPage<page_test::TestPage>("TestPage");
        ASSERT_NE(page, nullptr);
    }

    page_test::TestPage* page = nullptr;
};

TEST_F(DownloadPopupPage, SizeViewTurnsARingUntilTheSizeIsKnownAndItsButtonStartsTheDownload) {
    downloader_test::networkStatus() = 2;
    DownloadPopup* popup = openPopup({"a"});
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getMode(), Mode::SizeRequest);
    EXPECT_EQ(find("Skin")->getSize(), glm::vec2(630.0f, 400.0f));
    EXPECT_NE(find("ScreenBtn"), nullptr);
    EXPECT_NE(find("Close"), nullptr);
    EXPECT_EQ(find("DownloadProgressBar"), nullptr);
    EXPECT_EQ(popup->_getBlurElementName(), String("__blured"));
    EXPECT_GE(popup->getRoot()->getZOrder(), DownloadPopup::kMinRootZOrder);
    for (const char* atlas : {"popups", "popups_32bit", "tutorial_32bit"})
        EXPECT_EQ(std::count(popup->getCollectedAtlases().begin(), popup->getCollectedAtlases().end(), atlas),
                  1)
            << atlas;

    // The ring waits in the size's place, at 0.7 of its image, turning.
    UIElement* ring = find("RequestDownloadSize")->getChild("Indicator");
    ASSERT_NE(ring, nullptr);
    EXPECT_NEAR(ring->getSize().x, 42.0f, 1e-3f);
    EXPECT_NEAR(ring->getSize().y, 42.0f, 1e-3f);
    const float turned = ring->getProp<UIPImage>()->getRotation();
    run(2);
    EXPECT_GT(ring->getProp<UIPImage>()->getRotation(), turned);

    answerSize(2 * kMB);
    EXPECT_EQ(find("Indicator"), nullptr);
    EXPECT_EQ(popup->getMode(), Mode::SizeRequest) << "cellular: the player decides";
    EXPECT_FALSE(api::findDownload({"a"}));

    tap(popupButton(popup));
    EXPECT_EQ(popup->getMode(), Mode::Download);
    EXPECT_EQ(find("Skin")->getSize(), glm::vec2(630.0f, 480.0f));
    UIElement* bar = find("DownloadProgressBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getSize(), glm::vec2(562.0f, 23.0f));
    EXPECT_NE(find("DownloadSpeed"), nullptr);
    EXPECT_NE(find("DownloadNetInfo"), nullptr);
    EXPECT_EQ(find("RequestDownloadSize"), nullptr);
    run(1);
    EXPECT_EQ(api::getState(), api::State::Downloading);
    content.downloadSize = 2 * kMB;
    content.answer(0);
    event::send<event::Id::ContentDownloadProgress>(2500);
    EXPECT_FLOAT_EQ(bar->getProp<UIPBar>()->getValue(), 25.0f);
    EXPECT_NE(bar->getChild("_content"), nullptr);
    EXPECT_FALSE(test_support::logs().contains("Couldn't get localization")) << "the sizes are shown as they are";

    // Cancel with the pack still missing goes back to the size view.
    tap(popupButton(popup));
    run(2);
    EXPECT_EQ(popup->getMode(), Mode::SizeRequest);
    EXPECT_EQ(topPopup(), popup);
    EXPECT_FALSE(api::findDownload({"a"}));
    EXPECT_EQ(find("Indicator"), nullptr) << "the size is known";
}

TEST_F(DownloadPopupPage, SmallDownloadsOnWiFiStartWithoutATap) {
    struct Case {
        const char* name;
        uint64_t bytes;
        int network;
        bool starts;
    };
    const Case cases[] = {{"5 MB on Wi-Fi", 6 * kMB - 1, 1, true},
                          {"6 MB on Wi-Fi", 6 * kMB, 1, false},
                          {"1 MB on cellular", kMB, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        api::shutdown();
        api::init([] {});
        content.answer(0);
        content.sizes.clear();
        downloader_test::networkStatus() = c.network;
        DownloadPopup* popup = openPopup({"a"});
        answerSize(c.bytes);
        EXPECT_EQ(popup->getMode(), c.starts ? Mode::Download : Mode::SizeRequest);
        EXPECT_EQ(api::findDownload({"a"}), c.starts);
        popup->closeImmediately();
        run(1);
    }
}

TEST_F(DownloadPopupPage, TooLittleSpaceShowsADialogAndUnknownSpaceDoesNotStopTheDownload) {
    downloader_test::networkStatus() = 2;
    DownloadPopup* popup = openPopup({"a"});
    answerSize(3 * kMB);
    freeSpace() = kMB;
    tap(popupButton(popup));
    run(3);
    auto* dialog = topPopup<YesNoDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getName(), "YesNoDialog");
    EXPECT_EQ(popup->getMode(), Mode::SizeRequest);
    EXPECT_FALSE(api::findDownload({"a"}));
    tap(dialog->getRoot()->findChild("Button"));
    run(3);
    EXPECT_EQ(topPopup(), popup);

    freeSpace() = ~uint64_t{0};
    tap(popupButton(popup));
    EXPECT_EQ(topPopup(), popup);
    EXPECT_EQ(popup->getMode(), Mode::Download);
    EXPECT_TRUE(api::findDownload({"a"}));
}

TEST_F(DownloadPopupPage, AFailureShowsTheErrorDialogWhoseButtonRetriesThenTheWantedPageOpens) {
    DownloadPopup* popup = openPopup({"a"});
    answerSize(kMB);
    ASSERT_EQ(popup->getMode(), Mode::Download);
    run(1);
    finishDownload(false);
    run(3);
    auto* dialog = topPopup<YesNoDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(api::findDownload({"a"}));

    tap(dialog->getRoot()->findChild("Button"));
    run(3);
    EXPECT_EQ(topPopup(), popup);
    EXPECT_EQ(content.diffs.back(), std::vector<std::string>{"a"}) << "a new check";
    finishDownload(true);
    run(10);
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
    ASSERT_NE(page_manager::getCurrentPage(), nullptr);
    EXPECT_EQ(page_manager::getCurrentPage()->getName(), "DownloadTarget");
    EXPECT_EQ(TargetPage::lastParam(), std::optional<int64_t>(7));
    EXPECT_TRUE(page_hooks_recorder::restarts().empty());
}

TEST_F(DownloadPopupPage, PacksAlreadyBeingDownloadedOpenInDownloadModeAndCloseOnReady) {
    downloader_test::Completion background;
    api::download({"a"}, background.owner, nullptr, true, {});
    run(1);
    ASSERT_EQ(api::getState(), api::State::Downloading);
    DownloadPopup* popup = openPopup({"a"});
    EXPECT_EQ(popup->getMode(), Mode::Download);
    EXPECT_EQ(content.diffs.size(), 1u) << "no size request";
    finishDownload(true);
    run(10);
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
    EXPECT_EQ(page_manager::getCurrentPage()->getName(), "DownloadTarget");
}

TEST_F(DownloadPopupPage, ClosedWithPacksMissingUnderAPageOfAnotherModeTheContextReturnsToTheOwner) {
    gameAPI::context::testing::setMode(gameAPI::context::Mode::Attack);
    downloader_test::networkStatus() = 2;
    DownloadPopup* popup = openPopup({"a"});
    answerSize(kMB);
    popup->close();
    run(5);
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
    EXPECT_EQ(page_manager::getCurrentPage(), page);
    EXPECT_EQ(gameAPI::context::getMode(), gameAPI::context::Mode::Owner);
    EXPECT_TRUE(page_hooks_recorder::pagesAfterContext().empty()) << "the return succeeded";
    EXPECT_TRUE(page_hooks_recorder::restarts().empty());
    gameAPI::context::testing::setMode(gameAPI::context::Mode::Num);
}

// Without a page underneath the popup shows its own picture, takes no input
// and has no way out but the download's end.
class DownloadPopupAlone : public DownloadPopupEngine {};

TEST_F(DownloadPopupAlone, ClosingWithoutAPageUnderneathRestartsTheGame) {
    ASSERT_EQ(page_manager::getCurrentPage(), nullptr);
    DownloadPopup* popup = openPopup({"a"}, "");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->_getBlurElementName(), String("download_bg"));
    EXPECT_FALSE(popup->_isInputAllowed());
    EXPECT_EQ(find("ScreenBtn"), nullptr);
    EXPECT_EQ(find("Close"), nullptr);
    answerSize(kMB);
    ASSERT_EQ(popup->getMode(), Mode::Download);
    EXPECT_EQ(find("Skin")->getSize(), glm::vec2(630.0f, 400.0f));
    EXPECT_EQ(popupButton(popup), nullptr) << "no Cancel without a page";
    run(1);
    finishDownload(true);
    run(10);
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
    ASSERT_EQ(page_hooks_recorder::restarts().size(), 1u);
    EXPECT_EQ(page_hooks_recorder::restarts()[0].result, gameAPI::context::Result::ContentDownloadError);
}

} // namespace
} // namespace download_popup_test
