// The VYX battle page's upgrades panel: the energy level and the pre-fight
// offer on the left, the army types and the mercenary on the right, their
// purchases and the pointing hand towards the next one.
#include "sources/Features/Battle/UI/VYX/VYXBattlePage.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/elements.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/Battle/Api/VYX/UnitSpawn/VYXUnitSpawnExtended.h"
#include "sources/Features/Battle/Api/VYX/VYXBattlefield.h"
#include "sources/Features/Battle/Api/VYX/vyx_current_battle_context.h"
#include "sources/Features/Battle/UI/VYX/VYXUnitsSpawnUI.h"
#include "sources/Features/Battle/UI/VYX/vyx_page_ads.h"
#include "sources/Features/Shop/Api/ShopOffersLogic.h"
#include "sources/Features/Shop/UI/NoAdsOfferPopupParams.h"
#include "sources/Features/Shop/UI/ShopByHardPopupParams.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Features/VideoAds/Api/VideoAds.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/UI/Effects/ui_effects.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace battle::ui {

namespace {

namespace vyx_context = api::vyx_current_battle_context;
using api::VYXBattlefield;
using Result = VYXBattlefield::UpgradeBonusResult;
using Type = gameAPI::Unit::Type;
using Button = ui_lib::button::Color;
using Ease = TimeRange::InterpolateType;
using video_ads::api::VYXAdsLogic;

constexpr const char* kBasePath = "__content.UpgradesPanel.Base.Item_%d";
constexpr const char* kArmyPath = "__content.UpgradesPanel.Army.Item_%d";
constexpr int kAdsUnitItem = 3;
constexpr float kItemButtonY = 108.0f;
constexpr float kRepeatInterval = 0.2f;
constexpr int kRewardedFeaturesConfig = 67;
constexpr unsigned kTopCentre = 1;
constexpr unsigned kBottomCentre = 7;
// The hand's draw orders on the spawn cards and on the panel.
constexpr int kSpawnHandOrder = 1000010;
constexpr int kPanelHandOrder = 100;
// The hand on a spawn card comes down on its top right; on a panel button
// it comes up to the bottom right, clear of the card's name above.
constexpr tutorial_logic::ui::lib::HandAlign kSpawnHandAlign = 3;
constexpr tutorial_logic::ui::lib::HandAlign kPanelHandAlign = 0;
// The tutorial's step below which the upgrade hand keeps out of its way.
constexpr int kTutorialGlobalStep = 3;
constexpr int kTutorialLocalStep = 44;
constexpr int32_t kHandMission = 3;
constexpr unsigned kEnergyHandLevel = 2;

ui_lib::text::Info textStyle(Font::Name font, Font::Size size, uint32_t colour, float shadowY) {
    ui_lib::text::Info style;
    style.font = font;
    style.size = size;
    style.color = colour;
    style.shadow = true;
    style.shadowOffset = {0.0f, shadowY};
    return style;
}

ui_lib::text::Info boldStyle(Font::Size size, uint32_t colour) {
    return textStyle(Font::Name::TahomaBold, size, colour, 1.0f);
}

ui_lib::text::Info cardNameStyle() {
    return textStyle(Font::Name::PobedaBold, Font::Size::S25, 0xFFFFFFFFu, 1.0f);
}

UIElement* image(const char* name, const char* picture, const glm::vec2& pos, int z, float alpha) {
    UIElement* element = ui_lib::image::create(name, picture, pos);
    element->setZOrder(z);
    element->setAlpha(alpha, false);
    return element;
}

// An image with its two stacked copies behind it.
UIElement* stackedCard(const char* picture) {
    UIElement* card = ui_lib::image::create("Card", picture, {0.0f, -22.0f});
    card->addChild(image("Image", picture, {5.0f, -5.0f}, -1, 0.6f));
    card->addChild(image("Image", picture, {10.0f, -10.0f}, -2, 0.3f));
    return card;
}

UIElement* smallButton(Button colour, std::function<void()> onClick) {
    return ui_lib::button::create("Btn", ui_lib::button::Type::Small, colour, std::move(onClick),
                                  {0.0f, kItemButtonY});
}

// The price on a gears button: white when affordable, else red.
void showPrice(UIElement* button, unsigned price, bool ok) {
    UIElement* value = button ? button->findChild("Value") : nullptr;
    if (!value)
        return;
    value->getProp<UIPText>()->setColor(ok ? 0xFFFFFFFFu : 0xFFFF0000u);
    ui_tools::changeText(value, ui_tools::numberToString(price, true).data());
}

void warn() {
    InGameNotification::show(ui_tools::localize("IDS_BATTLE_VYX_WARNING"));
}

UIElement* emptyPlate(const glm::vec2& size) {
    return ui_lib::text_area::createTinted(size, {0.0f, kItemButtonY}, 0xFF000000u, 0.1f);
}

int rerollLimit() {
    return plist::Elem(config::get(kRewardedFeaturesConfig))
        .getElemByPath("rewarded_features_settings.additional_hero_max_reroll_num")
        .getInt(0);
}

bool canShowAdsUnitVideo() {
    const VYXAdsLogic* ads = VYXAdsLogic::get();
    return ads && ads->getShowState(VYXAdsLogic::AdsType::AdditionalHero) == VYXAdsLogic::kCanShow;
}

// The battle's VYX battlefield, null when there is none (or another kind).
VYXBattlefield* currentField() {
    return dynamic_cast<VYXBattlefield*>(api::Battlefield::findDefaultInstance());
}

} // namespace

// ---- The panel

void VYXBattlePage::_recreateBeforeBattlePanel() {
    UIElement* content = getRoot() ? getRoot()->findChild("__content") : nullptr;
    if (!content)
        return;
    if (UIElement* previous = content->findChild("UpgradesPanel"))
        previous->destroy();
    const bool hero = vyx_context::isAdditionalHeroEnabled();
    const float c = hero ? -140.0f : -50.0f;

    UIElement* panel =
        ui_lib::line::create("UpgradesPanel", {10.0f, 10.0f}, {0.0f, -8.0f}, 0xFF2F3F43u, 0.8f);
    content->addChild(panel);
    UIElement* hat = ui_lib::line::create("HatPanel", {10.0f, 10.0f}, {0.0f, 0.0f}, 0xFF3E5459u, 0.8f);
    hat->setAlign(kTopCentre);
    hat->setAnchor(kBottomCentre);
    panel->addChild(hat);
    panel->getProp<UIPScreenResizable>()->setCallback(
        [hat](UIElement* strip) {
            const float width = UIElement::getScreen()->getSize().x;
            strip->setSize({width, 281.0f});
            hat->setSize({width, 37.0f});
        },
        true);

    const std::shared_ptr<shop::api::ShopOffer> offer = _getPreFightShopOffer();
    panel->addChild(
        ui_lib::line::create({2.0f, 193.0f}, {offer ? c + 5.0f : c - 105.0f, -24.0f}, 0xFFFFFFFFu, 0.2f));
    hat->addChild(ui_lib::text::createLocalized(
        "IDS_BATTLE_VYX_UPGRADE_ARMY_TITLE", {500.0f, -1.0f},
        textStyle(Font::Name::TahomaBold, Font::Size::S20, 0xFFFFFFFFu, 2.0f), {0.0f, 0.0f}, true));

    UIElement* base = ui_lib::empty::create("Base", {10.0f, 10.0f}, {-254.0f, 0.0f});
    panel->addChild(base);
    base->addChild(ui_lib::empty::create("Item_0", {10.0f, 10.0f}, {offer ? c - 29.0f : c, 0.0f}));
    if (offer)
        base->addChild(ui_lib::empty::create("Item_2", {10.0f, 10.0f}, {c + 159.0f, 0.0f}));
    _updateUpgradeBaseItem(UpgradeBaseType::Energy, false, nullptr);
    _updateUpgradeBaseItem(UpgradeBaseType::Offer, false, offer);

    UIElement* army = ui_lib::empty::create("Army", {10.0f, 10.0f}, {244.0f, 0.0f});
    panel->addChild(army);
    const float m = offer ? -161.0f : -271.0f;
    army->addChild(ui_lib::empty::create("Item_0", {10.0f, 10.0f}, {m + c, 0.0f}));
    army->addChild(ui_lib::empty::create("Item_2", {10.0f, 10.0f}, {m + 161.0f + c, 0.0f}));
    army->addChild(ui_lib::empty::create("Item_1", {10.0f, 10.0f}, {m + 322.0f + c, 0.0f}));
    if (hero) {
        army->addChild(ui_lib::empty::create("Item_3", {10.0f, 10.0f}, {m + 483.0f + c, 0.0f}));
        _updateUpgradeAdsUnitItem();
    }
    for (const Type type : {Type::Infantry, Type::Tank, Type::Artillery})
        _updateUpgradeArmyItem(type, false);
}

// ---- Base items

void VYXBattlePage::_createUpgradeBaseItem(UpgradeBaseType type,
                                           std::shared_ptr<shop::api::ShopOffer> offer) {
    UIElement* item = _find(String(kBasePath, int(type)).data());
    if (!item)
        return;
    item->removeAllChildren(true);
    const bool isOffer = type == UpgradeBaseType::Offer;
    const bool chain = isOffer && offer && offer->isChainOffer();
    const char* icon = !isOffer ? "vyx_icon_energy_production"
                       : chain  ? "vyx_icon_shop_offer"
                                : "vyx_icon_no_ads";
    const char* title = !isOffer ? "IDS_BATTLE_VYX_UPGRADE_BASE_ENERGY"
                        : chain  ? "IDS_SHOPS_OFFER_HINT"
                                 : "IDS_WAR_BASE_DISABLE_ADS_BUTTON_CAPTION";

    UIElement* panel = ui_lib::text_area::createTinted({172.0f, 193.0f}, {0.0f, -24.0f},
                                                       isOffer ? 0xFFFFB400u : 0xFF000000u, 0.2f);
    item->addChild(panel);
    UIElement* picture = ui_lib::image::create("Icon", icon, {0.0f, -67.0f});
    item->addChild(picture);
    UIElement* glow =
        ui_lib::glow::create({240.0f, 240.0f}, {0.0f, -6.0f}, isOffer ? 0xFFFF8400u : 0xFF0096FFu, 0.7f);
    glow->setZOrder(-1);
    picture->addChild(glow);
    item->addChild(ui_lib::text::createLocalized(title, {150.0f, -1.0f},
                                                 isOffer ? boldStyle(Font::Size::S20, 0xFFFFE950u)
                                                         : boldStyle(Font::Size::S17, 0xFFFFFFFFu),
                                                 {0.0f, isOffer ? 32.0f : 17.0f}, true));
    item->addChild(ui_lib::text::create("ValueText", "", {190.0f, -1.0f},
                                        boldStyle(Font::Size::S25, 0xFFFFE950u), {0.0f, 53.0f}, true));

    if (type == UpgradeBaseType::Energy) {
        const VYXBattlefield* battlefield = currentField();
        const Result state =
            battlefield ? battlefield->canUpgradeEnergyProductionLevel() : Result::NotAvailable;
        if (state == Result::NotAvailable) {
            UIElement* plate = emptyPlate({139.0f, 41.0f});
            plate->addChild(ui_lib::text::createLocalized("IDS_COMMON_MAX_SHORT", {130.0f, -1.0f},
                                                          boldStyle(Font::Size::S20, 0xFFBEBEBEu),
                                                          {0.0f, -1.0f}, true));
            item->addChild(plate);
            return;
        }
        const bool ok = state == Result::Ok;
        UIElement* button = smallButton(ok ? Button::Color0 : Button::Color7, [this, ok] {
            if (ok)
                _buyEnergyLevel();
            else
                warn();
        });
        ui_lib::button::setIconAndValue("icon_gears", 0, button, 0.6f);
        if (ok)
            button->getProp<UIPButton>()->setRepeatInterval(kRepeatInterval);
        item->addChild(button);
        return;
    }
    if (!offer)
        return;
    if (chain) {
        const auto openShop = [this, offer] {
            mInventoryBeforeShop = PlayerProfile::getUnitsInventory().getUnits();
            using Shop = shop::ui::ShopByHardPopupParams;
            Shop::PopupParam param;
            param.shopType = {Shop::ShopTypeEnum::temp, offer};
            PopupPage::show(Shop::getPageName(), Params(param), nullptr);
        };
        panel->getProp<UIPButton>()->setClickCallback(openShop);
        UIElement* button = smallButton(Button::Color1, openShop);
        ui_lib::button::setIconAndText("icon_video", "IDS_COMMON_BUTTON_FREE", button, Font::Size::S17, 0.7f);
        item->addChild(button);
        return;
    }
    UIElement* button = smallButton(Button::Color2, [this, offer] {
        shop::ui::NoAdsOfferPopupParams::PopupParam param;
        param.offer = std::dynamic_pointer_cast<shop::api::ShopOfferNoAds>(offer);
        PopupPage::show(shop::ui::NoAdsOfferPopupParams::getPageName(), Params(param), this);
    });
    UIElement* label =
        ui_lib::button::setText(ui_tools::localize("IDS_BATTLE_VYX_DISABLE_ADS"), Font::Size::S22, button, 1);
    if (label)
        label->setPos(label->getPos() + glm::vec2(0.0f, 2.0f));
    item->addChild(button);
}

void VYXBattlePage::_updateUpgradeBaseItem(UpgradeBaseType type, bool rebuild,
                                           std::shared_ptr<shop::api::ShopOffer> offer) {
    UIElement* item = _find(String(kBasePath, int(type)).data());
    if (!item)
        return;
    if (rebuild || !item->getFirstChild())
        _createUpgradeBaseItem(type, offer);
    const VYXBattlefield* battlefield = currentField();
    if (type != UpgradeBaseType::Energy || !battlefield)
        return;
    char production[32];
    std::snprintf(production, sizeof(production), "%.2f", double(battlefield->getEnergyProduction()));
    ui_tools::changeText(item->findChild("ValueText"),
                         ui_tools::localizeWithParams("IDS_BATTLE_VYX_UPGRADE_BASE_ENERGY_VALUE",
                                                      {{"&value", production, nullptr}})
                             .c_str());
    showPrice(item->findChild("Btn"), battlefield->getNextEnergyProductionLevelCost(),
              battlefield->canUpgradeEnergyProductionLevel() == Result::Ok);
}

void VYXBattlePage::_updateUpgradeBaseItems(bool rebuild) {
    _updateUpgradeBaseItem(UpgradeBaseType::Energy, rebuild, nullptr);
    _updateUpgradeBaseItem(UpgradeBaseType::BaseHp, rebuild, nullptr);
}

void VYXBattlePage::_buyEnergyLevel() {
    VYXBattlefield* battlefield = currentField();
    if (!battlefield)
        return;
    battlefield->upgradeEnergyProductionLevel();
    const Result next = battlefield->canUpgradeEnergyProductionLevel();
    _destroyHelpHand();
    _updateUpgradesPanel(false);
    // A rebuilt button is a new element: its repeat ends with the old one.
    _updateUpgradeBaseItems(next != Result::Ok);
    _updateUpgradeArmyItems(Type::Num);
    _updateGearsValue();
}

// ---- Army items

void VYXBattlePage::_updateUpgradeArmyItem(Type type, bool highlight) {
    const String path(kArmyPath, int(type));
    UIElement* item = _find(path.data());
    const VYXBattlefield* battlefield = currentField();
    if (!item || !battlefield)
        return;
    item->removeAllChildren(true);
    const bool unlocked = vyx_context::isArmyUnlocked(type);
    const String picture("vyx_icon_army_%d", int(type));
    const char* badge = units_logic::ui::lib::getTypeBadgeImage(type);
    const std::string name = localization_tool::getLocalizedName(type, 0);

    UIElement* card = stackedCard(picture.data());
    card->addChild(ui_lib::image::create("Badge", badge, {-51.0f, -81.0f}, 0.7f));
    card->addChild(
        ui_lib::text::create("Name", name.c_str(), {110.0f, -1.0f}, cardNameStyle(), {0.0f, 56.0f}, true));
    item->addChild(card);
    if (!unlocked)
        card->setSaturation(0.0f, true);

    if (unlocked && highlight) {
        UIElement* flash = ui_lib::image::create("AnimCard", picture.data(), {0.0f, 0.0f});
        flash->getProp<UIPImage>()->setAdditive(true);
        flash->setZOrder(10);
        UIElement* flashBadge = ui_lib::image::create("Badge", badge, {-51.0f, -81.0f}, 0.7f);
        flashBadge->getProp<UIPImage>()->setAdditive(true);
        flash->addChild(flashBadge);
        flash->addChild(ui_lib::text::create("Name", name.c_str(), {110.0f, -1.0f}, cardNameStyle(),
                                             {0.0f, 56.0f}, true));
        card->addChild(flash);
        const String effect("NewArmyType_%d", int(type));
        if (!ui_effects::hasPattern(getName(), effect.data())) {
            ui_effects::EffectInfo info(getName(), effect.data());
            ui_effects::Step step;
            step.elementPath = String("%s.Card.AnimCard", path.data()).data();
            step.affectors.push_back(new AlphaUIAffector(true, true, Ease::SineIn, 0.0f, 0.4f, 1.0f, 0.0f));
            step.affectors.push_back(
                new ScaleUIAffector(false, Ease::SineIn, false, 0.0f, 0.4f, 1.75f, 1.0f));
            step.affectors.push_back(new VisibleUIAffector(false, 0.4f));
            info.steps.push_back(std::move(step));
            ui_effects::addPattern(info);
        }
        _startUIEffect(effect.data());
    }
    if (unlocked) {
        item->addChild(emptyPlate({142.0f, 41.0f}));
        return;
    }
    const bool ok = battlefield->canUnlockArmy(type) == Result::Ok;
    UIElement* button = smallButton(ok ? Button::Color0 : Button::Color7, [this, ok, type] {
        if (ok)
            _unlockArmy(type);
        else
            warn();
    });
    ui_lib::button::setIconAndValue("icon_gears", 0, button, 0.6f);
    showPrice(button, battlefield->getArmyUnlockCost(type), ok);
    item->addChild(button);
}

void VYXBattlePage::_updateUpgradeArmyItems(Type type) {
    for (const Type each : {Type::Infantry, Type::Tank, Type::Artillery})
        if (each == type)
            _updateUpgradeArmyItem(each, true);
        else if (!vyx_context::isArmyUnlocked(each))
            _updateUpgradeArmyItem(each, false);
}

void VYXBattlePage::_unlockArmy(Type type) {
    VYXBattlefield* battlefield = currentField();
    if (!battlefield)
        return;
    battlefield->unlockArmy(type);
    _updateUpgradeArmyItems(type);
    _updateUpgradeBaseItems(true);
    _updateGearsValue();
    _destroyHelpHand();
    _updateUpgradesPanel(false);
}

// ---- The mercenary

void VYXBattlePage::_updateUpgradeAdsUnitItem() {
    UIElement* item = _find(String(kArmyPath, kAdsUnitItem).data());
    if (!item)
        return;
    item->removeAllChildren(true);
    const gameAPI::Unit* hero = vyx_context::getAdsUnit();
    if (!hero) {
        UIElement* card = stackedCard("vyx_icon_ads_army");
        static const std::string kMercenary = ui_tools::localize("IDS_BATTLE_VYX_MERCENARY");
        card->addChild(ui_lib::text::create("Name", kMercenary.c_str(), {110.0f, -1.0f}, cardNameStyle(),
                                            {0.0f, 56.0f}, true));
        item->addChild(card);
    } else {
        UIElement* card =
            units_logic::ui::lib::card(units_logic::ui::lib::UnitInfo(hero), true, 0.5f, {0.0f, -26.0f});
        const unsigned grade = vyx_context::getAdsUnitPower();
        for (unsigned k = 0; card && k <= grade; ++k) {
            UIElement* mark =
                ui_lib::image::create("Power", "vyx_icon_power", {-49.5f, 30.0f * float(k) - 11.5f}, 0.5f);
            card->addChild(mark);
        }
        if (card)
            item->addChild(card);
    }
    if (hero && vyx_context::getAdsUnitRerollCount() >= rerollLimit())
        return;
    UIElement* button = smallButton(Button::Color1, [this] { _startAdsUnitVideo(); });
    ui_lib::button::setIconAndText("icon_video", hero ? "IDS_BATTLE_VYX_REROLL" : "IDS_COMMON_BUTTON_GET",
                                   button, Font::Size::S17, 0.6f);
    item->addChild(button);
    _updateAdsUnitButton();
}

void VYXBattlePage::_updateAdsUnitButton() {
    if (UIElement* button = _find("__content.UpgradesPanel.Army.Item_3.Btn"))
        button->setSaturation(canShowAdsUnitVideo() ? 1.0f : 0.0f, true);
}

void VYXBattlePage::_startAdsUnitVideo() {
    const std::weak_ptr<const int> alive = getLivenessToken();
    mAdsUnitCallback =
        std::make_shared<std::function<void(bool, float)>>([this, alive](bool success, float revenue) {
            if (!alive.expired())
                _onAdsUnitVideo(success, revenue);
        });
    vyx_ads::showAdsUnitVideo(mAdsUnitCallback);
}

void VYXBattlePage::_onAdsUnitVideo(bool success, float revenue) {
    // The panel's video never paused the battle, so a failure has nothing
    // to resume.
    if (!success) {
        InGameNotification::show(ui_tools::localize("IDS_COMMON_VIDEO_ADS_UNAVAILABLE"));
        return;
    }
    vyx_ads::recordAdsUnitVideoWatched(revenue);
    vyx_ads::announceAdsUnit();
    _destroyHelpHand();
    PopupPage::show("VYXNewUnitPopup", Params(false), nullptr);
    _updateUpgradeAdsUnitItem();
}

// ---- The pre-fight offer

std::shared_ptr<shop::api::ShopOffer> VYXBattlePage::_getPreFightShopOffer() {
    shop::api::ShopOffersLogic* offers = shop::api::ShopOffersLogic::get();
    if (!isPreFightAdsOn() || !offers)
        return nullptr;
    for (const auto& chain : offers->getOfferChains(1)) {
        const shop::api::ShopOffersLogic::OfferList steps = offers->getChainOffers(chain, 1, 1);
        if (steps.empty() || !steps.front()->isChainOffer())
            continue;
        for (const std::shared_ptr<shop::api::ShopOffer>& step : steps)
            if (step->getAvailableCount() != 0) {
                if (step->isChainOffer() && step->mProductId == shop::api::ShopOffer::kAdvertising &&
                    step->isReadyToBuy() == gameAPI::Purchasable::NoErrors)
                    return step;
                break;
            }
        break;
    }
    const auto noAds = offers->getNoAdsOffers(false);
    return noAds.empty() ? nullptr : noAds.front();
}

// ---- The pointing hand

void VYXBattlePage::_updateUpgradesPanel(bool spawn) {
    // The tutorial's own hand and shade come first.
    if (mHelpHand || tutorial_logic::ui::lib::hasHand() || tutorial_logic::ui::lib::isShadeVisible())
        return;
    VYXBattlefield* battlefield = currentField();
    if (!battlefield)
        return;
    UIElement* target = nullptr;
    int order = kPanelHandOrder;
    if (spawn) {
        if (vyx_context::isThreeRoadsBattlefield())
            return;
        const auto* extended = dynamic_cast<const api::VYXUnitSpawnExtended*>(battlefield->getUnitSpawn());
        if (!extended || !mUnitsSpawnUI)
            return;
        const std::vector<const gameAPI::Unit*> units = extended->getUnitsForSpawn();
        if (std::none_of(units.begin(), units.end(),
                         [extended](const gameAPI::Unit* unit) { return extended->canSpawnUnit(unit); }))
            return;
        target = mUnitsSpawnUI->getFirstUnitElem();
        order = kSpawnHandOrder;
    } else {
        const tutorial_logic::api::TutorialLogic* tutorial = tutorial_logic::api::TutorialLogic::get();
        if (tutorial && int(tutorial->getGlobalStep()) == kTutorialGlobalStep &&
            tutorial->getLocalStep() < kTutorialLocalStep)
            return;
        const campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get();
        if (!campaign || campaign->getCurrentCountry() != 0 ||
            campaign->getCurrentMissionIndex() != kHandMission)
            return;
        if (!vyx_context::isArmyUnlocked(Type::Tank)) {
            if (battlefield->canUnlockArmy(Type::Tank) == Result::Ok)
                target = _find(String("%s.Btn", String(kArmyPath, int(Type::Tank)).data()).data());
        } else if (vyx_context::getEnergyLevel() <= kEnergyHandLevel) {
            if (battlefield->canUpgradeEnergyProductionLevel() == Result::Ok)
                target =
                    _find(String("%s.Btn", String(kBasePath, int(UpgradeBaseType::Energy)).data()).data());
        } else if (!vyx_context::isArmyUnlocked(Type::Artillery) &&
                   battlefield->canUnlockArmy(Type::Artillery) == Result::Ok) {
            target = _find(String("%s.Btn", String(kArmyPath, int(Type::Artillery)).data()).data());
        }
    }
    if (!target)
        return;
    const glm::vec2 size = target->getSize();
    const glm::vec2 corner = target->getAbsPos() + glm::vec2(size.x - 10.0f, spawn ? 10.0f : size.y - 10.0f);
    mHelpHand =
        tutorial_logic::ui::lib::createHand(corner, spawn ? kSpawnHandAlign : kPanelHandAlign, order, true);
    if (!mHelpHand)
        return;
    getRoot()->addChild(mHelpHand);
    if (spawn) {
        if (tutorial_logic::api::TutorialLogic* tutorial = tutorial_logic::api::TutorialLogic::get())
            tutorial->setSavedData(int64_t(tutorial->getSavedData("count", "vyx_help").getInt64(0) + 1),
                                   "count", "vyx_help");
        mShowSpawnHelp = false;
    }
}

} // namespace battle::ui
