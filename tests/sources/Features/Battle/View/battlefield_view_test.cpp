// The battlefield view base: the field element per mode, the view queues it
// makes, pauses, speeds and removes, squad lookup and loading, and the time
// warning.
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/Api/VYX/vyx_current_battle_context.h"
#include "sources/Features/Battle/UI/SquadUI/SquadUI.h"
#include "sources/Features/Battle/View/Effects/Effect.h"
#include "sources/Features/Battle/View/Effects/EffectGlow/EffectGlow.h"
#include "sources/Features/Battle/View/Units/BattleUnitView.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/battle/battle_scene.h"
#include "tests/support/battle/line_battlefield.h"

#include <algorithm>
#include <functional>

namespace battle_view_test {
namespace {

using battle::api::BattleState;
using battle::view::BattlefieldView;
using battle_test::QueueProbe;
using battle_test::TestModeView;
using Name = gameAPI::Unit::Name;
namespace params = battle::view::params;
namespace kit = audio::testing;

constexpr int kViewQueues[] = {BattlefieldView::kViewQueue, BattlefieldView::kEffectsQueue,
                               BattlefieldView::kPauseQueue};

class BattlefieldViews : public battle_test::BattleScene {};

TEST_F(BattlefieldViews, TheFieldIsCentredAndSizedByModeAndScaledToTheScreen) {
    const struct {
        int mode;
        float width;
    } modes[] = {
        {params::kKRU, 1150.0f}, {params::kQOR, 1000.0f}, {params::kZUL, 1180.0f}, {params::kVYX, 1070.0f}};
    for (const auto& [mode, width] : modes) {
        TestModeView& view = install(mode);
        UIElement* content = UIElement::getScreen()->getChild("BattleContent");
        ASSERT_EQ(content, view.getContent()) << mode;
        EXPECT_EQ(content->getSize(), glm::vec2(width, 380.0f)) << mode;
        EXPECT_EQ(content->getPos(), glm::vec2(-width / 2.0f, -190.0f)) << mode;
        ASSERT_GT(render::get()->getScreenSize().x, 0.0f);
        const float scale = render::get()->getScreenSize().x / 1463.0f;
        EXPECT_FLOAT_EQ(view.getScale(), scale);
        EXPECT_FLOAT_EQ(render::get()->getLayerScaleProduct(10), scale);
        EXPECT_FLOAT_EQ(render::get()->getLayerScaleProduct(20000), scale);
        EXPECT_FLOAT_EQ(render::get()->getLayerScaleProduct(9), 1.0f);
        EXPECT_EQ(vary::getCapacity(19), 4096u);
        EXPECT_EQ(vary::getCapacity(20), 1024u);
        EXPECT_EQ(vary::getCapacity(27), 512u);
        battle::view::destroyBattlefieldView();
        EXPECT_EQ(battle::view::getBattlefieldView(), nullptr);
        for (int queue : kViewQueues)
            EXPECT_FALSE(vary::hasQueue(queue)) << queue;
        EXPECT_FLOAT_EQ(render::get()->getLayerScaleProduct(10), 1.0f)
            << "the layer scale went with the view";
    }
    namespace layout = battle::api::vyx_current_battle_context::testing;
    layout::setLayout(true, false);
    install(params::kVYX);
    const UIElement* threeRoads = UIElement::getScreen()->getChild("BattleContent");
    const glm::vec2 size = threeRoads ? threeRoads->getSize() : glm::vec2(0.0f);
    const glm::vec2 position = threeRoads ? threeRoads->getPos() : glm::vec2(0.0f);
    battle::view::destroyBattlefieldView();
    layout::reset();
    EXPECT_EQ(size, glm::vec2(1070.0f, 435.0f)) << "the three-road field is deeper";
    EXPECT_EQ(position, glm::vec2(-535.0f, -217.5f));
}

TEST_F(BattlefieldViews, DestroyingTheViewDropsRunningEffectsBeforeTheQueues) {
    install();
    const battle::view::EffectDescription glow{
        battle::view::Effect::Type(1), UniParam<128u>(battle::view::EffectGlow::Params{{30.0f, 30.0f}})};
    std::shared_ptr<battle::view::Effect> effect =
        battle::view::Effect::createAndStart(&glow, battle::view::Effect::DynamicParams({0.0f, 0.0f}, 100));
    ASSERT_NE(effect, nullptr);
    // Only the run list keeps it, as for every effect the views start.
    effect.reset();
    ASSERT_FALSE(battle::view::effects_testing::runList(false).empty());
    battle::view::destroyBattlefieldView();
    EXPECT_TRUE(battle::view::effects_testing::runList(false).empty());
    EXPECT_TRUE(battle::view::effects_testing::runList(true).empty());
}

TEST_F(BattlefieldViews, QueuesFollowTheBattleStateAndEverySquadHearsIt) {
    using battle::view::SquadView;
    auto infoPanelHidden = [](const SquadView& squad) {
        const UIElement* container = squad.getSquadUI()->getContainer();
        const UIElement* panel = container ? container->getChild("InfoPanel") : nullptr;
        return panel && !panel->isVisible();
    };
    struct Case {
        BattleState from, to;
        bool paused;
        std::vector<std::string> calls;
        // What every squad view shows of the change.
        std::function<bool(const SquadView&)> heard;
    };
    const Case cases[] = {
        {BattleState::Running,
         BattleState::Paused,
         true,
         {},
         [](auto& s) { return s.getRootView()->isPaused(); }},
        {BattleState::Paused,
         BattleState::Running,
         false,
         {},
         [](auto& s) { return !s.getRootView()->isPaused(); }},
        {BattleState::Inited, BattleState::Running, false, {"onStarted"}, infoPanelHidden},
        {BattleState::None, BattleState::Inited, false, {"onInited"}, [](auto&) { return true; }},
        {BattleState::Running,
         BattleState::Finished,
         false,
         {},
         [](auto& s) { return s.getRootView()->areSoundsPaused(); }},
    };
    for (const Case& c : cases) {
        TestModeView& view = install();
        view.addSquad(1, Name::T34);
        view.addSquad(2, Name::T34);
        if (c.from == BattleState::Paused)
            view.onChangeState(BattleState::Paused, BattleState::Running);
        // Paused first where the case resumes, so that resuming shows.
        for (int queue : kViewQueues)
            vary::setQueuePaused(queue, c.from == BattleState::Paused || c.from == BattleState::Inited);
        QueueProbe probes[] = {QueueProbe(19), QueueProbe(20), QueueProbe(27)};
        view.onChangeState(c.to, c.from);
        step();
        for (const QueueProbe& probe : probes)
            EXPECT_EQ(probe.updates, c.paused ? 0 : 1) << int(c.to) << " from " << int(c.from);
        EXPECT_EQ(view.calls, c.calls) << int(c.to);
        for (const auto& squad : view.getSquadViews())
            EXPECT_TRUE(c.heard(*squad)) << int(c.to) << " from " << int(c.from);
        for (QueueProbe& probe : probes)
            vary::remove(&probe);
        battle::view::destroyBattlefieldView();
    }
}

TEST_F(BattlefieldViews, SpeedReachesThePauseQueueOnlyWithItsFlag) {
    TestModeView& view = install();
    view.onChangeSpeed(false, 2.0f);
    EXPECT_EQ(vary::getQueueSpeed(19), 2.0f);
    EXPECT_EQ(vary::getQueueSpeed(20), 2.0f);
    EXPECT_EQ(vary::getQueueSpeed(27), 1.0f);
    view.onChangeSpeed(true, 3.0f);
    for (int queue : kViewQueues)
        EXPECT_EQ(vary::getQueueSpeed(queue), 3.0f) << queue;
}

TEST_F(BattlefieldViews, LookupGivesTheFirstOfAUidAndLoadingWaitsForEverySquad) {
    TestModeView& view = install();
    EXPECT_TRUE(view.isLoaded()) << "no squads";
    EXPECT_EQ(view.findSquadView(7), nullptr);
    battle::view::SquadView& first = view.addSquad(7, Name::T34);
    view.addSquad(7, Name::Panther);
    EXPECT_EQ(view.findSquadView(7), &first);
    EXPECT_TRUE(view.isLoaded());
    std::vector<String> missing = {"unit_never_there"};
    test_support::logs().expectLog("unit_never_there");
    view.addSquad(8, Name::Tiger, battle::Team::Right, 100, &missing);
    EXPECT_FALSE(view.isLoaded()) << "one squad waits for its packs";
}

// A battlefield whose time left the test sets.
class ClockedBattlefield : public battle_test::LineBattlefield {
public:
    float timeLeft = 60.0f;
    float getTimeLeft() const override { return timeLeft; }
};

int gWarningBanksLoaded = 0;
void onWarningBanksLoaded() {
    ++gWarningBanksLoaded;
}

size_t timeWarnings() {
    size_t count = 0;
    for (const kit::InstanceRecord& record : kit::instances())
        count += record.path.ends_with("/Battle_Notify_Time") && record.starts > 0;
    return count;
}

TEST_F(BattlefieldViews, TheTimeWarningPlaysOnceOnTheFirstUpdateUnderTenSeconds) {
    gWarningBanksLoaded = 0;
    event::regHandler<event::Id::SoundBanksLoaded, onWarningBanksLoaded>();
    const String folder("packs/features/sounds/media");
    ASSERT_TRUE(tolmar_fmod::loadBanks({{"Master.bank", folder}, {"Master.strings.bank", folder}}));
    ASSERT_GE(frames.pumpUntilReal([] { return gWarningBanksLoaded == 1; }), 0);
    event::unregHandler<event::Id::SoundBanksLoaded, onWarningBanksLoaded>();

    auto* clocked = new ClockedBattlefield();
    ClockedBattlefield& battlefield = *clocked;
    battle::api::Battlefield::setDefaultInstance(clocked);
    for (const float startLeft : {12.0f, 5.0f}) {
        const size_t before = timeWarnings();
        battlefield.timeLeft = startLeft;
        TestModeView& view = install();
        view.onChangeState(BattleState::Inited, BattleState::None);
        step();
        EXPECT_EQ(timeWarnings() - before, startLeft < 10.0f ? 1u : 0u) << startLeft;
        battlefield.timeLeft = 9.99f;
        for (int i = 0; i < 5; ++i)
            step();
        EXPECT_EQ(timeWarnings() - before, 1u) << startLeft;
        battle::view::destroyBattlefieldView();
    }
    battle::api::Battlefield::destroyDefaultInstance();
}

TEST_F(BattlefieldViews, WithoutABattlefieldTheUpdatePlaysNoWarning) {
    TestModeView& view = install();
    view.onChangeState(BattleState::Inited, BattleState::None);
    for (int i = 0; i < 10; ++i)
        step();
    EXPECT_TRUE(kit::instances().empty());
}

} // namespace
} // namespace battle_view_test
