#include "VantorApp/audit_surface.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/ui_audit.h"
#include "TolmarEngine/native/ui/ui_layout_audit.h"

void AuditSurface::present(const uint8_t* bgra, int width, int height, size_t stride) {
    const UIElement* screen = UIElement::getScreen();
    if (mWanted && screen && screen->getSize().x > 0.0f) {
        const ui_layout_audit::Frame frame{bgra, width, height, stride, float(width) / screen->getSize().x};
        ui_layout_audit::onFrameDrawn(&frame);
    } else {
        ui_layout_audit::onFrameDrawn(nullptr);
    }
    mWanted = false;
    if (mInner)
        mInner->present(bgra, width, height, stride);
}

bool AuditSurface::showsNextFrame() const {
    mWanted = ui_layout_audit::wantsFramePixels();
    return mWanted || (mInner && mInnerLooks && mInner->showsNextFrame());
}

void enableUiAudit() {
    ui_audit::setEnabled(true);
}

std::unique_ptr<AuditSurface> auditSurfaceOverHost(bool hostSavesFrames) {
    if (!ui_audit::isEnabled() || !kit::displaySurface())
        return nullptr;
    auto surface = std::make_unique<AuditSurface>(kit::displaySurface(), hostSavesFrames);
    kit::driver::setDisplaySurface(surface.get());
    return surface;
}
