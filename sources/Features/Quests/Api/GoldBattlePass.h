// The gold battle pass (feature type 38): a second battle pass with its own
// points (kind 224), product and config keys. Main thread only; the game
// context owns it, get() answers null without it.
#pragma once

#include "sources/Features/Quests/Api/BattlePass.h"

namespace battle_pass::api {

class GoldBattlePass : public BattlePass {
public:
    static constexpr Type kFeatureType = Type::GoldBattlePass;

    static GoldBattlePass* get();
    static void registerFeature(bool registered = true);

    GoldBattlePass();

    Type getType() const override { return kFeatureType; }
    gameAPI::resource::Type getPointsResourceType() const override {
        return gameAPI::resource::Type::GoldBattlePassPoint;
    }

protected:
    const proto_vantor::BattlePass& _message(const proto_vantor::OwnerEnterResponse& response) const override;
    const char* _configSection() const override { return "gold_battle_pass"; }
};

} // namespace battle_pass::api
