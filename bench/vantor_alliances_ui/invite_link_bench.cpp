// The invite-link check of the alliance's chat link over 40-character texts
// (the field's limit), half of them links and half near misses: the
// hand-written matcher against its peer in the same run, the standard
// library's ECMAScript expression of the same accepted set; "vs_regex" is
// the matcher's time over the expression's.
//
// Measured on the shared development machine in the sanitized Debug build:
// the matcher 5.6 us a text, the expression 31 us, 0.18 times.
#include "bench/support/bench_timing.h"
#include "sources/Features/Alliances/UI/alliance_texts.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <regex>
#include <string>
#include <vector>

namespace invite_link_bench {
namespace {

const std::vector<std::string> kHosts = {"chat.gg",  "chat.io",         "chat.me",           "chat.li",
                                         "chat.com", "chat.com/invite", "chatapp.com/invite"};

// 40 characters each: a code filling the field after each prefix, valid, and
// the same with its last character a hyphen.
std::vector<std::string> texts() {
    std::vector<std::string> all;
    for (const std::string prefix :
         {"https://www.chat.gg/", "chat.com/invite/", "http://chatapp.com/invite/"}) {
        std::string link = prefix + std::string(40 - prefix.size(), 'a');
        all.push_back(link);
        link.back() = '-';
        all.push_back(link);
    }
    return all;
}

// Seconds per text of the expression, for the matcher's ratio.
double gRegexPerText = 0.0;

// Runs `check` over the texts each iteration; the seconds per text.
template <class Check> double perText(benchmark::State& state, Check&& check) {
    const std::vector<std::string> links = texts();
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (const std::string& link : links)
            benchmark::DoNotOptimize(check(link));
        seconds += bench_support::secondsSince(start);
    }
    const int64_t count = state.iterations() * int64_t(links.size());
    state.SetItemsProcessed(count);
    const double each = count ? seconds / double(count) : 0.0;
    state.counters["us_per_text"] = each * 1e6;
    return each;
}

void BM_InviteLinkRegex(benchmark::State& state) {
    const std::regex pattern("(https?://)?(www\\.)?(chat\\.gg|chat\\.io|chat\\.me|chat\\.li|chat\\.com|"
                             "chat\\.com/invite|chatapp\\.com/invite)/[A-Za-z0-9]+");
    gRegexPerText = perText(state, [&](const std::string& link) { return std::regex_match(link, pattern); });
}

void BM_InviteLinkMatcher(benchmark::State& state) {
    const double each = perText(
        state, [](const std::string& link) { return alliances::ui::lib::matchesInviteLink(link, kHosts); });
    if (gRegexPerText > 0.0)
        state.counters["vs_regex"] = each / gRegexPerText;
}

// The peer first, so the ratio has it.
BENCHMARK(BM_InviteLinkRegex);
BENCHMARK(BM_InviteLinkMatcher);

} // namespace
} // namespace invite_link_bench
