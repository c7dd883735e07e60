// The UI library started over an offscreen view of Width × Height pixels,
// which gives the render its size on the first frame; the frames a golden
// test compares come from that view. Main thread only.
#pragma once

#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "tests/sources/Tools/UI/library/ui_library_engine.h"
#include "tests/support/engine/golden.h"

#include <memory>

namespace ui_library_test {

template <int Width, int Height> class UILibraryFramesOf : public UILibraryEngine {
protected:
    void SetUp() override {
        UILibraryEngine::SetUp();
        frames.setFrameBracket([this](const auto& updateAndDraw) { view.frame(updateAndDraw); });
        ui_lib::init();
        frames.frame();
    }
    png_io::Image lastFrame() { return view.lastPresented()->toImage(false); }

    OffscreenMetalView view{std::make_shared<mtl::Device>(), Width, Height};
};

} // namespace ui_library_test
