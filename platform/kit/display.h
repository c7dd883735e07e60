// The display: per-refresh callbacks (display links) that the host fires once
// per shown frame, and the surface where finished frames are shown. Main thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace kit {

class DisplayLink {
public:
    // Calls `fn` at every refresh the host shows, until invalidated or destroyed.
    static std::shared_ptr<DisplayLink> create(std::function<void()> fn);
    ~DisplayLink();
    void invalidate();
    bool isValid() const { return static_cast<bool>(mFn); }

private:
    explicit DisplayLink(std::function<void()> fn) : mFn(std::move(fn)) {}
    std::function<void()> mFn;
    friend void fireDisplayLinksImpl();
};

// Receives finished frames as the renderer drew them: tightly or loosely
// packed BGRA rows, top row first. The layer is opaque, so alpha is to be
// ignored. A surface converts a frame only when it saves or shows it.
class DisplaySurface {
public:
    virtual ~DisplaySurface() = default;
    virtual void present(const uint8_t* bgra, int width, int height, size_t stride) = 0;
    // Whether the next frame presented is looked at; one that is not need
    // not be drawn.
    virtual bool showsNextFrame() const { return true; }
};

// Null when the host shows nothing.
DisplaySurface* displaySurface();

namespace driver {
void setDisplaySurface(DisplaySurface* surface);
// Fires every valid link once, in the order they were made.
void fireDisplayLinks();
size_t displayLinkCount();
} // namespace driver

} // namespace kit
