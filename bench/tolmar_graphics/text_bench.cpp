// Microseconds per text through the engine's text renderer (200 short labels
// with a cold and a warm glyph cache, a 1000-character paragraph wrapped at
// 400 px, a fit from size 40 down to 12, an Arabic paragraph), against the
// same strings laid out by FreeType and FriBidi called directly: FT_Load_Char
// with rendering per glyph, fribidi_log2vis and a greedy wrap.
#include "TolmarEngine/native/common/localization.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/text/details/GlyphInfo.h"
#include "TolmarEngine/native/graphics/text/tolmar_freetype.h"
#include "TolmarEngine/native/tools/string_tools.h"

#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <fribidi.h>

#include <string>
#include <vector>

namespace text_bench {
namespace {

constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu";
constexpr unsigned kBufferSize = 524288;

std::vector<std::string> labels() {
    std::vector<std::string> out;
    for (int i = 0; i < 200; ++i)
        out.push_back("Label " + std::to_string(i * 7919 % 1000) + (i % 2 ? " ready" : " Tank"));
    return out;
}

std::string paragraph() {
    std::string out;
    const char* words[] = {"armour", "supply", "the", "of", "battalion", "forward", "bridge", "river", "and"};
    for (int i = 0; out.size() < 1000; ++i)
        out += std::string(words[i % 9]) + " ";
    out.resize(1000);
    return out;
}

std::string arabic() {
    std::string out;
    while (out.size() < 600)
        out += "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85 \xD8\xB9\xD9\x84\xD9\x8A\xD9\x83\xD9\x85 "
               "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 ";
    return out;
}

struct Engine {
    Engine() {
        event::init();
        file::init();
        localization::init();
        file::setStorageRoot(file::stData, kFontDir);
        textRenderer::init();
        textRenderer::loadFont("DejaVuSans", "DejaVuSans.ttf");
        buffer.resize(kBufferSize / 4);
    }
    bool render(const std::string& text, int size, int width, int height = 0) {
        TextRenderParams params;
        params.text = text.c_str();
        params.fontName = "DejaVuSans";
        params.size = size;
        params.color = 0xFFFFFFFF;
        params.width = width;
        params.height = height;
        params.powerOfTwo = true;
        TextRenderResult result;
        const bool ok = textRenderer::renderText(params, buffer.data(), kBufferSize, &result);
        if (result.pixels && result.pixels != buffer.data())
            tolmar_free(result.pixels);
        return ok;
    }
    std::vector<uint32_t> buffer;
};

Engine& engine() {
    static Engine instance;
    return instance;
}

// The peer: FreeType and FriBidi without a glyph cache.
struct Peer {
    Peer() {
        FT_Init_FreeType(&library);
        FT_New_Face(library, (std::string(kFontDir) + "/DejaVuSans.ttf").c_str(), 0, &face);
        FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    }
    // Greedy wrap at spaces; draws each glyph's coverage into a bitmap.
    int layout(const std::u32string& text, int size, int width) {
        FT_Set_Char_Size(face, 0, size * 64, 0, 0);
        int x = 0, lines = 1, lastSpaceX = -1;
        for (char32_t c : text) {
            if (FT_Load_Char(face, c, FT_LOAD_RENDER))
                continue;
            const int advance = int(face->glyph->advance.x >> 6);
            if (c == U' ')
                lastSpaceX = x;
            if (x + advance > width && lastSpaceX >= 0) {
                ++lines;
                x -= lastSpaceX;
                lastSpaceX = -1;
            }
            benchmark::DoNotOptimize(face->glyph->bitmap.buffer);
            x += advance;
        }
        return lines;
    }
    std::u32string visual(const std::u32string& logical) {
        std::u32string out(logical.size(), U' ');
        FriBidiParType direction = FRIBIDI_PAR_RTL;
        fribidi_log2vis(reinterpret_cast<const FriBidiChar*>(logical.data()), FriBidiStrIndex(logical.size()),
                        &direction, reinterpret_cast<FriBidiChar*>(out.data()), nullptr, nullptr, nullptr);
        return out;
    }
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

Peer& peer() {
    static Peer instance;
    return instance;
}

std::u32string wide(const std::string& utf8) {
    std::u32string out;
    for (wchar_t c : string_tools::utf8ToWide(utf8.c_str()))
        out.push_back(char32_t(c));
    return out;
}

void report(benchmark::State& state, int textsPerIteration, unsigned rasterizationsBefore) {
    const double texts = double(state.iterations()) * textsPerIteration;
    state.counters["us_per_text"] =
        benchmark::Counter(texts * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["rasterizations_per_text"] = (GlyphInfo::rasterizations() - rasterizationsBefore) / texts;
    state.counters["cache_size"] = GlyphInfo::cacheSize();
}

void BM_Labels(benchmark::State& state) {
    const bool cold = state.range(0) != 0;
    const auto all = labels();
    Engine& e = engine();
    GlyphInfo::releaseAll();
    for (const auto& label : all)
        e.render(label, 14, 0);
    const unsigned before = GlyphInfo::rasterizations();
    for (auto _ : state) {
        if (cold)
            GlyphInfo::releaseAll();
        for (const auto& label : all)
            benchmark::DoNotOptimize(e.render(label, 14, 0));
    }
    report(state, int(all.size()), before);
}
BENCHMARK(BM_Labels)->Arg(1)->Arg(0)->ArgName("cold");

void BM_PeerLabels(benchmark::State& state) {
    std::vector<std::u32string> all;
    for (const auto& label : labels())
        all.push_back(wide(label));
    for (auto _ : state)
        for (const auto& label : all)
            benchmark::DoNotOptimize(peer().layout(label, 14, 2048));
    state.counters["us_per_text"] =
        benchmark::Counter(double(state.iterations()) * double(all.size()) * 1e-6,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PeerLabels);

void BM_Paragraph(benchmark::State& state) {
    const std::string text = paragraph();
    const unsigned before = GlyphInfo::rasterizations();
    for (auto _ : state)
        benchmark::DoNotOptimize(engine().render(text, 16, 400));
    report(state, 1, before);
}
BENCHMARK(BM_Paragraph);

void BM_PeerParagraph(benchmark::State& state) {
    const std::u32string text = wide(paragraph());
    for (auto _ : state)
        benchmark::DoNotOptimize(peer().layout(text, 16, 400));
    state.counters["us_per_text"] = benchmark::Counter(
        double(state.iterations()) * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PeerParagraph);

// A paragraph that fits 400 × 120 only once the size is down to about 12.
void BM_FitFrom40(benchmark::State& state) {
    const std::string text = paragraph().substr(0, 300);
    const unsigned before = GlyphInfo::rasterizations();
    for (auto _ : state)
        benchmark::DoNotOptimize(engine().render(text, 40, 400, 120));
    report(state, 1, before);
}
BENCHMARK(BM_FitFrom40);

void BM_PeerFitFrom40(benchmark::State& state) {
    const std::u32string text = wide(paragraph().substr(0, 300));
    for (auto _ : state)
        for (int size = 40; size >= 12; --size)
            if (peer().layout(text, size, 400) * size * 1.2 <= 120)
                break;
    state.counters["us_per_text"] = benchmark::Counter(
        double(state.iterations()) * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PeerFitFrom40);

void BM_Arabic(benchmark::State& state) {
    const std::string text = arabic();
    const unsigned before = GlyphInfo::rasterizations();
    for (auto _ : state)
        benchmark::DoNotOptimize(engine().render(text, 16, 400));
    report(state, 1, before);
}
BENCHMARK(BM_Arabic);

void BM_PeerArabic(benchmark::State& state) {
    const std::u32string text = wide(arabic());
    for (auto _ : state)
        benchmark::DoNotOptimize(peer().layout(peer().visual(text), 16, 400));
    state.counters["us_per_text"] = benchmark::Counter(
        double(state.iterations()) * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PeerArabic);

} // namespace

} // namespace text_bench
