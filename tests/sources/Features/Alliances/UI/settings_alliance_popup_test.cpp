// The leader's admission settings over an entered own alliance: the labels
// the arrows step through from every join type, the power field's
// normalising through the platform text field with the skin raised while it
// is open, and what save records.
#include "sources/Features/Alliances/UI/SettingsAlliancePopup.h"

#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/elems/props/UIPTextEdit.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Alliances/Api/Alliances.h"
#include "tests/sources/CommonUI/popup_test_tools.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/event_sink.h"
#include "tests/support/game/popup_stage.h"
#include "tests/support/game/wrapper_harness.h"

#include <google/protobuf/text_format.h>

#include <string>
#include <vector>

namespace settings_alliance_popup_test {
namespace {

using alliances::api::Alliance;
using alliances::api::Alliances;
using alliances::ui::SettingsAlliancePopup;

class SettingsPopup : public game_test::PopupStageTest<game_test::ContextTest> {
protected:
    void SetUp() override {
        PopupStageTest::SetUp();
        popup_test::recordTextFields();
        Alliances::registerFeature();
        ASSERT_NO_FATAL_FAILURE(beginSession());
        ASSERT_NO_FATAL_FAILURE(startStage({}));
        SettingsAlliancePopup::registerPopup();
    }
    void TearDown() override {
        stopStage();
        Alliances::registerFeature(false);
        PopupStageTest::TearDown();
        platform::clearAll();
    }
    // Enters as the leader of "own" with the join type's protocol number and
    // the required power, then opens the popup.
    void open(int protoJoinType, uint64_t power = 0) {
        proto_vantor::OwnerEnterResponse response;
        ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(
            "profile { player_info { account_id: \"me\" name: \"Me\" } } player_alliance_info { account_id: "
            "\"me\" member_type: 1 alliance { internal_alliance_id: \"own\" title: \"Iron\" join_type: " +
                std::to_string(protoJoinType) + " required_power_for_join: " + std::to_string(power) + " } }",
            &response));
        ASSERT_NO_FATAL_FAILURE(enterOwner(response));
        game_test::takeActionTexts();
        reopen();
    }
    void reopen() {
        popup = showFor<SettingsAlliancePopup>(Page::Params(), 30);
        ASSERT_NE(popup, nullptr);
    }
    UIElement* find(const char* path) { return popup->getRoot()->getChildByPath(path); }
    UIElement* skin() { return find("Skin"); }
    UIElement* field() { return popup->getRoot()->findChild("TextEdit"); }
    std::string label() { return find("Skin.Paper.AdmissionArea.Value")->getProp<UIPText>()->getText(); }
    std::string labelKey() {
        return find("Skin.Paper.AdmissionArea.Value")->getProp<UIPLocalizable>()->getKey();
    }
    // The arrow at x +190 (next) or -190 (previous).
    UIElement* arrow(bool next) {
        UIElement* area = find("Skin.Paper.AdmissionArea");
        for (UIElement* child = area->getFirstChild(); child; child = child->getNext())
            if (child->getName() == "Button" && (child->getPos().x > 0.0f) == next)
                return child;
        return nullptr;
    }
    void type(const std::string& typed) {
        popup_test::openTextField() = nullptr;
        test_support::tap(find("Skin.Paper.PowerArea"));
        ASSERT_NE(popup_test::openTextField(), nullptr);
        EXPECT_EQ(skin()->getPos(), glm::vec2(0.0f, SettingsAlliancePopup::kEditingSkinY));
        popup_test::openTextField()->onEditEnd(typed.c_str(), true);
        EXPECT_EQ(skin()->getPos(), glm::vec2(0.0f, SettingsAlliancePopup::kSkinY));
    }
    std::string fieldText() { return field()->getProp<UIPTextEdit>()->getText(); }
    // Taps save; the actions it recorded.
    std::vector<std::string> save() {
        test_support::tap(find("Skin.Button"));
        std::vector<std::string> actions = game_test::takeActionTexts();
        run(20);
        return actions;
    }

    SettingsAlliancePopup* popup = nullptr;
};

TEST(SettingsAlliancePopupTables, ArrowsStepOverOpenAndClosedAndLabelsStayInTheTable) {
    struct Case {
        int from;
        int next;
        int previous;
    };
    // Stopped gives Open both ways by the remainder; unset (-1) too.
    const Case cases[] = {{0, 1, 1}, {1, 0, 0}, {2, 1, 1}, {3, 0, 0}, {-1, 0, 0}, {4, 1, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(SettingsAlliancePopup::nextJoinType(c.from), c.next) << c.from;
        EXPECT_EQ(SettingsAlliancePopup::previousJoinType(c.from), c.previous) << c.from;
    }
    EXPECT_STREQ(SettingsAlliancePopup::admissionLabel(2), "IDS_ALLIANCES_SETTINGS_ADMISSION_BY_REQUEST");
    for (int joinType : {-1, 3, 4})
        EXPECT_EQ(SettingsAlliancePopup::admissionLabel(joinType), nullptr) << joinType;

    struct Power {
        const char* typed;
        int saved;
    };
    const Power powers[] = {{"007", 7}, {"", 0}, {"-5", 0}, {"abc", 0}, {"9999999", 9999999}};
    for (const Power& p : powers)
        EXPECT_EQ(SettingsAlliancePopup::parsePower(p.typed), p.saved) << p.typed;
}

TEST_F(SettingsPopup, ByRequestShowsItsLabelAndEitherArrowSelectsClosed) {
    ASSERT_NO_FATAL_FAILURE(open(3, 1200));
    EXPECT_EQ(labelKey(), "IDS_ALLIANCES_SETTINGS_ADMISSION_BY_REQUEST");
    EXPECT_EQ(fieldText(), "1200");
    ASSERT_NE(arrow(true), nullptr);
    ASSERT_NE(arrow(false), nullptr);
    test_support::tap(arrow(false));
    EXPECT_EQ(popup->getJoinType(), 1);
    EXPECT_EQ(labelKey(), "IDS_ALLIANCES_SETTINGS_ADMISSION_CLOSE");
    test_support::tap(arrow(true));
    EXPECT_EQ(labelKey(), "IDS_ALLIANCES_SETTINGS_ADMISSION_OPEN");
    test_support::tap(arrow(true));
    EXPECT_EQ(labelKey(), "IDS_ALLIANCES_SETTINGS_ADMISSION_CLOSE");
}

TEST_F(SettingsPopup, StoppedAndUnsetShowNoLabelUntilAnArrowSelectsOne) {
    ASSERT_NO_FATAL_FAILURE(open(4));
    for (Alliance::JoinType joinType : {Alliance::Stopped, Alliance::JoinType(-1)}) {
        if (joinType != Alliance::Stopped) {
            popup->closeImmediately();
            run(2);
            Alliances::get()->getOwnAlliance()->setJoinType(joinType);
            ASSERT_NO_FATAL_FAILURE(reopen());
        }
        EXPECT_EQ(labelKey(), "") << joinType;
        EXPECT_EQ(label(), "") << joinType;
        test_support::tap(arrow(false));
        EXPECT_EQ(labelKey(), "IDS_ALLIANCES_SETTINGS_ADMISSION_OPEN") << joinType;
    }
}

TEST_F(SettingsPopup, TypedPowerIsNormalisedAndSavedWithTheSelectedAdmission) {
    ASSERT_NO_FATAL_FAILURE(open(1, 50));
    for (const char* typed : {"", "-5", "abc"}) {
        ASSERT_NO_FATAL_FAILURE(type(typed));
        EXPECT_EQ(fieldText(), "0") << typed;
        EXPECT_EQ(field()->getProp<UIPText>()->getText(), std::string("0")) << typed;
    }
    ASSERT_NO_FATAL_FAILURE(type("007"));
    EXPECT_EQ(fieldText(), "7");

    game_test::EventSink events({game_event::Id::AllianceSettingsChanged});
    test_support::tap(arrow(true));
    const std::vector<std::string> actions = save();
    EXPECT_EQ(events.count(game_event::Id::AllianceSettingsChanged), 1u);
    EXPECT_EQ(actions, (std::vector<std::string>{
                           "28.1 action_type: 5 internal_alliance_id: \"own\" join_type: 2",
                           "28.1 action_type: 4 internal_alliance_id: \"own\" required_power_for_join: 7"}));
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
}

TEST_F(SettingsPopup, SavingWithoutChangeRecordsNothingAndSendsNoEvent) {
    ASSERT_NO_FATAL_FAILURE(open(2, 300));
    game_test::EventSink events({game_event::Id::AllianceSettingsChanged});
    EXPECT_TRUE(save().empty());
    EXPECT_EQ(events.count(game_event::Id::AllianceSettingsChanged), 0u);
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
}

} // namespace
} // namespace settings_alliance_popup_test
