// Microseconds per text through the platform text drawing behind the engine's
// glyph slot (1,000 short labels, 100 texts wrapped to three lines, one reused
// buffer), against cairo drawing the same strings in the same font into one
// reused image surface (the three-line texts wrapped greedily by measured
// words). Items are texts; counters: new bitmap blocks and heap allocations
// per call.
#include "TolmarEngine/ios/app/text_drawing.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "bench/support/allocation_count.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <vector>

namespace text_drawing_bench {
namespace {

std::atomic<long> gBitmapBlocks{0};

void* countingAllocator(size_t size) {
    ++gBitmapBlocks;
    return std::malloc(size);
}

} // namespace

namespace {

constexpr const char* kFamily = "DejaVu Sans";
constexpr int kSize = 18;
constexpr int kWrapWidth = 300;
constexpr unsigned kBufferBytes = 1u << 20;

std::vector<std::string> labels() {
    std::vector<std::string> out;
    for (int i = 0; i < 1000; ++i)
        out.push_back("Label " + std::to_string(i * 7919 % 1000) + (i % 2 ? " ready" : " Tank"));
    return out;
}

std::vector<std::string> wrappedTexts() {
    std::vector<std::string> out;
    for (int i = 0; i < 100; ++i)
        out.push_back("Battalion " + std::to_string(i) +
                      " moves the armour forward across the river bridge and holds the far bank");
    return out;
}

void runOurs(benchmark::State& state, const std::vector<std::string>& texts, int width) {
    const bench_support::AllocationCounting counting;
    std::vector<uint8_t> buffer(kBufferBytes);
    memory_seam::setAllocator(countingAllocator);
    TextRenderParams params;
    params.fontName = kFamily;
    params.size = kSize;
    params.color = 0xFFFFFF;
    params.width = width;
    params.align = 1;
    long calls = 0;
    const uint64_t allocationsBefore = bench_support::heapAllocations();
    gBitmapBlocks = 0;
    for (auto _ : state) {
        for (const std::string& text : texts) {
            params.text = text.c_str();
            TextRenderResult result;
            benchmark::DoNotOptimize(text_drawing::renderText(&params, buffer.data(), kBufferBytes, &result));
            if (result.pixels != buffer.data())
                tolmar_free(result.pixels);
            ++calls;
        }
    }
    memory_seam::setAllocator(nullptr);
    state.SetItemsProcessed(calls);
    state.counters["bitmap_blocks_per_call"] = double(gBitmapBlocks) / double(calls);
    state.counters["heap_allocs_per_call"] =
        double(bench_support::heapAllocations() - allocationsBefore) / double(calls);
}

// Greedy wrap on measured words, one cairo_show_text per line.
void drawWithCairo(cairo_t* cr, const std::string& text, int width) {
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    std::string line, word;
    double y = font.ascent;
    const auto flush = [&] {
        cairo_move_to(cr, 0, y);
        cairo_show_text(cr, line.c_str());
        y += font.height;
        line.clear();
    };
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != ' ') {
            word.push_back(text[i]);
            continue;
        }
        const std::string candidate = line.empty() ? word : line + " " + word;
        cairo_text_extents_t extents;
        cairo_text_extents(cr, candidate.c_str(), &extents);
        if (width > 0 && extents.x_advance > width && !line.empty()) {
            flush();
            line = word;
        } else {
            line = candidate;
        }
        word.clear();
    }
    if (!line.empty())
        flush();
}

void runCairo(benchmark::State& state, const std::vector<std::string>& texts, int width) {
    const bench_support::AllocationCounting counting;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 512, 512);
    cairo_t* cr = cairo_create(surface);
    cairo_select_font_face(cr, kFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, kSize);
    long calls = 0;
    const uint64_t allocationsBefore = bench_support::heapAllocations();
    for (auto _ : state) {
        for (const std::string& text : texts) {
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            cairo_paint(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
            cairo_set_source_rgb(cr, 1, 1, 1);
            drawWithCairo(cr, text, width);
            cairo_surface_flush(surface);
            benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
            ++calls;
        }
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    state.SetItemsProcessed(calls);
    state.counters["heap_allocs_per_call"] =
        double(bench_support::heapAllocations() - allocationsBefore) / double(calls);
}

void BM_RenderGlyph_Labels(benchmark::State& state) {
    runOurs(state, labels(), 0);
}
void BM_Cairo_Labels(benchmark::State& state) {
    runCairo(state, labels(), 0);
}
void BM_RenderGlyph_ThreeLines(benchmark::State& state) {
    runOurs(state, wrappedTexts(), kWrapWidth);
}
void BM_Cairo_ThreeLines(benchmark::State& state) {
    runCairo(state, wrappedTexts(), kWrapWidth);
}

BENCHMARK(BM_RenderGlyph_Labels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cairo_Labels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderGlyph_ThreeLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cairo_ThreeLines)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace text_drawing_bench
