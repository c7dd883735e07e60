#include "VantorApp/audit_surface.h"

#include "TolmarEngine/native/app.h"

void AuditSurface::present(const uint8_t* bgra, int width, int height, size_t stride) {
    app::onFrameDrawnForAudit(mWanted ? bgra : nullptr, width, height, stride);
    mWanted = false;
    if (mInner)
        mInner->present(bgra, width, height, stride);
}

bool AuditSurface::showsNextFrame() const {
    mWanted = app::screenAuditWantsFrame();
    return mWanted || (mInner && mInnerLooks && mInner->showsNextFrame());
}

void enableUiAudit() {
    app::enableScreenAudit();
}

std::unique_ptr<AuditSurface> auditSurfaceOverHost(bool hostSavesFrames) {
    if (!app::isScreenAuditOn() || !kit::displaySurface())
        return nullptr;
    auto surface = std::make_unique<AuditSurface>(kit::displaySurface(), hostSavesFrames);
    kit::driver::setDisplaySurface(surface.get());
    return surface;
}
