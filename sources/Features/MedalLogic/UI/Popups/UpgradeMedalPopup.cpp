#include "sources/Features/MedalLogic/UI/Popups/UpgradeMedalPopup.h"

#include "TolmarEngine/native/tools/anim/TimeRange.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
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

} // namespace

UpgradeMedalPopup::~UpgradeMedalPopup() = default;

const UpgradeMedalPopup::ItemKind& UpgradeMedalPopup::_kind() const {
    static const ItemKind kind{{"MedalCard", "Auto", "IDS_MEDALS_HELP_TITLE", "IDS_MEDALS_HELP_TEXT",
                                "IDS_MEDALS_UPGRADE_CONFIRM_TITLE",
                                event::number(game_event::Id::MedalsSummoned), &api::MedalLogic::getLadder(),
                                static_cast<int>(lib::getAscendedStarsTier()), true, true},
                               &PlayerProfile::getMedal,
                               &api::MedalLogic::getResourcesAndMedalsForUpgrade,
                               &localization_tool::getLocalizedMedalTierName,
                               &lib::getTierColorHex,
                               &lib::getTierTextColor,
                               &lib::getTierDarkColor,
                               &lib::getCardBackgroundImage,
                               &lib::getPlusBadgeImage};
    return kind;
}

std::string UpgradeMedalPopup::_itemName() const {
    return localization_tool::getLocalizedName(mItem->getType());
}

bool UpgradeMedalPopup::_hasAbility() const {
    return static_cast<int>(Medal::getAbilityType(mItem->getType())) <= kLastRealAbility;
}

void UpgradeMedalPopup::_addItemViews(UIElement* paper) {
    const lib::MedalInfo info(*mItem);
    UIElement* card = lib::card(info, true, false, glm::vec2(-311.0f, -78.0f), 1, 1.0f);
    paper->addChild(card);
    lib::stars(card, info, true);
    paper->addChild(lib::attributes(info, 10, glm::vec2(-161.0f, -209.0f), 254.0f, 150.0f));
    paper->addChild(lib::overallPower(mItem->getPower(0.0f), true, 254, glm::vec2(-130.0f, -27.0f)));
    if (_hasAbility()) {
        while (UIElement* old = paper->getChild("Ability"))
            old->destroy();
        paper->addChild(lib::ability(info, glm::vec2(-130.0f, 56.0f)));
    }
}

UIElement*
UpgradeMedalPopup::_createList(std::function<bool(bool, uint32_t, uint32_t&, uint32_t&)> onAdd,
                               std::function<bool(bool, uint32_t, uint32_t&, uint32_t&)> onRemove) {
    const lib::MedalInfo filter(mItem->getType(), Tier::Num, static_cast<gameAPI::Unit::Faction>(6), 0);
    return lib::listForUpgrade(filter, glm::vec2(341.0f, 536.0f), std::move(onAdd), std::move(onRemove),
                               glm::vec2(284.0f, -4.0f), "IDS_MEDALS_UPGRADE_EMPTY_GRADE");
}

void UpgradeMedalPopup::_displayTier(int tier, uint32_t grade, int& shownTier, uint32_t& shownLevel) const {
    Tier shown = tierOf(tier);
    lib::toStarsTierAndGrade(tierOf(tier), grade, shown, shownLevel);
    shownTier = static_cast<int>(shown);
}

Medal::Info UpgradeMedalPopup::_previewInfo() const {
    return Medal::Info(mItem->getType(), tierOf(mPreview.tier), mPreview.grade, mPreview.gradePoints);
}

std::string UpgradeMedalPopup::_attributeAddText(int attributeId) const {
    if (attributeId > kLastAttributeId)
        return std::string();
    return lib::attributeValueToString(lib::MedalInfo(_previewInfo()),
                                       static_cast<gameAPI::Unit::Attribute>(attributeId), mPreview.grade);
}

std::string UpgradeMedalPopup::_powerAddText() const {
    const int64_t gain = int64_t(_previewInfo().getPower(0.0f)) - int64_t(mItem->getPower(0.0f));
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

} // namespace medal_logic::ui
