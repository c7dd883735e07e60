#include "platform/host/host.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "platform/gamekit/gamekit.h"
#include "platform/host/alert_view.h"
#include "platform/host/detail.h"
#include "platform/host/overlay.h"
#include "platform/host/payload.h"
#include "platform/host/store_catalog.h"
#include "platform/kit/clock.h"
#include "platform/kit/display.h"
#include "platform/kit/run_loop.h"
#include "platform/kit/screen.h"
#include "platform/kit/storage.h"
#include "platform/kit/touch_input.h"
#include "platform/kit/user_defaults.h"
#include "platform/kit/view.h"
#include "platform/kit/view_controller.h"
#include "platform/metal/device.h"
#include "platform/metal/png_image.h"
#include "platform/notifications/notifications.h"
#include "platform/reachability/reachability.h"
#include "platform/sdk/admediation.h"
#include "platform/store/store.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace host {
namespace {

std::atomic<bool> gStopRequested{false};

// The device's game-service player.
constexpr const char* kDevicePlayerId = "G:1000000001";
constexpr const char* kDevicePlayerAlias = "Player";
// The platforms' codes of a player's cancel.
constexpr long kStoreCancelled = 2;
constexpr long kGameCenterCancelled = 2;

void onStopSignal(int) {
    gStopRequested.store(true);
}

// A stop asked of an earlier run in this process is not this run's.
void installStopSignals() {
    gStopRequested.store(false);
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

std::string executableDir() {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return ".";
    std::string exe(path, static_cast<size_t>(n));
    return exe.substr(0, exe.rfind('/'));
}

std::string defaultHome() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg)
        return std::string(xdg) + "/vantor";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/vantor";
}

// The engine keeps its storage roots as ASCII texts of at most 255 bytes.
bool usableStoragePath(const std::string& path) {
    if (path.size() > 255)
        return false;
    for (unsigned char c : path)
        if (c == 0 || c > 0x7F)
            return false;
    return true;
}

// Frames shown headless, with the kit's views over them, go to numbered PNG
// files: every K-th one shown, or those of the turns a list names (counted
// from 1, as a scenario counts its frames from 0), which keeps a replay's
// saved frames on the turns its touches name even when a turn shows none.
// A player's run keeps only the frames it names, under those names.
class FrameFiles : public kit::DisplaySurface {
public:
    FrameFiles(std::string dir, int every, std::vector<long> frames, bool namedOnly)
        : mDir(std::move(dir)), mEvery(every), mFrames(std::move(frames)), mNamedOnly(namedOnly) {}
    void present(const uint8_t* bgra, int width, int height, size_t stride) override {
        ++mShown;
        const long number = _upcoming();
        if (mDir.empty() || (mNamedOnly ? mKeepAs.empty() : !_saves(number)))
            return;
        const uint8_t* composed = mOverlay.compose(bgra, width, height, stride);
        png_io::Image image(static_cast<uint32_t>(width), static_cast<uint32_t>(height));
        for (int y = 0; y < height; ++y) {
            const uint8_t* in = composed + static_cast<size_t>(y) * static_cast<size_t>(width) * 4;
            uint8_t* out = image.pixel(0, static_cast<uint32_t>(y));
            for (int x = 0; x < width; ++x, in += 4, out += 4) {
                out[0] = in[2];
                out[1] = in[1];
                out[2] = in[0];
                out[3] = 255;
            }
        }
        if (mNamedOnly)
            detail::writeFrame(mDir + "/" + mKeepAs + ".png", image);
        else
            detail::writeFrame(mDir, number, image);
        mKeepAs.clear();
    }
    // Asked as a frame begins. Without a folder the frames are the caller's
    // to read.
    bool showsNextFrame() const override {
        return mDir.empty() || (mNamedOnly ? !mKeepAs.empty() : _saves(_upcoming(1)));
    }
    // The next frame shown is kept as <name>.png.
    void keepNext(std::string name) { mKeepAs = std::move(name); }

private:
    // The number the frame being drawn is saved under; `ahead` counts the
    // shown frame it will be before its present.
    long _upcoming(long ahead = 0) const {
        return mFrames.empty() ? mShown + ahead : host::testing::headlessFrame() + 1;
    }
    bool _saves(long number) const {
        return mFrames.empty() ? number % mEvery == 0
                               : std::binary_search(mFrames.begin(), mFrames.end(), number);
    }

    std::string mDir;
    long mEvery;
    // In rising order.
    std::vector<long> mFrames;
    bool mNamedOnly;
    std::string mKeepAs;
    long mShown = 0;
    ViewOverlay mOverlay;
};

std::string percentEncoded(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~' || c == '@') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

// Share sheets and mail composers have no user here: the share sheet is recorded
// and closed, a composition goes out as a mailto address and reports as sent.
void onPresented(kit::ViewController& presented) {
    if (auto* share = dynamic_cast<kit::ActivityViewController*>(&presented)) {
        size_t bytes = 0;
        for (const auto& item : share->items())
            bytes += item.size();
        LOG_INFO("Share sheet shown with %zu bytes of text\n", bytes);
        std::weak_ptr<kit::ViewController> weak = share->weak_from_this();
        kit::RunLoop::main().post([weak] {
            if (auto sheet = weak.lock())
                sheet->dismissViewControllerAnimated(true);
        });
    } else if (auto* mail = dynamic_cast<kit::MailComposeViewController*>(&presented)) {
        std::string url =
            "mailto:" + (mail->toRecipients.empty() ? "" : percentEncoded(mail->toRecipients[0])) +
            "?subject=" + percentEncoded(mail->subject) + "&body=" + percentEncoded(mail->messageBody);
        kit::Application::shared().openURL(url);
        std::weak_ptr<kit::ViewController> weak = mail->weak_from_this();
        kit::RunLoop::main().post([weak] {
            if (auto composer = std::dynamic_pointer_cast<kit::MailComposeViewController>(weak.lock()))
                composer->finish(kit::MailComposeDelegate::Result::Sent);
        });
    }
}

// Headless runs only note that an address was asked for.
void recordUrl(const std::string& url) {
    LOG_INFO("An address was opened (%zu bytes); nothing is shown headless\n", url.size());
}

// The desktop's opener, started directly (never through a shell) with the
// address as its one argument; kit::Application only lets web and mail
// addresses through.
void openUrlOnDesktop(const std::string& url) {
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
        LOG_WARNING("Couldn't start xdg-open to open an address\n");
        return;
    }
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
}

} // namespace

bool displayAvailable() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* v = std::getenv(name);
        if (v && *v)
            return true;
    }
    return false;
}

namespace detail {

bool stopRequested() {
    return gStopRequested.load();
}

void turn(LifeCycle& life) {
    if (!life.isSuspended())
        kit::RunLoop::main().runDue();
    if (life.isInBackground() || life.isTerminated())
        return;
    if (kit::Window* window = kit::Window::keyWindow())
        window->layoutIfNeeded();
    kit::driver::fireDisplayLinks();
}

void applyCommand(const ScenarioCommand& command, LifeCycle& life) {
    using K = ScenarioCommand::Kind;
    switch (command.kind) {
    case K::Touch: {
        std::vector<kit::driver::Finger> fingers;
        for (size_t i = 0; i < command.points.size(); ++i)
            fingers.push_back({static_cast<int>(i), command.points[i]});
        deliverTouches(command.phase, fingers);
        break;
    }
    case K::AlertPress:
        if (!pressAlertButton(command.button))
            LOG_WARNING("Scenario line %d: no alert with a button %zu to press\n", command.line,
                        command.button);
        break;
    case K::Resign:
        life.resign();
        break;
    case K::Activate:
        life.activate();
        break;
    case K::Background:
        life.enterBackground();
        break;
    case K::Foreground:
        life.enterForeground();
        break;
    case K::MemoryWarning:
        life.memoryWarning();
        break;
    case K::Terminate:
        life.terminate();
        break;
    case K::OpenUrl:
    case K::UserActivity: {
        kit::Application& app = kit::Application::shared();
        kit::ApplicationDelegate* delegate = app.delegate();
        if (!delegate)
            break;
        const bool handled = command.kind == K::OpenUrl
                                 ? delegate->applicationOpenURL(app, command.argument, {})
                                 : delegate->applicationContinueUserActivity(app, command.argument);
        const char* what = command.kind == K::OpenUrl ? "address" : "user activity";
        if (command.line == 0)
            LOG_INFO("The launch %s was %s\n", what, handled ? "handled" : "not handled");
        else
            LOG_INFO("Scenario line %d: the %s was %s\n", command.line, what,
                     handled ? "handled" : "not handled");
        break;
    }
    case K::Push: {
        const int line = command.line;
        notifications::testing::deliverRemote(command.payload, [line](int result) {
            LOG_INFO("Scenario line %d: the push completed with %d\n", line, result);
        });
        break;
    }
    case K::PushToken:
        notifications::testing::remoteRegistration(notifications::testing::Token{command.bytes});
        break;
    case K::PushFail:
        notifications::testing::remoteRegistration(notifications::testing::Fail{command.argument});
        break;
    case K::StorePurchase: {
        using store::testing::Outcome;
        const std::string& outcome = command.second;
        store::testing::nextPayment(command.argument, outcome == "purchased" ? Outcome::purchased({}, "")
                                                      : outcome == "cancelled"
                                                          ? Outcome::failed({kStoreCancelled, "Cancelled"})
                                                      : outcome == "failed" ? Outcome::failed({0, "Failed"})
                                                                            : Outcome::deferred());
        break;
    }
    case K::StoreRestoreError:
        store::testing::nextRestore({}, store::Error{0, command.argument});
        break;
    case K::MailUnavailable:
        kit::driver::setCanSendMail(false);
        break;
    case K::GameCenterSignIn:
        gamekit::testing::nextAuthentication(
            gamekit::testing::Auth::signedIn(command.argument, command.second));
        break;
    case K::GameCenterCancel:
        gamekit::testing::nextAuthentication(
            gamekit::testing::Auth::failed({kGameCenterCancelled, "Cancelled"}));
        break;
    case K::AdsLoad: {
        using sdk::admediation::testing::Load;
        std::vector<Load> loads;
        for (const std::optional<int>& failure : command.loads)
            loads.push_back(failure ? Load::fail(*failure) : Load::success());
        sdk::admediation::testing::loadOutcomes(command.argument, std::move(loads));
        break;
    }
    case K::AdsShow: {
        using sdk::admediation::testing::Show;
        sdk::admediation::testing::showOutcome(command.argument,
                                               command.second == "rewarded" ? Show::rewarded(command.amount)
                                               : command.second == "closed"
                                                   ? Show::closed(command.amount)
                                                   : Show::failToDisplay(static_cast<int>(command.amount)));
        break;
    }
    case K::NotifyTap:
        if (!notifications::testing::tap(command.argument))
            LOG_WARNING("Scenario line %d: no pending notification '%s'\n", command.line,
                        command.argument.c_str());
        break;
    }
}

void writeFrame(const std::string& dir, long number, const png_io::Image& image) {
    char name[32];
    std::snprintf(name, sizeof name, "/frame_%05ld.png", number);
    writeFrame(dir + name, image);
}

void writeFrame(const std::string& path, const png_io::Image& image) {
    std::string error;
    if (!png_io::write(path, image, &error))
        LOG_ERROR("Couldn't write frame '%s': %s\n", path.c_str(), error.c_str());
}

} // namespace detail

int run(const Options& options, const AppBundle& bundle, const DelegateFactory& makeDelegate,
        Player* player) {
    const bool headless = options.headless || !displayAvailable() || player;

    const std::string profileName = options.profile.empty() ? "tablet-1x" : options.profile;
    std::optional<kit::DeviceProfile> profile = kit::deviceProfileNamed(profileName);
    if (!profile) {
        LOG_ERROR("Unknown device profile '%s' (tablet-1x, tablet, phone-x, phone)\n", profileName.c_str());
        return 2;
    }
    if (!headless) {
        // A window on this desktop reports this system's own facts.
        profile->locale.reset();
        profile->vendorId.clear();
    }

    const std::string home = options.homeDir.empty() ? defaultHome() : options.homeDir;
    const std::string resources = options.bundleDir.empty() ? executableDir() + "/bundle" : options.bundleDir;
    for (const std::string& path : {resources + "/data", home + "/Documents", home + "/Caches"}) {
        if (!usableStoragePath(path)) {
            LOG_ERROR("The folder '%s' cannot hold the game's files: it needs an ASCII path shorter than 256 "
                      "bytes. Choose another folder with --home (or --bundle).\n",
                      path.c_str());
            return 2;
        }
    }
    if (!kit::driver::setHomeDirectory(home))
        return 2;

    Scenario scenario;
    if (!options.touchesFile.empty()) {
        std::ifstream in(options.touchesFile);
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        auto parsed = in ? parseScenario(text.str(), options.fixedStep, error) : std::nullopt;
        if (!parsed) {
            LOG_ERROR("Scenario '%s': %s\n", options.touchesFile.c_str(),
                      in ? error.c_str() : "cannot be read");
            return 2;
        }
        scenario = std::move(*parsed);
    }
    // The store sells what the bundle's catalogue lists.
    if (std::ifstream in(storeCatalogPath(resources)); in) {
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        std::optional<std::vector<store::Product>> products = parseStoreCatalog(text.str(), error);
        if (!products) {
            LOG_ERROR("Store catalogue '%s': %s\n", storeCatalogPath(resources).c_str(), error.c_str());
            return 2;
        }
        store::testing::setCatalog(std::move(*products));
    }
    // Unless the scenario says how a sign-in ends, the device's player signs
    // in, or, on a device without one, the first sign-in is turned down.
    const bool scriptsGameService =
        std::any_of(scenario.commands.begin(), scenario.commands.end(), [](const ScenarioCommand& command) {
            return command.kind == ScenarioCommand::Kind::GameCenterSignIn ||
                   command.kind == ScenarioCommand::Kind::GameCenterCancel;
        });
    if (!scriptsGameService)
        gamekit::testing::nextAuthentication(
            options.signedOut ? gamekit::testing::Auth::failed({kGameCenterCancelled, "Cancelled"})
                              : gamekit::testing::Auth::signedIn(kDevicePlayerId, kDevicePlayerAlias));
    kit::LaunchOptions launchOptions;
    if (!options.launchPush.empty()) {
        std::string error;
        const auto payload = parsePayload(options.launchPush, error);
        if (!payload) {
            LOG_ERROR("--launch-push: %s\n", error.c_str());
            return 2;
        }
        launchOptions = notifications::testing::launchWithRemote(*payload);
    }
    if (!options.launchUrl.empty())
        launchOptions[kit::kLaunchOptionsUrlKey] = options.launchUrl;
    if (!options.screenshotsDir.empty() && mkdir(options.screenshotsDir.c_str(), 0755) != 0 &&
        errno != EEXIST) {
        LOG_ERROR("Couldn't create the screenshot folder '%s': %s\n", options.screenshotsDir.c_str(),
                  std::strerror(errno));
        return 2;
    }

    kit::driver::setDeviceProfile(*profile);
    kit::driver::setBundle(resources, bundle.identifier, bundle.info);
    kit::driver::setLocalizedStrings(bundle.localizedStrings);
    kit::driver::setCanSendMail(true);
    kit::driver::setPresentationObserver(onPresented);
    kit::RunLoop::main().bindToCurrentThread();
    if (headless) {
        kit::driver::useVirtualClock();
        kit::driver::setUrlOpener(recordUrl);
    } else {
        kit::driver::useRealClock();
        kit::driver::setUrlOpener(openUrlOnDesktop);
        reach::driver::useSystemRoutes(true);
    }
    installStopSignals();

    FrameFiles frames(options.screenshotsDir, options.screenshotEvery, options.screenshotFrames, player);
    if (headless)
        kit::driver::setDisplaySurface(&frames);
    const bool shaded = !headless || !options.screenshotsDir.empty() || !options.recordUnsavedFrames;
    mtl::setDefaultMode(shaded ? mtl::Device::Mode::Rasterize : mtl::Device::Mode::Record);

    std::unique_ptr<kit::ApplicationDelegate> delegate = makeDelegate();
    kit::driver::setDelegate(delegate.get());
    LifeCycle life(*delegate);
    int status = 1;
    if (life.launch(launchOptions)) {
        // As the platform does, the launch address is also opened once launched.
        if (!options.launchUrl.empty()) {
            ScenarioCommand launchAddress;
            launchAddress.kind = ScenarioCommand::Kind::OpenUrl;
            launchAddress.argument = options.launchUrl;
            detail::applyCommand(launchAddress, life);
        }
        const std::function<bool()> play = [player, &frames] {
            const Player::Turn turn = player->play();
            if (turn.phase)
                deliverTouches(*turn.phase, {{0, turn.point}});
            if (!turn.keepFrameAs.empty())
                frames.keepNext(turn.keepFrameAs);
            return !turn.done;
        };
        status = headless ? detail::runHeadless(options, life, scenario, player ? play : nullptr)
                          : detail::runWindow(options, life, *profile);
        if (const kit::AlertController* alert = presentedAlert())
            LOG_WARNING("The run ended with an alert still open: '%s' (%s)\n", alert->title().c_str(),
                        alert->message().c_str());
        life.terminate();
    } else {
        LOG_ERROR("The application did not finish launching\n");
    }
    kit::UserDefaults::standard().synchronize();
    kit::driver::setDisplaySurface(nullptr);
    kit::driver::setDelegate(nullptr);
    delegate.reset();
    mtl::setDefaultMode(mtl::Device::Mode::Rasterize);
    kit::driver::setPresentationObserver(nullptr);
    kit::driver::setUrlOpener(nullptr);
    return status;
}

} // namespace host
