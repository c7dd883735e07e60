#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/tools/anim/TimeRange.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPMask.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/Shop/UI/ShopByHardPopupParams.h"
#include "sources/Features/WarBase/UI/Pages/MainMenuPage.h"
#include "sources/Features/WarBase/UI/hud_buttons.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/UI/Effects/ui_effects.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/ui_quests_markers.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/VantorTimer.h"
#include "sources/Tools/api_tools.h"

#include <algorithm>

namespace war_base::ui {
namespace main_menu_offer {

constexpr float kSlideTime = 0.5f;
constexpr float kSlideDistance = 50.0f;
constexpr float kHudEffectTime = 0.3f;
constexpr float kMinRotation = 0.5f;

// The show groups' directions.
const glm::vec2 kDirections[MainMenuPage::kGroupCount] = {{0.0f, -1.0f}, {0.0f, 1.0f},  {-1.0f, 0.0f},
                                                          {1.0f, 0.0f},  {-1.0f, 1.0f}, {1.0f, 1.0f}};

float rotationDelay(const shop::api::ShopOffer& offer) {
    const float left = float(api_tools::getSecondsUntil(offer.getEndTimestamp()));
    return std::max(kMinRotation, std::min(left, shop::api::ShopOffersLogic::getTimeForShowOfferInHud()));
}

// Wraps the button into "Tmp" of its size at its place, centred in it.
UIElement* wrap(UIElement* button, const glm::vec2& pos) {
    UIElement* parent = button->getParent();
    UIElement* holder = ui_tools::createElem("Tmp", button->getZOrder(), parent, UIElement::Align::TopLeft,
                                             UIElement::Anchor::TopLeft);
    holder->setSize(button->getSize());
    holder->setPos(pos, true);
    parent->removeChild(button);
    holder->addChild(button);
    button->setAlignAndAnchor(UIElement::Align::Center, UIElement::Anchor::Center);
    button->setPos(glm::vec2(0.0f), true);
    return holder;
}

// The page switched to, else the current one, when it carries the HUD.
MainMenuPage* activeMainMenu() {
    auto* page = dynamic_cast<MainMenuPage*>(ui_tools::getActivePage());
    return page && page->getRoot() ? page : nullptr;
}

} // namespace main_menu_offer

using namespace main_menu_offer;

std::vector<std::shared_ptr<shop::api::ShopOffer>> MainMenuPage::_getHudShopOffers() {
    std::vector<std::shared_ptr<shop::api::ShopOffer>> kept;
    shop::api::ShopOffersLogic* logic = shop::api::ShopOffersLogic::get();
    if (!logic)
        return kept;
    std::vector<const shop::api::ShopOfferChain::ChainInfo*> chains;
    for (const std::shared_ptr<shop::api::ShopOffer>& offer : logic->getOffers(nullptr, true, true)) {
        const auto* chain = dynamic_cast<const shop::api::ShopOfferChain*>(offer.get());
        if (chain) {
            const shop::api::ShopOfferChain::ChainInfo* info = chain->getChainInfo().get();
            if (chain->getAvailableCount() == 0 || std::find(chains.begin(), chains.end(), info) != chains.end())
                continue;
            chains.push_back(info);
        }
        kept.push_back(offer);
    }
    return kept;
}

void MainMenuPage::_createShopOfferButton(UIElement* parent, std::shared_ptr<shop::api::ShopOffer> offer,
                                          bool animate) {
    mShownOffer = std::move(offer);
    TOLMAR_SOFT_ASSERT_MSG(mOfferButton == nullptr, "mOfferButton == nullptr");
    mOfferButton = createFlatButton(parent, "Offer", false, nullptr, false);
    mOfferButton->setAlignAndAnchor(UIElement::Align::TopLeft, UIElement::Anchor::TopLeft);
    mOfferButton->setPos(mOfferButtonPos, true);
    if (animate) {
        UIElement* button = mOfferButton;
        button->setAlpha(0.0f, true);
        UIElement* holder = wrap(button, mOfferButtonPos);
        if (UIAffectorsWrapper* slide = UIAffectorsWrapper::create(holder, -1)) {
            slide->addAffector(
                new AlphaUIAffector(true, false, TimeRange::Linear, 0.0f, kSlideTime, 0.0f, 1.0f));
            slide->addAffector(new PositionUIAffector(mOfferButtonPos + glm::vec2(kSlideDistance, 0.0f),
                                                      mOfferButtonPos, true, TimeRange::Linear, 0.0f,
                                                      kSlideTime));
            button->setAlpha(1.0f, true);
            slide->finishCallback = [button, alive = getLivenessToken()](UIAffectorsWrapper* wrapper) {
                UIElement* tmp = wrapper->getValidElement();
                if (alive.expired() || !tmp || tmp->getFirstChild() != button)
                    return;
                UIElement* target = tmp->getParent();
                const glm::vec2 pos = tmp->getPos();
                tmp->removeChild(button);
                target->addChild(button);
                button->setAlignAndAnchor(UIElement::Align::TopLeft, UIElement::Anchor::TopLeft);
                button->setPos(pos, true);
                tmp->destroy();
            };
        } else {
            button->setAlpha(1.0f, true);
        }
    }
    mOfferButton->getChild("Button")->getProp<UIPButton>()->setClickCallback([this] {
        shop::ui::ShopByHardPopupParams::PopupParam param;
        param.shopType = {shop::ui::ShopByHardPopupParams::ShopTypeEnum::temp, mShownOffer};
        PopupPage::show(shop::ui::ShopByHardPopupParams::getPageName(), Params(param), this);
    });
    // The icon of the offer's first content, downloaded or the bundle's.
    const Material* icon = mShownOffer->getIconMaterial();
    if (TOLMAR_SOFT_ASSERT_MSG(icon != nullptr, "material"))
        mOfferButton->getChild("Icon")->addChild(
            ui_lib::image::create(icon->getName().data(), glm::vec2(0.0f)));
    UIElement* text = mOfferButton->getChild("Text");
    const int64_t end = mShownOffer->getEndTimestamp();
    auto tick = [text, end] {
        text->getProp<UIPText>()->setText(
            ui_tools::timeToShortString(api_tools::getSecondsUntil(end), false).data());
    };
    tick();
    mOfferCountdownTimer = VantorTimer::create(tick, true, "OfferCountdown", 1.0f);
    mOfferRotationTimer = VantorTimer::createInQueue23([this, parent] { _updateShopOfferButton(parent); },
                                                       false, "OfferRotation", rotationDelay(*mShownOffer));
}

void MainMenuPage::_updateShopOfferButton(UIElement* parent) {
    if (!TOLMAR_SOFT_ASSERT_MSG(mOfferButton != nullptr, "mOfferButton != nullptr"))
        return;
    const auto offers = _getHudShopOffers();
    if (offers.empty()) {
        _hideShopOfferButton();
        return;
    }
    mShownShopOfferIndex = mShownShopOfferIndex + 1 < offers.size() ? mShownShopOfferIndex + 1 : 0;
    if (offers[mShownShopOfferIndex] == mShownOffer) {
        mOfferRotationTimer.reset();
        if (api_tools::getSecondsUntil(mShownOffer->getEndTimestamp()) > 0)
            mOfferRotationTimer =
                VantorTimer::createInQueue23([this, parent] { _updateShopOfferButton(parent); }, false,
                                             "OfferRotation", rotationDelay(*mShownOffer));
        return;
    }
    _hideShopOfferButton();
    _createShopOfferButton(parent, offers[mShownShopOfferIndex], true);
}

void MainMenuPage::_hideShopOfferButton() {
    if (!TOLMAR_SOFT_ASSERT_MSG(mOfferButton != nullptr, "mOfferButton"))
        return;
    mOfferCountdownTimer.reset();
    UIElement* button = std::exchange(mOfferButton, nullptr);
    if (mOfferHideAnimation) {
        button->destroy();
        return;
    }
    UIElement* holder = wrap(button, mOfferButtonPos);
    mOfferHideAnimation = UIAffectorsWrapper::create(holder, -1);
    if (!mOfferHideAnimation) {
        holder->destroy();
        return;
    }
    mOfferHideAnimation->addAffector(
        new AlphaUIAffector(true, false, TimeRange::Linear, 0.0f, kSlideTime, 1.0f, 0.0f));
    mOfferHideAnimation->addAffector(new PositionUIAffector(mOfferButtonPos,
                                                            mOfferButtonPos - glm::vec2(kSlideDistance, 0.0f),
                                                            true, TimeRange::Linear, 0.0f, kSlideTime));
    mOfferHideAnimation->finishCallback = [this, alive = getLivenessToken()](UIAffectorsWrapper* wrapper) {
        if (UIElement* tmp = wrapper->getValidElement())
            tmp->destroy();
        if (!alive.expired())
            mOfferHideAnimation = nullptr;
    };
}

void MainMenuPage::_setShopOfferTimerPaused(bool paused) {
    if (mOfferRotationTimer.isActive())
        mOfferRotationTimer.setPaused(paused);
}

void MainMenuPage::_initShowUIEffect() {
    _createHUDEffects();
}

void MainMenuPage::_runShowUIEffect() {
    _startUIEffect("ShowHUD", [this] { _onHUDShown(); });
}

void MainMenuPage::_runHideUIEffect() {
    _startUIEffect("HideHUD");
}

void MainMenuPage::_createHUDEffects() {
    const std::string& label = getName();
    ui_effects::EffectInfo show(label, "ShowHUD");
    ui_effects::EffectInfo hide(label, "HideHUD");
    for (unsigned group = 0; group < kGroupCount; ++group) {
        for (const String& path : getGroupPaths(group)) {
            UIElement* elem = getRoot()->getChildByPath(path.data());
            if (!elem)
                continue;
            // Offsets of right or bottom aligned elements count inward.
            glm::vec2 direction = kDirections[group];
            if (elem->getAlignH() == UIElement::AlignH::Right)
                direction.x = -direction.x;
            if (elem->getAlignV() == UIElement::AlignV::Bottom)
                direction.y = -direction.y;
            const glm::vec2 pos = elem->getPos();
            const glm::vec2 away = pos + kSlideDistance * direction;
            ui_effects::Step in;
            in.elementPath = path.data();
            in.affectors = {
                new AlphaUIAffector(true, false, TimeRange::QuadOut, 0.0f, kHudEffectTime, 0.0f, 1.0f),
                new PositionUIAffector(away, pos, true, TimeRange::QuadOut, 0.0f, kHudEffectTime)};
            show.steps.push_back(std::move(in));
            ui_effects::Step out;
            out.elementPath = path.data();
            out.affectors = {
                new AlphaUIAffector(true, false, TimeRange::QuadIn, 0.0f, kHudEffectTime, 1.0f, 0.0f),
                new PositionUIAffector(pos, away, true, TimeRange::QuadIn, 0.0f, kHudEffectTime)};
            hide.steps.push_back(std::move(out));
        }
    }
    // A page shown again replaces its slides.
    ui_effects::removePattern(label, "ShowHUD");
    ui_effects::removePattern(label, "HideHUD");
    ui_effects::addPattern(show);
    ui_effects::addPattern(hide);
}

void MainMenuPage::showAttackRoutineHint() {
    UIElement* button = getRoot() ? getRoot()->getChildByPath("Content.AttackRoutineQuestBtn") : nullptr;
    if (!button || button->getChild("FX"))
        return;
    UIElement* fx =
        ui_tools::createElem("FX", 0, button, UIElement::Align::Center, UIElement::Anchor::Center);
    fx->setSize(glm::vec2(10.0f));
    UIElement* mask =
        ui_tools::createElem("Mask", 0, fx, UIElement::Align::Center, UIElement::Anchor::Center);
    mask->setSize(glm::vec2(10.0f));
    mask->getProp<UIPMask>()->setMaterial("button_long_wide_panel", true);
    UIElement* flare = ui_lib::image::create("square_card_flare", "square_card_flare", glm::vec2(0.0f));
    flare->getProp<UIPImage>()->setAdditive(true);
    flare->setAlpha(0.5f, true);
    flare->setZOrder(2);
    flare->setVisible(false);
    fx->addChild(flare);
    flare->setMask(mask, true);
    UIElement* glow =
        ui_lib::glow::create("Glow", glm::vec2(390.0f, 95.0f), glm::vec2(0.0f), 0xFFFF0000u, 0.0f);
    glow->getProp<UIPImage>()->setAdditive(true);
    glow->setZOrder(3);
    fx->addChild(glow);
    const float w = flare->getSize().x;
    flare->setPos(glm::vec2(w, 0.0f), true);
    auto loop = [](UIAffectorsWrapper::UIAffector* affector) {
        return new LoopAnotherUIAffector(affector, 1.0f, 3.0f);
    };
    if (UIAffectorsWrapper* flareAnim = UIAffectorsWrapper::create(flare, -1)) {
        flareAnim->addAffector(loop(new PositionUIAffector(glm::vec2(w, 0.0f), glm::vec2(-w, 0.0f), true,
                                                           TimeRange::Linear, 1.0f, 1.5f)));
        flareAnim->addAffector(loop(new VisibleUIAffector(true, 1.0f)));
        flareAnim->addAffector(loop(new VisibleUIAffector(false, 1.5f)));
    }
    if (UIAffectorsWrapper* glowAnim = UIAffectorsWrapper::create(glow, -1)) {
        glowAnim->addAffector(
            loop(new AlphaUIAffector(true, false, TimeRange::Linear, 0.75f, 1.25f, 0.0f, 0.75f)));
        glowAnim->addAffector(
            loop(new AlphaUIAffector(true, false, TimeRange::Linear, 1.25f, 1.75f, 0.75f, 0.0f)));
    }
}

void MainMenuPage::hideAttackRoutineHint() {
    UIElement* fx = getRoot() ? getRoot()->getChildByPath("Content.AttackRoutineQuestBtn.FX") : nullptr;
    if (fx)
        fx->destroy();
}

void MainMenuPage::installQuestMarkerHooks(bool install) {
    if (!install) {
        ui_quests_markers::setMainMenuHooks({});
        return;
    }
    ui_quests_markers::setMainMenuHooks({[] { return activeMainMenu() != nullptr; },
                                         [](bool routineQuestsHand) {
                                             MainMenuPage* page = activeMainMenu();
                                             if (!page)
                                                 return;
                                             page->hideAttackRoutineHint();
                                             if (routineQuestsHand)
                                                 page->showAttackRoutineHint();
                                         }});
}

} // namespace war_base::ui
