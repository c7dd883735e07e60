#include "sources/Features/Battle/UI/VYX/VYXSpellsUI.h"

#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/tools/TolmarString.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPBar.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScaledBg.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Features/Battle/Api/VYX/Spells/VYXSpell.h"
#include "sources/Features/Battle/Api/VYX/Spells/VYXSpells.h"
#include "sources/Features/Battle/Api/VYX/VYXBattlefield.h"
#include "sources/Features/Battle/Api/VYX/vyx_current_battle_context.h"
#include "sources/Features/Battle/UI/VYX/VYXBattlePage.h"
#include "sources/Features/Battle/UI/battle_speed_overrides.h"
#include "sources/Features/Battle/UI/battle_ui_lib.h"
#include "sources/Features/Battle/View/BattlefieldView.h"
#include "sources/Features/Battle/View/battle_view_params.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>

namespace battle::ui {

const std::vector<const char*> VYXSpellsUI::SPELLS_ICONS = {
    "icon_ability_air_strike_05x",    "icon_ability_repair_05x",         "icon_ability_morale_05x",
    "icon_ability_barricade_vyx_05x", "icon_ability_propaganda_vyx_05x", "icon_ability_pierce_armor_05x"};

namespace {

namespace vyx_context = battle::api::vyx_current_battle_context;
using api::VYXSpell;
using api::VYXSpells;
using Ease = TimeRange::InterpolateType;

constexpr unsigned kTopCentre = 1;
constexpr unsigned kBottomCentre = 7;
constexpr unsigned kBottomRight = 8;
constexpr int kSpellCount = 6;
constexpr float kMenuSpeed = 0.1f;
constexpr uint32_t kAlly = 0xFF007608u;
constexpr uint32_t kField = 0xFFFF0000u;
constexpr uint32_t kBandText = 0x00FFF000u;
// The menu's buttons by place: left and right column, top to bottom.
constexpr int kMenuOrder[kSpellCount] = {5, 2, 0, 1, 4, 3};

VYXSpells* spells() {
    api::VYXBattlefield* battlefield = api::VYXBattlefield::get();
    return battlefield ? battlefield->getSpells() : nullptr;
}

bool isBattleOn() {
    const api::Battlefield* battlefield = api::Battlefield::findDefaultInstance();
    if (!battlefield)
        return false;
    const api::BattleState state = battlefield->getState();
    return state == api::BattleState::Running || state == api::BattleState::Paused ||
           state == api::BattleState::Finished;
}

float progress(const VYXSpell& spell) {
    const float required = spell.getRequiredPoints();
    return required > 0.0f ? spell.getPoints() / required : 0.0f;
}

// The charge over the round icon's inner part, in percent.
float innerFill(float p) {
    const float q = std::max(0.0f, (p - 0.11f) / 0.78f);
    return q >= 1.0f ? 100.0f : 100.0f * q;
}

const VYXSpell* findSpell(VYXSpells* set, int type) {
    if (!set)
        return nullptr;
    for (const VYXSpell& spell : set->getSpells())
        if (spell.getType() == type)
            return &spell;
    return nullptr;
}

ui_lib::text::Info bandText(Font::Size size) {
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = size;
    style.color = kBandText;
    style.shadow = true;
    style.shadowOffset = {0.0f, 2.0f};
    return style;
}

UIElement* bar(const char* name, const char* material, const glm::vec2& size, const glm::vec2& pos,
               uint32_t direction, int zOrder) {
    UIElement* element = ui_lib::empty::create(name, size, pos);
    element->getProp<UIPBar>()->setup(material, nullptr, nullptr, direction, false, 0.0f);
    element->setZOrder(zOrder);
    return element;
}

glm::vec2 naturalSize(const char* material, float scale) {
    UIElement* probe = ui_lib::image::create(material, {0.0f, 0.0f}, scale);
    const glm::vec2 size = probe->getSize();
    UIElement::destroyElement(probe);
    return size;
}

glm::vec2 touchPoint(const InputEvent& touch) {
    return touch.changed.count > 0 ? touch.changed.positions[0] : glm::vec2(0.0f);
}

glm::vec2 screenToBattle(glm::vec2 screen) {
    return view::params::toBattle(view::params::screenToField(screen));
}

glm::vec2 battleToScreen(glm::vec2 battle) {
    glm::vec2 at = view::params::toView(battle);
    return view::params::fieldToScreen(at);
}

} // namespace

VYXSpellsUI::VYXSpellsUI(VYXBattlePage* page) : mPage(page) {}

VYXSpellsUI::~VYXSpellsUI() {
    _destroyBlinks();
    hideSpellsUI();
    if (mSpellsElem)
        mSpellsElem->destroy();
}

UIElement* VYXSpellsUI::_content() const {
    return mPage->getRoot() ? mPage->getRoot()->getChild("__content") : nullptr;
}

void VYXSpellsUI::createSpellsPanel() {
    if (!vyx_context::isAbilitiesEnabled())
        return;
    UIElement* contentElem = _content();
    if (!TOLMAR_SOFT_ASSERT(contentElem))
        return;
    mSpellsElem = ui_lib::text_area::createTinted("Spells", {130.0f, 166.0f},
                                                  {20.0f, lib::getBottomInset() + 22.0f}, 0xFF000000u, 0.5f);
    mSpellsElem->setAlignAndAnchor(kBottomRight, kBottomRight);
    mSpellsElem->setAlpha(0.4f, false);
    contentElem->addChild(mSpellsElem);

    for (int i = 0; i < kSpellCount; ++i) {
        if (!TOLMAR_SOFT_ASSERT_MSG(i <= int(SPELLS_ICONS.size()) - 1, "%d greater than %d", i,
                                    int(SPELLS_ICONS.size()) - 1))
            continue;
        const char* iconName = SPELLS_ICONS[size_t(i)];
        UIElement* icon =
            ui_lib::image::create(String("Spell%d", i).data(), iconName,
                                  {i % 2 == 0 ? -30.0f : 30.0f, 55.0f - 55.0f * float(i / 2)}, 0.58f);
        icon->setAlpha(0.15f, false);
        UIElement* back = ui_lib::image::create("medal_ability_bkg", {0.0f, 1.0f}, 0.29f);
        back->setZOrder(-2);
        back->setAlpha(0.15f, false);
        icon->addChild(back);
        icon->addChild(bar("FillBkg", "medal_ability_bkg", back->getSize(), {0.0f, 1.0f}, 2, -1));
        icon->addChild(bar("Fill", iconName, icon->getSize(), {0.0f, 0.0f}, 2, 2));
        UIElement* ready = ui_lib::image::create("Ready", "white_circle", {0.0f, 0.0f});
        ready->setZOrder(-2);
        UIElement* band = ui_lib::image::create("_white_4x4_", {0.0f, 0.0f});
        band->setSize({55.0f, 15.0f});
        band->getProp<UIPImage>()->setColor(kField);
        band->setZOrder(10);
        band->addChild(ui_lib::text::createLocalized("Text", "IDS_BATTLE_VYX_READY", {55.0f, -1.0f},
                                                     bandText(Font::Size::S10), {0.0f, -2.0f}, true));
        ready->addChild(band);
        // Hidden with what it holds, which hiding reaches only once added.
        ready->setVisible(false);
        icon->addChild(ready);
        UIElement* glow = ui_lib::image::create("Glow", iconName, {0.0f, 0.0f}, 0.7f);
        glow->setAlpha(0.0f, false);
        glow->getProp<UIPImage>()->setAdditive(true);
        glow->getProp<UIPImage>()->setColor(kField);
        glow->setZOrder(3);
        icon->addChild(glow);
        mSpellsElem->addChild(icon);
    }

    UIElement* band = ui_lib::text_area::createTinted("Ready", {130.0f, 40.0f}, {0.0f, -3.0f}, kField, 0.5f);
    band->setAlign(kTopCentre);
    band->setAnchor(kBottomCentre);
    band->setAlpha(0.6f, false);
    band->addChild(ui_lib::text::createLocalized("-", "IDS_BATTLE_VYX_TAP_ON_BF", {120.0f, -2.0f},
                                                 bandText(Font::Size::S14), {0.0f, 0.0f}, true));
    band->addChild(ui_lib::text::createLocalized("+", "IDS_BATTLE_VYX_TAP_ON_ALLY", {120.0f, -2.0f},
                                                 bandText(Font::Size::S14), {0.0f, 0.0f}, true));
    band->setVisible(false);
    mSpellsElem->addChild(band);
    mReadyShown = mReadyIsAlly = false;
}

void VYXSpellsUI::updateSpells() {
    VYXSpells* set = spells();
    if (!mSpellsElem || !set)
        return;
    for (int i = 0; i < kSpellCount; ++i) {
        UIElement* icon = mSpellsElem->getChild(String("Spell%d", i).data());
        const VYXSpell* spell = findSpell(set, i);
        if (!icon || !spell)
            continue;
        const float p = progress(*spell);
        if (UIElement* fill = icon->getChild("Fill"))
            fill->getProp<UIPBar>()->setValue(innerFill(p));
        if (UIElement* back = icon->getChild("FillBkg"))
            back->getProp<UIPBar>()->setValue(100.0f * p);
        if (UIElement* ready = icon->getChild("Ready"))
            ready->setVisible(p >= 1.0f);
    }
    VYXSpell* first = nullptr;
    const bool ready = set->getFirstReadySpell(&first);
    const bool ally = ready && first && VYXSpell::isSupportType(unsigned(first->getType()));
    if (ready == mReadyShown && ally == mReadyIsAlly)
        return;
    mReadyShown = ready;
    mReadyIsAlly = ally;
    UIElement* band = mSpellsElem->getChild("Ready");
    if (!band)
        return;
    band->setVisible(ready);
    if (!ready)
        return;
    band->getProp<UIPScaledBg>()->setColor(ally ? kAlly : kField);
    if (UIElement* plus = band->getChild("+"))
        plus->setVisible(ally);
    if (UIElement* minus = band->getChild("-"))
        minus->setVisible(!ally);
}

bool VYXSpellsUI::onUnhandledTouch(InputEvent& touch) {
    if (touch.all.count >= 2) {
        hideSpellsUI();
        return false;
    }
    if (mIsMenuOpen) {
        if (touch.kind == 2) {
            if (mIgnoreRelease)
                mIgnoreRelease = false;
            else
                hideSpellsUI();
        }
        return true;
    }
    if (touch.kind != 0 || !mSpellsElem || !vyx_context::isAbilitiesEnabled() || !isBattleOn())
        return false;
    const glm::vec2 point = touchPoint(touch);
    const glm::vec2 field = screenToBattle(point);
    if (field.x < 0.0f || field.x > float(vyx_context::getRoadLength()) || field.y < 0.0f || field.y > 100.0f)
        return false;
    VYXSpells* set = spells();
    if (!set || !set->getFirstReadySpell(nullptr)) {
        _blinkSpells();
        return false;
    }
    speed_overrides::begin(this, kMenuSpeed);
    mIsMenuOpen = true;
    mIgnoreRelease = true;
    _showSpellsUI(point);
    return false;
}

void VYXSpellsUI::_showSpellsUI(glm::vec2 point) {
    UIElement* root = mPage->getRoot();
    if (mMenuElem)
        mMenuElem->destroy();
    mMenuElem = ui_lib::empty::create("SpellsMenu", {0.0f, 0.0f}, point - root->getAbsCenter());
    mMenuElem->setZOrder(100010);
    mTargetPos = screenToBattle(point);

    const float radius = VYXSpells::getAbilitiesRadius();
    const float diameter =
        2.0f * radius * view::params::getModeSetting("vyx.spells.abilities_diameter_coef_for_ui", 1.0f);
    const glm::vec2 targetView = view::params::toView(mTargetPos);
    const view::BattlefieldView* battleView = view::getBattlefieldView();
    const float scale = battleView ? battleView->getScale() : 1.0f;
    const glm::vec2 holeSize = view::params::toViewSize(diameter * 0.5f, targetView.y) * scale;
    glm::vec2 holeCentre = targetView;
    view::params::fieldToScreen(holeCentre);
    const glm::vec2 offset = holeCentre - root->getAbsCenter();
    mOverlayElem = lib::addOverlayWithCircle(offset, holeSize, root, mOverlayElem, 0.6f);
    if (mOverlayElem)
        mOverlayElem->setZOrder(100000);

    const glm::vec2 left = battleToScreen(mTargetPos - glm::vec2(radius, 0.0f));
    const glm::vec2 right = battleToScreen(mTargetPos + glm::vec2(radius, 0.0f));
    VYXSpells* set = spells();
    for (int k = 0; k < kSpellCount; ++k) {
        const int type = kMenuOrder[k];
        if (!TOLMAR_SOFT_ASSERT_MSG(type <= int(SPELLS_ICONS.size()) - 1, "%d greater than %d", type,
                                    int(SPELLS_ICONS.size()) - 1))
            continue;
        const float shift = k == 2 || k == 3 ? 70.0f : 10.0f;
        const float x = k % 2 == 0 ? left.x - point.x - shift : right.x - point.x + shift;
        const float y = 130.0f * float(k / 2) - 130.0f;
        const char* iconName = SPELLS_ICONS[size_t(type)];
        UIElement* button = ui_lib::empty::create("Button", naturalSize(iconName, 1.2f), {x, y});
        button->setZOrder(1);
        UIPButton* prop = button->getProp<UIPButton>();
        prop->setStateInfo(UIPButton::State::Normal, iconName);
        prop->setStateInfo(UIPButton::State::Pressed, iconName);
        prop->setHighlight(true);
        prop->setTouchPadding({20.0f, 20.0f});
        prop->setClickCallback([this, type] { _onSpellSelected(type); });
        mMenuElem->addChild(button);
        const VYXSpell* spell = findSpell(set, type);
        if (!spell)
            continue;
        const float p = progress(*spell);
        UIElement* back = ui_lib::image::create("medal_ability_bkg", {0.0f, 2.5f}, 0.6f);
        back->setZOrder(-2);
        button->addChild(back);
        UIElement* cover = bar("FillBkg", "medal_ability_bkg", back->getSize(), {0.0f, 2.5f}, 3, -1);
        cover->getProp<UIPBar>()->setColor(0xFF000000u);
        cover->setAlpha(0.5f, false);
        cover->getProp<UIPBar>()->setValue(100.0f * (1.0f - p));
        button->addChild(cover);
        UIElement* fill = bar("Fill", iconName, button->getSize(), {0.0f, 0.0f}, 3, 2);
        fill->getProp<UIPBar>()->setColor(0xFF000000u);
        fill->setAlpha(0.6f, false);
        fill->getProp<UIPBar>()->setValue(innerFill(1.0f - p));
        button->addChild(fill);
        if (spell->isReady()) {
            UIElement* glow = ui_lib::image::create("glow_2", {0.0f, 0.0f}, 10.0f);
            glow->getProp<UIPImage>()->setColor(0xFFFFE950u);
            glow->setZOrder(-3);
            button->addChild(glow);
            const float width = button->getSize().x;
            UIElement* band = ui_lib::text_area::createTinted({width, 20.0f}, {0.0f, -8.0f}, kField, 1.0f);
            band->setAlign(kBottomCentre);
            band->setAnchor(kTopCentre);
            band->addChild(ui_lib::text::createLocalized("Text", "IDS_BATTLE_VYX_READY", {width, -1.0f},
                                                         bandText(Font::Size::S14), {0.0f, -2.0f}, true));
            button->addChild(band);
        }
    }
    root->addChild(mMenuElem);
    if (UIElement* contentElem = _content())
        contentElem->setFadeAlpha(0.3f, true);
}

void VYXSpellsUI::_onSpellSelected(int type) {
    VYXSpells* set = spells();
    if (set && set->cast(type, {mTargetPos.x, mTargetPos.y}) == VYXSpells::NoTargets)
        InGameNotification::show(ui_tools::localize("IDS_BATTLE_VYX_NO_TARGETS"));
    hideSpellsUI();
}

void VYXSpellsUI::hideSpellsUI() {
    if (!mIsMenuOpen)
        return;
    if (mOverlayElem)
        mOverlayElem->destroy();
    mOverlayElem = nullptr;
    speed_overrides::end(this);
    mIsMenuOpen = false;
    mIgnoreRelease = false;
    if (mMenuElem)
        mMenuElem->destroy();
    mMenuElem = nullptr;
    if (UIElement* contentElem = _content())
        contentElem->setFadeAlpha(1.0f, true);
}

void VYXSpellsUI::_destroyBlinks() {
    for (UIAffectorsWrapper* wrapper : mBlinks)
        UIAffectorsWrapper::destroy(wrapper);
    mBlinks.clear();
}

void VYXSpellsUI::_blinkSpells() {
    _destroyBlinks();
    if (!mSpellsElem)
        return;
    for (int i = 0; i < kSpellCount; ++i) {
        UIElement* icon = mSpellsElem->getChild(String("Spell%d", i).data());
        UIElement* glow = icon ? icon->getChild("Glow") : nullptr;
        UIAffectorsWrapper* wrapper = glow ? UIAffectorsWrapper::create(glow, -1) : nullptr;
        if (!wrapper)
            continue;
        wrapper->addAffector(new AlphaUIAffector(false, false, Ease::Linear, 0.0f, 0.2f, 0.5f, 0.0f));
        // A flash that ends gives its wrapper back by itself.
        wrapper->endCallback = [this](UIAffectorsWrapper*) { mBlinks.clear(); };
        mBlinks.push_back(wrapper);
    }
}

} // namespace battle::ui
