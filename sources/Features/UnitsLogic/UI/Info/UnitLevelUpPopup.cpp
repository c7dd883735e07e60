#include "sources/Features/UnitsLogic/UI/Info/UnitLevelUpPopup.h"

#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLayout.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_hints.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/resource_tool.h"
#include "sources/Tools/UI/ui_tools.h"

#include <string>

namespace units_logic::ui {
namespace {

struct Registration {
    Registration() { PopupPage::declarePointerCarrier<UnitLevelUpPopup::PopupParam>(); }
} gRegistration;

using gameAPI::Unit;
using ResultCode = api::UnitLevelUpLogic::ResultCode;

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kGreen = 0xFF114E00u;
constexpr uint32_t kLevelColor = 0xFF282014u;
constexpr uint32_t kLineColor = 0xFFE6D0ACu;
constexpr float kRowX = -233.0f;
constexpr float kIconScale = 0.5f;
constexpr float kAbilityScale = 0.64f;

const ui_lib::text::Info kStyleA = ui_lib::text::style(Font::Name::TahomaRegular, Font::Size::S17, kBlack);
const ui_lib::text::Info kStyleB = ui_lib::text::style(Font::Name::TahomaBold, Font::Size::S20, kBlack);
const ui_lib::text::Info kStyleC = ui_lib::text::style(Font::Name::TahomaBold, Font::Size::S20, kGreen);

UIElement* tinted(UIElement* image, uint32_t color) {
    image->getProp<UIPImage>()->setColor(color);
    return image;
}

UIElement* valueText(const std::string& value, const ui_lib::text::Info& textStyle, float y) {
    UIElement* text =
        ui_lib::text::create(value.c_str(), glm::vec2(180.0f, -1.0f), textStyle, glm::vec2(0.0f), true);
    text->setAnchor(UIElement::Anchor::CenterRight);
    text->setPos(glm::vec2(0.0f, y), true);
    return text;
}

// One compared row on its icon: label, value before, arrow, value after and
// the hint area over them.
struct Row {
    const char* icon;
    float y;
    UIElement* label;
    std::string before;
    std::string after;
    std::string hintTitle;
    std::string hintText;
    float valueY = -2.0f;
};

void placeRow(const Row& row) {
    UIElement* icon =
        ui_tools::placeInParent(ui_lib::image::create(row.icon, glm::vec2(kRowX, row.y), kIconScale));
    row.label->setAnchor(UIElement::Anchor::CenterLeft);
    icon->addChild(row.label);
    UIElement* before = valueText(row.before, kStyleB, row.valueY);
    before->setPos(glm::vec2(264.0f, row.valueY), true);
    icon->addChild(before);
    icon->addChild(tinted(ui_lib::image::create("change_param_arrow", glm::vec2(355.0f, 0.0f)), kGreen));
    UIElement* after = valueText(row.after, kStyleC, row.valueY);
    after->setPos(glm::vec2(485.0f, row.valueY), true);
    icon->addChild(after);
    UIElement* hintArea = ui_lib::empty::create(glm::vec2(485.0f, 20.0f), glm::vec2(242.0f, 0.0f));
    hintArea->getProp<UIPHint>()->setContent(
        ui_lib::hint::hintFactory(row.hintTitle.c_str(), row.hintText.c_str(), {}), UIPHint::Align(3),
        glm::vec2(-150.0f, 0.0f), glm::vec2(0.0f));
    icon->addChild(hintArea);
}

UIElement* labelAt(UIElement* label, const glm::vec2& pos) {
    label->setPos(pos, true);
    return label;
}

} // namespace

bool UnitLevelUpPopup::_validateCreationParam(Params& params) {
    if (!params.holds<PopupParam>())
        return false;
    const PopupParam& param = params.getValue<PopupParam>();
    // The unit is read here and then by uid: the pointer may not outlive the popup.
    if (!param.unit)
        return false;
    mType = param.type;
    mUnitUID = param.unit->getUID();
    return true;
}

void UnitLevelUpPopup::_onShow() {
    PopupPage::_onShow();
    const std::shared_ptr<Unit> unit = PlayerProfile::getUnit(mUnitUID, false);
    const api::UnitLevelUpLogic* logic = api::getUnitLevelUpLogic();
    mLevels = mType == 1 ? (logic ? logic->getAffordableLevelsCount(mUnitUID) : 0) : 1;
    ui_tools::clearParents();
    ui_tools::pushParent(getRoot());
    UIElement* skin =
        ui_tools::placeInParent(ui_lib::skin::create(glm::vec2(640.0f, 593.0f), glm::vec2(0.0f, 16.0f), 2));
    _createScreenBtn(nullptr);
    _createResourcesPanel({gameAPI::resource::Type::Gold, gameAPI::resource::Type::Money,
                           gameAPI::resource::Type::Oil, gameAPI::resource::Type::UnitExp});
    ui_tools::pushParent(skin);
    UIElement* paper = ui_tools::placeInParent(ui_lib::paper::createInPopupWithBottom(skin));
    ui_tools::pushParent(paper);
    ui_tools::placeInParent(ui_lib::button::close(false));
    if (!unit) {
        ui_tools::clearParents();
        _failCreation();
        return;
    }
    const uint32_t level = unit->getLevel();
    const uint32_t target = level + mLevels;
    if (mLevels >= 2)
        ui_tools::placeInParent(ui_lib::header::create(paper, "IDS_UNITS_LEVEL_UP_MAX_LEVEL",
                                                       {{"&level", std::to_string(target), {}, false}}));
    else
        ui_tools::placeInParent(ui_lib::header::create(paper, "IDS_UNITS_LEVEL_UP_NEXT_LEVEL"));

    const std::vector<lib::GradeAbilityInfo> abilities = lib::getImprovedAbilities(unit.get(), int(mLevels));
    if (!abilities.empty()) {
        UIElement* row =
            ui_tools::placeInParent(ui_lib::empty::create(glm::vec2(10.0f), glm::vec2(0.0f, -109.0f)));
        UIPLayout* layout = row->getProp<UIPLayout>();
        layout->setMode(UIPLayout::Row);
        layout->setFitToContent(true);
        for (const lib::GradeAbilityInfo& ability : abilities)
            row->addChild(_createAbility(ability));
    }
    ui_tools::placeInParent(
        ui_lib::line::create(glm::vec2(548.0f, 2.0f), glm::vec2(0.0f, -43.0f), kLineColor, 1.0f));

    placeRow({"icon_att_level", -23.0f,
              labelAt(ui_lib::text::createLocalized("IDS_UNITS_INFO_CURRENT_LEVEL", glm::vec2(180.0f, -1.0f),
                                                    kStyleA, glm::vec2(0.0f), true),
                      glm::vec2(29.0f, -2.0f)),
              std::to_string(level), std::to_string(target), "IDS_UNITS_ATTRIBUTE_CURRENT_LEVEL",
              "IDS_HINT_UNITS_CURRENT_LEVEL"});
    const lib::UnitInfo info(unit.get());
    const Unit::Attribute attributes[] = {Unit::Attribute(0), Unit::Attribute(1), Unit::Attribute(9),
                                          Unit::Attribute(3)};
    for (int i = 0; i < 4; ++i) {
        const Unit::Attribute attribute = attributes[i];
        const std::string before = lib::getAttributeText(info, attribute, level);
        const std::string after = lib::getAttributeText(info, attribute, target);
        placeRow({lib::getAttributeIcon(attribute), 3.0f + 28.0f * float(i),
                  labelAt(ui_lib::text::createWithUpdater(
                              localization_tool::getLocalizedNameCallback(attribute),
                              glm::vec2(180.0f, -1.0f), kStyleA, glm::vec2(0.0f), true),
                          glm::vec2(29.0f, -2.0f)),
                  before, after, localization_tool::getNameKey(attribute),
                  localization_tool::getHintKey(attribute)});
    }
    Row power{"icon_power",
              119.0f,
              labelAt(ui_lib::text::createLocalized("IDS_COMMON_OVERALL_POWER", glm::vec2(180.0f, -1.0f),
                                                    kStyleA, glm::vec2(0.0f), true),
                      glm::vec2(29.0f, 0.0f)),
              std::to_string(unit->getPower(level, Unit::Tier::Num)),
              std::to_string(unit->getPower(target, Unit::Tier::Num)),
              "IDS_COMMON_UNIT_POWER",
              "IDS_HINT_COMMON_UNIT_POWER"};
    power.valueY = -1.0f;
    placeRow(power);
    ui_tools::placeInParent(
        ui_lib::line::create(glm::vec2(548.0f, 2.0f), glm::vec2(0.0f, 140.0f), kLineColor, 1.0f));
    ui_tools::placeInParent(ui_lib::text::createLocalized("IDS_COMMON_COST", glm::vec2(600.0f, 40.0f),
                                                          kStyleA, glm::vec2(0.0f, 159.0f), true));
    const gameAPI::Resources cost = logic ? logic->getLevelUpCost(mUnitUID, mLevels) : gameAPI::Resources();
    ui_tools::placeInParent(ui_lib::resources::costV2(cost, true, glm::vec2(0.0f, 196.0f), true));
    ui_tools::popParent();
    ui_tools::placeInParent(ui_lib::button::create(
        "IDS_COMMON_BUTTON_CONFIRM",
        [alive = getLivenessToken(), this] {
            if (!alive.expired())
                _levelUp();
        },
        glm::vec2(0.0f, 238.0f)));
    ui_tools::clearParents();
}

UIElement* UnitLevelUpPopup::_createAbility(const lib::GradeAbilityInfo& ability) const {
    UIElement* root = ui_lib::empty::create(glm::vec2(119.0f, 139.0f), glm::vec2(0.0f));
    float scale = 1.0f;
    const char* iconName =
        ability.isAura ? lib::getAuraIcon(ability.aura, scale) : lib::getAbilityIcon(ability.ability, scale);
    UIElement* icon = ui_lib::image::create(iconName, glm::vec2(0.0f), scale * kAbilityScale);
    root->addChild(icon);
    if (!ability.isAura) {
        UIElement* back = ui_lib::image::create("medal_ability_bkg", glm::vec2(0.0f, 2.0f), kAbilityScale);
        back->setZOrder(-1);
        icon->addChild(tinted(back, 0xFFF9EEDEu));
    }
    UIElement* paper = ui_lib::image::create("small_paper", glm::vec2(0.0f, 45.0f));
    icon->addChild(paper);
    if (ability.fromLevel >= 1) {
        ui_lib::text::Info before = kStyleB;
        before.color = kLevelColor;
        paper->addChild(ui_lib::text::create(std::to_string(ability.fromLevel).c_str(),
                                             glm::vec2(600.0f, 30.0f), before, glm::vec2(-20.0f, -6.0f),
                                             true));
    } else {
        UIElement* lock =
            tinted(ui_lib::image::create("Arrow", "icon_lock", glm::vec2(-20.0f, -5.0f)), kBlack);
        lock->setSize(lock->getSize() * 0.33f);
        paper->addChild(lock);
    }
    UIElement* arrow =
        tinted(ui_lib::image::create("Arrow", "change_param_arrow", glm::vec2(0.0f, -5.0f)), kGreen);
    arrow->setSize(arrow->getSize() * 0.5f);
    paper->addChild(arrow);
    paper->addChild(ui_lib::text::create(std::to_string(ability.toLevel).c_str(), glm::vec2(600.0f, 30.0f),
                                         kStyleC, glm::vec2(20.0f, -6.0f), true));
    if (ability.fromLevel == 0) {
        UIElement* badge = ui_lib::image::create("Att", "notification_new", glm::vec2(32.0f, -43.0f));
        ui_lib::text::Info newStyle =
            ui_lib::text::style(Font::Name::TahomaRegular, Font::Size::S20, 0xFFFFFFFFu);
        newStyle.shadow = true;
        newStyle.shadowOffset = glm::vec2(0.0f, 2.0f);
        badge->addChild(ui_lib::text::createWithUpdater(
            [](UIElement* text) { ui_tools::changeText(text, ui_tools::localize("IDS_VIP_BONUS_NEW")); },
            glm::vec2(600.0f, 30.0f), newStyle, glm::vec2(0.0f, -1.0f), true));
        icon->addChild(badge);
    }
    if (const std::shared_ptr<Unit> unit = PlayerProfile::getUnit(mUnitUID, false))
        lib::setHintForAbility(root, lib::UnitInfo(unit.get()), ability.slot, UIPHint::Align(0), false);
    return root;
}

void UnitLevelUpPopup::_levelUp() {
    api::UnitLevelUpLogic* logic = api::getUnitLevelUpLogic();
    if (logic && logic->canLevelUp(mUnitUID, mLevels) == ResultCode::Ok) {
        logic->levelUp(mUnitUID, mLevels);
        tolmar_fmod::playEvent("Unit_Level_Up");
    } else if (!resource_tool::showNotEnoughtWarning(logic ? logic->getLevelUpCost(mUnitUID, 1)
                                                           : gameAPI::Resources())) {
        LOG_ERROR("Unknown error\n");
    }
    close();
}

} // namespace units_logic::ui
