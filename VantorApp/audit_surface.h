// The display surface the layout audit reads frames through: it stands in
// front of the host's surface, asks for the frames the audit wants drawn and
// hands each drawn frame to the audit before passing it on. Main thread.
#pragma once

#include "platform/kit/display.h"

#include <memory>

class AuditSurface : public kit::DisplaySurface {
public:
    // `innerLooks`: whether `inner` looks at frames itself (it saves them);
    // otherwise only the frames the audit wants are drawn.
    AuditSurface(kit::DisplaySurface* inner, bool innerLooks) : mInner(inner), mInnerLooks(innerLooks) {}

    void present(const uint8_t* bgra, int width, int height, size_t stride) override;
    bool showsNextFrame() const override;

private:
    kit::DisplaySurface* mInner;
    bool mInnerLooks;
    mutable bool mWanted = false;
};

// Turns the layout audit on for the run ahead.
void enableUiAudit();
// With the audit on and a host surface in place (a window has none to read),
// a surface in front of it, made the display's; null otherwise.
std::unique_ptr<AuditSurface> auditSurfaceOverHost(bool hostSavesFrames);
