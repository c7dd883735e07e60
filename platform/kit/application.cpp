#include "platform/kit/application.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/platform.h"
#include "platform/kit/detail/reset.h"
#include "platform/kit/screen.h"
#include "platform/kit/testing.h"

#include <cctype>
#include <utility>

namespace kit {

struct ApplicationAccess {
    static void reset(Application& app) {
        for (auto& [id, task] : app.mTasks)
            RunLoop::main().cancel(task.expiry);
        app = Application();
    }
    static void setDelegate(Application& app, ApplicationDelegate* d) { app.mDelegate = d; }
    static void setState(Application& app, Application::State s) { app.mState = s; }
    static bool takeWaitingRegistration(Application& app) {
        return std::exchange(app.mRemoteRegistrationWaiting, false);
    }
};

namespace {

std::function<void(const std::string&)> gUrlOpener;
std::function<void()> gSettingsOpener;
std::function<void()> gRemoteRegistrar;

} // namespace

Application& Application::shared() {
    static Application app;
    return app;
}

Application::BackgroundTaskId Application::beginBackgroundTask(std::function<void()> expirationHandler) {
    const BackgroundTaskId id = mNextTaskId++;
    const double limit = driver::deviceProfile().backgroundTaskLimit;
    const RunLoop::TimerId expiry = RunLoop::main().schedule(limit, [this, id] {
        auto it = mTasks.find(id);
        if (it == mTasks.end())
            return;
        it->second.expiry = RunLoop::kNoTimer;
        std::function<void()> handler = it->second.expiration;
        if (handler)
            handler();
        if (mTasks.erase(id))
            LOG_WARNING("Background task %llu expired without being ended\n",
                        static_cast<unsigned long long>(id));
    });
    mTasks[id] = {std::move(expirationHandler), expiry};
    return id;
}

void Application::endBackgroundTask(BackgroundTaskId id) {
    auto it = mTasks.find(id);
    if (it == mTasks.end())
        return;
    RunLoop::main().cancel(it->second.expiry);
    mTasks.erase(it);
}

bool Application::hasBackgroundTask() const {
    return !mTasks.empty();
}

bool isOpenableUrl(const std::string& url) {
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F)
            return false;
    std::string lower;
    for (char c : url.substr(0, 8))
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0 ||
           lower.rfind("mailto:", 0) == 0;
}

bool Application::openURL(const std::string& url) {
    if (url.size() > platform::kMaxUrlBytes) {
        LOG_WARNING("Refused to open an address of %zu bytes, longer than the %zu the opener takes\n",
                    url.size(), platform::kMaxUrlBytes);
        return false;
    }
    if (!isOpenableUrl(url)) {
        // The address itself may carry tokens: only its length is logged.
        LOG_WARNING("Refused to open an address that is not http, https or mailto (%zu bytes)\n", url.size());
        return false;
    }
    testing::detail::recordOpenedUrl(url);
    if (gUrlOpener)
        gUrlOpener(url);
    return true;
}

void Application::openSettings() {
    testing::detail::recordSettingsOpened();
    LOG_INFO("The application's settings page was asked for\n");
    if (gSettingsOpener)
        gSettingsOpener();
}

void Application::registerForRemoteNotifications() {
    if (gRemoteRegistrar)
        gRemoteRegistrar();
    else
        mRemoteRegistrationWaiting = true;
}

namespace driver {
void setDelegate(ApplicationDelegate* delegate) {
    ApplicationAccess::setDelegate(Application::shared(), delegate);
}
void setApplicationState(Application::State state) {
    ApplicationAccess::setState(Application::shared(), state);
}
void setUrlOpener(std::function<void(const std::string&)> opener) {
    gUrlOpener = std::move(opener);
}
void setSettingsOpener(std::function<void()> opener) {
    gSettingsOpener = std::move(opener);
}
void setRemoteRegistrar(std::function<void()> registrar) {
    gRemoteRegistrar = std::move(registrar);
    if (gRemoteRegistrar && ApplicationAccess::takeWaitingRegistration(Application::shared()))
        gRemoteRegistrar();
}
} // namespace driver

namespace detail {
void resetApplication() {
    ApplicationAccess::reset(Application::shared());
    gUrlOpener = nullptr;
    gSettingsOpener = nullptr;
    gRemoteRegistrar = nullptr;
}
} // namespace detail
} // namespace kit
