// The page base against the game context on the in-process transport: full
// pages wait while an owner request runs, popups do not, and a push handed
// to a page becomes an owner action.
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/Context/Protocol/Proto/user_actions.pb.h"
#include "tests/sources/CommonUI/test_pages.h"
#include "tests/support/game/context_fixture.h"

namespace page_test {
namespace {

namespace context = gameAPI::context;

class PagesInContext : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        script() = PageScript();
        ASSERT_NO_FATAL_FAILURE(startUILibrary());
    }
    void TearDown() override {
        page_manager::shutdown();
        page_manager::init();
        stopUILibrary();
        ContextTest::TearDown();
    }
};

TEST_F(PagesInContext, FullPageWaitsForTheOwnerRequestPopupDoesNot) {
    beginSession();
    std::vector<game_test::Outcome> outcomes;
    ASSERT_TRUE(context::request(context::Mode::Owner, recorder(outcomes)));
    ASSERT_TRUE(context::isRequesting());
    page_manager::gotoPage("TestPage");
    frame();
    EXPECT_EQ(page_manager::getCurrentPage(), nullptr);
    EXPECT_TRUE(PopupPage::show("Popup33", nullptr));
    EXPECT_EQ(page_manager::getPopupsCount(), 1u);
}

TEST_F(PagesInContext, PushBecomesOneOwnerAction) {
    beginSession();
    enterOwner();
    TestPage page;
    EXPECT_TRUE(page.onPushNotification("daily"));
    gameAPI::protocol::flushUserActions();
    const GSProtocol::RequestHandle apply = started(game_test::kApplyPath);
    ASSERT_NE(apply, GS_HANDLE_INVALID);
    proto_vantor::ApplyOwnerActionRequest batch;
    ASSERT_TRUE(batch.ParseFromString(messageOf(apply)));
    ASSERT_EQ(batch.actions_size(), 1);
    EXPECT_EQ(batch.actions(0).uncategorized_actions().receive_ngrow_push().push_id(), "daily");
}

} // namespace
} // namespace page_test
