// A popup test drawn into an offscreen view of the tablet's 1024 x 768, for
// golden frames: the frames before the compared one are recorded, not shaded,
// and the pages are closed with one frame before the base stops. Main thread
// of the test only; the view is the test's.
#pragma once

#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "tests/support/engine/golden.h"

#include <memory>

namespace game_test {

template <class Base> class PopupFrameTest : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        // The view gives the render its size on the next frame.
        this->frames.setFrameBracket([this](const auto& updateAndDraw) { mView.frame(updateAndDraw); });
        mView.device()->setMode(mtl::Device::Mode::Record);
        this->frame();
    }
    void TearDown() override {
        page_manager::shutdown();
        page_manager::init();
        this->frame();
        this->frames.setFrameBracket({});
        Base::TearDown();
    }
    // Runs `count` frames with the shading workers last, then compares the
    // last presented frame with the golden `name` of `group`.
    void expectGolden(int count, const char* group, const char* name, int tolerance) {
        test_support::runShadingLast(*mView.device(), count, [this] { this->frame(); });
        test_support::expectMatchesGolden(mView.lastPresented()->toImage(false), group, name, tolerance);
    }

    OffscreenMetalView mView{std::make_shared<mtl::Device>(), 1024, 768};
};

} // namespace game_test
