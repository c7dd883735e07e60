// The oil battle pass (feature type 10): a battle pass climbed with oil battle
// pass points (kind 22), active only once the periodic event is unlocked. Main
// thread only; the game context owns it, get() answers null without it.
#pragma once

#include "sources/Features/Quests/Api/BattlePass.h"

namespace battle_pass::api {

class OilBattlePass : public BattlePass {
public:
    static constexpr Type kFeatureType = Type::OilBattlePass;

    static OilBattlePass* get();
    static void registerFeature(bool registered = true);

    OilBattlePass();

    Type getType() const override { return kFeatureType; }
    gameAPI::resource::Type getPointsResourceType() const override {
        return gameAPI::resource::Type::OilBattlePassPoint;
    }
    // The base's test, and the periodic event is unlocked for the player.
    bool isActive() const override;

protected:
    const proto_vantor::BattlePass& _message(const proto_vantor::OwnerEnterResponse& response) const override;
    const char* _configSection() const override { return "oil_battle_pass"; }
};

} // namespace battle_pass::api
