#include "sources/Features/WarBase/UI/Popups/BuildingsShopPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonUI/BasePage.h"
#include "sources/Features/WarBase/Api/WarBase.h"
#include "sources/Features/WarBase/UI/BuildingUpgradePopup.h"
#include "sources/Features/WarBase/UI/Popups/building_cards.h"
#include "sources/Features/WarBase/UI/building_tool.h"
#include "sources/Features/WarBase/View/Map/MapView.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/ui_quests_markers.h"
#include "sources/Tools/UI/ui_tools.h"

#include <cstdio>
#include <string>

namespace war_base::ui {
namespace {

using Code = api::Building::ReturnInfo::Code;
using Resource = gameAPI::resource::Type;
using building_cards::textStyle;
using building_tool::param;

constexpr float kContentHeight = 430.0f;
constexpr float kMarginX = 1795.0f;
// A marked card stands this far from the strip's left edge.
constexpr float kMarkedCardX = 300.0f;
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr int kTextZ = 10;

UIElement* addText(UIElement* card, UIElement* text, unsigned anchor) {
    text->setAnchor(anchor);
    text->setZOrder(kTextZ);
    card->addChild(text);
    return text;
}

std::string colored(const char* color, unsigned int value) {
    return std::string("<clr:") + color + ">" + std::to_string(value) + "</clr>";
}

// The child of the scroller's container that holds `elem`, else null.
UIElement* scrolledItem(UIElement* elem, const UIElement* container) {
    for (UIElement* at = elem; at; at = at->getParent())
        if (at->getParent() == container)
            return at;
    return nullptr;
}

} // namespace

const char* BuildingsShopPopup::getBuyButtonName(Type type) {
    static String name;
    char text[32];
    std::snprintf(text, sizeof(text), "ButtonBuy_%d", static_cast<int>(type));
    name = String(text);
    return name.data();
}

bool BuildingsShopPopup::_validateCreationParam(Params& params) {
    if (!params.holds<unsigned int>())
        return false;
    mPlace = params.getValue<unsigned int>();
    return true;
}

void BuildingsShopPopup::_onShow() {
    PopupPage::_onShow();
    ui_tools::clearParents();
    ui_tools::pushParent(getRoot());
    UIElement* screen =
        ui_tools::placeInParent(ui_lib::empty::create("Screen", glm::vec2(10.0f), glm::vec2(0.0f)));
    screen->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::ParentSize, true);
    ui_tools::pushParent(screen);

    UIElement* close = ui_tools::placeInParent(ui_lib::button::createIcon(
        "CloseBtn", ui_lib::button::Color::Color7, "button_icon_close_2",
        [alive = getLivenessToken(), this] {
            if (!alive.expired())
                PopupPage::close();
        },
        glm::vec2(34.0f, 32.0f), false));
    close->setAlignAndAnchor(UIElement::Align::TopRight, UIElement::Anchor::Center);
    UIElement* resources = ui_tools::placeInParent(
        ui_lib::resources::have({Resource::Gold, Resource::Money, Resource::Steel}, glm::vec2(70.0f, 32.0f)));
    resources->setAlign(UIElement::Align::TopRight);
    ui_tools::placeInParent(ui_lib::text::createLocalized(
        "Title", "IDS_BUILDINGS_SHOP_CHOOSE_BUILDING", glm::vec2(600.0f, 40.0f),
        building_cards::titleStyle(), glm::vec2(0.0f, -220.0f), true));
    ui_tools::popParent();
    _recreateContent();
}

void BuildingsShopPopup::_recreateContent() {
    UIElement* screen = getRoot()->getChild("Screen");
    if (!screen)
        return;
    int percent = 0;
    if (UIElement* old = screen->getChild("Content")) {
        percent = old->getProp<UIPScroller>()->getScrollPercent();
        old->destroy();
    }
    UIElement* content = ui_lib::scroller::create("Content", glm::vec2(10.0f), glm::vec2(0.0f));
    screen->addChild(content);
    content->getProp<UIPScreenResizable>()->setCallback(
        [](UIElement* elem) {
            elem->setSize(glm::vec2(UIElement::getScreen()->getSize().x, kContentHeight));
        },
        true);
    UIPScroller* scroller = content->getProp<UIPScroller>();
    for (size_t i = 0; i < kCardOrder.size(); ++i)
        scroller->addElement(_createBuildingItem(
            kCardOrder[i], glm::vec2(kFirstCardX + kCardStep * float(i), kCardY), static_cast<int>(i)));
    UIElement* margin = ui_lib::empty::create("Margin", glm::vec2(1.0f), glm::vec2(kMarginX, kCardY));
    margin->setAlignAndAnchor(UIElement::Align::TopLeft, UIElement::Anchor::CenterLeft);
    scroller->addElement(margin);
    scroller->updateContent();
    scroller->setScrollPercent(percent);
}

UIElement* BuildingsShopPopup::_createBuildingItem(Type type, const glm::vec2& pos, int index) {
    UIElement* card =
        building_cards::createPanel(std::to_string(index).c_str(), pos, building_cards::kPanelTint);
    building_cards::addBuildingPicture(card, type);
    building_cards::addTitle(card, "Name", building_tool::getLocalizedName(type), 0xFFFFFFFFu);
    const ui_lib::text::Info small = textStyle(Font::Name::TahomaBold, Font::Size::S15, 0xFFFFFFFFu);
    addText(card,
            ui_lib::text::createWithUpdater("Description",
                                            building_tool::getLocalizedDescCallback(type, true),
                                            glm::vec2(190.0f, -1.0f), small, glm::vec2(0.0f, 66.0f), false),
            UIElement::Anchor::BottomCenter);

    const api::WarBase* base = api::WarBase::get();
    const unsigned int count = base ? static_cast<unsigned int>(base->getBuildings(type).size()) : 0;
    const unsigned int limit = api::Building::getLimitByHQLevel(type, base ? base->getHQLevel() : 0);
    addText(
        card,
        ui_lib::text::createLocalized("Amount", "IDS_BUILDINGS_SHOP_AMOUNT",
                                      {param("&cur", colored(count < limit ? "#ffffff" : "#ff0000", count)),
                                       param("&max", colored("#c6c6c6", limit))},
                                      glm::vec2(180.0f, -1.0f), small, glm::vec2(0.0f, 124.0f), false),
        UIElement::Anchor::BottomCenter);

    UIElement* info = ui_lib::button::info2(
        [type] {
            PopupPage::show(
                BuildingUpgradePopup::getPageName(),
                Params(BuildingUpgradePopup::PopupParam{BuildingUpgradePopup::Mode::Preview, type, 0}),
                nullptr);
        },
        glm::vec2(86.0f, -100.0f));
    info->scaleToSize(info->getSize() * 0.7f, true);
    info->setAlpha(0.7f, true);
    info->setZOrder(kTextZ);
    info->getProp<UIPButton>()->setTouchPadding(glm::vec2(18.0f));
    card->addChild(info);

    api::Building::ReturnInfo check;
    check.code = Code::Unavailable;
    if (base)
        check = base->canCreateBuilding(type, mPlace, false);
    if (check.code == Code::LowHQLevel) {
        addText(card,
                ui_lib::text::createLocalized(
                    "Requirement", "IDS_BUILDINGS_REQUIRES_HQ",
                    {param("&level", std::to_string(static_cast<int>(check.value)))},
                    glm::vec2(180.0f, -1.0f), textStyle(Font::Name::TahomaBold, Font::Size::S20, kRed),
                    glm::vec2(0.0f, 88.0f), false),
                UIElement::Anchor::Center);
        UIElement* upgradeHQ = ui_lib::button::createColor1(
            "IDS_BUILDINGS_BUTTON_UPGRADE_HQ",
            [alive = getLivenessToken(), this] {
                if (!alive.expired())
                    _onUpgradeHQ();
            },
            glm::vec2(0.0f, building_cards::kButtonY));
        upgradeHQ->setZOrder(kTextZ);
        card->addChild(upgradeHQ);
        return card;
    }

    UIElement* time = building_cards::addTimeRow(card, "Time", 88.0f, 5.0f);
    if (UIElement* value = time->getChild("Value"))
        value->getProp<UIPLocalizable>()->setCallback([type](UIElement* text) {
            ui_tools::changeText(
                text, ui_tools::timeToShortString(api::Building::getUpgradeDuration(type, 1), false).data());
        });
    const auto build = [alive = getLivenessToken(), this, type] {
        if (!alive.expired())
            _onBuild(type, false);
    };
    card->getProp<UIPButton>()->setClickCallback(build);
    UIElement* buy = ui_lib::button::create(getBuyButtonName(type), ui_lib::button::Type::Normal,
                                            ui_lib::button::Color::Color0, build,
                                            glm::vec2(0.0f, building_cards::kButtonY));
    buy->setZOrder(kTextZ);
    card->addChild(buy);
    const uint64_t steel = api::Building::getUpgradeCost(type, 1).getAmount(Resource::Steel);
    if (steel != 0) {
        ui_lib::button::setIconAndValue(ui_lib::resources::getIconName(Resource::Steel).c_str(),
                                        static_cast<long long>(steel), buy);
        if (!PlayerProfile::getResources().hasEnoughOf({Resource::Steel, steel}))
            if (UIElement* value = buy->getChildByPath("Content.Align.Value"))
                value->getProp<UIPText>()->setColor(kRed);
    }
    return card;
}

void BuildingsShopPopup::_onBuild(Type type, bool retry) {
    const auto check = [this, type] {
        const api::WarBase* base = api::WarBase::get();
        api::Building::ReturnInfo info;
        info.code = Code::Unavailable;
        return base ? base->canCreateBuilding(type, mPlace, false) : info;
    };
    const auto action = [this, type] {
        api::WarBase* base = api::WarBase::get();
        if (!base || !base->createBuilding(type, mPlace, false))
            return;
        if (view::MapView* map = building_tool::getMapView())
            if (view::BuildingView* view = map->getBuilding(mPlace))
                map->selectBuilding(view, true);
        PopupPage::close();
    };
    if (!retry) {
        mPendingType = type;
        building_tool::tryAction(check, action, this);
    } else if (check().code == Code::Ok) {
        action();
    }
}

void BuildingsShopPopup::onPopupClosed(const std::string& name, const Params&) {
    if (name == "BuildersAreBusyPopup")
        _onBuild(mPendingType, true);
}

void BuildingsShopPopup::_onUpgradeHQ() {
    BuildingUpgradePopup::showHQ(*this, this);
}

bool BuildingsShopPopup::_updateQuestsMarkers() {
    UIElement* root = getRoot();
    if (!root)
        return false;
    bool created = false;
    for (const ui_quests_markers::Info& marker : ui_quests_markers::getMarkersForPage(getName().c_str())) {
        // Markers of game objects name no element.
        if (marker.elementPath.empty())
            continue;
        UIElement* target = root->getChildByPath(marker.elementPath.c_str());
        if (!target)
            target = root->findChild(marker.elementPath.c_str());
        if (!target)
            continue;
        if (UIElement* content = root->getChildByPath("Screen.Content")) {
            UIPScroller* scroller = content->getProp<UIPScroller>();
            if (UIElement* card = scrolledItem(target, scroller->getContainer()))
                scroller->scrollTo(glm::vec2(card->getPos().x - kMarkedCardX, 0.0f));
        }
        ui_quests_markers::createMarkerElem(marker.id, root, target, marker.drawOrder, marker.clickType);
        created = true;
    }
    return created;
}

void BuildingsShopPopup::_initShowUIEffect() {
    _createUIEffect("OpenPopup",
                    {UIEffectItem("Screen.HaveResourcesPanel", glm::vec2(0.0f, 50.0f), true),
                     UIEffectItem("Screen.CloseBtn", glm::vec2(0.0f, 50.0f), false),
                     UIEffectItem("Screen.Title", glm::vec2(0.0f, 50.0f), true),
                     UIEffectItem("Screen.Content", glm::vec2(-100.0f, 0.0f), true)},
                    nullptr, 0.0f);
}

void BuildingsShopPopup::_initHideUIEffect() {
    _createUIEffect("HidePopup", {UIEffectItem("Screen.HaveResourcesPanel", glm::vec2(0.0f, -50.0f)),
                                  UIEffectItem("Screen.CloseBtn", glm::vec2(0.0f, -50.0f)),
                                  UIEffectItem("Screen.Title", glm::vec2(0.0f, -50.0f)),
                                  UIEffectItem("Screen.Content", glm::vec2(100.0f, 0.0f))});
}

} // namespace war_base::ui
