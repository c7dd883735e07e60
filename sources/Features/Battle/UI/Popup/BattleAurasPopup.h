// What the battle pages hand the auras popup "BattleAurasPopup": one side, the
// auras acting on it and the commanders it brings. Any thread may build the
// record; the popup copies it, the commanders are shared.
#pragma once

#include "TolmarEngine/native/tools/simple_array.h"
#include "sources/CommonApi/Commanders/Commander.h"
#include "sources/CommonApi/Units/Unit.h"

#include <memory>
#include <vector>

namespace battle::ui {

class BattleAurasPopup {
public:
    static constexpr const char* kPageName = "BattleAurasPopup";

    struct AuraEntry {
        gameAPI::Unit::AuraType type;
        unsigned level = 0;
    };
    struct Info {
        // 0 the player's side, 1 the opponent's.
        int side = 2;
        SimpleArray<AuraEntry, 32> auras;
        // In slot order.
        std::vector<std::shared_ptr<gameAPI::Commander>> commanders;
    };
};

} // namespace battle::ui
