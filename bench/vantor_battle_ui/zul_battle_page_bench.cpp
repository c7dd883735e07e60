// 600 frames of the base defence page's battle HUD over a running battle of
// 7 + 7 units on the started engine and game context, as shipped (the clock
// and the headquarters bar written only when what they show changes) and
// with both written every frame as an unguarded page would; peer in the same
// run: FreeType rendering the same two strings directly, glyph by glyph.
// Counters: the frame's time at the median, text renders per frame (the HUD
// texts whose string changed, plus the unguarded writes), and the
// microseconds of one engine text write against one FreeType string.
#include "TolmarEngine/native/ui/PagePrerequisites.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "bench/support/battle_bench_doubles.h"
#include "bench/support/battle_bench_setup.h"
#include "bench/support/bench_timing.h"
#include "bench/support/kru_battle_world.h"
#include "bench/support/smoke_size.h"
#include "bench/support/sole_world.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/UI/ZUL/ZULBattlePage.h"
#include "sources/Tools/UI/library/ui_library_progress_bar.h"
#include "sources/Tools/UI/ui_tools.h"

#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace zul_battle_page_bench {
namespace {

using battle::api::Battlefield;

constexpr int64_t kNow = 1767744000;
const int kFrames = bench_support::bySmoke(600, 20);
constexpr const char* kBattlePage = "ZULBattlePage_Bench";
constexpr const char* kClock = "__content.PanelTimer.Value";
constexpr const char* kBar = "__content.Health_0_Back.Current";
constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// The HUD's text size in pixels on the tablet screen.
constexpr int kTextSize = 17;

// The page, its start at hand.
class BenchZULPage : public battle::ui::ZULBattlePage {
public:
    void start() { _startBattle(); }
};
PageCreatorWithPacks<BenchZULPage> gBattlePage(kBattlePage);

class EmptyPage : public Page {};
PageCreatorOf<EmptyPage> gEmptyPage("ZULBenchEmptyPage");

struct Game : bench_support::KRUBattleWorld {
    Game() : KRUBattleWorld(kNow) { battle::api::BattleContext::get()->load(&feature, rosterAttack()); }
};

Game& game() {
    return bench_support::soleWorld<Game>();
}

void settle(int frames) {
    for (int i = 0; i < frames; ++i)
        game().frame();
}

UIElement* hudElement(const char* path) {
    const auto* page = dynamic_cast<BasePage*>(page_manager::getCurrentPage());
    return page && page->getRoot() ? page->getRoot()->getChildByPath(path) : nullptr;
}

void collectTexts(UIElement* element, std::vector<UIElement*>& texts) {
    if (element->hasProp<UIPText>())
        texts.push_back(element);
    for (UIElement* child = element->getFirstChild(); child; child = child->getNext())
        collectTexts(child, texts);
}

// The battle page with its battle HUD in and the battle running.
bool openBattleHUD() {
    page_manager::gotoPage(kBattlePage, Page::Params(gameAPI::context::Mode::Attack));
    settle(bench_support::bySmoke(60, 5));
    auto* page = dynamic_cast<BenchZULPage*>(page_manager::getCurrentPage());
    if (!page || !Battlefield::findDefaultInstance())
        return false;
    page->start();
    // The veil's wait, then half a second of hide and a second of show.
    for (int i = 0;
         i < 600 && Battlefield::findDefaultInstance()->getState() != battle::api::BattleState::Running; ++i)
        game().frame();
    return Battlefield::findDefaultInstance()->getState() == battle::api::BattleState::Running;
}

// The unguarded writes' time over their count, for the peer's row.
double gEngineUsPerRender = 0.0;

void runPage(benchmark::State& state) {
    const bool guarded = state.range(0) != 0;
    if (!game().entered() || !openBattleHUD()) {
        state.SkipWithError("the battle HUD did not come in");
        return;
    }
    std::vector<UIElement*> texts;
    collectTexts(hudElement("__content"), texts);
    std::vector<std::string> shown(texts.size());
    UIElement* clock = hudElement(kClock);
    UIElement* bar = hudElement(kBar);
    std::vector<double> frames;
    uint64_t renders = 0;
    uint64_t writes = 0;
    double writeSeconds = 0.0;
    for (auto _ : state) {
        for (int i = 0; i < kFrames; ++i) {
            for (size_t t = 0; t < texts.size(); ++t)
                shown[t] = texts[t]->getProp<UIPText>()->getText();
            const auto start = std::chrono::steady_clock::now();
            game().frame();
            if (!guarded) {
                // What the page writes every frame without the guard.
                const auto writeStart = std::chrono::steady_clock::now();
                const Battlefield* battlefield = Battlefield::findDefaultInstance();
                ui_tools::changeText(
                    clock, ui_tools::timeToClockString(int64_t(battlefield->getTimeLeft()), false).data());
                int current = 0;
                int maximum = 0;
                Battlefield::findDefaultInstance()->getPower(battle::Team::Left, current, maximum);
                ui_lib::progress_bar::setValue(uint64_t(std::max(current, 0)), uint64_t(std::max(maximum, 0)),
                                               bar);
                writeSeconds += bench_support::secondsSince(writeStart);
                writes += 2;
                renders += 2;
            }
            frames.push_back(bench_support::secondsSince(start));
            for (size_t t = 0; t < texts.size(); ++t)
                renders += texts[t]->getProp<UIPText>()->getText() != shown[t];
        }
    }
    std::sort(frames.begin(), frames.end());
    state.counters["frame_p50_ms"] = frames[frames.size() / 2] * 1000.0;
    state.counters["text_renders_per_frame"] = double(renders) / double(frames.size());
    if (writes > 0) {
        gEngineUsPerRender = writeSeconds * 1e6 / double(writes);
        state.counters["engine_us_per_render"] = gEngineUsPerRender;
    }
    page_manager::gotoPage("ZULBenchEmptyPage", Page::Params());
    settle(5);
}

void BM_ZULBattleHUDFrames(benchmark::State& state) {
    runPage(state);
}
BENCHMARK(BM_ZULBattleHUDFrames)
    ->ArgName("guard")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The peer: the clock and the bar's label laid out and rendered by FreeType.
void BM_FreeTypeHUDStrings(benchmark::State& state) {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) || FT_New_Face(library, kFontPath, 0, &face)) {
        state.SkipWithError("no FreeType face");
        return;
    }
    FT_Set_Pixel_Sizes(face, 0, kTextSize);
    const std::u32string strings[] = {U"59:41", U"440/440"};
    uint64_t rendered = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (const std::u32string& text : strings) {
            for (char32_t c : text) {
                if (!FT_Load_Char(face, c, FT_LOAD_RENDER))
                    benchmark::DoNotOptimize(face->glyph->bitmap.buffer);
            }
            ++rendered;
        }
    }
    const double usPerString =
        bench_support::secondsSince(start) * 1e6 / double(std::max<uint64_t>(rendered, 1));
    state.counters["us_per_string"] = usPerString;
    if (gEngineUsPerRender > 0.0)
        state.counters["engine_over_freetype"] = gEngineUsPerRender / usPerString;
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}
BENCHMARK(BM_FreeTypeHUDStrings)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace zul_battle_page_bench
