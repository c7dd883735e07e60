// The settings tab of the player popup: sign-in, language, volumes, push
// switches, legal and consent links, support, restore and the version.
#include "TolmarEngine/native/common/account.h"
#include "TolmarEngine/native/common/game_center.h"
#include "TolmarEngine/native/common/localization.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "TolmarEngine/native/platform.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonUI/YesNoDialog.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Context/page_hooks.h"
#include "sources/Features/PlayerInfo/UI/MainPlayerInfoPopup.h"
#include "sources/Features/PlayerInfo/UI/player_info_ui_library.h"
#include "sources/Features/PushNotificationsLogic/Api/PushNotificationsLogic.h"
#include "sources/Features/Shop/UI/shop_ui_library.h"
#include "sources/Profile/PlayerSettings.h"
#include "sources/Services/gdpr/gdpr_api.h"
#include "sources/Tools/Player/support_tools.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_hints.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "sources/Tools/UI/ui_tools.h"

#include <array>

namespace player_info::ui {
namespace {

using push_notifications_logic::api::PushNotificationsLogic;
using AccessState = PushNotificationsLogic::AccessState;
using PushEventType = PlayerSettings::PushEventType;
using Agreement = gdpr::api::AgreementType;

constexpr unsigned kTopCentre = 1;
constexpr uint32_t kConnectedColor = 0xFF007C00u;
constexpr uint32_t kNotConnectedColor = 0xFFFF4343u;
constexpr float kLinkStep = 230.0f;
constexpr uint32_t kPushPermissionRequest = 79;
constexpr const char* kVersion = "v2.12.72";
constexpr uint32_t kLabelSize = uint32_t(Font::Size::S20);

ui_lib::text::Info style(Font::Size size, uint32_t color = 0xFF000000u) {
    ui_lib::text::Info info;
    info.font = Font::Name::TahomaBold;
    info.size = size;
    info.color = color;
    return info;
}

// Placed from the content's top centre; the position is the element's centre.
UIElement* topCentred(UIElement* elem) {
    elem->setAlign(kTopCentre);
    return elem;
}

UIElement* label(const char* name, const char* key, const glm::vec2& area, const glm::vec2& pos,
                 uint32_t color = 0xFF000000u) {
    return topCentred(
        ui_lib::text::createLocalized(name, key, area, style(Font::Size::S15, color), pos, false));
}

const char* localized(const char* key) {
    return localization::getString(key, key);
}

MainPlayerInfoPopup::DevServerSwitch& devServerSwitch() {
    static MainPlayerInfoPopup::DevServerSwitch dev;
    return dev;
}

void switchToDevServer() {
    if (gameAPI::protocol::isSessionActive())
        gameAPI::protocol::flushUserActions();
    GSProtocol::setServerURL(String(devServerSwitch().url.c_str()));
    page_hooks::restartGame(gameAPI::context::Result::OK, nullptr, "");
}

bool consentFlag(int flag) {
    bool value = false;
    return platform::getConsentFlag(flag, &value) != 0 && value;
}

} // namespace

void MainPlayerInfoPopup::_optionContent(UIElement* content) {
    ui_tools::clearParents();
    ui_tools::pushParent(content);
    if (game_center::isSupported()) {
        // Neither state's colour reads on the paper: the state sits on a white plate.
        UIElement* plate = ui_tools::placeInParent(topCentred(ui_lib::text_area::createTinted(
            "LoginStatePlate", {190.0f, 25.0f}, {-292.0f, 82.0f}, 0xFFFFFFFFu, 1.0f)));
        UIElement* state = ui_tools::placeInParent(label("LoginState", "IDS_SETTINGS_CONNECTED",
                                                         {180.0f, -1.0f}, {-292.0f, 85.0f}, kConnectedColor));
        state->setZOrder(plate->getZOrder() + 1);
        String path;
        state->getPath(path, getRoot());
        mLoginStatePath = path.data();
        ui_tools::placeInParent(topCentred(lib::iconButton(
            "LoginButton", 0, "icon_game_center", "IDS_ACCOUNT_SERVICE_IOS_GAME_CENTER", {142.0f, 34.0f},
            kLabelSize, _alive([this] { _onLoginButtonClick(); }), {-292.0f, 125.0f})));
    }
    ui_tools::placeInParent(label("Language", "IDS_LANGUAGE_CURRENT", {180.0f, 21.0f}, {-292.0f, 174.0f}));
    ui_tools::placeInParent(topCentred(
        lib::iconButton("lngButton", 1, "icon_language", "IDS_SETTINGS_LANGUAGE", {142.0f, 34.0f}, kLabelSize,
                        [] { PopupPage::show("LanguagesPopup", nullptr); }, {-292.0f, 215.0f})));

    PlayerSettings* settings = PlayerSettings::get();
    struct Volume {
        const char* key;
        float y;
        uint32_t value;
        void (PlayerSettings::*set)(unsigned);
    };
    const Volume volumes[] = {
        {"IDS_SETTINGS_SFX", 84.0f, settings ? settings->getSoundVolume() : 0u,
         &PlayerSettings::setSoundVolume},
        {"IDS_SETTINGS_MUSIC", 173.0f, settings ? settings->getMusicVolume() : 0u,
         &PlayerSettings::setMusicVolume},
    };
    for (const Volume& volume : volumes) {
        ui_tools::placeInParent(label("Label", volume.key, {180.0f, 21.0f}, {171.0f, volume.y}));
        const auto set = volume.set;
        UIElement* slider = ui_lib::slider::create(
            {171.0f, volume.y + 42.0f}, ui_lib::slider::Color::Green, true,
            [set](int value) {
                if (PlayerSettings* own = PlayerSettings::get())
                    (own->*set)(static_cast<unsigned>(std::max(value, 0)));
            },
            {static_cast<int32_t>(PlayerSettings::kMaxVolume), 0, 1, static_cast<int32_t>(volume.value), 10});
        ui_tools::placeInParent(topCentred(slider));
    }
    ui_tools::placeInParent(topCentred(lib::separator(262.0f)));

    const PushNotificationsLogic* push = PushNotificationsLogic::get();
    if (push && push->isEnabled()) {
        ui_tools::placeInParent(topCentred(
            ui_lib::text::createLocalized("PushTitle", "IDS_SETTINGS_PUSH_CONTROL", {600.0f, -1.0f},
                                          style(Font::Size::S17), {0.0f, 283.0f}, false)));
        // As large as the content and over it, so its switches are placed as the content's.
        ui_tools::placeInParent(ui_lib::empty::create("Switchers", content->getSize(), glm::vec2(0.0f)));
        _createSwitchers();
    }
    ui_tools::clearParents();
    ui_tools::pushParent(content);
    ui_tools::placeInParent(topCentred(lib::separator(493.0f)));

    // The consent answers are taken now and travel with the links. The
    // publisher's own pages are linked only where the settings name them;
    // else the server's agreement of the kind stands in, if it sent one.
    const bool accepted = consentFlag(3);
    const bool privacyPage = accepted && support_tools::hasPrivacyPolicy();
    const bool termsPage = accepted && support_tools::hasRenewalAgreement();
    struct Link {
        const char* key;
        bool shown;
        std::function<void()> onClick;
    };
    auto agreement = [](Agreement type) {
        return [type] { PopupPage::show("GDPRPopup", Page::Params(type), nullptr); };
    };
    const Link links[] = {
        {"IDS_SETTINGS_PRIVATE_POLICY", privacyPage || gdpr::api::hasAgreement(Agreement::PrivacyPolicy),
         privacyPage ? std::function<void()>([] { support_tools::openPrivacyPolicy(); })
                     : agreement(Agreement::PrivacyPolicy)},
        {"IDS_SETTINGS_AD_SETTINGS", gdpr::api::hasAgreement(Agreement::OptingOut),
         agreement(Agreement::OptingOut)},
        {"IDS_SETTINGS_TERMS_OF_SIRVICES", termsPage || gdpr::api::hasAgreement(Agreement::TermsOfService),
         termsPage ? std::function<void()>([] { support_tools::openRenewalAgreement(); })
                   : agreement(Agreement::TermsOfService)},
        {"IDS_SETTINGS_WITHDRAW_CONSENT", consentFlag(4), [] { platform::showConsentPreferences(); }},
    };
    int shown = 0;
    for (const Link& link : links)
        shown += link.shown ? 1 : 0;
    float x = -float(shown - 1) * kLinkStep / 2.0f;
    ui_lib::text::Info linkStyle = ui_lib::button::getLabelInfo();
    linkStyle.size = Font::Size::S12;
    for (const Link& link : links) {
        if (!link.shown)
            continue;
        ui_tools::placeInParent(topCentred(ui_lib::button::createTextLink(
            link.key, {}, {250.0f, -1.0f}, {x, 515.0f}, link.onClick, &linkStyle)));
        x += kLinkStep;
    }

    if (support_tools::isSupportAvailable())
        ui_tools::placeInParent(lib::iconButton(
            "supportButton", 1, "profile_button_support", "IDS_SETTINGS_SUPPORT", {130.0f, -1.0f},
            uint32_t(Font::Size::S17), [] { support_tools::sendSupportMail(); }, {0.0f, 179.0f}));
    // The restore button keeps the language button's name.
    ui_tools::placeInParent(lib::iconButton(
        "lngButton", 1, "profile_button_refund", "IDS_SETTINGS_RESTORE_PURCHASES", {130.0f, -2.0f},
        uint32_t(Font::Size::S15), [] { shop::ui::lib::restorePurchases(); }, {292.0f, 179.0f}));
    ui_tools::clearParents();

    regEvent<event::Id::SignInServiceChanged>([this](int) { _updateLoginState(); });
    _updateLoginState();

    if (!mVersionText) {
        ui_lib::text::Info versionStyle = style(Font::Size::S12, 0xFFFFFFFFu);
        mVersionText =
            ui_lib::text::create("Version", kVersion, {800.0f, -1.0f}, versionStyle, {25.0f, 15.0f}, false);
        mVersionText->setAlignAndAnchor(8, 8);
        mVersionText->setZOrder(getRoot()->getZOrder() + 100);
        UIElement::getScreen()->addChild(mVersionText);
    }
}

void MainPlayerInfoPopup::setDevServerSwitch(DevServerSwitch dev) {
    // Only an https address: the switch keeps the game's TLS checks.
    if (!dev.url.empty() && dev.url.rfind("https://", 0) != 0) {
        LOG_ERROR("The dev server address must be https\n");
        dev = {};
    }
    devServerSwitch() = std::move(dev);
}

void MainPlayerInfoPopup::_updateLoginState() {
    UIElement* state = mLoginStatePath.empty() ? nullptr : getRoot()->getChildByPath(mLoginStatePath.c_str());
    if (!state)
        return;
    const bool signedIn = account::getServiceState(account::GameCenter) == account::Connected;
    UIPText* text = state->getProp<UIPText>();
    text->setColor(signedIn ? kConnectedColor : kNotConnectedColor);
    text->setText(localized(signedIn ? "IDS_SETTINGS_CONNECTED" : "IDS_SETTINGS_NOT_CONNECTED"));
}

void MainPlayerInfoPopup::_onLoginButtonClick() {
    if (!game_center::isLoggedIn()) {
        if (auto signIn = ui_lib::service_link::getAuthorizationCallback())
            signIn();
        return;
    }
    YesNoDialog::PopupParam param(0, String("IDS_SETTINGS_IOS_GC_INFO_TITLE"),
                                  String("IDS_SETTINGS_IOS_GC_INFO_DESC"), nullptr, 0, false, false);
    // The sign-in name is the service's, shown as written.
    param.textParams = {{"&name", account::getServiceUserName(account::GameCenter), nullptr, true}};
    YesNoDialog::PopupParam* pointer = &param;
    PopupPage::show(YesNoDialog::getPageName(), Page::Params(pointer), nullptr);
}

void MainPlayerInfoPopup::_createSwitchers() {
    const PushNotificationsLogic* push = PushNotificationsLogic::get();
    PlayerSettings* settings = PlayerSettings::get();
    UIElement* content = _content();
    UIElement* switchers = content ? content->getChild("Switchers") : nullptr;
    if (!switchers || !settings)
        return;
    const bool granted = push && push->getAccessState() == AccessState::Granted;
    const bool master = granted && settings->isPushEnabled(PushEventType::All);
    switchers->removeAllChildren(true);
    mPushDependentSwitches.clear();
    ui_tools::clearParents();
    ui_tools::pushParent(switchers);

    mPushSwitch = ui_tools::placeInParent(topCentred(lib::switcher(
        {-292.0f, 362.0f}, "IDS_SETTINGS_NOTIFICATIONS",
        [alive = getLivenessToken(), this](bool on) {
            if (!alive.expired())
                _onPushSwitchChanged(on);
        },
        master)));
    UIElement* marker = mOpenedOnSettings ? UIPNotification::create({99.0f, -25.0f}, 1.0f)
                                          : UIPNotification::createForPossibility(kPushPermissionRequest, 0,
                                                                                  {99.0f, -25.0f}, 1.0f);
    mPushSwitch->addChild(topCentred(marker));
    if (mOpenedOnSettings)
        UIPNotification::setVisible(marker, true);

    struct Dependent {
        const char* key;
        glm::vec2 pos;
        PushEventType type;
    };
    const Dependent dependents[] = {
        {"IDS_SETTINGS_COLLECT_RESOURCES", {0.0f, 362.0f}, PushEventType::CollectResources},
        {"IDS_SETTINGS_BUILDINGS", {292.0f, 362.0f}, PushEventType::BuildingConstruction},
        {"IDS_SETTINGS_GAME_EVENTS", {-292.0f, 452.0f}, PushEventType::GameEvents},
    };
    for (const Dependent& dependent : dependents) {
        const PushEventType type = dependent.type;
        UIElement* switcher = ui_tools::placeInParent(topCentred(lib::switcher(
            dependent.pos, dependent.key,
            [type](bool on) {
                if (PlayerSettings* own = PlayerSettings::get())
                    own->setPushEnabled(type, on);
            },
            settings->isPushEnabled(type))));
        mPushDependentSwitches.push_back(switcher);
        if (master)
            continue;
        switcher->setDisabled(true, true);
        switcher->setSaturation(0.0f, true);
        UIElement* cover = ui_lib::empty::create("Disabled", switcher->getSize(), glm::vec2(0.0f));
        cover->getProp<UIPButton>()->setClickCallback(
            [] { InGameNotification::show(localized("IDS_SETTINGS_NOTIFICATION_PUSHES_DISABLED")); });
        switcher->addChild(cover);
    }
    ui_tools::clearParents();
}

void MainPlayerInfoPopup::_onPushSwitchChanged(bool on) {
    if (PlayerSettings* settings = PlayerSettings::get())
        settings->setPushEnabled(PushEventType::All, false);
    _createSwitchers();
    if (on)
        _onActivatePush();
}

void MainPlayerInfoPopup::_onActivatePush() {
    mOpenedOnSettings = false;
    PushNotificationsLogic* push = PushNotificationsLogic::get();
    if (!push)
        return;
    push->markSettingsSeen();
    switch (push->getAccessState()) {
    case AccessState::Granted:
        if (PlayerSettings* settings = PlayerSettings::get())
            settings->setPushEnabled(PushEventType::All, !settings->isPushEnabled(PushEventType::All));
        _createSwitchers();
        return;
    case AccessState::Declined: {
        YesNoDialog::DialogButton button(0, "IDS_COMMON_BUTTON_GOTO", [] {
            if (PlayerSettings* settings = PlayerSettings::get())
                settings->setPushEnabled(PushEventType::All, true);
            platform::openSettings();
            return YesNoDialog::CloseAnimated;
        });
        YesNoDialog::PopupParam param(0, String("IDS_SETTINGS_NOTIFICATION_PUSHES_DECLINED"),
                                      String("IDS_SETTINGS_IOS_NOTIFICATION_PUSHES_DECLINED_DESC"), &button,
                                      1, false, false);
        YesNoDialog::PopupParam* pointer = &param;
        PopupPage::show(YesNoDialog::getPageName(), Page::Params(pointer), nullptr);
        return;
    }
    case AccessState::NotRequested: {
        if (!push->canRequestPermission())
            return;
        // Registered appended, so the logic's own listener has set the state the switch reads.
        const auto switchOn = [this](int success) {
            if (success)
                _onPushSwitchChanged(true);
        };
        YesNoDialog::DialogButton button(0, localized("IDS_PUSH_NOTIFICATION_ACTIVATE_BUTTON"),
                                         [alive = getLivenessToken(), switchOn, this] {
                                             PushNotificationsLogic* logic = PushNotificationsLogic::get();
                                             if (logic && logic->requestPermission() && !alive.expired())
                                                 regEvent<event::Id::PushRegistrationFinished>(switchOn,
                                                                                               true);
                                             return YesNoDialog::CloseAnimated;
                                         });
        YesNoDialog::PopupParam param(0, String("IDS_PUSH_NOTIFICATION_ACTIVATE_TITLE"),
                                      String("IDS_PUSH_NOTIFICATION_ACTIVATE_TEXT"), &button, 1, false,
                                      false);
        YesNoDialog::PopupParam* pointer = &param;
        PopupPage::show(YesNoDialog::getPageName(), Page::Params(pointer), nullptr);
        return;
    }
    case AccessState::None:
        return;
    }
}

void MainPlayerInfoPopup::_onClickOnTitle() {
    const DevServerSwitch& dev = devServerSwitch();
    if (mTab != TabType::Settings || !dev.isSet() || mTitleTapCount >= dev.taps)
        return;
    const PlayerSettings* settings = PlayerSettings::get();
    if (!settings || settings->getSoundVolume() != dev.volume || localization::getLanguage() != dev.language)
        return;
    if (++mTitleTapCount < dev.taps)
        return;
    YesNoDialog::DialogButton buttons[] = {
        YesNoDialog::DialogButton(0, "IDS_COMMON_BUTTON_OK",
                                  [] {
                                      switchToDevServer();
                                      return YesNoDialog::CloseImmediately;
                                  }),
        YesNoDialog::DialogButton(3, "IDS_COMMON_BUTTON_CANCEL"),
    };
    YesNoDialog::PopupParam param(
        1, String("Migrate to Dev"),
        String("Do you really want to migrate to \"Dev\" server?\nIt's only for the current session."),
        buttons, 2, false, true);
    YesNoDialog::PopupParam* pointer = &param;
    PopupPage::show(YesNoDialog::getPageName(), Page::Params(pointer), nullptr);
}

} // namespace player_info::ui
