#include "sources/Features/RewardsLogic/UI/Popups/safe_tool.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPLayout.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Features/RewardsLogic/Api/SafeBox.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_reward.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/props/UIPTimer.h"
#include "sources/Tools/UI/ui_dialog.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/api_tools.h"

#include <string>

namespace rewards_logic::ui::safe_tool {
namespace safe_tool_state {

constexpr unsigned short kCloseSafeEvent = 203;
constexpr float kLabelFoot = 30.0f;

std::string percentText(uint32_t discount) {
    return std::to_string(discount);
}

// A text counting the box's seconds left down.
UIElement* countdown(api::SafeBox* box, const glm::vec2& pos, float width, Font::Size size, uint32_t color) {
    const uint32_t left = box->getSaleSecondsLeft();
    UIElement* text =
        ui_lib::text::create("Countdown", ui_tools::timeToShortString(left, false).data(), {width, -1.0f},
                             ui_lib::text::style(Font::Name::TahomaBold, size, color), pos, true);
    text->getProp<UIPTimer>()->start([box] { return box->getSaleSecondsLeft(); },
                                     [](UIElement* elem, unsigned int seconds) {
                                         elem->getProp<UIPText>()->setText(
                                             ui_tools::timeToShortString(seconds, false).data());
                                     });
    return text;
}

UIElement* gap(float width) {
    return ui_lib::empty::create({width, 1.0f}, glm::vec2(0.0f));
}

// Old price crossed out, new price, time icon and countdown, in one row.
UIElement* discountRow(const char* priceText, api::SafeBox* box) {
    UIElement* row = ui_lib::empty::create(glm::vec2(10.0f), {0.0f, 10.0f});
    UIPLayout* layout = row->getProp<UIPLayout>();
    layout->setMode(UIPLayout::Row);
    layout->setFitToContent(true);
    row->setAlignAndAnchor(7, 7);
    UIElement* old = ui_lib::text::create(
        "OldPrice", priceText, {150.0f, -1.0f},
        ui_lib::text::style(Font::Name::TahomaBold, Font::Size::S17, 0xFFFF0000u), glm::vec2(0.0f), true);
    UIElement* cross = ui_lib::image::create("offer_cross", glm::vec2(0.0f));
    cross->setSize({old->getSize().x + 20.0f, cross->getSize().y});
    cross->setAlignAndAnchor(4, 4);
    old->addChild(cross);
    row->addChild(old);
    row->addChild(gap(15.0f));
    row->addChild(ui_lib::text::create(
        "Price", box->getSalePriceText().data(), {150.0f, -1.0f},
        ui_lib::text::style(Font::Name::TahomaBold, Font::Size::S20, 0xFF114E00u), glm::vec2(0.0f), true));
    row->addChild(gap(15.0f));
    row->addChild(ui_lib::image::create("time_icon", glm::vec2(0.0f)));
    row->addChild(gap(5.0f));
    UIElement* timer = countdown(box, glm::vec2(0.0f), 150.0f, Font::Size::S17, 0xFF000000u);
    if (UIElement* off = ui_lib::text::createLocalized(
            "IDS_QUESTS_SAFE_POPUP_PRICE_DISCOUNT_OFF",
            {{"&value", percentText(box->getSalePercent()), {}, false}}, {100.0f, -1.0f},
            ui_lib::text::style(Font::Name::TahomaBold, Font::Size::S15, 0xFF000000u), {0.0f, -6.0f}, true))
        timer->addChild(off);
    row->addChild(timer);
    return row;
}

} // namespace safe_tool_state

using namespace safe_tool_state;

void openUpSafePopup(const gameAPI::Reward& reward, const char* descKey, const char* buttonKey,
                     const char* priceText, std::function<void()> callback, api::SafeBox* box) {
    UIElement* content = ui_lib::empty::create({629.0f, 208.0f}, glm::vec2(0.0f));
    const float width = content->getSize().x;
    float height = 0.0f;
    ui_lib::text::Info descStyle =
        ui_lib::text::style(Font::Name::TahomaRegular, Font::Size::S17, 0xFF000000u);
    descStyle.lineAlignment = 1;
    // The description speaks of what the safe holds: an empty safe says it
    // is empty in its place.
    UIElement* desc = reward.isEmpty()
                          ? nullptr
                          : ui_lib::text::createLocalized(descKey ? descKey : "", {width + 20.0f, -1.0f},
                                                          descStyle, {0.0f, 10.0f}, false);
    if (desc) {
        desc->setAlignAndAnchor(1, 1);
        content->addChild(desc);
        height = desc->getSize().y + 40.0f;
    }
    if (reward.isEmpty()) {
        if (UIElement* empty = ui_lib::text::createLocalized(
                "IDS_SAFE_IS_EMPTY", {width, -1.0f},
                ui_lib::text::style(Font::Name::TahomaRegular, Font::Size::S25, 0xFF000000u),
                {0.0f, height + 40.0f}, false)) {
            empty->setAlignAndAnchor(1, 1);
            content->addChild(empty);
            height += empty->getSize().y + 130.0f;
        }
    } else {
        gameAPI::Reward resolved = reward;
        resolved.resolvePerMinuteResources();
        if (UIElement* cards = ui_lib::reward::availableAt(
                resolved, {0.0f, height}, 0, ui_lib::reward::LockedType::None, true, false, 0.35f)) {
            cards->setAlignAndAnchor(1, 1);
            content->addChild(cards);
            height += cards->getSize().y + 50.0f;
        }
    }
    ui_dialog::Dialog dialog;
    dialog.title = "IDS_QUESTS_SAFE_POPUP_TITLE";
    if (callback) {
        ui_dialog::Button button;
        button.onClick = std::move(callback);
        if (box && box->isSaleActive()) {
            button.caption = buttonKey ? buttonKey : "";
            button.content = discountRow(priceText ? priceText : "", box);
        } else {
            if (UIElement* label = ui_lib::text::createLocalized(
                    buttonKey ? buttonKey : "", {width + 20.0f, -1.0f},
                    ui_lib::text::style(Font::Name::TahomaRegular, Font::Size::S17, 0xFF000000u),
                    {0.0f, height - 10.0f}, false)) {
                label->setAlignAndAnchor(1, 1);
                content->addChild(label);
                // The dialog's button stands over the foot of its content:
                // the label keeps room under it, clear of the button.
                height += label->getSize().y + kLabelFoot;
            }
            button.caption = priceText ? priceText : "";
        }
        dialog.buttons.push_back(std::move(button));
    }
    content->setSize({width, height});
    dialog.content = content;
    dialog.closeEvent = kCloseSafeEvent;
    ui_dialog::show(dialog);
}

void discountElem(api::SafeBox* box, UIElement* elem) {
    if (!box || !elem)
        return;
    UIElement* banner = ui_lib::image::create("sale_banner", "sale_offer_bkg", glm::vec2(0.0f));
    const ui_lib::text::Info white =
        ui_lib::text::style(Font::Name::TahomaBold, Font::Size::S15, 0xFFFFFFFFu);
    if (UIElement* sale = ui_lib::text::createLocalized("IDS_ACTIVITY_EVENT_PASS_SALE_YANDEX",
                                                        {200.0f, -1.0f}, white, {0.0f, -15.0f}, true))
        banner->addChild(sale);
    if (UIElement* value = ui_lib::text::createLocalized(
            "IDS_ACTIVITY_EVENT_PASS_DISCONT", {{"&value", percentText(box->getSalePercent()), {}, false}},
            {100.0f, -1.0f}, white, {0.0f, 20.0f}, true))
        banner->addChild(value);
    banner->scaleToSize(banner->getSize() * 1.2f, true);
    banner->setAlignAndAnchor(4, 4);
    elem->addChild(banner);
    if (UIElement* button = elem->findChild("Button")) {
        UIElement* profit = ui_lib::image::create("profit_banner", "profit_banner", {60.0f, -24.0f});
        profit->setZOrder(10);
        profit->scaleToSize(profit->getSize() * 0.7f, true);
        profit->addChild(countdown(box, {0.0f, -4.0f}, 100.0f, Font::Size::S15, 0xFFFFFFFFu));
        button->addChild(profit);
    }
}

} // namespace rewards_logic::ui::safe_tool
