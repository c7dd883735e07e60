#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"

OffscreenMetalView::OffscreenMetalView(std::shared_ptr<mtl::Device> device, uint32_t width, uint32_t height)
    : MetalFrameView(device), mHosted(device, width, height) {
    mHosted.setDelegate(this);
    install(this);
}

OffscreenMetalView::~OffscreenMetalView() {
    if (get() == this)
        install(nullptr);
}

void OffscreenMetalView::frame(const std::function<void()>& body) {
    mBody = body;
    mHosted.draw();
    mBody = nullptr;
}

void OffscreenMetalView::drawInMTKView(mtk::View&) {
    startFrame();
    if (mBody)
        mBody();
    finishFrame();
}
