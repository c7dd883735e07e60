// A system mail of 300,000 arguments, as a hostile server may send one: the
// mailbox loaded from the parsed answer and the mail's three texts built
// (BM_HostileMailTexts), and the engine's text building handed every one of
// the arguments (BM_AllArgumentsBuildText), each against its peer in the same
// run, protobuf's parse of the same answer (BM_HostileMailParseFromString).
// "vs_parse" is the ratio to the peer; the figure is at most 1.5. The
// arguments' keys are placeholders, and one argument of no key names every
// one of them: building the text by searching all that was built so far for
// each argument filled them all, about 4 MB.
//
// Measured in a Release build on one core of the shared machine (least of
// three), 300,000 arguments in a 10.6 MB answer: the parse 61.5 ms, the
// mailbox's load and the three texts 32.2 ms (0.51 times; the mail keeps 64
// arguments, its body 8192 bytes, with eight warnings), every argument
// handed to the text building 9.3 ms (0.15 times, 2.6 MB built). The text
// built by searching all that was built for each argument took 208 s for the
// subject alone. In the sanitized Debug build: 779, 414 and 168 ms.
#include "sources/Features/Mail/Api/MailLogic.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "bench/support/bench_timing.h"
#include "bench/support/smoke_size.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace hostile_mail_bench {
namespace {

const int kArgs = bench_support::bySmoke(300'000, 3'000);

proto_vantor::OwnerEnterResponse hostileAnswer(int args) {
    proto_vantor::OwnerEnterResponse response;
    proto_vantor::Mail* mail = response.mutable_mailbox()->add_mails();
    mail->set_mail_id(1);
    mail->set_mail_type(proto_vantor::DAILY_REWARD);
    mail->set_sent_timestamp(1767744000u);
    auto& map = *mail->mutable_mail_args();
    std::string every;
    for (int i = 0; i < args; ++i) {
        const std::string tag = "&a" + std::to_string(i);
        map[tag] = "value-" + std::to_string(1'000'000 + i);
        every += tag + " ";
    }
    map[""] = every;
    return response;
}

const std::string& hostileBytes() {
    static const std::string bytes = hostileAnswer(kArgs).SerializeAsString();
    return bytes;
}

// Counts the warnings the cuts write, which would otherwise fill the output.
size_t gWarnings = 0;

struct QuietWarnings {
    QuietWarnings() {
        previous = log_sink::set([](int level, const char*, const char*, int, const char*) {
            gWarnings += level == LOG_LEVEL_WARNING;
        });
    }
    ~QuietWarnings() { log_sink::set(previous); }
    log_sink::Sink previous;
};

double gParseSeconds = 0.0;

void reportAgainstParse(benchmark::State& state, double seconds) {
    const double perIteration = bench_support::perIteration(state, seconds);
    state.counters["ms"] = perIteration * 1e3;
    if (gParseSeconds > 0.0)
        state.counters["vs_parse"] = perIteration / gParseSeconds;
}

void BM_HostileMailParseFromString(benchmark::State& state) {
    const std::string& bytes = hostileBytes();
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        proto_vantor::OwnerEnterResponse response;
        benchmark::DoNotOptimize(response.ParseFromString(bytes));
        seconds += bench_support::secondsSince(start);
    }
    gParseSeconds = bench_support::perIteration(state, seconds);
    state.counters["ms"] = gParseSeconds * 1e3;
    state.counters["answer_mb"] = static_cast<double>(bytes.size()) / (1 << 20);
}

void BM_HostileMailTexts(benchmark::State& state) {
    proto_vantor::OwnerEnterResponse response;
    response.ParseFromString(hostileBytes());
    const QuietWarnings quiet;
    gWarnings = 0;
    size_t shown = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        mail::api::MailLogic logic;
        logic.load(response);
        const mail::api::Mail& mail = *logic.getMails().front();
        shown = mail.getFromWhom().length() + mail.getSubject().length() + mail.getBody().length();
        seconds += bench_support::secondsSince(start);
    }
    reportAgainstParse(state, seconds);
    state.counters["text_bytes"] = static_cast<double>(shown);
    state.counters["warnings"] = static_cast<double>(gWarnings) / static_cast<double>(state.iterations());
}

void BM_AllArgumentsBuildText(benchmark::State& state) {
    proto_vantor::OwnerEnterResponse response;
    response.ParseFromString(hostileBytes());
    std::vector<UIPLocalizable::FormatParam> params;
    for (const auto& [key, value] : response.mailbox().mails(0).mail_args())
        params.push_back({key, value, {}, true});
    const QuietWarnings quiet;
    size_t built = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        built = UIPLocalizable::buildText("IDS_MAIL_DAILY_REWARD_BODY", params).size();
        seconds += bench_support::secondsSince(start);
    }
    reportAgainstParse(state, seconds);
    state.counters["text_bytes"] = static_cast<double>(built);
}

// The peer first, so the ratios have it.
BENCHMARK(BM_HostileMailParseFromString)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HostileMailTexts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllArgumentsBuildText)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace hostile_mail_bench
