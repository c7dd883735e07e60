#include "sources/Features/Shop/UI/ShopByHard/progress_offers_widgets.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/props/UIPDestroyCallback.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/VantorTimer.h"

namespace shop::ui::progress_offers {
namespace {

using Logic = api::ShopProgressOffersLogic;

ui_lib::text::Info priceStyle() {
    ui_lib::text::Info info;
    info.font = Font::Name::TahomaBold;
    info.size = Font::Size::S25;
    info.color = 0xFFFFFFFFu;
    info.shadow = true;
    info.shadowOffset = {0.0f, 2.0f};
    return info;
}

UIElement* price(const char* name, const String& text, const glm::vec2& area, const glm::vec2& pos) {
    UIElement* label = ui_lib::text::create(name, text.data(), area, priceStyle(), pos, true);
    label->setZOrder(10);
    return label;
}

// Shows the seconds left, or hides the banner at 0.
void updateBanner(const std::shared_ptr<UIElement*>& handle, Logic::ShopType type) {
    UIElement* banner = *handle;
    if (!banner)
        return;
    const uint32_t seconds = discountSecondsLeft(type);
    if (seconds == 0) {
        banner->setVisible(false);
        return;
    }
    if (UIElement* text = banner->findChild("Text"))
        ui_tools::changeText(text, ui_tools::timeToShortString(seconds, false).data());
}

} // namespace

uint32_t discountSecondsLeft(Logic::ShopType type) {
    const Logic* logic = Logic::get();
    if (!logic || logic->isPurchased(type) || logic->getDiscountType(type) == Logic::DiscountType::None)
        return 0;
    return logic->getDiscountSecondsLeft(type);
}

void addPriceLabels(UIElement* button, Logic::ShopType type) {
    const Logic* logic = Logic::get();
    if (!logic)
        return;
    const String regular = logic->getOldPriceText(type);
    if (logic->getDiscountType(type) == Logic::DiscountType::None) {
        button->addChild(price("Price", regular, {200.0f, -1.0f}, {0.0f, -1.0f}));
        return;
    }
    UIElement* cross = ui_lib::image::create("Cross", "offer_cross", {-44.0f, -1.0f}, 0.8f);
    cross->setZOrder(12);
    button->addChild(cross);
    button->addChild(price("OldPrice", regular, {85.0f, -1.0f}, {-44.0f, -1.0f}));
    button->addChild(price("Price", logic->getPriceText(type), {85.0f, -1.0f}, {44.0f, -1.0f}));
}

std::shared_ptr<Timer> addDiscountBanner(UIElement* target, Logic::ShopType type, const glm::vec2& pos) {
    if (!target || discountSecondsLeft(type) == 0)
        return nullptr;
    UIElement* banner = ui_lib::image::create("TimerBanner", "timer_banner", pos);
    banner->setZOrder(5);
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = Font::Size::S15;
    style.color = 0xFFFBF5A9u;
    banner->addChild(ui_lib::text::create("Text", "", {100.0f, 30.0f}, style, {0.0f, -4.0f}, true));
    target->addChild(banner);
    // The timer may outlive the banner between a rebuild and its owner's reset.
    auto handle = std::make_shared<UIElement*>(banner);
    banner->getProp<UIPDestroyCallback>()->setCallback(
        [weak = std::weak_ptr<UIElement*>(handle)](UIElement*) {
            if (auto held = weak.lock())
                *held = nullptr;
        });
    updateBanner(handle, type);
    return VantorTimer::create([handle, type] { updateBanner(handle, type); }, true,
                               "ShopProgressOfferDiscount", 1.0f);
}

} // namespace shop::ui::progress_offers
