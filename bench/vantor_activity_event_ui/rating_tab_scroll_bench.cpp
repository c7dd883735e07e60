// The activity event's rating tab scrolled over its standings of N rows
// (N = 1000 and 10000), the own row in the middle and pinned below the list,
// on the started engine and game context with the main popup open over the
// owner fixture's event: each step moves the tab's dynamic list by a row and
// runs the tab's scroll handler, which keeps the own row in sight. Peer in
// the same run: a dynamic scroller alone of as many rows of the same size,
// moved by the same steps. Both make only the rows in view, so a step costs
// the same at either length; the tab's step makes one full row (avatar,
// texts, reward cards) where the bare list makes an empty one. In the
// sanitized Debug build, per step: the tab 1.1 ms at 1000 rows and 0.64 ms
// at 10000, the bare list 57 us and 45 us.
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "bench/support/smoke_size.h"
#include "bench/support/sole_world.h"
#include "bench/support/war_base_world.h"
#include "sources/Context/Protocol/Proto/activity_event.pb.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Features/ActivityEvent/Api/ActivityEvent.h"
#include "sources/Features/ActivityEvent/UI/ActivityEventMain/ActivityEventMainPopup.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/props/UIPDynamicScroller.h"

#include <benchmark/benchmark.h>

#include <string>

namespace rating_tab_scroll_bench {
namespace {

using activity_event::api::ActivityEvent;
using activity_event::ui::ActivityEventMainPopup;

// The owner fixture's event runs at this time.
constexpr int64_t kNow = 1700000000;
constexpr const char* kAtlases[] = {"ui_library", "economy", "activity_event"};
constexpr const char* kScroller = "Screen.Content.Layer_1.Container.Scroller";
// A row's height and the steps of one scroll pass, a row each, down and back.
constexpr float kRowHeight = 90.0f;
constexpr int kSteps = 20;
// A scroll moves the rows against it: a positive step goes down the list.
constexpr float kDown = kRowHeight;

std::string eventEnvelope() {
    return bench_support::ownerEnvelope("activity_event", kNow);
}

// N named members; the player himself is the middle one.
std::string standings(int rows) {
    proto_vantor::activity_event::GetActivityEventRatingResponse answer;
    answer.mutable_player()->set_place(static_cast<uint32_t>(rows / 2));
    for (int i = 1; i <= rows; ++i) {
        proto_vantor::activity_event::RatingMember* member = answer.add_players();
        member->mutable_profile()->set_name("Player " + std::to_string(i));
        member->set_place(static_cast<uint32_t>(i));
        member->set_points(static_cast<uint32_t>(100000 - i));
    }
    return bench_support::envelopeOf(answer.SerializeAsString(), static_cast<int32_t>(kNow));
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
    }
    // Features are made anew, so the standings are asked for again.
    void enterAgain() { enter(eventEnvelope()); }
    ~Game() {
        page_manager::shutdown();
        gameAPI::context::stop();
        stopUi();
    }
};

Game& game() {
    return bench_support::soleWorld<Game>();
}

UIElement* ratingTabButton(ActivityEventMainPopup* popup) {
    UIElement* tabs = popup->getRoot()->getChildByPath("Screen.Header.EventTabs");
    for (UIElement* button = tabs ? tabs->getFirstChild() : nullptr; button; button = button->getNext()) {
        const UIElement* label = button->getChild("Text");
        const UIPLocalizable* key = label ? label->findProp<UIPLocalizable>() : nullptr;
        if (key && key->getKey() == "IDS_ACTIVITY_EVENT_MAIN_TAB_RATING")
            return button;
    }
    return nullptr;
}

// The standings request the tab started, answered with `rows` rows; the
// batches of the visit's actions ahead of it answered empty.
bool answerStandings(int rows) {
    const std::string envelope = standings(rows);
    const std::string applied = bench_support::envelopeOf(
        proto_vantor::ApplyOwnerActionResponse().SerializeAsString(), int32_t(kNow));
    for (int i = 0; i < 120; ++i) {
        game().frame();
        for (GSProtocol::RequestHandle running : game().transport().running) {
            const GSProtocol::PendingRequest* pending = GSProtocol::impl::findRequest(running);
            const std::string url = pending ? pending->url.data() : "";
            if (url.find("activity_event/get_rating") != std::string::npos) {
                game().transport().finish(running, NetworkAPI::RESULT_OK, 200, envelope);
                for (int j = 0; j < 10; ++j)
                    game().frame();
                return true;
            }
            if (url.find("owner/apply_actions") != std::string::npos) {
                game().transport().finish(running, NetworkAPI::RESULT_OK, 200, applied);
                break;
            }
        }
    }
    return false;
}

// The popup on its rating tab with `rows` rows listed: its list.
UIPDynamicScroller* openRatingTab(benchmark::State& state, int rows) {
    if (!game().entered()) {
        state.SkipWithError("the owner did not enter");
        return nullptr;
    }
    page_manager::closePopups(true, true);
    for (int i = 0; i < 5; ++i)
        game().frame();
    game().enterAgain();
    PopupPage::show(ActivityEventMainPopup::getPageName(), Page::Params(int32_t(30)), nullptr);
    for (int i = 0; i < bench_support::bySmoke(60, 3); ++i)
        game().frame();
    auto* popup =
        dynamic_cast<ActivityEventMainPopup*>(page_manager::findPopup(ActivityEventMainPopup::getPageName()));
    UIElement* tab = popup ? ratingTabButton(popup) : nullptr;
    if (!tab) {
        state.SkipWithError("the popup has no rating tab");
        return nullptr;
    }
    tab->sendEvent(tab, UIPButton::kType, UIPButton::Click, 0);
    if (!answerStandings(rows) || popup->getTabType() != ActivityEventMainPopup::TabType::Rating) {
        state.SkipWithError("the standings were not listed");
        return nullptr;
    }
    UIElement* list = popup->getRoot()->getChildByPath(kScroller);
    return list ? list->findProp<UIPDynamicScroller>() : nullptr;
}

void BM_RatingTabScroll(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    UIPDynamicScroller* list = openRatingTab(state, rows);
    if (!list)
        return;
    for (auto _ : state) {
        for (int step = 0; step < 2 * kSteps; ++step)
            list->scrollForced({0.0f, step < kSteps ? kDown : -kDown});
        UIElement::_deleteQueued();
    }
    state.SetItemsProcessed(state.iterations() * 2 * kSteps);
}
BENCHMARK(BM_RatingTabScroll)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Peer: a dynamic scroller of as many rows of the rating rows' size, made as
// they come into view, moved by the same steps.
void BM_DynamicRowsScroll(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    UIPDynamicScroller* tabList = openRatingTab(state, rows);
    if (!tabList)
        return;
    UIElement* holder = tabList->getOwner()->getParent();
    UIElement* peer = ui_lib::empty::create("Peer", tabList->getOwner()->getSize(), glm::vec2(0.0f));
    holder->addChild(peer);
    UIPDynamicScroller* list = peer->getProp<UIPDynamicScroller>();
    list->setScrollType(UIPDynamicScroller::Vertical, 50);
    list->setup(
        [](unsigned index) {
            UIElement* row =
                ui_lib::empty::create(std::to_string(index).c_str(), {900.0f, kRowHeight}, glm::vec2(0.0f));
            row->addChild(ui_lib::empty::create("Item", {900.0f, kRowHeight}, glm::vec2(0.0f)));
            return row;
        },
        [rows](unsigned index) { return index < unsigned(rows); }, 0, false);
    for (auto _ : state) {
        for (int step = 0; step < 2 * kSteps; ++step)
            list->scrollForced({0.0f, step < kSteps ? kDown : -kDown});
        UIElement::_deleteQueued();
    }
    state.SetItemsProcessed(state.iterations() * 2 * kSteps);
    peer->destroy();
    UIElement::_deleteQueued();
}
BENCHMARK(BM_DynamicRowsScroll)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace rating_tab_scroll_bench
