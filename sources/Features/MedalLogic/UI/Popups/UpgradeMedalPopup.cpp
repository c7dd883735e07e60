#include "sources/Features/MedalLogic/UI/Popups/UpgradeMedalPopup.h"

#include "TolmarEngine/native/tools/anim/TimeRange.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/EquipLogic/Api/grade_points.h"
#include "sources/Features/MedalLogic/UI/medal_logic_ui_lib.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/localization_tool.h"

#include <cstdio>

namespace medal_logic::ui {
namespace {

using gameAPI::Medal;
using Tier = Medal::Tier;

constexpr int kLastRealAbility = 60;
constexpr int kLastAttributeId = 27;

Tier tierOf(int tier) {
    return static_cast<Tier>(tier);
}

} // namespace

UpgradeMedalPopup::~UpgradeMedalPopup() = default;

bool UpgradeMedalPopup::_validateCreationParam(Params& params) {
    if (!params.holds<std::shared_ptr<Medal>>())
        return false;
    mMedal = params.getValue<std::shared_ptr<Medal>>();
    return mMedal != nullptr;
}

const UpgradeMedalPopup::Kind& UpgradeMedalPopup::_kind() const {
    static const Kind kind{"MedalCard",
                           "Auto",
                           "IDS_MEDALS_HELP_TITLE",
                           "IDS_MEDALS_HELP_TEXT",
                           "IDS_MEDALS_UPGRADE_CONFIRM_TITLE",
                           event::number(game_event::Id::MedalsSummoned),
                           &api::MedalLogic::getLadder(),
                           static_cast<int>(lib::getAscendedStarsTier()),
                           true,
                           true};
    return kind;
}

UpgradeMedalPopup::ItemState UpgradeMedalPopup::_itemState() const {
    return {static_cast<int>(mMedal->getTier()), mMedal->getGrade(), mMedal->getGradePoints()};
}

api::MedalLogic::Materials UpgradeMedalPopup::_materials() const {
    api::MedalLogic::Materials materials;
    for (const Line& line : mSelectedLines)
        materials.push_back({PlayerProfile::getMedal(line.uid), line.count});
    return materials;
}

UpgradeMedalPopup::Preview UpgradeMedalPopup::_calcUpgrade() const {
    const api::MedalLogic* logic = api::MedalLogic::get();
    const api::MedalLogic::UpgradeResult result =
        logic ? logic->calcUpgrade(mMedal->getUID(), _materials(), mSelectedResources)
              : api::MedalLogic::UpgradeResult();
    return {static_cast<int>(result.tier), result.grade,         result.gradePoints, result.price,
            result.returnedResources,      result.gradeUpgraded, result.tierUpgraded};
}

bool UpgradeMedalPopup::_upgrade() {
    api::MedalLogic* logic = api::MedalLogic::get();
    return logic && logic->upgrade(mMedal->getUID(), _materials(), mSelectedResources);
}

void UpgradeMedalPopup::_fillTo(int tier, uint32_t grade) {
    const api::MedalLogic* logic = api::MedalLogic::get();
    if (!logic)
        return;
    api::MedalLogic::Materials materials = _materials();
    gameAPI::Resources price;
    logic->getResourcesAndMedalsForUpgrade(mMedal->getUID(), tierOf(tier), grade, materials,
                                           mSelectedResources, price);
    mSelectedLines.clear();
    for (const api::MedalLogic::MedalForGradeInfo& material : materials)
        if (material.medal && material.count > 0)
            mSelectedLines.push_back({material.medal->getUID(), material.count});
}

uint32_t UpgradeMedalPopup::_tokenWorth(gameAPI::resource::Type type) const {
    return api::MedalLogic::getUpgradeTokenMultiplier(type);
}

uint32_t UpgradeMedalPopup::_stackCount(uint32_t uid) const {
    const std::shared_ptr<Medal> stack = PlayerProfile::getMedal(uid);
    return stack ? stack->getCount() : 0;
}

std::string UpgradeMedalPopup::_itemName() const {
    return localization_tool::getLocalizedName(mMedal->getType());
}

std::string UpgradeMedalPopup::_headerTitle() const {
    return _itemName() + " <clr:" + lib::getTierColorHex(mMedal->getTier()) + ">(" +
           localization_tool::getLocalizedMedalTierName(mMedal->getTier()) + ")</clr>";
}

bool UpgradeMedalPopup::_hasAbility() const {
    return static_cast<int>(Medal::getAbilityType(mMedal->getType())) <= kLastRealAbility;
}

void UpgradeMedalPopup::_addItemViews(UIElement* paper) {
    const lib::MedalInfo info(*mMedal);
    UIElement* card = lib::card(info, true, false, glm::vec2(-311.0f, -78.0f), 1, 1.0f);
    paper->addChild(card);
    lib::stars(card, info, true);
    paper->addChild(lib::attributes(info, 10, glm::vec2(-161.0f, -209.0f), 254.0f, 150.0f));
    paper->addChild(lib::overallPower(mMedal->getPower(0.0f), true, 254, glm::vec2(-130.0f, -27.0f)));
    if (_hasAbility()) {
        while (UIElement* old = paper->getChild("Ability"))
            old->destroy();
        paper->addChild(lib::ability(info, glm::vec2(-130.0f, 56.0f)));
    }
}

UIElement*
UpgradeMedalPopup::_createList(std::function<bool(bool, uint32_t, uint32_t&, uint32_t&)> onAdd,
                               std::function<bool(bool, uint32_t, uint32_t&, uint32_t&)> onRemove) {
    const lib::MedalInfo filter(mMedal->getType(), Tier::Num, static_cast<gameAPI::Unit::Faction>(6), 0);
    return lib::listForUpgrade(filter, glm::vec2(341.0f, 536.0f), std::move(onAdd), std::move(onRemove),
                               glm::vec2(284.0f, -4.0f), "IDS_MEDALS_UPGRADE_EMPTY_GRADE");
}

void UpgradeMedalPopup::_displayTier(int tier, uint32_t grade, int& shownTier, uint32_t& shownLevel) const {
    Tier shown = tierOf(tier);
    lib::toStarsTierAndGrade(tierOf(tier), grade, shown, shownLevel);
    shownTier = static_cast<int>(shown);
}

std::string UpgradeMedalPopup::_tierName(int tier) const {
    return localization_tool::getLocalizedMedalTierName(tierOf(tier));
}

uint32_t UpgradeMedalPopup::_tierTextColor(int tier) const {
    return lib::getTierTextColor(tierOf(tier));
}

uint32_t UpgradeMedalPopup::_tierDarkColor(int tier) const {
    return lib::getTierDarkColor(tierOf(tier));
}

std::string UpgradeMedalPopup::_cardBackground(int tier) const {
    return lib::getCardBackgroundImage(tierOf(tier));
}

std::string UpgradeMedalPopup::_plusBadge(int tier, bool& hasBadge) const {
    return lib::getPlusBadgeImage(tierOf(tier), hasBadge);
}

Medal::Info UpgradeMedalPopup::_previewInfo() const {
    return Medal::Info(mMedal->getType(), tierOf(mPreview.tier), mPreview.grade, mPreview.gradePoints);
}

std::string UpgradeMedalPopup::_attributeAddText(int attributeId) const {
    if (attributeId > kLastAttributeId)
        return std::string();
    return lib::attributeValueToString(lib::MedalInfo(_previewInfo()),
                                       static_cast<gameAPI::Unit::Attribute>(attributeId), mPreview.grade);
}

std::string UpgradeMedalPopup::_powerAddText() const {
    const int64_t gain = int64_t(_previewInfo().getPower(0.0f)) - int64_t(mMedal->getPower(0.0f));
    char text[32];
    std::snprintf(text, sizeof(text), "%s%lld", gain > 0 ? "+" : "", static_cast<long long>(gain));
    return text;
}

void UpgradeMedalPopup::_updateAbility() {
    UIElement* ability = getRoot()->findChild("Ability");
    if (!ability)
        return;
    _stopAll(mAbilityAffectors);
    while (UIElement* old = ability->getChild("NextAbility"))
        old->destroy();
    if (!mPreview.tierUpgraded)
        return;
    UIElement* next = ui_lib::empty::create("NextAbility", glm::vec2(10.0f), glm::vec2(0.0f));
    ability->addChild(next);
    UIElement* badge = lib::ability(lib::MedalInfo(_previewInfo()), glm::vec2(131.0f, 0.0f));
    next->addChild(badge);
    UIElement* arrow = ui_lib::image::create("change_param_arrow", glm::vec2(65.0f, -2.0f));
    arrow->getProp<UIPImage>()->setColor(0xFF114E00u);
    next->addChild(arrow);
    if (mPreview.tier == mPrevPreview.tier)
        return;
    const auto slideIn = [this](UIElement* elem, float start) {
        const glm::vec2 at = elem->getPos();
        UIAffectorsWrapper* wrapper =
            _animate(elem,
                     {new PositionUIAffector(glm::vec2(-20.0f, 0.0f), true, TimeRange::Linear, 0.0f, 0.0f),
                      new AlphaUIAffector(true, true, TimeRange::SineIn, start, start + 0.3f, 0.0f, 1.0f),
                      new PositionUIAffector(glm::vec2(20.0f, 0.0f), true, TimeRange::SineIn, start + 0.1f,
                                             start + 0.4f)},
                     [elem, at] {
                         elem->setPos(at, true);
                         elem->setAlpha(1.0f, true);
                     });
        if (wrapper)
            mAbilityAffectors.push_back(wrapper);
    };
    slideIn(arrow, 0.0f);
    slideIn(badge, 0.1f);
}

gameAPI::RewardItem UpgradeMedalPopup::_resultItem() const {
    return gameAPI::RewardItem(_previewInfo(), 1, false);
}

void UpgradeMedalPopup::_addSourceItems(gameAPI::Reward& reward) const {
    for (const Line& line : mSelectedLines)
        if (const std::shared_ptr<Medal> medal = PlayerProfile::getMedal(line.uid))
            reward.addItem(gameAPI::RewardItem(medal->getInfo(), line.count, false), true);
}

} // namespace medal_logic::ui
