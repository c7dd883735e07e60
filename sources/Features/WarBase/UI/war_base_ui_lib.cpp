#include "sources/Features/WarBase/UI/war_base_ui_lib.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Campaign/UI/campaign_ui_lib.h"
#include "sources/Features/Shop/UI/ShopByHardPopupParams.h"
#include "sources/Features/WarBase/Api/WarBase.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_hints.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/props/UIPEventsListener.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "sources/Tools/UI/props/UIPTimer.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/api_tools.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace war_base::ui {
namespace {

using gameAPI::Unit;

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kPossibilityResearch = 114;

ui_lib::text::Info textStyle(Font::Name font, Font::Size size, bool shadow) {
    ui_lib::text::Info style;
    style.font = font;
    style.size = size;
    style.color = kWhite;
    style.shadow = shadow;
    style.shadowOffset = glm::vec2(0.0f, 1.0f);
    return style;
}

UIElement* child(UIElement* parent, UIElement* elem, int zOrder) {
    elem->setZOrder(zOrder);
    parent->addChild(elem);
    return elem;
}

void tint(UIElement* elem, uint32_t color) {
    if (UIPImage* image = elem ? elem->findProp<UIPImage>() : nullptr)
        image->setColor(color);
}

std::string format(const char* pattern, const char* word) {
    char text[96];
    std::snprintf(text, sizeof(text), pattern, word);
    return text;
}

// Passed difficulties from d - 1 down to 1, one a line, in the passed colour.
std::string passedDifficulties(unsigned current) {
    std::string text;
    for (int d = int(current) - 1; d >= 1; --d) {
        if (!text.empty())
            text += "\n";
        text += "<clr:#00ff12>" + campaign::ui::lib::getDifficultyName(unsigned(d)) + "</clr>";
    }
    return text;
}

bool holdsVideo(const gameAPI::Reward& reward) {
    return std::any_of(
        reward.getItems().begin(), reward.getItems().end(),
        [](const gameAPI::RewardItem& item) { return item.getType() == gameAPI::RewardItem::Type::Video; });
}

void showBuildersText(UIElement* text) {
    const api::WarBase* base = api::WarBase::get();
    const uint32_t all = base ? base->getBuildersCount() : 0;
    const uint32_t busy = base ? base->getBusyBuildersCount() : 0;
    char value[32];
    std::snprintf(value, sizeof(value), "%u/%u", all > busy ? all - busy : 0u, all);
    ui_tools::changeText(text, value);
}

uint32_t levelColor(Unit::Type type) {
    switch (type) {
    case Unit::Type::Infantry:
        return 0xFF575F51u;
    case Unit::Type::Tank:
        return 0xFF785F64u;
    default:
        return 0xFF606C74u;
    }
}

// White at level 0; else by the blueprint that pays for the level.
uint32_t rarityColor(const gameAPI::ParameterResearch::Info& key, unsigned level) {
    if (level == 0)
        return kWhite;
    const gameAPI::Resources price = gameAPI::ParameterResearch::cfg_getPrice(key, level, false);
    if (price.size() == 0)
        return kWhite;
    switch (price.at(0).type) {
    case gameAPI::resource::Type::BlueprintCommon:
        return 0xFFD87843u;
    case gameAPI::resource::Type::BlueprintRare:
        return 0xFF5FBCD9u;
    case gameAPI::resource::Type::BlueprintEpic:
        return 0xFFFBCA3Du;
    default:
        return kWhite;
    }
}

} // namespace

UIElement* createCampaignDifficultPanel(glm::vec2 pos) {
    const campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get();
    const unsigned difficulty = campaign ? campaign->getDifficulty() : 1;
    ui_tools::AlignScope panelScope(UIElement::Align::TopRight, UIElement::Anchor::CenterRight);
    UIElement* panel =
        ui_lib::text_area::createTinted("CampaignDifficult", glm::vec2(100.0f), pos, kBlack, 0.6f);
    panel->setZOrder(10);
    panel->getProp<UIPHint>()->setContent(ui_lib::hint::hintFactory("IDS_CAMPAIGN_NEW_DIFFICULTY_PASSED",
                                                                    passedDifficulties(difficulty).c_str(),
                                                                    {}),
                                          2, glm::vec2(0.0f, -5.0f), glm::vec2(0.0f));
    ui_tools::AlignScope textScope(UIElement::Align::Center, UIElement::Anchor::Center);
    ui_lib::text::Info style = textStyle(Font::Name::TahomaRegular, Font::Size::S12, true);
    style.shadowOffset = glm::vec2(0.0f, 2.0f);
    const std::string current = campaign::ui::lib::getDifficultyName(difficulty);
    UIElement* text = ui_lib::text::createWithUpdater(
        "Text",
        [current](UIElement* owner) {
            const std::string localized = ui_tools::localizeWithParams("IDS_CAMPAIGN_NEW_DIFFICULTY_CURRENT",
                                                                       {{"&cur", current, {}, true}});
            owner->getProp<UIPText>()->setText(localized.c_str());
            if (UIElement* holder = owner->getParent())
                holder->setSize(owner->getSize() + glm::vec2(14.0f, 10.0f));
        },
        glm::vec2(800.0f, -1.0f), style, glm::vec2(0.0f, -1.0f), false);
    panel->addChild(text);
    // The first localization ran before the text had its panel.
    text->getProp<UIPLocalizable>()->refresh();
    return panel;
}

BuildingsOffer findBuildingsOffer() {
    shop::api::ShopOffersLogic* logic = shop::api::ShopOffersLogic::get();
    if (!logic)
        return {};
    for (const std::shared_ptr<shop::api::ShopOffer>& offer : logic->getOffers(nullptr, true, false))
        for (const std::shared_ptr<shop::api::ShopGoods>& goods : offer->getGoods())
            if (goods && holdsVideo(goods->reward))
                return {offer, goods};
    return {};
}

UIElement* createBuildingsOfferIcon(float x, float y) {
    const BuildingsOffer found = findBuildingsOffer();
    if (!found.goods)
        return nullptr;
    UIElement* icon =
        ui_lib::image::create("BuildingsOffer", "hud_buildings_upgrade_icon_offer", glm::vec2(0.0f), 1.2f);
    icon->setAlignAndAnchor(UIElement::Align::Center, UIElement::Anchor::Center);
    icon->setPos(glm::vec2(-0.25f * icon->getSize().x - x, y == 0.0f ? 20.0f : y / -3.0f), true);
    icon->getProp<UIPButton>()->setClickCallback([goods = found.goods] {
        shop::ui::ShopByHardPopupParams::PopupParam param;
        param.goods = goods;
        PopupPage::show(shop::ui::ShopByHardPopupParams::getPageName(), Page::Params(param), nullptr);
    });
    UIElement* text = ui_lib::text::create("Text", "1h 30m", glm::vec2(100.0f, -1.0f),
                                           textStyle(Font::Name::TahomaBold, Font::Size::S17, false),
                                           glm::vec2(0.0f, 0.25f * icon->getSize().y), false);
    text->setAlign(UIElement::Align::BottomCenter);
    icon->addChild(text);
    const int64_t end = found.offer->getEndTimestamp();
    text->getProp<UIPTimer>()->start([end] { return api_tools::getSecondsUntil(end); },
                                     [icon](UIElement* owner, unsigned int seconds) {
                                         if (seconds > 0)
                                             ui_tools::changeText(
                                                 owner, ui_tools::timeToShortString(seconds, false).data());
                                         else
                                             icon->setVisible(false);
                                     });
    return icon;
}

namespace lib {

UIElement* buildersNumberPanel(glm::vec2 pos) {
    UIElement* panel = ui_lib::image::create("BuildersNumberPanel", "res_panel", pos);
    panel->setZOrder(2);
    UIElement* icon =
        child(panel, ui_lib::image::create("Icon", "icon_builders", glm::vec2(0.0f, 2.0f), 0.4f), 0);
    icon->setAlign(UIElement::Align::CenterLeft);
    UIElement* text =
        ui_tools::createElem("Text", 0, panel, ui_tools::getDefaultAlign(), ui_tools::getDefaultAnchor());
    text->setPos(glm::vec2(7.0f, 1.0f), true);
    ui_tools::createTextWithShadow(text, "", 17, glm::vec2(64.0f, -1.0f), kWhite, 0, "Tahoma-Bold", 1);
    showBuildersText(text);
    panel->getProp<UIPEventsListener>()->addEvent(event::number(game_event::Id::BuildersChanged),
                                                  [text](void*) { showBuildersText(text); });
    panel->getProp<UIPButton>()->setClickCallback(
        [] { PopupPage::show("BuildersAreBusyPopup", Page::Params(true), nullptr); });
    return panel;
}

UIElement* createResearchItem(Unit::Type type, Unit::Attribute attribute) {
    UIElement* item = ui_lib::image::create("Image", "research_item", glm::vec2(0.0f));
    item->setZOrder(3);
    child(item,
          ui_lib::image::create("Image", format("research_item_%s", Unit::typeToString(type)).c_str(),
                                glm::vec2(0.0f, -1.0f)),
          1);
    child(item,
          ui_lib::image::create("Icon",
                                format("research_icon_%s", Unit::attributeToString(attribute)).c_str(),
                                glm::vec2(0.0f, -1.0f)),
          0);
    UIElement* gradient =
        child(item, ui_lib::image::create("Gradient", "research_item_gradient", glm::vec2(0.0f, 2.0f)), 0);
    gradient->setAlignAndAnchor(UIElement::Align::BottomCenter, UIElement::Anchor::BottomCenter);
    ui_lib::text::Info levelStyle = textStyle(Font::Name::TahomaBold, Font::Size::S14, false);
    levelStyle.color = levelColor(type);
    item->addChild(ui_lib::text::create("Level", "8", glm::vec2(50.0f, -1.0f), levelStyle,
                                        glm::vec2(29.0f, -58.0f), false));
    item->addChild(ui_lib::image::create("FullUpgradeMarker", "check_box_2_marker_yellow",
                                         glm::vec2(34.0f, -40.0f), 0.75f));
    child(item, ui_lib::image::create("UpgradeMarker", "upgrade_arrow_green", glm::vec2(38.0f, 51.0f)), 5);
    item->addChild(ui_lib::text::create("Value", "", glm::vec2(85.0f, -1.0f),
                                        textStyle(Font::Name::TahomaBold, Font::Size::S15, true),
                                        glm::vec2(0.0f, 50.0f), false));
    UIElement* back =
        ui_lib::line::create("BarBack", glm::vec2(84.0f, 3.0f), glm::vec2(0.0f, 64.0f), kBlack, 0.5f);
    item->addChild(back);
    UIElement* bar = ui_lib::line::create("Bar", glm::vec2(84.0f, 3.0f), glm::vec2(0.0f), kWhite, 1.0f);
    bar->setAlignAndAnchor(UIElement::Align::CenterLeft, UIElement::Anchor::CenterLeft);
    back->addChild(bar);
    return item;
}

void updateResearchItem(UIElement* item, const gameAPI::ParameterResearch& research, unsigned int level,
                        bool canUpgrade, bool withNotification) {
    if (!item)
        return;
    const gameAPI::ParameterResearch::Info& key = research.getInfo();
    const unsigned max = gameAPI::ParameterResearch::cfg_getMaxLevel(key);
    const uint32_t color = rarityColor(key, level);
    const bool atMax = level >= max;
    tint(item, color);
    const uint32_t iconColor = atMax ? color : kWhite;
    tint(item->getChild("Icon"), iconColor);
    if (UIElement* gradient = item->getChild("Gradient")) {
        tint(gradient, color);
        gradient->setVisible(level > 0);
    }
    char text[32];
    if (UIElement* levelText = item->getChild("Level")) {
        std::snprintf(text, sizeof(text), "%u", level);
        ui_tools::changeText(levelText, text);
    }
    if (UIElement* value = item->getChild("Value")) {
        std::snprintf(text, sizeof(text), "+%d", gameAPI::ParameterResearch::cfg_getGain(key, level));
        value->getProp<UIPText>()->setColor(iconColor);
        ui_tools::changeText(value, text);
    }
    if (UIElement* bar = item->getChildByPath("BarBack.Bar")) {
        tint(bar, color);
        const float part = max == 0 ? 0.0f : std::clamp(float(level) / float(max), 0.0f, 1.0f);
        bar->setSize(glm::vec2(84.0f * part, 3.0f));
    }
    if (UIElement* marker = item->getChild("FullUpgradeMarker"))
        marker->setVisible(atMax);
    if (UIElement* marker = item->getChild("UpgradeMarker"))
        marker->setVisible(canUpgrade);
    if (!withNotification)
        return;
    if (UIElement* old = item->getChild("Notification"))
        old->destroy();
    const Unit::Type type = key.type;
    const int id = int(key.faction) * 1000 + int(type) * 100 + int(key.attribute);
    UIElement* marker =
        UIPNotification::createForPossibility(kPossibilityResearch, id, glm::vec2(0.0f), 0.5f);
    marker->setAlignAndAnchor(UIElement::Align::TopCenter, UIElement::Anchor::TopCenter);
    item->addChild(marker);
}

} // namespace lib

} // namespace war_base::ui
