// Loading a mailbox of 1000 mails from the owner enter (the records, their
// rewards and the newest-first sort) against its peer, protobuf's own
// ParseFromString of the same message bytes, measured in the same run.
//
// Measured on the shared development machine in the sanitized Debug build:
// the parse of 1000 mails takes 4.7 ms CPU, the feature's load of the parsed
// message 7.7 ms (1.6 times the parse).
#include "sources/Features/Mail/Api/MailLogic.h"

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

void BM_MailboxParseFromString(benchmark::State& state) {
    const std::string bytes = mailboxBytes(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        proto_vantor::OwnerEnterResponse response;
        benchmark::DoNotOptimize(response.ParseFromString(bytes));
    }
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

BENCHMARK(BM_MailboxParseFromString)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MailLoad)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace mail_load_bench
