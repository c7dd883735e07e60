// Joining an alliance through the alliances' UI library over an entered
// context with a one-day rejoin cooldown: the join with its action and
// callback, and the toast of each refusal.
#include "sources/Features/Alliances/UI/alliances_ui_library.h"

#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "sources/Context/Protocol/Proto/alliance.pb.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Alliances/Api/Alliances.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/support/game/alliance_state.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/popup_stage.h"
#include "tests/support/game/wrapper_harness.h"

#include <google/protobuf/text_format.h>

#include <string>
#include <vector>

namespace alliances_ui_library_test {
namespace {

using alliances::api::Alliance;
using alliances::api::Alliances;

constexpr int64_t kNow = 1'700'000'000;

class JoinThroughLibrary : public game_test::PopupStageTest<game_test::ContextTest> {
protected:
    void SetUp() override {
        PopupStageTest::SetUp();
        Alliances::registerFeature();
        game_test::installConfigText(6, "<key>rejoin_cooldown</key><string>1d</string>");
        ASSERT_NO_FATAL_FAILURE(beginSession());
        ASSERT_NO_FATAL_FAILURE(startStage({}));
        enterOwner();
        // Toasts queue once a full page stands; paused, they stay queued.
        PageStateEvent created{&mScreen, 0};
        event::send<game_event::Id::PageState>(&created);
        InGameNotification::setPausedAll(true);
        GSProtocol::testing::setServerTime(kNow);
        game_test::takeActionTexts();
    }
    void TearDown() override {
        stopStage();
        InGameNotification::setPausedAll(false);
        Alliances::registerFeature(false);
        PopupStageTest::TearDown();
    }
    static std::shared_ptr<Alliance> alliance(int protoJoinType, uint64_t requiredPower) {
        proto_vantor::alliance::Alliance message;
        EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(
            "internal_alliance_id: \"x\" title: \"Iron\" join_type: " + std::to_string(protoJoinType) +
                " required_power_for_join: " + std::to_string(requiredPower),
            &message));
        auto made = std::make_shared<Alliance>();
        made->load(message);
        return made;
    }
    // Newest first, as a text toast goes before the others.
    static std::vector<std::string> toasts() {
        std::vector<std::string> texts;
        for (const InGameNotification::Item& item : InGameNotification::get()->getQueue())
            texts.emplace_back(item.text.data());
        return texts;
    }
    struct ScreenPage : Page {
        bool isPopup() const override { return false; }
    };

    static std::string text(const char* key, const std::vector<UIPLocalizable::FormatParam>& params = {}) {
        return UIPLocalizable::buildText(key, params);
    }

    ScreenPage mScreen;
};

TEST_F(JoinThroughLibrary, EachRefusalToastsItsReasonAndOnlyAnAllowedJoinCallsBack) {
    const uint64_t power = PlayerProfile::get().getPower();
    const std::string cooldownLeft = ui_tools::timeToShortString(86400 - 60, false).data();
    struct Case {
        const char* name;
        std::string membership;
        int protoJoinType;
        uint64_t extraPower;
        std::vector<std::string> toasts;
    };
    const Case cases[] = {
        {"closed", "", 2, 0, {}},
        {"by request", "", 3, 0, {}},
        {"power one above", "", 1, 1, {text("IDS_ALLIANCES_JOIN_ERROR_MIN_POWER")}},
        {"joined a minute ago",
         "joined_at: " + std::to_string(kNow - 60),
         1,
         0,
         {text("IDS_ALLIANCES_JOIN_ERROR_COOLDOWN", {{"&time", cooldownLeft, nullptr, false}})}},
        {"in an alliance",
         "joined_at: 10 member_type: 3 alliance { internal_alliance_id: \"own\" join_type: 1 }",
         1,
         0,
         {text("IDS_ALLIANCES_JOIN_ERROR_HAS_ALLIANCE")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(game_test::loadAlliances(c.membership));
        const size_t before = toasts().size();
        int done = 0;
        alliances::ui::lib::tryToJoinAlliance(alliance(c.protoJoinType, power + c.extraPower),
                                              [&] { ++done; });
        const std::vector<std::string> all = toasts();
        EXPECT_EQ(std::vector<std::string>(all.begin(), all.end() - std::ptrdiff_t(before)), c.toasts);
        EXPECT_EQ(done, 0);
        EXPECT_TRUE(game_test::takeActionTexts().empty());
    }

    ASSERT_NO_FATAL_FAILURE(game_test::loadAlliances(""));
    const size_t before = toasts().size();
    int done = 0;
    const std::shared_ptr<Alliance> open = alliance(1, power);
    alliances::ui::lib::tryToJoinAlliance(open, [&] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_EQ(toasts().size(), before);
    EXPECT_EQ(Alliances::get()->getOwnAlliance(), open);
    EXPECT_EQ(game_test::takeActionTexts().size(), 1u);
}

} // namespace
} // namespace alliances_ui_library_test
