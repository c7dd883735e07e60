#include "sources/Features/ActivityEvent/UI/activity_event_ui_library.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/CommonUI/HelpPopup.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/EquipLogic/UI/equip_logic_ui_lib.h"
#include "sources/Features/MedalLogic/UI/medal_logic_ui_lib.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/library/ui_library_resources_dialogs.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/props/UIPResourceCardText.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

namespace activity_event::ui::lib {
namespace {

using Align = UIElement::Align;
using ResourceType = gameAPI::resource::Type;

constexpr std::array<uint32_t, api::ActivityEventShop::kNumLevels> kPassColors{0x65D2FF, 0xD879FF, 0xFFD24A,
                                                                               0xFFFFFF};
constexpr std::array<uint32_t, api::ActivityEventShop::kNumLevels> kPassTitleColors{0x00AECD, 0xE46EDD,
                                                                                    0xFF782E, 0xFFFFFF};
constexpr float kCardScale = 0.4f;
constexpr float kCardWidth = 124.0f;

uint32_t levelColor(GeneralPassLevel level,
                    const std::array<uint32_t, api::ActivityEventShop::kNumLevels>& table) {
    if (!VANTOR_CHECK_ENUM(api::ActivityEventShop::GeneralPassLevel, level, GeneralPassLevel::None))
        return 0;
    return table[static_cast<size_t>(level)];
}

bool isEquipMedalSet(ResourceType type) {
    const int value = static_cast<int>(type);
    return (value >= 39 && value <= 47) || value == 160 || value == 161 || (value >= 176 && value <= 197);
}

void showHelp(const char* title, const char* text) {
    HelpPopup::PopupParam param;
    param.title = title;
    param.text = text;
    PopupPage::show(HelpPopup::getPageName(), Page::Params(UniParam<1024u>(param)), nullptr);
}

// The card at its natural size takes the range as its count, then goes back
// to the card's scale.
void applyRange(UIElement* card, const gameAPI::RewardItem& item) {
    const glm::vec2 small = card->getSize();
    card->scaleToSize(small / kCardScale, false);
    UIElement* count = card->getChild("Count");
    const gameAPI::RewardItem::PossibleRange& range = item.getPossibleRange();
    if (count && range.isValid()) {
        char text[32];
        std::snprintf(text, sizeof(text), "%d-%d", range.min, range.max);
        if (UIPResourceCardText* prop = count->findProp<UIPResourceCardText>()) {
            prop->setText(text);
            prop->captureBase();
        } else if (UIPText* plain = count->findProp<UIPText>()) {
            plain->setText(text);
        }
    }
    card->scaleToSize(card->getSize() * kCardScale, false);
    card->setAlignAndAnchor(Align::TopCenter, Align::TopCenter);
}

UIElement* resourceCard(const gameAPI::RewardItem& item) {
    const ResourceType type = item.getResource().type;
    UIElement* card = ui_lib::resources::createCard(type, std::max<uint64_t>(item.getResource().amount, 1),
                                                    {0.0f, 62.0f}, kCardScale);
    if (isEquipMedalSet(type))
        card->getProp<UIPButton>()->setClickCallback(
            [type] { ui_lib::resources::showEquipMedalSetContent(type, true); });
    else
        card->getProp<UIPHint>()->setContent(ui_lib::resources::hintFactory(type), 3, glm::vec2(0.0f),
                                             glm::vec2(0.0f));
    return card;
}

} // namespace

uint32_t passLevelColor(GeneralPassLevel level) {
    return levelColor(level, kPassColors);
}

uint32_t passLevelTitleColor(GeneralPassLevel level) {
    return levelColor(level, kPassTitleColors);
}

UIElement* scaledBack(const char* name, const glm::vec2& size, const glm::vec2& pos, uint32_t color,
                      float alpha) {
    UIElement* back = ui_lib::text_area::createTinted(name, size, pos, color, alpha);
    back->setZOrder(-1);
    return back;
}

UIElement* scaledBack(const char* name, float width, const glm::vec2& pos, uint32_t color, float alpha) {
    return scaledBack(name, {width, 32.0f}, pos, color, alpha);
}

UIElement* scaledBack(const glm::vec2& size, const glm::vec2& pos, uint32_t color, float alpha) {
    return scaledBack("ScaledBack", size, pos, color, alpha);
}

UIElement* specialPriceItem(const gameAPI::RewardItem& item, const glm::vec2& pos, float chance) {
    UIElement* container =
        ui_lib::empty::create("Empty", {kCardWidth, chance > 0.0f ? 144.0f : kCardWidth}, pos);
    container->setAlignAndAnchor(Align::TopCenter, Align::TopCenter);

    UIElement* card = nullptr;
    switch (item.getType()) {
    case gameAPI::RewardItem::Type::Resource:
        card = resourceCard(item);
        break;
    case gameAPI::RewardItem::Type::Equipment: {
        const gameAPI::Equip::Info equip = item.getEquip();
        card = equip_logic::ui::lib::card(equip_logic::ui::lib::EquipInfo(equip), false, kCardScale,
                                          {0.0f, 62.0f}, static_cast<int>(item.getCount()));
        container->getProp<UIPButton>()->setClickCallback(
            [equip] { PopupPage::show("EquipInfoPopup", Page::Params(UniParam<1024u>(equip)), nullptr); });
        break;
    }
    case gameAPI::RewardItem::Type::Medal: {
        const gameAPI::Medal::Info medal = item.getMedal();
        card = medal_logic::ui::lib::card(medal, false, false, {0.0f, 62.0f},
                                          static_cast<int>(item.getCount()), kCardScale);
        container->getProp<UIPButton>()->setClickCallback(
            [medal] { PopupPage::show("MedalInfoPopup", Page::Params(UniParam<1024u>(medal)), nullptr); });
        break;
    }
    default:
        break;
    }
    if (card) {
        applyRange(card, item);
        container->addChild(card);
    }

    if (chance > 0.0f) {
        char percent[32];
        std::snprintf(percent, sizeof(percent), "%d%%", static_cast<int>(chance));
        UIElement* text =
            plainText("Chance", percent, {100.0f, -1.0f},
                      textStyle(Font::Name::TahomaBold, Font::Size::S15, 0xFF000000u), {0.0f, 126.0f});
        text->setAlignAndAnchor(Align::TopCenter, Align::TopCenter);
        container->addChild(text);
    }
    return container;
}

UIElement* createScreen(UIElement* root, std::function<void()> onClose, std::function<void()> onHelp) {
    UIElement* screen = ui_lib::empty::create("Screen", {10.0f, 10.0f}, glm::vec2(0.0f));
    // Mode 4 follows the parent, so the screen joins the root first.
    root->addChild(screen);
    screen->getProp<UIPScreenResizable>()->setMode(4, true);
    UIElement* close =
        ui_lib::button::createIcon("CloseBtn", ui_lib::button::Color::Color7, "button_icon_close_2",
                                   std::move(onClose), {34.0f, 32.0f}, false);
    close->setAlign(Align::TopRight);
    screen->addChild(close);
    UIElement* help = ui_lib::button::createIcon("HelpBtn", ui_lib::button::Color::Color5, "button_icon_help",
                                                 std::move(onHelp), {93.0f, 32.0f}, false);
    help->setAlign(Align::TopRight);
    screen->addChild(help);
    return screen;
}

ui_lib::text::Info textStyle(Font::Name font, Font::Size size, uint32_t color) {
    ui_lib::text::Info info;
    info.font = font;
    info.size = size;
    info.color = color;
    return info;
}

UIElement* plainText(const char* name, const std::string& value, const glm::vec2& area,
                     const ui_lib::text::Info& style, const glm::vec2& pos) {
    UIElement* text = ui_lib::text::create(name, "", area, style, pos, true);
    text->getProp<UIPText>()->setPlainText(value);
    return text;
}

std::string passImageName(GeneralPassLevel level) {
    String name(("activity_event_general_pass_" + std::to_string(static_cast<int>(level)) + "_lng").c_str());
    return ui_tools::replaceLangSuffix(name).data();
}

UIElement* tinted(UIElement* image, uint32_t argb) {
    image->getProp<UIPImage>()->setColor(argb);
    return image;
}

void setPriceText(UIElement* button, const String& price) {
    UIElement* content = ui_lib::button::setText(nullptr, Font::Size::S25, button, 1);
    if (UIElement* label = content->getChild("Text"))
        label->getProp<UIPText>()->setPlainText(price.data() ? price.data() : "");
}

api::ActivityEvent* findFeature(int32_t featureType) {
    switch (static_cast<gameAPI::Feature::Type>(featureType)) {
    case api::ActivityEvent::kFeatureType:
        return api::ActivityEvent::get();
    case api::ActivityEventSummon::kFeatureType:
        return api::ActivityEventSummon::get();
    default:
        return nullptr;
    }
}

void showMainHelp() {
    showHelp("IDS_ACTIVITY_EVENT_MAIN_HELP_TITLE", "IDS_ACTIVITY_EVENT_MAIN_HELP_TEXT");
}

void showPassHelp() {
    showHelp("IDS_ACTIVITY_EVENT_PASS_HELP_TITLE", "IDS_ACTIVITY_EVENT_PASS_HELP_TEXT");
}

uint32_t rewardsStartLevel(const api::ActivityEvent& event) {
    const uint32_t levels = event.getCheckpointsCount();
    if (levels == 0)
        return 0;
    uint32_t index = 0;
    if (event.findCollectableCheckpoint(index, 0, levels) || event.findNextRewardCheckpoint(index))
        return std::min(index, levels - 1);
    return event.isActive() ? levels - 1 : 0;
}

} // namespace activity_event::ui::lib
