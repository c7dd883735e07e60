// Building a standard popup frame (skin, paper, header, close cross, 6
// labelled buttons and 20 texts) and destroying it again. Rows:
//   BM_FrameByLibrary   the UI library's builders;
//   BM_FrameByEngine    the peer: the same tree, props and texts made by
//                       direct engine calls, with library_vs_engine =
//                       library / engine.
// Both report texts_rendered per build. Run from the source tree, whose data
// folder has the placeholder UI atlas, the strings and the font list.
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScaledBg.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/elems/props/UIPTouchWall.h"
#include "bench/support/bench_timing.h"
#include "bench/support/ui_library_world.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_texts.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace ui_library_bench {
namespace {

constexpr int kTexts = 20;
constexpr int kButtons = 6;
const char* const kLabels[kButtons] = {"IDS_COMMON_BUTTON_OK",
                                       "IDS_COMMON_BUTTON_CANCEL",
                                       "IDS_COMMON_BUTTON_CONTINUE",
                                       "IDS_RETRY",
                                       "IDS_OK",
                                       "IDS_CANCEL"};

double gLibrarySeconds = 0.0;

using bench_support::secondsSince;

UIElement* libraryFrame() {
    UIElement* skin = ui_lib::skin::createSmall(1);
    skin->addChild(ui_lib::paper::createInPopupWithBottom(skin));
    skin->addChild(ui_lib::header::create(skin, "IDS_DOWNLOAD_POPUP_TITLE"));
    skin->addChild(ui_lib::button::close(false));
    for (int i = 0; i < kButtons; ++i)
        skin->addChild(ui_lib::button::create("Button", ui_lib::button::Type::Normal,
                                              ui_lib::button::Color::Color0, kLabels[i], nullptr,
                                              {-250.0f + 100.0f * float(i), 190.0f}));
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = Font::Size::S17;
    for (int i = 0; i < kTexts; ++i)
        skin->addChild(ui_lib::text::create(("Line " + std::to_string(i)).c_str(), {300.0f, -1.0f}, style,
                                            {0.0f, -150.0f + 15.0f * float(i)}, false));
    return skin;
}

// The peer's elements: made, sized and placed as the builders do.
UIElement* child(const char* name, UIElement* parent, int z, const glm::vec2& size, const glm::vec2& pos) {
    UIElement* e = UIElement::create(name, true);
    e->setZOrder(z);
    if (parent)
        parent->addChild(e);
    e->setSize(size);
    e->setPos(pos, true);
    return e;
}

UIElement* text(const char* name, UIElement* parent, const char* content, const char* font, int size,
                const glm::vec2& area, const glm::vec2& pos) {
    UIElement* e = child(name, parent, 2, {0.0f, 0.0f}, pos);
    e->getProp<UIPText>()->setup(content, font, size + 1, 0xFFFFFFFFu, area, UIPText::FitElement, 0);
    return e;
}

UIElement* engineFrame() {
    UIElement* skin = child("Skin", nullptr, 1, ui_lib::skin::kSmall, {0.0f, 0.0f});
    skin->getProp<UIPScaledBg>()->setMaterials("skin_%s", false, true);
    skin->getProp<UIPTouchWall>();
    UIElement* paper =
        child("Paper", skin, 3, ui_lib::skin::kSmall - glm::vec2(29.0f, 110.0f), {0.0f, 15.0f});
    paper->setAlignAndAnchor(1, 1);
    paper->getProp<UIPScaledBg>()->setMaterials("paper_%s", false, false);
    child("TouchWall", paper, 1, paper->getSize(), {0.0f, 0.0f})->getProp<UIPTouchWall>();
    UIElement* header = child("Header", skin, 1, {658.0f, 44.0f}, {0.0f, 39.0f});
    header->setAlign(1);
    header->getProp<UIPScaledBg>()->setMaterials("header_%s", false, false);
    header->getProp<UIPScaledBg>()->setColor(0xFF33291Au);
    text("Text", header, "", "Pobeda-Bold", 40, {648.0f, 44.0f}, {0.0f, 5.0f})
        ->getProp<UIPLocalizable>()
        ->setKey("IDS_DOWNLOAD_POPUP_TITLE");
    UIElement* close = child("Close", skin, -2, {0.0f, 0.0f}, {-42.0f, 6.0f});
    close->setAlignAndAnchor(2, 2);
    UIPButton* closeButton = close->getProp<UIPButton>();
    closeButton->setUseMaterialSize(true);
    closeButton->setStateInfo(0, "button_tab_hor_on");
    closeButton->setStateInfo(1, "button_tab_hor_on");
    closeButton->setHighlight(true);
    child("_icon", close, 2, {0.0f, 0.0f}, {71.0f, 0.0f})
        ->getProp<UIPImage>()
        ->setMaterial("button_icon_close", true);
    for (int i = 0; i < kButtons; ++i) {
        UIElement* b = child("Button", skin, 2, {0.0f, 0.0f}, {-250.0f + 100.0f * float(i), 190.0f});
        UIPButton* button = b->getProp<UIPButton>();
        button->setUseMaterialSize(true);
        button->setStateInfo(0, "button_normal_panel", glm::vec2(0.0f), glm::vec2(1.0f), 0xFF18FF00u);
        button->setStateInfo(1, "button_normal_panel", glm::vec2(0.0f), glm::vec2(1.0f), 0xFF18FF00u);
        button->setHighlight(true);
        button->setTouchPadding(glm::vec2(10.0f));
        UIElement* bkg = child("_bkg", b, -1, {0.0f, 0.0f}, {0.0f, 2.0f});
        bkg->getProp<UIPImage>()->setMaterial("button_normal_bkg", true);
        UIElement* content = child("Content", b, 3, {10.0f, 10.0f}, {0.0f, 0.0f});
        UIElement* label = child("Text", content, 2, {0.0f, 0.0f}, {0.0f, -1.0f});
        label->getProp<UIPText>()->setShadow({0.0f, 1.0f});
        label->getProp<UIPText>()->setup("", "Tahoma-Bold", 21, 0xFFFFFFFFu, {190.0f, -1.0f},
                                         UIPText::FitElement, 0);
        label->getProp<UIPLocalizable>()->setKey(kLabels[i]);
    }
    for (int i = 0; i < kTexts; ++i)
        text("Text", skin, ("Line " + std::to_string(i)).c_str(), "Tahoma-Bold", 17, {300.0f, -1.0f},
             {0.0f, -150.0f + 15.0f * float(i)});
    return skin;
}

void runBuilds(benchmark::State& state, UIElement* (*build)(), double* seconds) {
    ui_library_world::withUILibrary({"ui_library"}, [&] {
        double total = 0.0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            UIElement* frame = build();
            total += secondsSince(start);
            frame->destroy();
        }
        *seconds = bench_support::perIteration(state, total);
        state.counters["ms_per_build"] = *seconds * 1000.0;
        state.counters["texts_rendered"] = double(kTexts + kButtons + 1);
    });
}

void BM_FrameByLibrary(benchmark::State& state) {
    runBuilds(state, libraryFrame, &gLibrarySeconds);
}

void BM_FrameByEngine(benchmark::State& state) {
    double seconds = 0.0;
    runBuilds(state, engineFrame, &seconds);
    if (seconds > 0.0 && gLibrarySeconds > 0.0)
        state.counters["library_vs_engine"] = gLibrarySeconds / seconds;
}

BENCHMARK(BM_FrameByLibrary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameByEngine)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace ui_library_bench
