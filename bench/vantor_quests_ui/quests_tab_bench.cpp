// The quest list popup's tab rebuilt as a collect, a list or safe event or a
// watched video rebuilds it, with 30 campaign quests of as many kinds (paid,
// ready and in progress), on the started engine and game context with the
// popup open over the "quests_basic" owner; peer in the same run: building
// and destroying as many bare elements as the tab holds under the popup's
// root. The ratio of the two is the cost of a quest row's contents.
#include "TolmarEngine/native/ui/page_manager.h"
#include "bench/support/smoke_size.h"
#include "bench/support/sole_world.h"
#include "bench/support/war_base_world.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Features/Quests/Api/QuestsLogic.h"
#include "sources/Features/Quests/UI/RestartingAndCampaignQuestsPopup.h"
#include "sources/Features/Quests/UI/quests_popups.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "tests/support/base/paths.h"

#include <benchmark/benchmark.h>
#include <google/protobuf/text_format.h>

#include <fstream>
#include <sstream>
#include <string>

namespace quests_tab_bench {
namespace {

using quests::api::QuestsLogic;
using quests::ui::RestartingAndCampaignQuestsPopup;
using AggregatorType = quests::api::Quest::AggregatorType;

// The owner fixture's lists run at this time.
constexpr int64_t kNow = 1000000;
constexpr int kQuests = 30;
constexpr const char* kAtlases[] = {"ui_library",  "economy",        "quests_popups",
                                    "idle_quests", "activity_event", "summon"};

// The fixture's owner with 30 campaign quests of the kinds 1 to 30: every
// third paid, every third ready, the rest halfway.
std::string questsEnvelope() {
    proto_vantor::OwnerEnterResponse response;
    std::ifstream in(test_support::sourceDir() + "/tests/fixtures/owner/quests_basic.textproto");
    std::stringstream text;
    text << in.rdbuf();
    if (!in || !google::protobuf::TextFormat::ParseFromString(text.str(), &response))
        return {};
    proto_vantor::CampaignQuests* campaign = response.mutable_quests()->mutable_campaign_quests();
    campaign->clear_quests();
    for (int i = 0; i < kQuests; ++i) {
        proto_vantor::Quest* quest = campaign->add_quests();
        quest->set_quest_type(proto_vantor::QuestType(i + 2));
        quest->set_quest_id(uint32_t(100 + i));
        quest->set_condition(10);
        quest->set_counter(i % 3 == 2 ? 5 : 10);
        auto* item = quest->mutable_reward()->add_reward_items();
        item->set_reward_item_type(proto_vantor::rewards::RESOURCE);
        item->mutable_resource_info()->set_resource_type(proto_vantor::GOLD);
        item->mutable_resource_info()->set_amount(10);
        quest->mutable_reward()->set_is_collected(i % 3 == 0);
    }
    return bench_support::envelopeOf(response.SerializeAsString(), static_cast<int32_t>(kNow));
}

struct Registered {
    Registered() {
        QuestsLogic::registerFeature();
        quests::ui::registerQuestsPopups();
    }
    ~Registered() { QuestsLogic::registerFeature(false); }
};

struct Game : Registered, bench_support::WarBaseWorld {
    Game() {
        startWorld();
        startUi({std::begin(kAtlases), std::end(kAtlases)});
        enter(questsEnvelope());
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

RestartingAndCampaignQuestsPopup* openPopup(benchmark::State& state) {
    if (!game().entered()) {
        state.SkipWithError("the owner did not enter");
        return nullptr;
    }
    if (auto* open = dynamic_cast<RestartingAndCampaignQuestsPopup*>(
            page_manager::findPopup(RestartingAndCampaignQuestsPopup::kPageName)))
        return open;
    PopupPage::show(RestartingAndCampaignQuestsPopup::kPageName, Page::Params(AggregatorType::Campaign),
                    nullptr);
    for (int i = 0; i < bench_support::bySmoke(60, 3); ++i)
        game().frame();
    auto* popup = dynamic_cast<RestartingAndCampaignQuestsPopup*>(
        page_manager::findPopup(RestartingAndCampaignQuestsPopup::kPageName));
    if (!popup || popup->getAggregatorType() != AggregatorType::Campaign)
        state.SkipWithError("the popup did not open on its campaign tab");
    return popup;
}

size_t countElements(const UIElement* elem) {
    size_t count = 1;
    for (const UIElement* child = elem->getFirstChild(); child; child = child->getNext())
        count += countElements(child);
    return count;
}

void BM_QuestsTabBuild(benchmark::State& state) {
    RestartingAndCampaignQuestsPopup* popup = openPopup(state);
    if (!popup)
        return;
    for (auto _ : state) {
        popup->_onSelectTab(AggregatorType::Campaign);
        // Destroyed elements go at the frame's end, as in the popup.
        UIElement::_deleteQueued();
    }
    state.counters["elements"] = double(countElements(popup->getRoot()->getChild("Content")));
    state.SetItemsProcessed(state.iterations() * kQuests);
}
BENCHMARK(BM_QuestsTabBuild)->Unit(benchmark::kMicrosecond);

// Peer: as many bare elements as the tab holds, built under the popup's root
// and destroyed.
void BM_QuestsTabBareElements(benchmark::State& state) {
    RestartingAndCampaignQuestsPopup* popup = openPopup(state);
    if (!popup)
        return;
    const size_t elements = countElements(popup->getRoot()->getChild("Content"));
    for (auto _ : state) {
        UIElement* holder = ui_lib::empty::create("Holder", glm::vec2(10.0f), glm::vec2(0.0f));
        popup->getRoot()->addChild(holder);
        for (size_t i = 1; i < elements; ++i)
            holder->addChild(ui_lib::empty::create(("elem_" + std::to_string(i)).c_str(),
                                                   glm::vec2(641.0f, 87.0f),
                                                   glm::vec2(0.0f, 99.0f * float(i % kQuests))));
        holder->destroy();
        UIElement::_deleteQueued();
    }
    state.counters["elements"] = double(elements);
    state.SetItemsProcessed(state.iterations() * kQuests);
}
BENCHMARK(BM_QuestsTabBareElements)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace quests_tab_bench
