#include "sources/Features/UnitsLogic/UI/Slots/units_slots_ui.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPBar.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/CommonUI/YesNoDialog.h"
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_hints.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/props/UIPButtonLock.h"
#include "sources/Tools/UI/resource_tool.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <string>

namespace units_logic::ui::lib {
namespace {

constexpr uint32_t kPaperText = 0xFF282014u;
constexpr const char* kMaxSlotsKey = "IDS_UNITS_INVENTORY_SLOT_MAX_SLOTS_NUM";
// The "+" unlocks once the tutorial's global step passes it.
constexpr int kPlusLockStep = 13;

void maxSlotsToast() {
    InGameNotification::show(ui_tools::localize(kMaxSlotsKey));
}

std::string goldText(uint64_t gold) {
    return ui_tools::numberToString(static_cast<unsigned long long>(gold), false).data();
}

uint64_t goldSum(const gameAPI::Resources& cost) {
    uint64_t sum = 0;
    for (const gameAPI::ResourceInfo& entry : cost.entries())
        if (entry.type == gameAPI::resource::Type::Gold)
            sum = entry.amount > UINT64_MAX - sum ? UINT64_MAX : sum + entry.amount;
    return sum;
}

float fillPercent(size_t held, int64_t capacity) {
    if (capacity <= 0)
        return held > 0 ? 100.0f : 0.0f;
    return std::clamp(static_cast<float>(held) / static_cast<float>(capacity) * 100.0f, 0.0f, 100.0f);
}

UIElement* plusButton(std::function<void()> onAdd) {
    UIElement* add = ui_lib::empty::create("AddBtn", glm::vec2(22.0f, 23.0f), glm::vec2(12.0f, 1.0f));
    add->setAlign(5);
    ui_tools::createButton(add, glm::vec2(22.0f, 23.0f), "btn_plus_blue");
    UIPButton* button = add->getProp<UIPButton>();
    button->setTouchPadding(glm::vec2(20.0f, 20.0f));
    button->setClickCallback(std::move(onAdd));
    add->setZOrder(5);
    add->getProp<UIPButtonLock>()->lockUntil(kPlusLockStep);
    return add;
}

// Asks the seller again, so packs bought or gold spent since the dialog
// opened count.
void buy(const SlotsSeller& seller, unsigned needed) {
    uint32_t packs = 0;
    uint32_t slots = 0;
    gameAPI::Resources cost;
    if (!seller.offer(needed, packs, slots, cost))
        maxSlotsToast();
    else if (seller.canBuy(packs))
        seller.buy(packs);
    else
        resource_tool::showNotEnoughtWarning(cost);
}

api::UnitsLogic* unitsLogic() {
    return PlayerProfile::getInstance() ? api::UnitsLogic::get() : nullptr;
}

SlotsSeller unitsSeller() {
    SlotsSeller seller;
    seller.titleKey = "IDS_UNITS_INVENTORY_SLOT_TITLE";
    seller.warningKey = "IDS_UNITS_INVENTORY_SLOT_WARNING";
    seller.hasMorePacks = [] {
        const api::UnitsLogic* logic = unitsLogic();
        return logic && logic->hasMoreSlotPacks();
    };
    seller.offer = [](unsigned needed, uint32_t& packs, uint32_t& slots, gameAPI::Resources& cost) {
        const api::UnitsLogic* logic = unitsLogic();
        return logic && logic->getSlotPacksForFreeSlots(needed, packs, slots, cost);
    };
    seller.canBuy = [](uint32_t packs) {
        const api::UnitsLogic* logic = unitsLogic();
        return logic && logic->canBuySlots(packs);
    };
    seller.buy = [](uint32_t packs) {
        api::UnitsLogic* logic = unitsLogic();
        return logic && logic->buySlots(packs);
    };
    return seller;
}

} // namespace

UIElement* slotsAmountPanel(const SlotsPanel& look, const glm::vec2& pos) {
    UIElement* panel = ui_lib::image::create("SubjectsAmount", "res_panel", glm::vec2(0.0f));
    panel->setZOrder(2);
    panel->setPos(pos, false);

    UIElement* bar = ui_lib::empty::create("Bar", glm::vec2(83.0f, 23.0f), glm::vec2(0.0f));
    bar->setZOrder(1);
    UIPBar* fill = bar->getProp<UIPBar>();
    fill->setup("res_bar", nullptr, nullptr, UIPBar::LeftToRight, false, 0.0f);
    fill->setColor(0xFFE1C95Au);
    fill->setValue(fillPercent(look.held, look.capacity));
    panel->addChild(bar);

    UIElement* icon = ui_lib::image::create("Icon", look.icon, glm::vec2(0.0f, 2.0f), 0.45f);
    icon->setZOrder(2);
    icon->setAlign(3);
    panel->addChild(icon);

    ui_lib::text::Info countStyle = ui_lib::text::style(Font::Name::TahomaBold, Font::Size::S15, 0xFFFFFFFFu);
    countStyle.shadow = look.countShadow;
    countStyle.shadowOffset = glm::vec2(0.0f, 2.0f);
    const unsigned held = static_cast<unsigned>(std::min<size_t>(look.held, UINT32_MAX));
    panel->addChild(ui_lib::text::create("Text", ui_tools::numberToString(held, true).data(),
                                         glm::vec2(64.0f, -1.0f), countStyle, glm::vec2(-3.0f, 0.0f), true));

    if (look.onAdd)
        panel->addChild(plusButton(look.onAdd));

    panel->getProp<UIPHint>()->setContent(ui_lib::hint::hintFactory("", look.hintKey, {}), 0, glm::vec2(0.0f),
                                          glm::vec2(0.0f));

    UIElement* line =
        ui_lib::line::create("Line", glm::vec2(2.0f, 24.0f), glm::vec2(-10.0f, 0.0f), 0xFF7E7E7Eu, 1.0f);
    line->setAlign(5);
    panel->addChild(line);
    return panel;
}

void showBuySlotsPopup(const SlotsSeller& seller, bool warning, unsigned needed) {
    if (!seller.hasMorePacks()) {
        maxSlotsToast();
        return;
    }
    uint32_t packs = 0;
    uint32_t slots = 0;
    gameAPI::Resources cost;
    seller.offer(needed, packs, slots, cost);

    UIElement* content = ui_lib::empty::create(glm::vec2(629.0f, 208.0f), glm::vec2(0.0f));
    std::string text = ui_tools::localizeWithParams(
        "IDS_UNITS_INVENTORY_SLOT_TEXT_1",
        {{"&amount", std::to_string(slots), {}, false},
         {"&gold", goldText(cost.getAmount(gameAPI::resource::Type::Gold)), {}, false}});
    if (warning)
        text = ui_tools::localize(seller.warningKey) + text;
    content->addChild(
        ui_lib::text::create("Text", text.c_str(), glm::vec2(500.0f, 208.0f),
                             ui_lib::text::style(Font::Name::TahomaRegular, Font::Size::S25, kPaperText),
                             glm::vec2(0.0f, -30.0f), true));
    const std::string total = ui_tools::localizeWithParams("IDS_UNITS_INVENTORY_SLOT_TEXT_2",
                                                           {{"&gold", goldText(goldSum(cost)), {}, false}});
    // The content's bottom is the dialog paper's: the total's line stands on
    // the paper above it, not across the paper's edge.
    content->addChild(
        ui_lib::text::create("TextTotal", total.c_str(), glm::vec2(500.0f, 208.0f),
                             ui_lib::text::style(Font::Name::TahomaRegular, Font::Size::S17, kPaperText),
                             glm::vec2(0.0f, 80.0f), true));

    YesNoDialog::DialogButton buyButton(0, ui_tools::localize("IDS_COMMON_BUTTON_BUY"));
    buyButton.onClickPlain = [seller, needed] { buy(seller, needed); };
    YesNoDialog::PopupParam param(0, String(seller.titleKey), content, &buyButton, 1, false, false);
    PopupPage::show(YesNoDialog::getPageName(), UniParam<1024u>(&param), nullptr);
}

UIElement* unitsAmountPanel(const glm::vec2& pos) {
    SlotsPanel look;
    look.icon = "icon_recruits";
    look.hintKey = "IDS_UNITS_INVENTORY_SLOT_HINT";
    if (PlayerProfile::getInstance()) {
        const gameAPI::UnitsInventory& inventory = PlayerProfile::getUnitsInventory();
        look.held = inventory.getUnits().size();
        look.capacity = inventory.getUnitSlots();
    }
    const api::UnitsLogic* logic = unitsLogic();
    if (logic && logic->hasMoreSlotPacks())
        look.onAdd = [] { showBuyUnitSlotsPopup(false, 1); };
    return slotsAmountPanel(look, pos);
}

void showBuyUnitSlotsPopup(bool warning, unsigned needed) {
    showBuySlotsPopup(unitsSeller(), warning, needed);
}

} // namespace units_logic::ui::lib
