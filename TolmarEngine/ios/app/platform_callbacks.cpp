#include "TolmarEngine/ios/app/platform_callbacks.h"

#include "TolmarEngine/ios/app/TolmarAppDelegate.h"
#include "TolmarEngine/ios/app/TolmarView.h"
#include "TolmarEngine/ios/app/TolmarViewController.h"
#include "TolmarEngine/ios/app/device_model.h"
#include "TolmarEngine/ios/app/native_text_input.h"
#include "TolmarEngine/ios/app/text_drawing.h"
#include "TolmarEngine/ios/services/Reachability.h"
#include "TolmarEngine/native/common/localization.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/tools/TolmarString.h"
#include "platform/device/device.h"
#include "platform/kit/application.h"
#include "platform/kit/screen.h"
#include "platform/kit/services.h"
#include "platform/kit/storage.h"
#include "platform/kit/view_controller.h"

#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace platform_callbacks {
namespace {

std::unique_ptr<Reachability> gNetworkMonitor;

// The application delegate's controller of the moment: none before launch
// and after termination.
TolmarViewController* rootController() {
    TolmarAppDelegate* delegate = TolmarAppDelegate::get();
    return delegate ? delegate->viewController.get() : nullptr;
}

void onInitialLoadingComplete() {
    if (TolmarViewController* root = rootController())
        root->onInitialLoadingComplete();
}

void setInitialLoadingProgress(intptr_t progress) {
    if (TolmarViewController* root = rootController())
        root->onInitialLoadingProgress(static_cast<int32_t>(progress));
}

void hideSplashScreen() {
    if (TolmarViewController* root = rootController())
        root->hideSplashScreen();
}

void showAlert(const char* title, const char* message, platform::AlertCallback onButton) {
    showDialog(title, message, nullptr, onButton, nullptr, nullptr);
}

// Allowed dimming is the normal auto-lock; otherwise the screen stays on.
void setScreenDimming(bool allowed) {
    kit::Application::shared().setIdleTimerDisabled(!allowed);
}

void openURL(const char* url) {
    kit::Application::shared().openURL(url ? url : "");
}

bool composeMail(const char* recipient, const char* subject, const char* body) {
    if (!kit::MailComposeViewController::canSendMail())
        return false;
    auto composer = std::make_shared<kit::MailComposeViewController>();
    if (recipient && *recipient)
        composer->toRecipients = {recipient};
    composer->subject = subject ? subject : "";
    composer->messageBody = body ? body : "";
    composer->isHTML = false;
    composer->mailComposeDelegate = TolmarView::get();
    if (TolmarViewController* root = rootController())
        root->presentViewController(composer, true);
    return true;
}

int getNetworkStatus() {
    if (!gNetworkMonitor) {
        gNetworkMonitor = Reachability::reachabilityForInternetConnection();
        if (gNetworkMonitor)
            gNetworkMonitor->startNotifier();
    }
    const int status =
        gNetworkMonitor ? gNetworkMonitor->currentReachabilityStatus() : Reachability::NotReachable;
    return status > 2 ? 3 : status;
}

// Ids without a text of their own (9, 11 and above) answer the empty text.
std::string deviceInfo(int id) {
    const kit::Device& device = kit::Device::current();
    switch (id) {
    case 0:
        return device_model::displayName(device.machine());
    case 1:
        return device.systemName();
    case 2:
        return device.systemVersion();
    case 3:
        return kit::TimeZone::systemName();
    case 4: {
        char text[24];
        timeZoneOffsetText(kit::TimeZone::systemSecondsFromGMT(), text);
        return std::string(text);
    }
    case 5:
        return kit::Locale::currentIdentifier();
    case 6:
        return kit::Bundle::main().bundleIdentifier();
    case 7:
        return "Apple";
    case 8:
        return kit::Locale::currentCountryCode();
    case 10:
        return device.identifierForVendor();
    default:
        return std::string();
    }
}

bool getDeviceInfo(int id, String& out) {
    out = deviceInfo(id);
    return true;
}

// Any thread may ask; the alert is always shown or hidden on the main queue.
void showWaitIndicator(bool show) {
    kit::RunLoop::main().post([show] {
        TolmarView* view = TolmarView::get();
        if (!view)
            return;
        if (show)
            view->showWaitAlert();
        else
            view->hideWaitAlert();
    });
}

bool createLoadingContext() {
    TolmarView* view = TolmarView::get();
    return view && view->createGraphicsContextForLoading();
}

void releaseLoadingContext() {
    if (TolmarView* view = TolmarView::get())
        view->releaseGraphicsContextForLoading();
}

void openSettings() {
    kit::Application::shared().openSettings();
}

// In KiB, whatever the slot's name says.
uint64_t getPhysicalMemory() {
    return device::physicalMemoryBytes() >> 10;
}

uint64_t getFreeDiskSpace(const char* path) {
    const device::FreeSpace space = device::freeSpace(path ? path : "");
    if (space.ok)
        return space.bytes;
    LOG_ERROR("Error obtaining system memory info: domain = %s, error code = %ld", space.errorDomain.c_str(),
              space.errorCode);
    return std::numeric_limits<uint64_t>::max();
}

bool excludeFromBackup(const char* path) {
    struct stat info {};
    if (!path || stat(path, &info) != 0) {
        LOG_WARNING("Fail to setup skip backup attribute to file at path '%s', because no such file found!",
                    path ? path : "");
        return false;
    }
    kit::markExcludedFromBackup(path);
    return true;
}

void generateUUID(String& out) {
    out = kit::uuidString();
}

void setLaunchStep(const char* text) {
    if (!text || !*text)
        return;
    if (TolmarAppDelegate* delegate = TolmarAppDelegate::get())
        delegate->setLaunchStepInfo(text);
}

bool copyToClipboard(const char* text) {
    if (!text)
        return false;
    kit::Pasteboard::general().setString(text);
    return true;
}

bool shareText(const char* text) {
    if (!text)
        return false;
    TolmarViewController* root = rootController();
    auto sheet = std::make_shared<kit::ActivityViewController>(std::vector<std::string>{text});
    if (root && kit::Device::current().userInterfaceIdiom() == kit::Idiom::Pad) {
        sheet->modalPresentationStyle = kit::ViewController::ModalPresentationStyle::Popover;
        const kit::Rect bounds = root->view() ? root->view()->bounds() : kit::Rect{};
        sheet->popover = {root->view().get(), {{bounds.size.width * 0.5, bounds.size.height * 0.25}, {0, 0}}};
    }
    if (root)
        root->presentViewController(sheet, true);
    return true;
}

} // namespace

void showDialog(const char* title, const char* message, const char* firstTitle, platform::AlertCallback first,
                const char* secondTitle, platform::AlertCallback second) {
    auto alert = std::make_shared<kit::AlertController>(title ? title : "", message ? message : "");
    alert->addAction({firstTitle ? firstTitle : "OK", kit::AlertController::ActionStyle::Cancel, [first] {
                          if (first)
                              first();
                      }});
    if (secondTitle && second)
        alert->addAction({secondTitle, kit::AlertController::ActionStyle::Default, [second] { second(); }});
    if (TolmarViewController* root = rootController())
        root->presentViewController(alert, true);
}

int getSystemLanguage() {
    const std::vector<std::string> preferred = kit::Locale::preferredLanguages();
    return preferred.empty() ? localization::kNoLanguage
                             : localization::getLanguageByCode(preferred.front().c_str());
}

void timeZoneOffsetText(long secondsFromGMT, char (&out)[24]) {
    std::snprintf(out, sizeof out, "%s%ld", secondsFromGMT >= 0 ? "+" : "", secondsFromGMT / 3600);
}

void install() {
    namespace set = platform::install;
    set::renderGlyph(text_drawing::renderText);
    set::onInitialLoadingComplete(onInitialLoadingComplete);
    set::setInitialLoadingProgress(setInitialLoadingProgress);
    set::hideSplashScreen(hideSplashScreen);
    set::showAlert(showAlert);
    set::setScreenDimming(setScreenDimming);
    set::openURL(openURL);
    set::showTextField(native_text_input::startTextEdit);
    set::removeTextField(native_text_input::stopTextEdit);
    set::composeMail(composeMail);
    set::getNetworkStatus(getNetworkStatus);
    set::getDeviceInfo(getDeviceInfo);
    set::showWaitIndicator(showWaitIndicator);
    set::getSystemLanguage(getSystemLanguage);
    set::createLoadingContext(createLoadingContext);
    set::releaseLoadingContext(releaseLoadingContext);
    set::openSettings(openSettings);
    set::getRAMSizeMB(getPhysicalMemory);
    set::getFreeDiskSpace(getFreeDiskSpace);
    set::excludeFromBackup(excludeFromBackup);
    set::generateUUID(generateUUID);
    set::setLaunchStep(setLaunchStep);
    set::copyToClipboard(copyToClipboard);
    set::shareText(shareText);
}

void releaseNetworkMonitor() {
    gNetworkMonitor.reset();
}

} // namespace platform_callbacks
