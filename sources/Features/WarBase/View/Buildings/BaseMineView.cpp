#include "sources/Features/WarBase/View/Buildings/BaseMineView.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/WarBase/Api/Buildings/GeneratingBuilding.h"
#include "sources/Features/WarBase/Api/WarBase.h"
#include "sources/Tools/UI/Effects/collect_effect.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_progress_bar.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/props/UIPTimer.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/api_tools.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace war_base::view {

namespace {

constexpr uint32_t kCollectColor = 0xFF00FF00;
// The resource kind a view without its generating building reports.
constexpr auto kInvalidResource = static_cast<gameAPI::resource::Type>(227);

void showCollectPopup() {
    PopupPage::show("CollectResourcesPopup", nullptr);
}

int64_t nextCollectTime() {
    const api::WarBase* base = api::WarBase::get();
    return base ? base->getNextCollectTime() : 0;
}

} // namespace

BaseMineView::BaseMineView(MapView* map, api::Building* building) : BuildingView(map, building) {
    mHintThreshold = 10;
    mResourceIconName = (std::string("icon_") + gameAPI::resource::typeToString(getResourceType())).c_str();
}

BaseMineView::~BaseMineView() = default;

api::GeneratingBuilding* BaseMineView::_getGenerating() const {
    return dynamic_cast<api::GeneratingBuilding*>(mAPI);
}

gameAPI::resource::Type BaseMineView::getResourceType() const {
    if (const api::GeneratingBuilding* generating = _getGenerating())
        return generating->getResourceType();
    TOLMAR_SOFT_ASSERT(!"Fail to get API!");
    return kInvalidResource;
}

void BaseMineView::onGeneratedAmountChanged(unsigned int id, unsigned int amount) {
    if (id == getId())
        _updateMineUI(amount);
}

void BaseMineView::setHintThreshold(int percent) {
    mHintThreshold = static_cast<unsigned int>(std::max(percent, 0));
    if (const api::GeneratingBuilding* generating = _getGenerating())
        _updateMineUI(generating->getGeneratedAmount());
}

bool BaseMineView::isButtonVisible(ButtonType type) const {
    if (type != ButtonType::Collect)
        return BuildingView::isButtonVisible(type);
    const api::GeneratingBuilding* generating = _getGenerating();
    return generating && !api_tools::isInFuture(nextCollectTime()) && generating->getGeneratedAmount() > 0;
}

void BaseMineView::_createMineUI() {
    _withMapUnits([this] {
        _createHint(mResourceIconName.data(), showCollectPopup, 0.6f);
        std::vector<ButtonInfo> buttons;
        buttons.push_back({ButtonType::Collect,
                           mResourceIconName.data(),
                           showCollectPopup,
                           "IDS_WAR_BASE_BUTTON_COLLECT",
                           {}});
        buttons.push_back(_getButtonInfo(ButtonType::Upgrade));
        buttons.push_back(_getButtonInfo(ButtonType::FinishNow));
        _addSpeedUpButton(buttons);
        buttons.push_back(_getButtonInfo(ButtonType::Info));
        _createButtons(buttons);
    });
    if (const api::GeneratingBuilding* generating = _getGenerating())
        _updateMineUI(generating->getGeneratedAmount());
}

void BaseMineView::_updateMineUI(unsigned long long amount) {
    if (mAPI->getLevel() == 0 || _isLocked()) {
        if (mHintElem)
            mHintElem->setVisible(false);
        return;
    }
    const api::GeneratingBuilding* generating = _getGenerating();
    if (!mHintElem || !generating)
        return;
    const unsigned long long capacity = generating->getCapacity();
    const bool visible = capacity != 0 && amount * 100ull / capacity >= mHintThreshold &&
                         !api_tools::isInFuture(nextCollectTime());
    mHintElem->setVisible(visible);
    if (capacity != 0)
        _setHintFill(generating->getGeneratedAmount(), capacity);
}

uint64_t BaseMineView::collect() {
    api::GeneratingBuilding* generating = _getGenerating();
    if (!generating)
        return 0;
    const unsigned int before = generating->getGeneratedAmount();
    const uint64_t collected = generating->collect();
    if (collected != 0) {
        _updateMineUI(generating->getGeneratedAmount());
        if (generating->getCapacity() != 0 && mRootElem)
            collect_effect::startForResource(getResourceType(), mRootElem);
        if (mSelectState == Selected && generating->getGeneratedAmount() == 0)
            _updateButtons();
    } else if (before != 0) {
        std::string key = gameAPI::resource::typeToString(getResourceType());
        std::transform(key.begin(), key.end(), key.begin(),
                       [](unsigned char c) { return char(std::toupper(c)); });
        key = "IDS_WAR_BASE_NOTIFICATION_" + key + "_CAPACITY_FULL";
        InGameNotification::show(ui_tools::localize(key.c_str()));
    }
    return collected;
}

void BaseMineView::_createCurrentStateResource() {
    if (!mCurrentState2Elem || mCurrentState2Elem->getChild("CurrentStateTimer2"))
        return;
    UIElement* text = _addStateTimerBar(mCurrentState2Elem, "CurrentStateTimer2");
    UIElement* bar = text->getParent();
    ui_tools::createTextWithShadow(text, "", ui_lib::text::getNominalSize(Font::Size::S15), {800.0f, 0.0f},
                                   0xFFFFFFFF, 1, "Tahoma-Bold", 1);
    auto showCollect = [](UIElement* element) {
        ui_tools::changeText(element, ui_tools::localize("IDS_COMMON_BUTTON_COLLECT"));
        if (UIPText* prop = element->findProp<UIPText>())
            prop->setColor(kCollectColor);
    };
    const int64_t next = nextCollectTime();
    if (api_tools::isInFuture(next)) {
        text->getProp<UIPTimer>()->start(
            [next] { return api_tools::getSecondsUntil(next); },
            [showCollect](UIElement* element, unsigned int seconds) {
                if (seconds == 0)
                    showCollect(element);
                else
                    ui_tools::changeText(element, ui_tools::timeToShortString(seconds, false).data());
            });
    } else {
        showCollect(text);
    }
    UIElement* icon = ui_lib::image::create("Icon", "building_hint_new", {0.0f, 0.0f}, 0.6f);
    icon->setAlpha(0.6f, false);
    if (UIPImage* image = icon->findProp<UIPImage>()) {
        image->setRotation(45.0f);
        image->setColor(0xFF000000);
    }
    ui_tools::setAlign(icon, 3);
    bar->addChild(icon);
    icon->addChild(ui_lib::image::create(mResourceIconName.data(), {0.0f, 0.0f}, 0.35f));
    mCurrentState2Elem->setHidden(mSelectState != Selected, 0);
}

} // namespace war_base::view
