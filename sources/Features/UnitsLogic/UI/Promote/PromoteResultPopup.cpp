#include "sources/Features/UnitsLogic/UI/Promote/PromoteResultPopup.h"

#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "sources/Features/CommandersLogic/UI/Popups/commanders_widgets.h"
#include "sources/Features/UnitsLogic/UI/Promote/promote_cards.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/UI/Effects/ui_effects.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_reveal.h"
#include "sources/Tools/UI/library/ui_library_wreaths.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/VantorTimer.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace units_logic::ui {
namespace {

using lib::UCTabTypes;
using Affector = UIAffectorsWrapper::UIAffector;
using ui_lib::reveal::addCard;
using ui_lib::reveal::alpha;
using ui_lib::reveal::glow;
using ui_lib::reveal::holder;
using ui_lib::reveal::step;

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr int kHighestTier = 114;

// The promotion sound of a tier and the "Global_Item_Rarity" it sets (-1:
// none); no event above the highest tier.
struct Sound {
    const char* event;
    int rarity;
};

Sound soundFor(int tier) {
    if (tier < 0 || tier > kHighestTier)
        return {nullptr, -1};
    if (tier == 0)
        return {"Promote_Common", -1};
    const int plus = tier == 2 || tier == 4 || tier == 6 || tier == 8 ? 1 : 0;
    if (tier <= 2)
        return {"Promote_Rare", plus};
    if (tier <= 4)
        return {"Promote_Epic", plus};
    if (tier <= 6)
        return {"Promote_Legendary", plus};
    return {"Promote_Heroic", plus};
}

uint32_t rarityColor(int tier) {
    return tier >= 0 ? lib::getRarityColor(static_cast<unsigned int>(tier), false) : kWhite;
}

Affector* treeAlpha(int kind, float start, float end, float from, float to) {
    return new AlphaUIAffector(true, false, kind, start, end, from, to);
}

Affector* fadeAlpha(int kind, float start, float end, float from, float to) {
    return new AlphaUIAffector(true, true, kind, start, end, from, to);
}

Affector* scale(int kind, float start, float end, float from, float to) {
    return new ScaleUIAffector(true, kind, false, start, end, from, to);
}

Affector* shown(bool visible, float at) {
    return new VisibleUIAffector(visible, at);
}

} // namespace

bool PromoteResultPopup::_validateCreationParam(Params& params) {
    if (!params.holds<PopupParam>())
        return false;
    const PopupParam param = params.getValue<PopupParam>();
    mUID = param.uid;
    mType = param.type;
    return true;
}

void PromoteResultPopup::_onShow() {
    PopupPage::_onShow();
    const UCTabTypes type = static_cast<UCTabTypes>(mType);
    // A unit or commander gone since its rise is shown like another type.
    const int tier = promote::currentTier(type, mUID);
    ui_tools::clearParents();
    ui_tools::pushParent(getRoot());
    UIElement* outer =
        ui_tools::placeInParent(ui_lib::empty::create("Skin", glm::vec2(10.0f), glm::vec2(0.0f)));
    outer->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::Screen, true);
    UIElement* fade = ui_lib::image::create("Fade", "_white_4x4_", glm::vec2(0.0f));
    fade->getProp<UIPImage>()->setColor(0xFF000000u);
    fade->setAlpha(0.3f, false);
    outer->addChild(fade);
    fade->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::Screen, true);

    ui_tools::pushParent(outer);
    UIElement* window = ui_tools::placeInParent(ui_lib::skin::create({464.0f, 641.0f}, {0.0f, 5.0f}, 2));
    window->setZOrder(10);
    ui_tools::pushParent(window);
    UIElement* paper = ui_tools::placeInParent(ui_lib::paper::createInPopupWithBottom(window));
    UIElement* item = nullptr;
    if (tier >= 0 && type == UCTabTypes::Units)
        item = lib::promoteItem(mUID, lib::PromoteItemType::Current, {0.0f, -67.0f});
    else if (tier >= 0 && type == UCTabTypes::Commanders)
        item = commanders_logic::ui::lib::promotePanel(
            mUID, commanders_logic::ui::lib::PromoteItemType::Current, {0.0f, -67.0f});
    if (item) {
        paper->addChild(item);
        if (UIElement* card = item->getChild(promote::cardName(type)))
            UIElement::destroyElement(card);
    }
    UIElement* ok = ui_tools::placeInParent(ui_lib::button::create(
        [alive = getLivenessToken(), this] {
            if (!alive.expired())
                _close();
        },
        {0.0f, 262.0f}));
    ui_lib::button::setText("IDS_COMMON_BUTTON_OK", static_cast<Font::Size>(7), ok, 2);
    window->setVisible(false);
    ui_tools::clearParents();

    const uint32_t newColor = rarityColor(tier);
    UIElement* cur = holder(outer, "Cur");
    UIElement* wreath = ui_lib::wreath::create(glm::vec2(0.0f), 0xFF6C993Cu, false, 0, 1.0f);
    wreath->setZOrder(8);
    cur->addChild(wreath);
    if (tier >= 0)
        addCard(cur, promote::cardAtTier(type, mUID, tier, false, 0.9f));
    glow(cur, "Glow_1", newColor, 1425.0f, 0.3f, false);
    glow(cur, "Glow_2", newColor, 873.0f, 0.5f, true);
    cur->setVisible(false);

    const int oldTier = tier > 0 ? tier - 1 : tier;
    UIElement* prev = holder(outer, "Prev");
    if (tier >= 0)
        addCard(prev, promote::cardAtTier(type, mUID, oldTier, false, 0.9f));
    const uint32_t oldColor = rarityColor(oldTier);
    glow(prev, "Glow_1", oldColor, 950.0f, 0.5f, false);
    glow(prev, "Glow_2", oldColor, 582.0f, 1.0f, true);

    mSoundTimer = VantorTimer::create(
        [alive = getLivenessToken(), this] {
            if (!alive.expired())
                _playResultSound();
        },
        false, "", 0.75f);
}

void PromoteResultPopup::_initShowUIEffect() {
    if (!getRoot() || _isUIEffectRunning("OpenPopup"))
        return;
    const std::string& label = getName();
    const std::string card = promote::cardName(static_cast<UCTabTypes>(mType));
    ui_effects::EffectInfo info(label, "OpenPopup");
    info.steps.push_back(step("Skin.Prev.Glow_1", {alpha(2, 1.0f, 1.3f, 0.5f, 0.3f), shown(false, 1.6f)}));
    info.steps.push_back(step("Skin.Prev.Glow_2", {alpha(2, 1.0f, 1.3f, 1.0f, 0.5f), shown(false, 1.6f)}));
    info.steps.push_back(step("Skin.Prev." + card, {scale(2, 1.0f, 1.3f, 1.0f, 0.9f), shown(false, 1.6f)}));
    ui_effects::Step rays = step("Skin.Cur.Glow_1", {shown(true, 1.6f), alpha(1, 1.6f, 1.7f, 0.3f, 0.5f),
                                                     alpha(0, 1.7f, 2.2f, 0.5f, 0.3f)});
    rays.callback = [alive = getLivenessToken(), this](const char*) {
        if (!alive.expired())
            _startResultRays();
    };
    rays.callbackDelay = 1.6f;
    info.steps.push_back(std::move(rays));
    info.steps.push_back(step("Skin.Cur.Glow_2", {shown(true, 1.6f), alpha(1, 1.6f, 1.7f, 0.5f, 1.0f),
                                                  alpha(0, 1.7f, 2.2f, 1.0f, 0.5f)}));
    info.steps.push_back(
        step("Skin.Cur." + card,
             {shown(true, 1.6f), scale(1, 1.6f, 1.7f, 0.9f, 1.0f), scale(2, 2.2f, 2.7f, 1.0f, 0.67f),
              new PositionUIAffector({0.0f, -105.0f}, true, 2, 2.2f, 2.7f)}));
    info.steps.push_back(
        step("Skin.Cur.Wreath", {shown(true, 1.6f), treeAlpha(2, 1.6f, 1.9f, 0.0f, 1.0f),
                                 scale(2, 1.6f, 1.9f, 1.0f, 1.6f), scale(1, 1.9f, 2.0f, 1.6f, 1.5f),
                                 treeAlpha(2, 2.2f, 2.7f, 1.0f, 0.0f), scale(2, 2.2f, 2.7f, 1.5f, 0.5f)}));
    info.steps.push_back(step("Skin.Skin", {shown(true, 2.2f), fadeAlpha(2, 2.2f, 2.7f, 0.0f, 1.0f),
                                            scale(2, 2.2f, 2.7f, 0.9f, 1.0f)}));
    ui_effects::addPattern(info);
}

void PromoteResultPopup::_initHideUIEffect() {
    _createUIEffect("HidePopup", {{"Skin.Skin", {0.0f, -50.0f}},
                                  {"Skin.Cur.UnitCard", {0.0f, -50.0f}},
                                  {"Skin.Cur.CommanderCard", {0.0f, -50.0f}}});
}

void PromoteResultPopup::_onShowAnimFinished() {
    setInputBlocked(false);
}

void PromoteResultPopup::onBackButtonPressed() {
    // The opening blocks touches, not the way out; a close already running
    // is not started again.
    if (mClosing)
        return;
    tolmar_fmod::playEvent("Global_Exit");
    _close();
}

void PromoteResultPopup::_onStartClose() {
    // Neither the rays nor the sound may start on a popup on its way out.
    mClosing = true;
    ui_effects::stop(getName(), "OpenPopup");
    mSoundTimer.reset();
}

void PromoteResultPopup::_startResultRays() {
    UIElement* outer = getRoot() ? getRoot()->getChild("Skin") : nullptr;
    if (!outer || !outer->getChild("Fade"))
        return;
    _startRaysEffect(outer->getAbsCenter(), static_cast<unsigned>(outer->getGlobalZOrder() + 1),
                     rarityColor(promote::currentTier(static_cast<UCTabTypes>(mType), mUID)), nullptr, 1.6f);
}

void PromoteResultPopup::_playResultSound() {
    const Sound sound = soundFor(promote::currentTier(static_cast<UCTabTypes>(mType), mUID));
    if (!sound.event)
        return;
    tolmar_fmod::EventHandle handle = tolmar_fmod::playEventOwner(sound.event, false);
    if (sound.rarity >= 0)
        tolmar_fmod::setParameter(handle, "Global_Item_Rarity", static_cast<float>(sound.rarity));
    tolmar_fmod::play(handle);
    tolmar_fmod::release(handle);
}

} // namespace units_logic::ui
