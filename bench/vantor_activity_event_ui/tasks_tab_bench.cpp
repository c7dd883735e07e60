// The activity event's tasks tab rebuilt as a collected task's points event
// rebuilds it (bars and tab), with 40 tasks, on the started engine and game
// context with the main popup open over the owner fixture's event; peer in
// the same run: building and destroying as many bare elements under the
// popup's root. The ratio of the two is the cost of a task row's contents.
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "bench/support/smoke_size.h"
#include "bench/support/sole_world.h"
#include "bench/support/war_base_world.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Features/ActivityEvent/Api/ActivityEvent.h"
#include "sources/Features/ActivityEvent/UI/ActivityEventMain/ActivityEventMainPopup.h"
#include "sources/Tools/UI/library/ui_library.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace tasks_tab_bench {
namespace {

using activity_event::api::ActivityEvent;
using activity_event::api::ActivityEventQuests;
using activity_event::ui::ActivityEventMainPopup;

// The owner fixture's event runs at this time.
constexpr int64_t kNow = 1700000000;
constexpr int kTasks = 40;
constexpr const char* kAtlases[] = {"ui_library", "economy", "activity_event"};

std::string eventEnvelope() {
    return bench_support::ownerEnvelope("activity_event", kNow);
}

// Every state a row can show: collected, ready, in progress.
std::vector<ActivityEventQuests::QuestInfo> tasks() {
    std::vector<ActivityEventQuests::QuestInfo> list;
    for (int i = 0; i < kTasks; ++i) {
        ActivityEventQuests::QuestInfo task;
        task.uid = "task_" + std::to_string(i);
        task.aggregatorType = ActivityEventQuests::AggregatorType::Daily;
        task.type = gameAPI::QuestEvent::Type(0);
        task.condition = 10;
        task.counter = uint32_t(i % 11);
        task.isCompleted = task.counter >= task.condition;
        task.isCollected = task.isCompleted && i % 2 == 0;
        task.points = 10;
        task.bonusPoints = 5;
        list.push_back(task);
    }
    return list;
}

struct Registered {
    Registered() {
        ActivityEvent::registerFeature();
        activity_event::ui::registerPopups();
    }
    ~Registered() { ActivityEvent::registerFeature(false); }
};

struct Game : Registered, bench_support::WarBaseWorld {
    Game() {
        startWorld();
        startUi({std::begin(kAtlases), std::end(kAtlases)});
        enter(eventEnvelope());
        activity_event::api::quests_testing::setQuests(ActivityEventQuests::AggregatorType::Daily, tasks(),
                                                       kNow + 3600);
    }
    ~Game() {
        page_manager::shutdown();
        gameAPI::context::stop();
        stopUi();
    }
};

Game& game() {
    return bench_support::soleWorld<Game>();
}

ActivityEventMainPopup* openPopup(benchmark::State& state) {
    if (!game().entered()) {
        state.SkipWithError("the owner did not enter");
        return nullptr;
    }
    if (auto* open = dynamic_cast<ActivityEventMainPopup*>(
            page_manager::findPopup(ActivityEventMainPopup::getPageName())))
        return open;
    PopupPage::show(ActivityEventMainPopup::getPageName(), Page::Params(int32_t(30)), nullptr);
    for (int i = 0; i < bench_support::bySmoke(60, 3); ++i)
        game().frame();
    auto* popup =
        dynamic_cast<ActivityEventMainPopup*>(page_manager::findPopup(ActivityEventMainPopup::getPageName()));
    if (!popup || popup->getTabType() != ActivityEventMainPopup::TabType::Tasks)
        state.SkipWithError("the popup did not open on its tasks tab");
    return popup;
}

void BM_TasksTabRebuild(benchmark::State& state) {
    if (!openPopup(state))
        return;
    for (auto _ : state) {
        event::sendEvent(ActivityEventQuests::kPointsAddedEvent);
        // Destroyed elements go at the frame's end, as in the popup.
        UIElement::_deleteQueued();
    }
    state.SetItemsProcessed(state.iterations() * kTasks);
}
BENCHMARK(BM_TasksTabRebuild)->Unit(benchmark::kMicrosecond);

// Peer: as many bare elements built under the popup's root and destroyed.
void BM_BareElements(benchmark::State& state) {
    ActivityEventMainPopup* popup = openPopup(state);
    if (!popup)
        return;
    for (auto _ : state) {
        UIElement* holder = ui_lib::empty::create("Holder", glm::vec2(10.0f), glm::vec2(0.0f));
        popup->getRoot()->addChild(holder);
        for (int i = 0; i < kTasks; ++i)
            holder->addChild(ui_lib::empty::create(("task_" + std::to_string(i)).c_str(),
                                                   glm::vec2(563.0f, 97.0f),
                                                   glm::vec2(0.0f, 105.0f * float(i))));
        holder->destroy();
        UIElement::_deleteQueued();
    }
    state.SetItemsProcessed(state.iterations() * kTasks);
}
BENCHMARK(BM_BareElements)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace tasks_tab_bench
