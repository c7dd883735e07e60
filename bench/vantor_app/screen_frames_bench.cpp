// The game's screens frame by frame as a device draws them. Each screen is
// reached by its committed tour on its owner, in-process through the real
// host, shell, engine and game root against the loopback fixture server; the
// frames before its window are recorded unshaded, and from a few frames
// before it every frame is rasterized on one raster thread. BM_ScreenFrames
// draws each frame only where it changed; its peer BM_FullRedraw draws the
// same frames whole. cpu_ms_per_frame is the process's CPU time over the
// window's frames, less the time taken to read them; BM_ScreenFrames's
// damaged_fraction is the part of the pixels of the passes' targets drawn
// again over them; BM_FullRedraw's unlike_frames counts the frames whose
// bytes differ from BM_ScreenFrames's. That is a count, not a failure: a
// play whose frames take longer can show what arrives asynchronously a
// frame later.
// The popup's first frame captures the page and blurs it at 35 % of the
// screen, kept as a texture; the others scale the popup in over the kept
// picture, two thirds of the pixels drawn again. Measured on one core of a
// busy machine, least of three, CPU ms a frame, damage-only / full:
// mode_map 0.19 / 1.7, popup 15 / 26, battle_kru 2.3 / 38, fight 4.2 / 20
// (0.21), enter_base_typical 5.4 / 22 (0.24: some two hundred dust puffs
// of the buildings being upgraded, translucent and turned, each changing
// every frame, drawn over one another inside their damage into the map's
// render target, a ninth of a whole frame's fragments at twice their cost;
// the ground under them is copied from a base). BM_DamageMarking/war_base
// is that window again, /on drawn only where it changed and /off whole, in
// one run: /off reports on_vs_off, the CPU time of a frame of /on over its
// own.
#include "TolmarEngine/ios/app/TolmarMTKView.h"
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/graphics/render/MT/MetalView.h"
#include "VantorApp/VantorAppDelegate.h"
#include "bench/support/smoke_size.h"
#include "platform/host/host.h"
#include "platform/metal/device.h"
#include "platform/testing/reset_all.h"
#include "sources/root.h"
#include "tests/support/base/paths.h"
#include "tests/support/engine/fixture_server.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace screen_frames_bench {
namespace {

struct Screen {
    const char* name;
    // A file of tests/fixtures/tours, and its owner of tests/fixtures/owner.
    const char* tour;
    const char* owner;
    // The frames measured, [first, last), ten a second.
    long first, last;
};

// The frames rasterized before the window, so that its first frame has
// frames before it to differ from.
constexpr long kWarmUp = 3;
// A smoke run measures this many frames of each window.
constexpr long kSmokeFrames = 2;

const Screen kScreens[] = {
    // The mode map of the typical base once loaded, its banners animating.
    {"mode_map", "home.touches", "enter_base_typical", 45, 68},
    // The mission's popup, opened by its card's "Attack" at 11 s: its show
    // animation, from its first frame (the page behind it blurred) to the
    // end of its scale-in.
    {"popup", "battle_kru.touches", "battle_kru", 111, 116},
    // The battle page before the fight: the units placed, the army panel up.
    {"battle_kru", "battle_kru.touches", "battle_kru", 170, 195},
    // The fight, from "To battle!" at 21 s.
    {"fight", "battle_kru.touches", "battle_kru", 240, 270},
    // The war base under its HUD, opened by its banner at 87 s.
    {"enter_base_typical", "home.touches", "enter_base_typical", 895, 915},
};

// The deployment's settings the tours run with.
constexpr const char* kRandomSeed = "7";
constexpr const char* kBattleSeed = "7";
constexpr const char* kAdNetworks = "Unity,AdMob,Tapligh,Facebook,AppLovin,Appodeal,Yandex,Telegram,VK,Gamepush";
const std::vector<std::string> kCampaignPacks = {"campaign", "region_france", "region_tutorial_1", "iri_slides"};

// The window of the run in progress.
struct Window {
    long first = 0, last = 0;
    bool damageOnly = true;
    double cpuAtFirst = -1, cpuAtLast = -1;
    // The device's chain_pixels and redrawn_chain_pixels at the window's
    // first frame, then over the window.
    uint64_t chainPixels = 0, redrawnPixels = 0;
    // A digest of each frame of the window as presented, and the CPU time
    // taken to read them.
    std::vector<uint64_t> frames;
    double readingMs = 0;
};
Window gWindow;
// By screen: the digests of its frames drawn only where they changed.
std::map<std::string, std::vector<uint64_t>> gDamagedFrames;

double processCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// FNV-1a over the bytes of the frame presented last; 0 without one.
uint64_t lastFrameDigest() {
    const auto* view = dynamic_cast<TolmarMTKView*>(MetalView::get());
    const std::shared_ptr<mtl::Texture> frame = view ? view->mtkView()->lastPresentedTexture() : nullptr;
    if (!frame)
        return 0;
    std::vector<uint8_t> bytes(size_t(frame->width()) * frame->height() * 4);
    frame->getBytes(bytes.data(), size_t(frame->width()) * 4, {0, 0, frame->width(), frame->height()}, 0);
    uint64_t digest = 0xcbf29ce484222325ull;
    for (const uint8_t byte : bytes)
        digest = (digest ^ byte) * 0x100000001b3ull;
    return digest;
}

void watchFrame(float) {
    const long frame = host::testing::headlessFrame();
    // The frame before this one, drawn in the window.
    if (frame > gWindow.first && frame <= gWindow.last) {
        const double start = processCpuMs();
        gWindow.frames.push_back(lastFrameDigest());
        gWindow.readingMs += processCpuMs() - start;
    }
    if (frame == gWindow.first - kWarmUp) {
        const std::shared_ptr<mtl::Device>& device = MetalView::get()->device();
        device->setMode(mtl::Device::Mode::Rasterize);
        device->setDrawsDamageOnly(gWindow.damageOnly);
    }
    if (frame == gWindow.first) {
        const std::shared_ptr<mtl::Device>& device = MetalView::get()->device();
        gWindow.cpuAtFirst = processCpuMs();
        gWindow.chainPixels = device->count(mtl::Stat::ChainPixels);
        gWindow.redrawnPixels = device->count(mtl::Stat::RedrawnChainPixels);
    }
    if (frame == gWindow.last) {
        const std::shared_ptr<mtl::Device>& device = MetalView::get()->device();
        gWindow.cpuAtLast = processCpuMs();
        gWindow.chainPixels = device->count(mtl::Stat::ChainPixels) - gWindow.chainPixels;
        gWindow.redrawnPixels = device->count(mtl::Stat::RedrawnChainPixels) - gWindow.redrawnPixels;
    }
}

void init() {
    root::init();
    vary::addHandler(watchFrame, 0);
}

void shutdown() {
    vary::removeHandler(watchFrame);
    root::shutdown();
}

// The server time the owner file names on its "# server-time: " line.
std::optional<int64_t> ownerServerTime(const std::string& owner) {
    constexpr std::string_view kHeader = "# server-time: ";
    std::ifstream in(test_support::sourceDir() + "/tests/fixtures/owner/" + owner + ".textproto");
    for (std::string line; std::getline(in, line) && line.starts_with("#");)
        if (line.starts_with(kHeader))
            return std::stoll(line.substr(kHeader.size()));
    return std::nullopt;
}

// Plays the screen's tour to the end of its window; false with `error` set
// when the run could not start or did not reach it.
bool play(const Screen& screen, bool damageOnly, std::string& error) {
    test_support::FixtureServer server;
    const std::optional<int64_t> time = ownerServerTime(screen.owner);
    if (!time || !server.start() || !server.offerContent(kCampaignPacks) ||
        !server.scenario(std::string(screen.owner) + ".textproto") || !server.setServerTime(*time)) {
        error = "the fixture server did not start on the owner";
        return false;
    }
    const std::filesystem::path dir = test_support::makeTempDir("vantor-screen-");
    std::filesystem::create_directory_symlink(test_support::sourceDir() + "/data", dir / "data");

    platform::testing::resetAll();
    root::Settings settings;
    settings.serverHost = "127.0.0.1:" + std::to_string(server.port()) + "/";
    settings.signingKey = test_support::kTestSigningKey;
    settings.caFile = server.caFile();
    settings.randomSeed = kRandomSeed;
    settings.battleSeed = kBattleSeed;
    settings.adNetworkNames = kAdNetworks;
    settings.adMediationProvider = "max";
    settings.rasterThreads = "1";
    root::configure(settings);

    const long last = bench_support::bySmoke(screen.last, screen.first + kSmokeFrames);
    gWindow = Window{};
    gWindow.first = screen.first;
    gWindow.last = last;
    gWindow.damageOnly = damageOnly;
    host::Options options;
    options.headless = true;
    options.fixedStep = 0.1;
    options.profile = "tablet-1x";
    options.homeDir = (dir / "home").string();
    options.bundleDir = dir.string();
    options.touchesFile = test_support::sourceDir() + "/tests/fixtures/tours/" + screen.tour;
    options.frames = int(last + 1);
    options.recordUnsavedFrames = true;
    mtl::setDefaultRasterThreads(1);
    static constexpr VantorViewController::GameHooks kHooks{init, shutdown};
    const int status = host::run(options, {"org.example.vantor", {}, {{"Loading", "Loading"}}},
                                 [] { return std::make_unique<VantorAppDelegate>(kHooks); });
    root::configure({});
    platform::testing::resetAll();
    std::filesystem::remove_all(dir);
    if (status != 0 || gWindow.cpuAtFirst < 0 || gWindow.cpuAtLast < 0) {
        error = "the tour ended before the window's last frame (status " + std::to_string(status) + ")";
        return false;
    }
    return true;
}

// The CPU ms of a frame of the window; 0 when it did not run.
double screenFrames(benchmark::State& state, const Screen& screen, bool damageOnly) {
    double cpuMs = 0;
    long frames = 0, unlike = 0;
    uint64_t chainPixels = 0, redrawnPixels = 0;
    for (auto _ : state) {
        std::string error;
        if (!play(screen, damageOnly, error)) {
            state.SkipWithError(error.c_str());
            return 0;
        }
        cpuMs += gWindow.cpuAtLast - gWindow.cpuAtFirst - gWindow.readingMs;
        frames += gWindow.last - gWindow.first;
        chainPixels += gWindow.chainPixels;
        redrawnPixels += gWindow.redrawnPixels;
        if (gWindow.frames.size() != size_t(gWindow.last - gWindow.first) ||
            std::count(gWindow.frames.begin(), gWindow.frames.end(), 0u) != 0) {
            state.SkipWithError("the window's frames could not be read");
            return 0;
        }
        if (damageOnly) {
            gDamagedFrames[screen.name] = gWindow.frames;
            continue;
        }
        const auto damaged = gDamagedFrames.find(screen.name);
        if (damaged != gDamagedFrames.end() && damaged->second.size() == gWindow.frames.size())
            for (size_t i = 0; i < gWindow.frames.size(); ++i)
                unlike += gWindow.frames[i] != damaged->second[i] ? 1 : 0;
    }
    state.counters["cpu_ms_per_frame"] = cpuMs / double(frames);
    if (damageOnly)
        state.counters["damaged_fraction"] = chainPixels ? double(redrawnPixels) / double(chainPixels) : 0;
    else
        state.counters["unlike_frames"] = double(unlike);
    return cpuMs / double(frames);
}

// The CPU ms of a frame of BM_DamageMarking/war_base/on.
double gDamagedWarBaseMs = 0;

[[maybe_unused]] const bool kRegistered = [] {
    for (const Screen& screen : kScreens)
        for (const bool damageOnly : {true, false})
            benchmark::RegisterBenchmark(
                (std::string(damageOnly ? "BM_ScreenFrames/" : "BM_FullRedraw/") + screen.name).c_str(),
                [&screen, damageOnly](benchmark::State& state) { screenFrames(state, screen, damageOnly); })
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
    const Screen& warBase = *std::find_if(std::begin(kScreens), std::end(kScreens), [](const Screen& screen) {
        return std::string_view(screen.name) == "enter_base_typical";
    });
    for (const bool damageOnly : {true, false})
        benchmark::RegisterBenchmark(damageOnly ? "BM_DamageMarking/war_base/on"
                                                : "BM_DamageMarking/war_base/off",
                                     [&warBase, damageOnly](benchmark::State& state) {
                                         const double ms = screenFrames(state, warBase, damageOnly);
                                         if (damageOnly)
                                             gDamagedWarBaseMs = ms;
                                         else if (ms > 0 && gDamagedWarBaseMs > 0)
                                             state.counters["on_vs_off"] = gDamagedWarBaseMs / ms;
                                     })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
} // namespace screen_frames_bench
