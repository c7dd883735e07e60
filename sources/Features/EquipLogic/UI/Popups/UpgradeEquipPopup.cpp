#include "sources/Features/EquipLogic/UI/Popups/UpgradeEquipPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/CommonApi/Rewards/Reward.h"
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

Tier tierOf(int tier) {
    return static_cast<Tier>(tier);
}

} // namespace

UpgradeEquipPopup::~UpgradeEquipPopup() = default;

bool UpgradeEquipPopup::_validateCreationParam(Params& params) {
    if (!params.holds<std::shared_ptr<Equip>>())
        return false;
    mEquip = params.getValue<std::shared_ptr<Equip>>();
    return mEquip != nullptr;
}

const UpgradeEquipPopup::Kind& UpgradeEquipPopup::_kind() const {
    static const Kind kind{"EquipCard",
                           "AutoButton",
                           "IDS_EQUIPS_UPGRADE_HELP_TITLE",
                           "IDS_EQUIPS_UPGRADE_HELP_TEXT",
                           "IDS_EQUIPS_UPGRADE_CONFIRM_TITLE",
                           event::number(game_event::Id::EquipSummoned),
                           &api::EquipLogic::getLadder(),
                           static_cast<int>(lib::getNumberedStarTier()),
                           false,
                           false};
    return kind;
}

UpgradeEquipPopup::ItemState UpgradeEquipPopup::_itemState() const {
    return {static_cast<int>(mEquip->getTier()), mEquip->getGrade(), mEquip->getGradePoints()};
}

api::EquipLogic::Materials UpgradeEquipPopup::_materials() const {
    api::EquipLogic::Materials materials;
    for (const Line& line : mSelectedLines)
        materials.push_back({PlayerProfile::getEquip(line.uid), line.count});
    return materials;
}

UpgradeEquipPopup::Preview UpgradeEquipPopup::_calcUpgrade() const {
    const api::EquipLogic* logic = api::EquipLogic::get();
    const api::EquipLogic::UpgradeResult result =
        logic ? logic->calcUpgrade(mEquip->getUID(), _materials(), mSelectedResources)
              : api::EquipLogic::UpgradeResult();
    return {static_cast<int>(result.tier), result.grade,         result.gradePoints, result.price,
            result.returnedResources,      result.gradeUpgraded, result.tierUpgraded};
}

bool UpgradeEquipPopup::_upgrade() {
    api::EquipLogic* logic = api::EquipLogic::get();
    return logic && logic->upgrade(mEquip->getUID(), _materials(), mSelectedResources);
}

void UpgradeEquipPopup::_fillTo(int tier, uint32_t grade) {
    const api::EquipLogic* logic = api::EquipLogic::get();
    if (!logic)
        return;
    api::EquipLogic::Materials materials = _materials();
    gameAPI::Resources price;
    logic->getResourcesAndEquipmentForUpgrade(mEquip->getUID(), tierOf(tier), grade, materials,
                                              mSelectedResources, price);
    mSelectedLines.clear();
    for (const api::EquipLogic::EquipForInfo& material : materials)
        if (material.equip && material.count > 0)
            mSelectedLines.push_back({material.equip->getUID(), material.count});
}

uint32_t UpgradeEquipPopup::_tokenWorth(gameAPI::resource::Type type) const {
    return api::EquipLogic::getUpgradeTokenMultiplier(type);
}

uint32_t UpgradeEquipPopup::_stackCount(uint32_t uid) const {
    const std::shared_ptr<Equip> stack = PlayerProfile::getEquip(uid);
    return stack ? stack->getCount() : 0;
}

std::string UpgradeEquipPopup::_itemName() const {
    return localization_tool::getLocalizedName(mEquip->getSlot(), mEquip->getType());
}

std::string UpgradeEquipPopup::_headerTitle() const {
    return _itemName() + " <clr:" + lib::getTierColorHex(mEquip->getTier()) + ">(" +
           localization_tool::getLocalizedName(mEquip->getTier()) + ")</clr>";
}

void UpgradeEquipPopup::_addItemViews(UIElement* paper) {
    const lib::EquipInfo info(mEquip.get());
    UIElement* card = lib::card(info, false, 1.0f, glm::vec2(-311.0f, -78.0f), 1);
    paper->addChild(card);
    lib::setStars(card, info, true);
    paper->addChild(lib::attributes(info, false, 4, glm::vec2(-161.0f, -209.0f), 254.0f, 200.0f, true));
    paper->addChild(lib::overallPower(mEquip->getPower(0.0f), glm::vec2(-130.0f, 24.0f),
                                      mEquip->isModifiedWithEmblem(), true));
}

UIElement*
UpgradeEquipPopup::_createList(std::function<bool(bool, uint32_t, uint32_t&, uint32_t&)> onAdd,
                               std::function<bool(bool, uint32_t, uint32_t&, uint32_t&)> onRemove) {
    return lib::listForUpgrade(*mEquip, glm::vec2(341.0f, 536.0f), std::move(onAdd), std::move(onRemove),
                               glm::vec2(284.0f, -4.0f), "IDS_EQUIPS_UPGRADE_EMPTY_LIST");
}

void UpgradeEquipPopup::_displayTier(int tier, uint32_t grade, int& shownTier, uint32_t& shownLevel) const {
    unsigned shown = 0;
    lib::getDisplayGrade(tierOf(tier), grade, shown, shownLevel);
    shownTier = static_cast<int>(shown);
}

std::string UpgradeEquipPopup::_tierName(int tier) const {
    return localization_tool::getLocalizedName(tierOf(tier));
}

uint32_t UpgradeEquipPopup::_tierTextColor(int tier) const {
    return lib::getTierColor(tierOf(tier));
}

uint32_t UpgradeEquipPopup::_tierDarkColor(int tier) const {
    return lib::getTierBackColor(tierOf(tier));
}

std::string UpgradeEquipPopup::_cardBackground(int tier) const {
    return lib::getCardBackground(tierOf(tier));
}

std::string UpgradeEquipPopup::_plusBadge(int tier, bool& hasBadge) const {
    return lib::getPlusBadge(tierOf(tier), hasBadge);
}

Equip::Info UpgradeEquipPopup::_previewInfo() const {
    Equip::Info info = mEquip->getInfo();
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
        static_cast<int>(int64_t(_previewInfo().getPower(0.0f)) - int64_t(mEquip->getPower(0.0f)));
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

gameAPI::RewardItem UpgradeEquipPopup::_resultItem() const {
    return gameAPI::RewardItem(_previewInfo(), 1, false);
}

void UpgradeEquipPopup::_addSourceItems(gameAPI::Reward& reward) const {
    for (const Line& line : mSelectedLines)
        if (const std::shared_ptr<Equip> equip = PlayerProfile::getEquip(line.uid))
            reward.addItem(gameAPI::RewardItem(equip->getInfo(), line.count, false), true);
}

} // namespace equip_logic::ui
