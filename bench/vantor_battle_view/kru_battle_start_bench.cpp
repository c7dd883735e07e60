// The start of a KRU battle on the view, with every pack on local disk,
// beside a peer in the same run:
//   BM_KRUBattleStart     a KRU view of country 5 made, inited and given 2 × 30
//                         squads (tanks and infantry), frames run until every
//                         squad's figures are built: ms_to_loaded (onInited
//                         to isLoaded), packs and atlases (what was loaded);
//                         the packs are unloaded again between iterations;
//   BM_LibpngAtlasDecode  libpng decoding the same atlases' PNG files into
//                         RGBA: ms, with start_vs_libpng.
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/platform.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "bench/support/bench_timing.h"
#include "bench/support/unit_stats_config.h"
#include "bench/vantor_battle_view/battle_view_engine.h"
#include "sources/CommonApi/Feature/Feature.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Proxy/Units/SquadTranslator.h"
#include "sources/Features/Battle/View/KRU/KRUBattlefieldView.h"
#include "sources/Features/Battle/View/Units/SquadView.h"
#include "sources/Features/Battle/View/battle_view_params.h"
#include "sources/Tools/Packs/PacksManager.h"
#include "tests/support/base/paths.h"

#include <benchmark/benchmark.h>
#include <png.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using battle::view::KRUBattlefieldView;
using bench_support::secondsSince;
using Name = gameAPI::Unit::Name;

constexpr int kSquadsPerSide = 30;
constexpr int kCountry = 5;
constexpr float kFrame = 1.0f / 60.0f;
constexpr double kLoadLimitSeconds = 30.0;

double gStartSeconds = 0.0;

// The feature a battle context is loaded for; it takes no part here.
class QuietFeature : public gameAPI::AttackingFeature {
public:
    Type getType() const override { return Type::Campaign; }
    void fillBattleContext(battle::api::AttackContext&) override {}
    void onBattleFinished(const battle::api::FinishInfo&) override {}
    void getBattleReward(gameAPI::Reward&) override {}
    void saveFormation(const std::vector<std::pair<uint32_t, uint32_t>>&,
                       const std::vector<std::pair<uint32_t, uint32_t>>&) override {}
    std::vector<int32_t> getSpecialIds() const override { return {}; }

protected:
    bool _load(const proto_vantor::OwnerEnterResponse&) override { return true; }
};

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

// The engine with the unit stats, the packs of the checkout's data and a
// battle context of country 5 loaded.
struct StartScene {
    StartScene() {
        config::init();
        bench_support::installUnitStatsConfig();
        // The pack loader's worker opens a loading context beside the renderer.
        platform::install::createLoadingContext([] { return true; });
        PacksManager::init();
        battle::api::AttackContext attack;
        attack.country = gameAPI::Country(kCountry);
        battle::api::BattleContext::get()->load(&feature, attack);
        for (int uid = 1; uid <= 2 * kSquadsPerSide; ++uid)
            squads.push_back(std::make_unique<BenchSquad>(uid));
    }
    ~StartScene() {
        battle::view::destroyBattlefieldView();
        battle::api::BattleContext::get()->reset();
        PacksManager::shutdown();
        config::shutdown();
    }

    battle_view_bench::StartedEngine engine{1024, 768};
    QuietFeature feature;
    std::vector<std::unique_ptr<BenchSquad>> squads;
};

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
    StartScene scene;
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
