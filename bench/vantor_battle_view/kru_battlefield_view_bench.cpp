// The KRU battlefield view under load, each beside a peer in the same run:
//   BM_KRUBusyFrame       30 squads a side (tanks and infantry by turns) of a
//                         seeded battle on the test line, told to the KRU
//                         view by the real translator, drawn at 1024 × 768 on
//                         the software device: per frame over 4 s of the
//                         fight after 1 s of approach, p50 and p95 in ms of
//                         the battle logic, of queues 19, 20 and 27 (each
//                         from a mark first in its queue to the next) and of
//                         the raster; figures, sprites (visible at 3 s),
//                         effects and projectiles (the most at once), deaths;
//   BM_KRUBusyFrameSdl2   SDL2's software renderer drawing the same sprite
//                         rectangles: ms, with raster_vs_sdl;
//   BM_EmptyFrame         the engine's own frame with nothing on it: ms,
//                         with busy_vs_empty;
//   BM_KRUBattleStart     with every pack on local disk, a KRU view of country 5 made, inited and given 2 ×
//   30
//                         squads (tanks and infantry), frames run until every
//                         squad's figures are built: ms_to_loaded (onInited
//                         to isLoaded), packs and atlases (what was loaded);
//                         the packs are unloaded again between iterations;
//   BM_LibpngAtlasDecode  libpng decoding the same atlases' PNG files into
//                         RGBA: ms, with start_vs_libpng.
#include "TolmarEngine/native/app.h"
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/math/math_common.h"
#include "TolmarEngine/native/platform.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "bench/support/battle_bench_doubles.h"
#include "bench/support/battle_bench_setup.h"
#include "bench/support/bench_timing.h"
#include "bench/support/smoke_size.h"
#include "bench/vantor_battle_view/battle_view_engine.h"
#include "bench/vantor_battle_view/sprite_list_peer.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Proxy/BattlefieldAPITranslator.h"
#include "sources/Features/Battle/Proxy/Units/SquadTranslator.h"
#include "sources/Features/Battle/View/Effects/Effect.h"
#include "sources/Features/Battle/View/KRU/KRUBattlefieldView.h"
#include "sources/Features/Battle/View/Units/SquadView.h"
#include "sources/Features/Battle/View/battle_view_params.h"
#include "sources/Tools/Packs/PacksManager.h"
#include "tests/support/base/paths.h"
#include "tests/support/battle/line_battlefield.h"

#include <benchmark/benchmark.h>
#include <png.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace kru_battlefield_view_bench {
namespace {

using battle::view::KRUBattlefieldView;
using bench_support::secondsSince;
using Name = gameAPI::Unit::Name;
using battle::api::Battlefield;
using battle::view::Effect;

constexpr int kSquadsPerSide = 30;
constexpr int kCountry = 5;
constexpr float kFrame = 1.0f / 60.0f;
constexpr double kLoadLimitSeconds = 30.0;

double gStartSeconds = 0.0;

// The view's draws: a fixed sequence in place of the platform's generator.
uint32_t gDraws = 0;
uint32_t scriptedRandom() {
    return gDraws = gDraws * 1664525u + 1013904223u;
}

// A squad as the translators show one: tanks and infantry by turns.
class BenchSquad : public battle::proxy::SquadTranslator {
public:
    explicit BenchSquad(int uid) : mUid(uid) {}
    int getUid() const override { return mUid; }
    battle::Team getTeam() const override { return mUid % 2 ? battle::Team::Left : battle::Team::Right; }
    Name getName() const override { return (mUid / 2) % 2 ? Name::UssrInfantry : Name::T34; }
    gameAPI::Unit::Tier getTier() const override { return gameAPI::Unit::Tier(0); }
    int getLevel() const override { return 1; }
    int getModeValue() const override { return 0; }
    std::vector<gameAPI::AbilityType> getAbilityTypes() const override { return {}; }

private:
    int mUid;
};

// The engine with the fighting configs, the packs of the checkout's data and a
// battle context of country 5 loaded.
struct Scene {
    Scene() {
        config::init();
        bench_support::installFightingConfigs();
        // The pack loader's worker opens a loading context beside the renderer.
        platform::install::createLoadingContext([] { return true; });
        PacksManager::init();
        battle::api::AttackContext attack;
        attack.country = gameAPI::Country(kCountry);
        battle::api::BattleContext::get()->load(&feature, attack);
        for (int uid = 1; uid <= 2 * kSquadsPerSide; ++uid)
            squads.push_back(std::make_unique<BenchSquad>(uid));
    }
    ~Scene() {
        battle::view::destroyBattlefieldView();
        battle::api::BattleContext::get()->reset();
        PacksManager::shutdown();
        config::shutdown();
    }

    battle_view_bench::StartedEngine engine{1024, 768};
    bench_support::QuietFeature feature;
    std::vector<std::unique_ptr<BenchSquad>> squads;
};

// The busy frame's battle: 30 units a side on the test line, close enough to
// fight at once, on a manager of its own; the translator tells the view.
struct BusyBattle {
    explicit BusyBattle(KRUBattlefieldView& view) {
        for (int queue : {Battlefield::kBattleQueue, Battlefield::kPauseQueue, Battlefield::kPauseViewQueue})
            manager.createQueue(queue, {4096, 0.01f, 0.05f, "busy_frame_battle_queue"});
        field = std::make_unique<battle_test::LineBattlefield>();
        field->getRandom().seed(1);
        Battlefield::setDefaultInstance(field.get());
        field->init(&context, &manager, 90);
        field->setSpeed(true, true, 1);
        translator = std::make_unique<battle::proxy::BattlefieldAPITranslator>(*field);
        field->addListener(translator.get());
        translator->addListener(&view);
        for (int i = 0; i < kSquadsPerSide; ++i)
            for (battle::Team team : {battle::Team::Left, battle::Team::Right}) {
                const bool left = team == battle::Team::Left;
                const Name name = i % 2 ? (left ? Name::UssrInfantry : Name::Stg44Soldiers)
                                        : (left ? Name::T34 : Name::PanzerIv);
                gameAPI::Unit model;
                model.init(name, gameAPI::Unit::Tier::Rare, 10, true);
                model.setUID(uint32_t(1000 + 2 * i + (left ? 0 : 1)));
                const float x = left ? 110.0f + float(i % 10) * 6.0f : 290.0f - float(i % 10) * 6.0f;
                field
                    ->createUnit(team, gameAPI::EquippedUnitWithState(model), x,
                                 20.0f + float(i / 10) * 25.0f, -1)
                    ->start(nullptr, false);
            }
        field->start();
    }
    ~BusyBattle() {
        translator.reset();
        Battlefield::destroy(field.release());
    }

    VaryManager manager;
    battle::api::BattleContext context;
    std::unique_ptr<battle_test::LineBattlefield> field;
    std::unique_ptr<battle::proxy::BattlefieldAPITranslator> translator;
};

// Notes the time at which its queue reaches it.
class Mark : public Vary {
public:
    bool update(float) override {
        at = std::chrono::steady_clock::now();
        return true;
    }
    std::chrono::steady_clock::time_point at;
};

double percentile(std::vector<double> values, double share) {
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(share * double(values.size())))];
}

bool isProjectile(Effect::Type type) {
    using T = Effect::Type;
    return type == T::BigBulletProjectile || type == T::SmallBulletProjectile ||
           type == T::RocketProjectile || type == T::FlameProjectile || type == T::MedicProjectile ||
           type == T::ZarinProjectile;
}

// The smoke run's frames still reach the fight after the approach.
constexpr int kWarmUpFrames = 60;
const int kBusyFrames = bench_support::bySmoke(240, 30);
const int kSnapshotFrame = bench_support::bySmoke(180, 75);
// Queues before 19 and after 27 whose marks close the view queues' parts.
constexpr int kFirstMarkQueue = 18;
constexpr int kLastMarkQueue = 28;

std::vector<sprite_list_peer::Rect> gBusySprites;
double gBusyRasterSeconds = 0.0;
double gBusyFrameSeconds = 0.0;

void BM_KRUBusyFrame(benchmark::State& state) {
    Scene scene;
    render::get()->getCamera2D().setPosition({0.0f, 0.0f});
    Mark first, effects, pause, last;
    vary::createQueue(kFirstMarkQueue, {4, 0.01f, 0.05f, "BENCH_MARK_QUEUE"});
    vary::createQueue(kLastMarkQueue, {4, 0.01f, 0.05f, "BENCH_MARK_QUEUE"});
    for (auto _ : state) {
        math::setRandomSource(&scriptedRandom);
        gDraws = 12345;
        battle::view::params::init(battle::view::params::kKRU);
        auto* view = new KRUBattlefieldView(UIElement::getScreen());
        battle::view::setBattlefieldView(view);
        vary::add(&first, kFirstMarkQueue);
        vary::add(&effects, Effect::kEffectsQueue);
        vary::add(&pause, Effect::kPauseQueue);
        vary::add(&last, kLastMarkQueue);
        auto battle = std::make_unique<BusyBattle>(*view);
        view->onInited();
        view->onStarted();
        const auto loading = std::chrono::steady_clock::now();
        while (!view->isLoaded() && secondsSince(loading) < kLoadLimitSeconds)
            vary::update(0.0f);
        std::vector<double> logic, q19, q20, q27, raster, whole;
        size_t mostEffects = 0, mostProjectiles = 0;
        for (int frame = 0; frame < kWarmUpFrames + kBusyFrames; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            battle->manager.update(kFrame);
            const double logicSeconds = secondsSince(start);
            vary::update(kFrame);
            const auto drawStart = std::chrono::steady_clock::now();
            scene.engine.view().frame([] { app::draw(); });
            if (frame < kWarmUpFrames)
                continue;
            logic.push_back(logicSeconds);
            q19.push_back(std::chrono::duration<double>(effects.at - first.at).count());
            q20.push_back(std::chrono::duration<double>(pause.at - effects.at).count());
            q27.push_back(std::chrono::duration<double>(last.at - pause.at).count());
            raster.push_back(secondsSince(drawStart));
            whole.push_back(secondsSince(start));
            const auto live = battle::view::effects_testing::runList(false);
            mostEffects =
                std::max(mostEffects, live.size() + battle::view::effects_testing::runList(true).size());
            mostProjectiles = std::max(mostProjectiles,
                                       size_t(std::count_if(live.begin(), live.end(), [](const auto& entry) {
                                           return isProjectile(entry.type);
                                       })));
            if (frame == kSnapshotFrame)
                gBusySprites = sprite_list_peer::visibleSprites();
        }
        int figures = 0, deaths = 0;
        for (const auto& squad : view->getSquadViews()) {
            figures += squad->getTotalUnits();
            deaths += squad->isDead() ? 1 : 0;
        }
        for (Mark* mark : {&first, &effects, &pause, &last})
            vary::remove(mark);
        battle::view::destroyBattlefieldView();
        battle.reset();
        PacksManager::get()->applyPackStates(false);
        math::setRandomSource(nullptr);
        gBusyRasterSeconds = percentile(raster, 0.5);
        gBusyFrameSeconds = percentile(whole, 0.5);
        for (const auto& [name, values] :
             {std::pair{"logic", &logic}, std::pair{"q19", &q19}, std::pair{"q20", &q20},
              std::pair{"q27", &q27}, std::pair{"raster", &raster}, std::pair{"frame", &whole}}) {
            state.counters[std::string(name) + "_p50_ms"] = percentile(*values, 0.5) * 1e3;
            state.counters[std::string(name) + "_p95_ms"] = percentile(*values, 0.95) * 1e3;
        }
        state.counters["figures"] = figures;
        state.counters["sprites"] = double(gBusySprites.size());
        state.counters["effects"] = double(mostEffects);
        state.counters["projectiles"] = double(mostProjectiles);
        state.counters["deaths"] = deaths;
    }
    vary::removeQueue(kFirstMarkQueue);
    vary::removeQueue(kLastMarkQueue);
}
BENCHMARK(BM_KRUBusyFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_KRUBusyFrameSdl2(benchmark::State& state) {
    if (gBusySprites.empty()) {
        state.SkipWithError("run with BM_KRUBusyFrame first: it lists the sprites");
        return;
    }
    sprite_list_peer::Timing sdl;
    if (!sprite_list_peer::drawWithSdl(state, gBusySprites, sdl))
        return;
    state.counters["ms"] = sdl.seconds * 1e3;
    state.counters["raster_vs_sdl"] = gBusyRasterSeconds / sdl.seconds;
}
BENCHMARK(BM_KRUBusyFrameSdl2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EmptyFrame(benchmark::State& state) {
    battle_view_bench::StartedEngine engine{1024, 768};
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        vary::update(kFrame);
        engine.view().frame([] { app::draw(); });
        seconds += secondsSince(start);
    }
    const double empty = bench_support::perIteration(state, seconds);
    state.counters["ms"] = empty * 1e3;
    if (empty > 0.0 && gBusyFrameSeconds > 0.0)
        state.counters["busy_vs_empty"] = gBusyFrameSeconds / empty;
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

// Every pack the started view and its squads wanted.
std::vector<String> startPacks(const KRUBattlefieldView& view) {
    std::vector<String> packs = view.getPacks();
    for (const auto& squad : view.getSquadViews()) {
        const std::vector<String> own =
            battle::view::SquadView::getPacks(squad->getName(), 1, true, false, nullptr);
        packs.insert(packs.end(), own.begin(), own.end());
    }
    std::sort(packs.begin(), packs.end());
    packs.erase(std::unique(packs.begin(), packs.end()), packs.end());
    return packs;
}

// The PNG atlases of those packs in the checkout's data.
std::vector<std::string> atlasFiles(const std::vector<String>& packs) {
    std::vector<std::string> files;
    const std::filesystem::path root = test_support::sourceDir() + "/data/packs/features";
    for (const String& pack : packs) {
        const std::filesystem::path folder = root / pack.data();
        if (!std::filesystem::is_directory(folder))
            continue;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().extension() == ".png")
                files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::string> gAtlases;

void BM_KRUBattleStart(benchmark::State& state) {
    Scene scene;
    double seconds = 0.0;
    size_t packs = 0;
    for (auto _ : state) {
        battle::view::params::init(battle::view::params::kKRU);
        auto* view = new KRUBattlefieldView(UIElement::getScreen());
        battle::view::setBattlefieldView(view);
        const auto start = std::chrono::steady_clock::now();
        view->onInited();
        for (const auto& squad : scene.squads)
            view->onCreateSquad(*squad, 100, 0.0f, 0.0f);
        while (!view->isLoaded() && secondsSince(start) < kLoadLimitSeconds) {
            vary::update(kFrame);
            std::this_thread::yield();
        }
        seconds += secondsSince(start);
        if (!view->isLoaded()) {
            state.SkipWithError("the squads' figures were never built");
            break;
        }
        const std::vector<String> wanted = startPacks(*view);
        packs = wanted.size();
        gAtlases = atlasFiles(wanted);
        battle::view::destroyBattlefieldView();
        // Nobody wants them now: the next start loads them again.
        PacksManager::get()->applyPackStates(false);
    }
    gStartSeconds = bench_support::perIteration(state, seconds);
    state.counters["ms_to_loaded"] = gStartSeconds * 1e3;
    state.counters["packs"] = double(packs);
    state.counters["atlases"] = double(gAtlases.size());
}
BENCHMARK(BM_KRUBattleStart)->Unit(benchmark::kMillisecond);

// One PNG file decoded to RGBA by libpng's own reader; false when it fails.
bool decode(const std::string& path, std::vector<uint8_t>& pixels) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    image.format = PNG_FORMAT_RGBA;
    pixels.resize(PNG_IMAGE_SIZE(image));
    const bool read = png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return read;
}

void BM_LibpngAtlasDecode(benchmark::State& state) {
    if (gAtlases.empty()) {
        state.SkipWithError("run with BM_KRUBattleStart first: it lists the atlases");
        return;
    }
    std::vector<uint8_t> pixels;
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (const std::string& file : gAtlases)
            if (!decode(file, pixels)) {
                state.SkipWithError(("libpng could not read " + file).c_str());
                return;
            }
        seconds += secondsSince(start);
        benchmark::DoNotOptimize(pixels.data());
    }
    const double peer = bench_support::perIteration(state, seconds);
    state.counters["ms"] = peer * 1e3;
    if (peer > 0.0 && gStartSeconds > 0.0)
        state.counters["start_vs_libpng"] = gStartSeconds / peer;
}
BENCHMARK(BM_LibpngAtlasDecode)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace kru_battlefield_view_bench
