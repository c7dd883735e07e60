// A popup test drawn into an offscreen view of the tablet's 1024 x 768, for
// golden frames and the layout audit over a drawn frame: the frames before
// the compared or audited one are recorded, not shaded, and the pages are
// closed with one frame before the base stops. Main thread of the test only;
// the view is the test's.
#pragma once

#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "TolmarEngine/native/ui/ui_layout_audit.h"
#include "tests/TolmarEngine/native/network/GSProtocol/protocol_harness.h"
#include "tests/support/engine/golden.h"

#include <memory>
#include <utility>

namespace game_test {

template <class Base> class PopupFrameTest : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        // The view gives the render its size on the next frame. The pump is
        // named by its class: a fixture may hide it under a frames() of its own.
        this->gs_test::EngineTest::frames.setFrameBracket(
            [this](const auto& updateAndDraw) { mView.frame(updateAndDraw); });
        mView.device()->setMode(mtl::Device::Mode::Record);
        this->frame();
    }
    void TearDown() override {
        page_manager::shutdown();
        page_manager::init();
        this->frame();
        this->gs_test::EngineTest::frames.setFrameBracket({});
        Base::TearDown();
    }
    // Runs `count` frames with the shading workers last, then compares the
    // last presented frame with the golden `name` of `group`.
    void expectGolden(int count, const char* group, const char* name, int tolerance) {
        test_support::runShadingLast(*mView.device(), count, [this] { this->frame(); });
        test_support::expectMatchesGolden(mView.lastPresented()->toImage(false), group, name, tolerance);
    }
    // Runs `count` frames with the shading workers last, then the layout
    // audit over the element tree and the last presented frame.
    ui_layout_audit::Findings auditDrawn(int count) {
        test_support::runShadingLast(*mView.device(), count, [this] { this->frame(); });
        png_io::Image shot = mView.lastPresented()->toImage(true);
        for (size_t i = 0; i < shot.rgba.size(); i += 4)
            std::swap(shot.rgba[i], shot.rgba[i + 2]);
        const float scale = float(shot.width) / UIElement::getScreen()->getSize().x;
        const ui_layout_audit::Frame drawn{shot.rgba.data(), int(shot.width), int(shot.height),
                                           size_t(shot.width) * 4, scale};
        return ui_layout_audit::audit(ui_layout_audit::snapshot(UIElement::getScreen()), &drawn);
    }

    OffscreenMetalView mView{std::make_shared<mtl::Device>(), 1024, 768};
};

} // namespace game_test
