// Frames of the agreements popup on a tablet screen, in accept mode after the
// expiry (no countdown, so the frame does not depend on the clock) and in view
// mode with a fixed acceptance date, compared with committed goldens.
#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "tests/sources/CommonUI/GDPR/gdpr_popup_fixture.h"
#include "tests/support/engine/golden.h"

namespace gdpr_popup_frames {

using namespace gdpr_popup_test;

class AgreementsPopupFrames : public AgreementsPopup {
protected:
    void adjustStart(app::InitParams& params) override {
        AgreementsPopup::adjustStart(params);
        params.renderBackend = 1;
    }
    // The engine's own view is replaced before the first frame draws.
    void SetUp() override {
        AgreementsPopup::SetUp();
        frames.setFrameBracket([this](const auto& updateAndDraw) { tabletView.frame(updateAndDraw); });
    }
    // Past the opening effect.
    png_io::Image settledFrame() {
        test_support::runShadingLast(*tabletView.device(), 20, [this] { frame(); });
        return tabletView.lastPresented()->toImage(false);
    }

    OffscreenMetalView tabletView{std::make_shared<mtl::Device>(), 1024, 768};
};

TEST_F(AgreementsPopupFrames, AcceptModeAfterTheExpiry) {
    ASSERT_NO_FATAL_FAILURE(prepare({kTerms, kPrivacy}, true, -60));
    ASSERT_NE(open(0), nullptr);
    test_support::expectMatchesGolden(settledFrame(), "gdpr", "popup_accept_mode", 2);
}

TEST_F(AgreementsPopupFrames, ViewModeWithTheAcceptDate) {
    StoredAgreement accepted = kTerms;
    accepted.acceptedAt = 1765432100;
    ASSERT_NO_FATAL_FAILURE(prepare({accepted, kPrivacy}, false, 3600));
    ASSERT_NE(open(0), nullptr);
    test_support::expectMatchesGolden(settledFrame(), "gdpr", "popup_view_mode", 2);
}

} // namespace gdpr_popup_frames
