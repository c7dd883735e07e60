// The VIP battle pass (feature type 11): a battle pass climbed with the VIP
// points gained since the season's load; no premium track is sold. Main
// thread only; the game context owns it, get() answers null without it.
#pragma once

#include "sources/Features/Quests/Api/BattlePass.h"

namespace battle_pass::api {

class VipBattlePass : public BattlePass {
public:
    static constexpr Type kFeatureType = Type::VipBattlePass;

    static VipBattlePass* get();
    static void registerFeature(bool registered = true);

    Type getType() const override { return kFeatureType; }
    gameAPI::resource::Type getPointsResourceType() const override { return gameAPI::resource::Type::Num; }
    // The VIP points above those at load less the server's points; 0 when
    // the VIP points fell below that.
    uint32_t getPoints() const override;

protected:
    bool _load(const proto_vantor::OwnerEnterResponse& response) override;
    // The pass has no points kind of its own: bought points count as VIP
    // points already gained.
    void _addPoints(uint32_t count) override;

private:
    uint32_t mVipPointsAtStart = 0;
};

} // namespace battle_pass::api
