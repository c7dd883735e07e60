#include "sources/Features/Quests/UI/RestartingAndCampaignQuestsPopup.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScaledBg.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "sources/Context/Neighbours/game_analytics.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Quests/Api/QuestsLogic.h"
#include "sources/Features/Quests/UI/quest_popup_widgets.h"
#include "sources/Features/Quests/UI/quests_ui_library.h"
#include "sources/Features/RewardsLogic/Api/SafeBox.h"
#include "sources/Features/RewardsLogic/UI/Popups/safe_tool.h"
#include "sources/Features/UnitsLogic/UI/Slots/units_slots_ui.h"
#include "sources/Features/VideoAds/Logics/RewardedLogics.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_progress_bar.h"
#include "sources/Tools/UI/library/ui_library_reward.h"
#include "sources/Tools/UI/library/ui_library_ribbons.h"
#include "sources/Tools/UI/library/ui_library_screen_header.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/props/UIPButtonLock.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "sources/Tools/UI/props/UIPTimer.h"
#include "sources/Tools/UI/ui_dialog.h"
#include "sources/Tools/UI/ui_quests_markers.h"
#include "sources/Tools/UI/ui_rewards_queue.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/VantorTimer.h"

#include <string>
#include <vector>

namespace quests::ui {
namespace {

using api::BaseQuestsLogic;
using api::Quest;
using api::QuestsLogic;
using rewards_logic::api::SafeBox;
using Type = gameAPI::QuestEvent::Type;
namespace button = ui_lib::button;

struct TabInfo {
    const char* side;
    float x;
    const char* tabKey;
    const char* titleKey;
    const char* safeWord;
    const char* safeKey;
    const char* safeFullKey;
    const char* safeOpenUpKey;
    float magnifierY;
    std::vector<uint32_t> possibilities;
};

const TabInfo kTabs[] = {
    {"left",
     -208.0f,
     "IDS_QUESTS_DAILY_TAB",
     "IDS_QUESTS_DAILY_TITLE",
     "daily",
     "IDS_QUESTS_DAILY_SAFE_DESC",
     "IDS_QUESTS_DAILY_SAFE_DESC_FULL",
     "IDS_QUESTS_DAILY_SAFE_OPEN_UP",
     -115.0f,
     {69, 72}},
    {"center",
     0.0f,
     "IDS_QUESTS_WEEKLY_TAB",
     "IDS_QUESTS_WEEKLY_TITLE",
     "weekly",
     "IDS_QUESTS_WEEKLY_SAFE_DESC",
     "IDS_QUESTS_WEEKLY_SAFE_DESC_FULL",
     "IDS_QUESTS_WEEKLY_SAFE_OPEN_UP",
     -107.0f,
     {70}},
    {"right",
     208.0f,
     "IDS_QUESTS_CAMPAIGN_TAB",
     "IDS_QUESTS_CAMPAIGN_TITLE",
     "campaign",
     "IDS_QUESTS_CAMPAIGN_SAFE_DESC",
     "IDS_QUESTS_CAMPAIGN_SAFE_DESC_FULL",
     "IDS_QUESTS_CAMPAIGN_SAFE_OPEN_UP",
     -135.0f,
     {71}},
};
constexpr int kTabCount = 3;

constexpr float kRowStep = 99.0f;
constexpr float kSafeListShift = 128.0f;
constexpr float kSecondsPerDay = 86400.0f;
constexpr int kQuestUidMarker = 6;
constexpr int kMarkerZOrder = 100;
constexpr int kUnlockStep = 17;
constexpr uint32_t kPlayPossibility = 72;

// Daily, weekly or campaign: the tab types the popup shows.
bool isTab(int type) {
    return type >= 0 && type < kTabCount;
}

const TabInfo& tabOf(Quest::AggregatorType type) {
    return kTabs[isTab(int(type)) ? int(type) : 0];
}

bool isRestarting(Quest::AggregatorType type) {
    return type == Quest::AggregatorType::Daily || type == Quest::AggregatorType::Weekly;
}

// The kinds whose go-to waits for the tutorial's seventeenth step.
bool locksUntilTutorial(Type type) {
    switch (type) {
    case Type::BeginIdleQuest:
    case Type::BeginSecondCampaignBattle:
    case Type::WinFirstBossInEvent:
    case Type::WinThirdBossInEvent:
    case Type::CompleteMissionInSecondCampaign:
    case Type::WinEventBattle:
        return true;
    default:
        return false;
    }
}

bool isFinished(const Quest& quest) {
    return quest.getReward().isCollected() || quest.getCounter() >= quest.getCondition();
}

// The view-ad button's label: a clock up to a day, the two largest units
// above.
void setCooldownLabel(UIElement* control, unsigned seconds) {
    const String time = float(seconds) > kSecondsPerDay ? ui_tools::timeToShortString(seconds, false)
                                                        : ui_tools::timeToClockString(seconds, true);
    UIElement* content = button::setText(nullptr, Font::Size::S14, control, 1);
    if (UIElement* label = content->getChild("Text"))
        label->getProp<UIPLocalizable>()->setKeyAndParams("IDS_COMMON_TIME_AVAILABLE_IN",
                                                          {{"&value", time.data(), {}, false}});
}

// The tab's list; null without the quests feature.
BaseQuestsLogic* listOf(Quest::AggregatorType type) {
    QuestsLogic* feature = QuestsLogic::get();
    if (!feature)
        return nullptr;
    switch (type) {
    case Quest::AggregatorType::Weekly:
        return &feature->getWeeklyQuests();
    case Quest::AggregatorType::Campaign:
        return &feature->getCampaignQuests();
    default:
        return &feature->getDailyQuests();
    }
}

} // namespace

bool RestartingAndCampaignQuestsPopup::_validateCreationParam(Params& params) {
    if (params.holds<AggregatorType>() && isTab(int(params.getValue<AggregatorType>())))
        mAggregatorType = params.getValue<AggregatorType>();
    return true;
}

BaseQuestsLogic* RestartingAndCampaignQuestsPopup::_getQuests() const {
    return listOf(mAggregatorType);
}

void RestartingAndCampaignQuestsPopup::_onShow() {
    PopupPage::_onShow();
    UIElement* root = getRoot();
    ui_tools::clearParents();
    ui_lib::screen_header::create(root, 0, [this] { _close(); }, tabOf(mAggregatorType).titleKey);
    _createTabs();
    _onSelectTab(mAggregatorType);
    auto rebuildOn = [this](void* param) {
        const intptr_t type = reinterpret_cast<intptr_t>(param);
        if (isTab(int(type)) && AggregatorType(type) == mAggregatorType)
            _onSelectTab(mAggregatorType);
    };
    regEvent(api::RestartingQuestsLogic::kQuestsRenewedEvent, rebuildOn);
    regEvent(QuestsLogic::kSafeBoxChangedEvent, rebuildOn);
    // One registration for every view-ad button the tab builds: the old
    // buttons die a frame late and must not take it with them.
    regEvent<game_event::Id::VideoAdReadinessChanged>([this] { _onAdReadinessChanged(); });
}

void RestartingAndCampaignQuestsPopup::_createTabs() {
    UIElement* tabs = ui_lib::empty::create("Tabs", {10.0f, 10.0f}, {0.0f, -205.0f});
    getRoot()->addChild(tabs);
    UIPButton::createGroup(kTabsGroup);
    float widths = 0.0f;
    for (int index = 0; index < kTabCount; ++index) {
        const TabInfo& info = kTabs[index];
        const std::string off = std::string("header_tabs_") + info.side + "_off";
        const std::string on = std::string("header_tabs_") + info.side + "_on";
        UIElement* tab =
            ui_lib::empty::create(("Tab_" + std::to_string(index)).c_str(), glm::vec2(0.0f), {info.x, 1.5f});
        tab->setZOrder(2);
        UIPButton* prop = tab->getProp<UIPButton>();
        prop->setUseMaterialSize(true);
        prop->setGroup(kTabsGroup);
        prop->setStateInfo(0, off.c_str(), glm::vec2(0.0f), glm::vec2(1.0f), 0xFF6C7D86u);
        prop->setStateInfo(1, off.c_str(), glm::vec2(0.0f), glm::vec2(1.0f), 0xFF00CCFFu);
        prop->setStateInfo(1, on.c_str(), glm::vec2(0.0f), glm::vec2(1.0f), 0xFF00CCFFu);
        prop->setStateInfo(2, on.c_str(), glm::vec2(0.0f), glm::vec2(1.0f), 0xFF00CCFFu);
        prop->setClickCallback([this, index] { _onSelectTab(AggregatorType(index)); });
        tab->addChild(UIPNotification::createForPossibilities({0.0f, -20.0f}, info.possibilities, -1, 0.4f));
        prop->setSelected(index == int(mAggregatorType));
        const float width = tab->getSize().x;
        widths += width;
        tab->addChild(ui_lib::text::createLocalized(
            "Text", info.tabKey, {width - 20.0f, 30.0f},
            ui_lib::text::style(Font::Name::TahomaBold, Font::Size::S17, 0xFFFFFFFFu), {0.0f, -3.0f}, true));
        tabs->addChild(tab);
    }
    UIElement* back =
        ui_lib::scaled_bg::create("_bkg", "header_tabs_panel_%s", {widths - 8.0f, 45.0f}, {0.0f, -1.0f});
    back->setZOrder(1);
    tabs->addChild(back);
}

void RestartingAndCampaignQuestsPopup::_onSelectTab(AggregatorType type) {
    UIElement* root = getRoot();
    if (!root || !isTab(int(type)))
        return;
    mAggregatorType = type;
    mRestartTimer.reset();
    if (UIElement* old = root->getChild("Content"))
        old->destroy();
    UIElement* content = ui_lib::empty::create("Content", {10.0f, 10.0f}, glm::vec2(0.0f));
    root->addChild(content);
    const TabInfo& info = tabOf(type);

    if (isRestarting(type)) {
        // The popup shows the page under it, blurred, round its header: an
        // outline keeps the countdown readable on a light one.
        ui_lib::text::Info style = ui_lib::text::style(Font::Name::TahomaBold, Font::Size::S17, 0xFFFFFFFFu);
        style.outline = true;
        style.outlineThickness = 2;
        UIElement* timer =
            ui_lib::text::createLocalized("Timer", "IDS_QUESTS_RESTART_IN", {{"&time", "", {}, false}},
                                          {800.0f, 40.0f}, style, {0.0f, -244.0f}, true);
        content->addChild(timer);
        auto tick = [timer, type] {
            // The daily and weekly lists are the restarting ones.
            const auto* list = static_cast<const api::RestartingQuestsLogic*>(listOf(type));
            const uint32_t left = list ? list->getSecondsToUpdate() : 0;
            // A list past its restart time (or never given one) is waiting
            // for its quests: no countdown of nothing.
            timer->setVisible(left > 0);
            timer->getProp<UIPLocalizable>()->setKeyAndParams(
                "IDS_QUESTS_RESTART_IN",
                {{"&time", ui_tools::timeToShortString(left, false).data(), {}, false}});
        };
        tick();
        mRestartTimer = VantorTimer::create(tick, true, "QuestsRestart", 1.0f);
    }
    if (UIElement* title = root->getChildByPath("Screen.Title"))
        title->getProp<UIPLocalizable>()->setKey(info.titleKey);

    const BaseQuestsLogic* quests = _getQuests();
    const SafeBox* box = quests ? quests->getSafeBox() : nullptr;
    const bool safeShown = box && !box->isOpened();
    UIElement* skin = ui_lib::skin::create({safeShown ? 952.0f : 696.0f, 497.0f}, {0.0f, 71.0f}, 2);
    content->addChild(skin);
    UIElement* paper = ui_lib::paper::createInPopup(skin);
    skin->addChild(paper);
    if (safeShown)
        _createSafe(paper);
    _createQuestsList(paper, safeShown);
}

void RestartingAndCampaignQuestsPopup::_createSafe(UIElement* paper) {
    SafeBox* box = _getQuests()->getSafeBox();
    const TabInfo& info = tabOf(mAggregatorType);
    UIElement* panel = ui_lib::text_area::create("SafePanel", {242.0f, 432.0f}, {-327.0f, 0.0f});
    paper->addChild(panel);
    UIElement* icon =
        ui_lib::image::create("Icon", (std::string("quests_safe_") + info.safeWord).c_str(), {2.0f, 18.0f});
    icon->getProp<UIPButton>()->setClickCallback([this] { _onShowSafeReward(); });
    icon->addChild(ui_lib::image::create("quests_magnifier", {87.0f, info.magnifierY}));
    panel->addChild(icon);
    // Two lines of it stand inside the panel's top, not across its rim.
    panel->addChild(ui_lib::text::createLocalized(
        info.safeKey, {220.0f, 60.0f},
        ui_lib::text::style(Font::Name::TahomaRegular, Font::Size::S17, 0xFF282014u), {0.0f, -190.0f}, true));
    if (box->canOpen()) {
        panel->addChild(button::create("Button", button::Type::Normal, button::Color::Color0,
                                       "IDS_COMMON_BUTTON_COLLECT", [this] { _openSafe(true); },
                                       {0.0f, 170.0f}));
        return;
    }
    panel->addChild(button::create("Button", button::Type::Normal, button::Color::Color0,
                                   "IDS_SAFE_BUTTON_OPEN_UP", [this] { _onShowSafeReward(); },
                                   {0.0f, 170.0f}));
    if (box->isSaleActive())
        rewards_logic::ui::safe_tool::discountElem(box, panel);
}

void RestartingAndCampaignQuestsPopup::_onShowSafeReward() {
    BaseQuestsLogic* quests = _getQuests();
    SafeBox* box = quests ? quests->getSafeBox() : nullptr;
    if (!box)
        return;
    const TabInfo& info = tabOf(mAggregatorType);
    std::function<void()> buy;
    if (!box->canOpen())
        buy = [this] { _startBuySafe(); };
    rewards_logic::ui::safe_tool::openUpSafePopup(
        box->getReward(), info.safeFullKey,
        box->isSaleActive() ? "IDS_QUESTS_SAFE_POPUP_OPEN_WITH_DISCOUNT" : info.safeOpenUpKey,
        SafeBox::getPriceText().data(), std::move(buy), box);
    game_analytics::logViewItemList((std::string("quests_safe_") + info.safeWord).c_str(),
                                    {box->getProductId().data()});
}

void RestartingAndCampaignQuestsPopup::_startBuySafe() {
    BaseQuestsLogic* quests = _getQuests();
    SafeBox* box = quests ? quests->getSafeBox() : nullptr;
    if (!box)
        return;
    if (const int error = int(box->getBuyError()); error != 0) {
        ui_lib::notifyRequestError(error);
        return;
    }
    // The store may answer after the popup has closed: the safe opens all
    // the same, and only a living popup shows and rebuilds.
    const AggregatorType type = mAggregatorType;
    box->buy([alive = getLivenessToken(), this, type](bool success) {
        if (!success)
            return;
        if (alive.expired()) {
            if (BaseQuestsLogic* list = listOf(type);
                list && list->getSafeBox() && list->getSafeBox()->canOpen())
                list->openSafeBox(false);
            return;
        }
        _openSafe(false);
    });
}

void RestartingAndCampaignQuestsPopup::_openSafe(bool sendAction) {
    BaseQuestsLogic* quests = _getQuests();
    const SafeBox* box = quests ? quests->getSafeBox() : nullptr;
    if (!box)
        return;
    const gameAPI::Reward reward = box->getReward();
    quests->openSafeBox(sendAction);
    if (!reward.isEmpty())
        widgets::showReward(reward);
    _onSelectTab(mAggregatorType);
}

void RestartingAndCampaignQuestsPopup::_createQuestsList(UIElement* paper, bool safeShown) {
    UIElement* scroller = ui_lib::scroller::createVertical("Scroller", {659.0f, 432.0f},
                                                           {safeShown ? kSafeListShift : 0.0f, 0.0f});
    paper->addChild(scroller);
    BaseQuestsLogic* quests = _getQuests();
    const std::vector<Quest*> shown =
        quests ? quests->getQuests(int(mAggregatorType), false) : std::vector<Quest*>();
    if (shown.empty()) {
        scroller->addChild(ui_lib::text::createLocalized(
            "IDS_IDLE_QUESTS_MAIN_IS_EMPTY", {600.0f, 200.0f},
            ui_lib::text::style(Font::Name::TahomaRegular, Font::Size::S30, 0xFF282014u), glm::vec2(0.0f),
            true));
        return;
    }
    UIPScroller* prop = scroller->getProp<UIPScroller>();
    for (size_t row = 0; row < shown.size(); ++row) {
        UIElement* item = _createItem(*shown[row], safeShown);
        item->setPos({0.0f, kRowStep * float(row)});
        prop->addElement(item);
    }
    prop->updateContent();
}

UIElement* RestartingAndCampaignQuestsPopup::_createItem(const Quest& quest, bool safeShown) {
    const Type type = quest.getType();
    const uint32_t uid = quest.getUid();
    const uint32_t counter = quest.getCounter();
    const uint32_t condition = quest.getCondition();
    const bool collected = quest.getReward().isCollected();
    const bool finished = isFinished(quest);

    UIElement* row =
        ui_lib::text_area::create("Item", ui_lib::text_area::Type::Second, {641.0f, 87.0f}, glm::vec2(0.0f));
    row->setAlignAndAnchor(1, 1);
    if (type == Type::CompleteAnyDailyQuest || type == Type::CompleteAnyWeeklyQuest)
        row->getProp<UIPScaledBg>()->setColor(0xFFFFEB9Au);
    UIElement* gradient = ui_lib::image::create("gradient", "gradient", glm::vec2(0.0f));
    gradient->setSize(row->getSize());
    gradient->setZOrder(1);
    gradient->getProp<UIPImage>()->setColor(finished ? 0xFF65FF82u : 0xFFFFD24Au);
    row->addChild(gradient);

    UIElement* crate = ui_lib::image::create("quests_reward_crate", "quests_reward_crate", {-274.0f, 2.0f});
    crate->getProp<UIPButton>()->setClickCallback([this, uid] { _showRewardPreview(uid, false); });
    row->addChild(crate);
    UIElement* vipCrate =
        ui_lib::image::create("quests_vip_reward_crate", "quests_vip_reward_crate", {-183.0f, 1.0f});
    vipCrate->getProp<UIPButton>()->setClickCallback([this, uid] { _showRewardPreview(uid, true); });
    vipCrate->addChild(ui_lib::image::create("icon_vip_points", "icon_vip_points", {-2.0f, 33.0f}, 0.22f));
    if (safeShown) {
        UIElement* lock = ui_lib::image::create("icon_lock", "icon_lock", {-2.0f, 0.0f}, 0.75f);
        lock->setAlpha(0.9f, false);
        vipCrate->addChild(lock);
    }
    row->addChild(vipCrate);

    UIElement* name = ui_lib::text::createWithUpdater(
        lib::getNameCallback(&quest), {420.0f, -1.0f},
        ui_lib::text::style(Font::Name::TahomaRegular, Font::Size::S17, 0xFF282014u), {-126.0f, -23.0f},
        false);
    ui_tools::setAnchor(name, 3);
    row->addChild(name);

    if (collected) {
        UIElement* done = ui_lib::text::createLocalized(
            "IDS_QUESTS_COMPLETE", {800.0f, 40.0f},
            ui_lib::text::doneStyle(Font::Size::S17), {-126.0f, 11.0f}, false);
        ui_tools::setAnchor(done, 3);
        row->addChild(done);
        row->addChild(widgets::emptyButtonPlace({235.0f, 13.0f}));
        row->setAlpha(0.5f, true);
        return row;
    }

    UIElement* bar = ui_lib::progress_bar::createColor2({263.0f, 23.0f}, {9.0f, 11.0f}, true);
    row->addChild(bar);
    if (type == Type::CompleteStage)
        ui_lib::progress_bar::initValue(finished ? 1 : 0, 1, bar);
    else
        ui_lib::progress_bar::initValue(std::min(counter, condition), condition, bar);

    const std::string buttonName = widgets::questButtonName(uid);
    if (finished) {
        row->addChild(widgets::smallButton(buttonName.c_str(), button::Color::Color0,
                                         "IDS_COMMON_BUTTON_COLLECT",
                                         [this, uid] { _collectQuestReward(uid); }, {235.0f, 11.0f}));
    } else if (type == Type::ViewAdVideo) {
        row->addChild(_createNotFinishedViewAdQuestElem(quest));
    } else if (std::function<void()> goTo = lib::_getProcessQuestCallback(type, quest.getParam(), false)) {
        UIElement* go = widgets::smallButton(buttonName.c_str(), button::Color::Color1,
                                           "IDS_COMMON_BUTTON_COMPLETE", std::move(goTo), {235.0f, 11.0f});
        if (locksUntilTutorial(type))
            go->getProp<UIPButtonLock>()->lockUntil(kUnlockStep);
        row->addChild(go);
    } else {
        row->addChild(widgets::emptyButtonPlace({235.0f, 13.0f}));
    }
    return row;
}

UIElement* RestartingAndCampaignQuestsPopup::_createNotFinishedViewAdQuestElem(const Quest& quest) {
    const uint32_t uid = quest.getUid();
    const int video = int(quest.getCounter());
    const std::string name = widgets::questButtonName(uid);
    const video_ads::api::AdQuestsLogic* ads = video_ads::api::AdQuestsLogic::get();
    if (ads && ads->getSecondsUntilAvailable(video) > 0) {
        UIElement* wait = button::create(name.c_str(), button::Type::Small, button::Color::Color4, nullptr,
                                         {235.0f, 11.0f});
        wait->getProp<UIPTimer>()->start(
            [video] {
                const video_ads::api::AdQuestsLogic* live = video_ads::api::AdQuestsLogic::get();
                return live ? live->getSecondsUntilAvailable(video) : 0u;
            },
            [this, uid](UIElement* self, unsigned seconds) {
                if (seconds == 0) {
                    _replaceViewAdQuestElem(uid);
                    return;
                }
                setCooldownLabel(self, seconds);
            });
        return wait;
    }
    const bool canShow = ads && ads->canShow(video);
    UIElement* play = button::create(name.c_str(), button::Type::Small,
                                     canShow ? button::Color::Color1 : button::Color::Color4,
                                     [this, uid] { _playAdQuest(uid); }, {235.0f, 11.0f});
    button::setIconAndText("icon_video", "IDS_COMMON_BUTTON_VIEW", play, Font::Size::S15, 1.0f);
    play->addChild(UIPNotification::createForPossibility(kPlayPossibility, {69.0f, -17.0f}, 0.5f));
    if (canShow)
        video_ads::api::AdQuestsLogic::get()->markMarkerSeen();
    return play;
}

void RestartingAndCampaignQuestsPopup::_playAdQuest(uint32_t uid) {
    const BaseQuestsLogic* quests = _getQuests();
    const Quest* quest = quests ? quests->findQuest(uid) : nullptr;
    video_ads::api::AdQuestsLogic* ads = video_ads::api::AdQuestsLogic::get();
    if (!quest)
        return;
    const int video = int(quest->getCounter());
    if (!ads || !ads->canShow(video)) {
        InGameNotification::show("IDS_COMMON_VIDEO_ADS_UNAVAILABLE");
        return;
    }
    mAdCallback = std::make_shared<AdCallback>([this](bool) {
        ui_quests_markers::clearMarkers();
        _onSelectTab(mAggregatorType);
    });
    ads->show(video, mAdCallback);
}

void RestartingAndCampaignQuestsPopup::_replaceViewAdQuestElem(uint32_t uid) {
    UIElement* content = getRoot() ? getRoot()->getChild("Content") : nullptr;
    UIElement* oldElem = content ? content->findChild(widgets::questButtonName(uid).c_str()) : nullptr;
    const BaseQuestsLogic* quests = _getQuests();
    const Quest* quest = quests ? quests->findQuest(uid) : nullptr;
    if (!TOLMAR_SOFT_ASSERT(oldElem != nullptr) || !quest)
        return;
    UIElement* newElem = _createNotFinishedViewAdQuestElem(*quest);
    newElem->setPos(oldElem->getPos(), true);
    newElem->setAlpha(oldElem->getAlpha(), true);
    newElem->setFadeAlpha(oldElem->getFadeAlpha(), true);
    oldElem->getParent()->addChild(newElem);
    ui_quests_markers::retarget(oldElem, newElem);
    oldElem->destroy();
}

void RestartingAndCampaignQuestsPopup::_onAdReadinessChanged() {
    const BaseQuestsLogic* quests = _getQuests();
    UIElement* content = getRoot() ? getRoot()->getChild("Content") : nullptr;
    if (!quests || !content)
        return;
    for (const Quest* quest : quests->getQuests(int(mAggregatorType), false))
        if (quest->getType() == Type::ViewAdVideo && !isFinished(*quest) &&
            content->findChild(widgets::questButtonName(quest->getUid()).c_str()))
            _replaceViewAdQuestElem(quest->getUid());
}

void RestartingAndCampaignQuestsPopup::_showRewardPreview(uint32_t uid, bool vip) {
    const BaseQuestsLogic* quests = _getQuests();
    if (!quests)
        return;
    const gameAPI::Reward reward = quests->getReward(uid, vip);
    if (reward.isEmpty())
        return;
    ui_dialog::Dialog dialog;
    dialog.title = vip ? "IDS_QUESTS_REWARD_POPUP_VIP_TITLE" : "IDS_QUESTS_REWARD_POPUP_TITLE";
    dialog.content = ui_lib::empty::create("Empty", {629.0f, 208.0f}, glm::vec2(0.0f));
    dialog.content->addChild(
        ui_lib::reward::availableMini(reward, glm::vec2(0.0f), 0, ui_lib::reward::LockedType::None, 0.0f));
    ui_dialog::show(dialog);
}

void RestartingAndCampaignQuestsPopup::_collectQuestReward(uint32_t uid) {
    BaseQuestsLogic* quests = _getQuests();
    if (!quests)
        return;
    const api::CollectRewardResult answer = quests->canCollectQuestReward(uid, false);
    if (answer == api::CollectRewardResult::NoUnitSlots) {
        units_logic::ui::lib::showBuyUnitSlotsPopup(true, 1);
        return;
    }
    if (answer != api::CollectRewardResult::Ok)
        return;
    // What the player gets is read before the list marks it collected.
    const SafeBox* box = quests->getSafeBox();
    const bool safeClosed = box && !box->isOpened();
    const gameAPI::Reward full = quests->getQuestReward(uid);
    const gameAPI::Reward own = quests->getReward(uid, false);
    const gameAPI::Reward vip = quests->getReward(uid, true);
    if (!quests->collectQuestReward(uid, false))
        return;
    if (safeClosed)
        widgets::showRewardWithSafe(own, vip);
    else
        widgets::showReward(full);
    _onSelectTab(mAggregatorType);
}

bool RestartingAndCampaignQuestsPopup::_updateQuestsMarkers() {
    UIElement* root = getRoot();
    if (!root)
        return false;
    bool placed = false;
    UIElement* scroller = root->findChild("Scroller");
    for (const ui_quests_markers::Info& info : ui_quests_markers::getMarkersForPage(getName().c_str())) {
        if (info.kind != kQuestUidMarker)
            continue;
        UIElement* elem = root->findChild(widgets::questButtonName(info.objectUid).c_str());
        if (!TOLMAR_SOFT_ASSERT(elem))
            continue;
        if (scroller) {
            const glm::vec2 low = elem->getAbsPos() - scroller->getAbsPos();
            const glm::vec2 high = low + elem->getSize();
            const bool inside = low.x >= 0.0f && low.y >= 0.0f && high.x <= scroller->getSize().x &&
                                high.y <= scroller->getSize().y;
            if (!inside && elem->getParent())
                scroller->getProp<UIPScroller>()->scrollTo({0.0f, elem->getParent()->getPos().y});
        }
        ui_quests_markers::createMarkerElem(info.id, root, elem, kMarkerZOrder, info.clickType);
        placed = true;
    }
    return PopupPage::_updateQuestsMarkers() || placed;
}

UIElement* RestartingAndCampaignQuestsPopup::getCollectEffectTarget(const gameAPI::RewardItem& item,
                                                                    const std::string& tag) {
    if (tag == ui_rewards_queue::kSafeTag)
        return getRoot() ? getRoot()->getChildByPath("Content.Skin.Paper.SafePanel.Icon") : nullptr;
    return PopupPage::getCollectEffectTarget(item, tag);
}

void RestartingAndCampaignQuestsPopup::_initShowUIEffect() {
    _createUIEffect(
        "OpenPopup",
        {UIEffectItem("Screen.Line", {0.0f, 50.0f}, true), UIEffectItem("Screen.Title", {0.0f, 50.0f}),
         UIEffectItem("Screen.CloseBtn", {0.0f, 50.0f}), UIEffectItem("Tabs", {0.0f, 50.0f}, true),
         UIEffectItem("Content.Timer", {0.0f, 50.0f}), UIEffectItem("Content.Skin", {0.0f, -100.0f}, true)},
        nullptr, 0.0f);
}

void RestartingAndCampaignQuestsPopup::_initHideUIEffect() {
    _createUIEffect(
        "HidePopup",
        {UIEffectItem("Screen.Line", {0.0f, -50.0f}), UIEffectItem("Screen.Title", {0.0f, -50.0f}),
         UIEffectItem("Screen.CloseBtn", {0.0f, -50.0f}), UIEffectItem("Tabs", {0.0f, -50.0f}),
         UIEffectItem("Content.Timer", {0.0f, -50.0f}), UIEffectItem("Content.Skin", {0.0f, 100.0f})});
}

} // namespace quests::ui
