#include "sources/Features/UnitsLogic/UI/Summon/SummonPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Features/UnitsLogic/Api/Logics/UnitResetAndFireLogic.h"
#include "sources/Features/UnitsLogic/Api/Logics/UnitSummonLogic.h"
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"
#include "sources/Features/UnitsLogic/UI/Summon/ChangeFactionForSummonPopup.h"
#include "sources/Features/UnitsLogic/UI/Summon/NewUnitPopup.h"
#include "sources/Features/UnitsLogic/UI/Summon/SummonByPiecesPopup.h"
#include "sources/Features/UnitsLogic/UI/Summon/SummonByPiecesResultPopup.h"
#include "sources/Features/UnitsLogic/UI/Summon/UnitInfoSimplePopup.h"
#include "sources/Features/UnitsLogic/UI/Summon/UnitPresentationPopup.h"
#include "sources/Tools/Affectors/TimeRangeAffector.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/UI/Effects/ui_effects.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/library/ui_library_ribbons.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "sources/Tools/UI/props/UIPTimer.h"
#include "sources/Tools/UI/ui_quests_markers.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace units_logic::ui {
namespace {

using FeatureType = SummonUIHelperBase::FeatureType;

using SummonType = SummonUIHelperBase::SummonType;
using ContentType = SummonPopup::ContentType;
using Campaign = ui_tools::OpenedByCampaignParam;

// The events that refresh the popup, in registration order.
constexpr unsigned short kEvents[] = {182, 183, 186, 181, 258, 255};
constexpr unsigned short kOfferChangedEvent = 258;
// "simplified_onboarding".
constexpr int kUnlockConfig = 52;
constexpr const char* kTabGroup = "SummonTabs";
constexpr float kTabWidth = 186.0f;
constexpr float kEffectTime = 0.3f;
constexpr size_t kStripAbove = 10;
struct Tab {
    FeatureType type;
    const char* label;
    std::vector<uint32_t> possibilities;
    // The entry of "missions_for_unlock_rectuit_tabs".
    int unlockEntry;
};

// In display order.
const Tab kTabs[] = {
    {FeatureType::Units, "IDS_UNITS_SUMMON_TAB_UNITS", {7, 3, 5}, 0},
    {FeatureType::Commanders, "IDS_UNITS_SUMMON_TAB_COMMANDERS", {119, 115, 117}, 1},
    {FeatureType::Medals, "IDS_UNITS_SUMMON_TAB_MEDALS", {134, 130, 132}, 3},
    {FeatureType::Equips, "IDS_UNITS_SUMMON_TAB_EQUIPS", {129, 125, 127}, 2},
    {FeatureType::Amplifiers, "IDS_UNITS_SUMMON_TAB_MISC", {139, 135, 137}, 4},
};

const Tab* tabOf(FeatureType type) {
    for (const Tab& tab : kTabs)
        if (tab.type == type)
            return &tab;
    return nullptr;
}

const char* tabArt(FeatureType type, bool miscShown) {
    switch (type) {
    case FeatureType::Units:
        return "left";
    case FeatureType::Amplifiers:
        return "right";
    case FeatureType::Equips:
        return miscShown ? "center" : "right";
    default:
        return "center";
    }
}

// A tab's banner beside its marker: the seconds left of its kind's special
// offer, shown while the offer runs and the marker does not.
constexpr float kTabTimerSide = 43.0f;

uint32_t specialOfferSecondsLeft(FeatureType type) {
    SummonUIHelperBase* helper = SummonUIHelperBase::getHelper(type);
    if (!helper)
        return 0;
    const gameAPI::SummonSpecialOffer& offer = helper->_getSpecialOffer();
    return offer.isActive() ? offer.getTimeLeft() : 0;
}

ui_lib::text::Info tabTimerStyle() {
    ui_lib::text::Info info;
    info.font = Font::Name::TahomaBold;
    info.size = Font::Size::S25;
    info.pointSize = 12;
    info.color = 0xFFFFF4A9u;
    info.shadow = true;
    info.shadowOffset = {0.0f, 2.0f};
    info.outline = true;
    return info;
}

// The banner's art is made with its first second to show, so a tab whose
// kind has no offer running needs none.
void showTabTimer(UIElement* banner, uint32_t seconds) {
    const UIElement* marker = banner->getParent() ? banner->getParent()->getChild("Notification") : nullptr;
    const UIPNotification* lit = marker ? marker->findProp<UIPNotification>() : nullptr;
    const bool shown = seconds > 0 && !(lit && lit->isLit());
    banner->setVisible(shown);
    if (!shown)
        return;
    UIElement* icon = banner->getChild("Icon");
    if (!icon) {
        icon = ui_lib::image::create("Icon", "timer_banner", glm::vec2(0.0f));
        if (UIElement* text = ui_lib::text::create("Text", "", glm::vec2(icon->getSize().x - 16.0f, -1.0f),
                                                   tabTimerStyle(), glm::vec2(0.0f, -4.0f), true))
            icon->addChild(text);
        banner->addChild(icon);
    }
    if (UIElement* text = icon->getChild("Text"))
        text->getProp<UIPText>()->setText(ui_tools::timeToShortString(seconds, false).data());
}

UIElement* tabTimer(FeatureType type, const UIElement* marker) {
    UIElement* banner = ui_lib::empty::create("Timer", glm::vec2(10.0f, 10.0f),
                                              marker->getPos() + glm::vec2(kTabTimerSide, 0.0f));
    banner->setAlignAndAnchor(UIElement::Align::TopCenter, UIElement::Align::TopCenter);
    banner->setVisible(false);
    banner->getProp<UIPTimer>()->start(
        [type] { return specialOfferSecondsLeft(type); },
        [](UIElement* element, unsigned seconds) { showTabTimer(element, seconds); });
    return banner;
}

ui_lib::text::Info tabTextStyle() {
    ui_lib::text::Info info;
    info.font = Font::Name::TahomaBold;
    info.size = Font::Size::S17;
    info.shadow = true;
    info.shadowOffset = {1.0f, 1.0f};
    return info;
}

// One element of a content pattern.
struct Item {
    std::string path;
    glm::vec2 offset;
    float delay = 0.0f;
    bool cardSound = false;
};

ui_effects::Step stepOf(const std::string& path) {
    ui_effects::Step step;
    step.elementPath = path;
    return step;
}

// Alpha 0 and displaced by minus the offset at once.
void addResetAffectors(ui_effects::Step& step, const glm::vec2& offset) {
    step.affectors.push_back(new AlphaUIAffector(true, true, TimeRange::Linear, 0.0f, 0.0f, 0.0f, 0.0f));
    step.affectors.push_back(new PositionUIAffector(-offset, true, TimeRange::Linear, 0.0f, 0.0f));
}

void addMoveAffectors(ui_effects::Step& step, const glm::vec2& offset, float start, float from, float to) {
    step.affectors.push_back(
        new AlphaUIAffector(true, true, TimeRange::Linear, start, start + kEffectTime, from, to));
    step.affectors.push_back(
        new PositionUIAffector(offset, true, TimeRange::Linear, start, start + kEffectTime));
}

std::string cardPath(uint32_t index) {
    return "Skin.Content.Result.Cards." + std::to_string(index);
}

} // namespace

void registerSummonPopups() {
    static PopupCreator<ChangeFactionForSummonPopup> changeFactionForSummonPopup(
        ChangeFactionForSummonPopup::getPageName());
    static PopupCreator<NewUnitPopup> newUnitPopup(NewUnitPopup::getPageName(), {0, 0});
    static PopupCreator<SummonByPiecesPopup> summonByPiecesPopup(SummonByPiecesPopup::getPageName());
    static PopupCreator<SummonByPiecesResultPopup> summonByPiecesResultPopup(
        SummonByPiecesResultPopup::getPageName());
    static PopupCreator<SummonPopup> summonPopup(SummonPopup::getPageName(), {2, 2});
    static PopupCreator<UnitInfoSimplePopup> unitInfoSimplePopup(UnitInfoSimplePopup::getPageName(), {2, 2});
    static PopupCreator<UnitPresentationPopup> unitPresentationPopup(UnitPresentationPopup::getPageName(),
                                                                     {2, 2});
}

bool SummonPopup::isTabUnlocked(FeatureType type) {
    const Tab* tab = tabOf(type);
    if (!tab)
        return false;
    return ui_tools::getOpenedByCampaign(kUnlockConfig, static_cast<Campaign>(tab->unlockEntry),
                                         ui_tools::OpenedByCampaignCategory::RecruitTabs);
}

// ---- Page and popup slots

bool SummonPopup::_validateCreationParam(Params& params) {
    if (params.holds<FeatureType>())
        mFeatureType = params.getValue<FeatureType>();
    if (!isTabUnlocked(mFeatureType))
        mFeatureType = FeatureType::Units;
    return true;
}

void SummonPopup::_onShow() {
    for (const unsigned short id : kEvents)
        event::regListener(id, static_cast<event::SmartListener*>(this));
    SummonUIHelperBase::acquireCardEffectQueue();
    mUsesCardQueue = true;
    PopupPage::_onShow();
    SummonUIHelperBase::setListener(this);

    UIElement* root = getRoot();
    UIElement* skin = ui_lib::empty::create("Skin", glm::vec2(10.0f, 10.0f), glm::vec2(0.0f));
    root->addChild(skin);
    skin->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::ParentSize, true);
    UIElement* close = ui_lib::button::createIcon(
        "CloseBtn", ui_lib::button::Color::Color7, "button_icon_close_2", [this] { _onCloseButton(); },
        glm::vec2(34.0f, 32.0f), false);
    // Its middle at the offset, as every popup's cross: the counters keep left of it.
    close->setAlign(UIElement::Align::TopRight);
    skin->addChild(close);
    skin->addChild(ui_lib::empty::create("Content", glm::vec2(10.0f, 10.0f), glm::vec2(0.0f)));
    _fillContent(ContentType::List);
}

void SummonPopup::_onClose() {
    InGameNotification::setPaused(InGameNotification::Quest, false);
    _stopUIEffect("ShowResult");
    SummonUIHelperBase::clearListener(this);
    if (std::exchange(mUsesCardQueue, false))
        SummonUIHelperBase::releaseCardEffectQueue();
}

void SummonPopup::_onShowAnimFinished() {
    setInputBlocked(false);
}

void SummonPopup::_initShowUIEffect() {
    _createUIEffect("OpenPopup",
                    {UIEffectItem("Skin.HeaderPanel", glm::vec2(0.0f, 50.0f)),
                     UIEffectItem("Skin.HaveResourcesPanel", glm::vec2(0.0f, 50.0f)),
                     UIEffectItem("Skin.CloseBtn", glm::vec2(0.0f, 50.0f)),
                     UIEffectItem("Skin.Content.Tabs", glm::vec2(0.0f, 50.0f), true),
                     UIEffectItem("Skin.Content.Scroller", glm::vec2(-100.0f, 0.0f), true)},
                    nullptr, 0.3f);
}

void SummonPopup::_initHideUIEffect() {
    std::vector<UIEffectItem> items = {UIEffectItem("Skin.HeaderPanel", glm::vec2(0.0f, -50.0f)),
                                       UIEffectItem("Skin.HaveResourcesPanel", glm::vec2(0.0f, -50.0f)),
                                       UIEffectItem("Skin.CloseBtn", glm::vec2(0.0f, -50.0f))};
    if (mContentType == ContentType::List) {
        items.emplace_back("Skin.Content.Tabs", glm::vec2(0.0f, -50.0f));
        items.emplace_back("Skin.Content.Scroller", glm::vec2(0.0f, 50.0f));
    } else {
        items.emplace_back("Skin.Content.Result.Cards", glm::vec2(0.0f, -50.0f));
        for (const char* path :
             {"Skin.Content.Result.OkBtn", "Skin.Content.Result.Pack0Btn", "Skin.Content.Result.Pack1Btn"})
            items.emplace_back(path, glm::vec2(0.0f, 50.0f));
        items.emplace_back("Skin.Content.Result.CheckBox", glm::vec2(0.0f));
    }
    _createUIEffect("HidePopup", items);
}

void SummonPopup::onEvent(unsigned short id, void* param) {
    if (std::find(std::begin(kEvents), std::end(kEvents), id) == std::end(kEvents))
        return;
    if (id == kOfferChangedEvent) {
        // The payload is the offer's feature type itself.
        const auto gameType = static_cast<int>(reinterpret_cast<std::uintptr_t>(param));
        const FeatureType kind =
            SummonUIHelperBase::toFeatureType(static_cast<gameAPI::Feature::Type>(gameType));
        if (kind == mFeatureType && mContentType == ContentType::List)
            _showFeature(mFeatureType, false);
        return;
    }
    if (mContentType == ContentType::List)
        _showFeature(mFeatureType, false);
    else if (mHelper)
        mHelper->refreshResultButtons();
}

// ---- The helpers' listener

void SummonPopup::refresh() {
    InGameNotification::setPaused(InGameNotification::Quest, true);
    ui_quests_markers::clearMarkers();
    _changeContent(ContentType::Result);
}

void SummonPopup::closeResult() {
    InGameNotification::setPaused(InGameNotification::Quest, false);
    _changeContent(ContentType::List);
}

void SummonPopup::lockInput(bool lock) {
    if (lock)
        _addBusy();
    else
        _removeBusy();
}

void SummonPopup::_addBusy() {
    mBusyCount = std::max(mBusyCount, 0) + 1;
    setInputBlocked(true);
}

void SummonPopup::_removeBusy() {
    if (mBusyCount > 0)
        --mBusyCount;
    if (mBusyCount == 0)
        setInputBlocked(false);
}

// ---- Content

void SummonPopup::_fillContent(ContentType type) {
    UIElement* root = getRoot();
    UIElement* content = root ? root->getChildByPath("Skin.Content") : nullptr;
    if (!content)
        return;
    content->removeAllChildren(true);
    mContentType = type;
    if (type == ContentType::List) {
        content->addChild(_createTabs(mFeatureType, glm::vec2(0.0f, -229.0f)));
        _showFeature(mFeatureType, false);
        _onListContentCreated();
        return;
    }
    if (!mHelper)
        return;
    const bool tutorial = mFeatureType == FeatureType::Units && _isTutorialSummon();
    if (UIElement* result = mHelper->createResult(false, tutorial))
        content->addChild(result);
    _onResultContentCreated();
}

void SummonPopup::_showFeature(FeatureType type, bool clearMarkers) {
    UIElement* root = getRoot();
    UIElement* skin = root ? root->getChild("Skin") : nullptr;
    if (!skin)
        return;
    mFeatureType = type;
    if (UIElement* panel = skin->getChild("HaveResourcesPanel"))
        panel->destroy();
    if (UIElement* scroller = skin->getChildByPath("Content.Scroller"))
        scroller->destroy();
    mHelper = SummonUIHelperBase::getHelper(type);
    // A kind without a helper shows the tab bar only.
    if (!mHelper)
        if (UIElement* header = skin->getChild("HeaderPanel"))
            header->destroy();
    if (mHelper) {
        UIElement* scroller =
            ui_lib::scroller::create("Scroller", 0, false, glm::vec2(960.0f, 501.0f), glm::vec2(0.0f, 56.0f));
        std::vector<UIElement*> items;
        if (mHelper->isSummonTypeAvailable(SummonType::SpecialOffer))
            items.push_back(mHelper->createItem(SummonType::SpecialOffer, false));
        items.push_back(mHelper->createItem(SummonType::Common, _isFreeSummonEnabled()));
        items.push_back(mHelper->createItem(SummonType::Faction, false));
        float width = 0.0f;
        for (UIElement* item : items)
            width += item->getSize().x;
        width += 20.0f * static_cast<float>(items.size() - 1);
        float x = -width / 2.0f;
        for (size_t i = 0; i < items.size(); ++i) {
            UIElement* item = items[i];
            item->setPos(glm::vec2(x + item->getSize().x / 2.0f, 0.0f), true);
            x += item->getSize().x + 20.0f;
            scroller->addChild(item);
        }
        skin->getChild("Content")->addChild(scroller);
        std::vector<gameAPI::resource::Type> owned;
        const gameAPI::Resources prices = mHelper->_getPriceResources();
        for (size_t i = 0; i < prices.size(); ++i)
            owned.push_back(prices.at(i).type);
        if (UIElement* have = ui_lib::resources::have(owned, glm::vec2(70.0f, 32.0f))) {
            have->setAlign(UIElement::Align::TopRight);
            skin->addChild(have);
        }
        mHelper->_recreateHeader(skin, true);
    }
    if (clearMarkers) {
        ui_quests_markers::clearMarkers();
        updateQuestsMarkers();
    }
    if (type == FeatureType::Units)
        if (api::UnitSummonLogic* logic = api::getUnitSummonLogic())
            logic->setMarkerSeen();
}

UIElement* SummonPopup::_createTabs(FeatureType selected, const glm::vec2& pos) {
    std::vector<const Tab*> unlocked;
    for (const Tab& tab : kTabs)
        if (isTabUnlocked(tab.type))
            unlocked.push_back(&tab);
    const bool miscShown = std::find_if(unlocked.begin(), unlocked.end(), [](const Tab* tab) {
                               return tab->type == FeatureType::Amplifiers;
                           }) != unlocked.end();
    const size_t n = unlocked.size();
    UIElement* tabs = ui_lib::scaled_bg::create(
        "Tabs", "header_tabs_2_panel_%s", glm::vec2(static_cast<float>(n) * kTabWidth + 12.0f, 50.0f), pos);
    UIPButton::createGroup(kTabGroup);
    for (size_t k = 0; k < n; ++k) {
        const Tab& tab = *unlocked[k];
        const float x = (static_cast<float>(k) - static_cast<float>(n - 1) / 2.0f) * kTabWidth;
        UIElement* element = ui_lib::empty::create(std::to_string(static_cast<int>(tab.type)).c_str(),
                                                   glm::vec2(kTabWidth, 50.0f), glm::vec2(x, 0.0f));
        const std::string art = tabArt(tab.type, miscShown);
        UIPButton* button = element->getProp<UIPButton>();
        button->setStateInfo(UIPButton::State::Normal, ("header_tabs_3_" + art + "_off").c_str(),
                             glm::vec2(0.0f), glm::vec2(1.0f), 0xff6c7d86u);
        for (int state : {UIPButton::State::Pressed, UIPButton::State::Disabled})
            button->setStateInfo(state, ("header_tabs_3_" + art + "_on").c_str(), glm::vec2(0.0f),
                                 glm::vec2(1.0f), 0xff00ccffu);
        button->setGroup(kTabGroup);
        const FeatureType type = tab.type;
        button->setClickCallback([this, type] { _showFeature(type, true); });
        button->setSelected(type == selected);
        UIElement* marker =
            UIPNotification::createForPossibilities(glm::vec2(0.0f, -1.0f), tab.possibilities, -1);
        marker->setAlignAndAnchor(UIElement::Align::TopCenter, UIElement::Align::TopCenter);
        element->addChild(marker);
        element->addChild(tabTimer(type, marker));
        element->addChild(ui_lib::text::createLocalized("Label", tab.label, glm::vec2(150.0f, 30.0f),
                                                        tabTextStyle(), glm::vec2(0.0f), true));
        tabs->addChild(element);
    }
    return tabs;
}

// ---- Content changes

bool SummonPopup::_startPattern(const char* name, std::function<void()> onFinish, int queue) {
    UIElement* root = getRoot();
    return root && ui_effects::start(root, getName(), getName(), name, ui_effects::getEmptyParams(),
                                     std::move(onFinish), queue);
}

void SummonPopup::_changeContent(ContentType next) {
    ui_effects::removePattern(getName(), "HideContent");
    ui_effects::EffectInfo info(getName(), "HideContent");
    std::vector<std::pair<std::string, glm::vec2>> items;
    if (mContentType == ContentType::Result && mHelper) {
        for (uint32_t i = 0; i < mHelper->getResultCount(); ++i)
            items.emplace_back(cardPath(i), glm::vec2(0.0f));
        for (const char* path :
             {"Skin.Content.Result.OkBtn", "Skin.Content.Result.Pack0Btn", "Skin.Content.Result.Pack1Btn"})
            items.emplace_back(path, glm::vec2(0.0f, 50.0f));
        items.emplace_back("Skin.Content.Result.CheckBox", glm::vec2(0.0f));
    }
    items.emplace_back("Skin.Content.Tabs", glm::vec2(0.0f, -50.0f));
    items.emplace_back("Skin.Content.Scroller", glm::vec2(0.0f, 50.0f));
    if (next == ContentType::Result)
        for (const char* path : {"Skin.HeaderPanel", "Skin.HaveResourcesPanel", "Skin.CloseBtn"})
            items.emplace_back(path, glm::vec2(0.0f, -50.0f));
    for (const auto& [path, offset] : items) {
        ui_effects::Step step = stepOf(path);
        addMoveAffectors(step, offset, 0.0f, 1.0f, 0.0f);
        step.affectors.push_back(new VisibleUIAffector(false, kEffectTime));
        info.steps.push_back(std::move(step));
    }
    ui_effects::addPattern(info);
    _addBusy();
    if (!_startPattern(
            "HideContent", [this, next] { _onHideContentFinished(next); }, ui_effects::kDefaultQueue))
        _onHideContentFinished(next);
}

void SummonPopup::_onHideContentFinished(ContentType next) {
    _removeBusy();
    _fillContent(next);
    UIElement* skin = getRoot() ? getRoot()->getChild("Skin") : nullptr;
    if (mHelper)
        mHelper->_recreateHeader(skin, false);

    std::vector<Item> items;
    if (next == ContentType::Result && mHelper) {
        const uint32_t count = mHelper->getResultCount();
        if (count > kStripAbove) {
            items.push_back({"Skin.Content.Result.Cards", glm::vec2(-50.0f, 0.0f), 0.1f, true});
        } else {
            for (uint32_t i = 0; i < count; ++i)
                items.push_back({cardPath(i), glm::vec2(-50.0f, 0.0f), i == 0 ? 0.0f : 0.1f, true});
        }
        items.push_back({"Skin.Content.Result.OpenAllBtn", glm::vec2(0.0f, -50.0f), 0.1f, false});
    } else if (next == ContentType::List) {
        items.push_back({"Skin.Content.Tabs", glm::vec2(0.0f, -50.0f), 0.1f, false});
        items.push_back({"Skin.Content.Scroller", glm::vec2(-100.0f, 0.0f), 0.1f, false});
    }
    ui_effects::removePattern(getName(), "ShowContent");
    ui_effects::EffectInfo info(getName(), "ShowContent");
    float t = 0.4f;
    for (const Item& item : items) {
        ui_effects::Step step = stepOf(item.path);
        addResetAffectors(step, item.offset);
        t += item.delay;
        addMoveAffectors(step, item.offset, t, 0.0f, 1.0f);
        if (item.cardSound)
            step.affectors.push_back(new PlaySFXUIAffector("Recruit_Card_Appear", t));
        info.steps.push_back(std::move(step));
    }
    if (next == ContentType::Result)
        for (const char* path :
             {"Skin.HeaderPanel", "Skin.Content.Result.OkBtn", "Skin.Content.Result.Pack0Btn",
              "Skin.Content.Result.Pack1Btn", "Skin.Content.Result.CheckBox"}) {
            ui_effects::Step step = stepOf(path);
            step.affectors.push_back(new VisibleUIAffector(false, 0.0f));
            info.steps.push_back(std::move(step));
        }
    if (!info.steps.empty())
        ui_effects::addPattern(info);
    _addBusy();
    if (info.steps.empty() ||
        !_startPattern(
            "ShowContent", [this, next] { _onShowContentFinished(next); }, ui_effects::kDefaultQueue))
        _onShowContentFinished(next);
}

void SummonPopup::_onShowContentFinished(ContentType next) {
    _removeBusy();
    if (next == ContentType::List && mHelper) {
        mHelper->onResultHidden();
        mHelper->_recreateHeader(getRoot() ? getRoot()->getChild("Skin") : nullptr, true);
    }
    _onContentShown(next);
}

void SummonPopup::_showResultAnim() {
    const std::string& label = getName();
    for (const ui_effects::RunningEffect& running : ui_effects::getRunning())
        if (running.label == label && running.name == "ShowResult")
            return;
    struct Row {
        const char* path;
        glm::vec2 offset;
        int mode;
        float delay;
    };
    static const Row kRows[] = {
        {"Skin.Content.Result.OpenAllBtn", {0.0f, 50.0f}, 2, 0.0f},
        {"Skin.HeaderPanel", {0.0f, 50.0f}, 0, 0.3f},
        {"Skin.HaveResourcesPanel", {0.0f, 50.0f}, 1, 0.1f},
        {"Skin.CloseBtn", {0.0f, 50.0f}, 1, 0.1f},
        {"Skin.Content.Result.OkBtn", {0.0f, -50.0f}, 0, 0.1f},
        {"Skin.Content.Result.Pack0Btn", {0.0f, -50.0f}, 0, 0.0f},
        {"Skin.Content.Result.Pack1Btn", {0.0f, -50.0f}, 0, 0.0f},
        {"Skin.Content.Result.CheckBox", {0.0f, 0.0f}, 0, 0.3f},
    };
    ui_effects::removePattern(label, "ShowResult");
    ui_effects::EffectInfo info(label, "ShowResult");
    float t = 0.1f;
    for (const Row& row : kRows) {
        ui_effects::Step step = stepOf(row.path);
        if (row.mode == 0)
            addResetAffectors(step, row.offset);
        t += row.delay;
        if (row.mode == 2) {
            addMoveAffectors(step, row.offset, t, 1.0f, 0.0f);
            step.affectors.push_back(new VisibleUIAffector(false, t + kEffectTime));
        } else {
            step.affectors.push_back(new VisibleUIAffector(true, 0.0f));
            addMoveAffectors(step, row.offset, t, 0.0f, 1.0f);
        }
        info.steps.push_back(std::move(step));
    }
    ui_effects::addPattern(info);
    _addBusy();
    const auto finish = [this] {
        _removeBusy();
        if (mHelper)
            mHelper->_recreateHeader(getRoot() ? getRoot()->getChild("Skin") : nullptr, true);
    };
    if (!_startPattern("ShowResult", finish, SummonUIHelperBase::kCardEffectQueue))
        finish();
}

void SummonPopup::_onCloseButton() {
    if (mContentType == ContentType::Result && mHelper) {
        if (mHelper->_showAllCardsAnim())
            return;
        mHelper->_onResultFinished();
    }
    if (mContentType == ContentType::Result)
        api::UnitResetAndFireLogic::takeReturnedReward();
    _close();
}

} // namespace units_logic::ui
