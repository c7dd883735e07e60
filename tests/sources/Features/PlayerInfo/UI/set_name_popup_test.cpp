// The set-name popup over an entered profile: the name field driven through
// the platform's text field, trimming and the Change button's check, the
// rename request and its answer, a second tap, and an answer that arrives
// after the popup closed.
#include "TolmarEngine/native/graphics/text/tolmar_freetype.h"
#include "TolmarEngine/native/tools/string_tools.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/elems/props/UIPTextEdit.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/PlayerInfo/UI/AnotherPlayerInfoPopup.h"
#include "sources/Features/PlayerInfo/UI/SetNamePopup.h"
#include "tests/sources/CommonUI/popup_context.h"
#include "tests/sources/CommonUI/popup_test_tools.h"

#include <string>
#include <vector>

namespace set_name_popup_test {
namespace {

constexpr const char* kSetNamePath = "/proto_gs_api/owner/set_name";

struct NameEvents : event::SmartListener {
    int names = 0;
    NameEvents() {
        regEvent<game_event::Id::PlayerNameChanged>([this] { ++names; });
    }
};

class SetName : public popup_test::PopupInContext {
protected:
    void SetUp() override {
        PopupInContext::SetUp();
        player_info::ui::registerPopups();
        popup_test::recordTextFields();
        proto_vantor::OwnerEnterResponse response;
        response.mutable_profile()->mutable_player_info()->set_name("Old Name");
        ASSERT_NO_FATAL_FAILURE(enterOwner(response));
        popup = openPopup<SetNamePopup>();
        ASSERT_NE(popup, nullptr);
    }
    void TearDown() override {
        PopupInContext::TearDown();
        platform::clearAll();
    }
    UIElement* find(const char* path) { return popup->getRoot()->getChildByPath(path); }
    UIElement* field() { return popup->getRoot()->findChild("TextEdit"); }
    UIElement* changeButton() { return find("Skin.Button"); }
    std::string fieldText() { return field()->getProp<UIPTextEdit>()->getText(); }
    // The text the renderer drew last.
    static std::string drawn() {
        std::string out;
        for (uint32_t c : textRenderer::getDrawnCodePoints())
            string_tools::appendUtf8(out, c);
        return out;
    }

    // Opens the field by its area and ends the edit with `typed`.
    void type(const std::string& typed) {
        popup_test::openTextField() = nullptr;
        test_support::tap(field()->getParent());
        ASSERT_NE(popup_test::openTextField(), nullptr);
        EXPECT_EQ(find("Skin")->getPos().y, SetNamePopup::kRaisedSkinY);
        popup_test::openTextField()->onEditEnd(typed.c_str(), true);
        EXPECT_EQ(find("Skin")->getPos().y, 0.0f);
    }
    std::vector<GSProtocol::RequestHandle> setNameRequests() {
        std::vector<GSProtocol::RequestHandle> found;
        for (GSProtocol::RequestHandle request : transport().running)
            if (pathOf(request) == kSetNamePath)
                found.push_back(request);
        return found;
    }
    static std::string sentName(GSProtocol::RequestHandle request) {
        proto_vantor::OwnerSetNameRequest message;
        EXPECT_TRUE(message.ParseFromString(messageOf(request)));
        return message.name();
    }
    const char* displayName() { return PlayerProfile::getInstance()->getAccount().getDisplayName(); }

    SetNamePopup* popup = nullptr;
};

TEST_F(SetName, FieldStartsWithTheNameAndChangeEnabled) {
    EXPECT_EQ(fieldText(), "Old Name");
    EXPECT_FALSE(changeButton()->isDisabled());
    EXPECT_NE(find("Skin.Paper.Header"), nullptr);
    EXPECT_EQ(field()->getProp<UIPText>()->getColor(), 0xFF282014u);
}

TEST_F(SetName, EndingAnEditTrimsAndChecksTheName) {
    std::string eighteen, twenty;
    for (int i = 0; i < 18; ++i)
        eighteen += "Ж";
    twenty = eighteen + "ЖЖ";
    struct Case {
        std::string typed;
        std::string shown;
        bool enabled;
    };
    const Case cases[] = {
        {"  Iron  Wolf  ", "Iron  Wolf", true},
        {"A", "A", false},
        {"    ", "", false},
        {" Ab", "Ab", true},
        {eighteen, eighteen, true},
        {twenty, twenty, false},
        // Typed markup is drawn as written.
        {"<sz:40>[img:gold]R", "<sz:40>[img:gold]R", true},
    };
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(type(c.typed));
        EXPECT_EQ(fieldText(), c.shown) << c.typed;
        if (!c.shown.empty()) {
            EXPECT_EQ(drawn(), c.shown) << c.typed;
        }
        EXPECT_EQ(!changeButton()->isDisabled(), c.enabled) << c.typed;
    }
}

TEST_F(SetName, TheAnswerToTheLatestTapStoresTheNameAndCloses) {
    NameEvents events;
    ASSERT_NO_FATAL_FAILURE(type(" Iron Wolf "));
    test_support::tap(changeButton());
    test_support::tap(changeButton());
    runFrames(2);
    // The game's requests run one after another.
    ASSERT_EQ(setNameRequests().size(), 1u);
    const GSProtocol::RequestHandle first = setNameRequests()[0];
    EXPECT_EQ(sentName(first), "Iron Wolf");
    answer(first, proto_vantor::OwnerSetNameResponse());
    runFrames(3);
    EXPECT_EQ(page_manager::getPopupsCount(), 1u);
    EXPECT_STREQ(displayName(), "Old Name");

    ASSERT_EQ(setNameRequests().size(), 1u);
    const GSProtocol::RequestHandle second = setNameRequests()[0];
    ASSERT_NE(second, first);
    EXPECT_EQ(sentName(second), "Iron Wolf");
    answer(second, proto_vantor::OwnerSetNameResponse());
    runFrames(20);
    EXPECT_STREQ(displayName(), "Iron Wolf");
    EXPECT_EQ(events.names, 1);
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
}

TEST_F(SetName, AnAnswerAfterTheCloseStoresNothing) {
    NameEvents events;
    ASSERT_NO_FATAL_FAILURE(type("Iron Wolf"));
    test_support::tap(changeButton());
    runFrames(2);
    ASSERT_EQ(setNameRequests().size(), 1u);
    const GSProtocol::RequestHandle request = setNameRequests()[0];
    popup->closeImmediately();
    runFrames(2);
    ASSERT_EQ(page_manager::getPopupsCount(), 0u);
    answer(request, proto_vantor::OwnerSetNameResponse());
    runFrames(3);
    EXPECT_STREQ(displayName(), "Old Name");
    EXPECT_EQ(events.names, 0);
}

} // namespace
} // namespace set_name_popup_test
