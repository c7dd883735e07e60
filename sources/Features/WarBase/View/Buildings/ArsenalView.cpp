#include "sources/Features/WarBase/View/Buildings/ArsenalView.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/RewardsLogic/UI/RewardPopup.h"
#include "sources/Features/WarBase/Api/Buildings/ArsenalBuilding.h"
#include "sources/Features/WarBase/View/Map/MapView.h"

#include <algorithm>

namespace war_base::view {

namespace {

using Tier = gameAPI::Equip::Tier;

struct CollectSound {
    const char* event;
    float rarity;
};

// The collect sound and its "Global_Item_Rarity" by the best tier: the base
// tiers 0, the plus tiers 1, crude and common alike.
CollectSound collectSoundFor(int tier) {
    if (tier <= static_cast<int>(Tier::Common))
        return {"Equipment_Collect_Common", 1.0f};
    const float plus = tier % 2 == 1 ? 1.0f : 0.0f;
    if (tier <= static_cast<int>(Tier::RarePlus))
        return {"Equipment_Collect_Rare", plus};
    if (tier <= static_cast<int>(Tier::EpicPlus))
        return {"Equipment_Collect_Epic", plus};
    if (tier <= static_cast<int>(Tier::LegendaryPlus))
        return {"Equipment_Collect_Legendary", plus};
    if (tier <= static_cast<int>(Tier::Ascended))
        return {"Equipment_Collect_Heroic", plus};
    return {"Equipment_Collect_Heroic", 1.0f};
}

} // namespace

ArsenalView::ArsenalView(MapView* map, api::Building* building) : BuildingView(map, building) {
    recreate();
    _followHeadquarters();
}

api::ArsenalBuilding* ArsenalView::_getArsenal() const {
    return dynamic_cast<api::ArsenalBuilding*>(mAPI);
}

void ArsenalView::_initLayout() {
    mButtonsPos = {0.0f, -130.0f};
    mHintPos = {0.0f, -90.0f};
}

void ArsenalView::_recreateImpl() {
    _createRootElem();
    _createIconElem("building_arsenal");
    _createBanner({});
    _createProductionUI();
}

void ArsenalView::_createProductionUI() {
    const unsigned int id = getId();
    _withMapUnits([this, id] {
        _createHint(
            "icon_equip_cards", [this] { _collect(); }, 1.2f);
        std::vector<ButtonInfo> buttons;
        buttons.push_back({ButtonType::Collect,
                           "icon_equip_cards",
                           [this] { _collect(); },
                           "IDS_WAR_BASE_BUTTON_COLLECT",
                           {}});
        buttons.push_back(_getButtonInfo(ButtonType::Upgrade));
        buttons.push_back(_getButtonInfo(ButtonType::Info));
        buttons.push_back(_getButtonInfo(ButtonType::FinishNow));
        _addSpeedUpButton(buttons);
        // The way to the arsenal's production orders.
        buttons.push_back({ButtonType::Own,
                           "icon_equip_cards",
                           [id] { PopupPage::show("ProductionEquipmentPopup", Page::Params(id), nullptr); },
                           "IDS_WAR_BASE_BUTTON_PRODUCTION",
                           {}});
        buttons.push_back({kModifyButton,
                           "icon_equip_cards",
                           [] { openModification(); },
                           "IDS_BUILDINGS_ARSENAL_MAIN_TAB_MODIFY",
                           {}});
        _createButtons(buttons);
    });
    const api::ArsenalBuilding* arsenal = _getArsenal();
    _updateHint(arsenal ? arsenal->getProductedCount() : 0u);
}

void ArsenalView::openModification() {
    const std::function<void(unsigned int)> onChoose = [](unsigned int equipUid) {
        PopupPage::show("ModifyConfirmPopup", Page::Params(equipUid), nullptr);
    };
    PopupPage::show("ModifyChooseEquipPopup", Page::Params(onChoose), nullptr);
}

void ArsenalView::_updateHint(unsigned int count) {
    if (mAPI->getLevel() == 0 || _isLocked()) {
        if (mHintElem)
            mHintElem->setVisible(false);
        return;
    }
    const api::ArsenalBuilding* arsenal = _getArsenal();
    if (!mHintElem || !arsenal)
        return;
    mHintElem->setVisible(count > 0);
    _setHintFill(count, arsenal->getMaxAmount());
}

bool ArsenalView::isButtonVisible(ButtonType type) const {
    if (type == ButtonType::Collect) {
        const api::ArsenalBuilding* arsenal = _getArsenal();
        return arsenal && arsenal->getProductedCount() > 0;
    }
    if (type == ButtonType::Own || type == kModifyButton)
        return true;
    return BuildingView::isButtonVisible(type);
}

bool ArsenalView::isButtonDisabled(ButtonType type) const {
    if (type == ButtonType::Own)
        return mAPI->isUpgrading();
    return BuildingView::isButtonDisabled(type);
}

void ArsenalView::onGeneratedAmountChanged(unsigned int id, unsigned int amount) {
    if (id != getId())
        return;
    _updateHint(amount);
    if (mSelectState == Selected)
        _updateButtons();
    _playOrderSound();
}

void ArsenalView::onProductionChanged(unsigned int id) {
    if (id != getId())
        return;
    recreate();
    if (mSelectState == Selected)
        _updateButtons();
    _playOrderSound();
}

void ArsenalView::_playOrderSound() {
    const api::ArsenalBuilding* arsenal = _getArsenal();
    if (!arsenal)
        return;
    const char* event = !arsenal->hasOrders()              ? "Arsenal_Order_Complete"
                        : arsenal->getProductedCount() > 0 ? "Arsenal_Order_Production_Update"
                                                           : "Arsenal_Order_Started";
    const glm::vec2 pos = getRootPos();
    tolmar_fmod::playEvent(event, true, &pos);
}

bool ArsenalView::collectProduction() {
    api::ArsenalBuilding* arsenal = _getArsenal();
    if (!arsenal || arsenal->getProductedCount() == 0)
        return false;
    arsenal->collectProduction();
    _updateHint(arsenal->getProductedCount());
    return true;
}

void ArsenalView::_collect() {
    mMap->collectAllProduction(&ArsenalView::presentCollected);
}

void ArsenalView::presentCollected(const std::vector<gameAPI::Equip::Info>& collected) {
    std::vector<gameAPI::Equip::Info> sorted = collected;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const gameAPI::Equip::Info& a, const gameAPI::Equip::Info& b) {
                         if (a.tier != b.tier)
                             return static_cast<int>(a.tier) > static_cast<int>(b.tier);
                         return static_cast<int>(a.faction) < static_cast<int>(b.faction);
                     });
    rewards_logic::ui::RewardPopupParams::CustomParam param;
    int best = static_cast<int>(Tier::Common);
    for (const gameAPI::Equip::Info& info : sorted) {
        param.reward.addItem(gameAPI::RewardItem(info, 1, false), true);
        best = std::max(best, static_cast<int>(info.tier));
    }
    const CollectSound sound = collectSoundFor(best);
    tolmar_fmod::EventHandle handle = tolmar_fmod::playEventOwner(sound.event, false);
    tolmar_fmod::setParameter(handle, "Global_Item_Rarity", sound.rarity);
    tolmar_fmod::play(handle);
    tolmar_fmod::release(handle);
    param.collectSound = "Global_Collect_Continue";
    PopupPage::show(rewards_logic::ui::RewardPopupParams::getPageName(), Page::Params(param), nullptr);
}

} // namespace war_base::view
