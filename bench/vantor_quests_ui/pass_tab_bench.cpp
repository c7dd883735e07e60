// The battle pass tab rebuilt as its event 206 rebuilds it, and its premium
// dialog opened, at 30 and 100 checkpoints, on the started engine and game
// context with the programme popup open on the typical base; peer in the
// same run: building and destroying as many bare elements (two cards per
// column) under the popup's root. Items: columns (checkpoints); the counter
// "bonus_rewards" is the VIP bonus look-ups one rebuild or dialog makes.
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/plist/elements.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "bench/support/smoke_size.h"
#include "bench/support/sole_world.h"
#include "bench/support/war_base_world.h"
#include "sources/CommonUI/common_popups.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Features/Quests/Api/BattlePass.h"
#include "sources/Features/Quests/UI/BattlePassAndTempQuestsPopup.h"
#include "sources/Features/Vip/Api/Vip.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/api_tools.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace pass_tab_bench {
namespace {

using battle_pass::api::BattlePass;
using quests::ui::BattlePassAndTempQuestsPopup;
using vip::api::Vip;

constexpr int64_t kNow = 1700000000;
constexpr const char* kAtlases[] = {"ui_library", "economy", "battle_pass"};

// A season of `checkpoints` checkpoints 10 points apart, half reached, each
// paying gold and premium gold.
proto_vantor::OwnerEnterResponse season(int checkpoints) {
    proto_vantor::OwnerEnterResponse response;
    proto_vantor::BattlePass* message = response.mutable_battle_pass();
    message->set_end_timestamp(static_cast<uint32_t>(api_tools::getServerTime() + 10 * 86400));
    message->set_bp_points(uint32_t(5 * checkpoints));
    for (int i = 0; i < checkpoints; ++i) {
        proto_vantor::Checkpoint* checkpoint = message->add_checkpoints();
        checkpoint->set_condition(uint32_t(10 * (i + 1)));
        for (proto_vantor::rewards::Reward* reward :
             {checkpoint->mutable_reward(), checkpoint->mutable_premium_reward()}) {
            proto_vantor::rewards::RewardItem* item = reward->add_reward_items();
            item->set_reward_item_type(proto_vantor::rewards::RESOURCE);
            item->mutable_resource_info()->set_resource_type(proto_vantor::GOLD);
            item->mutable_resource_info()->set_amount(5);
        }
    }
    return response;
}

struct Registered {
    Registered() {
        BattlePass::registerFeature();
        Vip::registerFeature();
        quests::ui::registerBattlePassPopups();
    }
    ~Registered() {
        Vip::registerFeature(false);
        BattlePass::registerFeature(false);
    }
};

struct Game : Registered, bench_support::WarBaseWorld {
    Game() {
        startWorld();
        startUi({std::begin(kAtlases), std::end(kAtlases)});
        enter(bench_support::typicalBaseEnvelope(kNow));
        plist::Elem keys = plist::Elem(config::get(42)).addDict("battle_pass");
        keys.addFloat("gold_per_battle_pass_point", 1.0f);
        keys.addInt("num_hours_to_buy_points", 72);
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

// The popup open on the pass of `checkpoints` checkpoints.
BattlePassAndTempQuestsPopup* openPopup(benchmark::State& state, int checkpoints) {
    if (!game().entered()) {
        state.SkipWithError("the owner did not enter");
        return nullptr;
    }
    BattlePass* pass = BattlePass::get();
    if (!pass) {
        state.SkipWithError("no battle pass");
        return nullptr;
    }
    page_manager::shutdown();
    page_manager::init();
    if (!pass->load(season(checkpoints)) || pass->getCheckpointsCount() != checkpoints) {
        state.SkipWithError("the season did not load");
        return nullptr;
    }
    PopupPage::show(BattlePassAndTempQuestsPopup::getPageName(),
                    Page::Params(UniParam<1024u>(ui_event_tool::Type::BattlePass)), nullptr);
    for (int i = 0; i < bench_support::bySmoke(60, 3); ++i)
        game().frame();
    auto* popup = dynamic_cast<BattlePassAndTempQuestsPopup*>(
        page_manager::findPopup(BattlePassAndTempQuestsPopup::getPageName()));
    if (!popup)
        state.SkipWithError("the popup did not open");
    return popup;
}

// The VIP bonus look-ups of the run, per iteration.
void reportBonusRewards(benchmark::State& state, uint64_t calls) {
    state.counters["bonus_rewards"] = benchmark::Counter(double(calls), benchmark::Counter::kAvgIterations);
}

// The button whose label shows `text`, under `elem`.
UIElement* buttonWithText(UIElement* elem, const std::string& text) {
    for (UIElement* child = elem->getFirstChild(); child; child = child->getNext()) {
        const UIPText* label = child->findProp<UIPText>();
        if (label && label->getText() == text) {
            UIElement* button = child;
            while (button && !button->hasProp<UIPButton>())
                button = button->getParent();
            return button;
        }
        if (UIElement* found = buttonWithText(child, text))
            return found;
    }
    return nullptr;
}

void BM_TabRebuild(benchmark::State& state) {
    const int checkpoints = int(state.range(0));
    if (!openPopup(state, checkpoints))
        return;
    const uint64_t calls = Vip::testing::getBonusRewardCalls();
    for (auto _ : state) {
        event::sendEvent(BattlePass::kChangedEvent);
        // Destroyed elements go at the frame's end, as in the popup.
        UIElement::_deleteQueued();
    }
    reportBonusRewards(state, Vip::testing::getBonusRewardCalls() - calls);
    state.SetItemsProcessed(state.iterations() * checkpoints);
}
BENCHMARK(BM_TabRebuild)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_PremiumDialog(benchmark::State& state) {
    // The premium button asks through the shared dialog.
    common_ui::registerPopups();
    const int checkpoints = int(state.range(0));
    BattlePassAndTempQuestsPopup* popup = openPopup(state, checkpoints);
    if (!popup)
        return;
    UIElement* buy = buttonWithText(popup->getRoot(), ui_tools::localize("IDS_BATTLE_PASS_MAIN_BUY_PREMIUM"));
    if (!buy) {
        state.SkipWithError("no premium button");
        return;
    }
    uint64_t calls = 0;
    for (auto _ : state) {
        const uint64_t before = Vip::testing::getBonusRewardCalls();
        buy->sendEvent(buy, UIPButton::kType, UIPButton::Click, 0);
        state.PauseTiming();
        calls += Vip::testing::getBonusRewardCalls() - before;
        if (auto* dialog = dynamic_cast<PopupPage*>(page_manager::getPopup(0, true));
            dialog && dialog != popup)
            dialog->closeImmediately();
        UIElement::_deleteQueued();
        state.ResumeTiming();
    }
    reportBonusRewards(state, calls);
    state.SetItemsProcessed(state.iterations() * checkpoints);
}
BENCHMARK(BM_PremiumDialog)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond);

// Peer: as many bare elements, two per column, built under the popup's root
// and destroyed.
void BM_PassTabBareElements(benchmark::State& state) {
    const int checkpoints = int(state.range(0));
    BattlePassAndTempQuestsPopup* popup = openPopup(state, checkpoints);
    if (!popup)
        return;
    for (auto _ : state) {
        UIElement* holder = ui_lib::empty::create("Holder", glm::vec2(10.0f), glm::vec2(0.0f));
        popup->getRoot()->addChild(holder);
        for (int i = 0; i < 2 * checkpoints; ++i)
            holder->addChild(ui_lib::empty::create(("card_" + std::to_string(i)).c_str(),
                                                   glm::vec2(153.0f, 182.0f),
                                                   glm::vec2(85.0f * float(i), 0.0f)));
        holder->destroy();
        UIElement::_deleteQueued();
    }
    state.SetItemsProcessed(state.iterations() * checkpoints);
}
BENCHMARK(BM_PassTabBareElements)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace pass_tab_bench
