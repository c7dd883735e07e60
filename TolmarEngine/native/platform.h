// The table of platform callbacks: one slot per platform operation, installed
// by the shell, the service centres and the game (platform::install::<op>);
// the engine calls each operation through its wrapper (platform::<op>), which
// gives a fixed default while the slot is empty. Wrappers run on the calling
// thread; texts handed back are written into the caller's String.
#pragma once

#include <cstddef>
#include <cstdint>

class String;
struct TextRenderParams;
struct TextRenderResult;

namespace purchase {
struct StoreProductInfo;
struct StoreResult;
} // namespace purchase

namespace platform {

// The native text field reports back through this (the text edit prop implements it).
class TextFieldListener {
public:
    virtual void onEditEnd(const char* text, bool accepted) = 0;
    virtual void onTextChanged(const char* text) = 0;
    virtual ~TextFieldListener() = default;
};

struct TextFieldOptions {
    uint32_t keyboardType;
    uint8_t centered;
    uint8_t reserved;
    uint8_t allCaps;
    uint8_t attachToKeyboard;
    uint8_t extraOption;
    uint8_t multiline;
};

// Kinds of install-attribution data.
enum ConversionDataType : int { NonOrganicInstall = 0, AppOpenAttribution = 1, OrganicInstall = 2 };

using AlertCallback = void (*)();
using ProductsInfoCallback = void (*)(const purchase::StoreProductInfo* infos, int count);
using PurchaseCallback = void (*)(const purchase::StoreResult* results, int count, int result);
using AdPreparedCallback = void (*)(int network, const char* unitId, int result);
// The end of an ad show: whether it completed and the revenue it earned.
using AdShownCallback = void (*)(int network, int result, float revenue);
using SocialCallback = void (*)(bool success, const void* data, unsigned length);
using GameCenterLoginCallback = void (*)(bool signedIn, bool cancelled);
using PushRegisteredCallback = void (*)(int result, const char* token);
using NotificationsAvailabilityCallback = void (*)(int available);
using ConversionDataCallback = void (*)(ConversionDataType type, const char* json);
using InviteLinkCallback = void (*)(int result, const String& link);

// X(operation, callback type name, callback type): the slots of the table.
#define TOLMAR_PLATFORM_SLOTS(X)                                                                             \
    /* application, view and device */                                                                       \
    X(renderGlyph, RenderGlyphFn,                                                                            \
      bool (*)(const TextRenderParams* params, void* buffer, unsigned bufferSize, TextRenderResult* result)) \
    X(onInitialLoadingComplete, OnInitialLoadingCompleteFn, void (*)())                                      \
    X(setInitialLoadingProgress, SetInitialLoadingProgressFn, void (*)(intptr_t progress))                   \
    X(hideSplashScreen, HideSplashScreenFn, void (*)())                                                      \
    X(showAlert, ShowAlertFn, void (*)(const char* title, const char* message, AlertCallback onButton))      \
    X(setScreenDimming, SetScreenDimmingFn, void (*)(bool allowed))                                          \
    X(getBackgroundRunTime, GetBackgroundRunTimeFn, double (*)())                                            \
    X(openURL, OpenURLFn, void (*)(const char* url))                                                         \
    X(onUpdateButton, OnUpdateButtonFn, void (*)())                                                          \
    X(showTextField, ShowTextFieldFn,                                                                        \
      bool (*)(int x, int y, int width, int height, const char* fontName, int fontSize, int maxLength,       \
               const char* text, const char* placeholder, uint32_t textColor, TextFieldListener* listener,   \
               TextFieldOptions options))                                                                    \
    X(removeTextField, RemoveTextFieldFn, void (*)())                                                        \
    X(composeMail, ComposeMailFn, bool (*)(const char* recipient, const char* subject, const char* body))    \
    X(getNetworkStatus, GetNetworkStatusFn, int (*)())                                                       \
    X(getDeviceInfo, GetDeviceInfoFn, bool (*)(int id, String& out))                                         \
    X(showWaitIndicator, ShowWaitIndicatorFn, void (*)(bool show))                                           \
    X(getSystemLanguage, GetSystemLanguageFn, int (*)())                                                     \
    X(createLoadingContext, CreateLoadingContextFn, bool (*)())                                              \
    X(releaseLoadingContext, ReleaseLoadingContextFn, void (*)())                                            \
    X(openSettings, OpenSettingsFn, void (*)())                                                              \
    X(getRAMSizeMB, GetRAMSizeMBFn, uint64_t (*)())                                                          \
    X(getFreeDiskSpace, GetFreeDiskSpaceFn, uint64_t (*)(const char* path))                                  \
    X(excludeFromBackup, ExcludeFromBackupFn, bool (*)(const char* path))                                    \
    X(generateUUID, GenerateUUIDFn, void (*)(String & out))                                                  \
    X(setLaunchStep, SetLaunchStepFn, void (*)(const char* text))                                            \
    X(copyToClipboard, CopyToClipboardFn, bool (*)(const char* text))                                        \
    X(shareText, ShareTextFn, bool (*)(const char* text))                                                    \
    X(onAssert, OnAssertFn,                                                                                  \
      bool (*)(const char* file, int line, const char* expression, const char* detail))                      \
    X(getWebPublisher, GetWebPublisherFn, void (*)(int* publisher))                                          \
    X(getWebParam, GetWebParamFn, bool (*)(const char* name, String& out))                                   \
    X(getWebUrlParam, GetWebUrlParamFn, bool (*)(const char* name, String& out))                             \
    X(getWebAccountFileName, GetWebAccountFileNameFn, bool (*)(String & out))                                \
    X(getAttributionId, GetAttributionIdFn, bool (*)(String & out))                                          \
    X(exitApplication, ExitApplicationFn, void (*)())                                                        \
    /* purchases */                                                                                          \
    X(requestProductsInfo, RequestProductsInfoFn,                                                            \
      int (*)(const char* const* firstIds, int firstCount, const char* const* secondIds, int secondCount,    \
              ProductsInfoCallback onInfo))                                                                  \
    X(startPurchase, StartPurchaseFn,                                                                        \
      bool (*)(const char* productId, const char* itemName, PurchaseCallback onDone))                        \
    X(startPurchaseEx, StartPurchaseExFn,                                                                    \
      bool (*)(const char* productId, const char* itemName, const char* extraData, PurchaseCallback onDone)) \
    X(consumePurchase, ConsumePurchaseFn,                                                                    \
      bool (*)(const char* productId, const char* itemName, const char* paymentId, PurchaseCallback onDone)) \
    X(restorePurchases, RestorePurchasesFn, bool (*)(PurchaseCallback onDone))                               \
    X(collectForgottenPurchases, CollectForgottenPurchasesFn, bool (*)(PurchaseCallback onDone))             \
    X(canMakePurchases, CanMakePurchasesFn, bool (*)())                                                      \
    X(openSubscriptionSettings, OpenSubscriptionSettingsFn, void (*)())                                      \
    /* advertising */                                                                                        \
    X(startAds, StartAdsFn, void (*)())                                                                      \
    X(prepareAd, PrepareAdFn,                                                                                \
      void (*)(int network, const char* unitId, AdPreparedCallback onPrepared, int videoKind))               \
    X(isAdAvailable, IsAdAvailableFn, int (*)(int network, const char* unitId, int videoKind))               \
    X(showAd, ShowAdFn, void (*)(int network, const char* unitId, AdShownCallback onShown, int videoKind))   \
    /* social sign-in */                                                                                     \
    X(socialLogin, SocialLoginFn, int (*)(SocialCallback onDone))                                            \
    X(socialLogout, SocialLogoutFn, int (*)(SocialCallback onDone))                                          \
    /* Game Center */                                                                                        \
    X(setGameCenterLoginCallback, SetGameCenterLoginCallbackFn, void (*)(GameCenterLoginCallback callback))  \
    X(isGameCenterSupported, IsGameCenterSupportedFn, bool (*)())                                            \
    X(gameCenterLogin, GameCenterLoginFn, bool (*)())                                                        \
    X(gameCenterLoginWithUI, GameCenterLoginWithUIFn, bool (*)())                                            \
    X(gameCenterLogout, GameCenterLogoutFn, void (*)())                                                      \
    X(isGameCenterLoggedIn, IsGameCenterLoggedInFn, bool (*)())                                              \
    X(getGameCenterPlayerName, GetGameCenterPlayerNameFn, bool (*)(String & out))                            \
    X(getGameCenterPlayerId, GetGameCenterPlayerIdFn, bool (*)(String & out))                                \
    X(showReviewUI, ShowReviewUIFn, bool (*)())                                                              \
    /* notifications */                                                                                      \
    X(registerForPush, RegisterForPushFn, void (*)(PushRegisteredCallback onDone))                           \
    X(scheduleLocalNotification, ScheduleLocalNotificationFn,                                                \
      bool (*)(const char* text, const char* action, int delaySeconds, int tag, bool sound, bool vibrate,    \
               const char* icon))                                                                            \
    X(cancelLocalNotification, CancelLocalNotificationFn, void (*)(int tag))                                 \
    X(cancelAllLocalNotifications, CancelAllLocalNotificationsFn, void (*)())                                \
    X(setNotificationsAvailabilityCallback, SetNotificationsAvailabilityCallbackFn,                          \
      void (*)(NotificationsAvailabilityCallback callback))                                                  \
    X(onRemoteNotification, OnRemoteNotificationFn, void (*)(const char* payload))                           \
    X(onLocalNotification, OnLocalNotificationFn, void (*)(int tag))                                         \
    /* analytics, consent and crash reports */                                                               \
    X(logAnalyticsEvent, LogAnalyticsEventFn, int (*)(int service, const char* name, const char* params))    \
    X(logPurchase, LogPurchaseFn,                                                                            \
      int (*)(int service, const char* name, const char* productId, double usd, const char* transactionId,   \
              const char* params))                                                                           \
    X(setAnalyticsParam, SetAnalyticsParamFn, int (*)(int service, const char* name, const char* value))     \
    X(getConsentFlag, GetConsentFlagFn, int (*)(int flag, bool* out))                                        \
    X(showConsentPreferences, ShowConsentPreferencesFn, void (*)())                                          \
    X(setConversionDataCallback, SetConversionDataCallbackFn, int (*)(ConversionDataCallback callback))      \
    X(generateInviteLink, GenerateInviteLinkFn, int (*)(const char* paramsJson, InviteLinkCallback onDone))  \
    X(setCrashReportParams, SetCrashReportParamsFn, int (*)(const char* text))                               \
    X(logCrashReport, LogCrashReportFn, int (*)(const char* text))

#define TOLMAR_PLATFORM_CALLBACK_TYPE(operation, TypeName, Type) using TypeName = Type;
TOLMAR_PLATFORM_SLOTS(TOLMAR_PLATFORM_CALLBACK_TYPE)
#undef TOLMAR_PLATFORM_CALLBACK_TYPE

// Setters: each replaces its slot; null empties it.
namespace install {
#define TOLMAR_PLATFORM_INSTALLER(operation, TypeName, Type) void operation(TypeName callback);
TOLMAR_PLATFORM_SLOTS(TOLMAR_PLATFORM_INSTALLER)
#undef TOLMAR_PLATFORM_INSTALLER
} // namespace install

// Empties every slot (the end of app::shutdown).
void clearAll();

// ---- Wrappers. "done" results are true when an installed callback ran.

// The longest address the platform opens, in bytes: the desktop's opener takes
// it as one argument, and the system passes none of 128 KiB or more.
inline constexpr size_t kMaxUrlBytes = 128 * 1024 - 1;

// Application, view and device.
bool renderGlyph(const TextRenderParams* params, void* buffer, unsigned bufferSize, TextRenderResult* result);
bool onInitialLoadingComplete();
bool setInitialLoadingProgress(intptr_t progress); // 0..10000
bool hideSplashScreen();
bool showAlert(const char* title, const char* message, AlertCallback onButton);
bool setScreenDimming(bool allowed);
double getBackgroundRunTime(); // seconds; 0 when nobody answers
bool openURL(const char* url);
// The update dialog's button was pressed, after its address was opened.
bool onUpdateButton();
bool showTextField(int x, int y, int width, int height, const char* fontName, int fontSize, int maxLength,
                   const char* text, const char* placeholder, uint32_t textColor, TextFieldListener* listener,
                   TextFieldOptions options);
void removeTextField();
bool composeMail(const char* recipient, const char* subject, const char* body);
int getNetworkStatus(); // 0 none, 1 Wi-Fi, 2 mobile data
// ids: 0 model, 1 OS name, 2 OS version, 3 time zone, 4 UTC offset hours,
// 5 locale, 6 bundle id, 7 maker, 8 country code, 10 vendor id, 11 empty.
bool getDeviceInfo(int id, String& out);
bool showWaitIndicator(bool show);
int getSystemLanguage(); // 0..17, 18 when unknown
bool createLoadingContext();
void releaseLoadingContext();
void openSettings();
uint64_t getRAMSizeMB(); // physical memory in KiB, whatever the name says
uint64_t getFreeDiskSpace(const char* path);
bool excludeFromBackup(const char* path);
bool generateUUID(String& out);
// Returns `text`, whether or not anyone shows it.
const char* setLaunchStep(const char* text);
bool copyToClipboard(const char* text);
bool shareText(const char* text);
bool onAssert(const char* file, int line, const char* expression, const char* detail);
// Leaves `publisher` as given when the platform has no answer.
void getWebPublisher(int* publisher);
bool getWebParam(const char* name, String& out);
bool getWebUrlParam(const char* name, String& out);
bool getWebAccountFileName(String& out);
bool getAttributionId(String& out);
bool exitApplication();

// Purchases.
int requestProductsInfo(const char* const* firstIds, int firstCount, const char* const* secondIds,
                        int secondCount, ProductsInfoCallback onInfo);
bool startPurchase(const char* productId, const char* itemName, PurchaseCallback onDone);
bool startPurchaseEx(const char* productId, const char* itemName, const char* extraData,
                     PurchaseCallback onDone);
bool consumePurchase(const char* productId, const char* itemName, const char* paymentId,
                     PurchaseCallback onDone);
bool restorePurchases(PurchaseCallback onDone);
bool collectForgottenPurchases(PurchaseCallback onDone);
bool canMakePurchases();
void openSubscriptionSettings();

// Advertising.
bool startAds();
bool prepareAd(int network, const char* unitId, AdPreparedCallback onPrepared, int videoKind);
int isAdAvailable(int network, const char* unitId, int videoKind);
bool showAd(int network, const char* unitId, AdShownCallback onShown, int videoKind);

// Social sign-in.
int socialLogin(SocialCallback onDone);
int socialLogout(SocialCallback onDone);

// Game Center.
bool setGameCenterLoginCallback(GameCenterLoginCallback callback);
bool isGameCenterSupported();
bool gameCenterLogin();
bool gameCenterLoginWithUI();
bool gameCenterLogout();
bool isGameCenterLoggedIn();
bool getGameCenterPlayerName(String& out);
bool getGameCenterPlayerId(String& out);
bool showReviewUI();

// Notifications; the last two go from the shell to the notification module.
bool registerForPush(PushRegisteredCallback onDone);
// The platform's answer: false when it refused or has no notifications.
bool scheduleLocalNotification(const char* text, const char* action, int delaySeconds, int tag, bool sound,
                               bool vibrate, const char* icon);
bool cancelLocalNotification(int tag);
bool cancelAllLocalNotifications();
bool setNotificationsAvailabilityCallback(NotificationsAvailabilityCallback callback);
bool onRemoteNotification(const char* payload);
bool onLocalNotification(int tag);

// Analytics, consent and crash reports. `service` picks the one service a call goes to;
// parameters are "key|value" texts.
int logAnalyticsEvent(int service, const char* name, const char* params);
int logPurchase(int service, const char* name, const char* productId, double usd, const char* transactionId,
                const char* params);
int setAnalyticsParam(int service, const char* name, const char* value);
int getConsentFlag(int flag, bool* out);
void showConsentPreferences();
int setConversionDataCallback(ConversionDataCallback callback);
int generateInviteLink(const char* paramsJson, InviteLinkCallback onDone);
int setCrashReportParams(const char* text);
int logCrashReport(const char* text);

} // namespace platform
