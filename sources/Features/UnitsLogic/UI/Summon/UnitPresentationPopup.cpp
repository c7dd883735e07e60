#include "sources/Features/UnitsLogic/UI/Summon/UnitPresentationPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScaledBg.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "sources/Features/Summon/UI/SummonNewItemPopup.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_hints.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/ui_tools.h"

#include <string>
#include <vector>

namespace units_logic::ui {
namespace {

using gameAPI::Unit;

constexpr glm::vec2 kMarkerSize{10.0f, 10.0f};
constexpr glm::vec2 kTitlePos{0.0f, -211.0f};
// A long name is drawn smaller on one line within the back it stands on.
constexpr glm::vec2 kTitleArea{400.0f, 56.0f};
constexpr glm::vec2 kPentagramPos{253.0f, 5.0f};
constexpr uint32_t kNameColor = 0xFFEEDCB9u;
constexpr uint32_t kNameGlowColor = 0x8D5732u;
constexpr uint32_t kRaysColor = 0xDC5323u;
constexpr unsigned kTopCentre = 1;
constexpr unsigned kCentreLeft = 3;
constexpr unsigned kCentreRight = 5;

UIElement* add(UIElement* parent, UIElement* child) {
    parent->addChild(child);
    return child;
}

UIElement* image(const char* name, const std::string& imageName, const glm::vec2& pos, int zOrder) {
    UIElement* elem = ui_lib::image::create(name, imageName.c_str(), pos);
    elem->setZOrder(zOrder);
    return elem;
}

// The "glow" image stretched to `size` and tinted.
UIElement* glow(const char* name, const glm::vec2& size, const glm::vec2& pos, uint32_t color, float alpha,
                int zOrder) {
    UIElement* elem = image(name, "glow", pos, zOrder);
    elem->setSize(size);
    elem->getProp<UIPImage>()->setColor(color);
    elem->setAlpha(alpha, false);
    return elem;
}

ui_lib::text::Info textStyle(Font::Name font, Font::Size size, uint32_t color, bool shadow, float shadowY) {
    ui_lib::text::Info style;
    style.font = font;
    style.size = size;
    style.color = color;
    style.shadow = shadow;
    style.shadowOffset = glm::vec2(0.0f, shadowY);
    return style;
}

// The unit's name in the presentation's gold with its glow under it.
UIElement* nameText(const char* name, const Unit::Name unit, Font::Size size, const glm::vec2& pos,
                    const glm::vec2& area = glm::vec2(1000.0f, -1.0f)) {
    const std::string text = localization_tool::getLocalizedName(unit);
    UIElement* elem =
        ui_lib::text::create(name, text.c_str(), area,
                             textStyle(Font::Name::PobedaBold, size, kNameColor, true, 2.0f), pos, true);
    elem->addChild(glow("Glow", glm::vec2(600.0f, 100.0f), glm::vec2(0.0f, -3.0f), kNameGlowColor, 1.0f, -1));
    return elem;
}

void addEffects(UIElement* parent) {
    UIElement* fx = add(parent, ui_lib::empty::create("FX", kMarkerSize, glm::vec2(0.0f)));
    fx->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::Screen, true);
    UIElement* light = add(fx, ui_lib::image::create("Glow", "glow", kTitlePos, 32.0f));
    light->getProp<UIPImage>()->setColor(0xE16A00u);
    light->setAlpha(0.5f, false);
    light->setZOrder(0);
    light->setAlign(kTopCentre);
    add(fx, ui_lib::empty::create("Rays", kMarkerSize, kTitlePos))->setAlign(kTopCentre);
}

void addBack(UIElement* screen) {
    UIElement* back = add(screen, image("Back", "unit_presentation_back_center", glm::vec2(0.0f, 14.0f), 0));
    UIElement* left = add(back, image("Left", "unit_presentation_back_left", glm::vec2(0.0f), 0));
    left->setAlignAndAnchor(kCentreLeft, kCentreRight);
    UIElement* right = add(back, image("Right", "unit_presentation_back_right", glm::vec2(0.0f), 0));
    right->setAlignAndAnchor(kCentreRight, kCentreLeft);
}

void addHeader(UIElement* screen) {
    UIElement* header = add(screen, ui_lib::line::create("Header", glm::vec2(10.0f, 40.0f),
                                                         glm::vec2(0.0f, -285.0f), 0xFF000000u, 0.5f));
    header->getProp<UIPScreenResizable>()->setCallback(
        [](UIElement* elem) {
            if (const UIElement* parent = elem->getParent())
                elem->setSize(glm::vec2(parent->getSize().x - 20.0f, 40.0f));
        },
        true);
    header->addChild(ui_lib::text::createLocalized(
        "IDS_UNITS_NEW_UNIT_TITLE", glm::vec2(800.0f, 40.0f),
        textStyle(Font::Name::PobedaBold, Font::Size::S30, kNameColor, false, 0.0f), glm::vec2(0.0f, 4.0f),
        true));
}

void addLeftTitle(UIElement* screen, Unit::Name name) {
    UIElement* plate =
        add(screen, ui_lib::scaled_bg::create("LeftTitle", "header_%s", glm::vec2(375.0f, 45.0f),
                                              glm::vec2(-216.0f, -130.0f)));
    plate->getProp<UIPScaledBg>()->setColor(0xFF33291Au);
    plate->setAlpha(0.4f, false);
    plate->setZOrder(1);
    plate->addChild(nameText("Text", name, Font::Size::S30, glm::vec2(0.0f)));
    add(screen, ui_lib::text::createLocalized(
                    "NewHero", "IDS_UNITS_NEW_UNIT_UPPERCASE", glm::vec2(800.0f, -1.0f),
                    textStyle(Font::Name::TahomaBold, Font::Size::S20, 0xFFED50u, false, 0.0f),
                    glm::vec2(-216.0f, -170.0f), true));
}

void addAbilities(UIElement* screen, const lib::UnitInfo& info) {
    UIElement* panel =
        add(screen, ui_lib::empty::create("AbilitiesPanel", kMarkerSize, glm::vec2(-216.0f, 98.0f)));
    panel->setZOrder(10);
    UIElement* label = add(
        panel, ui_lib::text_area::createTinted(glm::vec2(137.0f, 28.0f), glm::vec2(0.0f), 0xFF000000u, 0.4f));
    label->addChild(ui_lib::text::createLocalized(
        "IDS_UNITS_INFO_TAB_ABILITIES", glm::vec2(120.0f, -1.0f),
        textStyle(Font::Name::TahomaBold, Font::Size::S20, 0xFFFFFFFFu, true, 1.0f), glm::vec2(0.0f, -1.0f),
        true));
    UIElement* abilities = add(panel, lib::abilitiesList(info, glm::vec2(0.0f, 62.0f), true, 108.0f));
    for (UIElement* icon = abilities->getFirstChild(); icon; icon = icon->getNext())
        icon->addChild(glow("Glow", glm::vec2(180.0f), glm::vec2(0.0f), 0xFFFFFFFFu, 1.0f, -1));
}

void addBadges(UIElement* screen, Unit::Name name) {
    const Unit::Faction faction = Unit::getFactionByName(name);
    UIElement* badge = add(screen, ui_lib::image::create("Faction", lib::getFactionBadgeImage(faction),
                                                         glm::vec2(87.0f, -142.0f), 0.9f));
    badge->setAlign(kCentreLeft);
    const std::string factionName = localization_tool::getLocalizedName(faction, 0);
    const std::string factionHint = localization_tool::getLocalizedHint(faction, 0);
    badge->getProp<UIPHint>()->setContent(
        ui_lib::hint::hintFactory(factionName.c_str(), factionHint.c_str(), {}), 1, glm::vec2(0.0f, 8.0f),
        glm::vec2(0.0f));

    const Unit::Type type = Unit::getTypeByName(name);
    UIElement* typeBadge =
        add(screen, image("UnitType", lib::getTypeBadgeImage(type), glm::vec2(87.0f, -72.0f), 10));
    lib::addVyxTypeBadges(typeBadge, name);
    typeBadge->setAlign(kCentreLeft);
    typeBadge->getProp<UIPHint>()->setContent(lib::typeHintFactory(type), 1, glm::vec2(0.0f, 8.0f),
                                              glm::vec2(0.0f));
}

} // namespace

void UnitPresentationPopup::createPresentationElem(UIElement* parent, const lib::UnitInfo& info,
                                                   bool withEffects) {
    ui_tools::clearParents();
    ui_tools::pushParent(parent);
    if (withEffects)
        addEffects(parent);
    UIElement* screen = add(parent, ui_lib::empty::create("Screen", kMarkerSize, glm::vec2(0.0f)));
    screen->setZOrder(50);
    screen->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::ParentSize, true);
    ui_tools::pushParent(screen);
    addBack(screen);
    if ((info.flags >> 8) != 0)
        addHeader(screen);
    if (withEffects)
        add(screen, nameText("Title", info.name, Font::Size::S40, kTitlePos, kTitleArea))->setZOrder(50);
    add(screen, lib::unitPentagram(info.name, kPentagramPos, 1.0f, 0.4f));
    add(screen, glow("PentagramGlow", glm::vec2(600.0f), kPentagramPos, 0x98B4B9u, 1.0f, 1));
    if (!withEffects)
        addLeftTitle(screen, info.name);
    add(screen, image("UnitIcon", std::string("unit_presentation_") + Unit::nameToString(info.name),
                      glm::vec2(-170.0f, 15.0f), 0));
    addAbilities(screen, info);
    addBadges(screen, info.name);
}

bool UnitPresentationPopup::_validateCreationParam(Params& params) {
    if (!params.holds<lib::UnitInfo>())
        return false;
    mUnitInfo = params.getValue<lib::UnitInfo>();
    return true;
}

void UnitPresentationPopup::_onShow() {
    PopupPage::_onShow();
    UIElement* root = getRoot();
    UIElement* veil = add(root, ui_lib::line::create(kMarkerSize, glm::vec2(0.0f), 0xFF000000u, 0.3f));
    veil->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::Screen, true);
    veil->setZOrder(1);
    createPresentationElem(root, mUnitInfo, true);
    if (UIElement* screen = root->getChild("Screen"))
        screen->addChild(ui_lib::button::create(
            "CloseBtn", ui_lib::button::Type::Normal, ui_lib::button::Color::Color1, "IDS_COMMON_BUTTON_OK",
            [this] { _close(); }, glm::vec2(0.0f, 267.0f)));
    ui_tools::clearParents();
    SummonNewItemPopup::playRecruitVoice(static_cast<uint32_t>(Unit::getTypeByName(mUnitInfo.name)),
                                         static_cast<uint32_t>(mUnitInfo.tier),
                                         static_cast<uint32_t>(Unit::getFactionByName(mUnitInfo.name)));
}

void UnitPresentationPopup::_initShowUIEffect() {
    _createUIEffect("OpenPopup",
                    {UIEffectItem("Screen.Back", glm::vec2(0.0f, 50.0f), false),
                     UIEffectItem("Screen.UnitPentagram", glm::vec2(-100.0f, 0.0f), true),
                     UIEffectItem("Screen.PentagramGlow", glm::vec2(-100.0f, 0.0f), false),
                     UIEffectItem("Screen.UnitIcon", glm::vec2(100.0f, 0.0f), false),
                     UIEffectItem("Screen.Title", glm::vec2(0.0f, 50.0f), true),
                     UIEffectItem("Screen.AbilitiesPanel", glm::vec2(0.0f, -50.0f), false),
                     UIEffectItem("Screen.Faction", glm::vec2(50.0f, 0.0f), false),
                     UIEffectItem("Screen.UnitType", glm::vec2(50.0f, 0.0f), false),
                     UIEffectItem("Screen.Header", glm::vec2(0.0f, 50.0f), true),
                     UIEffectItem("Screen.CloseBtn", glm::vec2(0.0f, -50.0f), false)},
                    nullptr, 0.3f);
}

void UnitPresentationPopup::_initHideUIEffect() {
    _createUIEffect("HidePopup", {UIEffectItem("Screen.Back", glm::vec2(0.0f, -50.0f)),
                                  UIEffectItem("Screen.UnitPentagram", glm::vec2(100.0f, 0.0f)),
                                  UIEffectItem("Screen.PentagramGlow", glm::vec2(100.0f, 0.0f)),
                                  UIEffectItem("Screen.UnitIcon", glm::vec2(-100.0f, 0.0f)),
                                  UIEffectItem("Screen.Title", glm::vec2(0.0f, -50.0f)),
                                  UIEffectItem("Screen.AbilitiesPanel", glm::vec2(0.0f, 50.0f)),
                                  UIEffectItem("Screen.Faction", glm::vec2(-50.0f, 0.0f)),
                                  UIEffectItem("Screen.UnitType", glm::vec2(-50.0f, 0.0f)),
                                  UIEffectItem("Screen.Header", glm::vec2(0.0f, -50.0f)),
                                  UIEffectItem("Screen.CloseBtn", glm::vec2(0.0f, 50.0f))});
}

void UnitPresentationPopup::_onShowAnimFinished() {
    if (UIElement* rays = getRoot()->getChildByPath("FX.Rays"))
        _startRaysEffect(rays->getAbsCenter(), static_cast<unsigned>(rays->getGlobalZOrder()), kRaysColor,
                         nullptr, 1.25f);
}

} // namespace units_logic::ui
