// The mail popups' tests over an entered owner whose mailbox the test
// writes, the popup stage with the mail atlas, a recorder of the common
// reward popup, and finders of the rows and the labels under an element.
// Main thread of the test only.
#pragma once

#include "sources/Features/Mail/UI/mail_popups.h"

#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Features/Mail/Api/MailLogic.h"
#include "sources/Features/RewardsLogic/UI/Popups/RewardPopup.h"
#include "sources/Tools/UI/props/UIPDynamicScroller.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/popup_stage.h"
#include "tests/support/game/recording_popup.h"
#include "tests/support/game/wrapper_harness.h"

#include <google/protobuf/text_format.h>

#include <string>
#include <vector>

namespace mail_ui_test {

using mail::api::MailLogic;

inline constexpr int64_t kNow = 1'767'744'000;
inline PopupCreator<game_test::RecordingPopupFor<rewards_logic::ui::RewardPopup>> gRewardPopup{"RewardPopup"};

// One mail of the protocol's kind sent `age` seconds ago; `extra` is more of
// the mail's text form.
inline std::string mail(uint32_t id, const char* type, const std::string& extra = "", int64_t age = 7200) {
    return "mails { mail_id: " + std::to_string(id) + " mail_type: " + type +
           " sent_timestamp: " + std::to_string(kNow - age) +
           " expired_at: " + std::to_string(kNow + 86400 * 3) +
           " from_whom { text: \"Staff\" localization: english }"
           " subject { text: \"Subject " +
           std::to_string(id) +
           "\" localization: english }"
           " body { text: \"Body\" localization: english } " +
           extra + " }";
}
// A reward of `count` different resources, 10 each.
inline std::string reward(int count) {
    static const char* kTypes[] = {"GOLD", "MONEY", "STEEL", "OIL", "UNIT_TOKEN", "UNIT_EXP", "FOLDERS"};
    std::string text = "reward {";
    for (int i = 0; i < count; ++i)
        text += std::string(" reward_items { reward_item_type: RESOURCE resource_info { resource_type: ") +
                kTypes[i] + " amount: 10 } }";
    return text + " }";
}

class MailPopupsTest : public game_test::PopupStageTest<game_test::ContextTest> {
protected:
    void SetUp() override {
        PopupStageTest::SetUp();
        MailLogic::registerFeature();
        gameAPI::Reward::setCollector([this](const gameAPI::Reward&) { ++collected; });
        GSProtocol::testing::setServerTime(kNow);
        ASSERT_NO_FATAL_FAILURE(beginSession());
        ASSERT_NO_FATAL_FAILURE(startStage({"mail"}));
        mail::ui::registerPopups();
        game_test::RecordingPopup::opened().clear();
    }
    void TearDown() override {
        stopStage();
        gameAPI::Reward::setCollector(nullptr);
        MailLogic::registerFeature(false);
        PopupStageTest::TearDown();
    }
    void enter(const std::string& mails) {
        proto_vantor::OwnerEnterResponse response;
        const std::string text = "profile { player_info { account_id: \"me\" } } mailbox { " + mails + " }";
        ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &response)) << text;
        enterOwner(response);
        GSProtocol::testing::setServerTime(kNow);
        mSeenBatches = game_test::postedBatchCount();
    }
    // The owner actions sent since the last call.
    std::vector<std::string> sent() {
        std::vector<std::string> actions = game_test::actionTextsSince(mSeenBatches);
        mSeenBatches = game_test::postedBatchCount();
        return actions;
    }
    void runFrames(int count) {
        for (int i = 0; i < count; ++i)
            frame();
    }
    // The topmost popup once its show effect has ended.
    PopupPage* show(const char* name, const Page::Params& params = Page::Params()) {
        EXPECT_TRUE(PopupPage::show(name, params, nullptr));
        runFrames(90);
        return top();
    }
    static PopupPage* top() {
        return page_manager::getPopupsCount() ? dynamic_cast<PopupPage*>(page_manager::getPopup(0, true))
                                              : nullptr;
    }
    static std::vector<UIElement*> rows(PopupPage* list) {
        std::vector<UIElement*> found;
        UIElement* scroller = list->getRoot()->getChildByPath("Skin.Paper.Scroller");
        const UIPDynamicScroller* prop = scroller ? scroller->findProp<UIPDynamicScroller>() : nullptr;
        for (int i = prop ? prop->getFirstIndex() : 0; prop && i <= prop->getLastIndex(); ++i)
            if (UIElement* row = prop->findItem(i))
                found.push_back(row);
        return found;
    }
    // Every label under the element: a bound key, else the text shown.
    static std::vector<std::string> labels(const UIElement* elem) {
        std::vector<std::string> found;
        collect(elem, found);
        return found;
    }
    static bool hasLabel(const UIElement* elem, const std::string& label) {
        for (const std::string& shown : labels(elem))
            if (shown.find(label) != std::string::npos)
                return true;
        return false;
    }
    // The element's cards: the children of its "Reward" grid but the "+N".
    static int cardCount(const UIElement* elem) {
        const UIElement* grid = elem->findChild("Reward");
        int count = 0;
        for (const UIElement* child = grid ? grid->getFirstChild() : nullptr; child; child = child->getNext())
            count += child->getName() != String("More");
        return count;
    }

    int collected = 0;

private:
    size_t mSeenBatches = 0;

    static void collect(const UIElement* elem, std::vector<std::string>& found) {
        const UIPLocalizable* key = elem->findProp<UIPLocalizable>();
        const UIPText* text = elem->findProp<UIPText>();
        if (key && !key->getKey().empty())
            found.push_back(key->getKey());
        else if (text && !text->getText().empty())
            found.push_back(text->getText());
        for (const UIElement* child = elem->getFirstChild(); child; child = child->getNext())
            collect(child, found);
    }
};

} // namespace mail_ui_test
