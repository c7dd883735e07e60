// Connections between a master element and its followers, and the timer prop
// that refreshes a label once a second, on a live element tree.
#include "TolmarEngine/native/tools/string_tools.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Tools/UI/props/UIPConnection.h"
#include "sources/Tools/UI/props/UIPTimer.h"
#include "tests/sources/Tools/UI/ui_engine.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace connection_timer_test {

using test_support::logs;

class Connections : public ui_test::UIEngine {
protected:
    void SetUp() override {
        UIEngine::SetUp();
        startUI();
    }
    UIElement* box(const char* name, glm::vec2 pos = glm::vec2(0.0f)) {
        UIElement* e = ui_tools::createElem(name, 0, UIElement::getScreen(), 0, 0);
        e->setSize({40.0f, 20.0f});
        e->setPos(pos);
        return e;
    }
    static UIPConnection* link(UIElement* e) { return UIPConnection::getOrCreate(e); }
    static std::string drawnText() {
        std::string out;
        for (uint32_t c : textRenderer::getDrawnCodePoints())
            string_tools::appendUtf8(out, c);
        return out;
    }
};

TEST_F(Connections, AFollowerKeepsItsFirstLinkAndMovesToASecondMaster) {
    UIElement* first = box("First");
    UIElement* second = box("Second");
    UIElement* follower = box("Follower", {100.0f, 0.0f});
    link(first)->connect(link(follower), UIPConnection::Move);
    link(first)->connect(link(follower), UIPConnection::Size);
    ASSERT_EQ(link(first)->getFollowers().size(), 1u);
    EXPECT_EQ(link(first)->getFollowers()[0].second, UIPConnection::Move);

    link(second)->connect(link(follower), UIPConnection::Move);
    EXPECT_TRUE(link(first)->getFollowers().empty());
    EXPECT_EQ(link(follower)->getMaster(), link(second));
    first->setPos({10.0f, 0.0f});
    EXPECT_EQ(follower->getAbsPos(), glm::vec2(100.0f, 0.0f));
    second->setPos({10.0f, 0.0f});
    EXPECT_EQ(follower->getAbsPos(), glm::vec2(110.0f, 0.0f));

    logs().expectLog(test_support::checkReport("_prop != nullptr"));
    link(first)->connect(nullptr, UIPConnection::Move);
    EXPECT_TRUE(link(first)->getFollowers().empty());
}

TEST_F(Connections, TheFlagsUnionReachesEveryFollower) {
    UIElement* master = box("Master");
    UIElement* sized = box("Sized", {0.0f, 50.0f});
    UIElement* moved = box("Moved", {0.0f, 100.0f});
    link(master)->connect(link(sized), UIPConnection::Size);
    link(master)->connect(link(moved), UIPConnection::Move);

    master->setPos({10.0f, 0.0f});
    EXPECT_EQ(sized->getAbsPos(), glm::vec2(10.0f, 50.0f));
    EXPECT_EQ(moved->getAbsPos(), glm::vec2(10.0f, 100.0f));

    master->setSize({60.0f, 30.0f});
    EXPECT_EQ(sized->getSize(), glm::vec2(60.0f, 30.0f));
    EXPECT_EQ(moved->getSize(), glm::vec2(60.0f, 30.0f));
    // A scale passes the last size times the ratio.
    link(master)->onSizeScaled({2.0f, 1.0f});
    EXPECT_EQ(moved->getSize(), glm::vec2(120.0f, 30.0f));

    // A size callback takes the place of the default.
    std::vector<glm::vec2> told;
    link(sized)->setSizeCallback([&told](UIElement*, const glm::vec2& size) { told.push_back(size); });
    master->setSize({70.0f, 30.0f});
    EXPECT_EQ(told, std::vector<glm::vec2>{glm::vec2(70.0f, 30.0f)});
    EXPECT_EQ(sized->getSize(), glm::vec2(120.0f, 30.0f));
}

// Each first callback reads its capture (on the heap) after setting its
// successor, which replaces the stored callable while it runs.
TEST_F(Connections, CallbacksMaySetTheirSuccessorWhileTheyRun) {
    UIElement* master = box("Master");
    UIPConnection* follower = link(box("Follower"));
    link(master)->connect(follower, UIPConnection::Move | UIPConnection::Size);
    const std::string first(64, 'a');
    std::vector<std::string> heard;
    const auto second = [&heard](UIElement*, const glm::vec2&) { heard.push_back("second"); };
    // The first callback once, then only its successor.
    const auto heardInTurn = [&] {
        return heard.size() >= 2 && heard[0] == first &&
               std::all_of(heard.begin() + 1, heard.end(),
                           [](const std::string& h) { return h == "second"; });
    };

    follower->setPosCallback([&, first](UIElement*, const glm::vec2&) {
        follower->setPosCallback(second);
        heard.push_back(first);
    });
    master->setPos({10.0f, 0.0f});
    master->setPos({20.0f, 0.0f});
    EXPECT_TRUE(heardInTurn()) << "position callback";

    heard.clear();
    follower->setSizeCallback([&, first](UIElement*, const glm::vec2&) {
        follower->setSizeCallback(second);
        heard.push_back(first);
    });
    master->setSize({50.0f, 20.0f});
    master->setSize({60.0f, 20.0f});
    EXPECT_TRUE(heardInTurn()) << "size callback";
}

TEST_F(Connections, AReleasedMasterDestroysFollowersOnlyWithTheReleaseFlag) {
    UIElement* master = box("Master");
    UIElement* a = box("A");
    UIElement* b = box("B");
    std::vector<std::string> destroyed;
    for (UIElement* follower : {a, b}) {
        link(master)->connect(link(follower), UIPConnection::Release);
        follower->getProp<UIPText>(); // any prop: its release tells the order
    }
    struct Order : UIElement::Listener {
        std::vector<std::string>* out;
        void onElementDestroyed(UIElement* e) override { out->push_back(e->getName().data()); }
    } order;
    order.out = &destroyed;
    a->addListener(&order);
    b->addListener(&order);
    master->destroy();
    EXPECT_EQ(destroyed, (std::vector<std::string>{"A", "B"}));

    // Without the flag the followers stay and forget the master.
    UIElement* other = box("Other");
    UIElement* kept = box("Kept");
    link(other)->connect(link(kept), UIPConnection::Move);
    other->destroy();
    EXPECT_FALSE(kept->isDeleted());
    EXPECT_EQ(link(kept)->getMaster(), nullptr);
    kept->destroy();
}

TEST_F(Connections, AFollowerReleasedFirstLeavesItsMaster) {
    UIElement* master = box("Master");
    UIElement* follower = box("Follower");
    link(master)->connect(link(follower), UIPConnection::Move | UIPConnection::Release);
    follower->destroy();
    EXPECT_TRUE(link(master)->getFollowers().empty());
    master->setPos({5.0f, 5.0f});
    master->destroy();
}

TEST_F(Connections, AlphaAndVisibilityPassOnAsChanges) {
    UIElement* master = box("Master");
    UIElement* follower = box("Follower");
    follower->setAlpha(0.5f, true);
    link(master)->connect(link(follower), UIPConnection::Alpha | UIPConnection::Visibility);
    master->setAlpha(0.75f, false);
    EXPECT_FLOAT_EQ(follower->getAlpha(), 0.25f);
    master->setVisible(false);
    EXPECT_FALSE(follower->isVisible());
}

TEST_F(Connections, ATimerShowsTheValueAtOnceThenEverySecondUntilItsSourceIsEmpty) {
    UIElement* label = box("Label");
    label->getProp<UIPText>();
    unsigned seconds = 3725;
    UIPTimer* timer = label->getProp<UIPTimer>();
    timer->start([&seconds] { return seconds; }, nullptr);
    EXPECT_EQ(drawnText(), ui_tools::timeToShortString(3725, false).data());
    EXPECT_TRUE(timer->isRunning());

    // A callback takes the value instead; ticks come once a second.
    std::vector<unsigned> ticks;
    timer->start([&seconds] { return seconds--; }, [&ticks](UIElement*, unsigned value) { ticks.push_back(value); });
    EXPECT_EQ(ticks, std::vector<unsigned>{3725});
    frames.advance(0.0);
    for (int i = 0; i < 8; ++i)
        frames.frame(); // one second of frames
    EXPECT_EQ(ticks, (std::vector<unsigned>{3725, 3724}));

    timer->start(nullptr, nullptr);
    EXPECT_FALSE(timer->isRunning());
    for (int i = 0; i < 16; ++i)
        frames.frame();
    EXPECT_EQ(ticks.size(), 2u);

    // Without a callback and without a text prop nothing starts.
    UIElement* bare = box("Bare");
    bare->getProp<UIPTimer>()->start([] { return 5u; }, nullptr);
    EXPECT_FALSE(bare->getProp<UIPTimer>()->isRunning());
}

} // namespace connection_timer_test
