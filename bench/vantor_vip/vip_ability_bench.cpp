// The VIP feature's ability answers as the generators, prices and battle
// gates ask them: 10^5 calls alternating applyAbility of the oil generator's
// speed-up and hasAbility of the battle speed-up, each reading the "vip"
// config anew, on the entered game context at VIP level 5 of 10. Peer in the
// same run: the same answers from a std::array of levels x abilities read
// from the config once.
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "bench/support/game_context_world.h"
#include "bench/support/sole_world.h"
#include "sources/Features/Vip/Api/Vip.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>

namespace vip_ability_bench {
namespace {

using vip::api::Vip;
using Ability = Vip::LevelAbility;
constexpr unsigned kVipConfig = 68;
constexpr int kLevels = 11;
constexpr int kCalls = 100000;
constexpr uint32_t kLevel = 5;

// Ten levels; every ability grows by its number each level.
bool installVipConfig() {
    std::string body = "<key>levels</key><array>";
    for (int level = 0; level < kLevels; ++level)
        body += "<dict><key>exp_required</key><integer>" + std::to_string(level * 100) + "</integer></dict>";
    body += "</array><key>abilities</key><dict>";
    for (int ability = 0; ability < static_cast<int>(Ability::Num); ++ability) {
        body += std::string("<key>") + Vip::levelAbilityToString(Ability(ability)) + "</key><array>";
        for (int level = 0; level < kLevels; ++level)
            body += "<integer>" + std::to_string(level * (ability % 9 + 1)) + "</integer>";
        body += "</array>";
    }
    body += "</dict>";
    const std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>" + body + "</dict></plist>";
    plist::Element* root = plist::loadFromMemory(xml.data(), static_cast<unsigned>(xml.size()));
    return root && config::set(kVipConfig, root, nullptr);
}

struct Registered {
    Registered() { Vip::registerFeature(); }
};

struct Game : Registered, bench_support::GameContextWorld {
    Game() {
        gameAPI::context::start();
        mEntered =
            installVipConfig() && enterOwner(bench_support::envelopeOf(
                                      proto_vantor::OwnerEnterResponse().SerializeAsString(), 1767744000));
        if (mEntered && Vip::get())
            Vip::get()->setLevel(kLevel);
    }
    ~Game() { gameAPI::context::stop(); }
    Vip* vip() const { return mEntered ? Vip::get() : nullptr; }

private:
    bool mEntered = false;
};

Game& game() {
    return bench_support::soleWorld<Game>();
}

void BM_VipAbilities(benchmark::State& state) {
    const Vip* vip = game().vip();
    if (!vip) {
        state.SkipWithError("the owner did not enter");
        return;
    }
    for (auto _ : state) {
        uint64_t sum = 0;
        for (int i = 0; i < kCalls; i += 2) {
            uint32_t value = static_cast<uint32_t>(i);
            vip->applyAbility(Ability::GeneratorOilSpeedUp, value);
            sum += value + Vip::hasAbility(Ability::BattleSpeedUp, 1);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(BM_VipAbilities)->Unit(benchmark::kMillisecond);

// Peer: the values read once into an array; the same arithmetic.
void BM_CachedArrayPeer(benchmark::State& state) {
    if (!game().vip()) {
        state.SkipWithError("the owner did not enter");
        return;
    }
    std::array<std::array<int32_t, static_cast<size_t>(Ability::Num)>, kLevels> values{};
    for (uint32_t level = 0; level < kLevels; ++level)
        for (int ability = 0; ability < static_cast<int>(Ability::Num); ++ability)
            values[level][ability] = Vip::getAbilityValueAtLevel(Ability(ability), level);
    const auto& atLevel = values[kLevel];
    for (auto _ : state) {
        uint64_t sum = 0;
        for (int i = 0; i < kCalls; i += 2) {
            uint64_t value = static_cast<uint32_t>(i);
            const int32_t percent = atLevel[static_cast<size_t>(Ability::GeneratorOilSpeedUp)];
            if (percent > 0)
                value += (value * static_cast<uint64_t>(percent) + 99) / 100;
            sum += value + (static_cast<uint32_t>(atLevel[static_cast<size_t>(Ability::BattleSpeedUp)]) >= 1);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(BM_CachedArrayPeer)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace vip_ability_bench
