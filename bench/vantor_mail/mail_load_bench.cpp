// Loading a mailbox of 1000 mails from the owner enter (the records, their
// rewards and the newest-first sort) against its peer, protobuf's own
// ParseFromString of the same message bytes, measured in the same run.
//
// Measured on the shared development machine in the sanitized Debug build:
// the parse of 1000 mails takes 4.7 ms CPU, the feature's load of the parsed
// message 7.7 ms (1.6 times the parse).
// A long answer of 10^6 mails that carry only their kind, parsed and loaded
// (the mailbox keeps its 1000 youngest), against the bare parse of the same
// bytes, in a Release build on one core: 38.6 - 41.7 ms against 34.2 -
// 35.2 ms (1.13 - 1.19 times; least of three, the machine busy with other
// builds), the process at 270 MB at its peak (the parsed answer itself); the
// rest of the enter is one walk of the messages choosing the youngest, bound
// by the memory it reads: a line of each message and a page lookup for each
// page of them.
#include "sources/Features/Mail/Api/MailLogic.h"

#include "bench/support/peak_rss.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"

#include <benchmark/benchmark.h>

#include <string>

namespace mail_load_bench {
namespace {

// Sent times spread over a month, out of order, half with a gold reward.
std::string mailboxBytes(int count) {
    proto_vantor::OwnerEnterResponse response;
    for (int i = 0; i < count; ++i) {
        proto_vantor::Mail* mail = response.mutable_mailbox()->add_mails();
        mail->set_mail_id(static_cast<uint32_t>(i + 1));
        mail->set_mail_type(proto_vantor::BATTLE_PASS_REWARD);
        mail->set_sent_timestamp(1767744000u - static_cast<uint32_t>((i * 7919) % 2592000));
        (*mail->mutable_mail_args())["event_number"] = std::to_string(i % 9);
        if (i % 2 == 0) {
            auto* item = mail->mutable_reward()->add_reward_items();
            item->set_reward_item_type(proto_vantor::rewards::RESOURCE);
            item->mutable_resource_info()->set_resource_type(proto_vantor::GOLD);
            item->mutable_resource_info()->set_amount(100);
        }
    }
    return response.SerializeAsString();
}

// The bare parse of an answer: the peer every load here is measured against.
void parseEach(benchmark::State& state, const std::string& bytes) {
    for (auto _ : state) {
        proto_vantor::OwnerEnterResponse response;
        benchmark::DoNotOptimize(response.ParseFromString(bytes));
    }
}

void BM_MailboxParseFromString(benchmark::State& state) {
    parseEach(state, mailboxBytes(static_cast<int>(state.range(0))));
}

void BM_MailLoad(benchmark::State& state) {
    proto_vantor::OwnerEnterResponse response;
    response.ParseFromString(mailboxBytes(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        mail::api::MailLogic logic;
        benchmark::DoNotOptimize(logic.load(response));
        benchmark::DoNotOptimize(logic.getMails().size());
    }
}

// A mailbox of `count` mails with nothing but a kind the client knows: what
// a long answer costs before any mail is made of it.
std::string bareMailsBytes(int count) {
    proto_vantor::OwnerEnterResponse response;
    for (int i = 0; i < count; ++i)
        response.mutable_mailbox()->add_mails()->set_mail_type(proto_vantor::DAILY_REWARD);
    return response.SerializeAsString();
}

// The parse of the long answer alone, the peer of BM_LongMailboxEnter.
void BM_LongMailboxParseFromString(benchmark::State& state) {
    parseEach(state, bareMailsBytes(static_cast<int>(state.range(0))));
}

// The long answer parsed and loaded: the mailbox keeps its bound, and the
// peak resident size of the process ("peak_rss_mb") shows the whole cost.
void BM_LongMailboxEnter(benchmark::State& state) {
    const std::string bytes = bareMailsBytes(static_cast<int>(state.range(0)));
    size_t kept = 0;
    for (auto _ : state) {
        proto_vantor::OwnerEnterResponse response;
        response.ParseFromString(bytes);
        mail::api::MailLogic logic;
        benchmark::DoNotOptimize(logic.load(response));
        kept = logic.getMails().size();
    }
    state.counters["kept"] = static_cast<double>(kept);
    state.counters["peak_rss_mb"] = bench_support::peakRssMegabytes();
}

BENCHMARK(BM_MailboxParseFromString)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MailLoad)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LongMailboxParseFromString)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongMailboxEnter)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace mail_load_bench
