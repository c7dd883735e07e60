#include "sources/Features/WarBase/UI/Pages/WarBasePage.h"

#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/VideoAds/Api/VideoAds.h"
#include "sources/Features/WarBase/Api/WarBase.h"
#include "sources/Features/WarBase/UI/Pages/ModeMapPage.h"
#include "sources/Features/WarBase/UI/building_tool.h"
#include "sources/Features/WarBase/View/Buildings/BuildingView.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/UI/Effects/ui_effects.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/ui_popup_queue.h"
#include "sources/Tools/UI/ui_quests_markers.h"
#include "sources/Tools/UI/ui_tools.h"

#include <array>
#include <utility>
#include <vector>

namespace war_base::ui {
namespace war_base_page {

using api::Building;
using view::BuildingView;

constexpr const char* kStopShowcaseEffect = "Show_StopShowcaseBtn";
constexpr const char* kStopShowcasePath = "Content.StopShowcaseBtn";
constexpr float kStopShowcaseFadeTime = 0.5f;
constexpr int kBuildingMarkerOrder = 2999;

// Quest marker targets on the base map.
enum MarkerTarget : int { BuildingOfType = 1, BuildingById = 2, BuildingButton = 7 };

// Kinds the map draws no view for have nothing to show or mark.
BuildingView* viewOf(view::MapView& map, Building* building) {
    BuildingView* view = building ? map.getBuildingView(building) : nullptr;
    return TOLMAR_SOFT_ASSERT(view) ? view : nullptr;
}

BuildingView* firstViewOfType(view::MapView& map, Building::Type type) {
    const api::WarBase* base = api::WarBase::get();
    const std::vector<Building*> buildings = base ? base->getBuildings(type) : std::vector<Building*>();
    return buildings.empty() ? nullptr : viewOf(map, buildings.front());
}

UIElement* shownButton(BuildingView* view, int tag) {
    UIElement* button = view ? view->getButtonElem(tag) : nullptr;
    return button && !button->isHidden() && button->isVisible() ? button : nullptr;
}

UIElement* normalRoot(BuildingView* view) {
    if (!view)
        return nullptr;
    view->setSelectState(BuildingView::Normal);
    return view->getRootElem();
}

// A building button marker: kinds 0 to 3 name the building kind and the
// button's tag, 5 and 6 take the marker's own building kind.
UIElement* buttonTarget(view::MapView& map, const ui_quests_markers::Info& info) {
    struct ByKind {
        Building::Type type;
        int tag;
    };
    static constexpr std::array<ByKind, 4> kByKind{{{Building::Type::Shop, 8},
                                                    {Building::Type::Arsenal, 6},
                                                    {Building::Type::ResearchCenter, 8},
                                                    {Building::Type::ScoutingHQ, 8}}};
    const auto kind = static_cast<int>(info.objectKey.first);
    const auto ownType = static_cast<Building::Type>(info.objectKey.second);
    if (kind >= 0 && kind < int(kByKind.size()))
        return shownButton(firstViewOfType(map, kByKind[size_t(kind)].type), kByKind[size_t(kind)].tag);
    if (kind == 6)
        return shownButton(firstViewOfType(map, ownType), 1);
    if (kind == 5)
        return normalRoot(firstViewOfType(map, ownType));
    return nullptr;
}

UIElement* markerTarget(view::MapView& map, const ui_quests_markers::Info& info) {
    switch (info.kind) {
    case BuildingOfType:
        return normalRoot(firstViewOfType(map, Building::typeFromString(info.elementPath.c_str())));
    case BuildingById: {
        const api::WarBase* base = api::WarBase::get();
        Building* building = base ? base->getBuilding(info.objectUid) : nullptr;
        if (!TOLMAR_SOFT_ASSERT(building))
            return nullptr;
        BuildingView* view = viewOf(map, building);
        return view ? view->getHintElem() : nullptr;
    }
    case BuildingButton:
        return buttonTarget(map, info);
    default:
        return nullptr;
    }
}

} // namespace war_base_page

using namespace war_base_page;

WarBasePage::WarBasePage() {
    building_tool::setMapViewSource([](Page* page) -> view::MapView* {
        auto* self = dynamic_cast<WarBasePage*>(page);
        return self ? &self->mMapView : nullptr;
    });
}

WarBasePage::~WarBasePage() = default;

void WarBasePage::onPopupClosed(const std::string& name, const Params& params) {
    if (mMapView.isShowcasePrepared())
        _startShowcase();
    else
        MainMenuPage::onPopupClosed(name, params);
}

void WarBasePage::_onClose() {
    vary::clearQueue(kGameEffectsQueue);
    mMapView.release();
    mStopShowcaseButton = nullptr;
    MainMenuPage::_onClose();
}

void WarBasePage::_onShow() {
    MainMenuPage::_onShow();
    if (UIElement* content = getRoot()->findChild("Content"))
        _addGradient(content);
    mMapView.show();
    if (video_ads::api::VideoAds* ads = video_ads::api::VideoAds::get())
        ads->getTapjoyLogic().checkCurrency();
    if (_checkShowcase())
        return;
    if (api::WarBase* base = api::WarBase::get())
        ModeMapPage::_showCampaignRequirementHint(*base);
    if (getOnShownCallback())
        getOnShownCallback()();
}

void WarBasePage::_addGradient(UIElement* content) {
    UIElement* gradient = ui_lib::image::create("gradient", "gradient", glm::vec2(0.0f));
    gradient->getProp<UIPImage>()->setColor(kGradientTint);
    gradient->setAlignAndAnchor(UIElement::Align::BottomCenter, UIElement::Anchor::BottomCenter);
    gradient->getProp<UIPScreenResizable>()->setCallback(
        [](UIElement* elem) {
            const Render* render = render::get();
            elem->setSize(glm::vec2(render ? render->getScreenSize().x : elem->getSize().x, kGradientHeight));
        },
        true);
    content->addChild(gradient);
}

bool WarBasePage::_onUpdate(float dt) {
    mMapView.update(dt);
    return true;
}

bool WarBasePage::_processInputEvent(InputEvent& touch) {
    if (isShowcasePending()) {
        if (mStopShowcaseButton)
            mStopShowcaseButton->dispatchTouch(touch);
        return false;
    }
    if (!MainMenuPage::_processInputEvent(touch) || !_isMapTouchEnabled())
        return false;
    mMapView.onTouch(touch);
    return true;
}

std::vector<UIElement*> WarBasePage::getTouchRoots() {
    if (isShowcasePending())
        return mStopShowcaseButton ? std::vector<UIElement*>{mStopShowcaseButton} : std::vector<UIElement*>{};
    std::vector<UIElement*> roots = MainMenuPage::getTouchRoots();
    if (UIElement* map = mMapView.getRoot(); map && _isMapTouchEnabled())
        roots.push_back(map);
    return roots;
}

bool WarBasePage::_updateQuestsMarkers() {
    bool placed = false;
    UIElement* mapRoot = mMapView.getRoot();
    for (const ui_quests_markers::Info& info : ui_quests_markers::getMarkersForPage(getName().c_str())) {
        UIElement* target = mapRoot ? markerTarget(mMapView, info) : nullptr;
        if (!target)
            continue;
        const bool clickOnce = info.kind == BuildingButton && info.objectKey.first == 6;
        const bool newElem = ui_tools::getNewElemFlag();
        ui_tools::setNewElemFlag(false);
        ui_quests_markers::createMarkerElem(info.id, mapRoot, target, kBuildingMarkerOrder,
                                            clickOnce ? ui_quests_markers::ClickOnce
                                                      : ui_quests_markers::ClickNone);
        ui_tools::setNewElemFlag(newElem);
        placed = true;
    }
    return MainMenuPage::_updateQuestsMarkers() || placed;
}

void WarBasePage::_onHUDShown() {
    if (mMapView.isShowcasePrepared())
        _startShowcase();
    else
        MainMenuPage::_onHUDShown();
}

void WarBasePage::_onEvent(unsigned short id, void* param) {
    if (id != kHQRewardApplied) {
        MainMenuPage::_onEvent(id, param);
        return;
    }
    _checkShowcase();
    PopupPage::closeAllPopups();
    if (mMapView.isShowcasePrepared())
        _startShowcase();
}

// ---- The showcase

void WarBasePage::_prepareShowcase(std::span<unsigned int> places) {
    if (mMapView.isShowcaseActive())
        return;
    mMapView.prepareShowcase(places.data(), places.size(), [this] { _onShowcaseFinished(); });
}

bool WarBasePage::_checkShowcase() {
    api::WarBase* base = api::WarBase::get();
    std::vector<unsigned int> places;
    if (base && base->hasShowcaseBuildings()) {
        for (uint32_t id : base->takeShowcaseBuildings()) {
            if (BuildingView* view = viewOf(mMapView, base->getBuilding(id)))
                places.push_back(view->getPlace());
        }
    }
    // A tour with no place to visit would hide the HUD for good.
    if (places.empty()) {
        InGameNotification::setPausedAll(false);
        return false;
    }
    _prepareShowcase(places);
    InGameNotification::setPausedAll(true);
    return true;
}

void WarBasePage::_startShowcase() {
    if (mMapView.isShowcaseActive())
        return;
    ui_popup_queue::setPaused(true);
    _setShopOfferTimerPaused(true);
    _startUIEffect("HideHUD");
    mMapView.startShowcase();
    UIElement* content = getRoot()->findChild("Content");
    if (!content)
        return;
    _createStopShowcaseButton(content);
    const std::string& label = getName();
    if (!ui_effects::hasPattern(label, kStopShowcaseEffect)) {
        const float delay = mMapView.getStartDelay();
        ui_effects::EffectInfo show(label, kStopShowcaseEffect);
        ui_effects::Step step;
        step.elementPath = kStopShowcasePath;
        step.affectors = {new VisibleUIAffector(true, delay),
                          new AlphaUIAffector(true, false, TimeRange::QuadOut, delay,
                                              delay + kStopShowcaseFadeTime, 0.0f, 1.0f)};
        show.steps.push_back(std::move(step));
        ui_effects::addPattern(show);
    }
    _startUIEffect(kStopShowcaseEffect);
}

void WarBasePage::_createStopShowcaseButton(UIElement* content) {
    if (mStopShowcaseButton)
        mStopShowcaseButton->destroy();
    mStopShowcaseButton = ui_lib::button::create(
        "StopShowcaseBtn", ui_lib::button::Type::Normal, ui_lib::button::Color::Color3,
        [this] {
            if (mMapView.isShowcaseActive())
                mMapView.stopShowcase();
        },
        glm::vec2(0.0f, 60.0f));
    ui_lib::button::setText("IDS_WAR_BASE_SHOWCASE_SKIP_ANIMATION", Font::Size::S15, mStopShowcaseButton, 2);
    mStopShowcaseButton->setAlignAndAnchor(UIElement::Align::BottomCenter, UIElement::Anchor::BottomCenter);
    mStopShowcaseButton->setAlpha(0.0f, true);
    mStopShowcaseButton->setVisible(false);
    content->addChild(mStopShowcaseButton);
}

void WarBasePage::_onShowcaseFinished() {
    _startUIEffect("ShowHUD", [this] { _onHUDShown(); });
    _setShopOfferTimerPaused(false);
    if (UIElement* button = std::exchange(mStopShowcaseButton, nullptr))
        button->destroy();
    ui_popup_queue::setPaused(false);
    ui_popup_queue::showNext();
    InGameNotification::setPausedAll(false);
}

} // namespace war_base::ui
