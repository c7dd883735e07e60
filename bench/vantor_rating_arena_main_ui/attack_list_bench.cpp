// The rating arena attack tab's list rebuilt over a pool of 30 opponents, 18
// of them attacked, and an attack log of 64 battles, on the started engine
// and game context with the window open on its attack tab over ra_basic's
// arena: the tab groups the pool by difficulty, looks each attacked
// opponent's log up in the log (a walk over up to 64 entries) while it
// groups and again in each comparison of its sort, then builds the rows.
// Peer in the same run: the same groups and order from the logs indexed once
// in a map by account, the rows made by the tab's own row builder (which
// finds an attacked row's log by the walk once more), without the groups'
// headers. The ratio of the two is what the grouping's and the sort's walks
// cost over the build of the rows. "items" counts the list's elements.
// In the sanitized Debug build: 16.8 ms for the tab's 25 rows and 6 headers
// against 15.5 ms for the 25 rows, about 1.1 times: the walks are lost in
// the rows' build.
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "bench/support/smoke_size.h"
#include "bench/support/sole_world.h"
#include "bench/support/war_base_world.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Features/Arenas/RatingArena/Api/Logics/RatingArenaBattleLogic.h"
#include "sources/Features/Arenas/RatingArena/Api/Logics/RatingArenaHistoryLogic.h"
#include "sources/Features/Arenas/RatingArena/Api/RatingArena.h"
#include "sources/Features/Arenas/RatingArena/Api/RatingArenaSettings.h"
#include "sources/Features/Arenas/RatingArena/UI/RatingsArenaMain/RatingArenaMainAttackTab.h"
#include "sources/Features/Arenas/RatingArena/UI/RatingsArenaMain/RatingArenaMainPopup.h"
#include "tests/support/base/paths.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <unordered_map>
#include <vector>

namespace attack_list_bench {
namespace {

using rating_arena::api::AttackPlayer;
using rating_arena::api::BattleLog;
using rating_arena::api::RatingArenaBattleLogic;
using rating_arena::api::RatingArenaHistoryLogic;
using rating_arena::ui::RatingArenaMainAttackTab;
using rating_arena::ui::RatingArenaMainPopup;

// ra_basic is written at this time.
constexpr int64_t kNow = 1700000000;
constexpr int kPool = 30;
constexpr int kAttacked = 18;
constexpr int kLogs = 64;
constexpr const char* kAtlases[] = {"ui_library", "economy", "rating_arena"};

// ra_basic with a pool of 30 over the six difficulties, the first 18
// attacked, and 64 logged attacks: the attacked ones among older others.
std::string arenaEnvelope() {
    proto_vantor::OwnerEnterResponse response;
    if (!bench_support::readOwner("ra_basic", response))
        return {};
    proto_vantor::rating_arena::RatingArena& arena = *response.mutable_rating_arena();
    arena.set_is_welcome_reward_collected(true);
    proto_vantor::rating_arena::EnemyPool& pool = *arena.mutable_enemy_pool();
    const proto_vantor::rating_arena::Enemy model = pool.enemies(0);
    pool.clear_enemies();
    arena.clear_attack_history();
    for (int i = 0; i < kPool; ++i) {
        proto_vantor::rating_arena::Enemy& enemy = *pool.add_enemies();
        enemy = model;
        enemy.mutable_profile()->set_account_id("pool-" + std::to_string(i));
        enemy.mutable_profile()->set_name("Rival " + std::to_string(i));
        enemy.set_difficulty(proto_vantor::rating_arena::EnemyDifficulty(1 + i % 6));
        enemy.set_is_attacked(i < kAttacked);
    }
    for (int i = 0; i < kLogs; ++i) {
        proto_vantor::rating_arena::BattleRecord& log = *arena.add_attack_history();
        const bool ofPool = i >= kLogs - kAttacked;
        log.set_timestamp(static_cast<uint32_t>(kNow - 60 * (i + 1)));
        log.mutable_enemy()->mutable_profile()->set_account_id(
            ofPool ? "pool-" + std::to_string(i - (kLogs - kAttacked)) : "old-" + std::to_string(i));
        log.set_result(i % 2 ? proto_vantor::WIN : proto_vantor::LOSE);
    }
    return bench_support::envelopeOf(response.SerializeAsString(), static_cast<int32_t>(kNow));
}

// The fixtures' arena config, its attack log as long as the log can be.
bool installArenaConfig() {
    std::ifstream in(test_support::sourceDir() + "/tests/fixtures/configs/modes_arena_rating.plist",
                     std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string kept = "<key>attack_history_size</key>\n\t<integer>2</integer>";
    const size_t at = bytes.find(kept);
    if (at == std::string::npos)
        return false;
    bytes.replace(at, kept.size(),
                  "<key>attack_history_size</key><integer>" + std::to_string(kLogs) + "</integer>");
    plist::Element* root = plist::loadFromMemory(bytes.data(), static_cast<unsigned>(bytes.size()));
    return root && config::set(rating_arena::api::RatingArenaSettings::kConfig, root, nullptr);
}

struct Registered {
    Registered() {
        rating_arena::api::RatingArena::registerFeature();
        rating_arena::ui::registerPopups();
    }
    ~Registered() { rating_arena::api::RatingArena::registerFeature(false); }
};

struct Game : Registered, bench_support::WarBaseWorld {
    Game() {
        startWorld();
        startUi({std::begin(kAtlases), std::end(kAtlases)});
        if (installArenaConfig())
            enter(arenaEnvelope());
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

// The window on its attack tab: the tab's list.
UIPScroller* openAttackTab(benchmark::State& state) {
    if (!game().entered()) {
        state.SkipWithError("the owner did not enter");
        return nullptr;
    }
    if (!page_manager::findPopup(RatingArenaMainPopup::getPageName())) {
        RatingArenaMainPopup::open(nullptr, RatingArenaMainPopup::GlobalTabType::Arena);
        for (int i = 0; i < bench_support::bySmoke(60, 3); ++i)
            game().frame();
    }
    auto* popup =
        dynamic_cast<RatingArenaMainPopup*>(page_manager::findPopup(RatingArenaMainPopup::getPageName()));
    UIElement* list = popup ? popup->getRoot()->getChildByPath("Screen.Content.Scroller") : nullptr;
    if (!list || popup->getTabType() != RatingArenaMainPopup::TabType::Attack) {
        state.SkipWithError("the window did not open on its attack tab");
        return nullptr;
    }
    if (RatingArenaHistoryLogic::get()->getLogsCount(RatingArenaHistoryLogic::Type::Attack) != kLogs) {
        state.SkipWithError("the attack log is not full");
        return nullptr;
    }
    return list->getProp<UIPScroller>();
}

// The list's rows and headers.
double itemsOf(const UIPScroller* list) {
    double count = 0;
    for (const UIElement* item = list->getContainer()->getFirstChild(); item; item = item->getNext())
        ++count;
    return count;
}

// Closed while the program runs: the tabs' stand-ins keep records that the
// program's end takes away before the world.
void closeWindow() {
    page_manager::closePopups(true, true);
    for (int i = 0; i < 5; ++i)
        game().frame();
}

void BM_AttackListFill(benchmark::State& state) {
    UIPScroller* list = openAttackTab(state);
    if (!list)
        return;
    for (auto _ : state) {
        RatingArenaMainAttackTab::_fillScroller();
        UIElement::_deleteQueued();
    }
    state.counters["items"] = itemsOf(list);
    closeWindow();
}
BENCHMARK(BM_AttackListFill)->Unit(benchmark::kMicrosecond);

// Peer: the same groups and rows, their logs found in a map made once per fill.
void BM_AttackListIndexedLogs(benchmark::State& state) {
    UIPScroller* list = openAttackTab(state);
    if (!list)
        return;
    const RatingArenaBattleLogic& battle = *RatingArenaBattleLogic::get();
    const RatingArenaHistoryLogic& history = *RatingArenaHistoryLogic::get();
    for (auto _ : state) {
        list->clear(true);
        std::unordered_map<std::string, const BattleLog*> logs;
        for (int i = int(history.getLogsCount(RatingArenaHistoryLogic::Type::Attack)) - 1; i >= 0; --i) {
            const BattleLog* log = history.getLog(RatingArenaHistoryLogic::Type::Attack, i);
            logs[log->player.getProfile().getAccountId().data()] = log;
        }
        const auto logOf = [&logs](const AttackPlayer& player) -> const BattleLog* {
            const auto found = logs.find(player.getProfile().getAccountId().data());
            return found == logs.end() ? nullptr : found->second;
        };
        float y = 0.0f;
        for (int d = 5; d >= 0; --d) {
            std::vector<const AttackPlayer*> group;
            for (uint32_t i = 0; i < battle.getPlayersCount(); ++i) {
                const AttackPlayer& player = battle.getPlayer(i);
                if (int(player.getDifficulty()) == d && (!player.isAttacked() || logOf(player)))
                    group.push_back(&player);
            }
            std::stable_sort(group.begin(), group.end(), [&](const AttackPlayer* a, const AttackPlayer* b) {
                if (a->isAttacked() != b->isAttacked())
                    return !a->isAttacked();
                if (a->isAttacked())
                    return int64_t(logOf(*a)->time) > int64_t(logOf(*b)->time);
                return a->getPower() < b->getPower();
            });
            const unsigned untouched = d == 0 ? 4 : 1;
            unsigned shown = 0;
            for (unsigned i = 0; i < group.size(); ++i)
                if (group[i]->isAttacked() || shown++ < untouched)
                    RatingArenaMainAttackTab::_item(i, *group[i], y);
        }
        list->updateContent();
        UIElement::_deleteQueued();
    }
    state.counters["items"] = itemsOf(list);
    closeWindow();
}
BENCHMARK(BM_AttackListIndexedLogs)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace attack_list_bench
