#include "TolmarEngine/native/core/prerequisites.h"
#include "platform/host/alert_view.h"
#include "platform/host/detail.h"
#include "platform/host/host.h"
#include "platform/host/overlay.h"
#include "platform/kit/clock.h"
#include "platform/kit/display.h"
#include "platform/kit/screen.h"
#include "platform/kit/text_input.h"
#include "platform/kit/touch_input.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace host::detail {
namespace {

constexpr double kRefreshInterval = 1.0 / 60.0;
constexpr int kMouseFinger = 0;

// Keeps the latest frame in a texture that is stretched over the window. With a
// screenshot folder, every K-th frame is read back from the window's own pixels
// (what the window shows, after scaling), named as the headless host names it.
class WindowSurface : public kit::DisplaySurface {
public:
    WindowSurface(SDL_Renderer* renderer, std::string screenshotsDir, int every)
        : mRenderer(renderer), mScreenshotsDir(std::move(screenshotsDir)), mEvery(every) {}
    ~WindowSurface() override {
        if (mTexture)
            SDL_DestroyTexture(mTexture);
    }

    void present(const uint8_t* bgra, int width, int height, size_t stride) override {
        if (!mTexture || width != mWidth || height != mHeight) {
            if (mTexture)
                SDL_DestroyTexture(mTexture);
            // B, G, R bytes and one ignored: the frame as drawn, opaque.
            mTexture = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_STREAMING,
                                         width, height);
            mWidth = width;
            mHeight = height;
            mShown.clear();
        }
        const uint8_t* frame = mOverlay.compose(bgra, width, height, stride);
        const size_t bytes = size_t(width) * size_t(height) * 4;
        // A frame equal to the one the window holds is not uploaded or
        // shown again: still screens cost the window nothing.
        if (mTexture && mShown.size() == bytes && std::memcmp(mShown.data(), frame, bytes) == 0) {
            countPresent();
            return;
        }
        if (mTexture)
            SDL_UpdateTexture(mTexture, nullptr, frame, width * 4);
        mShown.assign(frame, frame + bytes);
        mFresh = true;
        countPresent();
    }

    // The window lost what it showed (exposed or resized): the next show
    // draws the latest frame again.
    void refresh() { mFresh = true; }

    // Shows the latest frame once; a window without frames stays black.
    void show() {
        if (!mFresh && mShownOnce && !mScreenshotPending)
            return;
        SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
        SDL_RenderClear(mRenderer);
        if (mTexture)
            SDL_RenderCopy(mRenderer, mTexture, nullptr, nullptr);
        // Read before presenting: the back buffer is undefined once it was swapped.
        if (mScreenshotPending) {
            saveScreenshot(mScreenshotPending);
            mScreenshotPending = 0;
        }
        SDL_RenderPresent(mRenderer);
        mFresh = false;
        mShownOnce = true;
    }

private:
    void countPresent() {
        ++mPresented;
        if (!mScreenshotsDir.empty() && mPresented % mEvery == 0)
            mScreenshotPending = mPresented;
    }

    void saveScreenshot(long number) {
        int width = 0, height = 0;
        if (SDL_GetRendererOutputSize(mRenderer, &width, &height) != 0 || width <= 0 || height <= 0) {
            LOG_ERROR("Couldn't read the window's frame %ld: %s\n", number, SDL_GetError());
            return;
        }
        png_io::Image image(static_cast<uint32_t>(width), static_cast<uint32_t>(height));
        if (SDL_RenderReadPixels(mRenderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), width * 4) !=
            0) {
            LOG_ERROR("Couldn't read the window's frame %ld: %s\n", number, SDL_GetError());
            return;
        }
        // The window is opaque; its pixel format may carry no alpha to read.
        for (size_t i = 3; i < image.rgba.size(); i += 4)
            image.rgba[i] = 255;
        writeFrame(mScreenshotsDir, number, image);
    }

    SDL_Renderer* mRenderer;
    SDL_Texture* mTexture = nullptr;
    std::string mScreenshotsDir;
    long mEvery;
    int mWidth = 0;
    int mHeight = 0;
    bool mFresh = false;
    bool mShownOnce = false;
    long mPresented = 0;
    long mScreenshotPending = 0; // number of the frame to save at the next show, 0 for none
    ViewOverlay mOverlay;
    // The frame last uploaded to the texture.
    std::vector<uint8_t> mShown;
};

class WindowHost {
public:
    WindowHost(LifeCycle& life, const kit::DeviceProfile& profile) : mLife(life), mProfile(profile) {}

    void handle(const SDL_Event& e, SDL_Window* window) {
        switch (e.type) {
        case SDL_QUIT:
            mLife.terminate();
            break;
        case SDL_APP_LOWMEMORY:
            mLife.memoryWarning();
            break;
        case SDL_KEYDOWN: {
            // F9 stands in for the system's memory warning; Enter and Escape
            // answer an open alert first; the editing keys go to the
            // on-screen keyboard of an open text input.
            const SDL_Keycode key = e.key.keysym.sym;
            const bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
            if ((enter || key == SDLK_ESCAPE) && !e.key.repeat &&
                pressAlertKey(enter ? AlertKey::Default : AlertKey::Cancel))
                break;
            if (key == SDLK_F9 && !e.key.repeat)
                mLife.memoryWarning();
            else if (key == SDLK_BACKSPACE)
                kit::testing::Keyboard::backspace();
            else if (enter)
                kit::testing::Keyboard::pressReturn();
            else if (key == SDLK_ESCAPE)
                kit::testing::Keyboard::pressToolbar(kit::testing::Keyboard::ToolbarButton::Cancel);
            break;
        }
        case SDL_TEXTINPUT:
            kit::testing::Keyboard::type(e.text.text);
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(e.window.event);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                sendTouch(e.type == SDL_MOUSEBUTTONDOWN ? kit::TouchPhase::Began : kit::TouchPhase::Ended,
                          kMouseFinger, windowToPoints(window, e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if ((e.motion.state & SDL_BUTTON_LMASK) && e.motion.which != SDL_TOUCH_MOUSEID)
                sendTouch(kit::TouchPhase::Moved, kMouseFinger,
                          windowToPoints(window, e.motion.x, e.motion.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const kit::Point p{e.tfinger.x * mProfile.bounds.width, e.tfinger.y * mProfile.bounds.height};
            const kit::TouchPhase phase = e.type == SDL_FINGERDOWN ? kit::TouchPhase::Began
                                          : e.type == SDL_FINGERUP ? kit::TouchPhase::Ended
                                                                   : kit::TouchPhase::Moved;
            sendTouch(phase, fingerFor(e.tfinger.fingerId, phase), p);
            break;
        }
        default:
            break;
        }
    }

private:
    void handleWindowEvent(Uint8 event) {
        switch (event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            mLife.activate();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            mLife.resign();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            mLife.enterBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            mLife.enterForeground();
            break;
        default:
            break;
        }
    }

    kit::Point windowToPoints(SDL_Window* window, int x, int y) const {
        int w = 1, h = 1;
        SDL_GetWindowSize(window, &w, &h);
        return {x * mProfile.bounds.width / std::max(w, 1), y * mProfile.bounds.height / std::max(h, 1)};
    }

    // Touch-screen fingers get ids after the mouse's; lifted fingers free theirs.
    int fingerFor(SDL_FingerID id, kit::TouchPhase phase) {
        auto it = mFingers.find(id);
        int finger;
        if (it == mFingers.end()) {
            finger = mNextFinger++;
            mFingers[id] = finger;
        } else {
            finger = it->second;
        }
        if (phase == kit::TouchPhase::Ended)
            mFingers.erase(id);
        return finger;
    }

    void sendTouch(kit::TouchPhase phase, int finger, kit::Point p) { deliverTouches(phase, {{finger, p}}); }

    LifeCycle& mLife;
    const kit::DeviceProfile& mProfile;
    std::map<SDL_FingerID, int> mFingers;
    int mNextFinger = 1;
};

// The open window, for the test clicks.
SDL_Window* gOpenWindow = nullptr;

// Xlib ends the process when the display's connection breaks, running static
// destructors under the live game. Instead the loss is noted, Xlib is left to
// fail every later call on that display, and the main loop ends the run so
// the application shuts down in order.
bool gDisplayLost = false;

int onDisplayIOError(Display*) {
    gDisplayLost = true;
    return 0;
}

void keepProcessOnDisplayLoss(Display*, void*) {
    gDisplayLost = true;
}

void watchDisplayLoss(SDL_Window* window) {
    gDisplayLost = false;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    XSetIOErrorHandler(onDisplayIOError);
    XSetIOErrorExitHandler(info.info.x11.display, keepProcessOnDisplayLoss, nullptr);
}

} // namespace

int runWindow(const Options& options, LifeCycle& life, const kit::DeviceProfile& profile) {
    // Fingers and the mouse are told apart here, so neither is turned into the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        LOG_ERROR("Couldn't open a window: %s\n", SDL_GetError());
        return 1;
    }
    const int width = static_cast<int>(std::lround(profile.bounds.width));
    const int height = static_cast<int>(std::lround(profile.bounds.height));
    SDL_Window* window = SDL_CreateWindow("Vantor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                          height, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (window && !renderer)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        LOG_ERROR("Couldn't open a window: %s\n", SDL_GetError());
        if (window)
            SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }

    gOpenWindow = window;
    watchDisplayLoss(window);
    {
        WindowSurface surface(renderer, options.screenshotsDir, options.screenshotEvery);
        kit::driver::setDisplaySurface(&surface);
        WindowHost host(life, profile);
        double nextRefresh = kit::absoluteTime();
        for (long frame = 0; options.frames == 0 || frame < options.frames; ++frame) {
            SDL_Event event;
            while (!gDisplayLost && SDL_PollEvent(&event)) {
                if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                                      event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
                    surface.refresh();
                host.handle(event, window);
            }
            if (life.isTerminated() || stopRequested() || gDisplayLost)
                break;
            turn(life);
            surface.show();
            nextRefresh += kRefreshInterval;
            const double wait = nextRefresh - kit::absoluteTime();
            if (wait > 0)
                SDL_Delay(static_cast<Uint32>(wait * 1000));
            else
                nextRefresh = kit::absoluteTime(); // fell behind: do not try to catch up
        }
        kit::driver::setDisplaySurface(nullptr);
    }
    gOpenWindow = nullptr;
    if (gDisplayLost) {
        // Nothing more can be asked of the display; the process ends soon.
        LOG_WARNING("The display's connection was lost; the run ends\n");
        return 1;
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

} // namespace host::detail

namespace host::testing {

bool clickInWindow(kit::Point points) {
    if (!detail::gOpenWindow)
        return false;
    int w = 1, h = 1;
    SDL_GetWindowSize(detail::gOpenWindow, &w, &h);
    const kit::Size screen = kit::Screen::main().bounds().size;
    SDL_Event event{};
    event.button.windowID = SDL_GetWindowID(detail::gOpenWindow);
    event.button.button = SDL_BUTTON_LEFT;
    event.button.clicks = 1;
    event.button.x = static_cast<Sint32>(std::lround(points.x * w / std::max(screen.width, 1.0)));
    event.button.y = static_cast<Sint32>(std::lround(points.y * h / std::max(screen.height, 1.0)));
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        event.type = type;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        if (SDL_PushEvent(&event) != 1)
            return false;
    }
    return true;
}

} // namespace host::testing
