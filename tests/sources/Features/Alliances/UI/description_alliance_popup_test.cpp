// The description popup over the leader's own alliance: the code point
// counter, the scroller's tap rule (a drag scrolls, a tap edits with the
// panel lifted), the link's colour and toast by the matcher, and what save
// records (decoded), with an invalid or empty link and without an alliance.
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPTextEdit.h"
#include "sources/Context/Protocol/Proto/user_actions.pb.h"
#include "sources/Features/Alliances/UI/DescriptionAlliancePopup.h"
#include "tests/sources/CommonUI/popup_test_tools.h"
#include "tests/sources/Features/Alliances/UI/alliance_info_popup_fixture.h"

#include <string>
#include <vector>

namespace description_alliance_popup_test {
namespace {

using alliance_info_popup_test::InfoPopup;
using alliances::api::Alliances;
using alliances::ui::DescriptionAlliancePopup;
using proto_vantor::alliance::EditAllianceAction;

std::string lines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "line " + std::to_string(i) + "\n";
    return text;
}

class DescriptionPopup : public InfoPopup {
protected:
    void SetUp() override {
        InfoPopup::SetUp();
        popup_test::recordTextFields();
    }
    // As the leader of "own" holding `description` and `link`.
    void openWith(const std::string& description, const std::string& link) {
        ASSERT_NO_FATAL_FAILURE(enter(1));
        Alliances::get()->getOwnAlliance()->setDescription(description.c_str());
        Alliances::get()->getOwnAlliance()->setSocialLink(link.c_str());
        reopen();
    }
    void reopen() {
        edit = showFor<DescriptionAlliancePopup>(Page::Params(), 30);
        ASSERT_NE(edit, nullptr);
    }
    UIElement* find(const char* name) { return edit->getRoot()->findChild(name); }
    UIPTextEdit* linkEdit() { return find("DiscordTextEdit")->getProp<UIPTextEdit>(); }
    std::string counter() { return find("NUM_CHARS")->getProp<UIPText>()->getText(); }
    float scrolled() { return find("DescriptionScroller")->getProp<UIPScroller>()->getOffset().y; }
    float skinY() { return find("Skin")->getPos().y; }
    // A finger pressed on the scroller, moved up by `distance` over a few
    // frames, then lifted.
    void drag(float distance) {
        const glm::vec2 start = find("DescriptionScroller")->getAbsCenter();
        test_support::touchAt(start, 0);
        glm::vec2 last = start;
        for (int step = 1; step <= 6; ++step) {
            const glm::vec2 next = start - glm::vec2(0.0f, distance * float(step) / 6.0f);
            InputEvent move = test_support::oneFinger(next, 1);
            move.changed.previousPositions[0] = last;
            move.all = move.changed;
            event::send<event::Id::Touches>(&move);
            last = next;
            run(1);
        }
        InputEvent up = test_support::oneFinger(last, 2);
        up.changed.previousPositions[0] = last;
        up.all = up.changed;
        event::send<event::Id::Touches>(&up);
    }
    void endLinkEdit(const std::string& typed) {
        popup_test::openTextField() = nullptr;
        test_support::tap(find("DiscordTextEdit")->getParent());
        ASSERT_NE(popup_test::openTextField(), nullptr);
        popup_test::openTextField()->onEditEnd(typed.c_str(), true);
    }
    // The edits the save recorded, by kind.
    std::vector<EditAllianceAction> save() {
        test_support::tap(edit->getRoot()->getChildByPath("Skin.Button"));
        std::vector<EditAllianceAction> edits;
        const proto_vantor::ApplyOwnerActionRequest batch = game_test::takePendingBatch();
        for (const auto& action : batch.actions())
            edits.push_back(action.alliance_actions().edit_alliance());
        run(30);
        EXPECT_EQ(page_manager::findPopup(DescriptionAlliancePopup::kPageName), nullptr);
        return edits;
    }

    DescriptionAlliancePopup* edit = nullptr;
};

TEST_F(DescriptionPopup, TheCounterCountsCodePointsAndATapEditsWhileADragScrolls) {
    ASSERT_NO_FATAL_FAILURE(openWith(lines(30), ""));
    EXPECT_EQ(counter(), std::to_string(lines(30).size()) + "/300");
    ASSERT_GT(find("DescriptionText")->getSize().y, DescriptionAlliancePopup::kViewHeight);

    drag(80.0f);
    EXPECT_GT(scrolled(), 40.0f);
    EXPECT_EQ(popup_test::openTextField(), nullptr);
    EXPECT_EQ(skinY(), 0.0f);
    run(60);

    test_support::tap(find("DescriptionScroller"));
    ASSERT_NE(popup_test::openTextField(), nullptr);
    EXPECT_EQ(skinY(), DescriptionAlliancePopup::kEditingSkinY);
    // Ended without Return; one letter of five is accented.
    popup_test::openTextField()->onEditEnd("Caf\xC3\xA9s", false);
    EXPECT_EQ(skinY(), 0.0f);
    EXPECT_EQ(counter(), "5/300");

    // Within the view a drag moves nothing.
    drag(80.0f);
    run(30);
    EXPECT_EQ(scrolled(), 0.0f);
    EXPECT_EQ(find("DescriptionScroller")->getProp<UIPScroller>()->getContainer()->getPos().y, 0.0f);
}

TEST_F(DescriptionPopup, AnEmptyDescriptionCountsZero) {
    ASSERT_NO_FATAL_FAILURE(openWith("", ""));
    EXPECT_EQ(counter(), "0/300");
}

TEST_F(DescriptionPopup, TheLinkShowsWhetherItMatchesAndToastsOnlyAfterEditing) {
    ASSERT_NO_FATAL_FAILURE(openWith("Hi", "https://discord.gg/Ab1"));
    EXPECT_EQ(linkEdit()->getTextColor(), DescriptionAlliancePopup::kValidLinkColor);
    edit->closeImmediately();
    run(3);

    // A stored link far over the field's limit (a megabyte) is refused
    // without a toast; the field shows its start and an ellipsis.
    const size_t before = toasts().size();
    Alliances::get()->getOwnAlliance()->setSocialLink(("discord.gg/" + std::string(1 << 20, 'a')).c_str());
    ASSERT_NO_FATAL_FAILURE(reopen());
    EXPECT_EQ(linkEdit()->getTextColor(), DescriptionAlliancePopup::kInvalidLinkColor);
    EXPECT_EQ(linkEdit()->getText(), "discord.gg/" + std::string(28, 'a') + "\u2026");
    EXPECT_EQ(toasts().size(), before);

    ASSERT_NO_FATAL_FAILURE(endLinkEdit("discord.gg/a_b"));
    EXPECT_EQ(toasts().size(), before + 1);
    EXPECT_EQ(toasts().back(), text("IDS_ALLIANCES_DESCRIPTION_NOTIF_INVALID_DISCORD_LINK"));
    EXPECT_EQ(linkEdit()->getTextColor(), DescriptionAlliancePopup::kInvalidLinkColor);
    ASSERT_NO_FATAL_FAILURE(endLinkEdit("www.discord.gg/ab1"));
    EXPECT_EQ(toasts().size(), before + 1);
    EXPECT_EQ(linkEdit()->getTextColor(), DescriptionAlliancePopup::kValidLinkColor);
}

TEST_F(DescriptionPopup, SaveKeepsTheOldLinkForAnInvalidOneAndClearsItForAnEmptyOne) {
    ASSERT_NO_FATAL_FAILURE(openWith("Old", "discord.gg/old"));
    game_test::takeActionTexts();
    ASSERT_NO_FATAL_FAILURE(endLinkEdit("discord.gg/new?x"));
    const size_t before = toasts().size();
    std::vector<EditAllianceAction> edits = save();
    EXPECT_EQ(toasts().size(), before);
    // The description did not change: nothing for it either.
    EXPECT_TRUE(edits.empty());
    EXPECT_EQ(Alliances::get()->getOwnAlliance()->getSocialLink(), String("discord.gg/old"));

    ASSERT_NO_FATAL_FAILURE(reopen());
    test_support::tap(find("DescriptionScroller"));
    ASSERT_NE(popup_test::openTextField(), nullptr);
    popup_test::openTextField()->onEditEnd("New", true);
    // An empty link is valid and clears the alliance's.
    ASSERT_NO_FATAL_FAILURE(endLinkEdit(""));
    edits = save();
    ASSERT_EQ(edits.size(), 2u);
    EXPECT_EQ(edits[0].action_type(), proto_vantor::alliance::EDIT_DESCRIPTION);
    EXPECT_EQ(edits[0].internal_alliance_id(), "own");
    EXPECT_EQ(edits[0].description(), "New");
    EXPECT_EQ(edits[1].action_type(), proto_vantor::alliance::EDIT_SOCIAL_LINK);
    EXPECT_EQ(edits[1].social_link(), "");
    EXPECT_EQ(Alliances::get()->getOwnAlliance()->getSocialLink(), String(""));
}

TEST_F(DescriptionPopup, WithoutAnOwnAllianceTheTextsAreEmptyAndSaveOnlyCloses) {
    ASSERT_NO_FATAL_FAILURE(openWith("Kept", "discord.gg/x"));
    edit->closeImmediately();
    run(3);
    ASSERT_TRUE(Alliances::get()->leaveAlliance());
    game_test::takeActionTexts();
    ASSERT_NO_FATAL_FAILURE(reopen());
    EXPECT_EQ(std::string(find("DescriptionTextEdit")->getProp<UIPTextEdit>()->getText()), "");
    EXPECT_EQ(std::string(linkEdit()->getText()), "");
    EXPECT_EQ(counter(), "0/300");
    EXPECT_TRUE(save().empty());
}

} // namespace
} // namespace description_alliance_popup_test
