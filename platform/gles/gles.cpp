#include "platform/gles/gles.h"

#include <atomic>
#include <map>
#include <mutex>

namespace gles {

struct Renderbuffer {
    int width = 0;
    int height = 0;
};

struct Framebuffer {
    uint32_t color = 0;
    uint32_t depth = 0;
};

class ShareGroup {
public:
    std::mutex mutex;
    uint32_t nextName = 1;
    std::map<uint32_t, Framebuffer> framebuffers;
    std::map<uint32_t, Renderbuffer> renderbuffers;
};

namespace {

struct Scripting {
    std::atomic<bool> failCreate{false};
    std::atomic<bool> failCurrent{false};
    std::atomic<uint32_t> pendingError{kNoError};
    std::atomic<int> liveFramebuffers{0};
    std::atomic<int> presented{0};
};

Scripting& scripting() {
    static Scripting s;
    return s;
}

thread_local std::shared_ptr<Context> tCurrent;

} // namespace

struct Access {
    static uint32_t& framebuffer(Context& c) { return c.mFramebuffer; }
    static uint32_t& renderbuffer(Context& c) { return c.mRenderbuffer; }
};

namespace {
// Runs `fn(context, group)` under the group's lock when a context is current.
template <class Fn> void withCurrent(Fn fn) {
    if (!tCurrent)
        return;
    ShareGroup& group = *tCurrent->sharegroup();
    std::lock_guard lock(group.mutex);
    fn(*tCurrent, group);
}
} // namespace

std::shared_ptr<Context> Context::create(Api api, std::shared_ptr<ShareGroup> group) {
    if (scripting().failCreate)
        return nullptr;
    if (!group)
        group = std::make_shared<ShareGroup>();
    return std::make_shared<Context>(api, std::move(group));
}

bool Context::setCurrent(std::shared_ptr<Context> context) {
    if (context && scripting().failCurrent)
        return false;
    tCurrent = std::move(context);
    return true;
}

std::shared_ptr<Context> Context::current() {
    return tCurrent;
}

bool Context::renderbufferStorageFromDrawable(int width, int height) {
    std::lock_guard lock(mGroup->mutex);
    auto it = mGroup->renderbuffers.find(mRenderbuffer);
    if (it == mGroup->renderbuffers.end())
        return false;
    it->second = {width, height};
    return true;
}

bool Context::presentRenderbuffer() {
    std::lock_guard lock(mGroup->mutex);
    if (!mGroup->renderbuffers.count(mRenderbuffer))
        return false;
    ++scripting().presented;
    return true;
}

uint32_t genFramebuffer() {
    uint32_t name = 0;
    withCurrent([&](Context&, ShareGroup& g) {
        name = g.nextName++;
        g.framebuffers[name] = {};
        ++scripting().liveFramebuffers;
    });
    return name;
}

uint32_t genRenderbuffer() {
    uint32_t name = 0;
    withCurrent([&](Context&, ShareGroup& g) {
        name = g.nextName++;
        g.renderbuffers[name] = {};
    });
    return name;
}

void bindFramebuffer(uint32_t framebuffer) {
    withCurrent([&](Context& c, ShareGroup&) { Access::framebuffer(c) = framebuffer; });
}

void bindRenderbuffer(uint32_t renderbuffer) {
    withCurrent([&](Context& c, ShareGroup&) { Access::renderbuffer(c) = renderbuffer; });
}

void renderbufferStorageDepth16(int width, int height) {
    withCurrent([&](Context& c, ShareGroup& g) {
        auto it = g.renderbuffers.find(Access::renderbuffer(c));
        if (it != g.renderbuffers.end())
            it->second = {width, height};
    });
}

void getRenderbufferSize(int& width, int& height) {
    width = height = 0;
    withCurrent([&](Context& c, ShareGroup& g) {
        auto it = g.renderbuffers.find(Access::renderbuffer(c));
        if (it != g.renderbuffers.end()) {
            width = it->second.width;
            height = it->second.height;
        }
    });
}

void framebufferRenderbuffer(Attachment attachment, uint32_t renderbuffer) {
    withCurrent([&](Context& c, ShareGroup& g) {
        auto it = g.framebuffers.find(Access::framebuffer(c));
        if (it == g.framebuffers.end())
            return;
        (attachment == Attachment::Color0 ? it->second.color : it->second.depth) = renderbuffer;
    });
}

uint32_t checkFramebufferStatus() {
    uint32_t status = kFramebufferIncompleteMissingAttachment;
    withCurrent([&](Context& c, ShareGroup& g) {
        auto it = g.framebuffers.find(Access::framebuffer(c));
        if (it == g.framebuffers.end() || !it->second.color)
            return;
        const auto color = g.renderbuffers.find(it->second.color);
        const auto depth = g.renderbuffers.find(it->second.depth);
        const bool sized =
            color != g.renderbuffers.end() && color->second.width > 0 && color->second.height > 0;
        const bool depthMatches = !it->second.depth || (depth != g.renderbuffers.end() && sized &&
                                                        depth->second.width == color->second.width &&
                                                        depth->second.height == color->second.height);
        status = sized && depthMatches ? kFramebufferComplete : kFramebufferIncompleteAttachment;
    });
    return status;
}

void deleteFramebuffer(uint32_t framebuffer) {
    withCurrent([&](Context& c, ShareGroup& g) {
        if (g.framebuffers.erase(framebuffer))
            --scripting().liveFramebuffers;
        if (Access::framebuffer(c) == framebuffer)
            Access::framebuffer(c) = 0;
    });
}

void deleteRenderbuffer(uint32_t renderbuffer) {
    withCurrent([&](Context& c, ShareGroup& g) {
        g.renderbuffers.erase(renderbuffer);
        if (Access::renderbuffer(c) == renderbuffer)
            Access::renderbuffer(c) = 0;
    });
}

void flush() {}

uint32_t getError() {
    return scripting().pendingError.exchange(kNoError);
}

namespace testing {
void failContextCreation(bool fail) {
    scripting().failCreate = fail;
}
void failMakeCurrent(bool fail) {
    scripting().failCurrent = fail;
}
void raiseError(uint32_t error) {
    scripting().pendingError = error;
}
int liveFramebuffers() {
    return scripting().liveFramebuffers;
}
int presentedFrames() {
    return scripting().presented;
}
void reset() {
    scripting().failCreate = false;
    scripting().failCurrent = false;
    scripting().pendingError = kNoError;
    scripting().liveFramebuffers = 0;
    scripting().presented = 0;
    tCurrent.reset();
}
} // namespace testing

} // namespace gles
