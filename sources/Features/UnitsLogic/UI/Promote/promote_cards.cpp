#include "sources/Features/UnitsLogic/UI/Promote/promote_cards.h"

#include "sources/CommonApi/Commanders/Commander.h"
#include "sources/Features/CommandersLogic/UI/commanders_logic_ui_library.h"
#include "sources/Profile/PlayerProfile.h"

#include <glm/vec2.hpp>

#include <memory>

namespace units_logic::ui::promote {

using lib::UCTabTypes;

int currentTier(UCTabTypes type, uint32_t uid) {
    if (type == UCTabTypes::Units) {
        const std::shared_ptr<gameAPI::Unit> unit = PlayerProfile::getUnit(uid, false);
        return unit ? static_cast<int>(unit->getTier()) : -1;
    }
    if (type == UCTabTypes::Commanders) {
        const std::shared_ptr<gameAPI::Commander> commander = PlayerProfile::getCommander(uid, false);
        return commander ? static_cast<int>(commander->getTier()) : -1;
    }
    return -1;
}

const char* cardName(UCTabTypes type) {
    return type == UCTabTypes::Units ? "UnitCard" : type == UCTabTypes::Commanders ? "CommanderCard" : "";
}

UIElement* ownedCard(UCTabTypes type, uint32_t uid, bool showLevel, float scale) {
    return cardAtTier(type, uid, currentTier(type, uid), showLevel, scale);
}

UIElement* cardAtTier(UCTabTypes type, uint32_t uid, int tier, bool showLevel, float scale) {
    if (type == UCTabTypes::Units) {
        const std::shared_ptr<gameAPI::Unit> unit = PlayerProfile::getUnit(uid, false);
        if (!unit)
            return nullptr;
        lib::UnitInfo info(unit.get());
        info.tier = static_cast<gameAPI::Unit::Tier>(tier);
        return lib::card(info, showLevel, scale, glm::vec2(0.0f));
    }
    if (type == UCTabTypes::Commanders) {
        const std::shared_ptr<gameAPI::Commander> commander = PlayerProfile::getCommander(uid, false);
        if (!commander)
            return nullptr;
        commanders_logic::ui::lib::CommanderInfo info(commander.get());
        info.tier = static_cast<gameAPI::Commander::Tier>(tier);
        return commanders_logic::ui::lib::_card(info, showLevel, glm::vec2(0.0f), scale);
    }
    return nullptr;
}

int nextTier(int tier) {
    return tier <= 113 ? tier + 1 : 115;
}

} // namespace units_logic::ui::promote
