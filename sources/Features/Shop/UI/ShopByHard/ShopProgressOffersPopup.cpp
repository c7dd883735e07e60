#include "sources/Features/Shop/UI/ShopByHard/ShopProgressOffersPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/Context/Neighbours/game_analytics.h"
#include "sources/Features/Shop/UI/ShopByHard/progress_offers_widgets.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/library/ui_library_ribbons.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"

#include <string>
#include <utility>

namespace shop::ui {
namespace {

using Align = UIElement::Align;
using Logic = api::ShopProgressOffersLogic;
using gameAPI::resource::Type;

constexpr uint32_t kTextColor = 0xFF282014u;

struct TypeTexts {
    const char* title;
    const char* forAll;
};
constexpr TypeTexts kTexts[] = {
    {"IDS_SHOPS_PROGRESS_TITLE_BIG", "IDS_SHOPS_PROGRESS_FOR_ALL_CAMPAIGN"},
    {"IDS_SHOPS_PROGRESS_TITLE_MEDIUM", "IDS_SHOPS_PROGRESS_FOR_ALL_HQ"},
    {"IDS_SHOPS_PROGRESS_TITLE_SMALL", "IDS_SHOPS_PROGRESS_FOR_ALL_HERO"},
};

ui_lib::text::Info style(Font::Name font, Font::Size size) {
    ui_lib::text::Info info;
    info.font = font;
    info.size = size;
    info.color = kTextColor;
    return info;
}

ui_lib::text::Params param(const char* tag, std::string value) {
    UIPLocalizable::FormatParam result;
    result.tag = tag;
    result.value = std::move(value);
    return {result};
}

// A resource card rather than a reward's: the reached gold may be 0, which
// no reward item holds.
UIElement* resourceCard(const char* name, Type kind, uint64_t amount, const glm::vec2& pos) {
    UIElement* card = ui_lib::image::create(name, "shop_progress_item", pos);
    card->setZOrder(10);
    card->addChild(ui_lib::resources::createCard(kind, amount, {0.0f, -20.0f}, 0.4f));
    return card;
}

} // namespace

void ShopProgressOffersPopup::registerPage() {
    static PopupCreator<ShopProgressOffersPopup> creator{getPageName(), {0, 0}};
}

ShopProgressOffersPopup::ShopProgressOffersPopup() = default;

ShopProgressOffersPopup::~ShopProgressOffersPopup() = default;

bool ShopProgressOffersPopup::_validateCreationParam(Params& params) {
    if (!params.holds<Param>())
        return false;
    const Logic::ShopType type = params.getValue<Param>().type;
    // The texts are a table of the three kinds.
    if (type < Logic::ShopType::Campaign || type >= Logic::ShopType::Num)
        return false;
    mType = type;
    return true;
}

void ShopProgressOffersPopup::_onShow() {
    PopupPage::_onShow();
    ui_tools::clearParents();
    const Logic* logic = Logic::get();
    const TypeTexts& texts = kTexts[static_cast<int>(mType)];
    UIElement* skin = ui_lib::skin::create({648.0f, 537.0f}, glm::vec2(0.0f), 2);
    getRoot()->addChild(skin);
    _createScreenBtn([] {});
    UIElement* paper = ui_lib::paper::create({619.0f, 426.0f});
    skin->addChild(paper);
    paper->addChild(ui_lib::button::close(false));
    paper->addChild(ui_lib::header::create(paper, texts.title));

    const uint64_t total = logic ? logic->getGoldAmount(mType, true) : 0;
    const uint64_t reached = logic ? logic->getGoldAmount(mType, false) : 0;
    paper->addChild(ui_lib::text::createLocalized(
        "Text", "IDS_SHOPS_PROGRESS_TEXT", param("&name", ui_tools::localize(texts.title)), {400.0f, -2.0f},
        style(Font::Name::TahomaRegular, Font::Size::S20), {0.0f, -120.0f}, true));
    UIElement* now = ui_lib::text::createLocalized("Now", "IDS_SHOPS_PROGRESS_NOW", {200.0f, -1.0f},
                                                   style(Font::Name::TahomaBold, Font::Size::S17),
                                                   {-240.0f, -75.0f}, false);
    now->setAnchor(Align::CenterLeft);
    paper->addChild(now);
    UIElement* forAll = ui_lib::text::createLocalized("ForAll", texts.forAll, {200.0f, -1.0f},
                                                      style(Font::Name::TahomaBold, Font::Size::S17),
                                                      {180.0f, -75.0f}, false);
    forAll->setAnchor(Align::CenterLeft);
    paper->addChild(forAll);
    UIElement* divider = ui_lib::image::create("Divider", "_white_4x4_", {69.0f, 45.0f});
    divider->setSize({2.0f, 179.0f});
    divider->getProp<UIPImage>()->setColor(0xFFD7C4A3u);
    paper->addChild(divider);
    paper->addChild(ui_lib::text::createLocalized(
        "Total", "IDS_SHOPS_PROGRESS_TOTAL", param("&gold", std::to_string(total)), {800.0f, -2.0f},
        style(Font::Name::TahomaRegular, Font::Size::S25), {0.0f, 170.0f}, true));
    paper->addChild(resourceCard("ReachedGold", Type::Gold, reached, {-185.0f, 45.0f}));
    paper->addChild(resourceCard("VipPoints", Type::VipPoints,
                                 static_cast<uint64_t>(std::max(Logic::getVipPoints(), 0)), {-35.0f, 45.0f}));
    paper->addChild(resourceCard("TotalGold", Type::Gold, total, {175.0f, 45.0f}));

    mPurchaseCallback = std::make_shared<Logic::Callback>([this](bool success) {
        if (success)
            _close();
    });
    UIElement* button =
        ui_lib::button::create("Button", ui_lib::button::Type::Normal, ui_lib::button::Color::Color0,
                               [alive = getLivenessToken(), this] {
                                   if (!alive.expired())
                                       _onBuy();
                               },
                               {0.0f, 206.0f});
    skin->addChild(button);
    progress_offers::addPriceLabels(button, mType);
    mTimer = progress_offers::addDiscountBanner(button, mType, {80.0f, -21.0f});
    if (logic)
        game_analytics::logSelectItem(Logic::getPurchaseId(mType, logic->getDiscountType(mType)).data());
}

void ShopProgressOffersPopup::_onBuy() {
    Logic* logic = Logic::get();
    if (!logic)
        return;
    const Logic::DiscountType discount = logic->getDiscountType(mType);
    const gameAPI::Purchasable::PurchaseError error = logic->checkPurchase(mType, discount);
    if (error != gameAPI::Purchasable::NoErrors) {
        ui_lib::notifyRequestError(static_cast<int>(error));
        return;
    }
    // The store holds the callback weakly: a result after the popup closed
    // reaches the logic only.
    logic->buy(mType, discount, mPurchaseCallback);
}

} // namespace shop::ui
