// A page fixture drawn on a tablet's offscreen Metal view (1024 × 768) for a
// golden frame: the run's frames go through the view, and the random source
// is a fixed sequence started over for each test, so that the tiles, the
// background and the effects drawn from it are the same every run.
#pragma once

#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "tests/support/engine/fixed_random.h"

#include <memory>

namespace test_support {

template <typename PageTest> class TabletFrame : public PageTest {
protected:
    void adjustStart(app::InitParams& params) override {
        PageTest::adjustStart(params);
        params.renderBackend = 1;
    }
    void SetUp() override {
        fixed_random::install();
        PageTest::SetUp();
        this->frames.setFrameBracket([this](const auto& updateAndDraw) { tabletView.frame(updateAndDraw); });
    }
    void TearDown() override {
        PageTest::TearDown();
        this->frames.setFrameBracket({});
        fixed_random::remove();
    }

    OffscreenMetalView tabletView{std::make_shared<mtl::Device>(), 1024, 768};
};

} // namespace test_support
