// The player's own popup: the tab a parameter opens and the switching
// between tabs, the profile tab's name and avatar, the settings tab's links,
// volumes and push switches, and the invite-friends tab's slots and link.
#include "TolmarEngine/native/common/game_center.h"
#include "TolmarEngine/native/common/localization.h"
#include "TolmarEngine/native/platform.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "platform/fmod/fmod.h"
#include "platform/gamekit/gamekit.h"
#include "sources/CommonUI/YesNoDialog.h"
#include "sources/Context/Protocol/Proto/gdpr.pb.h"
#include "sources/Context/Protocol/Proto/invited_players.pb.h"
#include "sources/Context/Protocol/Proto/user_actions.pb.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/PlayerInfo/Api/InviteFriendsLogic.h"
#include "sources/Features/PlayerInfo/UI/MainPlayerInfoPopup.h"
#include "sources/Features/PushNotificationsLogic/Api/PushNotificationsLogic.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Profile/PlayerSettings.h"
#include "sources/Services/gdpr/gdpr_api.h"
#include "sources/Tools/Player/support_tools.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "tests/sources/Features/PlayerInfo/UI/player_info_ui_fixture.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/engine/touches.h"

#include <google/protobuf/text_format.h>

#include <memory>

namespace player_info_ui_test {
namespace {

using player_info::api::InviteFriendsLogic;
using player_info::ui::MainPlayerInfoPopup;
using push_notifications_logic::api::PushNotificationsLogic;
using AccessState = PushNotificationsLogic::AccessState;
using Tab = MainPlayerInfoPopup::TabType;
using PushEventType = PlayerSettings::PushEventType;

std::vector<std::string> toasts() {
    std::vector<std::string> texts;
    if (InGameNotification* notification = InGameNotification::get())
        for (const InGameNotification::Item& item : notification->getQueue())
            texts.emplace_back(item.text.data());
    return texts;
}

std::vector<UIElement*> childrenNamed(UIElement* parent, const std::string& name) {
    std::vector<UIElement*> found;
    for (UIElement* child = parent ? parent->getFirstChild() : nullptr; child; child = child->getNext())
        if (child->getName() == name)
            found.push_back(child);
    return found;
}

// The page visits to the invite-friends page in the pending batch.
int inviteVisits() {
    int visits = 0;
    const proto_vantor::ApplyOwnerActionRequest batch = game_test::takePendingBatch();
    for (const proto_vantor::OwnerUserAction& action : batch.actions())
        if (action.uncategorized_actions().visit_page().page() == proto_vantor::PAGE_INVITE_FRIEND)
            ++visits;
    return visits;
}

class MainPopupTest : public PlayerInfoUITest {
protected:
    void SetUp() override {
        PlayerInfoUITest::SetUp();
        // Toasts queue once a full page stands; paused, they stay queued.
        PageStateEvent created{&mScreen, 0};
        event::send<game_event::Id::PageState>(&created);
        InGameNotification::setPausedAll(true);
    }
    void TearDown() override {
        PushNotificationsLogic::testing::remove();
        PlayerInfoUITest::TearDown();
        InGameNotification::setPausedAll(false);
    }
    MainPlayerInfoPopup* openOn(const Page::Params& params) { return open<MainPlayerInfoPopup>(params); }
    static UIElement* content(const Page* popup) { return find(popup, MainPlayerInfoPopup::kContentPath); }

    struct ScreenPage : Page {
        bool isPopup() const override { return false; }
    };
    ScreenPage mScreen;
    static std::string allKeys(const UIElement* elem) {
        std::string keys = keyOf(elem);
        for (const UIElement* child = elem ? elem->getFirstChild() : nullptr; child; child = child->getNext())
            keys += allKeys(child);
        return keys;
    }
};

TEST_F(MainPopupTest, ParameterPicksTheTabAndItsButton) {
    test_support::logs().expectLog(test_support::checkReport("acceptsParam(params)"));
    struct Case {
        const char* what;
        Page::Params params;
        Tab tab;
        const char* header;
        // Selected per tab button, in order (profile, settings).
        std::vector<bool> selected;
    };
    const Case cases[] = {
        {"none", Page::Params(), Tab::Profile, "IDS_PROFILE_INFO_TITLE", {true, false}},
        {"foreign", Page::Params(7), Tab::Profile, "IDS_PROFILE_INFO_TITLE", {true, false}},
        {"settings", Page::Params(Tab::Settings), Tab::Settings, "IDS_SETTINGS_SETTINGS", {false, true}},
        // Without the logic available the content is built without its button.
        {"invite",
         Page::Params(Tab::InviteFriends),
         Tab::InviteFriends,
         "IDS_INVITE_FRIENDS_MAIN_TITLE",
         {false, false}},
    };
    for (const Case& c : cases) {
        auto* popup = openOn(c.params);
        ASSERT_NE(popup, nullptr) << c.what;
        EXPECT_EQ(popup->getTab(), c.tab) << c.what;
        EXPECT_NE(allKeys(content(popup)->getChild("Header")).find(c.header), std::string::npos) << c.what;
        const auto tabs = tabsOf(popup);
        ASSERT_EQ(tabs.size(), 2u) << c.what;
        EXPECT_NE(withKey(tabs[0], "IDS_PROFILE_INFO_TAB_PROFILE"), nullptr);
        EXPECT_NE(withKey(tabs[1], "IDS_SETTINGS_SETTINGS"), nullptr);
        for (size_t i = 0; i < tabs.size(); ++i)
            EXPECT_EQ(tabs[i]->getProp<UIPButton>()->isSelected(), c.selected[i]) << c.what << " tab " << i;
        PopupPage::closeAllPopups();
        run(2);
    }
}

TEST_F(MainPopupTest, EachChangeAwayFromInviteRecordsOnePageVisit) {
    auto* popup = openOn(Page::Params(Tab::InviteFriends));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(inviteVisits(), 0) << "opening on the tab ends no visit";
    popup->_selectTab(Tab::InviteFriends, false);
    EXPECT_EQ(inviteVisits(), 0) << "the shown tab again rebuilds nothing";
    test_support::tapOnScreen(tabsOf(popup).at(1));
    run(2);
    EXPECT_EQ(popup->getTab(), Tab::Settings);
    popup->_selectTab(Tab::Profile, false);
    EXPECT_EQ(inviteVisits(), 1);
    popup->_selectTab(Tab::InviteFriends, false);
    popup->_selectTab(Tab::Profile, false);
    EXPECT_EQ(inviteVisits(), 1);
}

TEST_F(MainPopupTest, OnlyTheNamePopupClosingRefreshesTheName) {
    auto* popup = openOn(Page::Params());
    ASSERT_NE(popup, nullptr);
    UIElement* name = content(popup)->getChild("Name");
    ASSERT_NE(name, nullptr);
    const std::string before = textOf(name);
    PlayerProfile::getInstance()->getAccount().setName("<clr:red>Neu");
    popup->onPopupClosed("ChooseAvatarPopup", Page::Params());
    EXPECT_EQ(textOf(name), before);
    popup->onPopupClosed("SetNamePopup", Page::Params());
    // Shown as written, never as markup.
    EXPECT_NE(textOf(name), before);
    EXPECT_NE(textOf(name).find("clr:red>Neu"), std::string::npos);
    EXPECT_NE(textOf(name).front(), '<');
}

TEST_F(MainPopupTest, AvatarEventTouchesTheAvatarOnlyOnTheProfileTab) {
    auto* popup = openOn(Page::Params());
    ASSERT_NE(popup, nullptr);
    UIElement* avatar = content(popup)->getChild("Avatar");
    ASSERT_NE(avatar, nullptr);
    ASSERT_NE(avatar->getChild("ChangeAvatar"), nullptr);
    test_support::tapOnScreen(avatar->getChild("ChangeAvatar"));
    run(2);
    EXPECT_EQ(topPopup()->getName(), "ChooseAvatarPopup");
    topPopup()->closeImmediately();
    run(2);

    PlayerProfile::getInstance()->getAccount().setAvatarNum(5);
    event::send<game_event::Id::PlayerAvatarChanged>();
    EXPECT_EQ(materialOf(content(popup)->getChild("Avatar")), "icon_avatar_04");
    // The profile tab and its avatar are gone: the event must not reach them.
    popup->_selectTab(Tab::Settings, false);
    PlayerProfile::getInstance()->getAccount().setAvatarNum(6);
    event::send<game_event::Id::PlayerAvatarChanged>();
    popup->_selectTab(Tab::Profile, false);
    EXPECT_EQ(materialOf(content(popup)->getChild("Avatar")), "icon_avatar_05");
}

TEST_F(MainPopupTest, SettingsAreSentAtCloseStartAndWhenClosedAtOnce) {
    for (bool animated : {true, false}) {
        auto* popup = openOn(Page::Params(Tab::Settings));
        ASSERT_NE(popup, nullptr);
        game_test::takePendingBatch();
        PlayerSettings::get()->setMusicVolume(animated ? 40 : 41);
        if (animated)
            popup->close();
        else
            PopupPage::closeAllPopups();
        run(60);
        int sent = 0;
        const proto_vantor::ApplyOwnerActionRequest batch = game_test::takePendingBatch();
        for (const proto_vantor::OwnerUserAction& action : batch.actions())
            sent += action.uncategorized_actions().has_set_settings() ? 1 : 0;
        EXPECT_EQ(sent, 1) << animated;
    }
}

// ---- Settings tab

class SettingsTabTest : public MainPopupTest {
protected:
    void SetUp() override {
        MainPopupTest::SetUp();
        consent = {};
        platform::install::getConsentFlag([](int flag, bool* out) {
            const auto found = consent.find(flag);
            if (found == consent.end())
                return 0;
            *out = found->second;
            return 1;
        });
        settingsOpened = 0;
        platform::install::openSettings([] { ++settingsOpened; });
        support_tools::setAddresses({"help@game.test", "https://game.test/privacy", "https://game.test/terms"});
    }
    void TearDown() override {
        support_tools::setAddresses({});
        platform::install::getConsentFlag(nullptr);
        platform::install::openSettings(nullptr);
        MainPopupTest::TearDown();
    }
    MainPlayerInfoPopup* openSettings() { return openOn(Page::Params(Tab::Settings)); }
    static UIElement* switcher(const Page* popup, const char* key) {
        for (UIElement* elem : childrenNamed(content(popup)->getChild("Switchers"), "Switcher"))
            if (withKey(elem, key))
                return elem;
        return nullptr;
    }
    // Taps the shown half of a switch.
    void flip(UIElement* elem) {
        UIElement* on = elem->getChild("On");
        test_support::tapOnScreen(on->isVisible() ? on : elem->getChild("Off"));
        run(2);
    }

    static inline std::map<int, bool> consent;
    static inline int settingsOpened = 0;
};

TEST_F(SettingsTabTest, LegalLinksSpreadFromTheCentre) {
    struct Case {
        std::map<int, bool> flags;
        std::vector<float> xs;
    };
    const Case cases[] = {
        {{}, {}},
        {{{4, true}}, {0.0f}},
        {{{3, true}}, {-115.0f, 115.0f}},
        {{{3, true}, {4, true}}, {-230.0f, 0.0f, 230.0f}},
        // A flag the platform answers false counts as unset.
        {{{3, false}, {4, true}}, {0.0f}},
    };
    for (const Case& c : cases) {
        consent = c.flags;
        auto* popup = openSettings();
        ASSERT_NE(popup, nullptr);
        std::vector<float> xs;
        for (UIElement* link : childrenNamed(content(popup), "Text"))
            if (link->hasProp<UIPButton>())
                xs.push_back(link->getPos().x);
        EXPECT_EQ(xs, c.xs) << c.flags.size();
        PopupPage::closeAllPopups();
        run(2);
    }
}

// A build whose settings name no page offers no link to it, consent or not.
TEST_F(SettingsTabTest, APageTheSettingsGiveNoAddressIsNotLinked) {
    support_tools::setAddresses({"help@game.test", "", ""});
    consent = {{3, true}, {4, true}};
    auto* popup = openSettings();
    ASSERT_NE(popup, nullptr);
    std::vector<std::string> keys;
    for (UIElement* link : childrenNamed(content(popup), "Text"))
        if (link->hasProp<UIPButton>())
            keys.push_back(keyOf(link));
    EXPECT_EQ(keys, std::vector<std::string>{"IDS_SETTINGS_WITHDRAW_CONSENT"});
    PopupPage::closeAllPopups();
    run(2);
}

TEST_F(SettingsTabTest, AllFourLinksWithTheAdSettingsAgreement) {
    gdpr::api::init();
    proto_vantor::OwnerEnterResponse enter;
    enter.mutable_profile()->mutable_player_info()->set_account_id(game_test::kTestAccountId);
    enter.mutable_gdpr_info()->set_available_new_gdpr(true);
    enter.mutable_gdpr_info()->add_latest_gdpr_ids("ads-1");
    gdpr::api::onOwnerEnter(enter);
    // The start's configs check goes first on the default queue: answered with no updates.
    const GSProtocol::RequestHandle configs = started("/proto_gs_api/configs/check_updates");
    if (configs != GS_HANDLE_INVALID)
        transport().finish(configs, NetworkAPI::RESULT_OK, 200,
                           gs_test::envelope(true, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                                   "<plist version=\"1.0\"><dict/></plist>\n"));
    const GSProtocol::RequestHandle request = started("/" + std::string(gdpr::api::kListPath));
    ASSERT_NE(request, GS_HANDLE_INVALID);
    proto_vantor::GdprListResponse list;
    ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(
        "gdpr_list { gdpr_id: \"ads-1\" agreement_type: OPTING_OUT name: \"Ads\" agreement_text: \"Ads.\" }",
        &list));
    answer(request, list);
    run(3);
    ASSERT_TRUE(gdpr::api::hasAgreement(gdpr::api::AgreementType::OptingOut));
    consent = {{3, true}, {4, true}};
    auto* popup = openSettings();
    ASSERT_NE(popup, nullptr);
    std::vector<std::pair<float, std::string>> links;
    for (UIElement* link : childrenNamed(content(popup), "Text"))
        if (link->hasProp<UIPButton>())
            links.emplace_back(link->getPos().x, keyOf(link));
    EXPECT_EQ(links, (std::vector<std::pair<float, std::string>>{{-345.0f, "IDS_SETTINGS_PRIVATE_POLICY"},
                                                                 {-115.0f, "IDS_SETTINGS_AD_SETTINGS"},
                                                                 {115.0f, "IDS_SETTINGS_TERMS_OF_SIRVICES"},
                                                                 {345.0f, "IDS_SETTINGS_WITHDRAW_CONSENT"}}));
    PopupPage::closeAllPopups();
    run(2);
    gdpr::api::shutdown();
}

TEST_F(SettingsTabTest, WithoutGameCenterThereIsNoLoginRowAndTheVersionIsMadeOnce) {
    ASSERT_FALSE(game_center::isSupported());
    auto* popup = openSettings();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(content(popup)->getChild("LoginState"), nullptr);
    EXPECT_EQ(content(popup)->getChild("LoginButton"), nullptr);
    event::send<event::Id::SignInServiceChanged>(0);
    auto versions = [] { return childrenNamed(UIElement::getScreen(), "Version").size(); };
    EXPECT_EQ(versions(), 1u);
    popup->_selectTab(Tab::Profile, false);
    popup->_selectTab(Tab::Settings, false);
    EXPECT_EQ(versions(), 1u);
    // The title taps do nothing without the settings' switch.
    for (int i = 0; i < 12; ++i)
        popup->_onClickOnTitle();
    run(2);
    EXPECT_EQ(topPopup(), popup);
    PopupPage::closeAllPopups();
    run(2);
    EXPECT_EQ(versions(), 0u);
}

TEST_F(SettingsTabTest, TheDevSwitchNeedsAnHttpsAddressAndTheUnlockCombination) {
    test_support::logs().expectLog("The dev server address must be https");
    MainPlayerInfoPopup::setDevServerSwitch({"http://dev.example/", localization::getLanguage(), 37, 3});
    PlayerSettings::get()->setSoundVolume(37);
    auto* popup = openSettings();
    ASSERT_NE(popup, nullptr);
    for (int i = 0; i < 3; ++i)
        popup->_onClickOnTitle();
    run(2);
    EXPECT_EQ(topPopup(), popup) << "refused: no switch";

    MainPlayerInfoPopup::setDevServerSwitch({"https://dev.example/", localization::getLanguage(), 37, 3});
    PlayerSettings::get()->setSoundVolume(36);
    for (int i = 0; i < 3; ++i)
        popup->_onClickOnTitle();
    run(2);
    EXPECT_EQ(topPopup(), popup) << "another volume does not unlock it";
    PlayerSettings::get()->setSoundVolume(37);
    for (int i = 0; i < 3; ++i)
        popup->_onClickOnTitle();
    run(2);
    ASSERT_NE(topPopup(), popup);
    EXPECT_EQ(topPopup()->getName(), "YesNoDialog");
    MainPlayerInfoPopup::setDevServerSwitch({});
}

TEST_F(SettingsTabTest, VolumeSliderAtItsEndStoresAHundred) {
    PlayerSettings::get()->setSoundVolume(95);
    auto* popup = openSettings();
    ASSERT_NE(popup, nullptr);
    // The effects slider comes first.
    UIElement* slider = nullptr;
    for (UIElement* elem : childrenNamed(content(popup), "Empty"))
        if (elem->getChild("BtnPlus") && !slider)
            slider = elem;
    ASSERT_NE(slider, nullptr);
    test_support::tapOnScreen(slider->getChild("BtnPlus"));
    run(2);
    EXPECT_EQ(PlayerSettings::get()->getSoundVolume(), 100u);
    EXPECT_FLOAT_EQ(audio::testing::vcaVolume("vca:/Settings_SFX_Volume"), 1.0f);
}

TEST_F(SettingsTabTest, MasterOffDisablesTheOthersWhichToast) {
    auto* push = PushNotificationsLogic::testing::create(AccessState::Granted);
    ASSERT_TRUE(push->isEnabled());
    PlayerSettings::get()->setPushEnabled(PushEventType::All, true);
    auto* popup = openSettings();
    ASSERT_NE(popup, nullptr);
    UIElement* master = switcher(popup, "IDS_SETTINGS_NOTIFICATIONS");
    ASSERT_NE(master, nullptr);
    EXPECT_TRUE(master->getChild("On")->isVisible());
    flip(master);
    EXPECT_FALSE(PlayerSettings::get()->isPushEnabled(PushEventType::All));
    for (const char* key :
         {"IDS_SETTINGS_COLLECT_RESOURCES", "IDS_SETTINGS_BUILDINGS", "IDS_SETTINGS_GAME_EVENTS"}) {
        UIElement* dependent = switcher(popup, key);
        ASSERT_NE(dependent, nullptr) << key;
        ASSERT_NE(dependent->getChild("Disabled"), nullptr) << key;
        const size_t before = toasts().size();
        test_support::tapOnScreen(dependent->getChild("Disabled"));
        run(2);
        ASSERT_EQ(toasts().size(), before + 1) << key;
        EXPECT_EQ(toasts().back(), "Turn notifications on first.") << key;
    }
    // On again with the permission granted.
    flip(switcher(popup, "IDS_SETTINGS_NOTIFICATIONS"));
    EXPECT_TRUE(PlayerSettings::get()->isPushEnabled(PushEventType::All));
    EXPECT_EQ(switcher(popup, "IDS_SETTINGS_BUILDINGS")->getChild("Disabled"), nullptr);
}

TEST_F(SettingsTabTest, DeclinedLeadsToTheSystemSettings) {
    PushNotificationsLogic::testing::create(AccessState::Declined);
    auto* popup = openSettings();
    ASSERT_NE(popup, nullptr);
    flip(switcher(popup, "IDS_SETTINGS_NOTIFICATIONS"));
    EXPECT_FALSE(PlayerSettings::get()->isPushEnabled(PushEventType::All));
    run(30);
    const auto buttons = dialogButtons();
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_NE(withKey(buttons[0], "IDS_COMMON_BUTTON_GOTO"), nullptr);
    test_support::tapOnScreen(buttons[0]);
    run(2);
    EXPECT_TRUE(PlayerSettings::get()->isPushEnabled(PushEventType::All));
    EXPECT_EQ(settingsOpened, 1);
}

TEST_F(SettingsTabTest, RequestedPermissionTurnsTheMasterOnFromTheAnswer) {
    auto* push = PushNotificationsLogic::testing::create(AccessState::NotRequested);
    auto* popup = openSettings();
    ASSERT_NE(popup, nullptr);
    flip(switcher(popup, "IDS_SETTINGS_NOTIFICATIONS"));
    run(30);
    const auto buttons = dialogButtons();
    ASSERT_EQ(buttons.size(), 1u);
    test_support::tapOnScreen(buttons[0]);
    run(30);
    EXPECT_FALSE(PlayerSettings::get()->isPushEnabled(PushEventType::All));
    // The platform's answer: the logic's own listener sets the state, and the
    // switch, hearing it after, turns on without asking again.
    event::send<event::Id::PushRegistrationFinished>(1);
    EXPECT_EQ(push->getAccessState(), AccessState::Granted);
    EXPECT_TRUE(PlayerSettings::get()->isPushEnabled(PushEventType::All));
    EXPECT_TRUE(switcher(popup, "IDS_SETTINGS_NOTIFICATIONS")->getChild("On")->isVisible());
    run(30);
    EXPECT_TRUE(dialogButtons().empty()) << "no second request";
}

// ---- Invite-friends tab

// The programme open from the first mission, with the given slot rewards.
std::string inviteConfig(std::vector<int> golds) {
    std::string rewards;
    for (int gold : golds)
        rewards += "<dict><key>reward_type</key><string>resource</string><key>resource_info</key><dict>"
                   "<key>resource_type</key><string>gold</string><key>count</key><integer>" +
                   std::to_string(gold) + "</integer></dict></dict>";
    return "<key>invited_players_enabled</key><true/><key>feature_unlock_condition</key><dict>"
           "<key>campaign_stage</key><integer>1</integer><key>campaign_mission</key><integer>0</integer></"
           "dict>"
           "<key>rewards</key><array>" +
           rewards + "</array>";
}

class InviteTabTest : public MainPopupTest {
protected:
    void SetUp() override {
        InviteFriendsLogic::registerFeature();
        MainPopupTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(useRewards({100, 200, 300}));
        copied.clear();
        shared.clear();
        linkCompletion = nullptr;
        platform::install::generateInviteLink([](const char*, platform::InviteLinkCallback onDone) {
            linkCompletion = onDone;
            return 1;
        });
        platform::install::copyToClipboard([](const char* text) {
            copied.emplace_back(text);
            return true;
        });
        platform::install::shareText([](const char* text) {
            shared.emplace_back(text);
            return true;
        });
    }
    void TearDown() override {
        platform::install::generateInviteLink(nullptr);
        platform::install::copyToClipboard(nullptr);
        platform::install::shareText(nullptr);
        MainPopupTest::TearDown();
        InviteFriendsLogic::registerFeature(false);
    }
    void adjustOwner(proto_vantor::OwnerEnterResponse& owner) override {
        if (friends == 0)
            return;
        auto invited = game_test::ownerFixture<proto_vantor::OwnerEnterResponse>("invited.textproto");
        auto* list = invited.mutable_invited_players()->mutable_invited_players();
        list->DeleteSubrange(friends, list->size() - friends);
        // One collected, the others not.
        for (int i = 0; i < list->size(); ++i)
            list->Mutable(i)->set_is_reward_collected(i == 0);
        *owner.mutable_invited_players() = invited.invited_players();
    }
    static void useRewards(std::vector<int> golds) {
        game_test::installConfigText(InviteFriendsLogic::kConfig, inviteConfig(std::move(golds)));
        event::send<game_event::Id::CampaignMissionPassed>();
        InviteFriendsLogic::get()->refreshAvailability();
        ASSERT_TRUE(InviteFriendsLogic::get()->isAvailable());
    }
    MainPlayerInfoPopup* openInvite() { return openOn(Page::Params(Tab::InviteFriends)); }
    static std::vector<UIElement*> slots(const Page* popup) { return childrenNamed(content(popup), "Slot"); }
    static void finishLink(const char* link) {
        ASSERT_NE(linkCompletion, nullptr);
        const platform::InviteLinkCallback done = linkCompletion;
        linkCompletion = nullptr;
        done(1, String(link));
    }
    int trackedButtons() {
        int tracked = 0;
        const proto_vantor::ApplyOwnerActionRequest batch = game_test::takePendingBatch();
        for (const proto_vantor::OwnerUserAction& action : batch.actions())
            tracked += action.invited_players_actions().has_track_invited_players_button_clicked() ? 1 : 0;
        return tracked;
    }

    int friends = 0;
    static inline std::vector<std::string> copied, shared;
    static inline platform::InviteLinkCallback linkCompletion = nullptr;
};

class InviteTabWithoutFriends : public InviteTabTest {};

TEST_F(InviteTabWithoutFriends, ThreeLockedSlotsWithLocksOnEveryCard) {
    auto* popup = openInvite();
    ASSERT_NE(popup, nullptr);
    const auto items = slots(popup);
    ASSERT_EQ(items.size(), 3u);
    for (UIElement* slot : items) {
        EXPECT_EQ(materialOf(slot->getChild("Avatar")), "icon_avatar_empty");
        EXPECT_NE(withKey(slot, "IDS_INVITE_FRIENDS_MAIN_STATUS_LOCKED"), nullptr);
        UIElement* reward = slot->getChild("Reward");
        ASSERT_NE(reward, nullptr);
        ASSERT_FALSE(childrenOf(reward).empty());
        for (const UIElement* card : childrenOf(reward))
            EXPECT_EQ(materialOf(card->getChild("Mark")), "icon_lock");
    }
}

TEST_F(InviteTabWithoutFriends, CopyTwiceBeforeTheLinkCopiesOnceAndClosingFirstNothing) {
    auto* popup = openInvite();
    ASSERT_NE(popup, nullptr);
    game_test::takePendingBatch();
    popup->_onCopyLink();
    popup->_onCopyLink();
    ASSERT_NO_FATAL_FAILURE(finishLink("https://invite.example/abc"));
    EXPECT_EQ(copied, std::vector<std::string>{"https://invite.example/abc"});
    EXPECT_EQ(trackedButtons(), 1);
    EXPECT_EQ(toasts().size(), 1u);
}

TEST_F(InviteTabWithoutFriends, ClosingBeforeTheLinkOrAnEmptyLinkRecordsNothing) {
    auto* popup = openInvite();
    ASSERT_NE(popup, nullptr);
    game_test::takePendingBatch();
    popup->_onCopyLink();
    ASSERT_NO_FATAL_FAILURE(finishLink(""));
    EXPECT_TRUE(copied.empty());
    EXPECT_EQ(trackedButtons(), 0);

    popup->_onShare();
    PopupPage::closeAllPopups();
    run(2);
    ASSERT_NO_FATAL_FAILURE(finishLink("https://invite.example/abc"));
    EXPECT_TRUE(shared.empty());

    popup = openInvite();
    ASSERT_NE(popup, nullptr);
    game_test::takePendingBatch();
    popup->_onShare();
    EXPECT_EQ(shared, std::vector<std::string>{"https://invite.example/abc"})
        << "the kept link answers at once";
    EXPECT_EQ(trackedButtons(), 1);
}

TEST_F(InviteTabWithoutFriends, AClosedProgrammeHandsOutNoLink) {
    game_test::installConfigText(InviteFriendsLogic::kConfig, "<key>invited_players_enabled</key><false/>");
    event::send<game_event::Id::CampaignMissionPassed>();
    InviteFriendsLogic::get()->refreshAvailability();
    ASSERT_FALSE(InviteFriendsLogic::get()->isAvailable());
    auto* popup = openInvite();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(tabsOf(popup).size(), 2u) << "no invite tab button";
    popup->_onCopyLink();
    popup->_onShare();
    EXPECT_EQ(linkCompletion, nullptr);
    EXPECT_TRUE(copied.empty());
    EXPECT_TRUE(shared.empty());
}

class InviteTabWithTwoFriends : public InviteTabTest {
protected:
    void SetUp() override {
        friends = 2;
        InviteTabTest::SetUp();
    }
};

TEST_F(InviteTabWithTwoFriends, CollectedFriendShowsChecksAndTheOtherACollectButton) {
    auto* popup = openInvite();
    ASSERT_NE(popup, nullptr);
    const auto items = slots(popup);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_NE(withKey(items[0], "IDS_SHOPS_CHAIN_OFFER_COLLECTED"), nullptr);
    for (const UIElement* card : childrenOf(items[0]->getChild("Reward")))
        EXPECT_EQ(materialOf(card->getChild("Mark")), "check_box_2_marker");
    EXPECT_NE(withKey(items[1], "IDS_COMMON_BUTTON_COLLECT"), nullptr);
    EXPECT_NE(withKey(items[2], "IDS_INVITE_FRIENDS_MAIN_STATUS_LOCKED"), nullptr);
    // The friend's own name stands as written.
    const gameAPI::AlienProfile& second = InviteFriendsLogic::get()->getInvitedFriendProfile(1);
    EXPECT_EQ(textOf(items[1]->getChild("Name")), second.getName().data());
}

TEST_F(InviteTabWithTwoFriends, RewardWithoutItemsRebuildsTheTabAndOpensNoRewardPopup) {
    // Only the first slot has a reward.
    ASSERT_NO_FATAL_FAILURE(useRewards({5}));
    auto* popup = openInvite();
    ASSERT_NE(popup, nullptr);
    popup->_collectInviteReward(1);
    run(2);
    EXPECT_TRUE(InviteFriendsLogic::get()->isRewardCollected(1));
    EXPECT_EQ(topPopup(), popup);
    EXPECT_NE(withKey(slots(popup)[1], "IDS_SHOPS_CHAIN_OFFER_COLLECTED"), nullptr);
}

} // namespace
} // namespace player_info_ui_test
