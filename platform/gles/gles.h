// An OpenGL ES 2 context model for the fallback view: contexts with share
// groups, a current context per thread, frame and render buffers with their
// sizes, completeness, presenting and the error flag. Nothing is drawn. Any
// thread may use its own current context; objects belong to their share group.
#pragma once

#include <cstdint>
#include <memory>

namespace gles {

constexpr uint32_t kNoError = 0;
constexpr uint32_t kInvalidOperation = 0x0502;
constexpr uint32_t kFramebufferComplete = 0x8CD5;
constexpr uint32_t kFramebufferIncompleteAttachment = 0x8CD6;
constexpr uint32_t kFramebufferIncompleteMissingAttachment = 0x8CD7;

enum class Api { Es2 = 2 };
enum class Attachment { Color0, Depth };

class ShareGroup;

class Context {
public:
    // Null when the system refuses a context; a null group starts a new one.
    static std::shared_ptr<Context> create(Api api, std::shared_ptr<ShareGroup> group = nullptr);
    Api api() const { return mApi; }
    const std::shared_ptr<ShareGroup>& sharegroup() const { return mGroup; }

    // The calling thread's current context; null clears it. False when refused.
    static bool setCurrent(std::shared_ptr<Context> context);
    static std::shared_ptr<Context> current();

    // Storage for the bound render buffer from the layer, `width` x `height` pixels.
    bool renderbufferStorageFromDrawable(int width, int height);
    // Shows the bound render buffer.
    bool presentRenderbuffer();

    Context(Api api, std::shared_ptr<ShareGroup> group) : mApi(api), mGroup(std::move(group)) {}

private:
    Api mApi;
    std::shared_ptr<ShareGroup> mGroup;
    uint32_t mFramebuffer = 0;
    uint32_t mRenderbuffer = 0;
    friend struct Access;
};

// The GL calls the view makes, on the calling thread's current context; without
// one they do nothing (and generate names of 0).
uint32_t genFramebuffer();
uint32_t genRenderbuffer();
void bindFramebuffer(uint32_t framebuffer);
void bindRenderbuffer(uint32_t renderbuffer);
void renderbufferStorageDepth16(int width, int height);
void getRenderbufferSize(int& width, int& height);
void framebufferRenderbuffer(Attachment attachment, uint32_t renderbuffer);
uint32_t checkFramebufferStatus();
void deleteFramebuffer(uint32_t framebuffer);
void deleteRenderbuffer(uint32_t renderbuffer);
void flush();
// The oldest error since the last call; kNoError when none.
uint32_t getError();

namespace testing {
void failContextCreation(bool fail);
void failMakeCurrent(bool fail);
// The next getError of any context reports `error` once.
void raiseError(uint32_t error);
int liveFramebuffers();
int presentedFrames();
void reset();
} // namespace testing

} // namespace gles
