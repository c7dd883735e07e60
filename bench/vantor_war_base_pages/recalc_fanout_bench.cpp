// One recalculation of the war base's resources (event 167 sent once per
// resource kind) while the HUD's resource widgets follow it: the "have" panel
// of gold, money and steel and the builders panel, on the typical base
// entered in the game context. Peer in the same run: the same recalculation
// with the widgets' watchers replaced by a bench-only coalescing listener that
// marks the HUD dirty and refreshes its three amounts once afterwards.
// Counters: events delivered and HUD amounts refreshed per recalculation.
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "bench/support/game_context_world.h"
#include "bench/support/sole_world.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/WarBase/Api/Buildings/Processes/Process.h"
#include "sources/Features/WarBase/Api/WarBase.h"
#include "sources/Features/WarBase/UI/war_base_ui_lib.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/support/base/paths.h"

#include <benchmark/benchmark.h>
#include <google/protobuf/text_format.h>

#include <fstream>
#include <sstream>

namespace recalc_fanout_bench {
namespace {

namespace context = gameAPI::context;
using Resource = gameAPI::resource::Type;
using war_base::api::WarBase;

const std::vector<Resource> kHudKinds = {Resource::Gold, Resource::Money, Resource::Steel};

struct Registered {
    Registered() { WarBase::registerFeature(); }
};

struct Game : Registered, bench_support::GameContextWorld {
    Game() {
        vary::createQueue(war_base::api::Process::kQueue, {128, 1.0f, 1.0f, "VARY_GAME_API_QUEUE"});
        context::start();
        mEntered = enterOwner(bench_support::typicalBaseEnvelope(1767744000));
        mUI = Material::loadAtlas("ui_library", "packs/features/ui_library", file::stData) &&
              Material::loadAtlas("economy", "packs/features/economy", file::stData);
        if (mUI) {
            ui_lib::init();
            // A first panel makes the library's table of watchers now, so it
            // outlives this world, whose end shuts the library down.
            ui_lib::resources::have(kHudKinds, glm::vec2(0.0f))->destroy();
        }
    }
    ~Game() {
        if (mUI)
            ui_lib::shutdown();
        context::stop();
    }
    WarBase* base() const { return mEntered && mUI ? WarBase::get() : nullptr; }

private:
    bool mEntered = false;
    bool mUI = false;
};

Game& game() {
    return bench_support::soleWorld<Game>();
}

int& eventsSent() {
    static int count = 0;
    return count;
}

void countEvent(unsigned short, void*) {
    ++eventsSent();
}

// The HUD's resource widgets, each watcher counting its calls.
struct Hud {
    Hud() {
        root = UIElement::create("Hud", false);
        UIElement* have = ui_lib::resources::have(kHudKinds, glm::vec2(0.0f));
        root->addChild(have);
        have->addChild(war_base::ui::lib::buildersNumberPanel(glm::vec2(0.0f)));
        for (Resource kind : kHudKinds)
            ui_lib::resources::watch(have, kind, [this](uint64_t, uint64_t) { ++watcherCalls; });
    }
    ~Hud() { root->destroy(); }
    UIElement* root = nullptr;
    int watcherCalls = 0;
};

void BM_RecalcFanout(benchmark::State& state) {
    WarBase* base = game().base();
    if (!base) {
        state.SkipWithError("the war base did not enter");
        return;
    }
    Hud hud;
    eventsSent() = 0;
    event::regHandler(event::number(game_event::Id::ResourceChanged), &countEvent);
    for (auto _ : state)
        base->_recalculateResources();
    event::unregHandler(event::number(game_event::Id::ResourceChanged), &countEvent);
    const double iterations = double(state.iterations());
    state.counters["events"] = double(eventsSent()) / iterations;
    state.counters["hud_refreshes"] = double(hud.watcherCalls) / iterations;
}
BENCHMARK(BM_RecalcFanout)->Unit(benchmark::kMicrosecond);

// Peer: no watchers; one listener marks the HUD dirty on any event 167 and
// the HUD's three amounts are written once after the recalculation.
struct Coalescing : event::SmartListener {
    Coalescing() {
        root = UIElement::create("Hud", false);
        for (Resource kind : kHudKinds) {
            UIElement* text = ui_tools::createElem(gameAPI::resource::typeToString(kind), 0, root, 0, 0);
            ui_tools::createText(text, "0", 17, glm::vec2(100.0f, -1.0f), 0xFFFFFFFFu, 0, "Tahoma-Bold", 0);
            texts.push_back(text);
        }
        regEvent(event::number(game_event::Id::ResourceChanged), [this](void*) {
            dirty = true;
            ++calls;
        });
    }
    ~Coalescing() override { root->destroy(); }
    void flush() {
        if (!std::exchange(dirty, false))
            return;
        refreshes += int(texts.size());
        for (size_t i = 0; i < texts.size(); ++i)
            ui_tools::changeText(
                texts[i], ui_tools::numberToString(
                              (unsigned long long)PlayerProfile::get().getResourceAmount(kHudKinds[i]), true)
                              .data());
    }
    UIElement* root = nullptr;
    std::vector<UIElement*> texts;
    bool dirty = false;
    int calls = 0;
    int refreshes = 0;
};

void BM_RecalcCoalescedPeer(benchmark::State& state) {
    WarBase* base = game().base();
    if (!base) {
        state.SkipWithError("the war base did not enter");
        return;
    }
    Coalescing listener;
    for (auto _ : state) {
        base->_recalculateResources();
        listener.flush();
    }
    state.counters["events"] = double(listener.calls) / double(state.iterations());
    state.counters["hud_refreshes"] = double(listener.refreshes) / double(state.iterations());
}
BENCHMARK(BM_RecalcCoalescedPeer)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace recalc_fanout_bench
