// The alliance info popup's test stage: an entered context with the alliances
// feature open, "own" with the player at a chosen rank, the member answers
// of get_alliance_info, the popups it opens recorded by name, and a check of
// a popup's opening and closing effects.
#pragma once

#include "TolmarEngine/native/platform.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/alliance.pb.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Alliances/UI/AllianceInfoPopup.h"
#include "sources/Features/Alliances/UI/DescriptionAlliancePopup.h"
#include "sources/Features/Alliances/UI/DismissAllianceMemberPopup.h"
#include "sources/Features/Alliances/UI/alliance_texts.h"
#include "sources/Features/PlayerInfo/UI/AnotherPlayerInfoPopup.h"
#include "sources/Features/PlayerInfo/UI/player_info_ui_library.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/popup_stage.h"
#include "tests/support/game/recording_popup.h"
#include "tests/support/game/wrapper_harness.h"

#include <google/protobuf/text_format.h>

#include <set>
#include <string>
#include <vector>

namespace alliance_info_popup_test {

using alliances::api::Alliance;
using alliances::api::Alliances;
using alliances::ui::AllianceInfoPopup;
using game_test::RecordingPopup;

inline constexpr int64_t kNow = 1'700'000'000;
inline constexpr const char* kInfoPath = "/proto_gs_api/owner/get_alliance_info";
// The chat service's invite hosts as the tests' settings give them.
inline const std::vector<std::string> kInviteLinkHosts = {
    "discord.gg",  "discord.io",         "discord.me",           "discord.li",
    "discord.com", "discord.com/invite", "discordapp.com/invite"};

inline PopupCreator<game_test::RecordingPopupFor<player_info::ui::AnotherPlayerInfoPopup>> gAnotherPlayer{
    "AnotherPlayerInfoPopup"};

// Protocol numbers are the client's values + 1.
inline std::string allianceText(const std::string& id, int protoJoinType, uint32_t members) {
    return "internal_alliance_id: \"" + id + "\" external_alliance_id: \"E" + id +
           "\" title: \"<clr:red>Iron\" join_type: " + std::to_string(protoJoinType) +
           " member_count: " + std::to_string(members);
}

inline std::string memberText(const std::string& account, int protoRank, int64_t updated) {
    return "members { account_id: \"" + account + "\" name: \"" + account +
           "\" update_timestamp: " + std::to_string(updated) + " alliance_info { account_id: \"" + account +
           "\" member_type: " + std::to_string(protoRank) + " } }";
}

template <class Message> inline Message parsed(const std::string& text) {
    Message message;
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &message)) << text;
    return message;
}

class InfoPopup : public game_test::PopupStageTest<game_test::ContextTest> {
protected:
    void SetUp() override {
        PopupStageTest::SetUp();
        Alliances::registerFeature();
        alliances::ui::lib::setInviteLinkHosts(kInviteLinkHosts);
        // Open from the second campaign stage on.
        game_test::installConfigText(
            6, "<key>feature_unlock_condition</key><dict><key>campaign_stage</key>"
               "<integer>1</integer><key>campaign_mission</key><integer>0</integer></dict>");
        ASSERT_NO_FATAL_FAILURE(beginSession());
        ASSERT_NO_FATAL_FAILURE(startStage({}));
        AllianceInfoPopup::registerPopup();
        alliances::ui::DismissAllianceMemberPopup::registerPopup();
        alliances::ui::DescriptionAlliancePopup::registerPopup();
        // Toasts queue once a full page stands; paused, they stay queued.
        PageStateEvent created{&mScreen, 0};
        event::send<game_event::Id::PageState>(&created);
        InGameNotification::setPausedAll(true);
        platform::install::openURL([](const char* url) { urls().push_back(url); });
        RecordingPopup::opened().clear();
    }
    void TearDown() override {
        stopStage();
        InGameNotification::setPausedAll(false);
        Alliances::registerFeature(false);
        alliances::ui::lib::setInviteLinkHosts({});
        PopupStageTest::TearDown();
        platform::clearAll();
    }
    static std::vector<std::string>& urls() {
        static std::vector<std::string> list;
        return list;
    }
    // Enters as a member of "own" at `protoRank`, joined at `joinedAt`.
    void enter(int protoRank, int64_t joinedAt = 0) {
        const std::string membership =
            "player_alliance_info { account_id: \"me\" member_type: " + std::to_string(protoRank) +
            " joined_at: " + std::to_string(joinedAt) + " alliance { " + allianceText("own", 1, 3) + " } }";
        ASSERT_NO_FATAL_FAILURE(enterOwner(parsed<proto_vantor::OwnerEnterResponse>(
            "profile { player_info { account_id: \"me\" name: \"Me\" } } " + membership)));
        game_test::FakeCampaign::get()->setProgress(1, 0);
        GSProtocol::testing::setServerTime(kNow);
        game_test::takeActionTexts();
    }
    static void setOwnRank(int protoRank) {
        Alliances::get()->getPlayer()->setMemberType(
            alliances::api::AlliancePlayer::MemberType(protoRank - 1));
    }
    std::shared_ptr<Alliance> shownAlliance(const std::string& id, int protoJoinType, uint32_t members) {
        if (id == "own")
            return Alliances::get()->getOwnAlliance();
        auto alliance = std::make_shared<Alliance>();
        alliance->load(parsed<proto_vantor::alliance::Alliance>(allianceText(id, protoJoinType, members)));
        return alliance;
    }
    void open(const Page::Params& params) {
        popup = showFor<AllianceInfoPopup>(params, 30);
        ASSERT_NE(popup, nullptr);
    }
    // Answers the member request: a leader "l1", a vice leader "v1" and two
    // members, the player among them at `ownRank` when given.
    void answerMembers(const std::string& id, int ownRank = 0, int64_t memberUpdated = kNow) {
        const GSProtocol::RequestHandle request = started(kInfoPath);
        ASSERT_NE(request, GS_HANDLE_INVALID);
        std::string members = memberText(ownRank == 1 ? "me" : "l1", 1, kNow) + memberText("v1", 2, kNow) +
                              memberText(ownRank == 3 ? "me" : "m1", 3, memberUpdated) +
                              memberText("m2", 3, kNow);
        answer(request, parsed<proto_vantor::GetAllianceInfoResponse>("alliance { " + allianceText(id, 1, 4) +
                                                                      " } " + members));
        run(3);
    }
    UIElement* find(const char* name) { return popup->getRoot()->findChild(name); }
    // The keys of the action area's texts and buttons, in tree order.
    std::vector<std::string> actionKeys() {
        std::vector<std::string> keys;
        UIElement* items = find("ContextItems");
        if (!items)
            return keys;
        collectKeys(items, keys);
        return keys;
    }
    // Buttons carry their label as text: it is named by its key.
    static void collectKeys(UIElement* elem, std::vector<std::string>& keys) {
        static const std::vector<std::string> kButtonLabels = {
            "IDS_ALLIANCES_INFO_CHAT", "IDS_COMMON_BUTTON_EXIT", "IDS_SETTINGS_SETTINGS",
            "IDS_ALLIANCES_JOIN_JOIN", "IDS_ALLIANCES_INFO_APPLY"};
        if (UIPLocalizable* text = elem->findProp<UIPLocalizable>()) {
            if (!text->getKey().empty())
                keys.emplace_back(text->getKey());
        } else if (UIPText* label = elem->findProp<UIPText>()) {
            for (const std::string& key : kButtonLabels)
                if (label->getText() == InfoPopup::text(key.c_str()))
                    keys.push_back(key);
        }
        if (elem->getName() == "Lock")
            keys.emplace_back("lock");
        for (UIElement* child = elem->getFirstChild(); child; child = child->getNext())
            collectKeys(child, keys);
    }
    UIElement* row(unsigned index) {
        UIElement* cell = find(std::to_string(index).c_str());
        return cell ? cell->getChild("Empty") : nullptr;
    }
    static std::vector<std::string> toasts() {
        std::vector<std::string> texts;
        for (const InGameNotification::Item& item : InGameNotification::get()->getQueue())
            texts.emplace_back(item.text.data());
        return texts;
    }
    static std::string text(const char* key) { return UIPLocalizable::buildText(key, {}); }
    std::vector<std::string> openedNames() {
        std::vector<std::string> names;
        for (const auto& opened : RecordingPopup::opened())
            names.push_back(opened.first);
        return names;
    }

    // Shows the popup `name` and checks its effects a frame into the opening
    // and into the closing, each item moving the way of its offset: every
    // part of `frame` by up to 50 points, down into place and then up;
    // "Screen.Skin" by up to 100, in leftwards and out to the right. The
    // popup is gone once its closing has run.
    void expectSlides(const char* name, const Page::Params& params, std::vector<std::string> frame) {
        ASSERT_TRUE(PopupPage::show(name, params, nullptr));
        auto* shown = dynamic_cast<PopupPage*>(page_manager::findPopup(name));
        ASSERT_NE(shown, nullptr);
        frame.emplace_back("Screen.Skin");
        auto offsets = [&](const std::vector<glm::vec2>& rest) {
            std::vector<glm::vec2> moved;
            for (size_t i = 0; i < frame.size(); ++i)
                moved.push_back(shown->getRoot()->getChildByPath(frame[i].c_str())->getPos() -
                                (rest.empty() ? glm::vec2(0.0f) : rest[i]));
            return moved;
        };
        run(1);
        const std::vector<glm::vec2> first = offsets({});
        run(30);
        const std::vector<glm::vec2> rest = offsets({});
        const std::vector<glm::vec2> opening = offsets(first);
        shown->close();
        run(2);
        ASSERT_EQ(page_manager::findPopup(name), shown);
        const std::vector<glm::vec2> leaving = offsets(rest);
        const size_t skin = frame.size() - 1;
        for (size_t i = 0; i < skin; ++i) {
            // Rest less the first frame: the way the opening moves.
            EXPECT_EQ(opening[i].x, 0.0f) << frame[i];
            EXPECT_GT(opening[i].y, 0.0f) << frame[i];
            EXPECT_LE(opening[i].y, 50.0f) << frame[i];
            EXPECT_LT(leaving[i].y, 0.0f) << frame[i];
            EXPECT_GE(leaving[i].y, -50.0f) << frame[i];
        }
        EXPECT_LT(opening[skin].x, 0.0f);
        EXPECT_GE(opening[skin].x, -100.0f);
        EXPECT_EQ(opening[skin].y, 0.0f);
        EXPECT_GT(leaving[skin].x, 0.0f);
        EXPECT_LE(leaving[skin].x, 100.0f);
        run(30);
        EXPECT_EQ(page_manager::findPopup(name), nullptr);
    }

    struct ScreenPage : Page {
        bool isPopup() const override { return false; }
    };

    ScreenPage mScreen;
    AllianceInfoPopup* popup = nullptr;
};

} // namespace alliance_info_popup_test
