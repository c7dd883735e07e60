// Frames of the confirmation dialogs built by the UI library over its atlas
// and the game fonts, compared with committed goldens: an open dialog, the
// same dialog one frame into its opening effect, and the forced dialog over a
// page. Pixels worked out from the placeholder images keep the goldens honest.
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/CommonUI/YesNoDialog.h"
#include "tests/sources/CommonUI/page_engine.h"
#include "tests/sources/CommonUI/test_pages.h"
#include "tests/support/engine/golden.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace yes_no_dialog_frames {

using page_test::TestPage;

// The dialogs' own frame: a screen the 696-wide skin fits in.
constexpr uint32_t kWidth = 1024;
constexpr uint32_t kHeight = 768;

// The placeholder paper's centre.
constexpr int kPaper[3] = {245, 235, 205};
// The page atlases' fourth, "backgrounds", inside its border.
constexpr int kPageBackground[3] = {73, 111, 145};

// A test page painted with frames of its atlases, which load after its root
// is made.
class PaintedPage : public TestPage {
public:
    int _getAtlasesSet() override { return 1; }
    void _onShow() override {
        TestPage::_onShow();
        UIElement* root = getRoot();
        root->getChild("Background")->getProp<UIPImage>()->setMaterial("backgrounds");
        // The buttons beside the dialog, where they stay in sight.
        for (const auto& [name, x] : {std::pair{"A", -440.0f}, std::pair{"B", 440.0f}}) {
            UIElement* button = root->getChild(name);
            button->setPos(glm::vec2(x, 0.0f), true);
            button->getProp<UIPImage>()->setMaterial("hud");
        }
        UIElement* inner = root->getChild("B")->getChild("C");
        inner->setSize(glm::vec2(50.0f));
        inner->getProp<UIPImage>()->setMaterial("player_info");
    }
};
PageCreatorWithPacks<PaintedPage> gPaintedPageCreator{"PaintedPage"};

class DialogFrames : public page_test::PageEngine {
protected:
    void SetUp() override {
        PageEngine::SetUp();
        page_test::script() = page_test::PageScript();
        // The view gives the render its size on the next frame.
        frames.setFrameBracket([this](const auto& updateAndDraw) { dialogView.frame(updateAndDraw); });
        frames.frame();
        ASSERT_EQ(render::get()->getScreenSize(), glm::vec2(kWidth, kHeight));
    }
    png_io::Image lastFrame() { return dialogView.lastPresented()->toImage(false); }

    // Shows the dialog; the caller's parameter lives only while show runs.
    YesNoDialog* show(const char* name, YesNoDialog::PopupParam param) {
        YesNoDialog::PopupParam* pointer = &param;
        EXPECT_TRUE(PopupPage::show(name, Page::Params(pointer), nullptr));
        return topPopup<YesNoDialog>();
    }

    // Two buttons under a text that wraps.
    YesNoDialog* showChoice() {
        YesNoDialog::DialogButton buttons[] = {
            {ui_lib::button::Color::Color1, "IDS_COMMON_BUTTON_CONFIRM"},
            {ui_lib::button::Color::Color3, "IDS_COMMON_BUTTON_CANCEL"},
        };
        return show("YesNoDialog",
                    YesNoDialog::PopupParam(0, "IDS_COMMON_ATTENTION", "IDS_DOWNLOAD_ERROR_DESC", buttons, 2,
                                            false, false));
    }

    static const uint8_t* pixelAt(const png_io::Image& image, glm::vec2 at) {
        return image.pixel(uint32_t(at.x), uint32_t(at.y));
    }

    // A point on plain paper above the dialog's text, on the screen's middle
    // line, so the opening's scale about the centre keeps it there.
    static glm::vec2 paperPoint(const YesNoDialog* dialog) {
        const UIElement* desc = dialog->getRoot()->getChildByPath("Skin.Desc");
        return glm::vec2(kWidth / 2, desc->getAbsPos().y + 12.0f);
    }

    OffscreenMetalView dialogView{std::make_shared<mtl::Device>(), kWidth, kHeight};
};

TEST_F(DialogFrames, AnOpenDialog) {
    YesNoDialog* dialog = showChoice();
    ASSERT_NE(dialog, nullptr);
    run(4); // the opening effect ends at 0.25 s
    const png_io::Image image = lastFrame();
    const uint8_t* paper = pixelAt(image, paperPoint(dialog));
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(paper[c], kPaper[c]);
    test_support::expectMatchesGolden(image, "common_ui", "yes_no_dialog");
}

TEST_F(DialogFrames, ADialogOneFrameIntoItsOpening) {
    YesNoDialog* dialog = showChoice();
    ASSERT_NE(dialog, nullptr);
    run(1);
    const png_io::Image image = lastFrame();
    // Half-way through the skin's quarter second its sine-out alpha is
    // sin(pi / 4). The effect fades the skin's screenshot as one picture, so
    // the opaque paper shows at that alpha over black, nothing of the skin
    // under it.
    const double alpha = std::sin(std::numbers::pi / 4.0);
    const uint8_t* paper = pixelAt(image, paperPoint(dialog));
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(paper[c], test_support::unorm8(alpha * kPaper[c] / 255.0), 1);
    test_support::expectMatchesGolden(image, "common_ui", "yes_no_dialog_opening");
}

TEST_F(DialogFrames, AForcedDialogOverAPage) {
    ASSERT_NE(openPage<PaintedPage>("PaintedPage"), nullptr);
    YesNoDialog::DialogButton ok(ui_lib::button::Color::Color0, "IDS_COMMON_BUTTON_OK");
    YesNoDialog::PopupParam param(2, "IDS_DOWNLOAD_NOT_ENOUGH_SPACE_TITLE",
                                  "IDS_DOWNLOAD_NOT_ENOUGH_SPACE_DESC", &ok, 1, false, true);
    param.textParams = {{"&need_size", "120 MB", nullptr, false}, {"&has_size", "45 MB", nullptr, false}};
    YesNoDialog* dialog = show("ForceYesNoDialog", param);
    ASSERT_NE(dialog, nullptr);
    run(4);
    const png_io::Image image = lastFrame();
    const uint8_t* paper = pixelAt(image, paperPoint(dialog));
    // The page shows right of the dialog, above its button.
    const uint8_t* page = image.pixel(900, 250);
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(paper[c], kPaper[c]);
        EXPECT_EQ(page[c], kPageBackground[c]);
    }
    test_support::expectMatchesGolden(image, "common_ui", "force_yes_no_dialog_over_page");
}

} // namespace yes_no_dialog_frames
