// Frames of the download popup over a page: the size view once the size is
// known, and the download view half-way with its speed and network type,
// compared with committed goldens.
#include "TolmarEngine/native/graphics/Render.h"
#include "tests/sources/CommonUI/download_popup_engine.h"
#include "tests/support/engine/golden.h"

namespace download_popup_frames {

using namespace download_popup_test;

class DownloadPopupFrames : public DownloadPopupEngine {
protected:
    void SetUp() override {
        DownloadPopupEngine::SetUp();
        // The view gives the render its size on every frame.
        frames.setFrameBracket([this](const auto& updateAndDraw) { view.frame(updateAndDraw); });
        run(1);
        ASSERT_EQ(render::get()->getScreenSize(), glm::vec2(720.0f, 540.0f));
        ASSERT_NE(openPage<page_test::TestPage>("TestPage"), nullptr);
        downloader_test::networkStatus() = 2;
        popup = openPopup({"a"});
        ASSERT_NE(popup, nullptr);
        answerSize(2 * kMB);
        run(4);
    }
    png_io::Image lastFrame() { return view.lastPresented()->toImage(false); }

    OffscreenMetalView view{std::make_shared<mtl::Device>(), 720, 540};
    DownloadPopup* popup = nullptr;
};

TEST_F(DownloadPopupFrames, SizeView) {
    ASSERT_EQ(popup->getMode(), Mode::SizeRequest);
    test_support::expectMatchesGolden(lastFrame(), "downloader", "size_view");
}

TEST_F(DownloadPopupFrames, DownloadViewHalfWay) {
    popup->_startDownload();
    run(1);
    content.downloadSize = 2 * kMB;
    content.answer(0);
    run(4);
    event::send<event::Id::ContentDownloadProgress>(5000);
    // The speed shows at the next refresh of its one-second timer.
    test_support::runShadingLast(*view.device(), int(1.0f / frames.step()) + 1, [this] { frames.frame(); });
    ASSERT_EQ(popup->getMode(), Mode::Download);
    test_support::expectMatchesGolden(lastFrame(), "downloader", "download_view");
}

} // namespace download_popup_frames
