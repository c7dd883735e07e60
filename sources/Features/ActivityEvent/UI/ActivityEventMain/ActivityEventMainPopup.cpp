#include "sources/Features/ActivityEvent/UI/ActivityEventMain/ActivityEventMainPopup.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLayout.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Context/context.h"
#include "sources/Features/ActivityEvent/UI/ActivityEventBuyPassPopup.h"
#include "sources/Features/ActivityEvent/UI/ActivityEventMainPrizePopup.h"
#include "sources/Features/ActivityEvent/UI/ActivityEventPrizeHelpPopup.h"
#include "sources/Features/ActivityEvent/UI/ActivityEventRewardPopup.h"
#include "sources/Features/ActivityEvent/UI/activity_event_ui_library.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_hints.h"
#include "sources/Tools/UI/library/ui_library_progress_bar.h"
#include "sources/Tools/UI/props/UIPDynamicScroller.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "sources/Tools/UI/requests_ui_indicator.h"
#include "sources/Tools/UI/ui_popup_queue.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/VantorTimer.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace activity_event::ui {
namespace {

using Align = UIElement::Align;
using lib::plainText;
using lib::textStyle;

constexpr uint32_t kNoMarker = 154;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

const char* tabKey(ActivityEventMainPopup::TabType tab) {
    switch (tab) {
    case ActivityEventMainPopup::TabType::Rewards:
        return "IDS_ACTIVITY_EVENT_MAIN_TAB_REWARDS";
    case ActivityEventMainPopup::TabType::Tasks:
        return "IDS_ACTIVITY_EVENT_MAIN_TAB_TASKS";
    case ActivityEventMainPopup::TabType::Shop:
        return "IDS_ACTIVITY_EVENT_MAIN_TAB_SHOP";
    case ActivityEventMainPopup::TabType::Rating:
        return "IDS_ACTIVITY_EVENT_MAIN_TAB_RATING";
    default:
        return "";
    }
}

UIElement* resizable(const char* name, const glm::vec2& pos, UIElement* parent) {
    UIElement* elem = ui_lib::empty::create(name, {10.0f, 10.0f}, pos);
    parent->addChild(elem);
    elem->getProp<UIPScreenResizable>()->setMode(4, true);
    return elem;
}

void setHint(UIElement* elem, const char* title, const char* text, const ui_lib::Params& params = {}) {
    elem->getProp<UIPHint>()->setContent(ui_lib::hint::hintFactory(title, text, params), 0, {0.0f, -5.0f},
                                         glm::vec2(0.0f));
}

// Closing inside an event handler would delete the listener that runs it.
void closeAllPopupsAfterHandler() {
    static Timer::Owner timer;
    if (timer.isActive())
        return;
    timer = VantorTimer::create([] { page_manager::closePopups(true, false); }, false,
                                "ActivityEventCloseAll", 0.0f);
}

UIElement* firstNamed(UIElement* elem, const char* name) {
    for (UIElement* child = elem->getFirstChild(); child; child = child->getNext()) {
        if (child->getName() == name)
            return child;
        if (UIElement* found = firstNamed(child, name))
            return found;
    }
    return nullptr;
}

} // namespace

void registerPopups() {
    static PopupCreator<ActivityEventBuyPassPopup> activityEventBuyPassPopup(
        ActivityEventBuyPassPopup::getPageName());
    static PopupCreator<ActivityEventMainPopup> activityEventMainPopup(ActivityEventMainPopup::getPageName(),
                                                                       PopupPage::CreationParam{2, 2});
    static PopupCreator<ActivityEventSpecialPrizeHelpPopup> activityEventSpecialPrizeHelpPopup(
        ActivityEventSpecialPrizeHelpPopup::getPageName());
    static PopupCreator<ActivityEventRewardPopup> activityEventRewardPopup(
        ActivityEventRewardPopup::getPageName(), PopupPage::CreationParam{0, 3});
    static PopupCreator<ActivityEventSpecialPrizePopup> CreatorActivityEventSpecialPrizePopup(
        ActivityEventSpecialPrizePopup::getPageName());
}

ActivityEventMainPopup::~ActivityEventMainPopup() {
    mEventTimer.reset();
    mTabTimer.reset();
    mTabEndTimer.reset();
}

api::ActivityEvent* ActivityEventMainPopup::_feature() const {
    return lib::findFeature(mFeatureType);
}

bool ActivityEventMainPopup::_validateCreationParam(Params& params) {
    // The event chooser hands the feature's type as it is typed.
    if (params.holds<gameAPI::Feature::Type>())
        mFeatureType = static_cast<int32_t>(params.getValue<gameAPI::Feature::Type>());
    else if (params.holds<int32_t>())
        mFeatureType = params.getValue<int32_t>();
    else
        return false;
    return _feature() != nullptr;
}

bool ActivityEventMainPopup::_onUpdate(float dt) {
    if (!_feature()) {
        closeImmediately();
        return true;
    }
    if (mTabType == TabType::Rewards)
        _rewardsUpdate(dt);
    return PopupPage::_onUpdate(dt);
}

void ActivityEventMainPopup::_onShow() {
    api::ActivityEvent* feature = _feature();
    if (!feature) {
        // Gone since the check: the first update closes the popup.
        PopupPage::_onShow();
        return;
    }
    mIsSummon = feature->getType() == api::ActivityEventSummon::kFeatureType;
    gameAPI::protocol::visitPage(feature->getType(), "");
    PopupPage::_onShow();
    UIElement* root = getRoot();
    if (UIElement* back = root->getChild(kBackLayerName))
        back->getProp<UIPImage>()->setColor(0xFFA9CBFFu);

    UIElement* screen = lib::createScreen(
        root, [this] { _close(); }, [] { lib::showMainHelp(); });
    resizable("Content", glm::vec2(0.0f), screen);
    UIElement* glow = lib::tinted(ui_lib::image::create("Glow", "glow_2", {0.0f, -279.0f}), 0xFFE16A00u);
    glow->setSize({2005.5f, 2094.5f});
    glow->setAlpha(0.5f, false);
    glow->setAlign(Align::BottomCenter);
    screen->addChild(glow);
    UIElement* glow2 = lib::tinted(ui_lib::image::create("Glow2", "glow_2", {0.0f, -618.0f}), 0xFFE16A00u);
    glow2->getProp<UIPImage>()->setAdditive(true);
    glow2->setSize({1024.0f, 1418.5f});
    glow2->setAlign(Align::BottomCenter);
    screen->addChild(glow2);

    TabType first = TabType::Rewards;
    if (feature->getRatings().canCollectReward())
        first = TabType::Rating;
    else if (feature->getQuests().hasQuestsToCollect(AggregatorType::Num))
        first = TabType::Tasks;
    // The header marks the shown tab's button.
    mTabType = first;
    _header();
    _selectTab(first, true);

    regEvent(static_cast<unsigned short>(game_event::Id::ActivityEventStateChanged), [this](void*) {
        api::ActivityEvent* live = _feature();
        if (!live || !live->isActive()) {
            mCloseAllPending = true;
            closeAllPopupsAfterHandler();
            return;
        }
        _timer();
        if (mTabType == TabType::Rating)
            _rating(true);
    });
    regEvent(api::ActivityEventQuests::kPointsAddedEvent, [this](void*) {
        _pointsBars();
        if (mTabType == TabType::Tasks)
            _tasks(true);
    });
    feature->saveUpdateTimestamp();
}

float ActivityEventMainPopup::_headerY() const {
    const UIElement* header = getRoot()->getChildByPath("Screen.Header");
    return header ? header->getPos().y : 0.0f;
}

void ActivityEventMainPopup::_header() {
    UIElement* screen = getRoot()->getChild("Screen");
    const api::ActivityEvent* feature = _feature();
    const ui_lib::text::Info titleStyle = textStyle(Font::Name::PobedaBold, Font::Size::S30, 0xFFEEDCB9u);
    float headerY = 0.0f;
    if (feature->getPassLevelsCount() < 4) {
        UIElement* line =
            ui_lib::line::create("TitleLine", {10.0f, 40.0f}, {10.0f, 11.0f}, 0xFF000000u, 0.5f);
        line->setAlignAndAnchor(Align::TopLeft, Align::TopLeft);
        UIElement* root = getRoot();
        line->getProp<UIPScreenResizable>()->setCallback(
            [line, root](UIElement*) {
                line->setSize({root->getSize().x - 139.0f, 40.0f});
            },
            true);
        screen->addChild(line);
        UIElement* title = ui_lib::text::createLocalized("Title", "IDS_ACTIVITY_EVENT_NAME", {800.0f, 40.0f},
                                                         titleStyle, {0.0f, 35.0f}, true);
        title->setAlign(Align::TopCenter);
        title->setZOrder(4);
        screen->addChild(title);
    } else {
        UIElement* title = ui_lib::text::createLocalized("Title", "IDS_ACTIVITY_EVENT_NAME", {800.0f, -1.0f},
                                                         titleStyle, {0.0f, 4.0f}, true);
        title->setZOrder(4);
        UIElement* line = ui_lib::line::create("TitleLine", title->getSize() + glm::vec2(50.0f, 10.0f),
                                               {10.0f, 32.0f}, 0xFF000000u, 0.5f);
        line->setAlignAndAnchor(Align::TopLeft, Align::CenterLeft);
        line->addChild(title);
        screen->addChild(line);
        headerY = -42.0f;
    }
    UIElement* header = resizable("Header", {0.0f, headerY}, screen);
    _pointsBars();

    UIElement* tabs = ui_lib::scaled_bg::create("EventTabs", "header_tabs_panel_%s",
                                                {mIsSummon ? 479.0f : 636.0f, 50.0f}, {0.0f, -188.0f});
    header->addChild(tabs);
    UIPButton::createGroup("ActivityEventTabs");
    auto tabButton = [this, tabs](TabType tab, const char* look, float x, uint32_t possibility) {
        UIElement* button = ui_lib::empty::create("Empty", glm::vec2(0.0f), {x, 0.0f});
        UIPButton* prop = button->getProp<UIPButton>();
        prop->setTouchFlag(true);
        prop->setGroup("ActivityEventTabs");
        const std::string disabled = std::string("activity_event_tab_") + look + "_disabled";
        const std::string enabled = std::string("activity_event_tab_") + look + "_enabled";
        prop->setStateInfo(0, disabled.c_str());
        prop->setStateInfo(1, enabled.c_str());
        prop->setStateInfo(2, enabled.c_str());
        prop->setClickCallback([this, tab] { _selectTab(tab, false); });
        if (possibility <= 153)
            button->addChild(UIPNotification::createForPossibility(possibility, 0, {0.0f, -23.0f}, 0.5f));
        prop->setSelected(tab == mTabType);
        button->addChild(ui_lib::text::createLocalized(
            "Text", tabKey(tab), {150.0f, -1.0f}, textStyle(Font::Name::TahomaBold, Font::Size::S15, kWhite),
            {0.0f, -4.0f}, true));
        tabs->addChild(button);
    };
    if (mIsSummon) {
        tabButton(TabType::Rewards, "left", -156.0f, 104);
        tabButton(TabType::Tasks, "center", 0.0f, kNoMarker);
        tabButton(TabType::Rating, "right", 156.0f, 105);
    } else {
        tabButton(TabType::Rewards, "left", -235.0f, 96);
        tabButton(TabType::Tasks, "center", -78.0f, 98);
        tabButton(TabType::Shop, "center", 78.0f, kNoMarker);
        tabButton(TabType::Rating, "right", 235.0f, 97);
    }
    _timer();
}

void ActivityEventMainPopup::_pointsBars() {
    UIElement* header = getRoot()->getChildByPath("Screen.Header");
    const api::ActivityEvent* feature = _feature();
    if (!header || !feature)
        return;
    const bool showBonus = feature->isPremiumPointsBoxActive() && !feature->getShop().hasAnyGeneralPass();
    if (UIElement* old = header->getChild("PointsBar"))
        old->destroy();

    // Past the last checkpoint of an event without added ones the bar shows
    // the last step full.
    int32_t reached = feature->getCurrentCheckpointIndex(false);
    const int32_t count = static_cast<int32_t>(feature->getCheckpointsCount());
    const bool pastLast = count > 0 && reached >= count - 1;
    reached = std::min(reached, count - 1);
    uint32_t lower = 0;
    uint32_t upper = 0;
    uint32_t leftNumber = 0;
    if (pastLast) {
        lower = reached > 0 ? feature->getPointsToCheckpoint(static_cast<uint32_t>(reached - 1)) : 0;
        upper = feature->getPointsToCheckpoint(static_cast<uint32_t>(reached));
        leftNumber = static_cast<uint32_t>(reached);
    } else if (reached >= 0) {
        lower = feature->getPointsToCheckpoint(static_cast<uint32_t>(reached));
        upper = feature->getPointsToCheckpoint(static_cast<uint32_t>(reached + 1));
        leftNumber = static_cast<uint32_t>(reached + 1);
    } else if (count > 0) {
        upper = feature->getPointsToCheckpoint(0);
    }
    const int64_t points = feature->getPoints();
    const uint64_t span = upper > lower ? upper - lower : 0;
    const uint64_t progress =
        pastLast ? span : std::min<uint64_t>(points > int64_t(lower) ? uint64_t(points) - lower : 0, span);
    const float fill = span ? float(double(progress) / double(span)) : 1.0f;

    UIElement* bar = ui_lib::progress_bar::createColor3("PointsBar", {193.0f, 23.0f},
                                                        {showBonus ? -132.0f : 0.0f, -239.0f}, true, false);
    ui_lib::progress_bar::setFill(bar, fill);
    const ui_lib::text::Info valueStyle = textStyle(Font::Name::TahomaBold, Font::Size::S15, kWhite);
    auto numberPlate = [&](const char* name, const char* image, unsigned align, uint32_t number) {
        UIElement* plate = ui_lib::image::create(name, image, {-3.0f, 2.0f}, 0.38f);
        plate->setAlign(align);
        plate->addChild(
            plainText("Value", std::to_string(number), {50.0f, -1.0f}, valueStyle, {0.0f, -2.0f}));
        bar->addChild(plate);
    };
    numberPlate("Left", "activity_event_level_bg_enabled", Align::CenterLeft, leftNumber);
    numberPlate("Right", "activity_event_level_bg_disabled", Align::CenterRight, leftNumber + 1);
    auto pointsText = [&](UIElement* parent, const std::string& value) {
        UIElement* center = ui_lib::empty::create("Center", {10.0f, 10.0f},
                                                  parent == bar ? glm::vec2(0.0f) : glm::vec2(0.0f, -5.0f));
        UIElement* text = plainText("Value", value, {250.0f, -1.0f}, valueStyle, glm::vec2(0.0f));
        UIElement* icon = ui_lib::image::create("activity_event_points", {-15.0f, 0.0f}, 0.28f);
        icon->setAlign(Align::CenterRight);
        text->addChild(icon);
        center->addChild(text);
        parent->addChild(center);
    };
    pointsText(bar, std::to_string(progress) + "/" + std::to_string(span));
    setHint(bar, "IDS_ACTIVITY_EVENT_HINT_BAR_NAME", "IDS_ACTIVITY_EVENT_HINT_BAR_TEXT");
    header->addChild(bar);

    if (UIElement* old = header->getChild("BonusPointsBar"))
        old->destroy();
    if (!showBonus)
        return;
    UIElement* bonus =
        ui_lib::scaled_bg::create("BonusPointsBar", "bar_bkg_%s", {205.0f, 37.0f}, {132.0f, -236.0f});
    UIElement* safe = ui_lib::image::create("activity_event_safe_icon", {1.0f, -3.0f}, 0.48f);
    safe->setAlign(Align::CenterLeft);
    bonus->addChild(safe);
    pointsText(bonus, std::to_string(feature->getPremiumPointsBox()));
    const unsigned configIndex = api::ActivityEvent::getConfigIndex(feature->getType());
    const int64_t percent =
        plist::Elem(config::getNum() > static_cast<int>(configIndex) ? config::get(configIndex) : nullptr)
            .getElem("general_pass_bonus")
            .getInt64(0);
    setHint(bonus, "IDS_ACTIVITY_EVENT_HINT_BONUS_POINTS_NAME", "IDS_ACTIVITY_EVENT_HINT_BONUS_POINTS_TEXT",
            {{"&value", std::to_string(percent), {}, false}});
    header->addChild(bonus);
}

void ActivityEventMainPopup::_timer() {
    mEventTimer.reset();
    UIElement* header = getRoot()->getChildByPath("Screen.Header");
    if (!header)
        return;
    if (UIElement* old = header->getChild("EventTimer"))
        old->destroy();
    const api::ActivityEvent* feature = _feature();
    if (!feature || !feature->isActive())
        return;
    const bool finished = feature->isFinished();
    UIElement* timer =
        lib::scaledBack("EventTimer", 138.0f, {79.0f, -190.0f}, finished ? 0xFFA50000u : 0xFF000000u, 0.5f);
    timer->setZOrder(2);
    timer->setAlign(Align::CenterLeft);
    header->addChild(timer);
    if (finished)
        setHint(timer, "IDS_ACTIVITY_EVENT_HINT_COLLECT_TIME_NAME",
                "IDS_ACTIVITY_EVENT_HINT_COLLECT_TIME_TEXT");
    else
        setHint(timer, "IDS_ACTIVITY_EVENT_HINT_FINISH_TIME_NAME",
                "IDS_ACTIVITY_EVENT_HINT_FINISH_TIME_TEXT");

    UIElement* row = ui_lib::empty::create("Row", {10.0f, 10.0f}, glm::vec2(0.0f));
    UIPLayout* layout = row->getProp<UIPLayout>();
    layout->setMode(UIPLayout::Row);
    layout->setFitToContent(true);
    row->addChild(ui_lib::image::create("icon_time", glm::vec2(0.0f), 0.8f));
    row->addChild(ui_lib::empty::create({3.0f, 3.0f}, glm::vec2(0.0f)));
    UIElement* value = ui_lib::text::create(
        "Value", "", {250.0f, -1.0f},
        textStyle(Font::Name::TahomaBold, Font::Size::S20, finished ? 0xFFFF0000u : 0xFFFFE950u),
        glm::vec2(0.0f), false);
    row->addChild(value);
    timer->addChild(row);
    auto tick = [this, value] {
        const api::ActivityEvent* live = _feature();
        if (!live)
            return;
        const uint32_t seconds =
            live->isFinished() ? live->getSecondsToCollectEnd() : live->getSecondsToEnd();
        value->getProp<UIPText>()->setText(ui_tools::timeToShortString(seconds, false).data());
    };
    tick();
    mEventTimer = VantorTimer::create(tick, true, "ActivityEventTimer", 1.0f);
}

void ActivityEventMainPopup::_selectTab(TabType tab, bool force) {
    const bool keep = !force && tab == mTabType;
    mTabType = tab;
    switch (tab) {
    case TabType::Rewards:
        _rewards(keep);
        break;
    case TabType::Tasks:
        _tasks(keep);
        break;
    case TabType::Shop:
        _shop(keep);
        break;
    case TabType::Rating:
        _rating(keep);
        break;
    default:
        break;
    }
}

void ActivityEventMainPopup::_clearContent() {
    mTabTimer.reset();
    mTabEndTimer.reset();
    requests_ui_indicator::stop();
    // The tabs' rows and markers go with the content.
    mRewardsMarkerLeft = nullptr;
    mRewardsMarkerRight = nullptr;
    mRatingRows.clear();
    mRatingOwnIndex = -1;
    mRatingPinHolder = nullptr;
    mRatingPinState = RatingPinState::NotPinned;
    if (UIElement* content = getRoot()->getChildByPath("Screen.Content"))
        content->removeAllChildren(true);
}

void ActivityEventMainPopup::_showBuyPassPopup(GeneralPassLevel level) {
    const ActivityEventBuyPassPopup::PopupParam param{mFeatureType, level};
    PopupPage::show(ActivityEventBuyPassPopup::getPageName(), Params(UniParam<1024u>(param)), this);
}

UIElement* ActivityEventMainPopup::getCollectEffectTarget(const gameAPI::RewardItem& item,
                                                          const std::string& tag) {
    UIElement* header = getRoot()->getChildByPath("Screen.Header");
    if (header && tag == "safe")
        if (UIElement* bonus = header->getChild("BonusPointsBar"))
            return bonus;
    if (header && item.getType() == gameAPI::RewardItem::Type::Resource &&
        item.getResource().type ==
            api::ActivityEvent::getPointsResourceType(static_cast<gameAPI::Feature::Type>(mFeatureType)))
        if (UIElement* bar = header->getChild("PointsBar"))
            return bar;
    return PopupPage::getCollectEffectTarget(item, tag);
}

void ActivityEventMainPopup::onPopupClosed(const std::string& name, const Params& result) {
    if (name == ActivityEventBuyPassPopup::getPageName()) {
        if (result.holds<bool>() && result.getValue<bool>()) {
            _pointsBars();
            _selectTab(mTabType, false);
        }
        // Every popup is closing after the event ended: nothing opens now.
        if (!mCloseAllPending && !page_manager::isChangingPage())
            ui_popup_queue::showQueuedOfPriority3();
    } else if (name == "ActivityEventRewardPopup") {
        _selectTab(mTabType, false);
    }
}

void ActivityEventMainPopup::_onHideAnimFinished() {
    if (mRequestHandle != 0) {
        gameAPI::protocol::_cancelRequest(mRequestHandle);
        mRequestHandle = 0;
    }
    if (UIElement* scroller = firstNamed(getRoot(), "Scroller")) {
        scroller->setEventHandler(nullptr);
        if (UIPScroller* plain = scroller->findProp<UIPScroller>())
            plain->resetInertia();
        if (UIPDynamicScroller* dynamic = scroller->findProp<UIPDynamicScroller>())
            dynamic->resetScroll();
    }
    mTabType = TabType::Num;
}

void ActivityEventMainPopup::_onClose() {
    requests_ui_indicator::stop();
    // A silent close skips the hide animation; the ratings and main prize
    // answers must not reach the released popup.
    _resetRating();
    mPrizeToken.reset();
}

void ActivityEventMainPopup::_initShowUIEffect() {
    _createUIEffect("OpenPopup",
                    {{"Screen.TitleLine", {0.0f, 50.0f}},
                     {"Screen.Title", {0.0f, 50.0f}},
                     {"Screen.HelpBtn", {0.0f, 50.0f}},
                     {"Screen.CloseBtn", {0.0f, 50.0f}},
                     {"Screen.Header.PointsBar", {0.0f, 50.0f}, true},
                     {"Screen.Header.BonusPointsBar", {0.0f, 50.0f}},
                     {"Screen.Header.EventTabs", {0.0f, 50.0f}, true},
                     {"Screen.Header.EventTimer", {0.0f, 50.0f}},
                     {"Screen.Content.Layer_1", {0.0f, -50.0f}, true},
                     {"Screen.Content.Layer_2", {0.0f, -50.0f}, true},
                     {"Screen.Content.Layer_3", {0.0f, -50.0f}, true}},
                    nullptr, 0.3f);
}

void ActivityEventMainPopup::_initHideUIEffect() {
    _createUIEffect("HidePopup", {{"Screen.TitleLine", {0.0f, -50.0f}},
                                  {"Screen.Title", {0.0f, -50.0f}},
                                  {"Screen.HelpBtn", {0.0f, -50.0f}},
                                  {"Screen.CloseBtn", {0.0f, -50.0f}},
                                  {"Screen.Header.PointsBar", {0.0f, -50.0f}},
                                  {"Screen.Header.BonusPointsBar", {0.0f, -50.0f}},
                                  {"Screen.Header.EventTabs", {0.0f, -50.0f}},
                                  {"Screen.Header.EventTimer", {0.0f, -50.0f}},
                                  {"Screen.Content.Layer_1", {0.0f, 50.0f}},
                                  {"Screen.Content.Layer_2", {0.0f, 50.0f}},
                                  {"Screen.Content.Layer_3", {0.0f, 50.0f}}});
}

} // namespace activity_event::ui
