// A Metal view without a window: a hosted view of a fixed drawable size on a
// given device, with the frame bracket of MetalFrameView, for headless runs,
// tools and tests. It is the installed view while it lives. Main thread only;
// presented frames stay readable through the hosted view.
#pragma once

#include "TolmarEngine/native/graphics/render/MT/MetalView.h"

#include <functional>
#include <memory>

class OffscreenMetalView : public MetalFrameView, public mtk::ViewDelegate {
public:
    OffscreenMetalView(std::shared_ptr<mtl::Device> device, uint32_t width, uint32_t height);
    ~OffscreenMetalView() override;

    // One frame as a shell runs it: start, `body` (update and draw), finish.
    void frame(const std::function<void()>& body);

    mtk::View& hosted() { return mHosted; }
    std::shared_ptr<mtl::Texture> lastPresented() const { return mHosted.lastPresentedTexture(); }

    void drawInMTKView(mtk::View& view) override;

protected:
    std::shared_ptr<mtl::Drawable> acquireDrawable() override { return mHosted.currentDrawable(); }

private:
    mtk::View mHosted;
    std::function<void()> mBody;
};
