// Time per dispatched touch on a page of 2,000 elements of which 300 want
// touches, nobody taking the touch (the whole queue is walked): with z orders
// spread over 16 values, and with every sibling at the same z (the sorted
// insertion's worst case). The peer collects the same elements in the same
// walk and orders them with std::stable_sort on global z for every touch.
#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace touch_dispatch_bench {
namespace {

constexpr int kGroups = 40;
constexpr int kPerGroup = 49;  // with the group elements: 2,000
constexpr int kTouchEvery = 7; // 280 children and 20 groups want touches

class Listening : public UIProp {
public:
    static constexpr unsigned kType = 30;
    explicit Listening(UIElement* owner) : UIProp(owner, true) {}
    unsigned getType() const override { return kType; }
    bool onTouch(InputEvent& touch) override {
        benchmark::DoNotOptimize(touch.kind);
        return false;
    }
    void onRelease() override {}
};

// The page: `equalZ` puts every sibling at z 0.
class Page2000 {
public:
    explicit Page2000(bool equalZ) {
        event::init();
        vary::init();
        vary::createQueue(0, {32, 0.01f, 0.05f, "BENCH_QUEUE"});
        UIElement::init();
        root = UIElement::createChild("page", UIElement::getScreen(), 0, true);
        root->setSize({1024, 768});
        int made = 0;
        for (int g = 0; g < kGroups; ++g) {
            UIElement* group = UIElement::createChild("group", root, equalZ ? 0 : g % 16, true);
            group->setSize({100, 100});
            if (g % 2 == 0)
                group->getProp<Listening>();
            for (int i = 0; i < kPerGroup; ++i, ++made) {
                UIElement* child = UIElement::createChild("item", group, equalZ ? 0 : (made * 5) % 16, true);
                child->setSize({10, 10});
                if (made % kTouchEvery == 0 && made / kTouchEvery < 280)
                    child->getProp<Listening>();
            }
        }
        touch = InputEvent{};
        touch.changed.count = 1;
    }
    ~Page2000() {
        UIElement::shutdown();
        vary::shutdown();
        event::shutdown();
    }

    UIElement* root = nullptr;
    InputEvent touch;
};

void BM_DispatchTouch(benchmark::State& state) {
    Page2000 page(state.range(0) != 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(page.root->dispatchTouch(page.touch));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DispatchTouch)->ArgName("equalZ")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

struct Collected {
    UIElement* element;
    int globalZ;
};

void collect(UIElement* parent, int parentZ, std::vector<Collected>& out) {
    for (UIElement* child = parent->getFirstChild(); child; child = child->getNext()) {
        const int z = parentZ + child->getZOrder();
        if (child->hasTouchProps() && child->isVisible() && !child->isDisabled())
            out.push_back({child, z});
        collect(child, z, out);
    }
}

// The peer: the same walk into a vector, a stable sort by global z, and the
// same offers from the top down.
void BM_StableSortPeer(benchmark::State& state) {
    Page2000 page(state.range(0) != 0);
    std::vector<Collected> queue;
    for (auto _ : state) {
        queue.clear();
        queue.push_back({page.root, page.root->getGlobalZOrder()});
        collect(page.root, page.root->getGlobalZOrder(), queue);
        std::stable_sort(queue.begin(), queue.end(),
                         [](const Collected& a, const Collected& b) { return a.globalZ < b.globalZ; });
        bool taken = false;
        for (auto it = queue.rbegin(); it != queue.rend() && !taken; ++it)
            for (UIProp* prop = it->element->getFirstProp(); prop && !taken; prop = prop->getNext())
                taken = prop->onTouch(page.touch);
        benchmark::DoNotOptimize(taken);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StableSortPeer)->ArgName("equalZ")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace touch_dispatch_bench
