#include "sources/Features/WarBase/UI/Popups/BuildersAreBusyPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPUserData.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Shop/Api/Logics/ShopSubscription.h"
#include "sources/Features/Shop/UI/ShopByHardPopupParams.h"
#include "sources/Features/WarBase/Api/WarBase.h"
#include "sources/Features/WarBase/UI/Popups/building_cards.h"
#include "sources/Features/WarBase/UI/building_tool.h"
#include "sources/Features/WarBase/UI/war_base_ui_lib.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/resource_tool.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/VantorTimer.h"

#include <algorithm>
#include <string>
#include <utility>

namespace war_base::ui {
namespace {

using building_cards::textStyle;
using building_tool::param;
using gameAPI::resource::Type;

constexpr glm::vec2 kHolderSize{217.0f, 410.0f};
constexpr float kItemsHeight = 430.0f;
constexpr uint32_t kOfferTint = 0xFFFFEA00u;
constexpr uint32_t kBuilderNumColor = 0xFFC6C6C6u;
constexpr int kHolderZ = 100;
constexpr int kTextZ = 10;

api::Building* findBuilding(unsigned int id) {
    const api::WarBase* base = api::WarBase::get();
    return base ? base->getBuilding(id) : nullptr;
}

std::vector<UIPLocalizable::FormatParam> builderNumParams() {
    const api::WarBase* base = api::WarBase::get();
    return {param("&num", std::to_string(base ? base->getBuildersCount() : 0u))};
}

// An empty 217 × 410 holder, left-centre, for one card of the strip.
UIElement* createHolder(const glm::vec2& pos) {
    UIElement* holder = ui_lib::empty::create("Holder", kHolderSize, pos);
    holder->setAlignAndAnchor(UIElement::Align::CenterLeft, UIElement::Anchor::CenterLeft);
    holder->setZOrder(kHolderZ);
    return holder;
}

UIElement* addText(UIElement* panel, UIElement* text, float y, unsigned anchor) {
    text->setPos(glm::vec2(0.0f, y), true);
    text->setAnchor(anchor);
    text->setZOrder(kTextZ);
    panel->addChild(text);
    return text;
}

// The time left of the card's upgrade; nothing once it has ended.
void updateItemTime(UIElement* panel, unsigned int buildingId) {
    const api::Building* building = findBuilding(buildingId);
    if (!building || !building->isUpgrading())
        return;
    if (UIElement* value = panel->getChildByPath("TimePanel.Value"))
        ui_tools::changeText(value,
                             ui_tools::timeToShortString(building->getUpgradeTimeLeft(), false).data());
}

// The gold of the card's finish-now price (which may be 0).
void updateItemPrice(UIElement* panel, unsigned int buildingId) {
    const api::Building* building = findBuilding(buildingId);
    if (!building || !building->isUpgrading())
        return;
    const uint64_t gold = building->getFinishNowPrice().getAmount(Type::Gold);
    if (UIElement* value = panel->getChildByPath("FinishNow.Content.Align.Value"))
        ui_tools::changeText(value,
                             ui_tools::numberToString(static_cast<unsigned long long>(gold), false).data());
}

} // namespace

bool BuildersAreBusyPopup::_validateCreationParam(Params& params) {
    if (params.holds<bool>())
        mKeepOpen = params.getValue<bool>();
    return true;
}

void BuildersAreBusyPopup::_onShow() {
    PopupPage::_onShow();
    ui_tools::clearParents();
    ui_tools::pushParent(getRoot());

    UIElement* close = ui_tools::placeInParent(ui_lib::button::createIcon(
        "CloseBtn", ui_lib::button::Color::Color7, "button_icon_close_2",
        [alive = getLivenessToken(), this] {
            if (!alive.expired())
                _close();
        },
        glm::vec2(34.0f, 32.0f), false));
    close->setAlignAndAnchor(UIElement::Align::TopRight, UIElement::Anchor::Center);

    UIElement* resources = ui_tools::placeInParent(
        ui_lib::resources::have({Type::Gold, Type::Money, Type::Steel}, glm::vec2(70.0f, 32.0f)));
    resources->setAlign(UIElement::Align::TopRight);
    UIElement* builders = lib::buildersNumberPanel(glm::vec2(0.0f));
    builders->setAlignAndAnchor(UIElement::Align::CenterLeft, UIElement::Anchor::CenterRight);
    // Here the panel only shows the number: its tap would open this popup again.
    builders->getProp<UIPButton>()->setClickCallback([] {});
    resources->addChild(builders);

    UIElement* title = ui_tools::placeInParent(ui_lib::text::createLocalized(
        "Title",
        mKeepOpen ? "IDS_BUILDINGS_BUILDERS_ARE_BUSY_TITLE_2" : "IDS_BUILDINGS_BUILDERS_ARE_BUSY_TITLE",
        glm::vec2(600.0f, -1.0f), building_cards::titleStyle(),
        glm::vec2(0.0f, -220.0f), true));
    title->setZOrder(kTextZ);

    UIElement* items =
        ui_tools::placeInParent(ui_lib::scroller::create("Items", glm::vec2(10.0f), glm::vec2(0.0f, 10.0f)));
    items->getProp<UIPScreenResizable>()->setCallback(
        [alive = getLivenessToken(), this](UIElement*) {
            if (!alive.expired())
                _updateItemsSize();
        },
        false);
    // Tall before its cards come: the strip's row is as tall as the scroller
    // when the content is laid out, and the cards centre on it.
    items->getProp<UIPScreenResizable>()->apply();

    ui_lib::text::Info numStyle = textStyle(Font::Name::TahomaRegular, Font::Size::S17, kBuilderNumColor);
    numStyle.shadow = true;
    numStyle.shadowOffset = glm::vec2(0.0f, 2.0f);
    ui_tools::placeInParent(ui_lib::text::createLocalized(
        "BuilderNum", "IDS_BUILDINGS_BUILDERS_ARE_BUSY_BUILDERS_NUM", builderNumParams(),
        glm::vec2(600.0f, 30.0f), numStyle, glm::vec2(0.0f, 236.0f), true));

    _collectBuildingItems();
    _createContent();
    regEvent<game_event::Id::SubscriptionActivated>([this] { _onBuildersChanged(); });
}

void BuildersAreBusyPopup::_collectBuildingItems() {
    const api::WarBase* base = api::WarBase::get();
    if (!base)
        return;
    // A copy: finishing a job must not disturb the walk.
    const std::vector<api::Building*> buildings = base->getAllBuildings();
    for (api::Building* building : buildings) {
        if (!building->isUpgrading())
            continue;
        const unsigned int id = building->getId();
        mBuildings.push_back(building);
        UIElement* holder = createHolder(glm::vec2(0.0f));
        holder->getProp<UIPUserData>()->setData(id);
        mBuildingItems.push_back(holder);

        UIElement* panel = building_cards::createPanel("Item", glm::vec2(0.0f), building_cards::kPanelTint);
        panel->setAlign(UIElement::Align::Center);
        holder->addChild(panel);
        building_cards::addBuildingPicture(panel, building->getType());
        UIElement* name = building_cards::addTitle(
            panel, "Name", building_tool::getLocalizedName(building->getType()), 0xFFFFFFFFu);
        const std::string level =
            "(" +
            ui_tools::localizeWithParams("IDS_COMMON_LEVEL",
                                         {param("&level", std::to_string(building->getLevel()))}) +
            ")";
        addText(panel,
                ui_lib::text::create("Level", level.c_str(), glm::vec2(190.0f, -1.0f),
                                     textStyle(Font::Name::TahomaBold, Font::Size::S20, 0xFFFFFFFFu),
                                     glm::vec2(0.0f), false),
                name->getPos().y + name->getSize().y, UIElement::Anchor::TopCenter);
        UIElement* underConstruct = ui_lib::image::create("UnderConstruct", "buildings_shop_under_construct",
                                                          glm::vec2(0.0f, -28.0f));
        underConstruct->setAlpha(0.8f, false);
        underConstruct->setZOrder(kTextZ);
        panel->addChild(underConstruct);

        building_cards::addTimeRow(panel, "TimePanel", 66.0f, 3.0f);
        Timer::OwnerList& timers = mTimers[id];
        updateItemTime(panel, id);
        Timer::addOwned(timers,
                        VantorTimer::create([panel, id] { updateItemTime(panel, id); }, true, "", 1.0f));

        addText(panel,
                ui_lib::text::createLocalized(
                    "FinishNowText", "IDS_BUILDINGS_BUILDERS_ARE_BUSY_FINISH_NOW", glm::vec2(200.0f, -1.0f),
                    textStyle(Font::Name::TahomaBold, Font::Size::S17, 0xFFFFFFFFu), glm::vec2(0.0f), false),
                123.0f, UIElement::Anchor::BottomCenter);
        UIElement* finish = ui_lib::button::create(
            "FinishNow", ui_lib::button::Type::Normal, ui_lib::button::Color::Color2,
            [alive = getLivenessToken(), this, id] {
                if (!alive.expired())
                    _onFinishNow(id);
            },
            glm::vec2(0.0f, building_cards::kButtonY));
        panel->addChild(finish);
        ui_lib::button::setIconAndValue(ui_lib::resources::getIconName(Type::Gold).c_str(), 0, finish);
        updateItemPrice(panel, id);
        Timer::addOwned(timers,
                        VantorTimer::create([panel, id] { updateItemPrice(panel, id); }, true, "", 1.0f));
    }
    for (api::Building* building : mBuildings)
        building->addListener(this);
}

void BuildersAreBusyPopup::_createContent() {
    UIElement* items = getRoot()->getChild("Items");
    if (!items)
        return;
    for (UIElement** offer : {&mAdditionalBuilderItem, &mSubscriptionItem}) {
        if (*offer)
            (*offer)->destroy();
        *offer = nullptr;
    }
    UIPScroller* scroller = items->getProp<UIPScroller>();
    scroller->clear(false);

    float x = 0.0f;
    const api::WarBase* base = api::WarBase::get();
    if (base && base->getBuildersLeftToBuy() != 0) {
        mAdditionalBuilderItem = _createAdditionalBuilderItem(glm::vec2(0.0f));
        scroller->addElement(mAdditionalBuilderItem);
        UIElement* buy = ui_lib::button::create(
            "FinishNow", ui_lib::button::Type::Normal, ui_lib::button::Color::Color0,
            [alive = getLivenessToken(), this] {
                if (!alive.expired())
                    _onBuyBuilder();
            },
            glm::vec2(0.0f, building_cards::kButtonY));
        ui_lib::button::setIconAndValue(ui_lib::resources::getIconName(Type::Gold).c_str(),
                                        static_cast<long long>(base->getBuilderPrice().getAmount(Type::Gold)),
                                        buy);
        mAdditionalBuilderItem->getChild("Item")->addChild(buy);
        x = kCardStep;
    }

    const shop::api::ShopSubscription* subscriptions = shop::api::ShopSubscription::get();
    if (subscriptions && subscriptions->isReady()) {
        using SubscriptionType = shop::api::ShopSubscription::SubscriptionType;
        std::vector<SubscriptionType> offered;
        for (int type = 0; type < shop::api::ShopSubscription::kNumTypes; ++type)
            if (subscriptions->isAvailable(SubscriptionType(type)) &&
                !subscriptions->mSubscriptionInfos[static_cast<size_t>(type)].isActive)
                offered.push_back(SubscriptionType(type));
        std::sort(offered.begin(), offered.end(), [subscriptions](SubscriptionType a, SubscriptionType b) {
            return subscriptions->getDollarPrice(a) < subscriptions->getDollarPrice(b);
        });
        if (!offered.empty()) {
            const int cheapest = static_cast<int>(offered.front());
            mSubscriptionItem = _createAdditionalBuilderItem(glm::vec2(x, 0.0f));
            scroller->addElement(mSubscriptionItem);
            UIElement* open = ui_lib::button::create(
                "FinishNow", ui_lib::button::Type::Normal, ui_lib::button::Color::Color0,
                [alive = getLivenessToken(), this, cheapest] {
                    if (!alive.expired())
                        _onSubscriptionOffer(cheapest);
                },
                glm::vec2(0.0f, building_cards::kButtonY));
            ui_lib::button::setTextDefault(subscriptions->getPriceText(offered.front()).data(), open);
            mSubscriptionItem->getChild("Item")->addChild(open);
            x += kCardStep;
        }
    }

    for (UIElement* holder : mBuildingItems) {
        holder->setPos(glm::vec2(x, 0.0f), true);
        scroller->addElement(holder);
        x += kCardStep;
    }
    scroller->updateContent();
    _updateItemsSize();
}

void BuildersAreBusyPopup::_updateItemsSize() {
    UIElement* items = getRoot() ? getRoot()->getChild("Items") : nullptr;
    if (!items)
        return;
    const float contentWidth = items->getProp<UIPScroller>()->getContainer()->getSize().x;
    items->setSize(glm::vec2(std::min(getRoot()->getSize().x, contentWidth), kItemsHeight));
}

UIElement* BuildersAreBusyPopup::_createAdditionalBuilderItem(const glm::vec2& pos) {
    UIElement* holder = createHolder(pos);
    UIElement* item = building_cards::createPanel("Item", glm::vec2(0.0f), kOfferTint);
    item->setAlign(UIElement::Align::Center);
    holder->addChild(item);
    UIElement* mask = building_cards::addPictureMask(item);
    UIElement* picture = ui_lib::image::create("Picture", "additional_builder", glm::vec2(102.0f, -52.0f));
    picture->setZOrder(4);
    item->addChild(picture);
    picture->setMask(mask, true);
    UIElement* shadow =
        ui_lib::image::create("Shadow", "buildings_shop_item_shadow", glm::vec2(-102.0f, 180.0f));
    shadow->getProp<UIPImage>()->setRotation(90.0f);
    picture->addChild(shadow);
    String title(ui_tools::localize("IDS_WAR_BASE_ADD_BUILDER_TITLE"));
    title.toUpper();
    building_cards::addTitle(item, "Title", title.data(), kOfferTint);
    return holder;
}

void BuildersAreBusyPopup::_onFinishNow(unsigned int buildingId) {
    api::Building* building = findBuilding(buildingId);
    if (!building)
        return;
    building_tool::tryAction([building] { return building->canFinishNow(); },
                             [building] { building->finishNow(); }, nullptr);
}

void BuildersAreBusyPopup::_onBuyBuilder() {
    api::WarBase* base = api::WarBase::get();
    if (!base)
        return;
    switch (base->canBuyBuilder()) {
    case api::WarBase::BuyBuilderReturnCode::Ok:
        base->buyBuilder();
        _onBuildersChanged();
        break;
    case api::WarBase::BuyBuilderReturnCode::NotEnoughResources:
        resource_tool::showNotEnoughtWarning(base->getBuilderPrice());
        break;
    case api::WarBase::BuyBuilderReturnCode::NoBuildersLeft:
        break;
    }
}

void BuildersAreBusyPopup::_onSubscriptionOffer(int type) {
    shop::ui::ShopByHardPopupParams::PopupParam param;
    param.shopType = shop::ui::ShopByHardPopupParams::ShopTypeEnum::contract_subscriptions;
    param.subscriptionType = static_cast<shop::api::ShopSubscription::SubscriptionType>(type);
    PopupPage::show(shop::ui::ShopByHardPopupParams::getPageName(), Params(param), nullptr);
}

void BuildersAreBusyPopup::_onBuildersChanged() {
    if (!mKeepOpen)
        mCloseRequested = true;
    _createContent();
    if (UIElement* number = getRoot()->getChild("BuilderNum"))
        number->getProp<UIPLocalizable>()->setKeyAndParams("IDS_BUILDINGS_BUILDERS_ARE_BUSY_BUILDERS_NUM",
                                                           builderNumParams());
}

void BuildersAreBusyPopup::onBuildingStateChanged(unsigned int buildingId) {
    const auto found =
        std::find_if(mBuildingItems.begin(), mBuildingItems.end(), [buildingId](UIElement* holder) {
            return holder->getProp<UIPUserData>()->getData() == static_cast<int64_t>(buildingId);
        });
    if (found == mBuildingItems.end())
        return;
    (*found)->destroy();
    mBuildingItems.erase(found);
    mTimers.erase(buildingId);
    if (!mKeepOpen && mBuildingItems.empty())
        mCloseRequested = true;
    _createContent();
}

bool BuildersAreBusyPopup::_onUpdate(float) {
    if (!mCloseRequested)
        return true;
    closeImmediately();
    return false;
}

void BuildersAreBusyPopup::_onClose() {
    regEvent(event::number(game_event::Id::SubscriptionActivated), nullptr);
    mTimers.clear();
    const api::WarBase* base = api::WarBase::get();
    for (api::Building* building : mBuildings) {
        // A server update may have replaced the base's buildings meanwhile.
        if (base && std::find(base->getAllBuildings().begin(), base->getAllBuildings().end(), building) !=
                        base->getAllBuildings().end())
            building->removeListener(this);
    }
    mBuildings.clear();
}

void BuildersAreBusyPopup::_initShowUIEffect() {
    _createUIEffect("OpenPopup",
                    {UIEffectItem("HaveResourcesPanel", glm::vec2(0.0f, 50.0f), false),
                     UIEffectItem("CloseBtn", glm::vec2(0.0f, 50.0f), false),
                     UIEffectItem("Title", glm::vec2(0.0f, 50.0f), true),
                     UIEffectItem("Items", glm::vec2(-100.0f, 0.0f), true),
                     UIEffectItem("BuilderNum", glm::vec2(0.0f, -50.0f), true)},
                    nullptr, 0.0f);
}

void BuildersAreBusyPopup::_initHideUIEffect() {
    _createUIEffect("HidePopup", {UIEffectItem("HaveResourcesPanel", glm::vec2(0.0f, -50.0f)),
                                  UIEffectItem("CloseBtn", glm::vec2(0.0f, -50.0f)),
                                  UIEffectItem("Title", glm::vec2(0.0f, -50.0f)),
                                  UIEffectItem("Items", glm::vec2(100.0f, 0.0f)),
                                  UIEffectItem("BuilderNum", glm::vec2(0.0f, 50.0f))});
}

} // namespace war_base::ui
