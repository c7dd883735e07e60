// The profile screens' tests over an entered owner (level 4, the last of the
// level table 0, 100, 250, 500, 900; avatar 3; the campaign in the second
// stage, past the alliances' unlock at the first stage's third mission): the popup stage
// with the profile art, the player info popups registered, recorders of the
// popups the profile opens, another player's profile from the
// "alien_profile" fixture (its first seven units), and finders. Main thread of the test only.
#pragma once

#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonApi/PlayerInfo/AlienProfile.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/alien_profile.pb.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Features/Alliances/Api/Alliances.h"
#include "sources/Features/Alliances/UI/AllianceInfoPopup.h"
#include "sources/Features/CommandersLogic/UI/Popups/CommanderEnemyInfoPopup.h"
#include "sources/Features/PlayerInfo/UI/AnotherPlayerInfoPopup.h"
#include "sources/Features/PlayerInfo/UI/player_info_ui_library.h"
#include "sources/Features/UnitsLogic/UI/Info/UnitEnemyInfoPopup.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/owner_fixture.h"
#include "tests/support/game/popup_stage.h"
#include "tests/support/game/recording_popup.h"
#include "tests/support/game/wrapper_harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace player_info_ui_test {

using game_test::RecordingPopup;
using player_info::ui::lib::ProfileInfo;

inline PopupCreator<game_test::RecordingPopupFor<units_logic::ui::UnitEnemyInfoPopup>> gUnitPopup{
    "UnitEnemyInfoPopup"};
inline PopupCreator<game_test::RecordingPopupFor<commanders_logic::ui::CommanderEnemyInfoPopup>>
    gCommanderPopup{"CommanderEnemyInfoPopup"};
inline PopupCreator<game_test::RecordingPopupFor<alliances::ui::AllianceInfoPopup>> gAlliancePopup{
    "AllianceInfoPopup"};

inline std::string keyOf(const UIElement* elem) {
    const UIPLocalizable* prop = elem ? elem->findProp<UIPLocalizable>() : nullptr;
    return prop ? prop->getKey() : "";
}
inline std::string textOf(const UIElement* elem) {
    const UIPText* prop = elem ? elem->findProp<UIPText>() : nullptr;
    return prop ? prop->getText() : "";
}
// The first element at or under `elem` with the localization key.
inline const UIElement* withKey(const UIElement* elem, const std::string& key) {
    if (!elem || keyOf(elem) == key)
        return elem;
    for (const UIElement* child = elem->getFirstChild(); child; child = child->getNext())
        if (const UIElement* found = withKey(child, key))
            return found;
    return nullptr;
}
// The texts of the element and all below it, in tree order.
inline std::string allTexts(const UIElement* elem) {
    std::string texts = textOf(elem);
    for (const UIElement* child = elem ? elem->getFirstChild() : nullptr; child; child = child->getNext())
        texts += allTexts(child);
    return texts;
}
inline std::string materialOf(const UIElement* elem) {
    const UIPImage* prop = elem ? elem->findProp<UIPImage>() : nullptr;
    return prop && prop->getMaterial() ? prop->getMaterial()->getName().data() : "";
}
inline std::vector<const UIElement*> childrenOf(const UIElement* elem) {
    std::vector<const UIElement*> children;
    for (const UIElement* child = elem ? elem->getFirstChild() : nullptr; child; child = child->getNext())
        children.push_back(child);
    return children;
}
inline PopupPage* topPopup() {
    return page_manager::getPopupsCount() ? dynamic_cast<PopupPage*>(page_manager::getPopup(0, true))
                                          : nullptr;
}
inline UIElement* find(const Page* popup, const std::string& path) {
    const auto* page = dynamic_cast<const PopupPage*>(popup);
    return page && page->getRoot() ? page->getRoot()->getChildByPath(path.c_str()) : nullptr;
}

// The tabs are the skin's buttons in the radio group, in order.
inline std::vector<UIElement*> tabsOf(const Page* popup) {
    std::vector<UIElement*> tabs;
    UIElement* skin = find(popup, "Skin");
    for (UIElement* child = skin ? skin->getFirstChild() : nullptr; child; child = child->getNext())
        if (child->getName() == "Button" && child->hasProp<UIPButton>())
            tabs.push_back(child);
    return tabs;
}

class PlayerInfoUITest : public game_test::PopupStageTest<game_test::ContextTest> {
protected:
    static constexpr uint32_t kOwnAvatar = 3;
    static constexpr uint32_t kOwnLevel = 4;

    void SetUp() override {
        PopupStageTest::SetUp();
        game_test::installModelConfigs();
        game_test::installUnitConfigs();
        game_test::installCommanderConfigs();
        game_test::installConfigText(
            38, "<key>required_exp</key><array><integer>0</integer><integer>100</integer>"
                "<integer>250</integer><integer>500</integer><integer>900</integer></array>");
        // The alliance panel shows once the alliances feature is open.
        alliances::api::Alliances::registerFeature();
        game_test::installConfigText(
            6, "<key>feature_unlock_condition</key><dict><key>campaign_stage</key>"
               "<integer>1</integer><key>campaign_mission</key><integer>2</integer></dict>");
        ASSERT_NO_FATAL_FAILURE(beginSession());
        auto owner = game_test::ownerFixture<proto_vantor::OwnerEnterResponse>("enter_minimal.textproto");
        auto* profile = owner.mutable_profile();
        profile->mutable_player_info()->mutable_avatar()->set_pre_installed_avatar_num(kOwnAvatar);
        profile->mutable_player_level()->set_level(kOwnLevel);
        profile->mutable_player_level()->set_exp(120);
        // Recorded actions wait in the batch for the test to read.
        owner.set_apply_actions_delay_ms(600000);
        // The squads' commanders are copied with temporary uids.
        profile->mutable_commanders()->set_base_uid(1000);
        adjustOwner(owner);
        ASSERT_NO_FATAL_FAILURE(enterOwner(owner));
        game_test::takePendingBatch();
        auto* campaign = game_test::FakeCampaign::get();
        ASSERT_NE(campaign, nullptr);
        campaign->setProgress(1, 0);
        ASSERT_NO_FATAL_FAILURE(
            startStage({"player_profile", "rating_arena", "ui_marks", "ui_library_extras", "warbase_main_popups",
                        "units_ui", "units_presentation", "commanders", "player_popups", "economy", "medal_cards",
                        "single_arena"}));
        player_info::ui::registerPopups();
        RecordingPopup::opened().clear();

        ASSERT_TRUE(other.load(otherMessage()));
    }
    void TearDown() override {
        PopupPage::closeAllPopups();
        run(2);
        stopStage();
        PopupStageTest::TearDown();
        alliances::api::Alliances::registerFeature(false);
    }

    // A test's own changes to the entered owner.
    virtual void adjustOwner(proto_vantor::OwnerEnterResponse&) {}

    // The popup past its opening.
    template <class T> T* open(const Page::Params& params = Page::Params()) { return showFor<T>(params, 60); }
    player_info::ui::AnotherPlayerInfoPopup* openProfile(const ProfileInfo& info) {
        return open<player_info::ui::AnotherPlayerInfoPopup>(Page::Params(info));
    }

    // The fixture's profile with the seven units a profile holds, and a
    // commander the test configs describe whole in place of its fourth, in
    // Russian, at the fourth mission of the third stage.
    static proto_vantor::AlienProfile otherMessage() {
        auto message = game_test::ownerFixture<proto_vantor::AlienProfile>("alien_profile.textproto");
        message.mutable_equipped_units()->RemoveLast();
        message.mutable_commanders(3)->mutable_info()->set_type(proto_vantor::S_BUDYONNY);
        message.set_language("russian");
        message.mutable_campaign_info()->set_current_stage(proto_vantor::campaign::CampaignStageType(3));
        return message;
    }

    gameAPI::AlienProfile other;
};

} // namespace player_info_ui_test
