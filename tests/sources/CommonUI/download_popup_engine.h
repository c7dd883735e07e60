// The download popup's tests: the page bases' engine with the downloader
// started over the content module as the test scripts it, a page that
// records the parameter it was opened with, and helpers that open the popup
// and answer the downloader's checks. Main thread of the test only.
#pragma once

#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonUI/YesNoDialog.h"
#include "sources/CommonUI/DownloadPopup.h"
#include "tests/sources/CommonUI/page_engine.h"
#include "tests/sources/Services/downloader/fake_content.h"
#include "tests/support/game/page_hooks_recorder.h"

namespace download_popup_test {

namespace api = downloader::api;
using downloader::ui::DownloadPopup;
using downloader_test::FakeContent;
using Mode = DownloadPopup::Mode;
using test_support::tap;

inline constexpr uint64_t kMB = 1048576;

inline uint64_t& freeSpace() {
    static uint64_t bytes = ~uint64_t{0};
    return bytes;
}

// The page the popup leads to, keeping the parameter it was opened with.
class TargetPage : public page_test::TestPage {
public:
    static std::optional<int64_t>& lastParam() {
        static std::optional<int64_t> param;
        return param;
    }
    bool init(const Params& params) override {
        lastParam() =
            params.holds<int64_t>() ? std::optional<int64_t>(params.getValue<int64_t>()) : std::nullopt;
        return TestPage::init(params);
    }
};
inline PageCreatorWithPacks<TargetPage> gTargetPageCreator{"DownloadTarget"};

class DownloadPopupEngine : public page_test::PageEngine {
protected:
    void SetUp() override {
        PageEngine::SetUp();
        downloader::ui::registerPopups();
        page_test::script() = page_test::PageScript();
        FakeContent::self() = &content;
        api::testing::setContentPort(&downloader_test::kFakeContentPort);
        downloader_test::networkStatus() = 1;
        platform::install::getNetworkStatus([] { return downloader_test::networkStatus(); });
        freeSpace() = ~uint64_t{0};
        platform::install::getFreeDiskSpace([](const char*) { return freeSpace(); });
        packs.install();
        game_analytics::testing::reset();
        page_hooks_recorder::reset();
        TargetPage::lastParam().reset();
        api::init([] {});
        content.answer(0);
        ASSERT_EQ(api::getState(), api::State::Ready);
    }
    void TearDown() override {
        page_manager::shutdown();
        page_manager::init();
        api::shutdown();
        api::setPackManagerHooks({});
        api::testing::setContentPort(nullptr);
        FakeContent::self() = nullptr;
        page_hooks_recorder::reset();
        PageEngine::TearDown();
    }

    // Opens the popup for `packs` on the way to "DownloadTarget" with 7 and
    // lets its open effect end.
    DownloadPopup* openPopup(const api::Packs& packs, const char* nextPage = "DownloadTarget") {
        DownloadPopup::Param param{packs, nextPage, std::make_shared<Page::Params>(int64_t(7))};
        EXPECT_TRUE(PopupPage::show(DownloadPopup::kPageName, Page::Params(param), nullptr));
        auto* popup = topPopup<DownloadPopup>();
        run(3);
        return popup;
    }
    // The popup's size request answered with `bytes` for pack "a".
    void answerSize(uint64_t bytes) {
        run(1);
        ASSERT_EQ(content.diffs.back(), std::vector<std::string>{"a"});
        content.sizes["a"] = bytes;
        content.answer(0);
        run(1);
    }
    // The running download's check answered, "a" installed or not, and the
    // batch ended.
    void finishDownload(bool installed) {
        content.answer(0);
        if (installed) {
            content.available.insert("a");
            event::send<event::Id::ContentInstalled>("a");
        }
        event::send<event::Id::ContentDownloadFinished>(installed ? 1 : 0);
        run(1);
    }
    UIElement* find(const char* name) {
        auto* popup = topPopup<BasePage>();
        return popup && popup->getRoot() ? popup->getRoot()->findChild(name) : nullptr;
    }
    // The popup's own button (Download or Cancel), below its skin.
    UIElement* popupButton(DownloadPopup* popup) {
        UIElement* skin = popup->getRoot()->getChild("Skin");
        return skin ? skin->getChild("Button") : nullptr;
    }

    FakeContent content;
    downloader_test::PackManager packs;
};

} // namespace download_popup_test
