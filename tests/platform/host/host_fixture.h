// A small application for host tests: a window whose root view records touches,
// a display link that draws a counter pattern into the display surface, and a
// background task held from resign until a timer ends it, as the shell does.
#pragma once

#include "platform/kit/application.h"
#include "platform/kit/display.h"
#include "platform/kit/run_loop.h"
#include "platform/kit/view.h"
#include "platform/kit/view_controller.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace host_test {

struct Record {
    std::vector<std::string> notices;
    std::vector<std::string> touches;
    int frames = 0;
    int backgroundTicks = 0;
    // Called as each frame is drawn, when set.
    std::function<void()> onFrame;
};

class RecordingView : public kit::View {
public:
    RecordingView(kit::Rect frame, Record& record) : View(frame), mRecord(record) {}
    void touchesBegan(const kit::TouchList& t, const kit::TouchEvent&) override { add("began", t); }
    void touchesMoved(const kit::TouchList& t, const kit::TouchEvent&) override { add("moved", t); }
    void touchesEnded(const kit::TouchList& t, const kit::TouchEvent&) override { add("ended", t); }
    void touchesCancelled(const kit::TouchList& t, const kit::TouchEvent&) override { add("cancelled", t); }

private:
    void add(const char* phase, const kit::TouchList& touches) {
        std::string text = phase;
        for (const kit::Touch* t : touches) {
            const kit::Point p = t->locationInView(this);
            text += " " + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
        }
        mRecord.touches.push_back(text);
    }
    Record& mRecord;
};

class RootController : public kit::ViewController {
public:
    explicit RootController(Record& record) : mRecord(record) {}
    void viewWillAppear(bool) override { mRecord.notices.push_back("viewWillAppear"); }

private:
    Record& mRecord;
};

class TestDelegate : public kit::ApplicationDelegate {
public:
    explicit TestDelegate(Record& record) : mRecord(record) {}

    bool applicationDidFinishLaunchingWithOptions(kit::Application&,
                                                  const kit::LaunchOptions& options) override {
        mRecord.notices.push_back("didFinishLaunching");
        for (const auto& [name, value] : options)
            mRecord.notices.push_back("launch option " + name + " = " + value);
        const kit::Rect screen{{0, 0}, {1024, 768}};
        mWindow = std::make_shared<kit::Window>(screen);
        auto root = std::make_shared<RootController>(mRecord);
        root->setView(std::make_shared<RecordingView>(screen, mRecord));
        mWindow->rootViewController = root;
        mWindow->addSubview(root->view());
        mWindow->makeKeyAndVisible();
        mLink = kit::DisplayLink::create([this] { drawFrame(); });
        return true;
    }
    void applicationDidBecomeActive(kit::Application& app) override {
        mRecord.notices.push_back("didBecomeActive");
        endTask(app);
    }
    void applicationWillResignActive(kit::Application& app) override {
        mRecord.notices.push_back("willResignActive");
        if (mTask != kit::Application::kBackgroundTaskInvalid)
            return;
        mTask = app.beginBackgroundTask([this, &app] { endTask(app); });
        auto& loop = kit::RunLoop::main();
        mTick = loop.schedule(
            0.05, [this] { ++mRecord.backgroundTicks; }, 0.05);
        // Half a tick after the hundredth: the ticks' sum of 0.05 steps may
        // round past 5.0 on some clock readings, and the clock goes on
        // from run to run.
        loop.schedule(5.025, [this, &app] {
            kit::RunLoop::main().cancel(mTick);
            endTask(app);
        });
    }
    void applicationDidEnterBackground(kit::Application&) override {
        mRecord.notices.push_back("didEnterBackground");
    }
    void applicationWillEnterForeground(kit::Application&) override {
        mRecord.notices.push_back("willEnterForeground");
    }
    void applicationDidReceiveMemoryWarning(kit::Application&) override {
        mRecord.notices.push_back("memoryWarning");
    }
    // Addresses and activities naming "handled" are handled; kAlertUrl presents
    // a two-button alert whose presses are noted.
    static constexpr const char* kAlertUrl = "test://alert";
    std::function<void()> onAlertShown;
    bool applicationOpenURL(kit::Application&, const std::string& url, const kit::LaunchOptions&) override {
        mRecord.notices.push_back("openURL " + url);
        if (url == kAlertUrl) {
            mWindow->rootViewController->presentViewController(makeAlert(), true);
            if (onAlertShown)
                onAlertShown();
            return true;
        }
        return url.find("handled") != std::string::npos;
    }
    std::shared_ptr<kit::AlertController> makeAlert() {
        auto alert =
            std::make_shared<kit::AlertController>("No connection", "Check the network and try again.");
        for (auto [title, style] : {std::pair{"Cancel", kit::AlertController::ActionStyle::Cancel},
                                    std::pair{"Retry", kit::AlertController::ActionStyle::Default}}) {
            const std::string name = title;
            alert->addAction({name, style, [this, name] { mRecord.notices.push_back("pressed " + name); }});
        }
        return alert;
    }
    bool applicationContinueUserActivity(kit::Application&, const std::string& activity) override {
        mRecord.notices.push_back("userActivity " + activity);
        return activity.find("handled") != std::string::npos;
    }
    void applicationDidReceiveRemoteNotification(kit::Application&, const kit::LaunchOptions& payload,
                                                 const std::function<void(int)>& completion) override {
        std::string text = "push";
        for (const auto& [name, value] : payload)
            text += " " + name + "=" + value;
        mRecord.notices.push_back(text);
        if (completion)
            completion(kit::kFetchResultNoData);
    }
    void
    applicationDidRegisterForRemoteNotificationsWithDeviceToken(kit::Application&,
                                                                const std::vector<uint8_t>& token) override {
        mRecord.notices.push_back("token of " + std::to_string(token.size()) + " bytes");
    }
    void applicationWillTerminate(kit::Application&) override {
        mRecord.notices.push_back("willTerminate");
        mLink->invalidate();
    }

private:
    void endTask(kit::Application& app) {
        app.endBackgroundTask(mTask);
        mTask = kit::Application::kBackgroundTaskInvalid;
    }
    void drawFrame() {
        ++mRecord.frames;
        if (mRecord.onFrame)
            mRecord.onFrame();
        // 4 x 2 BGRA pixels: the first one's red carries the frame number,
        // the rest stay grey; alpha is half, which the opaque layer ignores.
        std::vector<uint8_t> pixels(4 * 2 * 4, 128);
        pixels[2] = static_cast<uint8_t>(mRecord.frames);
        if (kit::DisplaySurface* surface = kit::displaySurface())
            surface->present(pixels.data(), 4, 2, 16);
    }

    Record& mRecord;
    std::shared_ptr<kit::Window> mWindow;
    std::shared_ptr<kit::DisplayLink> mLink;
    kit::Application::BackgroundTaskId mTask = kit::Application::kBackgroundTaskInvalid;
    kit::RunLoop::TimerId mTick = kit::RunLoop::kNoTimer;
};

// A scratch folder removed at the end of the test.
struct ScratchDir {
    ScratchDir() {
        char pattern[] = "/tmp/host-test-XXXXXX";
        path = mkdtemp(pattern);
    }
    ~ScratchDir() { std::filesystem::remove_all(path); }
    std::string path;
};

} // namespace host_test
