// The mail list with an unread reward mail above a read one after its
// opening effect, over the placeholder art and the game fonts, compared with
// its golden.
#include "tests/sources/Features/Mail/UI/mail_popups_fixture.h"
#include "tests/support/game/popup_frame.h"

namespace mail_ui_test {
namespace {

using MailListFrame = game_test::PopupFrameTest<MailPopupsTest>;

TEST_F(MailListFrame, AnUnreadAndAReadRow) {
    // Newest first: mail 2 was sent later.
    ASSERT_NO_FATAL_FAILURE(enter(mail(1, "DAILY_REWARD", reward(2) + " is_read: true") +
                                  mail(2, "DAILY_REWARD", reward(6), 60)));
    ASSERT_TRUE(PopupPage::show(mail::ui::MailListPopup::getPageName(), nullptr));
    expectGolden(120, "mail_ui", "mail_list_popup", 2);
}

} // namespace
} // namespace mail_ui_test
