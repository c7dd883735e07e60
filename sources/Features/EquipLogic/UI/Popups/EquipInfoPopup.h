// The popup that shows one piece of equipment: its title and tier, card,
// attributes, power and description; a worn piece can be modified, upgraded
// and taken off, and a piece a set offers can be taken from the set. Main
// thread only; the page manager owns the popup.
#pragma once

#include "TolmarEngine/native/tools/Timer.h"
#include "sources/CommonApi/Equip/Equip.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/EquipLogic/UI/equip_logic_ui_lib.h"

#include <cstdint>
#include <memory>

namespace equip_logic::ui {

class EquipInfoPopup : public PopupPage {
public:
    // The show parameter of the get-from-set mode: the piece the set offers
    // (faction 0..3 for a faction set, 6 for a plain one).
    struct SummonFromSetInfo {
        gameAPI::Equip::Info info;
    };

    static const char* getPageName() { return "EquipInfoPopup"; }

    ~EquipInfoPopup() override;
    using ParamTypes = PageParamTypes<std::shared_ptr<gameAPI::Equip>, gameAPI::Equip::Info, lib::EquipInfo,
                                      SummonFromSetInfo>;
    // A shared piece (its wearer found), a description as the model or the
    // card library keeps it, or a SummonFromSetInfo.
    bool _validateCreationParam(Params& params) override;
    void _onShow() override;

    void _updateContent();
    void _onModify();
    void _onGradeUp();
    void _onUnequip();
    void _onSummon();

    const gameAPI::Equip::Info& getInfo() const { return mInfo; }
    const std::shared_ptr<gameAPI::Equip>& getEquip() const { return mEquip; }
    int32_t getShownGrade() const { return mShownGrade; }

private:
    // Event 184 for the wearer: the piece now in the shown slot, or the popup
    // closes when that slot is empty.
    void _onUnitEquipmentChanged(uint32_t unitUid);
    // Event 273 for the shown piece: its new grade.
    void _onEquipUpgraded(uint32_t equipUid);
    void _closeSoon();
    void _takeFromSet();

    std::shared_ptr<gameAPI::Equip> mEquip;
    gameAPI::Equip::Info mInfo{gameAPI::Unit::Type::Num,
                               gameAPI::Unit::EquipSlot::Num,
                               gameAPI::Equip::Tier::Num,
                               static_cast<gameAPI::Unit::Faction>(6),
                               false,
                               0};
    int32_t mShownGrade = 0;
    uint32_t mUnitUid = 0;
    bool mFromSet = false;
    // Stops the delayed close when the popup goes first.
    Timer::Owner mCloseTimer;
};

} // namespace equip_logic::ui
