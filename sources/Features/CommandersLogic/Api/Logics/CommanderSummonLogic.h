// The commanders' member of the summon family: its prices, checks and server
// requests for the five shared ways, the summon by dog tags of a chosen tier,
// and the summon volume that the client turns into a chosen commander. The
// summoned commanders join the player's inventory. Main thread only; owned by
// the commanders feature.
#pragma once

#include "sources/CommonApi/Commanders/Commander.h"
#include "sources/CommonApi/Summon/InventorySummonLogic.h"

#include <cstdint>
#include <utility>

namespace proto_vantor::summon {
class CommandersSummon;
class SummonCommandersResponse;
} // namespace proto_vantor::summon

namespace commanders_logic::api {

class CommanderSummonLogic : public gameAPI::InventorySummonLogic {
public:
    CommanderSummonLogic();

    plist::Elem getPricesConfig() const override;

    bool load(const proto_vantor::summon::CommandersSummon& message);

    // (dog-tag kind, dog tags per commander); (Num, 0) after a report for a
    // tier without dog tags.
    static std::pair<gameAPI::resource::Type, uint64_t> getDogTagsSummonPrice(gameAPI::Commander::Tier tier);
    ResultCode canSummonByDogTags(gameAPI::Commander::Tier tier, uint32_t count) const;
    // The request's id; 0 when the check fails or nothing could be sent.
    uint32_t summonByDogTags(gameAPI::Commander::Tier tier, unsigned int count, Callback callback);
    ResultCode canApplySummonVolume(gameAPI::Commander::Name name, gameAPI::Commander::Tier tier) const;
    bool applySummonVolume(gameAPI::Commander::Name name, gameAPI::Commander::Tier tier, Callback callback);

protected:
    bool _hasRoom(uint32_t count) const override;
    void _commonSummon(bool byPriceResource, uint32_t count, Callback callback) override;
    void _factionalSummon(uint32_t count, Callback callback) override;
    void _freeSummon(uint32_t count, Callback callback) override;
    void _summonByPoints(uint32_t count, Callback callback) override;
    void _specialOfferSummon(Callback callback) override;

private:
    static void onSummoned(const proto_vantor::summon::SummonCommandersResponse* response,
                           const Callback& callback);
    static void countObtained(const std::vector<gameAPI::Commander>& commanders);
};

} // namespace commanders_logic::api
