#include "sources/Features/EquipLogic/UI/Popups/UpgradeEquipPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/EquipLogic/Api/grade_points.h"
#include "sources/Features/EquipLogic/UI/equip_logic_ui_lib.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/props/UIPCustomData.h"
#include "sources/Tools/UI/ui_tools.h"

namespace equip_logic::ui {
namespace {

using gameAPI::Equip;
using Tier = Equip::Tier;

constexpr int kLastAttributeId = 27;
constexpr int kBonusRowBase = 100;

} // namespace

UpgradeEquipPopup::~UpgradeEquipPopup() = default;

const UpgradeEquipPopup::ItemKind& UpgradeEquipPopup::_kind() const {
    static const ItemKind kind{{"EquipCard", "AutoButton", "IDS_EQUIPS_UPGRADE_HELP_TITLE",
                                "IDS_EQUIPS_UPGRADE_HELP_TEXT", "IDS_EQUIPS_UPGRADE_CONFIRM_TITLE",
                                event::number(game_event::Id::EquipSummoned), &api::EquipLogic::getLadder(),
                                static_cast<int>(lib::getNumberedStarTier()), false, false},
                               &PlayerProfile::getEquip,
                               &api::EquipLogic::getResourcesAndEquipmentForUpgrade,
                               &localization_tool::getLocalizedName,
                               &lib::getTierColorHex,
                               &lib::getTierColor,
                               &lib::getTierBackColor,
                               &lib::getCardBackground,
                               &lib::getPlusBadge};
    return kind;
}

std::string UpgradeEquipPopup::_itemName() const {
    return localization_tool::getLocalizedName(mItem->getSlot(), mItem->getType());
}

void UpgradeEquipPopup::_addItemViews(UIElement* paper) {
    const lib::EquipInfo info(mItem.get());
    UIElement* card = lib::card(info, false, 1.0f, glm::vec2(-311.0f, -78.0f), 1);
    paper->addChild(card);
    lib::setStars(card, info, true);
    paper->addChild(lib::attributes(info, false, 4, glm::vec2(-161.0f, -209.0f), 254.0f, 200.0f, true));
    paper->addChild(lib::overallPower(mItem->getPower(0.0f), glm::vec2(-130.0f, 24.0f),
                                      mItem->isModifiedWithEmblem(), true));
}

UIElement*
UpgradeEquipPopup::_createList(std::function<bool(bool, uint32_t, uint32_t&, uint32_t&)> onAdd,
                               std::function<bool(bool, uint32_t, uint32_t&, uint32_t&)> onRemove) {
    return lib::listForUpgrade(*mItem, glm::vec2(341.0f, 536.0f), std::move(onAdd), std::move(onRemove),
                               glm::vec2(284.0f, -4.0f), "IDS_EQUIPS_UPGRADE_EMPTY_LIST");
}

void UpgradeEquipPopup::_displayTier(int tier, uint32_t grade, int& shownTier, uint32_t& shownLevel) const {
    unsigned shown = 0;
    lib::getDisplayGrade(tierOf(tier), grade, shown, shownLevel);
    shownTier = static_cast<int>(shown);
}

Equip::Info UpgradeEquipPopup::_previewInfo() const {
    Equip::Info info = mItem->getInfo();
    info.tier = tierOf(mPreview.tier);
    info.grade = mPreview.grade;
    if (mPreview.tierUpgraded)
        info.isModifiedWithEmblem = false;
    return info;
}

std::string UpgradeEquipPopup::_attributeAddText(int attributeId) const {
    const lib::EquipInfo preview(_previewInfo());
    if (attributeId <= kLastAttributeId)
        return lib::getAttributeValueText(preview, static_cast<gameAPI::Unit::Attribute>(attributeId),
                                          mPreview.grade, true);
    return lib::getAttributeValueText(preview,
                                      static_cast<gameAPI::Unit::Attribute>(attributeId - kBonusRowBase),
                                      mPreview.grade, preview.faction, true, true);
}

std::string UpgradeEquipPopup::_powerAddText() const {
    const int gain =
        static_cast<int>(int64_t(_previewInfo().getPower(0.0f)) - int64_t(mItem->getPower(0.0f)));
    return std::string(gain > 0 ? "+" : "") + ui_tools::numberToString(gain, true).data();
}

void UpgradeEquipPopup::_onPreviewTierChanged() {
    UIElement* card = _card();
    if (UIElement* fire = card ? card->findChild("FireAnim") : nullptr)
        fire->setVisible(!mPreview.tierUpgraded);
    UIElement* list = getRoot()->findChild("AttributesList");
    for (UIElement* row = list ? list->getFirstChild() : nullptr; row; row = row->getNext()) {
        const UIPCustomData* data = row->findProp<UIPCustomData>();
        if (!data || data->getDataType() != UIPCustomData::Type::Int2 || data->getValue() <= kLastAttributeId)
            continue;
        const bool modified = _previewInfo().isModifiedWithEmblem;
        if (!modified && row->getAlpha() >= 1.0f)
            row->setAlpha(row->getAlpha() * 0.5f, true);
        else if (modified && row->getAlpha() < 1.0f)
            row->setAlpha(row->getAlpha() * 2.0f, true);
        break;
    }
}

} // namespace equip_logic::ui
