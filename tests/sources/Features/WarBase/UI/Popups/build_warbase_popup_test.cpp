// The first construction's popup: the answer to the push question in each
// case (asked before, granted, denied, refused by a tap beside), what the
// push flow hears, and the tap that closes it.
#include "TolmarEngine/native/platform.h"
#include "sources/Features/PushNotificationsLogic/Api/PushNotificationsLogic.h"
#include "sources/Features/WarBase/UI/Popups/BuildWarbasePopup.h"
#include "tests/sources/Features/WarBase/UI/Popups/war_base_popups_fixture.h"

namespace {

using namespace war_base_popups_test;
using push_notifications_logic::api::PushNotificationsLogic;
using war_base::ui::BuildWarbasePopup;
using Access = PushNotificationsLogic::AccessState;

platform::PushRegisteredCallback gRegistration = nullptr;
int gRequests = 0;

class BuildWarbasePopupTest : public WarBasePopupsTest {
protected:
    void SetUp() override {
        WarBasePopupsTest::SetUp();
        gRegistration = nullptr;
        gRequests = 0;
        platform::install::registerForPush([](platform::PushRegisteredCallback cb) {
            gRegistration = cb;
            ++gRequests;
        });
        PushNotificationsLogic::testing::create();
        mAnswers.regEvent<event::Id::PushRegistrationFinished>(
            [this](int success) { answers.push_back(success); }, true);
    }
    void TearDown() override {
        PushNotificationsLogic::testing::remove();
        platform::install::registerForPush(nullptr);
        WarBasePopupsTest::TearDown();
    }

    BuildWarbasePopup* open() {
        if (!PopupPage::show(BuildWarbasePopup::getPageName(), nullptr))
            return nullptr;
        runFrames(30);
        return dynamic_cast<BuildWarbasePopup*>(page_manager::getPopup(0, true));
    }
    // The keys of the bubble on screen.
    static std::string bubbleKey(Page* popup) {
        UIElement* bubble = find(popup, "Content.Bubble");
        for (UIElement* child : childrenOf(bubble))
            if (const UIPLocalizable* text = child->getProp<UIPLocalizable>();
                text && !text->getKey().empty())
                return text->getKey();
        return "<none>";
    }

    // What event 95 carried, in order (0 a failure).
    std::vector<int> answers;

private:
    event::SmartListener mAnswers;
};

TEST_F(BuildWarbasePopupTest, AskedBeforeAnswersYesAtOnceAndReportsTheRefusal) {
    PushNotificationsLogic::testing::setAccessState(*PushNotificationsLogic::get(), Access::Declined);
    BuildWarbasePopup* popup = open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(bubbleKey(popup), "IDS_MODE_MAP_BUILD_BASE_GIRL");
    tapElement(find(popup, "Content.Bubble.ButtonYes"));
    runFrames(2);
    EXPECT_EQ(bubbleKey(popup), "IDS_MODE_MAP_BUILD_BASE_GIRL_AFTER_YES");
    EXPECT_EQ(answers, std::vector<int>{0}) << "the failed registration \"Cancelled by user.\"";
    EXPECT_EQ(gRegistration, nullptr) << "the platform was not asked";
}

TEST_F(BuildWarbasePopupTest, TheAnswerFollowsThePlatformsResult) {
    struct Case {
        int success;
        const char* key;
        Access state;
    };
    const Case cases[] = {{0, "IDS_MODE_MAP_BUILD_BASE_GIRL_AFTER_NO", Access::Declined},
                          {1, "IDS_MODE_MAP_BUILD_BASE_GIRL_AFTER_YES", Access::Granted}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        PushNotificationsLogic::testing::setAccessState(*PushNotificationsLogic::get(), Access::NotRequested);
        BuildWarbasePopup* popup = open();
        ASSERT_NE(popup, nullptr);
        tapElement(find(popup, "Content.Bubble.ButtonYes"));
        tapElement(find(popup, "Content.Bubble.ButtonYes"));
        runFrames(2);
        ASSERT_NE(gRegistration, nullptr);
        EXPECT_EQ(gRequests, 1) << "a second tap asks nothing more";
        gRequests = 0;
        EXPECT_EQ(bubbleKey(popup), "IDS_MODE_MAP_BUILD_BASE_GIRL") << "nothing before the answer";
        gRegistration(c.success, c.success ? "01ab" : "denied");
        runFrames(2);
        EXPECT_EQ(PushNotificationsLogic::get()->getAccessState(), c.state);
        EXPECT_EQ(bubbleKey(popup), c.key);
        popup->closeImmediately();
        runFrames(5);
        gRegistration = nullptr;
    }
}

TEST_F(BuildWarbasePopupTest, ATapBesideRefusesAndTheNextCloses) {
    BuildWarbasePopup* popup = open();
    ASSERT_NE(popup, nullptr);
    test_support::tapAt({5.0f, 5.0f});
    runFrames(2);
    EXPECT_EQ(bubbleKey(popup), "IDS_MODE_MAP_BUILD_BASE_GIRL_AFTER_NO");
    EXPECT_EQ(answers, std::vector<int>{0});
    EXPECT_TRUE(isOpen(BuildWarbasePopup::getPageName()));
    test_support::tapAt({5.0f, 5.0f});
    runFrames(60);
    EXPECT_FALSE(isOpen(BuildWarbasePopup::getPageName()));
    EXPECT_EQ(answers, std::vector<int>{0}) << "the closing tap reports nothing";
}

} // namespace
