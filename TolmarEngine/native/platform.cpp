#include "TolmarEngine/native/platform.h"

#include <atomic>
#include <utility>

namespace platform {
namespace {

// Slots are installed on the main thread and read by workers too (the loading context).
struct Table {
#define TOLMAR_PLATFORM_SLOT(operation, TypeName, Type) std::atomic<TypeName> operation{nullptr};
    TOLMAR_PLATFORM_SLOTS(TOLMAR_PLATFORM_SLOT)
#undef TOLMAR_PLATFORM_SLOT
};

Table gTable;

// Calls an operation without a result: true when a callback ran.
template <class Fn, class... Args> bool run(const std::atomic<Fn>& slot, Args&&... args) {
    const Fn fn = slot.load(std::memory_order_acquire);
    if (!fn)
        return false;
    fn(std::forward<Args>(args)...);
    return true;
}

// Passes the callback's answer through, or the fallback while the slot is empty.
template <class Result, class Fn, class... Args>
Result answer(Result fallback, const std::atomic<Fn>& slot, Args&&... args) {
    const Fn fn = slot.load(std::memory_order_acquire);
    return fn ? fn(std::forward<Args>(args)...) : fallback;
}

} // namespace

namespace install {
#define TOLMAR_PLATFORM_INSTALLER(operation, TypeName, Type)                                                 \
    void operation(TypeName callback) {                                                                      \
        gTable.operation.store(callback, std::memory_order_release);                                         \
    }
TOLMAR_PLATFORM_SLOTS(TOLMAR_PLATFORM_INSTALLER)
#undef TOLMAR_PLATFORM_INSTALLER
} // namespace install

void clearAll() {
#define TOLMAR_PLATFORM_CLEAR(operation, TypeName, Type)                                                     \
    gTable.operation.store(nullptr, std::memory_order_release);
    TOLMAR_PLATFORM_SLOTS(TOLMAR_PLATFORM_CLEAR)
#undef TOLMAR_PLATFORM_CLEAR
}

bool renderGlyph(const TextRenderParams* params, void* buffer, unsigned bufferSize,
                 TextRenderResult* result) {
    return answer(false, gTable.renderGlyph, params, buffer, bufferSize, result);
}
bool onInitialLoadingComplete() {
    return run(gTable.onInitialLoadingComplete);
}
bool setInitialLoadingProgress(intptr_t progress) {
    return run(gTable.setInitialLoadingProgress, progress);
}
bool hideSplashScreen() {
    return run(gTable.hideSplashScreen);
}
bool showAlert(const char* title, const char* message, AlertCallback onButton) {
    return run(gTable.showAlert, title, message, onButton);
}
bool setScreenDimming(bool allowed) {
    return run(gTable.setScreenDimming, allowed);
}
double getBackgroundRunTime() {
    return answer(0.0, gTable.getBackgroundRunTime);
}
bool openURL(const char* url) {
    return run(gTable.openURL, url);
}
bool onUpdateButton() {
    return run(gTable.onUpdateButton);
}
bool showTextField(int x, int y, int width, int height, const char* fontName, int fontSize, int maxLength,
                   const char* text, const char* placeholder, uint32_t textColor, TextFieldListener* listener,
                   TextFieldOptions options) {
    return answer(false, gTable.showTextField, x, y, width, height, fontName, fontSize, maxLength, text,
                  placeholder, textColor, listener, options);
}
void removeTextField() {
    run(gTable.removeTextField);
}
bool composeMail(const char* recipient, const char* subject, const char* body) {
    return answer(false, gTable.composeMail, recipient, subject, body);
}
int getNetworkStatus() {
    return answer(0, gTable.getNetworkStatus);
}
bool getDeviceInfo(int id, String& out) {
    return answer(false, gTable.getDeviceInfo, id, out);
}
bool showWaitIndicator(bool show) {
    return run(gTable.showWaitIndicator, show);
}
int getSystemLanguage() {
    return answer(18, gTable.getSystemLanguage);
}
bool createLoadingContext() {
    return answer(false, gTable.createLoadingContext);
}
void releaseLoadingContext() {
    run(gTable.releaseLoadingContext);
}
void openSettings() {
    run(gTable.openSettings);
}
uint64_t getRAMSizeMB() {
    return answer(uint64_t{0}, gTable.getRAMSizeMB);
}
uint64_t getFreeDiskSpace(const char* path) {
    return answer(uint64_t{0}, gTable.getFreeDiskSpace, path);
}
bool excludeFromBackup(const char* path) {
    return answer(false, gTable.excludeFromBackup, path);
}
bool generateUUID(String& out) {
    return run(gTable.generateUUID, out);
}
const char* setLaunchStep(const char* text) {
    run(gTable.setLaunchStep, text);
    return text;
}
bool copyToClipboard(const char* text) {
    return answer(false, gTable.copyToClipboard, text);
}
bool shareText(const char* text) {
    return answer(false, gTable.shareText, text);
}
bool onAssert(const char* file, int line, const char* expression, const char* detail) {
    return answer(false, gTable.onAssert, file, line, expression, detail);
}
void getWebPublisher(int* publisher) {
    run(gTable.getWebPublisher, publisher);
}
bool getWebParam(const char* name, String& out) {
    return answer(false, gTable.getWebParam, name, out);
}
bool getWebUrlParam(const char* name, String& out) {
    return answer(false, gTable.getWebUrlParam, name, out);
}
bool getWebAccountFileName(String& out) {
    return answer(false, gTable.getWebAccountFileName, out);
}
bool getAttributionId(String& out) {
    return answer(false, gTable.getAttributionId, out);
}
bool exitApplication() {
    return run(gTable.exitApplication);
}

int requestProductsInfo(const char* const* firstIds, int firstCount, const char* const* secondIds,
                        int secondCount, ProductsInfoCallback onInfo) {
    return answer(0, gTable.requestProductsInfo, firstIds, firstCount, secondIds, secondCount, onInfo);
}
bool startPurchase(const char* productId, const char* itemName, PurchaseCallback onDone) {
    return answer(false, gTable.startPurchase, productId, itemName, onDone);
}
bool startPurchaseEx(const char* productId, const char* itemName, const char* extraData,
                     PurchaseCallback onDone) {
    return answer(false, gTable.startPurchaseEx, productId, itemName, extraData, onDone);
}
bool consumePurchase(const char* productId, const char* itemName, const char* paymentId,
                     PurchaseCallback onDone) {
    return answer(false, gTable.consumePurchase, productId, itemName, paymentId, onDone);
}
bool restorePurchases(PurchaseCallback onDone) {
    return answer(false, gTable.restorePurchases, onDone);
}
bool collectForgottenPurchases(PurchaseCallback onDone) {
    return answer(false, gTable.collectForgottenPurchases, onDone);
}
bool canMakePurchases() {
    return answer(false, gTable.canMakePurchases);
}
void openSubscriptionSettings() {
    run(gTable.openSubscriptionSettings);
}

bool startAds() {
    return run(gTable.startAds);
}
bool prepareAd(int network, const char* unitId, AdPreparedCallback onPrepared, int videoKind) {
    return run(gTable.prepareAd, network, unitId, onPrepared, videoKind);
}
int isAdAvailable(int network, const char* unitId, int videoKind) {
    return answer(0, gTable.isAdAvailable, network, unitId, videoKind);
}
bool showAd(int network, const char* unitId, AdShownCallback onShown, int videoKind) {
    return run(gTable.showAd, network, unitId, onShown, videoKind);
}

int socialLogin(SocialCallback onDone) {
    return answer(0, gTable.socialLogin, onDone);
}
int socialLogout(SocialCallback onDone) {
    return answer(0, gTable.socialLogout, onDone);
}

bool setGameCenterLoginCallback(GameCenterLoginCallback callback) {
    return run(gTable.setGameCenterLoginCallback, callback);
}
bool isGameCenterSupported() {
    return answer(false, gTable.isGameCenterSupported);
}
bool gameCenterLogin() {
    return answer(false, gTable.gameCenterLogin);
}
bool gameCenterLoginWithUI() {
    return answer(false, gTable.gameCenterLoginWithUI);
}
bool gameCenterLogout() {
    return run(gTable.gameCenterLogout);
}
bool isGameCenterLoggedIn() {
    return answer(false, gTable.isGameCenterLoggedIn);
}
bool getGameCenterPlayerName(String& out) {
    return answer(false, gTable.getGameCenterPlayerName, out);
}
bool getGameCenterPlayerId(String& out) {
    return answer(false, gTable.getGameCenterPlayerId, out);
}
bool showReviewUI() {
    return answer(false, gTable.showReviewUI);
}

bool registerForPush(PushRegisteredCallback onDone) {
    return run(gTable.registerForPush, onDone);
}
bool scheduleLocalNotification(const char* text, const char* action, int delaySeconds, int tag, bool sound,
                               bool vibrate, const char* icon) {
    return answer(false, gTable.scheduleLocalNotification, text, action, delaySeconds, tag, sound, vibrate,
                  icon);
}
bool cancelLocalNotification(int tag) {
    return run(gTable.cancelLocalNotification, tag);
}
bool cancelAllLocalNotifications() {
    return run(gTable.cancelAllLocalNotifications);
}
bool setNotificationsAvailabilityCallback(NotificationsAvailabilityCallback callback) {
    return run(gTable.setNotificationsAvailabilityCallback, callback);
}
bool onRemoteNotification(const char* payload) {
    return run(gTable.onRemoteNotification, payload);
}
bool onLocalNotification(int tag) {
    return run(gTable.onLocalNotification, tag);
}

int logAnalyticsEvent(int service, const char* name, const char* params) {
    return answer(0, gTable.logAnalyticsEvent, service, name, params);
}
int logPurchase(int service, const char* name, const char* productId, double usd, const char* transactionId,
                const char* params) {
    return answer(0, gTable.logPurchase, service, name, productId, usd, transactionId, params);
}
int setAnalyticsParam(int service, const char* name, const char* value) {
    return answer(0, gTable.setAnalyticsParam, service, name, value);
}
int getConsentFlag(int flag, bool* out) {
    return answer(0, gTable.getConsentFlag, flag, out);
}
void showConsentPreferences() {
    run(gTable.showConsentPreferences);
}
int setConversionDataCallback(ConversionDataCallback callback) {
    return answer(0, gTable.setConversionDataCallback, callback);
}
int generateInviteLink(const char* paramsJson, InviteLinkCallback onDone) {
    return answer(0, gTable.generateInviteLink, paramsJson, onDone);
}
int setCrashReportParams(const char* text) {
    return answer(0, gTable.setCrashReportParams, text);
}
int logCrashReport(const char* text) {
    return answer(0, gTable.logCrashReport, text);
}

} // namespace platform
