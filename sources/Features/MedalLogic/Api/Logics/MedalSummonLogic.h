// The medal summon logic: the summon base's prices, resources and requests
// for medals, opening random medal sets, buying one medal with a medal set,
// and the medals the server sends back put into the owner's inventory. Main
// thread only; the medal feature owns it, and each request carries its
// callback.
#pragma once

#include "sources/CommonApi/Medal/Medal.h"
#include "sources/CommonApi/Summon/BaseSummonLogic.h"

namespace proto_vantor::summon {
class MedalsSummon;
} // namespace proto_vantor::summon

namespace medal_logic::api {

class MedalSummonLogic : public gameAPI::BaseSummonLogic {
public:
    // The codes of the checks beyond the base's.
    static constexpr uint32_t kCheckInvalid = 3;
    static constexpr uint32_t kCheckNotOffered = 4;

    const char* getName() const override { return "Medals"; }
    gameAPI::resource::Type getPriceResource() const override { return gameAPI::resource::Type::Chevron; }
    gameAPI::resource::Type getFactionPriceResource() const override {
        return gameAPI::resource::Type::MedalFactionFolders;
    }
    plist::Elem getPricesConfig() const override;

    // The free summons and the special offer of feature type 4; answers true.
    bool load(const proto_vantor::summon::MedalsSummon& message);

    // 0, 1 (too few sets) or 3 (not a random medal set, a count outside
    // 1..1000, a set price outside 1..10000).
    uint32_t checkSummonFromRandomSet(gameAPI::resource::Type type, uint32_t count) const;
    // False, spending nothing, when the check fails or no request can be
    // posted now; else spends the sets and answers what posting answers.
    bool summonFromRandomSet(gameAPI::resource::Type type, uint32_t count, Callback callback);
    static gameAPI::ResourceInfo getRandomSetPrice(gameAPI::resource::Type type);

    // 0, 1 (no set of the tier held) or 3 (a tier without a set price).
    uint32_t checkSummonSet(gameAPI::Medal::Tier tier) const;
    // One set of tiers 0..10; reported and empty (type Num) for others.
    static gameAPI::ResourceInfo getSummonSetPrice(gameAPI::Medal::Tier tier);
    // Buys one grade-0 medal of a valid type with a set of its tier.
    bool summonSet(gameAPI::Medal::Type type, gameAPI::Medal::Tier tier);

protected:
    void _commonSummon(bool byPriceResource, uint32_t count, Callback callback) override;
    void _factionalSummon(uint32_t count, Callback callback) override;
    void _freeSummon(uint32_t count, Callback callback) override;
    // Medals are never summoned with summon points.
    uint32_t _checkSummonByPoints() override { return kCheckNotOffered; }
    void _specialOfferSummon(Callback callback) override;
};

// The medal feature's summon logic; null without the feature.
MedalSummonLogic* getMedalSummonLogic();
// The medal tier a set, random set or medal token stands for; Num (reported)
// for any other resource.
gameAPI::Medal::Tier getMedalSetTier(gameAPI::resource::Type type);

} // namespace medal_logic::api
