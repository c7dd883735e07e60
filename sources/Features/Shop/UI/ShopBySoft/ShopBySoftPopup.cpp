#include "sources/Features/Shop/UI/ShopBySoft/ShopBySoftPopup.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonUI/YesNoDialog.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/CommandersLogic/UI/Popups/commanders_widgets.h"
#include "sources/Features/Shop/UI/ShopBySoft/ShopBySoftChooseAmountPopup.h"
#include "sources/Features/Shop/UI/ShopBySoft/ShopBySoftCompatibleUnitsPopup.h"
#include "sources/Features/Shop/UI/ShopBySoft/ShopBySoftConfirmPopup.h"
#include "sources/Features/Shop/UI/ShopBySoft/soft_shop_widgets.h"
#include "sources/Features/UnitsLogic/UI/Slots/units_slots_ui.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/library/ui_library_reward.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/props/UIPDynamicScroller.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "sources/Tools/UI/resource_tool.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/VantorTimer.h"
#include "sources/Tools/api_tools.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace shop::ui {
namespace {

using soft_shop::param;
using soft_shop::style;
using Align = UIElement::Align;
using api::ShopBySoft;
using ShopType = ShopBySoft::ShopType;

constexpr const char* kTabAnimShow = "TabAnimShow";
constexpr const char* kTabAnimHide = "TabAnimHide";
constexpr const char* kTabGroup = "ShopBySoftTabs";
constexpr std::array<const char*, 5> kTitleKeys = {"IDS_SHOPS_TAB_MAIN_SHOP", "IDS_SHOPS_TAB_FACTORY",
                                                   "IDS_SHOPS_TAB_OPERATIONS_SHOP", "IDS_SHOPS_TAB_ARENA",
                                                   "IDS_SHOPS_TAB_FACTION_CAMPAIGN"};
constexpr std::array<ShopType, 3> kTabs = {ShopType::Main, ShopType::Fabric, ShopType::Arena};
// The equipment check whose marker points at a card that can make a unit better.
constexpr uint32_t kEquipPossibility = 50;
constexpr int kCardsPerRow = 6;
constexpr int kMaxUnscrolledCards = 12;
constexpr glm::vec2 kCardStep{152.0f, 180.0f};
constexpr float kItemsTop = -190.0f;
constexpr float kScrollerHeight = 380.0f;
// As the UI library's scrollers.
constexpr int kListDrawOrder = 20;
constexpr int kListClipLayers = 50;
constexpr float kDimmed = 0.25f;
constexpr size_t kMaxPanelKinds = 6;
constexpr uint32_t kTextColor = 0xFF282014u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

PopupCreator<ShopBySoftPopup>& creator() {
    static PopupCreator<ShopBySoftPopup> registered{ShopBySoftPopup::getPageName(), {2, 2}};
    return registered;
}

// A card's size, its picture's.
glm::vec2 cardSize() {
    UIElement* picture = ui_lib::image::create("Item", "soft_shop_item", glm::vec2(0.0f));
    const glm::vec2 size = picture->getSize();
    picture->destroy();
    return size;
}

uint32_t shopBuildingLevel() {
    const war_base::api::WarBaseFacts* base = war_base::api::WarBaseFacts::get();
    return base ? base->getMaxBuildingLevel(ShopBySoft::kShopBuildingType) : 0;
}

const char* unlockKey(ShopType type) {
    switch (type) {
    case ShopType::Arena:
        return "IDS_SHOPS_SOFT_ARENA_SHOP_UNLOCK_COND";
    case ShopType::Fabric:
        return "IDS_SHOPS_SOFT_FABRIC_SHOP_UNLOCK_COND";
    default:
        return "";
    }
}

} // namespace

void registerSoftShopPopups() {
    creator();
    ShopBySoftConfirmPopup::registerPage();
    ShopBySoftChooseAmountPopup::registerPage();
    ShopBySoftCompatibleUnitsPopup::registerPage();
}

String ShopBySoftPopup::getTabName(ShopType type) {
    char name[32];
    std::snprintf(name, sizeof(name), "ShopBySoftTab_%d", static_cast<int>(type));
    return String(name);
}

ShopBySoftPopup::ShopBySoftPopup() = default;

ShopBySoftPopup::~ShopBySoftPopup() = default;

std::function<void()> ShopBySoftPopup::_guarded(std::function<void()> work) {
    return [alive = getLivenessToken(), work = std::move(work)] {
        if (!alive.expired())
            work();
    };
}

bool ShopBySoftPopup::_validateCreationParam(Params& params) {
    if (params.holds<ShopType>())
        mCurrentTab = params.getValue<ShopType>();
    return true;
}

void ShopBySoftPopup::_onShow() {
    PopupPage::_onShow();
    ui_tools::clearParents();
    UIElement* root = getRoot();
    ui_tools::pushParent(root);

    UIElement* screen = ui_lib::empty::create("Screen", glm::vec2(10.0f), glm::vec2(0.0f));
    root->addChild(screen);
    screen->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::ParentSize, true);
    UIElement* close =
        ui_lib::button::createIcon("CloseBtn", ui_lib::button::Color::Color7, "button_icon_close_2",
                                   _guarded([this] { _close(); }), {34.0f, 32.0f}, false);
    close->setAlign(Align::TopRight);
    screen->addChild(close);

    UIElement* tabs = ui_lib::empty::create("Tabs", glm::vec2(10.0f), {0.0f, 27.0f});
    tabs->setZOrder(100);
    tabs->setAlignAndAnchor(Align::BottomCenter, Align::TopCenter);
    root->addChild(tabs);
    UIPButton::createGroup(kTabGroup);
    for (size_t i = 0; i < kTabs.size(); ++i) {
        const ShopType type = kTabs[i];
        const float x = 190.0f * static_cast<float>(i) - 190.0f;
        UIElement* tab = ui_lib::button::createTabBase(
            ui_lib::button::TabSize::Size2, ui_lib::button::TabSide::Side2,
            _guarded([this, type] { _onSelectTab(type, true); }), getTabName(type).data(), x);
        tab->addChild(ui_lib::text::createLocalized(
            "Label", kTitleKeys[static_cast<size_t>(type)], {180.0f, -1.0f},
            style(Font::Name::TahomaRegular, Font::Size::S17, kTextColor, false), glm::vec2(0.0f), true));
        UIPButton* button = tab->getProp<UIPButton>();
        button->setGroup(kTabGroup);
        button->setSelected(type == mCurrentTab);
        tabs->addChild(tab);
    }

    _onSelectTab(mCurrentTab, false);
    regEvent<game_event::Id::SoftShopsReloaded>([this](int type) {
        if (type > static_cast<int>(ShopType::FactionCampaign) || type == static_cast<int>(mCurrentTab))
            _onSelectTab(mCurrentTab, false);
    });
    tolmar_fmod::playEvent("Top_Bottom_UI_Appear");
}

void ShopBySoftPopup::_onSelectTab(ShopType type, bool animated) {
    if (animated) {
        tolmar_fmod::playEvent("Global_Transition");
        _playTabAnim(false, [this, type] { _onSelectTab(type, false); });
        return;
    }
    const ShopType previous = mCurrentTab;
    mCurrentTab = type;
    _stopRaysEffects();
    mTimeLeftTimer.reset();
    UIElement* root = getRoot();
    if (UIElement* old = root->getChild("Content"))
        old->destroy();
    UIElement* content = ui_lib::empty::create("Content", glm::vec2(10.0f), glm::vec2(0.0f));
    content->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::Screen, true);
    root->addChild(content);
    mPanelResources.clear();
    switch (type) {
    case ShopType::Main:
    case ShopType::Fabric:
    case ShopType::Arena:
        _createContent(kTitleKeys[static_cast<size_t>(type)], type);
        break;
    default:
        break;
    }
    _updateResourcesPanel();
    if (type != previous)
        _playTabAnim(true, nullptr);
}

void ShopBySoftPopup::_createContent(const char* titleKey, ShopType type) {
    UIElement* content = getRoot()->getChild("Content");
    ShopBySoft* shops = ShopBySoft::get();
    if (!content || !shops)
        return;
    const bool locked = shops->getOpenFromLevel(type) > shopBuildingLevel();

    UIElement* title = ui_lib::text::createLocalized(
        "Title", titleKey, {800.0f, 40.0f}, style(Font::Name::TahomaBold, Font::Size::S25, kWhite, true),
        {0.0f, -243.0f}, true);
    content->addChild(title);
    if (!locked) {
        UIElement* refresh = ui_lib::empty::create("Refresh", glm::vec2(10.0f), {-15.0f, 3.0f});
        ui_tools::createButton(refresh, {22.0f, 23.0f}, "btn_refresh");
        UIPButton* button = refresh->getProp<UIPButton>();
        button->setTouchPadding({20.0f, 20.0f});
        button->setClickCallback(_guarded([this, type] { _onRefreshShop(type); }));
        refresh->setAlign(Align::CenterRight);
        title->addChild(refresh);
    }
    content->addChild(ui_lib::text::createLocalized(
        "Description", "IDS_SHOPS_SOFT_MAIN_SHOP_NEXT_ITEMS_RISE", param("&level", "14"), {800.0f, 40.0f},
        style(Font::Name::TahomaBold, Font::Size::S15, kWhite, true), {0.0f, 220.0f}, true));

    const ui_lib::text::Info timeStyle = style(Font::Name::TahomaBold, Font::Size::S17, kWhite, true);
    if (locked) {
        content->addChild(ui_lib::text::createLocalized(
            "TimeLeft", unlockKey(type), param("&level", std::to_string(shops->getOpenFromLevel(type))),
            {800.0f, 40.0f}, timeStyle, {0.0f, -216.0f}, true));
    } else {
        UIElement* timeLeft =
            ui_lib::text::create("TimeLeft", "", {800.0f, 40.0f}, timeStyle, {0.0f, -216.0f}, true);
        content->addChild(timeLeft);
        _updateTimeLeft(timeLeft, type);
        mTimeLeftTimer =
            VantorTimer::create([this, timeLeft, type] { _updateTimeLeft(timeLeft, type); }, true, "", 1.0f);
    }
    _createItems(content, type, locked);
}

void ShopBySoftPopup::_updateTimeLeft(UIElement* text, ShopType type) {
    const ShopBySoft* shops = ShopBySoft::get();
    const uint32_t seconds = shops ? api_tools::getSecondsUntil(shops->getUpdateTime(type)) : 0;
    ui_tools::changeText(
        text, ui_tools::localizeWithParams("IDS_SHOPS_UPDATE_LEFT_TIME_2",
                                           param("&time", ui_tools::timeToShortString(seconds, false).data()))
                  .c_str());
}

void ShopBySoftPopup::_createItems(UIElement* content, ShopType type, bool shopLocked) {
    const ShopBySoft& shops = *ShopBySoft::get();
    // The panel shows the currency of every price, whether or not its card is built.
    for (int i = 0; i < shops.getSlotsCount(type); ++i)
        if (const gameAPI::Resources price = shops.getSlotPrice(type, i, 1); price.size() != 0)
            mPanelResources.addResource(price.entries().front());
    const int count = std::max(shops.getSlotsCount(type), shops.getLockedSlotsCount(type));
    if (count <= kMaxUnscrolledCards) {
        UIElement* items = ui_lib::empty::create("Items", glm::vec2(10.0f), glm::vec2(0.0f));
        glm::vec2 extent(0.0f);
        for (int i = 0; i < count; ++i) {
            UIElement* wrapper = _createWrapper(type, static_cast<unsigned int>(i), shopLocked);
            wrapper->setPos({kCardStep.x * static_cast<float>(i % kCardsPerRow),
                             kCardStep.y * static_cast<float>(i / kCardsPerRow)},
                            true);
            items->addChild(wrapper);
            extent = glm::max(extent, wrapper->getPos() + wrapper->getSize());
        }
        items->setSize(extent);
        items->setPos({0.0f, kItemsTop}, true);
        items->setAnchor(Align::TopCenter);
        content->addChild(items);
        return;
    }
    // A long shop builds the rows of cards in view as the list scrolls, as
    // the other long lists do.
    const int rows = (count + kCardsPerRow - 1) / kCardsPerRow;
    const float width = kCardStep.x * static_cast<float>(kCardsPerRow - 1) + cardSize().x;
    UIElement* list = ui_lib::empty::create("Items", {width, kScrollerHeight}, {0.0f, kItemsTop});
    list->setZOrder(kListDrawOrder);
    list->setAnchor(Align::TopCenter);
    content->addChild(list);
    UIPDynamicScroller* scroller = list->getProp<UIPDynamicScroller>();
    scroller->setScrollType(UIPDynamicScroller::Vertical, kListClipLayers);
    scroller->setup(
        [alive = getLivenessToken(), this, type, shopLocked, count, rows, width](unsigned row) -> UIElement* {
            if (alive.expired())
                return nullptr;
            UIElement* line = ui_lib::empty::create(std::to_string(row).c_str(),
                                                    glm::vec2(width, kCardStep.y), glm::vec2(0.0f));
            const int first = static_cast<int>(row) * kCardsPerRow;
            float height = 0.0f;
            for (int i = first; i < std::min(first + kCardsPerRow, count); ++i) {
                UIElement* wrapper = _createWrapper(type, static_cast<unsigned int>(i), shopLocked);
                wrapper->setPos({kCardStep.x * static_cast<float>(i - first), 0.0f}, true);
                line->addChild(wrapper);
                height = std::max(height, wrapper->getSize().y);
            }
            // The last row ends with its cards, as the grid does.
            if (static_cast<int>(row) + 1 == rows)
                line->setSize({width, height});
            return line;
        },
        [rows](unsigned row) { return row < static_cast<unsigned>(rows); }, 0, false);
}

UIElement* ShopBySoftPopup::_createWrapper(ShopType type, unsigned int index, bool shopLocked) {
    UIElement* card = _createCard(type, index, shopLocked);
    UIElement* wrapper = ui_lib::empty::create(std::to_string(index).c_str(),
                                               card->getSize() + glm::vec2(0.0f, 5.0f), glm::vec2(0.0f));
    wrapper->setAlignAndAnchor(Align::TopLeft, Align::TopLeft);
    wrapper->addChild(card);
    return wrapper;
}

UIElement* ShopBySoftPopup::_createCard(ShopType type, unsigned int index, bool shopLocked) {
    const ShopBySoft& shops = *ShopBySoft::get();
    const int at = static_cast<int>(index);
    const bool open = at < shops.getSlotsCount(type);
    const gameAPI::Reward& reward =
        open ? shops.getSlotReward(type, at) : shops.getLockedSlotReward(type, at);
    const int32_t stock = open ? shops.getSlotAvailableCount(type, at) : -1;
    const bool dimmed = shopLocked || stock < 1 || reward.isCollected();
    const float d = dimmed ? kDimmed : 1.0f;

    UIElement* card = ui_lib::image::create("Item", "soft_shop_item", glm::vec2(0.0f));
    card->getProp<UIPImage>()->setColor(0xFFFFE950u);
    card->setAlpha(0.3f * d, false);
    card->setAlignAndAnchor(Align::BottomCenter, Align::BottomCenter);

    UIElement* touch = ui_lib::empty::create("Touch", card->getSize(), glm::vec2(0.0f));
    touch->setZOrder(10);
    card->addChild(touch);

    UIElement* strip = ui_lib::image::create("Bottom", "soft_shop_bottom_part", glm::vec2(0.0f));
    strip->setAlpha(0.5f * d, false);
    strip->setAlignAndAnchor(Align::BottomCenter, Align::BottomCenter);
    card->addChild(strip);
    const ui_lib::text::Info stripStyle = style(Font::Name::TahomaBold, Font::Size::S15, kWhite, false);
    if (!open) {
        strip->addChild(ui_lib::text::createLocalized(
            "Level", "IDS_COMMON_LEVEL",
            param("&level", std::to_string(shops.getLockedSlotShopLevel(type, at))), {100.0f, 25.0f},
            stripStyle, glm::vec2(0.0f), true));
    } else if (const gameAPI::Resources price = shops.getSlotPrice(type, at, 1); price.size() != 0) {
        UIElement* row = soft_shop::priceRow("Price", price.entries().front(), 0.35f, {5.0f, 1.0f},
                                             {100.0f, 25.0f}, stripStyle);
        row->setAlpha(d, true);
        strip->addChild(row);
    }

    if (UIElement* goods = ui_lib::reward::availableAt(
            reward, {0.0f, -15.0f}, 1, ui_lib::reward::LockedType::None, true, false, 0.35f)) {
        goods->setAlpha(d, true);
        card->addChild(goods);
    }
    if (const uint32_t discount = open ? shops.getSlotDiscount(type, at) : 0) {
        UIElement* corner = ui_lib::image::create("Discount", "shop_benefit_corner", glm::vec2(0.0f), 0.4f);
        corner->setAlignAndAnchor(Align::TopLeft, Align::TopLeft);
        char text[48];
        std::snprintf(text, sizeof(text), "%u<sz:7>%%</sz>", discount);
        UIElement* label = ui_lib::text::create(
            "Text", text, {270.0f, 25.0f}, style(Font::Name::TahomaBold, Font::Size::S15, 0xFFFFF4A9u, false),
            {-6.0f, -8.0f}, true);
        label->getProp<UIPText>()->setRotation(-45.0f);
        corner->addChild(label);
        corner->setAlpha(d, false);
        card->addChild(corner);
    }
    if (dimmed) {
        card->setSaturation(0.0f, true);
    } else if (!reward.getEquipments().empty()) {
        const int id = (static_cast<int>(type) << 16) | static_cast<int>(index & 0xFFFFu);
        UIElement* marker =
            UIPNotification::createForPossibility(kEquipPossibility, id, glm::vec2(0.0f), 1.0f);
        marker->setAlign(Align::TopCenter);
        card->addChild(marker);
    }
    if (!open)
        touch->addChild(ui_lib::image::create("Lock", "icon_lock", {-50.0f, 60.0f}, 0.75f));
    touch->getProp<UIPButton>()->setClickCallback(
        _guarded([this, type, index, open] { _onBuyItem(type, index, !open); }));
    return card;
}

void ShopBySoftPopup::_updateResourcesPanel() {
    if (mResourcesPanel) {
        mResourcesPanel->destroy();
        mResourcesPanel = nullptr;
    }
    UIElement* screen = getRoot()->getChild("Screen");
    if (!TOLMAR_SOFT_ASSERT_MSG(screen, "Something wrong!"))
        return;
    using Type = gameAPI::resource::Type;
    if (mPanelResources.getAmount(Type::Gold) == 0)
        mPanelResources.addResource({Type::Gold, 1});
    mPanelResources.sortByType();
    std::vector<Type> kinds;
    for (const gameAPI::ResourceInfo& entry : mPanelResources.entries())
        if (kinds.size() < kMaxPanelKinds && std::find(kinds.begin(), kinds.end(), entry.type) == kinds.end())
            kinds.push_back(entry.type);
    mResourcesPanel = ui_lib::resources::have(kinds, {80.0f, 32.0f});
    mResourcesPanel->setAlign(Align::TopRight);
    screen->addChild(mResourcesPanel);
}

void ShopBySoftPopup::_onBuyItem(ShopType type, unsigned int index, bool locked) {
    ShopBySoftConfirmPopup::PopupParam popupParam{type, index, {}};
    if (!locked)
        popupParam.onBuy = [alive = getLivenessToken(), this, type, index](unsigned int amount) {
            ShopBySoft* shops = ShopBySoft::get();
            if (!shops)
                return false;
            const int at = static_cast<int>(index);
            const int count = static_cast<int>(amount);
            using Code = ShopBySoft::CanBuyReturnCode;
            switch (shops->canBuySlot(type, at, count)) {
            case Code::Ok: {
                gameAPI::Reward reward = shops->getSlotReward(type, at);
                shops->buySlot(type, at, count);
                if (!alive.expired())
                    _onSelectTab(mCurrentTab, false);
                if (!reward.isEmpty()) {
                    reward.multiplied(amount);
                    PopupPage::show("RewardPopup", Params(reward), nullptr);
                }
                return true;
            }
            case Code::UnitsInventoryFull:
                units_logic::ui::lib::showBuyUnitSlotsPopup(true, 1);
                return false;
            case Code::CommandersInventoryFull:
                commanders_logic::ui::lib::showBuyCommanderSlotsPopup(true, 1);
                return false;
            case Code::NotEnoughResources: {
                gameAPI::Resources price = shops->getSlotPrice(type, at, 1);
                price.multiply(amount);
                resource_tool::showNotEnoughtWarning(price);
                return false;
            }
            default:
                return false;
            }
        };
    PopupPage::show(ShopBySoftConfirmPopup::getPageName(), Params(popupParam), nullptr);
}

void ShopBySoftPopup::_onRefreshShop(ShopType type) {
    const ShopBySoft* shops = ShopBySoft::get();
    const gameAPI::Resources cost = shops ? shops->getRefreshPrice(type) : gameAPI::Resources();
    const unsigned long long gold = cost.size() ? cost.entries().front().amount : 0;
    YesNoDialog::DialogButton buttons[] = {
        YesNoDialog::DialogButton(6, ui_tools::localize("IDS_COMMON_BUTTON_CANCEL")),
        YesNoDialog::DialogButton(0, ui_tools::localize("IDS_COMMON_BUTTON_CONFIRM")),
    };
    buttons[1].onClickPlain = [alive = getLivenessToken(), this, type] {
        ShopBySoft* logic = ShopBySoft::get();
        if (!logic)
            return;
        if (!logic->canRefreshShop(type)) {
            resource_tool::showNotEnoughtWarning(logic->getRefreshPrice(type));
            return;
        }
        logic->refreshShop(type);
        if (!alive.expired())
            _onSelectTab(mCurrentTab, false);
    };
    YesNoDialog::PopupParam dialog(0, "IDS_SHOPS_REFRESH_SOFT_SHOP_TITLE", "IDS_SHOPS_REFRESH_SOFT_SHOP_TEXT",
                                   buttons, 2, false, false);
    dialog.textParams = param("&gold", ui_tools::numberToString(gold, false).data());
    YesNoDialog::PopupParam* pointer = &dialog;
    PopupPage::show(YesNoDialog::getPageName(), Params(pointer), nullptr);
}

void ShopBySoftPopup::_playTabAnim(bool show, std::function<void()> onDone) {
    _createUIEffect(kTabAnimShow,
                    {UIEffectItem("Content.Items", {-100.0f, 0.0f}, true),
                     UIEffectItem("Content.Title", {0.0f, -10.0f}, true),
                     UIEffectItem("Content.TimeLeft", {0.0f, -10.0f}, false),
                     UIEffectItem("Content.Description", {0.0f, 10.0f}, false)},
                    nullptr, 0.0f);
    _createUIEffect(kTabAnimHide, {UIEffectItem("Content.Items", {100.0f, 0.0f}),
                                   UIEffectItem("Content.Title", {0.0f, 10.0f}),
                                   UIEffectItem("Content.TimeLeft", {0.0f, 10.0f}),
                                   UIEffectItem("Content.Description", {0.0f, -10.0f})});
    auto finish = [this, alive = getLivenessToken(), onDone = std::move(onDone)] {
        if (alive.expired())
            return;
        setInputBlocked(false);
        if (onDone)
            onDone();
    };
    if (!getRoot())
        return;
    if (_startUIEffect(show ? kTabAnimShow : kTabAnimHide, finish))
        setInputBlocked(true);
    else
        finish();
}

void ShopBySoftPopup::_initShowUIEffect() {
    _createUIEffect("OpenPopup",
                    {UIEffectItem("Tabs", {0.0f, 50.0f}, false),
                     UIEffectItem("Screen.HaveResourcesPanel", {0.0f, 50.0f}, false),
                     UIEffectItem("Screen.CloseBtn", {0.0f, 50.0f}, false),
                     UIEffectItem("Content.Items", {-100.0f, 0.0f}, true),
                     UIEffectItem("Content.Title", {0.0f, -30.0f}, true),
                     UIEffectItem("Content.TimeLeft", {0.0f, -30.0f}, false),
                     UIEffectItem("Content.Description", {0.0f, 30.0f}, false)},
                    nullptr, 0.3f);
}

void ShopBySoftPopup::_initHideUIEffect() {
    _createUIEffect(
        "HidePopup",
        {UIEffectItem("Tabs", {0.0f, -50.0f}), UIEffectItem("Screen.HaveResourcesPanel", {0.0f, -50.0f}),
         UIEffectItem("Screen.CloseBtn", {0.0f, -50.0f}), UIEffectItem("Content.Items", {100.0f, 0.0f}),
         UIEffectItem("Content.Title", {0.0f, -50.0f}), UIEffectItem("Content.TimeLeft", {0.0f, -50.0f}),
         UIEffectItem("Content.Description", {0.0f, 50.0f})});
}

} // namespace shop::ui
