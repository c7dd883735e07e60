#include "sources/Features/WarBase/UI/Popups/ProductionAndModify/ModifyResultPopup.h"

#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "sources/Features/EquipLogic/UI/equip_logic_ui_lib.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/UI/Effects/ui_effects.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_reveal.h"
#include "sources/Tools/UI/library/ui_library_wreaths.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/VantorTimer.h"

namespace war_base::ui {
namespace {

using Tier = gameAPI::Equip::Tier;
namespace equip_lib = equip_logic::ui::lib;
using ui_lib::reveal::alpha;
using ui_lib::reveal::glow;
using ui_lib::reveal::holder;
using ui_lib::reveal::step;

void addCard(UIElement* parent, const equip_lib::EquipInfo& info) {
    ui_lib::reveal::addCard(parent, equip_lib::card(info, true, 0.6f, {0.0f, -5.0f}, 1));
}

UIAffectorsWrapper::UIAffector* scale(int kind, float start, float end, float from, float to) {
    return new ScaleUIAffector(true, kind, false, start, end, from, to);
}

} // namespace

ModifyResultPopup::Sound ModifyResultPopup::soundFor(Tier tier) {
    switch (tier) {
    case Tier::Common:
        return {"Promote_Common", -1};
    case Tier::Rare:
    case Tier::RarePlus:
        return {"Promote_Rare", tier == Tier::RarePlus ? 1 : 0};
    case Tier::Epic:
    case Tier::EpicPlus:
        return {"Promote_Epic", tier == Tier::EpicPlus ? 1 : 0};
    case Tier::Legendary:
    case Tier::LegendaryPlus:
        return {"Promote_Legendary", tier == Tier::LegendaryPlus ? 1 : 0};
    case Tier::Heroic:
    case Tier::HeroicPlus:
        return {"Promote_Heroic", tier == Tier::HeroicPlus ? 1 : 0};
    case Tier::Crude:
    case Tier::Ascended:
        return {"Promote_Heroic", 0};
    default:
        return {"Promote_Heroic", 1};
    }
}

bool ModifyResultPopup::_validateCreationParam(Params& params) {
    if (!params.holds<unsigned int>())
        return false;
    mEquipUid = params.getValue<unsigned int>();
    return PlayerProfile::getEquip(mEquipUid) != nullptr;
}

void ModifyResultPopup::_onShow() {
    PopupPage::_onShow();
    const std::shared_ptr<gameAPI::Equip> equip = PlayerProfile::getEquip(mEquipUid);
    if (!equip) {
        _failCreation();
        return;
    }
    equip_lib::EquipInfo info(equip.get());
    UIElement* root = getRoot();
    ui_tools::clearParents();
    ui_tools::pushParent(root);
    UIElement* outer =
        ui_tools::placeInParent(ui_lib::empty::create("Skin", glm::vec2(10.0f), glm::vec2(0.0f)));
    outer->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::FitWidth, true);
    UIElement* fade = ui_lib::image::create("Fade", "_white_4x4_", glm::vec2(0.0f));
    fade->getProp<UIPImage>()->setColor(0xFF000000u);
    fade->setAlpha(0.3f, false);
    outer->addChild(fade);
    fade->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::FitWidth, true);

    ui_tools::pushParent(outer);
    UIElement* skin = ui_tools::placeInParent(ui_lib::skin::create({464.0f, 561.0f}, {0.0f, 5.0f}, 10));
    ui_tools::pushParent(skin);
    UIElement* paper = ui_tools::placeInParent(ui_lib::paper::createInPopupWithBottom(skin));
    equip_lib::EquipInfo modified = info;
    modified.modifiedWithEmblem = true;
    UIElement* item = equip_lib::modifyPreview(modified, {0.0f, -57.0f});
    paper->addChild(item);
    // The animated card takes the item's place.
    if (UIElement* card = item->findChild("EquipCard"))
        UIElement::destroyElement(card);
    UIElement* ok = ui_tools::placeInParent(ui_lib::button::create(
        [alive = getLivenessToken(), this] {
            if (!alive.expired())
                _close();
        },
        {0.0f, 222.0f}));
    ui_lib::button::setText("IDS_COMMON_BUTTON_OK", Font::Size::S20, ok, 2);
    skin->setVisible(false);
    ui_tools::clearParents();

    const uint32_t tint = equip_lib::getTierTint(info.tier);
    UIElement* cur = holder(outer, "Cur");
    UIElement* wreath = ui_lib::wreath::create(glm::vec2(0.0f), 0xFF6C993Cu, false, 0, 0.9f);
    wreath->setZOrder(8);
    cur->addChild(wreath);
    addCard(cur, modified);
    glow(cur, "Glow_1", tint, 1425.0f, 0.3f, false);
    glow(cur, "Glow_2", tint, 873.0f, 0.5f, true);
    cur->setVisible(false);

    UIElement* prev = holder(outer, "Prev");
    equip_lib::EquipInfo before = info;
    before.modifiedWithEmblem = false;
    addCard(prev, before);
    glow(prev, "Glow_1", tint, 950.0f, 0.5f, false);
    glow(prev, "Glow_2", tint, 582.0f, 1.0f, true);

    mUpdateTimer = VantorTimer::create(
        [alive = getLivenessToken(), this] {
            if (!alive.expired())
                _playResultSound();
        },
        false, "", 0.75f);
}

void ModifyResultPopup::_initShowUIEffect() {
    if (!getRoot() || _isUIEffectRunning("OpenPopup"))
        return;
    const std::string& label = getName();
    ui_effects::removePattern(label, "OpenPopup");
    ui_effects::EffectInfo info(label, "OpenPopup");
    info.steps.push_back(
        step("Skin.Prev.Glow_1", {alpha(2, 1.0f, 1.3f, 0.5f, 0.3f), new VisibleUIAffector(false, 1.6f)}));
    info.steps.push_back(
        step("Skin.Prev.Glow_2", {alpha(2, 1.0f, 1.3f, 1.0f, 0.5f), new VisibleUIAffector(false, 1.6f)}));
    info.steps.push_back(
        step("Skin.Prev.EquipCard", {scale(2, 1.0f, 1.3f, 1.0f, 0.9f), new VisibleUIAffector(false, 1.6f)}));
    info.steps.push_back(step("Skin.Cur", {new VisibleUIAffector(true, 1.6f)}));
    ui_effects::Step rays =
        step("Skin.Cur.Glow_1", {alpha(1, 1.6f, 1.7f, 0.3f, 0.5f), alpha(0, 1.7f, 2.2f, 0.5f, 0.3f)});
    rays.callback = [alive = getLivenessToken(), this](const char*) {
        if (!alive.expired())
            _startResultRays();
    };
    rays.callbackDelay = 1.6f;
    info.steps.push_back(std::move(rays));
    info.steps.push_back(
        step("Skin.Cur.Glow_2", {alpha(1, 1.6f, 1.7f, 0.5f, 1.0f), alpha(0, 1.7f, 2.2f, 1.0f, 0.5f)}));
    info.steps.push_back(step("Skin.Cur.EquipCard",
                              {scale(1, 1.6f, 1.7f, 0.9f, 1.4f), scale(2, 2.2f, 2.7f, 1.4f, 1.0f),
                               new PositionUIAffector({0.0f, -5.0f}, {0.0f, -91.0f}, true, 2, 2.2f, 2.7f)}));
    info.steps.push_back(
        step("Skin.Cur.Wreath", {alpha(2, 1.6f, 1.9f, 0.0f, 1.0f), scale(2, 1.6f, 1.9f, 1.0f, 1.6f),
                                 scale(1, 1.9f, 2.0f, 1.5f, 1.4f), alpha(2, 2.2f, 2.7f, 1.0f, 0.0f),
                                 scale(2, 2.2f, 2.7f, 1.4f, 0.5f)}));
    info.steps.push_back(
        step("Skin.Skin", {new VisibleUIAffector(true, 2.2f), alpha(2, 2.2f, 2.7f, 0.0f, 1.0f),
                           scale(2, 2.2f, 2.7f, 0.9f, 1.0f)}));
    ui_effects::addPattern(info);
}

void ModifyResultPopup::_initHideUIEffect() {
    _createUIEffect("HidePopup", {{"Skin.Skin", {0.0f, -50.0f}}, {"Skin.Cur.EquipCard", {0.0f, -50.0f}}});
}

void ModifyResultPopup::_startResultRays() {
    UIElement* outer = getRoot() ? getRoot()->getChild("Skin") : nullptr;
    const std::shared_ptr<gameAPI::Equip> equip = PlayerProfile::getEquip(mEquipUid);
    if (!outer || !outer->getChild("Fade") || !equip)
        return;
    const Rect<float> rect = outer->getScreenRect();
    _startRaysEffect({rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f},
                     static_cast<unsigned>(outer->getGlobalZOrder() + 1),
                     equip_lib::getTierTint(equip->getTier()), nullptr, 1.6f);
}

void ModifyResultPopup::_playResultSound() {
    const std::shared_ptr<gameAPI::Equip> equip = PlayerProfile::getEquip(mEquipUid);
    if (!equip)
        return;
    const Sound sound = soundFor(equip->getTier());
    tolmar_fmod::EventHandle handle = tolmar_fmod::playEventOwner(sound.event, false);
    if (sound.rarity >= 0)
        tolmar_fmod::setParameter(handle, "Global_Item_Rarity", static_cast<float>(sound.rarity));
    tolmar_fmod::play(handle);
    tolmar_fmod::release(handle);
}

} // namespace war_base::ui
