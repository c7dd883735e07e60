// The premium shop's accelerator tab: the seven bonuses of the running or
// offered accelerator, its information dialog (shared with the contract
// subscriptions), the weekly and monthly boosters on sale while none runs,
// and, while one runs, the management dialog.
#include "sources/Features/Shop/UI/ShopByHard/ShopByHardPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonUI/YesNoDialog.h"
#include "sources/Features/Shop/Api/Logics/ShopAccelerator.h"
#include "sources/Features/Shop/UI/ShopByHard/shop_accelerator_texts.h"
#include "sources/Features/Shop/UI/ShopByHard/shop_by_hard_tabs.h"
#include "sources/Features/Shop/UI/shop_ui_library.h"
#include "sources/Tools/Player/support_tools.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_ribbons.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/ui_tools.h"

#include <cctype>
#include <cstdio>
#include <string>

namespace localization_tool {

std::string getLocalizedName(shop::api::ShopAccelerator::BonusType type, unsigned int value) {
    std::string name = shop::api::ShopAccelerator::bonusTypeToString(type);
    for (char& letter : name)
        letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    const std::string key = "IDS_SHOPS_SUBSCRIPTION_ITEM_" + name;
    return ui_tools::localizeWithParams(key.c_str(), {shop::ui::tabs::param("&value", std::to_string(value))});
}

} // namespace localization_tool

namespace shop::ui {
namespace {

using Align = UIElement::Align;
using Accelerator = api::ShopAccelerator;
using tabs::style;

constexpr int kBonusCount = static_cast<int>(Accelerator::BonusType::Num);
constexpr uint32_t kPaperText = 0xFF282014u;
// U+2022 in UTF-8.
constexpr const char* kBullet = "\xE2\x80\xA2";

std::string bonusName(int index) {
    const auto type = static_cast<Accelerator::BonusType>(index);
    return localization_tool::getLocalizedName(type, Accelerator::readBonusFromConfig(type));
}

std::string bulletLine(const std::string& text) {
    return std::string("  ") + kBullet + " " + text;
}

void showDialog(const char* title, UIElement* content, YesNoDialog::DialogButton* buttons, uint32_t count) {
    YesNoDialog::PopupParam dialog(0, title, content, buttons, count, false, false);
    YesNoDialog::PopupParam* pointer = &dialog;
    PopupPage::show(YesNoDialog::getPageName(), Page::Params(pointer), nullptr);
}

} // namespace

void ShopByHardPopup::_acceleratorsContent() {
    UIElement* content = tabs::content(*this);
    if (!content)
        return;
    _createBackground(content);
    int z = 0;
    UIElement* frame = _createCardPanel("0", {625.0f, 410.0f}, 0xFF65FF82u, z, true);
    frame->setPos({100.0f, 15.0f}, true);
    content->addChild(frame);
    _addAnimatedItem(frame, 0);
    UIElement* root = ui_lib::empty::create("Root", frame->getSize(), glm::vec2(0.0f));
    root->setZOrder(z);
    frame->addChild(root);

    root->addChild(ui_lib::text::createLocalized("Title", "IDS_SHOPS_SUBSCRIPTION_TITLE", {600.0f, 30.0f},
                                                 style(Font::Name::TahomaBold, Font::Size::S20, 0xFFFFFFFFu, true),
                                                 {0.0f, -183.0f}, true));
    root->addChild(ui_lib::button::info([this] { _acceleratorsOpenInfo(false); }, {288.0f, -183.0f}));

    for (int index = 0; index < kBonusCount; ++index) {
        UIElement* box = ui_lib::image::create("Bonus", "check_box_2_frame", {-241.0f, -150.0f + 37.0f * index}, 0.8f);
        box->getProp<UIPImage>()->setColor(0xFF000000u);
        box->setAlpha(0.2f, false);
        root->addChild(box);
        box->addChild(ui_lib::image::create("Marker", "check_box_2_marker_yellow", {5.0f, -6.0f}, 0.8f));
        UIElement* text = ui_lib::text::createWithUpdater(
            "Text",
            [index](UIElement* elem) { elem->getProp<UIPText>()->setText(bonusName(index).c_str()); },
            {500.0f, -1.0f}, style(Font::Name::TahomaBold, Font::Size::S17, 0xFFFFF4A9u, true), {41.0f, 0.0f},
            false);
        text->setAlignAndAnchor(Align::CenterLeft, Align::CenterLeft);
        box->addChild(text);
    }

    const Accelerator* accelerator = Accelerator::get();
    if (!accelerator)
        return;
    if (accelerator->mActiveType == Accelerator::SubscriptionType::None) {
        struct Offer {
            Accelerator::SubscriptionType type;
            const char* name;
            const char* titleKey;
            float x;
        };
        for (const Offer& offer : {Offer{Accelerator::SubscriptionType::Weekly, "BuyWeekly",
                                         "IDS_SHOPS_SUBSCRIPTION_WEEK", -150.0f},
                                   Offer{Accelerator::SubscriptionType::Monthly, "BuyMonthly",
                                         "IDS_SHOPS_SUBSCRIPTION_MONTH", 150.0f}}) {
            UIElement* buy = ui_lib::button::create(
                offer.name, ui_lib::button::Type::Normal, ui_lib::button::Color::Color0,
                [this, type = offer.type] { _acceleratorsBuy(type); }, {offer.x, 150.0f});
            ui_lib::button::setTextWithTitle(offer.titleKey, Accelerator::getPriceText(offer.type).data(),
                                             buy);
            root->addChild(buy);
        }
        return;
    }
    UIElement* manage = ui_lib::button::create("Management", ui_lib::button::Type::Normal,
                                               ui_lib::button::Color::Color1, [this] { _acceleratorsManagement(); },
                                               {0.0f, 168.0f});
    ui_lib::button::setText("IDS_SHOPS_SUBSCRIPTION_MANAGEMENT", Font::Size::S17, manage, 2);
    manage->addChild(ui_lib::text::createLocalized("Activated", "IDS_SHOPS_SUBSCRIPTION_ACTIVATED", {190.0f, 20.0f},
                                                   style(Font::Name::TahomaBold, Font::Size::S17, 0xFFFFFFFFu, true),
                                                   {0.0f, -43.0f}, true));
    root->addChild(manage);
}

void ShopByHardPopup::_acceleratorsBuy(api::ShopAccelerator::SubscriptionType type) {
    Accelerator* accelerator = Accelerator::get();
    if (!accelerator)
        return;
    const int error = accelerator->checkPurchase(Accelerator::getProductId(type));
    if (error != gameAPI::Purchasable::NoErrors) {
        ui_lib::notifyRequestError(error);
        return;
    }
    // The store's answer starts the accelerator; the tab then shows it
    // running, in a shop still open.
    accelerator->buy(type, [this, alive = getLivenessToken()](bool success) {
        if (success && !alive.expired())
            _onSelectTab(getShopType(), false, true);
    });
}

void ShopByHardPopup::_acceleratorsOpenInfo(bool contracts) {
    const glm::vec2 size{629.0f, 440.0f};
    UIElement* content = ui_lib::empty::create("Content", size, glm::vec2(0.0f));
    std::string specs;
    for (int index = 0; index < kBonusCount; ++index)
        specs += (index ? "\n" : "") + bulletLine(bonusName(index));
    const std::string weekly = bulletLine(Accelerator::getPriceText(Accelerator::SubscriptionType::Weekly).data());
    const std::string monthly = bulletLine(Accelerator::getPriceText(Accelerator::SubscriptionType::Monthly).data());

    UIElement* scroller = ui_lib::scroller::createVertical("Scroller", {size.x, size.y - 74.0f}, glm::vec2(0.0f));
    scroller->setAlignAndAnchor(Align::TopCenter, Align::TopCenter);
    content->addChild(scroller);
    UIElement* text = ui_lib::text::createLocalized(
        "Text", contracts ? "IDS_SHOPS_CONTRACT_SUBSCRIPTION_HINT" : "IDS_SHOPS_SUBSCRIPTION_INFO_DESC",
        {tabs::param("&specs_list", specs), tabs::param("&weekly_price", weekly), tabs::param("&monthly_price", monthly)}, {size.x - 28.0f, 1024.0f},
        style(Font::Name::TahomaRegular, Font::Size::S17, kPaperText), {14.0f, 0.0f}, false);
    text->setAlignAndAnchor(Align::TopLeft, Align::TopLeft);
    scroller->getProp<UIPScroller>()->addElement(text);
    scroller->getProp<UIPScroller>()->updateContent();

    UIElement* restore = lib::restorePurchasesElem({0.0f, 45.0f});
    restore->setAlign(Align::BottomCenter);
    restore->setZOrder(5);
    content->addChild(restore);
    // A page the settings give no address is not offered.
    auto link = [content](const char* key, unsigned align, bool (*open)(), bool hasAddress) {
        if (!hasAddress)
            return;
        UIElement* button =
            ui_lib::button::createTextLink(key, {}, {350.0f, 30.0f}, {190.0f, 2.0f}, [open] { open(); }, nullptr);
        button->setAlign(align);
        button->setZOrder(5);
        content->addChild(button);
    };
    link("IDS_SETTINGS_PRIVATE_POLICY", Align::BottomLeft, &support_tools::openPrivacyPolicy,
         support_tools::hasPrivacyPolicy());
    link("IDS_SETTINGS_TERMS_OF_SIRVICES", Align::BottomRight, &support_tools::openRenewalAgreement,
         support_tools::hasRenewalAgreement());
    showDialog("IDS_SHOPS_SUBSCRIPTION_INFO_TITLE", content, nullptr, 0);
}

void ShopByHardPopup::_acceleratorsManagement() {
    UIElement* content = ui_lib::empty::create("Content", {629.0f, 240.0f}, glm::vec2(0.0f));
    content->addChild(ui_lib::text::createLocalized("DateLeft", "IDS_SHOPS_SUBSCRIPTION_MANAGEMENT_DATE_LEFT",
                                                    {580.0f, 30.0f},
                                                    style(Font::Name::TahomaRegular, Font::Size::S20, kPaperText),
                                                    {0.0f, -61.0f}, true));
    UIElement* desc = ui_lib::text::createLocalized("Desc", "IDS_SHOPS_SUBSCRIPTION_MANAGEMENT_DESC", {580.0f, 100.0f},
                                                    style(Font::Name::TahomaRegular, Font::Size::S17, kPaperText),
                                                    {0.0f, 50.0f}, true);
    desc->setAnchor(Align::TopCenter);
    content->addChild(desc);
    UIElement* panel = ui_lib::text_area::create("Date", {214.0f, 53.0f}, glm::vec2(0.0f));
    content->addChild(panel);
    panel->addChild(ui_lib::text::createWithUpdater(
        "Text",
        [](UIElement* elem) {
            const Accelerator* accelerator = Accelerator::get();
            elem->getProp<UIPText>()->setText(
                accelerator ? ui_tools::dateToString(accelerator->mExpiryTime, true).data() : "");
        },
        {190.0f, 40.0f}, style(Font::Name::TahomaBold, Font::Size::S25, kPaperText), {0.0f, -1.0f}, true));
    YesNoDialog::DialogButton cancel(3, ui_tools::localize("IDS_SHOPS_SUBSCRIPTION_MANAGEMENT_CANCEL"));
    cancel.onClickPlain = [] { Accelerator::openSubscriptionSettings(); };
    showDialog("IDS_SHOPS_SUBSCRIPTION_MANAGEMENT_TITLE", content, &cancel, 1);
}

} // namespace shop::ui
