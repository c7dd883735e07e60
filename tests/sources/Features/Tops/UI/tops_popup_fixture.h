// The leaderboards popup's tests over an entered owner (level 12) and a
// "top_milestone_rewards" config with "tanks_power" disabled and the missions
// per stage [10, 10, 10, 12, 12]: the popup stage with the tops art, a
// recorder of the profile popup, and finders. Main thread of the test only.
#pragma once

#include "sources/Features/Tops/UI/TopsPopup.h"

#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Features/PlayerInfo/UI/AnotherPlayerInfoPopup.h"
#include "sources/Features/Tops/Api/tops_protocol.h"
#include "sources/Tools/UI/props/UIPDynamicScroller.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/popup_stage.h"
#include "tests/support/game/recording_popup.h"
#include "tests/support/game/top_info_answer.h"
#include "tests/support/game/wrapper_harness.h"

#include <string>

namespace tops_ui_test {

using tops::api::Tops;
using tops::ui::TopsPopup;
using TopType = Tops::TopType;
using game_test::RecordingPopup;

inline constexpr int64_t kNow = 1'700'000'000;
inline constexpr const char* kTopInfoPath = "/proto_gs_api/owner/top_info";
inline constexpr const char* kContent = "Screen.Skin.Paper.Content";

inline PopupCreator<game_test::RecordingPopupFor<player_info::ui::AnotherPlayerInfoPopup>> gProfilePopup{
    "AnotherPlayerInfoPopup"};

inline std::string keyOf(const UIElement* elem) {
    const UIPLocalizable* prop = elem ? elem->findProp<UIPLocalizable>() : nullptr;
    return prop ? prop->getKey() : "";
}
inline std::string textOf(const UIElement* elem) {
    const UIPText* prop = elem ? elem->findProp<UIPText>() : nullptr;
    return prop ? prop->getText() : "";
}
inline std::string materialOf(const UIElement* elem) {
    const UIPImage* prop = elem ? elem->findProp<UIPImage>() : nullptr;
    return prop && prop->getMaterial() ? prop->getMaterial()->getName().data() : "";
}
// The first element at or under `elem` of that name.
inline const UIElement* named(const UIElement* elem, const std::string& name) {
    if (!elem || elem->getName() == name.c_str())
        return elem;
    for (const UIElement* child = elem->getFirstChild(); child; child = child->getNext())
        if (const UIElement* found = named(child, name))
            return found;
    return nullptr;
}

class TopsPopupTest : public game_test::PopupStageTest<game_test::ContextTest> {
protected:
    void SetUp() override {
        PopupStageTest::SetUp();
        Tops::registerFeature();
        game_test::installConfigText(Tops::kMilestonesConfig,
                                     "<key>campaign_missions_count</key><array><integer>10</integer>"
                                     "<integer>10</integer><integer>10</integer><integer>12</integer>"
                                     "<integer>12</integer></array><key>disabled_tops</key><array>"
                                     "<string>tanks_power</string></array>");
        ASSERT_NO_FATAL_FAILURE(beginSession());
        proto_vantor::OwnerEnterResponse owner;
        owner.mutable_profile()->mutable_player_info()->set_account_id("me");
        owner.mutable_profile()->mutable_player_info()->set_name("Kestrel");
        owner.mutable_profile()->mutable_player_level()->set_level(12);
        ASSERT_NO_FATAL_FAILURE(enterOwner(owner));
        GSProtocol::testing::setServerTime(kNow);
        game_test::takePendingBatch();
        ASSERT_NO_FATAL_FAILURE(
            startStage({"player_profile", "rating_arena", "tops", "tournaments", "battle_popups"}));
        tops::ui::registerPopups();
        RecordingPopup::opened().clear();
    }
    void TearDown() override {
        PopupPage::closeAllPopups();
        run(2);
        stopStage();
        PopupStageTest::TearDown();
        Tops::registerFeature(false);
    }

    TopsPopup* openTops() {
        for (int kind = 0; kind < int(TopType::Num); ++kind)
            tops::api::protocol::resetTopInfoCache(TopType(kind));
        return showFor<TopsPopup>(Page::Params(), 90);
    }
    // The pending request of the shown kind answered with `response`.
    void answerTop(const proto_vantor::TopInfoResponse& response) {
        const GSProtocol::RequestHandle request = started(kTopInfoPath);
        ASSERT_NE(request, GS_HANDLE_INVALID);
        answer(request, response);
        run(3);
    }
    static proto_vantor::TopInfoResponse top(int members, uint32_t ownPlace) {
        auto response = game_test::topInfoAnswer(0, {}, members);
        response.mutable_top()->set_own_place(ownPlace);
        return response;
    }
    static UIElement* content(const Page* popup) {
        return dynamic_cast<const PopupPage*>(popup)->getRoot()->getChildByPath(kContent);
    }
    // The rows the list holds: scrolled to in turn until none comes.
    static unsigned listRows(UIElement* list) {
        UIPDynamicScroller* dynamic = list->findProp<UIPDynamicScroller>();
        unsigned rows = 0;
        while (rows < 1000) {
            dynamic->scrollToItem(static_cast<int>(rows));
            if (!dynamic->findItem(static_cast<int>(rows)))
                break;
            ++rows;
        }
        return rows;
    }
};

} // namespace tops_ui_test
