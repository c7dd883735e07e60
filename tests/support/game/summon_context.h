// The game context entered with a bare owner state, for summon tests: the
// player's profile to own and spend resources, the summon configs to edit,
// a fixed server time, and a record of the spends. Main thread of the test
// only.
#pragma once

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "sources/CommonApi/Summon/SummonFree.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Profile/PlayerProfile.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"

#include <string>
#include <vector>

namespace game_test {

// "<type> <amount> <reason>" of every spend.
struct SpendRecord : event::SmartListener {
    std::vector<std::string> spends;

    SpendRecord() {
        regEvent<game_event::Id::ResourcesSpent>([this](const int* type) {
            const auto* spent = reinterpret_cast<const PlayerProfile::SpendInfo*>(type);
            spends.push_back(std::to_string(spent->type) + " " + std::to_string(spent->amount) + " " +
                             spent->reason);
        });
    }
};

inline void setConfigString(unsigned index, const std::string& path, const char* key, const char* value) {
    plist::Elem dict = configDict(index, path);
    dict.removeElem(key);
    dict.addString(key, value);
}

inline void setConfigBool(unsigned index, const std::string& path, const char* key, bool value) {
    plist::Elem dict = configDict(index, path);
    dict.removeElem(key);
    dict.addBool(key, value);
}

// Config 53 gives the summon `kind` ("units", "commanders", ...) only the old
// players' special offer: `entityCount` of it for `price` gold, for a day.
inline void offerOldPlayersSummon(const std::string& kind, int entityCount, int price) {
    setConfigBool(53, "special_summon_for_newbies." + kind, "is_enabled", false);
    plist::Elem offer = configDict(53, "special_summon_for_oldplayers." + kind);
    offer.addBool("is_enabled", true);
    offer.addString("duration", "1d");
    offer.addInt("entity_count", entityCount);
    offer.addInt("price", price);
}

class SummonContextTest : public ContextTest {
protected:
    static constexpr int64_t kNow = 1000000;
    static constexpr unsigned kSpecialOffersConfig = 53;

    void SetUp() override {
        ContextTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(beginSession());
        ASSERT_NO_FATAL_FAILURE(enterOwner());
        ASSERT_NE(PlayerProfile::getInstance(), nullptr);
        gameAPI::SummonFree::testing::resetSwitches();
        GSProtocol::testing::setServerTime(kNow);
        // Both variants of the units' special offer exist, switched off.
        setConfigBool(kSpecialOffersConfig, "special_summon_for_newbies.units", "is_enabled", false);
        setConfigBool(kSpecialOffersConfig, "special_summon_for_oldplayers.units", "is_enabled", false);
    }
    void TearDown() override {
        gameAPI::SummonFree::testing::resetSwitches();
        ContextTest::TearDown();
    }

    static void setOwned(gameAPI::resource::Type type, uint64_t amount) {
        PlayerProfile::get().setResourceAmount({type, amount});
    }
    static uint64_t owned(gameAPI::resource::Type type) {
        return PlayerProfile::get().getResourceAmount(type);
    }

    // The clock moves on by `seconds`, then a little more than a second of
    // frames lets the once-a-second timers look at it.
    void runFor(double seconds) {
        frames.advance(seconds);
        for (int i = 0; i < 70; ++i)
            frame();
    }
};

} // namespace game_test
