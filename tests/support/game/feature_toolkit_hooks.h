// What the features hand the UI toolkit at game start, installed for a
// test's life as the root installs it: the units, equipment and resources
// logics' reads for the toolkit's names, colours and cards, the shop openers
// and the resource info popup. The test program links those features.
// Main thread only.
#pragma once

#include "sources/Features/EquipLogic/Api/EquipLogic.h"
#include "sources/Features/ResourcesLogic/Api/ResourcesLogic.h"
#include "sources/Features/ResourcesLogic/UI/Popups/resources_logic_ui_lib.h"
#include "sources/Features/Shop/UI/shop_ui_library.h"
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"

namespace game_test {

class FeatureToolkitHooks {
public:
    FeatureToolkitHooks() {
        units_logic::api::UnitsLogic::registerFeature();
        equip_logic::api::EquipLogic::registerFeature();
        resources_logic::api::ResourcesLogic::registerFeature();
        resources_logic::ui::lib::installToolkitHooks();
        shop::ui::lib::installToolkitHooks();
    }
    ~FeatureToolkitHooks() {
        shop::ui::lib::installToolkitHooks(false);
        resources_logic::ui::lib::removeToolkitHooks();
        resources_logic::api::ResourcesLogic::registerFeature(false);
        equip_logic::api::EquipLogic::registerFeature(false);
        units_logic::api::UnitsLogic::registerFeature(false);
    }
    FeatureToolkitHooks(const FeatureToolkitHooks&) = delete;
    FeatureToolkitHooks& operator=(const FeatureToolkitHooks&) = delete;
};

} // namespace game_test
