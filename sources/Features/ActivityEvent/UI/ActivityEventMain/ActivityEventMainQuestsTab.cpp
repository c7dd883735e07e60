// The tasks tab of the activity event's main popup: one group of tasks
// (daily or weekly) with their progress and points, the group's renewal
// time, the pass offer and the bonus points panel.
#include "sources/Features/ActivityEvent/UI/ActivityEventMain/ActivityEventMainPopup.h"

#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Features/ActivityEvent/UI/activity_event_ui_library.h"
#include "sources/Features/Quests/UI/quests_ui_library.h"
#include "sources/Features/RewardsLogic/UI/RewardPopup.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_progress_bar.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "sources/Tools/UI/ui_rewards_queue.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/VantorTimer.h"

#include <algorithm>
#include <string>

namespace activity_event::ui {
namespace {

using Align = UIElement::Align;
using lib::plainText;
using lib::textStyle;
using QuestInfo = api::ActivityEventQuests::QuestInfo;

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr float kRowStep = 105.0f;

// Shared by every instance of the popup, as the tab places itself from them.
float gHeaderY = 0.0f;
float gListShift = 0.0f;
glm::vec2 gSavedScrollOffset{0.0f, 0.0f};

// A task without a condition counts as no progress.
double progressRatio(const QuestInfo& task) {
    return task.condition ? double(task.counter) / double(task.condition) : 0.0;
}

bool tasksOrder(const QuestInfo& a, const QuestInfo& b) {
    if (a.isCollected != b.isCollected)
        return !a.isCollected;
    if (a.isCompleted != b.isCompleted)
        return a.isCompleted;
    const double ra = progressRatio(a);
    const double rb = progressRatio(b);
    if (ra != rb)
        return ra > rb;
    return a.uid < b.uid;
}

UIElement* rowBack(const char* name, const glm::vec2& position, uint32_t gradientColor) {
    UIElement* row = lib::scaledBack(name, {563.0f, 97.0f}, position, 0xFF000000u, 0.3f);
    row->setAlignAndAnchor(Align::TopCenter, Align::TopCenter);
    row->setZOrder(0);
    UIElement* gradient = lib::tinted(
        ui_lib::image::create("Gradient", "activity_event_task_gradient", glm::vec2(0.0f)), gradientColor);
    gradient->setZOrder(1);
    row->addChild(gradient);
    row->addChild(ui_lib::line::create("Line", {2.0f, 75.0f}, {-185.0f, -1.0f}, kWhite, 0.1f));
    return row;
}

UIElement* smallButton(const char* name, ui_lib::button::Color color, const char* label,
                       ui_lib::button::Callback callback, const glm::vec2& pos) {
    UIElement* button =
        ui_lib::button::create(name, ui_lib::button::Type::Small, color, std::move(callback), pos);
    ui_lib::button::setText(label, Font::Size::S15, button, 1);
    return button;
}

} // namespace

void ActivityEventMainPopup::_tasks(bool) {
    if (!TOLMAR_SOFT_ASSERT(TabType::Tasks == mTabType))
        return;
    api::ActivityEvent* feature = _feature();
    if (!feature)
        return;
    gHeaderY = _headerY() + (mIsSummon ? -20.0f : 0.0f);
    _clearContent();
    UIElement* content = getRoot()->getChildByPath("Screen.Content");
    if (!content)
        return;
    if (feature->isFinished()) {
        content->addChild(ui_lib::text::createLocalized(
            "Text", "IDS_ACTIVITY_EVENT_MAIN_QUESTS_EVENT_FINISHED", {600.0f, -2.0f},
            textStyle(Font::Name::TahomaRegular, Font::Size::S20, kWhite), {0.0f, 20.0f}, true));
        return;
    }
    mTabEndTimer = VantorTimer::createTimestamp(
        GSProtocol::getServerTimeCurrent() + feature->getSecondsToEnd(), [this] { _tasks(false); },
        "ActivityEventTasksEnd");

    UIElement* layer1 = ui_lib::empty::create("Layer_1", {10.0f, 10.0f}, glm::vec2(0.0f));
    content->addChild(layer1);
    layer1->getProp<UIPScreenResizable>()->setMode(4, true);

    api::ActivityEventQuests& quests = feature->getQuests();
    mTasksAggregator = AggregatorType::Daily;
    if (!mIsSummon && !quests.hasQuestsToCollect(AggregatorType::Daily) &&
        quests.hasQuestsToCollect(AggregatorType::Weekly))
        mTasksAggregator = AggregatorType::Weekly;

    if (!mIsSummon) {
        const ui_lib::text::Info labelStyle = textStyle(Font::Name::TahomaBold, Font::Size::S12, kWhite);
        UIElement* label =
            ui_lib::text::createLocalized("Label", "IDS_ACTIVITY_EVENT_MAIN_TASKS_UPDATE_REMAIN",
                                          {300.0f, -1.0f}, labelStyle, glm::vec2(0.0f), false);
        label->setAlignAndAnchor(Align::CenterLeft, Align::CenterLeft);
        UIElement* icon = ui_lib::image::create("time_icon", {-3.0f, 0.0f}, 0.7f);
        icon->setAlignAndAnchor(Align::CenterRight, Align::CenterLeft);
        label->addChild(icon);
        UIElement* value =
            plainText("Value", "00h 00m", {300.0f, -1.0f},
                      textStyle(Font::Name::TahomaBold, Font::Size::S15, kWhite), glm::vec2(0.0f));
        value->setAlignAndAnchor(Align::CenterRight, Align::CenterLeft);
        value->setPos({value->getSize().x - 3.0f, 0.0f}, true);
        UIElement* panel = ui_lib::empty::create(
            "TimePanel", {label->getSize().x + icon->getSize().x + value->getSize().x + 6.0f, 32.0f},
            {0.0f, gHeaderY - 155.0f});
        panel->addChild(label);
        panel->addChild(value);
        layer1->addChild(panel);
        auto tick = [this, value] {
            api::ActivityEvent* live = _feature();
            if (!live)
                return;
            const int64_t left =
                live->getQuests().getUpdateTimestamp(mTasksAggregator) - GSProtocol::getServerTimeCurrent();
            value->getProp<UIPText>()->setText(
                ui_tools::timeToShortString(std::max<int64_t>(left, 0), false).data());
        };
        tick();
        mTabTimer = VantorTimer::create(tick, true, "ActivityEventTasksTime", 1.0f);
        _updateTasksTimePanel();
    }

    UIElement* layer2 = ui_lib::empty::create("Layer_2", {10.0f, 10.0f}, glm::vec2(0.0f));
    content->addChild(layer2);
    layer2->getProp<UIPScreenResizable>()->setMode(4, true);
    if (!mIsSummon) {
        UIElement* groups = ui_lib::empty::create("TasksTabs", {10.0f, 10.0f}, {-296.0f, gHeaderY - 110.0f});
        layer2->addChild(groups);
        UIPButton::createGroup("ActivityEventTasksTabs");
        auto groupButton = [this, groups](AggregatorType aggregator, uint32_t possibility) {
            const bool weekly = aggregator == AggregatorType::Weekly;
            UIElement* button =
                ui_lib::empty::create("Empty", glm::vec2(0.0f), {0.0f, weekly ? 73.0f : 0.0f});
            UIPButton* prop = button->getProp<UIPButton>();
            prop->setTouchFlag(true);
            prop->setGroup("ActivityEventTasksTabs");
            prop->setStateInfo(0, "activity_event_big_tab_disabled");
            prop->setStateInfo(1, "activity_event_big_tab_enabled");
            prop->setStateInfo(2, "activity_event_big_tab_enabled");
            prop->setClickCallback([this, aggregator] { _selectTasksTab(aggregator); });
            button->addChild(UIPNotification::createForPossibility(possibility, 0, {113.0f, 0.0f}, 0.5f));
            prop->setSelected(aggregator == mTasksAggregator);
            UIElement* back = ui_lib::image::create("activity_event_big_tab_back", glm::vec2(0.0f));
            back->setZOrder(-1);
            button->addChild(back);
            button->addChild(ui_lib::text::createLocalized(
                "Text",
                weekly ? "IDS_ACTIVITY_EVENT_MAIN_TASKS_TAB_WEEKLY"
                       : "IDS_ACTIVITY_EVENT_MAIN_TASKS_TAB_DAILY",
                {210.0f, -2.0f}, textStyle(Font::Name::TahomaBold, Font::Size::S15, kWhite), glm::vec2(0.0f),
                true));
            groups->addChild(button);
        };
        if (quests.getQuestsCount(AggregatorType::Daily) > 0)
            groupButton(AggregatorType::Daily, 99);
        if (quests.getQuestsCount(AggregatorType::Weekly) > 0)
            groupButton(AggregatorType::Weekly, 100);
    }
    const bool safePanel = feature->isPremiumPointsBoxActive() && !feature->getShop().hasAnyGeneralPass();
    if (safePanel) {
        UIElement* panel =
            lib::scaledBack("SafePanel", {233.0f, 310.0f}, {-296.0f, gHeaderY + (mIsSummon ? 15.0f : 160.0f)},
                            0xFF000000u, 0.3f);
        UIElement* glow = ui_lib::glow::create({261.0f, 360.0f}, {0.0f, -9.0f}, 0xFF65BCFFu, 1.0f);
        glow->setZOrder(1);
        panel->addChild(glow);
        UIElement* gradient = lib::tinted(
            ui_lib::image::create("Gradient", "activity_event_pass_item_gradient", glm::vec2(0.0f)),
            0xFFFF7B33u);
        gradient->setAlignAndAnchor(Align::TopCenter, Align::TopCenter);
        if (gradient->getSize().x > 0.0f)
            gradient->scaleToSize(gradient->getSize() * (panel->getSize().x / gradient->getSize().x), false);
        panel->addChild(gradient);
        UIElement* image = ui_lib::image::create("activity_event_safe_image", {14.0f, 9.0f});
        image->setZOrder(4);
        panel->addChild(image);
        UIElement* open =
            ui_lib::button::create("Button", ui_lib::button::Type::Normal, ui_lib::button::Color::Color0,
                                   [this] { _showBuyPassPopup(GeneralPassLevel::General1); }, {0.0f, 37.0f});
        ui_lib::button::setTextDefault("IDS_SAFE_BUTTON_OPEN_UP", open);
        open->setAlign(Align::BottomCenter);
        open->setZOrder(6);
        panel->addChild(open);
        UIElement* desc = ui_lib::text::createLocalized(
            "Desc", "IDS_ACTIVITY_EVENT_MAIN_SAFE_DESC", {230.0f, -3.0f},
            textStyle(Font::Name::TahomaRegular, Font::Size::S15, kWhite), {0.0f, 7.0f}, false);
        desc->setAlignAndAnchor(Align::TopCenter, Align::TopCenter);
        desc->setZOrder(6);
        panel->addChild(desc);
        layer2->addChild(panel);
    }

    UIElement* layer3 = ui_lib::empty::create("Layer_3", {10.0f, 10.0f}, glm::vec2(0.0f));
    content->addChild(layer3);
    layer3->getProp<UIPScreenResizable>()->setMode(4, true);
    gListShift = (!mIsSummon || safePanel) ? 0.0f : -121.0f;
    UIElement* back = lib::scaledBack("Back", {583.0f, 456.0f - gHeaderY},
                                      {gListShift + 121.0f, gHeaderY - 141.0f}, 0xFF000000u, 0.3f);
    back->setAnchor(Align::TopCenter);
    layer3->addChild(back);
    UIElement* scroller = ui_lib::scroller::createVertical("Scroller", {563.0f, 436.0f - gHeaderY},
                                                           {gListShift + 121.0f, gHeaderY - 131.0f});
    scroller->setAnchor(Align::TopCenter);
    layer3->addChild(scroller);
    _tasksFillScroller();

    regEvent(api::ActivityEventQuests::kQuestsReloadedEvent, [this](void* param) {
        const int index = param ? *static_cast<int*>(param) : -1;
        if (mTabType == TabType::Tasks && index == static_cast<int>(mTasksAggregator))
            _selectTasksTab(mTasksAggregator);
    });
}

void ActivityEventMainPopup::_updateTasksTimePanel() {
    UIElement* panel = getRoot()->getChildByPath("Screen.Content.Layer_1.TimePanel");
    api::ActivityEvent* feature = _feature();
    if (!panel || !feature)
        return;
    const int64_t now = GSProtocol::getServerTimeCurrent();
    const int64_t renew = feature->getQuests().getUpdateTimestamp(mTasksAggregator);
    const int64_t end = now + feature->getSecondsToEnd();
    const int64_t seconds = end < renew ? 0 : std::max<int64_t>(renew - now, 0);
    panel->setVisible(seconds != 0);
    if (UIElement* value = panel->getChild("Value"))
        value->getProp<UIPText>()->setText(ui_tools::timeToShortString(seconds, false).data());
}

void ActivityEventMainPopup::_tasksFillScroller() {
    if (!TOLMAR_SOFT_ASSERT(TabType::Tasks == mTabType))
        return;
    UIElement* scroller = getRoot()->getChildByPath("Screen.Content.Layer_3.Scroller");
    api::ActivityEvent* feature = _feature();
    if (!scroller || !feature)
        return;
    const bool premium = feature->getShop().hasAnyGeneralPass();
    std::vector<QuestInfo> tasks = feature->getQuests().getQuests(mTasksAggregator);
    std::sort(tasks.begin(), tasks.end(), tasksOrder);
    UIPScroller* list = scroller->getProp<UIPScroller>();
    for (size_t i = 0; i < tasks.size(); ++i)
        list->addElement(_taskItem(tasks[i], premium, {0.0f, kRowStep * float(i)}));
    const GeneralPassLevel cheapest = feature->getShop().getCheapestGeneralPass();
    if (cheapest != GeneralPassLevel::None) {
        UIElement* offer = _taskPremiumItem(cheapest, {0.0f, -8.0f});
        offer->setZOrder(-10);
        offer->setAlignAndAnchor(Align::TopCenter, Align::BottomCenter);
        scroller->addChild(offer);
        // The offer goes down with the list's top, to stand between it and the tabs.
        scroller->setPos(scroller->getPos() + glm::vec2(0.0f, kRowStep), true);
        scroller->setSize(scroller->getSize() - glm::vec2(0.0f, kRowStep));
    }
    list->updateContent();
    list->scrollTo(gSavedScrollOffset);
}

void ActivityEventMainPopup::_selectTasksTab(AggregatorType aggregator) {
    if (!TOLMAR_SOFT_ASSERT(TabType::Tasks == mTabType) || mIsSummon)
        return;
    const AggregatorType previous = mTasksAggregator;
    mTasksAggregator = aggregator;
    _updateTasksTimePanel();
    UIElement* scroller = getRoot()->getChildByPath("Screen.Content.Layer_3.Scroller");
    if (!scroller)
        return;
    scroller->setSize({563.0f, 436.0f - gHeaderY});
    scroller->setPos({gListShift + 121.0f, gHeaderY - 131.0f}, false);
    UIPScroller* list = scroller->getProp<UIPScroller>();
    if (aggregator == previous)
        gSavedScrollOffset = list->getOffset();
    list->clear(true);
    if (UIElement* offer = scroller->getChild("Premium"))
        offer->destroy();
    _tasksFillScroller();
}

UIElement* ActivityEventMainPopup::_taskItem(const QuestInfo& task, bool premium, const glm::vec2& position) {
    const api::ActivityEvent* feature = _feature();
    const uint32_t gradient = task.isCollected ? 0xFF00CC37u : task.isCompleted ? 0xFFC58F00u : 0xFF65D2FFu;
    UIElement* row = rowBack(task.uid.c_str(), position, gradient);
    row->addChild(ui_lib::image::create("activity_event_points", {-234.0f, -6.0f}, 0.7f));
    const uint32_t points =
        task.points + (feature->isPremiumPointsBoxActive() && premium ? task.bonusPoints : 0);
    row->addChild(plainText("Points", "x" + std::to_string(points), {130.0f, -1.0f},
                            textStyle(Font::Name::TahomaBold, Font::Size::S17, 0xFFFFE950u),
                            {-234.0f, 30.0f}));
    quests::ui::lib::QuestInfo info;
    info.type = static_cast<uint32_t>(task.type);
    info.condition = task.condition;
    info.param = uint32_t(task.extra);
    UIElement* name = ui_lib::text::createWithUpdater(
        "Name", quests::ui::lib::getNameCallback(info), {280.0f, -3.0f},
        textStyle(Font::Name::TahomaRegular, Font::Size::S17, kWhite), {-170.0f, 0.0f}, false);
    name->setAnchor(Align::CenterLeft);
    row->addChild(name);
    if (!mIsSummon) {
        UIElement* bar =
            ui_lib::progress_bar::create("Bar", ui_lib::progress_bar::Type::Type0,
                                         task.isCollected   ? ui_lib::progress_bar::Color::Color1
                                         : task.isCompleted ? ui_lib::progress_bar::Color::Color3
                                                            : ui_lib::progress_bar::Color::Color2,
                                         {135.0f, 23.0f}, {198.0f, -24.0f}, true, false);
        ui_lib::progress_bar::initValue(std::min(task.counter, task.condition), task.condition, bar);
        row->addChild(bar);
    }
    const glm::vec2 control(198.0f, mIsSummon ? 0.0f : 19.0f);
    if (task.isCollected) {
        UIElement* plate =
            lib::tinted(ui_lib::image::create("Done", "button_small_bkg", control), 0xFF000000u);
        plate->setAlpha(0.1f, false);
        UIElement* done = ui_lib::text::createLocalized(
            "Text", "IDS_QUESTS_COMPLETE", {120.0f, -1.0f},
            ui_lib::text::doneStyle(Font::Size::S25), {0.0f, -2.0f}, true);
        plate->addChild(done);
        row->addChild(plate);
    } else if (task.isCompleted) {
        row->addChild(smallButton(
            "CollectBtn", ui_lib::button::Color::Color2, "IDS_COMMON_BUTTON_COLLECT",
            [this, id = task.uid] { _onCollectTask(id); }, control));
    } else if (feature->isFinished()) {
        UIElement* plate =
            lib::tinted(ui_lib::image::create("Plate", "button_small_bkg", control), 0xFF000000u);
        plate->setAlpha(0.1f, false);
        row->addChild(plate);
    } else if (quests::ui::lib::_getProcessQuestCallback(task.type, 0, false)) {
        row->addChild(smallButton(
            "GoBtn", ui_lib::button::Color::Color1, "IDS_COMMON_BUTTON_COMPLETE",
            [type = task.type] {
                if (auto go = quests::ui::lib::_getProcessQuestCallback(type, 0, false))
                    go();
            },
            control));
    }
    return row;
}

UIElement* ActivityEventMainPopup::_taskPremiumItem(GeneralPassLevel level, const glm::vec2& position) {
    UIElement* row = rowBack("Premium", position, 0xFFFF7B33u);
    UIElement* pass =
        ui_lib::image::create("Pass", lib::passImageName(level).c_str(), {-234.0f, 2.0f}, 0.35f);
    pass->setZOrder(3);
    row->addChild(pass);
    row->addChild(ui_lib::glow::create({-234.0f, 2.0f}, 0xFFFF9000u, 160.0f, 1.0f));
    row->addChild(ui_lib::glow::create({300.0f, 104.0f}, {198.0f, 0.0f}, 0xFFDE6300u, 1.0f));
    const std::string titleKey = "IDS_ACTIVITY_EVENT_PASS_GENERAL_" + std::to_string(static_cast<int>(level));
    UIElement* title = ui_lib::text::createLocalized(
        "Title", titleKey.c_str(), {280.0f, -3.0f},
        textStyle(Font::Name::TahomaBold, Font::Size::S17, 0xFFFFF4C2u), {-170.0f, -26.0f}, false);
    title->setAnchor(Align::CenterLeft);
    row->addChild(title);
    UIElement* desc = ui_lib::text::createLocalized(
        "Desc", "IDS_ACTIVITY_EVENT_MAIN_TASK_PASS_DESC_NEW", {280.0f, -2.0f},
        textStyle(Font::Name::TahomaRegular, Font::Size::S17, kWhite), {-170.0f, 9.0f}, false);
    desc->setAnchor(Align::CenterLeft);
    row->addChild(desc);
    UIElement* get = smallButton("GetBtn", ui_lib::button::Color::Color2, "IDS_COMMON_BUTTON_GET",
                                 [this, level] { _showBuyPassPopup(level); }, {198.0f, 0.0f});
    get->setZOrder(3);
    row->addChild(get);
    return row;
}

void ActivityEventMainPopup::_onCollectTask(const std::string& taskId) {
    if (!TOLMAR_SOFT_ASSERT(TabType::Tasks == mTabType))
        return;
    api::ActivityEvent* feature = _feature();
    if (!feature)
        return;
    api::ActivityEventQuests& quests = feature->getQuests();
    // The id is the tap's own copy: the rebuild on the points event destroys
    // the button.
    const std::string id = taskId;
    if (!quests.canCollectQuest(id))
        return;
    const bool boxActive = feature->isPremiumPointsBoxActive();
    const bool hasPass = feature->getShop().hasAnyGeneralPass();
    quests.collectQuest(id);
    const QuestInfo task = quests.getQuest(id);
    if (task.uid.empty())
        return;
    const gameAPI::resource::Type resource = api::ActivityEvent::getPointsResourceType(feature->getType());
    if (boxActive && !hasPass) {
        gameAPI::Reward points;
        points.addItem(gameAPI::RewardItem(resource, task.points), false);
        gameAPI::Reward bonus;
        bonus.addItem(gameAPI::RewardItem(resource, task.bonusPoints), false);
        ui_rewards_queue::clear();
        ui_rewards_queue::addReward({points, "IDS_ACTIVITY_EVENT_REWARD_COMMON_GROUP", "", 0, 0xFFFFFFFFu});
        ui_rewards_queue::addReward({bonus, "IDS_ACTIVITY_EVENT_REWARD_BONUS_GROUP", "safe", 1, 0xFFFFE950u});
        ui_rewards_queue::setTitle("IDS_ACTIVITY_EVENT_REWARD_DESC");
        PopupPage::show(rewards_logic::ui::RewardPopupParams::getPageName(), nullptr);
        return;
    }
    rewards_logic::ui::RewardPopupParams::CustomParam param;
    param.reward.addItem(gameAPI::RewardItem(resource, task.points + (boxActive ? task.bonusPoints : 0)),
                         false);
    param.showSkippedResources = true;
    PopupPage::show(rewards_logic::ui::RewardPopupParams::getPageName(), Params(UniParam<1024u>(param)),
                    nullptr);
}

} // namespace activity_event::ui
