#include "sources/Features/Shop/UI/ShopBySoft/ShopBySoftConfirmPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "sources/CommonApi/Commanders/Commander.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/CommandersLogic/UI/commanders_logic_ui_library.h"
#include "sources/Features/EquipLogic/UI/equip_logic_ui_lib.h"
#include "sources/Features/Shop/UI/ShopBySoft/ShopBySoftChooseAmountPopup.h"
#include "sources/Features/Shop/UI/ShopBySoft/ShopBySoftCompatibleUnitsPopup.h"
#include "sources/Features/Shop/UI/ShopBySoft/soft_shop_widgets.h"
#include "sources/Features/Shop/UI/shop_ui_library.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/ui_tools.h"

#include <string>

namespace shop::ui {
namespace {

using Align = UIElement::Align;
using api::ShopBySoft;
using soft_shop::style;

constexpr glm::vec2 kLargeSkin{656.0f, 641.0f};
constexpr glm::vec2 kSmallSkin{620.0f, 521.0f};
// What a popup without the cost and the Buy button is shorter by, and what
// its content gains.
constexpr float kNoBuySkinCut = 141.0f;
constexpr float kNoBuyContentGain = 70.0f;
constexpr uint32_t kTextColor = 0xFF282014u;
// Above the paper's draw order in the skin.
constexpr int kHeaderZ = 4;

uint32_t shopBuildingLevel() {
    const war_base::api::WarBaseFacts* base = war_base::api::WarBaseFacts::get();
    return base ? base->getMaxBuildingLevel(ShopBySoft::kShopBuildingType) : 0;
}

// The header lies on the skin's top edge, drawn over the paper's.
void addHeader(UIElement* skin, const std::string& title) {
    UIElement* header = ui_lib::header::create(skin, title.c_str());
    header->setZOrder(kHeaderZ);
    skin->addChild(header);
}

} // namespace

void ShopBySoftConfirmPopup::registerPage() {
    static PopupCreator<ShopBySoftConfirmPopup> creator{getPageName(), {0, 0}};
}

ShopBySoftConfirmPopup::ShopBySoftConfirmPopup() = default;

ShopBySoftConfirmPopup::~ShopBySoftConfirmPopup() = default;

bool ShopBySoftConfirmPopup::_validateCreationParam(Params& params) {
    if (!params.holds<PopupParam>())
        return false;
    const PopupParam& param = params.getValue<PopupParam>();
    mType = param.type;
    mIndex = param.index;
    mOnBuy = param.onBuy;
    return true;
}

void ShopBySoftConfirmPopup::_onShow() {
    PopupPage::_onShow();
    ui_tools::clearParents();
    ui_tools::pushParent(getRoot());
    const ShopBySoft* shops = ShopBySoft::get();
    if (!shops) {
        ui_tools::clearParents();
        _failCreation();
        return;
    }
    const int at = static_cast<int>(mIndex);
    const bool open = at < shops->getSlotsCount(mType);
    const gameAPI::Reward& reward =
        open ? shops->getSlotReward(mType, at) : shops->getLockedSlotReward(mType, at);
    const bool shopLocked = shops->getOpenFromLevel(mType) > shopBuildingLevel();
    const bool buyable = open && !shopLocked && !reward.isCollected();

    glm::vec2 skinSize =
        reward.getUnits().empty() && reward.getCommanders().empty() ? kSmallSkin : kLargeSkin;
    if (!buyable)
        skinSize.y -= kNoBuySkinCut;
    UIElement* skin = ui_lib::skin::create(skinSize, {0.0f, 5.0f}, 2);
    getRoot()->addChild(skin);
    _createScreenBtn([] {});
    UIElement* paper =
        buyable ? ui_lib::paper::createInPopupWithBottom(skin) : ui_lib::paper::createInPopup(skin);
    skin->addChild(paper);
    paper->addChild(ui_lib::button::close(false));

    if (buyable) {
        UIElement* cost = ui_lib::text::createLocalized(
            "Cost", "IDS_COMMON_COST", {600.0f, -1.0f},
            style(Font::Name::TahomaRegular, Font::Size::S17, kTextColor), {0.0f, 69.0f}, false);
        cost->setAlign(Align::BottomCenter);
        paper->addChild(cost);
        UIElement* price =
            ui_lib::resources::costV2(shops->getSlotPrice(mType, at, 1), true, {0.0f, 31.0f}, true);
        price->setAlign(Align::BottomCenter);
        paper->addChild(price);
    }
    glm::vec2 contentSize = paper->getSize();
    if (!buyable)
        contentSize.y += kNoBuyContentGain;
    UIElement* content = ui_lib::empty::create("Content", contentSize, glm::vec2(0.0f));
    content->setAlignAndAnchor(Align::TopCenter, Align::TopCenter);
    paper->addChild(content);
    _createGoods(skin, content, reward);

    if (buyable) {
        UIElement* buy =
            ui_lib::button::create("Button", ui_lib::button::Type::Normal, ui_lib::button::Color::Color0,
                                   ui_tools::localize("IDS_COMMON_BUTTON_BUY"),
                                   [alive = getLivenessToken(), this] {
                                       if (!alive.expired())
                                           _onBuyButton();
                                   },
                                   {0.0f, 58.0f});
        buy->setAlign(Align::BottomCenter);
        skin->addChild(buy);
    }
}

void ShopBySoftConfirmPopup::_createGoods(UIElement* skin, UIElement* content,
                                          const gameAPI::Reward& reward) {
    const ui_lib::text::Info textStyle = style(Font::Name::TahomaRegular, Font::Size::S17, kTextColor);
    const gameAPI::Resources resources = reward.getResources();
    if (resources.size() != 0) {
        const gameAPI::ResourceInfo first = resources.entries().front();
        content->addChild(ui_lib::resources::createCard(first.type, first.amount, {-155.0f, -10.0f}, 0.75f));
        addHeader(skin, localization_tool::getLocalizedName(first.type));
        ui_lib::text::Info descriptionStyle = textStyle;
        descriptionStyle.lineAlignment = 1;
        UIElement* description =
            ui_lib::text::create("Description", localization_tool::getLocalizedDesc(first.type, true).c_str(),
                                 {315.0f, 240.0f}, descriptionStyle, {-42.0f, -111.0f}, false);
        description->setAnchor(Align::TopLeft);
        content->addChild(description);
    } else if (const std::vector<gameAPI::RewardItem> units = reward.getUnits(); !units.empty()) {
        const gameAPI::RewardItem::UnitInfo& unit = units.front().getUnit();
        const units_logic::ui::lib::UnitInfo info(unit.name, unit.tier, 1);
        addHeader(skin, localization_tool::getLocalizedName(unit.name));
        content->addChild(units_logic::ui::lib::card(info, false, 0.75f, {-157.0f, -52.0f}));
        content->addChild(units_logic::ui::lib::attributesList(info, 0, false, {-9.0f, -192.0f}));
        content->addChild(units_logic::ui::lib::overallPower(info, {20.0f, 140.0f}, 1.0f));
        content->addChild(units_logic::ui::lib::abilitiesList(info, {-157.0f, 140.0f}, false, 0.0f));
    } else if (const std::vector<gameAPI::RewardItem> equips = reward.getEquipments();
               reward.getCommanders().empty() && !equips.empty()) {
        const gameAPI::Equip::Info& equip = equips.front().getEquip();
        content->addChild(equip_logic::ui::lib::card(equip_logic::ui::lib::EquipInfo(equip), false, 0.75f,
                                                     {-155.0f, -10.0f}, 1));
        addHeader(skin, localization_tool::getLocalizedName(equip.slot, equip.type));
        if (!lib::getCompatibleUnits(equip).empty()) {
            UIElement* search = ui_lib::button::createIcon(
                "SearchBtn", ui_lib::button::Color::Color5, "button_icon_search",
                [equip] {
                    PopupPage::show(ShopBySoftCompatibleUnitsPopup::getPageName(), Params(equip), nullptr);
                },
                glm::vec2(0.0f), false);
            search->setZOrder(-4);
            search->setAlignAndAnchor(Align::TopLeft, Align::TopLeft);
            content->addChild(search);
        }
        content->addChild(equip_logic::ui::lib::attributes(equip_logic::ui::lib::EquipInfo(equip), false, 4,
                                                           {-32.0f, -111.0f}, 280.0f, 0.0f, false));
    } else if (const std::vector<gameAPI::RewardItem> commanders = reward.getCommanders();
               !commanders.empty()) {
        const commanders_logic::ui::lib::CommanderInfo info(commanders.front().getCommander());
        addHeader(skin, localization_tool::getLocalizedName(info.name));
        content->addChild(commanders_logic::ui::lib::_card(info, false, {-157.0f, -52.0f}, 0.75f));
        content->addChild(commanders_logic::ui::lib::skillsList(info, 0, {152.0f, -152.0f}, false, 0.0f));
        content->addChild(commanders_logic::ui::lib::powerRow(info, {20.0f, 140.0f}));
        const gameAPI::AbilityType ability = gameAPI::Commander::getAbilityType(info.name);
        UIElement* order = commanders_logic::ui::lib::orderCard(ability, {-157.0f, 140.0f}, 0.6f);
        order->getProp<UIPHint>()->setContent(
            commanders_logic::ui::lib::orderHintFactory(ability, info.name, info.level), 0, glm::vec2(0.0f),
            glm::vec2(0.0f));
        content->addChild(order);
    }
}

void ShopBySoftConfirmPopup::_onBuyButton() {
    const ShopBySoft* shops = ShopBySoft::get();
    const int max = shops ? shops->getMaxAmountToBuy(mType, static_cast<int>(mIndex)) : 0;
    if (max < 2) {
        _buy(1);
        return;
    }
    PopupPage::show(ShopBySoftChooseAmountPopup::getPageName(), Params(PopupParam{mType, mIndex, {}}), this);
}

void ShopBySoftConfirmPopup::onPopupClosed(const std::string& name, const Params& result) {
    String closed(name.c_str());
    removePageNameSuffix(closed);
    if (std::string(closed.data()) == ShopBySoftChooseAmountPopup::getPageName() &&
        result.holds<unsigned int>())
        _buy(result.getValue<unsigned int>());
}

void ShopBySoftConfirmPopup::_buy(unsigned int amount) {
    if (amount == 0 || !mOnBuy)
        return;
    // The callback may outlive this popup's tree; keep it for the call.
    const std::function<bool(unsigned int)> onBuy = mOnBuy;
    if (onBuy(amount))
        closeImmediately();
}

} // namespace shop::ui
