// Strings tables: parsing 30,000 records (about 2 MB) written sorted and
// shuffled, with a patch file on top, and lookups in the sorted table; the peer
// is a plain parse of the same file into a std::unordered_map.
#include "TolmarEngine/native/common/localization.h"
#include "bench/support/smoke_size.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace localization_bench {
namespace {

const int kRecords = bench_support::bySmoke(30000, 1000);
const int kPatchRecords = kRecords / 10;

std::string id(int n) {
    char text[32];
    std::snprintf(text, sizeof text, "IDS_STRING_%06d", n);
    return text;
}

struct Files {
    std::string sorted, shuffled, patch;
    std::vector<std::string> ids;

    Files() {
        std::vector<std::string> lines;
        for (int n = 0; n < kRecords; ++n) {
            ids.push_back(id(n));
            lines.push_back(ids.back() + ";Text number " + std::to_string(n) +
                            " of the table, long enough to look like a real sentence\\nwith a break\n");
        }
        for (const std::string& line : lines)
            sorted += line;
        std::mt19937 random(7);
        std::shuffle(lines.begin(), lines.end(), random);
        for (const std::string& line : lines)
            shuffled += line;
        for (int n = 0; n < kPatchRecords; ++n)
            patch += id(n * 10) + ";Patched text " + std::to_string(n) + "\n";
        std::shuffle(ids.begin(), ids.end(), random);
    }
};

const Files& files() {
    static const Files instance;
    return instance;
}

void parse(benchmark::State& state, const std::string& text, bool withPatch) {
    for (auto _ : state) {
        localization::StringTable table;
        localization::parseStrings(text.data(), static_cast<unsigned>(text.size()), table, true);
        if (withPatch)
            localization::parseStrings(files().patch.data(), static_cast<unsigned>(files().patch.size()),
                                       table, false);
        benchmark::DoNotOptimize(table.entries.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_ParseSorted(benchmark::State& state) {
    parse(state, files().sorted, false);
}
void BM_ParseShuffled(benchmark::State& state) {
    parse(state, files().shuffled, false);
}
void BM_ParseShuffledWithPatch(benchmark::State& state) {
    parse(state, files().shuffled, true);
}

// The peer: the same records split by hand into a hash map.
std::unordered_map<std::string, std::string> parseIntoMap(const std::string& text) {
    std::unordered_map<std::string, std::string> map;
    map.reserve(kRecords);
    std::string_view rest(text);
    while (!rest.empty()) {
        const size_t semicolon = rest.find(';');
        if (semicolon == std::string_view::npos)
            break;
        size_t end = rest.find('\n', semicolon);
        if (end == std::string_view::npos)
            end = rest.size();
        map.emplace(rest.substr(0, semicolon), rest.substr(semicolon + 1, end - semicolon - 1));
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return map;
}

void BM_PeerUnorderedMapParseShuffled(benchmark::State& state) {
    for (auto _ : state) {
        auto map = parseIntoMap(files().shuffled);
        benchmark::DoNotOptimize(map.size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * files().shuffled.size()));
}

void BM_Lookup(benchmark::State& state) {
    localization::StringTable table;
    localization::parseStrings(files().sorted.data(), static_cast<unsigned>(files().sorted.size()), table,
                               true);
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(localization::findString(table, files().ids[next].c_str()));
        next = next + 1 == files().ids.size() ? 0 : next + 1;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_PeerUnorderedMapLookup(benchmark::State& state) {
    const auto map = parseIntoMap(files().sorted);
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(map.find(files().ids[next]));
        next = next + 1 == files().ids.size() ? 0 : next + 1;
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_ParseSorted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseShuffled)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseShuffledWithPatch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeerUnorderedMapParseShuffled)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lookup);
BENCHMARK(BM_PeerUnorderedMapLookup);

} // namespace

} // namespace localization_bench
