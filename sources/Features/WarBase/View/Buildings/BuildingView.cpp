// Sections: construction and listeners; rebuilding; picture and lock plate;
// banner and attention; state and timer bar; buttons; selection and
// placement; the hint.
#include "sources/Features/WarBase/View/Buildings/BuildingView.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPBar.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/NotificationsLogic/Api/possibility_checker.h"
#include "sources/Features/VideoAds/Api/VideoAds.h"
#include "sources/Features/WarBase/Api/Buildings/Processes/Process.h"
#include "sources/Features/WarBase/UI/BuildingUpgradePopup.h"
#include "sources/Features/WarBase/UI/building_tool.h"
#include "sources/Features/WarBase/UI/war_base_ui_lib.h"
#include "sources/Features/WarBase/View/Effects/BuildEffect.h"
#include "sources/Features/WarBase/View/Map/MapView.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_progress_bar.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "sources/Tools/UI/props/UIPTimer.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace war_base::view {

namespace {

// What one speed-up video takes off a construction; 0 without video ads.
unsigned int speedUpVideoSeconds() {
    video_ads::api::VideoAds* ads = video_ads::api::VideoAds::get();
    return ads ? ads->getSpeedupBuildingLogic().getAccelerationSeconds() : 0;
}

using Type = api::Building::Type;
using Code = api::Building::ReturnInfo::Code;
using ui::building_tool::param;

const char* const kSoundNames[] = {"HQ",         "Steel_Factory",   "Steel_Warehouse", "Airfield",
                                   "Oil_Pump",   "Arsenal",         "Shooting_Range",  "Shop",
                                   "ScoutingHQ", "Research_Center", "Military_Academy"};

constexpr const char* kBannerImage = "hud_button_text_banner";
constexpr uint32_t kSelectGlowColor = 0xFFFBC33D;
constexpr uint32_t kSelectedBannerColor = 0xFFFFE798;
constexpr float kButtonSpacing = 100.0f;
// The hide reason of the select states.
constexpr unsigned kHideReason = 0;

UIElement* createImage(const char* name, const char* image, int zOrder, UIElement* parent) {
    UIElement* element =
        ui_tools::createElem(name, zOrder, parent, ui_tools::getDefaultAlign(), ui_tools::getDefaultAnchor());
    element->getProp<UIPImage>()->setMaterial(image, true);
    return element;
}

// The map's small labels: the texts' size 5.
int labelSize() {
    return ui_lib::text::getNominalSize(Font::Size::S15);
}

// A white bold label with a one-point black shadow.
void addShadowedText(UIElement* owner, const char* text, int size, float width) {
    ui_tools::createTextWithShadow(owner, text, size, {width, 0.0f}, 0xFFFFFFFF, 1, "Tahoma-Bold", 1);
}

} // namespace

// ---- Construction and listeners

BuildingView::BuildingView(MapView* map, api::Building* building) : mMap(map), mAPI(building) {
    TOLMAR_ASSERT(mAPI);
    TOLMAR_ASSERT(mMap);
    mDisplayedLevel = static_cast<int>(mAPI->getLevel());
    mAPI->addListener(this);
    event::regListener(static_cast<unsigned short>(game_event::Id::ResourceChanged), this);
    event::regListener(static_cast<unsigned short>(game_event::Id::BuildingResourcesCollected), this);
    mBuildEffect = new BuildEffect(this);
}

BuildingView::~BuildingView() {
    delete mBuildEffect;
    _stopSelectPulse();
    if (mButtonsElem)
        mButtonsElem->destroy();
    if (mRootElem)
        mRootElem->destroy();
    mAPI->removeListener(this);
}

void BuildingView::_followHeadquarters() {
    regEvent<game_event::Id::BuildingLevelRose>([this](api::Building* building) {
        if (building && building->getType() == Type::Headquarters)
            recreate();
    });
}

void BuildingView::onGeneratedAmountChanged(unsigned int, unsigned int) {}

void BuildingView::onProductionChanged(unsigned int) {}

void BuildingView::onBuildingUpgraded(unsigned int id) {
    if (id != getId())
        return;
    mDisplayedLevel = static_cast<int>(mAPI->getLevel());
    recreate();
    mMap->updateUpgradingBuildings();
    const glm::vec2 pos = getRootPos();
    tolmar_fmod::playEvent(mAPI->getLevel() == 0 ? "Construction_Started" : "Upgrade_Started", true, &pos);
}

void BuildingView::onBuildingStateChanged(unsigned int id) {
    if (id != getId())
        return;
    mMap->updateUpgradingBuildings();
    mDisplayedLevel = static_cast<int>(mAPI->getLevel());
    recreate();
    if (!mAPI->isLevelSetByServer())
        _playFinishedSound();
}

void BuildingView::onBuildingChanged(unsigned int id) {
    if (id != getId())
        return;
    mDisplayedLevel = static_cast<int>(mAPI->getLevel());
    recreate();
}

void BuildingView::onUpgradeSpedUp(unsigned int id, unsigned int) {
    onBuildingChanged(id);
}

void BuildingView::onEvent(unsigned short id, void*) {
    if (id == static_cast<unsigned short>(game_event::Id::BuildingResourcesCollected)) {
        if (!mRootElem)
            return;
        _withMapUnits([this] {
            if (mCurrentStateElem)
                mCurrentStateElem->destroy();
            if (mCurrentState2Elem)
                mCurrentState2Elem->destroy();
            mCurrentStateElem = mCurrentState2Elem = nullptr;
            _createCurrentState(mRootElem);
        });
        _updateSelectState();
    } else if (id == static_cast<unsigned short>(game_event::Id::ResourceChanged)) {
        _updateAttention();
    }
}

void BuildingView::update(float) {}

void BuildingView::setHintThreshold(int) {}

const char* BuildingView::getSoundName(Type type) {
    if (!VANTOR_CHECK_ENUM(api::Building::Type, type, Type::Num))
        return "";
    return kSoundNames[static_cast<size_t>(type)];
}

void BuildingView::_withMapUnits(const std::function<void()>& build) {
    const bool saved = ui_tools::getNewElemFlag();
    ui_tools::setNewElemFlag(false);
    build();
    ui_tools::setNewElemFlag(saved);
}

bool BuildingView::_isLocked(unsigned int* required) const {
    unsigned int level = 0;
    const bool locked = mAPI->isLockedByHQLevel(&level);
    if (required)
        *required = level;
    return locked;
}

// ---- Rebuilding

void BuildingView::recreate() {
    const glm::vec2 rootPos = mRootElem ? mRootElem->getPos() : glm::vec2{0.0f, 0.0f};
    _stopSelectPulse();
    if (mRootElem)
        mRootElem->destroy();
    mRootElem = mIconElem = mBannerElem = mCurrentStateElem = mCurrentState2Elem = mButtonsElem = mHintElem =
        nullptr;
    mButtonElems.clear();
    _withMapUnits([this] {
        _initLayout();
        _recreateImpl();
        _updateAttention();
    });
    if (mRootElem)
        mRootElem->setPos(rootPos, true);
    _updateSelectState();
    if (TOLMAR_SOFT_ASSERT(mIconElem)) {
        mBuildEffect->setTarget(_iconSprite());
        mBuildEffect->stopLoop();
        if (mAPI->isUpgrading())
            mBuildEffect->startLooped();
    }
    if (mRootElem && mMap->getRoot())
        mRootElem->setScale(mMap->getRoot()->getScale(), true);
}

void BuildingView::setDisplayedLevel(int level) {
    mDisplayedLevel = level;
    recreate();
}

// ---- Picture and lock plate

void BuildingView::_createRootElem() {
    char name[32];
    std::snprintf(name, sizeof(name), "Building_%u", getId());
    mRootElem = ui_tools::createElem(name, 1, mMap->getRoot(), 0, ui_tools::getDefaultAnchor());
}

void BuildingView::_createIconElem(const char* image) {
    if (!TOLMAR_SOFT_ASSERT(mRootElem))
        return;
    _stopSelectPulse();
    if (mIconElem)
        mIconElem->destroy();
    mIconElem = ui_tools::createElem("Button", 0, mRootElem, ui_tools::getDefaultAlign(),
                                     ui_tools::getDefaultAnchor());
    ui_tools::createButton(mIconElem, {0.0f, 0.0f}, image);
    mIconElem->setPos(mIconPos, false);
    UIPButton* button = mIconElem->getProp<UIPButton>();
    button->setHighlightAlpha(0.5f);
    button->setTouchFlag(true);
    UIElement* glow = createImage("SelectIcon", image, 1, mIconElem);
    glow->getProp<UIPImage>()->setColor(kSelectGlowColor);
    glow->getProp<UIPImage>()->setAdditive(true);
    unsigned int required = 0;
    if (_isLocked(&required)) {
        mIconElem->setAlpha(0.7f, false);
        mIconElem->setSaturation(0.0f, false);
        UIElement* shade = createImage("o", image, 1, mIconElem);
        shade->getProp<UIPImage>()->setColor(0xFF000000);
        shade->setAlpha(0.3f, false);
        _createLockedHint(required);
        return;
    }
    button->setClickCallback([this] { _onIconPressed(); });
}

void BuildingView::_createLockedHint(unsigned int requiredLevel) {
    if (!TOLMAR_SOFT_ASSERT(mIconElem))
        return;
    mIconElem->setDisabled(true, true);
    mIconElem->setSaturation(0.0f, true);
    mIconElem->setAlpha(0.8f, false);
    UIElement* holder =
        ui_tools::createElem("o", 2, mIconElem, ui_tools::getDefaultAlign(), ui_tools::getDefaultAnchor());
    holder->setSize({80.0f, 80.0f});
    holder->setPos({0.0f, -30.0f}, false);
    createImage("Hint", "locked_zone_new", 0, holder);
    UIElement* plate = createImage("o", kBannerImage, 1, holder);
    plate->getProp<UIPImage>()->setColor(0xFF37424D);
    plate->setAlpha(0.7f, false);
    plate->setSize({240.0f, 28.0f});
    plate->setPos({0.0f, 40.0f}, false);
    UIElement* text =
        ui_tools::createElem("Text", 0, plate, ui_tools::getDefaultAlign(), ui_tools::getDefaultAnchor());
    const std::string message = ui_tools::localizeWithParams(
        "IDS_BUILDINGS_REQUIRES_HQ_NEW", {param("&level", std::to_string(requiredLevel))});
    ui_tools::createText(text, message.c_str(), labelSize(), {800.0f, 0.0f}, 0xFFFAE5C2, 1, "Tahoma-Bold", 0);
}

// ---- Banner and attention

void BuildingView::_createBanner(const std::vector<unsigned int>& possibilities) {
    mStateTimerPos = mBannerPos + glm::vec2{0.0f, -50.0f};
    if (mBannerElem)
        mBannerElem->destroy();
    const int rootZ = mRootElem ? mRootElem->getGlobalZOrder() : 0;
    mBannerElem = createImage("Banner", kBannerImage, 2000 - rootZ, mRootElem);
    mBannerElem->setPos(mBannerPos, false);
    _updateBannerTitle(nullptr, false);
    const glm::vec2 markPos{0.0f, mAPI->isUpgrading() ? -75.0f : -25.0f};
    struct Mark {
        const char* name;
        const char* image;
        float scale;
        uint32_t glow;
    };
    for (const Mark& mark : {Mark{"Attention", "attention", 0.8f, 0xFFFF0000},
                             Mark{"CanUpgrade", "upgrade_arrow_green", 0.75f, 0xFF114E00}}) {
        UIElement* element = ui_lib::image::create(mark.name, mark.image, markPos, mark.scale);
        element->setZOrder(4);
        ui_tools::setAlign(element, 1);
        mBannerElem->addChild(element);
        UIElement* glow = ui_lib::glow::create({0.0f, 0.0f}, mark.glow, 100.0f, 1.0f);
        glow->setZOrder(-1);
        element->addChild(glow);
    }
    mPossibilities = possibilities;
    if (mRootElem)
        _createCurrentState(mRootElem);
}

void BuildingView::_updateBannerTitle(UIElement* element, bool selected) {
    UIElement* banner = element ? element : mBannerElem;
    if (!banner)
        return;
    _withMapUnits([&] {
        banner->getProp<UIPImage>()->setColor(selected ? kSelectedBannerColor : 0xFF000000);
        banner->setSize(selected ? glm::vec2{480.0f, 25.0f} : glm::vec2{240.0f, 25.0f});
        banner->setAlpha(selected ? 1.0f : 0.5f, false);
        if (UIElement* old = banner->getChild("Title"))
            old->destroy();
        UIElement* title = ui_tools::createElem("Title", 2, banner, ui_tools::getDefaultAlign(),
                                                ui_tools::getDefaultAnchor());
        const std::string name = ui::building_tool::getLocalizedName(getType());
        const bool titled =
            (mDisplayedLevel != 0 && !_isLocked()) || mDisplayedLevel != static_cast<int>(mAPI->getLevel());
        const std::string text =
            titled ? ui_tools::localizeWithParams(
                         "IDS_BUILDINGS_INFO_TITLE",
                         {param("&building", name), param("&level", std::to_string(mDisplayedLevel))})
                   : name;
        if (selected)
            ui_tools::createText(title, text.c_str(), 16, {800.0f, 0.0f}, 0xFF282014, 1, "Tahoma-Bold", 0);
        else
            ui_tools::createTextWithShadow(title, text.c_str(), 16, {800.0f, 0.0f}, 0xFFEDEDED, 1,
                                           "Tahoma-Bold", 1);
    });
}

void BuildingView::_updateAttention() {
    const int state = getAttentionState();
    if (!mBannerElem)
        return;
    if (UIElement* attention = mBannerElem->getChild("Attention"))
        attention->setVisible(state == Attention);
    if (UIElement* canUpgrade = mBannerElem->getChild("CanUpgrade"))
        canUpgrade->setVisible(state == CanUpgrade);
}

int BuildingView::getAttentionState() const {
    if (!mAPI)
        return NoAttention;
    if (mAPI->getLevel() == 0)
        return NotBuilt;
    const bool locked = _isLocked();
    if (!locked && _isPossibilityActive())
        return Attention;
    if (mAPI->canUpgrade().code == Code::Ok && !locked && !mAPI->isUpgrading())
        return CanUpgrade;
    return NoAttention;
}

// ---- State and timer bar

unsigned int BuildingView::getProcessTimeLeft() const {
    return mAPI->isUpgrading() ? mAPI->getUpgradeTimeLeft() : 0u;
}

void BuildingView::_createCurrentState(UIElement* parent) {
    const int parentZ = parent->getGlobalZOrder();
    mCurrentStateElem = ui_tools::createElem("CurrentState", 2010 - parentZ, parent,
                                             ui_tools::getDefaultAlign(), ui_tools::getDefaultAnchor());
    mCurrentStateElem->setSize({1.0f, 1.0f});
    mCurrentStateElem->setPos(mBannerPos + glm::vec2{0.0f, -15.0f}, false);
    mCurrentState2Elem = ui_tools::createElem("CurrentState2", 2010 - parentZ, parent,
                                              ui_tools::getDefaultAlign(), ui_tools::getDefaultAnchor());
    mCurrentState2Elem->setSize({1.0f, 1.0f});
    mCurrentState2Elem->setPos(mBannerPos + glm::vec2{0.0f, -55.0f}, false);
    // A building at its highest level has no next level to read a duration of.
    const bool hasNext = getLevel() < api::Building::getMaxLevel(getType());
    _createCurrentStateTimerBar(nullptr,
                                hasNext ? api::Building::getUpgradeDuration(getType(), getLevel() + 1) : 0);
}

UIElement* BuildingView::_addStateTimerBar(UIElement* parent, const char* name) {
    UIElement* bar = ui_lib::progress_bar::createColor1(
        name, {130.0f, 1.0f}, mStateTimerPos + glm::vec2{0.0f, -15.0f}, false, false);
    parent->addChild(bar);
    bar->scaleToSize(bar->getSize() * 0.8f, true);
    UIElement* backing = ui_lib::line::create(bar->getSize(), {0.0f, 0.0f}, 0xFF000000, 0.5f);
    backing->setZOrder(-1);
    bar->addChild(backing);
    UIElement* text =
        ui_tools::createElem("Text", 1, bar, ui_tools::getDefaultAlign(), ui_tools::getDefaultAnchor());
    text->setPos({5.0f, -1.0f}, false);
    return text;
}

void BuildingView::_createCurrentStateTimerBar(const char*, unsigned int totalSeconds) {
    if (mAPI->isUpgrading() && mCurrentStateElem) {
        UIElement* text = _addStateTimerBar(mCurrentStateElem, "CurrentStateTimer");
        UIElement* bar = text->getParent();
        addShadowedText(text, "", labelSize(), 0.0f);
        text->getProp<UIPTimer>()->start(
            [this] { return getProcessTimeLeft(); },
            [this, bar, totalSeconds](UIElement* element, unsigned int left) {
                ui_tools::changeText(element, ui_tools::timeToShortString(left, false).data());
                // The text keeps its size on screen whatever the map's scale.
                const float mapScale = mMap->getScale() > 0.0f ? mMap->getScale() : 1.0f;
                element->setScale(glm::vec2{0.84f / mapScale}, false);
                const float percent =
                    totalSeconds == 0 ? 0.0f
                                      : std::min(100.0f, (1.0f - float(left) / float(totalSeconds)) * 100.0f);
                bar->getProp<UIPBar>()->setValue(percent);
            });
        UIElement* icon = ui_lib::image::create("icon_builders", {0.0f, 0.0f}, 0.5f);
        ui_tools::setAlign(icon, 3);
        bar->addChild(icon);
    }
    _createCurrentStateResource();
}

// ---- Buttons

BuildingView::ButtonInfo BuildingView::_getButtonInfo(ButtonType type) {
    ButtonInfo info;
    info.type = type;
    const unsigned int id = getId();
    const Type kind = getType();
    auto openUpgradePopup = [id, kind](ui::BuildingUpgradePopup::Mode mode) {
        return [id, kind, mode] {
            PopupPage::show(ui::BuildingUpgradePopup::getPageName(),
                            Page::Params(ui::BuildingUpgradePopup::PopupParam{mode, kind, id}), nullptr);
        };
    };
    switch (type) {
    case ButtonType::Construct:
        info = {type,
                "icon_build",
                openUpgradePopup(ui::BuildingUpgradePopup::Mode::Preview),
                "IDS_WAR_BASE_BUTTON_CONSTRUCT",
                {}};
        break;
    case ButtonType::Upgrade:
        info = {type,
                "upgrade_arrow_green",
                openUpgradePopup(ui::BuildingUpgradePopup::Mode::Upgrade),
                "IDS_WAR_BASE_BUTTON_UPGRADE",
                {}};
        break;
    case ButtonType::FinishNow:
        info = {type, "icon_gold", [this] { _pressFinishNow(); }, "IDS_WAR_BASE_BUTTON_SKIP_WAIT", {}};
        break;
    case ButtonType::Info:
        info = {type,
                "icon_building_info",
                openUpgradePopup(ui::BuildingUpgradePopup::Mode::Info),
                "IDS_WAR_BASE_BUTTON_INFO",
                {}};
        break;
    case ButtonType::SpeedUp:
        info = {type, "icon_clock_blue", [this] { _pressSpeedUp(); }, "IDS_WAR_BASE_BUTTON_SPEED_UP", {}};
        break;
    default:
        TOLMAR_SOFT_ASSERT(!"Unknown button info type!");
        info = {};
        break;
    }
    return info;
}

void BuildingView::_pressFinishNow() {
    ui::building_tool::tryFinishNow(*mAPI, nullptr);
}

bool BuildingView::_isPossibilityActive() const {
    return std::any_of(mPossibilities.begin(), mPossibilities.end(), [](unsigned int possibility) {
        return notifications_logic::api::possibility_checker::check(possibility, -1);
    });
}

void BuildingView::_addButtonNotification(UIElement* button, const std::vector<unsigned int>& possibilities) {
    UIElement* marker = UIPNotification::createForPossibilities(
        {0.0f, -35.0f}, std::vector<uint32_t>(possibilities.begin(), possibilities.end()), -1, 0.6f);
    marker->setZOrder(4);
    button->addChild(marker);
}

void BuildingView::_pressSpeedUp() {
    video_ads::api::VideoAds* ads = video_ads::api::VideoAds::get();
    if (!ads || !ads->getSpeedupBuildingLogic().canShow()) {
        InGameNotification::show(ui_tools::localize("IDS_COMMON_VIDEO_ADS_UNAVAILABLE"));
        return;
    }
    mSpeedUpCallback =
        std::make_shared<std::function<void(bool, unsigned int)>>([this](bool success, unsigned int seconds) {
            if (!success || !mAPI->isUpgrading())
                return;
            const glm::vec2 pos = getRootPos();
            tolmar_fmod::playEvent("Construction_Speed_Up", true, &pos);
            mAPI->speedUpUpgrade(seconds);
            _showSpeedUpText();
        });
    ads->getSpeedupBuildingLogic().show(getId(), mSpeedUpCallback);
}

void BuildingView::_addSpeedUpButton(std::vector<ButtonInfo>& list) {
    video_ads::api::VideoAds* ads = video_ads::api::VideoAds::get();
    if (ads && video_ads::api::AdsPlayer::getAdsState() == video_ads::api::AdsPlayer::kAdsStarted &&
        !ads->getSpeedupBuildingLogic().isClosedToPayer())
        list.push_back(_getButtonInfo(ButtonType::SpeedUp));
}

bool BuildingView::isButtonVisible(ButtonType type) const {
    switch (type) {
    case ButtonType::Construct:
        return !mAPI->isUpgrading();
    case ButtonType::Upgrade:
        return !mAPI->isUpgrading() && mAPI->canUpgrade().code != Code::MaxLevel;
    case ButtonType::Collect:
        return false;
    case ButtonType::FinishNow:
    case ButtonType::SpeedUp:
        return mAPI->isUpgrading();
    case ButtonType::Info:
        return true;
    default:
        return false;
    }
}

bool BuildingView::isButtonDisabled(ButtonType type) const {
    video_ads::api::VideoAds* ads = video_ads::api::VideoAds::get();
    return type == ButtonType::SpeedUp && !(ads && ads->getSpeedupBuildingLogic().canShow());
}

void BuildingView::_createButtons(const std::vector<ButtonInfo>& list) {
    if (!mAPI || !mRootElem)
        return;
    _withMapUnits([&] {
        if (mButtonsElem)
            mButtonsElem->destroy();
        mButtonsElem =
            ui_tools::createElem("Buttons", 2020 - mRootElem->getGlobalZOrder(), mRootElem,
                                 ui_tools::getDefaultAlign(), static_cast<unsigned>(mButtonsAnchor));
        mButtonsElem->setPos(mButtonsPos, false);
        mButtonElems.clear();
        for (size_t i = 0; i < list.size(); ++i) {
            const ButtonInfo& info = list[i];
            char name[32];
            std::snprintf(name, sizeof(name), "Btn_%d_%zu", static_cast<int>(getType()), i);
            UIElement* button = ui_tools::createElem(name, 3, mButtonsElem, 3, 3);
            ui_tools::createButton(button, {81.5f, 83.0f}, "button_circle_zone");
            button->setTag(static_cast<int>(info.type));
            UIPButton* prop = button->getProp<UIPButton>();
            prop->setTouchPadding({10.0f, 10.0f});
            prop->setClickCallback(info.action);

            UIElement* label = createImage("TextBg", kBannerImage, 2, button);
            label->getProp<UIPImage>()->setColor(0xFF000000);
            label->setPos({0.0f, 32.0f}, false);
            label->setAlpha(0.5f, false);
            UIElement* text = ui_tools::createElem("Text", 0, label, ui_tools::getDefaultAlign(),
                                                   ui_tools::getDefaultAnchor());
            addShadowedText(text, ui_tools::localize(info.text.data()), labelSize(), 80.0f);

            UIElement* icon = createImage("Icon", info.icon.c_str(), 1, button);
            const glm::vec2 iconSize = icon->getSize();
            const float larger = std::max(iconSize.x, iconSize.y);
            float scale = larger > 0.0f ? 56.0f / larger : 1.0f;
            if (info.type == ButtonType::Upgrade) {
                icon->setPos({0.0f, -5.0f}, false);
                scale *= 1.2f;
            } else if (info.type == ButtonType::FinishNow) {
                icon->setPos({0.0f, -1.0f}, false);
            } else if (info.type == ButtonType::Info) {
                icon->setPos({3.0f, 0.0f}, false);
            }
            icon->setSize(iconSize * scale);

            const unsigned int speedUpSeconds = speedUpVideoSeconds();
            const bool secondLabel = info.type == ButtonType::FinishNow ||
                                     (info.type == ButtonType::SpeedUp && speedUpSeconds != 0);
            if (secondLabel) {
                UIElement* label2 = createImage("TextBg2", kBannerImage, 2, button);
                label2->getProp<UIPImage>()->setColor(0xFF000000);
                label2->setPos({0.0f, 12.0f}, false);
                label2->setAlpha(0.5f, false);
                UIElement* text2 = ui_tools::createElem("Text2", 0, label2, ui_tools::getDefaultAlign(),
                                                        ui_tools::getDefaultAnchor());
                const String value = info.type == ButtonType::FinishNow
                                         ? String("-")
                                         : ui_tools::timeToShortString(speedUpSeconds, false);
                addShadowedText(text2, value.data(), labelSize(), 80.0f);
            }
            if (!info.possibilities.empty())
                _addButtonNotification(button, info.possibilities);
            UIElement* glow = ui_lib::glow::create({210.0f, 210.0f}, {0.0f, 0.0f}, 0xFFFFE798, 1.0f);
            glow->setZOrder(-1);
            button->addChild(glow);
            mButtonElems.push_back(button);
        }
    });
}

void BuildingView::_updateButtons() {
    auto apply = [this](UIElement* button, ButtonType type) {
        const bool visible = isButtonVisible(type);
        button->setVisible(visible);
        button->setSaturation(isButtonDisabled(type) ? 0.0f : 1.0f, true);
        if (type == ButtonType::FinishNow && visible)
            if (UIElement* price = button->getChildByPath("TextBg2.Text2")) {
                const uint64_t gold = mAPI->getFinishNowPrice().getAmount(gameAPI::resource::Type::Gold);
                ui_tools::changeText(
                    price, ui_tools::numberToString(static_cast<unsigned long long>(gold), true).data());
            }
    };
    for (int tag = 0; tag <= 6; ++tag)
        if (UIElement* button = getButtonElem(tag))
            apply(button, static_cast<ButtonType>(tag));
    for (int tag = static_cast<int>(ButtonType::Own);; ++tag) {
        UIElement* button = getButtonElem(tag);
        if (!button)
            break;
        apply(button, static_cast<ButtonType>(tag));
    }
    _layoutButtons();
}

void BuildingView::_layoutButtons() {
    if (!mButtonsElem)
        return;
    int visible = 0;
    UIElement* first = nullptr;
    for (int i = 0;; ++i) {
        char name[32];
        std::snprintf(name, sizeof(name), "Btn_%d_%d", static_cast<int>(getType()), i);
        UIElement* button = mButtonsElem->getChild(name);
        if (!button)
            break;
        if (!first)
            first = button;
        if (!button->isVisible())
            continue;
        button->setPos({kButtonSpacing * static_cast<float>(visible), 0.0f}, true);
        ++visible;
    }
    if (visible > 0)
        mButtonsElem->setSize(
            {first->getSize().x + static_cast<float>(visible - 1) * kButtonSpacing, first->getSize().y});
}

UIElement* BuildingView::getButtonElem(int type) const {
    for (UIElement* button : mButtonElems)
        if (button->getTag() == type)
            return button;
    return nullptr;
}

// ---- Selection and placement

void BuildingView::setSelectState(int state) {
    if (state == mSelectState)
        return;
    mSelectState = state;
    _updateSelectState();
}

void BuildingView::_onIconPressed() {
    mMap->selectBuilding(this, mSelectState != Selected);
    if (mSelectState == Selected) {
        char sound[64];
        std::snprintf(sound, sizeof(sound), "Select_%s", getSoundName(getType()));
        const glm::vec2 pos = getRootPos();
        tolmar_fmod::playEvent(sound, true, &pos);
    }
}

void BuildingView::_updateSelectState() {
    const int state = mSelectState;
    auto show = [](UIElement* element, bool shown) {
        if (element)
            element->setHidden(!shown, kHideReason);
    };
    const bool known = state == Normal || state == Selected || state == OtherSelected;
    show(mIconElem, known);
    show(mCurrentStateElem, state == Normal || state == Selected);
    show(mCurrentState2Elem, state == Selected);
    show(mButtonsElem, state == Selected);
    show(mBannerElem, state == Selected);
    show(mHintElem, state == Normal);
    if (state == Selected)
        _updateButtons();
    UIElement* glow = mIconElem ? mIconElem->getChild("SelectIcon") : nullptr;
    _stopSelectPulse();
    if (glow) {
        glow->setVisible(state == Selected);
        if (state == Selected) {
            mSelectPulse = UIAffectorsWrapper::create(glow, -1);
            if (mSelectPulse)
                mSelectPulse->addAffector(
                    new PulseAlphaUIAffector(false, true, 0.0f, 1e30f, 1.66f, 0.5f, 1.0f));
        }
    }
    if (mIconElem && mRootElem)
        mIconElem->setZOrder(static_cast<int>(mRootElem->getPos().y) - mRootElem->getGlobalZOrder() + 10);
    _updateBannerTitle(nullptr, state == Selected);
}

void BuildingView::_stopSelectPulse() {
    if (mSelectPulse)
        UIAffectorsWrapper::destroy(mSelectPulse);
}

void BuildingView::setPosition(const glm::vec2& pos) {
    if (!mRootElem) {
        TOLMAR_SOFT_ASSERT(!"Fail to "
                            "mRootElem != nullptr"
                            " !!!");
        return;
    }
    mRootElem->setPos(pos + mRootOffset, true);
    if (mIconElem)
        mIconElem->setZOrder(static_cast<int>(mRootElem->getPos().y) - mRootElem->getGlobalZOrder() + 10);
    mBuildEffect->setTarget(_iconSprite());
    if (mMap->isInitialised())
        tolmar_fmod::playEvent("Select_Building_Move", true, &pos);
}

Sprite* BuildingView::_iconSprite() const {
    const UIPButton* button = mIconElem ? mIconElem->findProp<UIPButton>() : nullptr;
    return button ? button->getSprite() : nullptr;
}

glm::vec2 BuildingView::getRootPos() const {
    return mRootElem ? mRootElem->getPos() : glm::vec2{0.0f, 0.0f};
}

UIElement* BuildingView::getVisibleBanner() const {
    if (mBannerElem && mBannerElem->isVisible() && !mBannerElem->isHidden())
        return mBannerElem;
    return nullptr;
}

void BuildingView::showBuildEffect() {
    mBuildEffect->show();
}

void BuildingView::hideBuildEffect() {
    mBuildEffect->hide();
}

void BuildingView::_playFinishedSound() {
    mBuildEffect->stopLoop();
    mBuildEffect->playFinish();
    char sound[64];
    std::snprintf(sound, sizeof(sound), mAPI->getLevel() == 1 ? "Construction_%s" : "Upgrade_%s",
                  getSoundName(getType()));
    const glm::vec2 pos = getRootPos();
    tolmar_fmod::playEvent(sound, true, &pos);
}

void BuildingView::_showSpeedUpText() {
    const unsigned int seconds = speedUpVideoSeconds();
    if (seconds == 0 || !mRootElem)
        return;
    _withMapUnits([&] {
        UIElement* image =
            ui_lib::image::create("o", "icon_clock_blue", mBannerPos + glm::vec2{-30.0f, -15.0f}, 0.8f);
        image->setZOrder(2010 - mRootElem->getGlobalZOrder());
        mRootElem->addChild(image);
        UIElement* text = ui_tools::createElem("o", 0, image, ui_tools::getDefaultAlign(), 3);
        text->setPos({20.0f, -4.0f}, false);
        const std::string value = std::string("-") + ui_tools::timeToShortString(seconds, false).data();
        ui_tools::createTextWithShadow(text, value.c_str(), 20, {0.0f, 0.0f}, 0xFFFFFFFF, 0, "Tahoma-Bold",
                                       1);
        if (UIAffectorsWrapper* wrapper = UIAffectorsWrapper::create(image, -1)) {
            wrapper->addAffector(
                new PositionUIAffector({0.0f, -100.0f}, true, TimeRange::QuadIn, 0.0f, 1.0f));
            wrapper->addAffector(new AlphaUIAffector(true, false, TimeRange::Linear, 0.8f, 1.0f, 1.0f, 0.0f));
        }
    });
}

// ---- The hint

void BuildingView::_createHint(const char* icon, std::function<void()> action, float iconScale) {
    if (!TOLMAR_SOFT_ASSERT(mRootElem))
        return;
    if (mHintElem)
        mHintElem->destroy();
    mHintElem = ui_tools::createElem("Hint", 2020 - mRootElem->getGlobalZOrder(), mRootElem,
                                     ui_tools::getDefaultAlign(), ui_tools::getDefaultAnchor());
    ui_tools::createButton(mHintElem, {60.0f, 60.0f}, "building_hint_new");
    mHintElem->setPos(mHintPos, false);
    mHintElem->setAlpha(0.3f, false);
    mHintElem->getProp<UIPButton>()->setClickCallback(std::move(action));
    _setHintFull(false);
    UIElement* glow = ui_lib::image::create("Glow", "glow_2", {0.0f, 0.0f}, 3.0f);
    glow->setZOrder(-1);
    glow->getProp<UIPImage>()->setColor(0xFFFFBB63);
    mHintElem->addChild(glow);
    UIElement* back = createImage("Icon", "building_hint_new", 1, mHintElem);
    back->setSize({54.0f, 54.0f});
    back->setAlpha(0.3f, false);
    back->getProp<UIPImage>()->setColor(0xFF000000);
    UIElement* fill =
        ui_tools::createElem("Fill", 2, mHintElem, ui_tools::getDefaultAlign(), ui_tools::getDefaultAnchor());
    UIPBar* bar = fill->getProp<UIPBar>();
    bar->setup("_white_4x4_", "building_hint_bottom", "building_hint_top", UIPBar::BottomToTop, false, 0.0f);
    bar->setColor(0xFFFFE798);
    fill->setSize({54.0f, 54.0f});
    UIElement* icon2 = ui_lib::image::create("Icon2", icon, {0.0f, 0.0f}, iconScale);
    icon2->setZOrder(3);
    mHintElem->addChild(icon2);
}

void BuildingView::_setHintFull(bool full) {
    if (!mHintElem)
        return;
    UIPButton* button = mHintElem->getProp<UIPButton>();
    const uint32_t colour = full ? 0xFFFF9000 : 0xFF000000;
    for (int state : {UIPButton::State::Normal, UIPButton::State::Pressed})
        button->setStateInfo(state, "building_hint_new", glm::vec2{0.0f}, glm::vec2{1.0f}, colour);
}

void BuildingView::_setHintFill(unsigned long long value, unsigned long long capacity) {
    if (capacity == 0u) {
        TOLMAR_SOFT_ASSERT(!"Fail to "
                            "capacity != 0u"
                            " !!!");
        return;
    }
    if (!mHintElem)
        return;
    const unsigned long long percent = std::min(value, capacity) * 100ull / capacity;
    if (UIElement* fill = mHintElem->getChild("Fill"))
        fill->getProp<UIPBar>()->setValue(static_cast<float>(percent));
    _setHintFull(value == capacity);
}

} // namespace war_base::view
