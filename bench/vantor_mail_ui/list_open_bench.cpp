// Opening the mail list over a mailbox of 1000 mails, on the started engine
// and game context with the owner entered: each iteration shows the popup and
// runs its first frame (update and draw), then closes it outside the timing.
// Peer in the same run: the same over 10 mails. The list builds only the rows
// in its view, so the two should cost about the same; "rows_built" counts
// the rows the first frame holds, "vs_10_mails" is the ratio to the peer.
// Figure: under 10 ms for the first frame of 1000 mails, in an optimised build.
//
// Measured on the shared (busy) development machine in the sanitized Debug
// build, two runs: 1000 mails 98 and 117 ms, 10 mails 98 and 135 ms (0.87 to
// 1.0 times), 4 rows built in both; the first frame's time does not grow with
// the mailbox, and is spent on the popup itself, not on its rows.
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "bench/support/bench_timing.h"
#include "bench/support/game_fonts.h"
#include "bench/support/sole_world.h"
#include "bench/support/war_base_world.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Features/Mail/Api/MailLogic.h"
#include "sources/Features/Mail/UI/mail_popups.h"
#include "sources/Tools/UI/props/UIPDynamicScroller.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <iterator>
#include <map>
#include <string>

namespace list_open_bench {
namespace {

using mail::api::MailLogic;
using mail::ui::MailListPopup;

constexpr int32_t kNow = 1'767'800'000;
constexpr const char* kAtlases[] = {"ui_library", "economy", "mail"};

// Half of the mails read, every third with a gold reward, a minute apart.
proto_vantor::OwnerEnterResponse mailbox(int count) {
    proto_vantor::OwnerEnterResponse response;
    response.mutable_profile()->mutable_player_info()->set_account_id("bench-owner");
    for (int i = 0; i < count; ++i) {
        proto_vantor::Mail* mail = response.mutable_mailbox()->add_mails();
        mail->set_mail_id(static_cast<uint32_t>(i + 1));
        mail->set_mail_type(i % 3 == 0 ? proto_vantor::DAILY_REWARD : proto_vantor::GAME_NOTIFICATION);
        mail->set_sent_timestamp(static_cast<uint32_t>(kNow - 60 * i));
        mail->set_expired_at(static_cast<uint32_t>(kNow + 86400));
        mail->set_is_read(i % 2 == 1);
        auto* subject = mail->add_subject();
        subject->set_text("Mail " + std::to_string(i));
        subject->set_localization(proto_vantor::english);
        if (i % 3 == 0) {
            auto* item = mail->mutable_reward()->add_reward_items();
            item->set_reward_item_type(proto_vantor::rewards::RESOURCE);
            item->mutable_resource_info()->set_resource_type(proto_vantor::GOLD);
            item->mutable_resource_info()->set_amount(100);
        }
    }
    return response;
}

struct Registered {
    Registered() {
        MailLogic::registerFeature();
        mail::ui::registerPopups();
    }
    ~Registered() { MailLogic::registerFeature(false); }
};

struct Game : Registered, bench_support::WarBaseWorld {
    Game() {
        startWorld();
        bench_support::loadGameFonts();
        startUi({std::begin(kAtlases), std::end(kAtlases)});
        enter(bench_support::envelopeOf(mailbox(0).SerializeAsString(), kNow));
    }
    ~Game() {
        page_manager::shutdown();
        gameAPI::context::stop();
        stopUi();
    }
};

Game& game() {
    return bench_support::soleWorld<Game>();
}

std::map<int64_t, double> gSecondsByMails;

int rowsBuilt(PopupPage* list) {
    UIElement* scroller = list->getRoot()->getChildByPath("Skin.Paper.Scroller");
    const UIPDynamicScroller* prop = scroller ? scroller->findProp<UIPDynamicScroller>() : nullptr;
    int rows = 0;
    for (int i = prop ? prop->getFirstIndex() : 0; prop && i <= prop->getLastIndex(); ++i)
        rows += prop->findItem(i) != nullptr;
    return rows;
}

void BM_MailListFirstFrame(benchmark::State& state) {
    MailLogic* logic = game().entered() ? MailLogic::get() : nullptr;
    if (!logic || !logic->load(mailbox(int(state.range(0))))) {
        state.SkipWithError("the mailbox did not load");
        return;
    }
    double seconds = 0.0;
    int rows = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        PopupPage::show(MailListPopup::kPageName, nullptr);
        game().frame();
        seconds += bench_support::secondsSince(start);
        state.PauseTiming();
        auto* list = dynamic_cast<PopupPage*>(page_manager::findPopup(MailListPopup::kPageName));
        if (!list) {
            state.SkipWithError("the list did not open");
            break;
        }
        rows = rowsBuilt(list);
        page_manager::closePopups(true, true);
        game().frame();
        state.ResumeTiming();
    }
    const double perOpen = seconds / double(state.iterations() ? state.iterations() : 1);
    gSecondsByMails[state.range(0)] = perOpen;
    state.counters["first_frame_ms"] = perOpen * 1e3;
    state.counters["rows_built"] = rows;
    if (state.range(0) != 10 && gSecondsByMails.count(10))
        state.counters["vs_10_mails"] = perOpen / gSecondsByMails[10];
}

// The peer first, so the ratio has it.
BENCHMARK(BM_MailListFirstFrame)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace list_open_bench
