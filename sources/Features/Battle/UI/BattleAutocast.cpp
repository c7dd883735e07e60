#include "sources/Features/Battle/UI/BattleAutocast.h"

#include "TolmarEngine/native/tools/TolmarString.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/Api/CommanderOrders/CommanderOrdersManager.h"
#include "sources/Features/Battle/UI/battle_ui_lib.h"
#include "sources/Features/Battle/UI/battle_ui_settings.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/ui_tools.h"

namespace battle::ui {

namespace {

constexpr const char* kSavedChoice = "auto_orders";
constexpr glm::vec2 kButtonPos{94.0f, 32.0f};
// Right and bottom of the parent.
constexpr unsigned kAlignRightBottom = 8;

battle::api::CommanderOrdersManager* ordersManager() {
    battle::api::Battlefield* battlefield = battle::api::Battlefield::getDefaultInstance();
    return battlefield ? battlefield->getCommanderOrdersManager() : nullptr;
}

void applyChoice(bool automatic) {
    if (battle::api::CommanderOrdersManager* orders = ordersManager())
        orders->setAutoUse(automatic);
}

void onToggle() {
    battle::api::CommanderOrdersManager* orders = ordersManager();
    if (!TOLMAR_SOFT_ASSERT(BattleAutocast::canAutocast()) || !orders)
        return;
    const bool automatic = !orders->isAutoUse();
    orders->setAutoUse(automatic);
    settings::writeBool(kSavedChoice, automatic);
}

} // namespace

bool BattleAutocast::canAutocast() {
    gameAPI::AttackingFeature* feature = battle::api::BattleContext::get()->getFeature();
    if (feature && feature->canAutocast())
        return true;
    return settings::isOpenByCampaign("campaign_requirement_for_autocast.demo_ends",
                                      "campaign_requirement_for_autocast.unlock_from", true);
}

void BattleAutocast::applySavedSetting() {
    applyChoice(settings::readBool(kSavedChoice, false));
}

UIElement* BattleAutocast::createButton() {
    const bool open = canAutocast();
    bool automatic = settings::readBool(kSavedChoice, false);
    if (!open) {
        settings::writeBool(kSavedChoice, false);
        automatic = false;
    }
    applyChoice(automatic);
    battle::api::Battlefield* battlefield = battle::api::Battlefield::getDefaultInstance();
    if (!battlefield || !battlefield->hasCommanders(battle::Team::Left))
        return nullptr;

    String icon("button_icon_auto_lng");
    ui_tools::replaceLangSuffix(icon);
    if (!open) {
        UIElement* locked = ui_lib::button::createIcon(
            "AutoBtn", ui_lib::button::Color::Color5, icon.data(),
            [] {
                InGameNotification::show(ui_tools::localize("IDS_BATTLE_ORDER_AUTOCAST_WARNING"),
                                         "button_icon_shop_common");
            },
            kButtonPos, false);
        locked->setAlign(kAlignRightBottom);
        return locked;
    }
    UIElement* toggle = lib::createHoldStateButton("AutoBtn", icon.data(), kButtonPos, onToggle);
    toggle->getProp<UIPButton>()->setSelected(automatic);
    lib::updateHoldStateButton(toggle);
    return toggle;
}

} // namespace battle::ui
