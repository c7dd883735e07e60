#include "sources/Features/Shop/UI/ShopBySoft/ShopBySoftChooseAmountPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/Features/Shop/UI/ShopBySoft/soft_shop_widgets.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_reward.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <string>
#include <vector>

namespace shop::ui {
namespace {

using Align = UIElement::Align;
using api::ShopBySoft;
using soft_shop::style;

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// The name the header shows: the first resource kind's, else the first
// unit's, else the first equipment's; none for anything else.
std::string goodsName(const gameAPI::Reward& reward) {
    const gameAPI::Resources resources = reward.getResources();
    if (resources.size() != 0)
        return localization_tool::getLocalizedName(resources.entries().front().type);
    if (const std::vector<gameAPI::RewardItem> units = reward.getUnits(); !units.empty())
        return localization_tool::getLocalizedName(units.front().getUnit().name);
    if (const std::vector<gameAPI::RewardItem> equips = reward.getEquipments(); !equips.empty())
        return localization_tool::getLocalizedName(equips.front().getEquip().slot,
                                                   equips.front().getEquip().type);
    return std::string();
}

} // namespace

void ShopBySoftChooseAmountPopup::registerPage() {
    static PopupCreator<ShopBySoftChooseAmountPopup> creator{getPageName(), {0, 0}};
}

ShopBySoftChooseAmountPopup::ShopBySoftChooseAmountPopup() = default;

ShopBySoftChooseAmountPopup::~ShopBySoftChooseAmountPopup() = default;

bool ShopBySoftChooseAmountPopup::_validateCreationParam(Params& params) {
    if (!params.holds<ShopBySoftConfirmPopup::PopupParam>())
        return false;
    const ShopBySoftConfirmPopup::PopupParam& param = params.getValue<ShopBySoftConfirmPopup::PopupParam>();
    mType = param.type;
    mIndex = param.index;
    mAmount = 1;
    const ShopBySoft* shops = ShopBySoft::get();
    mMax = std::min(shops ? shops->getMaxAmountToBuy(mType, static_cast<int>(mIndex)) : 0, kMaxAmount);
    return true;
}

void ShopBySoftChooseAmountPopup::_onShow() {
    PopupPage::_onShow();
    ui_tools::clearParents();
    UIElement* root = getRoot();
    ui_tools::pushParent(root);
    auto guarded = [alive = getLivenessToken(), this](int step) {
        return [alive, this, step] {
            if (!alive.expired())
                _changeAmount(step);
        };
    };

    UIElement* skin = ui_lib::skin::create({696.0f, 561.0f}, glm::vec2(0.0f), 2);
    root->addChild(skin);
    _createScreenBtn([] {});
    UIElement* paper = ui_lib::paper::createInPopupWithBottom(skin);
    skin->addChild(paper);
    paper->addChild(ui_lib::button::close(false));
    const ShopBySoft* shops = ShopBySoft::get();
    const gameAPI::Reward reward =
        shops ? shops->getSlotReward(mType, static_cast<int>(mIndex)) : gameAPI::Reward();
    paper->addChild(ui_lib::header::create(
        skin, [name = goodsName(reward)](UIElement* title) { ui_tools::changeText(title, name.c_str()); }));
    const ui_lib::text::Info textStyle = style(Font::Name::TahomaRegular, Font::Size::S17, kBlack);
    paper->addChild(ui_lib::text::createLocalized("Description", "IDS_SHOPS_CHOOSE_AMOUNT_DESC",
                                                  {600.0f, 200.0f}, textStyle, {0.0f, 91.0f}, true));
    paper->addChild(ui_lib::text::createLocalized("UsingAmount", "IDS_SHOPS_CHOOSE_AMOUNT_AMOUNT",
                                                  soft_shop::param("&cur", std::to_string(mMax)),
                                                  {600.0f, 200.0f}, textStyle, {0.0f, 188.0f}, true));
    // The count's box goes first, so the count is drawn over it.
    paper->addChild(ui_lib::text_area::create({214.0f, 53.0f}, {0.0f, 141.0f}));
    paper->addChild(ui_lib::text::create("Count", "", {600.0f, 200.0f},
                                         style(Font::Name::TahomaBold, Font::Size::S25, kBlack),
                                         {0.0f, 139.0f}, true));
    paper->addChild(ui_lib::empty::create("Reward", glm::vec2(10.0f), {0.0f, -41.0f}));
    paper->addChild(ui_lib::button::createIcon("Minus", ui_lib::button::Color::Color5, "button_icon_minus",
                                               guarded(-1), {-152.0f, 140.0f}, false));
    paper->addChild(ui_lib::button::createIcon("Plus", ui_lib::button::Color::Color5, "button_icon_plus",
                                               guarded(1), {152.0f, 140.0f}, false));
    UIElement* maxButton =
        ui_lib::button::create("Button", ui_lib::button::Type::Square, ui_lib::button::Color::Color5,
                               guarded(kMaxStep), {216.0f, 140.0f});
    maxButton->addChild(ui_lib::text::createLocalized(
        "Label", "IDS_COMMON_MAX_SHORT", {40.0f, 25.0f},
        style(Font::Name::TahomaRegular, Font::Size::S15, kWhite), glm::vec2(0.0f), true));
    paper->addChild(maxButton);
    if (mMax > 0)
        skin->addChild(ui_lib::button::create("Button", ui_lib::button::Type::Long,
                                              ui_lib::button::Color::Color0,
                                              [alive = getLivenessToken(), this] {
                                                  if (!alive.expired())
                                                      _confirmAmount();
                                              },
                                              {0.0f, 222.0f}));
    _changeAmount(0);
}

void ShopBySoftChooseAmountPopup::_changeAmount(int step) {
    const int lower = mMax > 0 ? 1 : 0;
    mAmount = std::min(std::max(mAmount + step, lower), mMax);
    UIElement* skin = getRoot() ? getRoot()->getChild("Skin") : nullptr;
    if (!skin)
        return;
    if (UIElement* count = skin->getChildByPath("Paper.Count"))
        ui_tools::changeText(count, std::to_string(mAmount).c_str());
    const ShopBySoft* shops = ShopBySoft::get();
    const int index = static_cast<int>(mIndex);
    if (UIElement* goods = skin->getChildByPath("Paper.Reward")) {
        std::vector<UIElement*> old;
        for (UIElement* child = goods->getFirstChild(); child; child = child->getNext())
            old.push_back(child);
        for (UIElement* child : old)
            child->destroy();
        gameAPI::Reward reward = shops ? shops->getSlotReward(mType, index) : gameAPI::Reward();
        reward.multiplied(static_cast<uint32_t>(mAmount));
        if (UIElement* cards = ui_lib::reward::availableAt(
                reward, glm::vec2(0.0f), 6, ui_lib::reward::LockedType::None, true, false, 0.5f))
            goods->addChild(cards);
    }
    UIElement* buy = skin->getChild("Button");
    if (!buy || !shops || mAmount < 1)
        return;
    if (UIElement* old = buy->getChild("Content"))
        old->destroy();
    const gameAPI::Resources price = shops->getSlotPrice(mType, index, mAmount);
    if (price.size() == 0)
        return;
    buy->addChild(soft_shop::priceRow("Content", price.entries().front(), 0.5f, glm::vec2(1.0f),
                                      {200.0f, -1.0f},
                                      style(Font::Name::TahomaBold, Font::Size::S25, kWhite, true)));
}

void ShopBySoftChooseAmountPopup::_confirmAmount() {
    page_manager::setPopupResult(this, Params(static_cast<unsigned int>(mAmount)));
    closeImmediately();
}

} // namespace shop::ui
