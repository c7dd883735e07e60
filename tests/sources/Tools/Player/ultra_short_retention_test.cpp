// Retention pings on the owner context with the in-process transport: every
// batch the module posts to "apply_actions" is decoded and answered; the
// server clock moves with the frames, and jumps where a test says.
#include "sources/Tools/Player/ultra_short_retention.h"

#include "TolmarEngine/native/ui/Page.h"
#include "TolmarEngine/native/ui/PagePrerequisites.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Tools/api_tools.h"
#include "tests/support/game/context_fixture.h"

#include <gtest/gtest.h>

#include <set>

namespace ultra_short_retention_test {

using test_support::logs;

constexpr const char* kApplyActions = "/proto_gs_api/owner/apply_actions";

struct Ping {
    int64_t second;
    int type;
    bool operator<(const Ping& other) const {
        return std::tie(type, second) < std::tie(other.type, other.second);
    }
};

// Which phases a first page starts: by tutorial step and gameplay, and by
// what the save remembers.
struct Start {
    int step;
    const char* saved; // "" none, "no", "yes"
    bool enabled;
    bool seconds;
};

class StaticName : public PageCreator {
public:
    const std::string& getName() const override { return mName; }
    const std::string& getCategory() const override { return mName; }
    Page* create() override { return nullptr; }

private:
    std::string mName = "MainPage";
};

class Retention : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        beginSession();
        ultra_short_retention::init();
    }
    void TearDown() override {
        ultra_short_retention::shutdown();
        ContextTest::TearDown();
    }

    void enter(proto_vantor::segments::GameplayType gameplay, int tutorialStep) {
        proto_vantor::OwnerEnterResponse response;
        response.mutable_segments()->set_create_gameplay(gameplay);
        enterOwner(response);
        tutorial_logic::api::TutorialLogic::get()->setGlobalStep(tutorialStep);
        start = api_tools::getServerTime();
    }
    void showPage() {
        StaticName creator;
        Page page;
        page.setCreator(&creator);
        const PageStateEvent created{&page, 0};
        event::send<game_event::Id::PageState>(&created);
    }
    // `seconds` later: the clock jumps, then frames enough for one tick of
    // the pings (a tenth of a second of frame steps); the batches posted are
    // answered.
    void second(double seconds = 1.0) {
        frames.advance(seconds - kFramesPerTick * frames.step());
        for (int i = 0; i < kFramesPerTick; ++i)
            frame();
        collect();
    }
    static constexpr int kFramesPerTick = 7;
    void collect() {
        for (GSProtocol::RequestHandle request : std::vector(transport().running)) {
            if (pathOf(request) != kApplyActions)
                continue;
            proto_vantor::ApplyOwnerActionRequest batch;
            EXPECT_TRUE(batch.ParseFromString(messageOf(request)));
            batchTimes.push_back(api_tools::getServerTime() - start);
            for (const proto_vantor::OwnerUserAction& action : batch.actions()) {
                EXPECT_EQ(action.uid(), 0u);
                pings.push_back({int64_t(action.time_stamp()) - start,
                                 int(action.uncategorized_actions().send_ping().ping_type())});
            }
            answer(request, proto_vantor::ApplyOwnerActionResponse());
        }
    }
    std::vector<int64_t> secondsOf(int type) const {
        std::vector<int64_t> out;
        for (const Ping& ping : pings)
            if (ping.type == type)
                out.push_back(ping.second);
        std::sort(out.begin(), out.end());
        return out;
    }
    static std::vector<int64_t> every(int64_t step, int64_t last) {
        std::vector<int64_t> out;
        for (int64_t s = 0; s <= last; s += step)
            out.push_back(s);
        return out;
    }

public:
    void startCase(const Start& c);
    int64_t start = 0;
    std::vector<Ping> pings;
    std::vector<int64_t> batchTimes;
};

TEST_F(Retention, DefaultsPingEveryTenSecondsForThreeMinutesAndEveryMinuteForTwenty) {
    enter(proto_vantor::segments::TRENCH_ASSAULT, 1);
    showPage();
    ASSERT_TRUE(ultra_short_retention::isEnabled());
    EXPECT_TRUE(gameAPI::context::getPlayerSave()->getElement("ultra_short_retention.completed", "").getBool());
    for (int i = 0; i < 1210 && ultra_short_retention::isEnabled(); ++i)
        second();
    for (int i = 0; i < 3; ++i)
        second();
    EXPECT_FALSE(ultra_short_retention::isEnabled());
    EXPECT_EQ(secondsOf(1), every(10, 180));
    EXPECT_EQ(secondsOf(2), every(60, 1200));
    for (size_t i = 1; i < batchTimes.size(); ++i)
        EXPECT_GE(batchTimes[i] - batchTimes[i - 1], 3) << i;
    EXPECT_TRUE(logs().contains("Ultra short retention 'second' deactivated"));
    EXPECT_TRUE(logs().contains("Ultra short retention finished"));
}

TEST_F(Retention, ALateFrameAndAClockJumpAppendEachSecondOnce) {
    enter(proto_vantor::segments::TRENCH_ASSAULT, 1);
    showPage();
    second();
    for (int i = 0; i < 8; ++i)
        second();
    second(4); // due at 10, the tick comes at 12
    for (int i = 0; i < 3; ++i)
        second();
    GSProtocol::testing::setServerTime(api_tools::getServerTime() + 30);
    for (int i = 0; i < 12; ++i)
        second();
    ultra_short_retention::_setEnabled(false, false);
    collect();
    const std::vector<int64_t> seconds = secondsOf(1);
    EXPECT_EQ(std::set<int64_t>(seconds.begin(), seconds.end()).size(), seconds.size());
    for (int64_t late : {10, 11, 12})
        EXPECT_EQ(std::count(seconds.begin(), seconds.end(), late), 1) << late;
    for (int64_t between = 13; between < 20; ++between)
        EXPECT_EQ(std::count(seconds.begin(), seconds.end(), between), 0) << between;
    // The jump is caught up second by second, and the phase still ends at 180.
    EXPECT_LE(seconds.back(), 180);
}

TEST_F(Retention, AZeroStepSwitchesItsPhaseOff) {
    plist::Element* game = plist::createElement(plist::tDict, nullptr, nullptr, false);
    plist::Elem(game).addDict("ultrashort_retention_settings").addString("ret_by_sec_step", "0s");
    config::set(28, game, nullptr);
    enter(proto_vantor::segments::TRENCH_ASSAULT, 1);
    showPage();
    for (int i = 0; i < 125; ++i)
        second();
    ultra_short_retention::_setEnabled(false, false);
    collect();
    EXPECT_TRUE(secondsOf(1).empty());
    EXPECT_EQ(secondsOf(2), every(60, 120));
}

TEST_F(Retention, TheBackgroundSendsWhatIsPendingAndStops) {
    plist::Element* game = plist::createElement(plist::tDict, nullptr, nullptr, false);
    plist::Elem(game).addDict("ultrashort_retention_settings").addString("ret_by_sec_step", "1s");
    config::set(28, game, nullptr);
    enter(proto_vantor::segments::TRENCH_ASSAULT, 1);
    showPage();
    for (int i = 0; i < 12; ++i)
        second(); // a ping a second, a batch every third: 10 and 11 wait
    const size_t before = pings.size();
    event::send<event::Id::EnteredBackground>();
    EXPECT_FALSE(ultra_short_retention::isEnabled());
    for (int i = 0; i < 3; ++i) {
        frame();
        collect();
    }
    EXPECT_GT(pings.size(), before);
    EXPECT_EQ(secondsOf(1).back(), 11);
    // Back in front, a page alone does not start it again: the save says done.
    event::send<event::Id::EnteringForeground>();
    showPage();
    EXPECT_FALSE(ultra_short_retention::isEnabled());
    EXPECT_TRUE(logs().contains("Ultra short retention disabled due to enter to background"));
}

void checkStarts(Retention& test, const std::vector<Start>& cases, const char* gameplay) {
    for (const Start& c : cases) {
        SCOPED_TRACE(std::string(gameplay) + " step " + std::to_string(c.step) + " saved '" + c.saved + "'");
        test.startCase(c);
    }
}

void Retention::startCase(const Start& c) {
    PlayerSave* save = gameAPI::context::getPlayerSave();
    save->removeElement("ultra_short_retention", "");
    if (*c.saved) {
        std::string name;
        save->addElement("ultra_short_retention.completed", "", name).addBool(name.c_str(), c.saved[0] == 'y');
    }
    tutorial_logic::api::TutorialLogic::get()->setGlobalStep(c.step);
    pings.clear();
    showPage();
    EXPECT_EQ(ultra_short_retention::isEnabled(), c.enabled);
    second();
    ultra_short_retention::_setEnabled(false, false);
    collect();
    EXPECT_EQ(!secondsOf(1).empty(), c.seconds);
    EXPECT_EQ(!secondsOf(2).empty(), c.enabled);
}

TEST_F(Retention, AFirstPageStartsBothPhasesOnlyAtTheFirstTutorialStep) {
    enter(proto_vantor::segments::TRENCH_ASSAULT, 1);
    checkStarts(*this, {{1, "", true, true}, {2, "", false, false}, {2, "no", true, true}, {1, "yes", false, false}},
                "trench");
}

TEST_F(Retention, AVyxPlayerPingsMinutesAtLeast) {
    enter(proto_vantor::segments::VYX, 3);
    checkStarts(*this, {{3, "", true, true}, {1, "", true, false}, {3, "yes", true, false}}, "vyx");
}

} // namespace ultra_short_retention_test
