// The base map's frame costs over an entered war base on the started engine:
// the build effect's steady dust (1, 2 and 4 looping effects after 10 s) next
// to as many plain animated game sprites without affectors; one building
// view's rebuild next to the same element tree built with empty texts; and a
// 600-frame map scene with 0, 1, 2 and 4 buildings under construction,
// reporting the frame's CPU time and draw calls.
#include "TolmarEngine/native/game/GameSprite/GameSprite.h"
#include "TolmarEngine/native/graphics/2d/AnimSprite.h"
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/2d/sprite_tools.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "bench/support/sole_world.h"
#include "bench/support/ui_tree_copy.h"
#include "bench/support/war_base_world.h"
#include "sources/Features/WarBase/Api/WarBase.h"
#include "sources/Features/WarBase/View/Buildings/BuildingView.h"
#include "sources/Features/WarBase/View/Effects/BuildEffect.h"
#include "sources/Features/WarBase/View/Idles/UnitViews.h"
#include "sources/Features/WarBase/View/Map/MapView.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/game_tools.h"

#include <benchmark/benchmark.h>
#include <google/protobuf/text_format.h>

#include <chrono>
#include <string>
#include <vector>

namespace war_base_map_bench {
namespace {

namespace context = gameAPI::context;
using bench_support::buildTree;
using bench_support::captureTree;
using bench_support::countElements;
using bench_support::TreeNode;
using war_base::api::WarBase;
using war_base::view::BuildingView;
using war_base::view::MapView;

constexpr int64_t kNow = 1767744000;
constexpr float kFrame = bench_support::WarBaseWorld::kFrame;
constexpr int kSpritesQueue = bench_support::WarBaseWorld::kSpritesQueue;

// The headquarters and four generating buildings whose upgrades run for a day.
std::string envelope() {
    std::string buildings = "buildings { id: 1 level: 5 place: 1000 building_type: HEADQUARTERS }\n";
    const char* kinds[] = {"STEEL_PLANT", "AIRPORT", "OIL_PUMP", "SHOOTING_RANGE"};
    for (int i = 0; i < 4; ++i)
        buildings += "buildings { id: " + std::to_string(i + 2) +
                     " level: 1 place: " + std::to_string(i + 1) + " building_type: " + kinds[i] +
                     " upgrade_process { duration: 90000 finish_timestamp: " + std::to_string(kNow + 86400) +
                     " } }\n";
    proto_vantor::OwnerEnterResponse response;
    google::protobuf::TextFormat::ParseFromString(
        "profile { player_info { account_id: \"bench\" name: \"B\" } player_level { level: 5 } }\n"
        "war_base { " +
            buildings +
            " buildings_base_uid: 10 builders_count: 5 unlocked_places: [1] is_unlocked: true }\n",
        &response);
    return bench_support::envelopeOf(response.SerializeAsString(), static_cast<int32_t>(kNow));
}

struct Registered {
    Registered() { WarBase::registerFeature(); }
};

struct Game : Registered, bench_support::WarBaseWorld {
    Game() {
        startWorld();
        vary::createQueue(war_base::view::UnitView::kQueue,
                          {256, 0.01f, 0.05f, "VARY_MAINMENU_OBJECTS_QUEUE"});
        enter(envelope());
    }
    ~Game() { context::stop(); }
};

Game& game() {
    return bench_support::soleWorld<Game>();
}

// A shown map whose first `looping` upgrading buildings trickle dust.
struct ShownMap {
    explicit ShownMap(int looping) {
        map.show();
        int index = 0;
        for (BuildingView* view : map.getBuildingViews())
            if (view->getAPI()->isUpgrading() && index++ >= looping)
                view->getBuildEffect()->stopLoop();
    }
    ~ShownMap() {
        vary::clearQueue(kSpritesQueue);
        map.release();
    }
    MapView map;
};

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_BuildEffectSteady(benchmark::State& state) {
    if (!game().entered()) {
        state.SkipWithError("the war base did not enter");
        return;
    }
    ShownMap shown(static_cast<int>(state.range(0)));
    for (int i = 0; i < 600; ++i)
        vary::update(kFrame);
    for (auto _ : state)
        vary::update(kFrame);
    state.counters["game_sprites"] = static_cast<double>(vary::getNumObjects(kSpritesQueue));
}
BENCHMARK(BM_BuildEffectSteady)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);

// Peer: as many game sprites as the effects keep alive, each a looping
// animation of the dust's frames without affectors.
void BM_PlainGameSprites(benchmark::State& state) {
    if (!game().entered()) {
        state.SkipWithError("the war base did not enter");
        return;
    }
    // About 156 puffs live per looping effect in the steady state.
    const int count = static_cast<int>(state.range(0)) * 156;
    const int anim = game_tools::_loadAnimFrames("smoke_%02d", 1, -1, false, false);
    std::vector<std::pair<AnimSprite*, GameSprite*>> sprites;
    for (int i = 0; i < count; ++i) {
        AnimSprite* sprite = tools::createAnimSprite(anim, 5, {float(i % 40) * 10.0f, 100.0f}, 0, 0, true);
        sprite->addFlag(8);
        sprites.emplace_back(
            sprite, GameSprite::create(sprite, GameSprite::FLAG_ANIMATED | GameSprite::FLAG_WAIT_ANIMATION,
                                       nullptr, kSpritesQueue));
    }
    for (auto _ : state)
        vary::update(kFrame);
    state.counters["game_sprites"] = static_cast<double>(vary::getNumObjects(kSpritesQueue));
    for (auto& [sprite, gameSprite] : sprites) {
        GameSprite::destroy(gameSprite);
        Sprite::destroy(sprite);
    }
    AnimSprite::removeFramesStorage(anim);
}
BENCHMARK(BM_PlainGameSprites)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);

// The building view whose rebuild is measured: the steel plant under upgrade.
BuildingView* recreatedView(ShownMap& shown) {
    return shown.map.getBuildingViews()[1];
}

void BM_ViewRecreate(benchmark::State& state) {
    if (!game().entered()) {
        state.SkipWithError("the war base did not enter");
        return;
    }
    ShownMap shown(0);
    BuildingView* view = recreatedView(shown);
    for (auto _ : state)
        view->recreate();
    state.counters["elements"] = static_cast<double>(countElements(view->getRootElem()));
}
BENCHMARK(BM_ViewRecreate)->Unit(benchmark::kMicrosecond);

// Peer: the view's own element tree, captured once after a rebuild, made
// again under the same parent with every text empty.
void BM_ViewRecreateEmptyTexts(benchmark::State& state) {
    if (!game().entered()) {
        state.SkipWithError("the war base did not enter");
        return;
    }
    ShownMap shown(0);
    BuildingView* view = recreatedView(shown);
    view->recreate();
    std::vector<TreeNode> nodes;
    captureTree(view->getRootElem(), -1, nodes);
    UIElement* parent = view->getRootElem()->getParent();
    UIElement* copy = nullptr;
    for (auto _ : state) {
        if (copy)
            copy->destroy();
        copy = buildTree(nodes, parent);
    }
    if (copy)
        copy->destroy();
    state.counters["elements"] = static_cast<double>(nodes.size());
}
BENCHMARK(BM_ViewRecreateEmptyTexts)->Unit(benchmark::kMicrosecond);

void BM_MapScene(benchmark::State& state) {
    if (!game().entered()) {
        state.SkipWithError("the war base did not enter");
        return;
    }
    ShownMap shown(static_cast<int>(state.range(0)));
    const std::shared_ptr<mtl::Device>& device = game().view.device();
    double cpu = 0.0, worst = 0.0;
    uint64_t draws = 0, frames = 0;
    for (auto _ : state) {
        for (int i = 0; i < 600; ++i) {
            const uint64_t before = device->count(mtl::Stat::DrawCalls);
            const auto start = std::chrono::steady_clock::now();
            game().frame();
            const double seconds = secondsSince(start);
            cpu += seconds;
            worst = std::max(worst, seconds);
            draws += device->count(mtl::Stat::DrawCalls) - before;
            ++frames;
        }
    }
    state.counters["frame_ms"] = cpu * 1000.0 / double(frames);
    state.counters["worst_frame_ms"] = worst * 1000.0;
    state.counters["draws_per_frame"] = double(draws) / double(frames);
    state.counters["game_sprites"] = static_cast<double>(vary::getNumObjects(kSpritesQueue));
}
BENCHMARK(BM_MapScene)->Arg(0)->Arg(1)->Arg(2)->Arg(4)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace war_base_map_bench
