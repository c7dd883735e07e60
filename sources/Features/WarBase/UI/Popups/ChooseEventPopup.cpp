#include "sources/Features/WarBase/UI/Popups/ChooseEventPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPLayout.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/Context/context.h"
#include "sources/Context/page_hooks.h"
#include "sources/Features/ActivityEvent/Api/ActivityEvent.h"
#include "sources/Features/Quests/Api/BattlePass.h"
#include "sources/Features/Quests/Api/GoldBattlePass.h"
#include "sources/Features/Quests/Api/OilBattlePass.h"
#include "sources/Features/Quests/Api/QuestsLogic.h"
#include "sources/Features/Quests/Api/VipBattlePass.h"
#include "sources/Features/SummonEvent/Api/SummonEvent.h"
#include "sources/Features/TournamentsLogic/Api/ChampionsTournamentsLogic.h"
#include "sources/Features/WarBase/Api/war_base_protocol.h"
#include "sources/Features/WarBase/UI/Popups/chooser_frame.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_ribbons.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "sources/Tools/UI/ui_popup_queue.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/VantorTimer.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

namespace war_base::ui {
namespace choose_event_popup {

using Type = ui_event_tool::Type;
using Align = UIElement::Align;
using chooser_frame::boldText;

constexpr int kOpenedByCampaignConfig = 52;
constexpr float kCardStep = 245.0f;
constexpr const char* kEmptyNote = "EmptyNote";
constexpr unsigned short kListenedEvents[] = {204, 205, 206, 189};
constexpr Type kCandidates[] = {Type::ChampionsTournament, Type::SummonEvent,    Type::ActivityEvent,
                                Type::ActivityEventSummon, Type::DailyLogin,     Type::Bootcamp,
                                Type::BattlePass,          Type::GoldBattlePass, Type::OilBattlePass,
                                Type::VipBattlePass};
constexpr ui_popup_queue::Priority kOrdinary{1};

battle_pass::api::BattlePass* battlePass(Type type) {
    switch (type) {
    case Type::BattlePass:
        return battle_pass::api::BattlePass::get();
    case Type::OilBattlePass:
        return battle_pass::api::OilBattlePass::get();
    case Type::VipBattlePass:
        return battle_pass::api::VipBattlePass::get();
    case Type::GoldBattlePass:
        return battle_pass::api::GoldBattlePass::get();
    default:
        return nullptr;
    }
}

activity_event::api::ActivityEventState* activityEvent(Type type) {
    if (type == Type::ActivityEventSummon)
        return activity_event::api::ActivityEventSummon::get();
    return type == Type::ActivityEvent ? activity_event::api::ActivityEvent::get() : nullptr;
}

// Whether the event's feature says it runs; false without the feature.
bool isRunning(Type type) {
    switch (type) {
    case Type::ChampionsTournament: {
        const auto* tournament = tournaments_logic::api::ChampionsTournamentsLogic::get();
        return tournament && tournament->isActive(true);
    }
    case Type::SummonEvent: {
        const auto* event = summon_event::api::SummonEvent::get();
        return event && event->isActive();
    }
    case Type::ActivityEvent:
    case Type::ActivityEventSummon: {
        const auto* event = activityEvent(type);
        return event && event->isRunning();
    }
    case Type::DailyLogin: {
        const auto* list = quests::api::DailyLoginQuestsLogic::get();
        return list && list->isActive();
    }
    case Type::Bootcamp: {
        const auto* list = quests::api::BootcampQuestsLogic::get();
        return list && list->isActive();
    }
    default: {
        const auto* pass = battlePass(type);
        return pass && pass->isActive();
    }
    }
}

// The downloaded banner of an event that has one; empty otherwise.
std::string bannerOf(Type type) {
    switch (type) {
    case Type::ChampionsTournament: {
        const auto* tournament = tournaments_logic::api::ChampionsTournamentsLogic::get();
        return tournament ? tournament->getBanner() : std::string();
    }
    case Type::SummonEvent: {
        const auto* event = summon_event::api::SummonEvent::get();
        return event ? event->getBanner() : std::string();
    }
    case Type::ActivityEvent:
    case Type::ActivityEventSummon: {
        const auto* event = activityEvent(type);
        return event ? event->getBanner() : std::string();
    }
    default: {
        const auto* pass = battlePass(type);
        return pass ? pass->getBannerName() : std::string();
    }
    }
}

bool isBattlePass(Type type) {
    return type == Type::BattlePass || type == Type::OilBattlePass || type == Type::VipBattlePass ||
           type == Type::GoldBattlePass;
}

std::string picture(Type type) {
    char name[48];
    switch (type) {
    case Type::Bootcamp: {
        const auto* list = quests::api::BootcampQuestsLogic::get();
        std::snprintf(name, sizeof(name), "events_bootcamp_%d", list ? int(list->getEventNumber()) : 0);
        return name;
    }
    case Type::DailyLogin: {
        const auto* list = quests::api::DailyLoginQuestsLogic::get();
        std::snprintf(name, sizeof(name), "events_daily_login_%d", list ? int(list->getEventNumber()) : 0);
        return name;
    }
    default:
        break;
    }
    const std::string banner = bannerOf(type);
    if (!banner.empty() || !isBattlePass(type))
        return banner;
    switch (type) {
    case Type::OilBattlePass:
        return "events_battle_pass_oil";
    case Type::VipBattlePass:
        return "events_battle_pass_vip";
    default:
        return "events_battle_pass";
    }
}

std::string nameKey(Type type) {
    char key[48];
    switch (type) {
    case Type::Bootcamp: {
        const auto* list = quests::api::BootcampQuestsLogic::get();
        std::snprintf(key, sizeof(key), "IDS_QUESTS_BOOTCAMP_TITLE_%d",
                      list ? int(list->getEventNumber()) : 0);
        return key;
    }
    case Type::DailyLogin: {
        const auto* list = quests::api::DailyLoginQuestsLogic::get();
        std::snprintf(key, sizeof(key), "IDS_QUESTS_DAILY_LOGIN_TITLE_%d",
                      list ? int(list->getEventNumber()) : 0);
        return key;
    }
    case Type::BattlePass:
        return "IDS_EVENTS_BATTLE_PASS";
    case Type::OilBattlePass:
        return "IDS_EVENTS_OIL_BATTLE_PASS";
    case Type::VipBattlePass:
        return "IDS_EVENTS_VIP_BATTLE_PASS";
    case Type::SummonEvent:
        return "IDS_SUMMON_EVENT_HEADER_NAME";
    case Type::ActivityEvent:
    case Type::ActivityEventSummon:
        return "IDS_ACTIVITY_EVENT_NAME";
    case Type::ChampionsTournament:
        return "IDS_WINNERS_TOURNAMENT_NAME";
    case Type::GoldBattlePass:
        return "IDS_GOLD_BATTLE_PASS_MAIN_TITLE";
    default:
        return "";
    }
}

std::vector<uint32_t> possibilities(Type type) {
    switch (type) {
    case Type::Bootcamp:
        return {30, 31};
    case Type::DailyLogin:
        return {28, 29};
    case Type::BattlePass:
        return {32, 33};
    case Type::OilBattlePass:
        return {34, 35};
    case Type::VipBattlePass:
        return {36, 37};
    case Type::SummonEvent:
        return {40, 41};
    case Type::ActivityEvent:
        return {96, 97, 95, 98};
    case Type::ActivityEventSummon:
        return {104, 105, 103};
    case Type::ChampionsTournament:
        return {92, 93};
    case Type::GoldBattlePass:
        return {38, 39};
    default:
        return {};
    }
}

bool isCompact(Type type) {
    switch (type) {
    case Type::SummonEvent:
    case Type::ActivityEvent:
    case Type::ActivityEventSummon:
    case Type::ChampionsTournament:
        return true;
    default:
        return isBattlePass(type) && !bannerOf(type).empty();
    }
}

// A card's countdown: whether it shows, its caption and where its seconds
// come from.
struct Countdown {
    bool shown = true;
    const char* caption = "IDS_EVENTS_TIME_TO_COMPLETE";
    std::function<uint32_t()> seconds;
};

// The seconds `read` gives of the feature `get` answers; 0 once the feature
// is gone, so that its card drops out at the rebuild.
template <class Get, class Read> std::function<uint32_t()> secondsOf(Get get, Read read) {
    return [get, read] {
        const auto* feature = get();
        return feature ? uint32_t(std::invoke(read, *feature)) : 0u;
    };
}

Countdown countdownOf(Type type) {
    using activity_event::api::ActivityEventState;
    using quests::api::BootcampQuestsLogic;
    using quests::api::DailyLoginQuestsLogic;
    Countdown countdown;
    switch (type) {
    case Type::Bootcamp:
        if (BootcampQuestsLogic::get()->isCompletingOver()) {
            countdown.caption = "IDS_EVENTS_TIME_TO_COLLECT";
            countdown.seconds =
                secondsOf(&BootcampQuestsLogic::get, &BootcampQuestsLogic::getCollectSecondsLeft);
        } else {
            countdown.seconds =
                secondsOf(&BootcampQuestsLogic::get, &BootcampQuestsLogic::getCompleteSecondsLeft);
        }
        break;
    case Type::DailyLogin:
        countdown.shown = DailyLoginQuestsLogic::get()->getCollectBefore() > 0;
        countdown.seconds =
            secondsOf(&DailyLoginQuestsLogic::get, &DailyLoginQuestsLogic::getCollectSecondsLeft);
        break;
    case Type::SummonEvent:
        countdown.seconds =
            secondsOf(&summon_event::api::SummonEvent::get, &summon_event::api::SummonEvent::getSecondsLeft);
        break;
    case Type::ActivityEvent:
    case Type::ActivityEventSummon: {
        const bool collecting = activityEvent(type)->isCollectionPhase();
        if (collecting)
            countdown.caption = "IDS_EVENTS_TIME_TO_COLLECT";
        countdown.seconds = secondsOf([type] { return activityEvent(type); },
                                      collecting ? &ActivityEventState::getSecondsToCollectDeadline
                                                 : &ActivityEventState::getSecondsToEnd);
        break;
    }
    case Type::ChampionsTournament:
        countdown.seconds =
            secondsOf(&tournaments_logic::api::ChampionsTournamentsLogic::get,
                      [](const tournaments_logic::api::ChampionsTournamentsLogic& tournament) {
                          return tournament.isRunning() ? tournament.getSecondsToEnd()
                                                        : tournament.getSecondsToCollectDeadline();
                      });
        break;
    default:
        countdown.seconds =
            secondsOf([type] { return battlePass(type); }, &battle_pass::api::BattlePass::getSecondsLeft);
        break;
    }
    return countdown;
}

// The champions tournament's popup; a tournament out of date is fetched
// first, the popup waiting in the queue.
void openChampionsTournament() {
    const gameAPI::Feature* feature =
        gameAPI::context::getFeatureByType(gameAPI::Feature::Type::ChampionsTournamentsLogic);
    if (feature && feature->isOutOfDate()) {
        ui_popup_queue::add("ChampionsTournamentPopup", kOrdinary);
        const Page* page = page_manager::getCurrentPage();
        page_hooks::gotoPageAfterContext(page ? page->getName().c_str() : "", UniParam<1024u>());
        return;
    }
    PopupPage::show("ChampionsTournamentPopup", nullptr);
}

} // namespace choose_event_popup

using namespace choose_event_popup;

std::vector<ChooseEventPopup::Entry> ChooseEventPopup::_collectEntries() {
    std::vector<Entry> entries;
    for (Type type : kCandidates) {
        if (!isRunning(type))
            continue;
        int order = 0;
        if (!ui_tools::getOpenedByCampaign(kOpenedByCampaignConfig,
                                           ui_tools::toOpenedByCampaignParam(int(type)),
                                           ui_tools::OpenedByCampaignCategory::EventsButtons, &order))
            continue;
        entries.push_back({type, uint32_t(order)});
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.order < b.order; });
    return entries;
}

void ChooseEventPopup::_onShow() {
    for (unsigned short id : kListenedEvents)
        regEvent(id, [this](void*) { _content(); });
    PopupPage::_onShow();
    chooser_frame::create(getRoot(), "IDS_WAR_BASE_CHOOSE_EVENT_TITLE", [this] { _close(); });
    _content();
    war_base::api::protocol::action_visitEventsPage();
}

void ChooseEventPopup::release() {
    mTimers.clear();
    PopupPage::release();
}

void ChooseEventPopup::_initShowUIEffect() {
    _createUIEffect("OpenPopup", chooser_frame::showItems(), nullptr, 0.0f);
}

void ChooseEventPopup::_initHideUIEffect() {
    _createUIEffect("HidePopup", chooser_frame::hideItems());
}

void ChooseEventPopup::onPopupClosed(const std::string&, const Params&) {
    _content();
}

bool ChooseEventPopup::_onUpdate(float dt) {
    if (mRebuildPending)
        _content();
    return PopupPage::_onUpdate(dt);
}

void ChooseEventPopup::_content() {
    mRebuildPending = false;
    const std::vector<Entry> entries = _collectEntries();
    UIElement* screen = getRoot()->getChild("Screen");
    UIPScroller* scroll = screen->getChild("Scroller")->getProp<UIPScroller>();
    const glm::vec2 offset = scroll->getOffset();
    scroll->clear(true);
    mTimers.clear();
    for (size_t i = 0; i < entries.size(); ++i) {
        UIElement* card = _createCard(i, entries[i].type);
        card->setAlignAndAnchor(Align::TopLeft, Align::TopLeft);
        card->setPos(glm::vec2(kCardStep * float(i), -50.0f));
        card->setZOrder(80);
        scroll->addElement(card);
    }
    chooser_frame::fitScroller(screen);
    scroll->scrollTo(offset);
    // With no event running the screen says that more are to come.
    if (UIElement* old = screen->getChild(kEmptyNote))
        old->destroy();
    if (entries.empty()) {
        UIElement* note = ui_lib::text::createLocalized(kEmptyNote, "IDS_CAMPAIGN_SECOND_COMING_SOON",
                                                        glm::vec2(800.0f, 60.0f), chooser_frame::boldText(7, true),
                                                        glm::vec2(0.0f), true);
        note->setZOrder(4);
        screen->addChild(note);
    }
}

UIElement* ChooseEventPopup::_createCard(size_t index, Type type) {
    UIElement* card =
        ui_lib::image::create(std::to_string(index).c_str(), "events_item_bkg", glm::vec2(0.0f));
    card->addChild(
        UIPNotification::createForPossibilities(glm::vec2(101.0f, -202.0f), possibilities(type), -1, 0.8f));

    UIElement* button =
        ui_tools::createElem("Button", 0, card, ui_tools::getDefaultAlign(), ui_tools::getDefaultAnchor());
    button->setPos(glm::vec2(-0.5f, 3.0f));
    button->setSize(isCompact(type) ? glm::vec2(209.0f, 412.0f) : glm::vec2(256.0f, 512.0f));
    UIPButton* prop = button->getProp<UIPButton>();
    const std::string image = picture(type);
    prop->setStateInfo(0, image.c_str());
    prop->setStateInfo(1, image.c_str());
    prop->setHighlight(true);
    prop->setClickCallback([this, type] {
        switch (type) {
        case Type::VipBattlePass:
            PopupPage::show("VipBattlePassPopup", this);
            break;
        case Type::SummonEvent:
            PopupPage::show("SummonEventPopup", this);
            break;
        case Type::ActivityEvent:
            PopupPage::show("ActivityEventMainPopup", Params(gameAPI::Feature::Type::ActivityEvent), this);
            break;
        case Type::ActivityEventSummon:
            PopupPage::show("ActivityEventMainPopup", Params(gameAPI::Feature::Type::ActivityEventSummon),
                            this);
            break;
        case Type::ChampionsTournament:
            openChampionsTournament();
            break;
        default:
            PopupPage::show("BattlePassAndTempQuestsPopup", Params(type), this);
            break;
        }
    });

    String name(ui_tools::localize(nameKey(type).c_str()));
    name.toUpper();
    UIElement* text = ui_lib::text::create("Name", name.data(), glm::vec2(190.0f, -2.0f), boldText(7, true),
                                           glm::vec2(0.0f, -195.0f), false);
    ui_tools::setAnchor(text, Align::TopCenter);
    text->setZOrder(10);
    card->addChild(text);
    _addCountdown(card, type);
    return card;
}

void ChooseEventPopup::_addCountdown(UIElement* card, Type type) {
    const Countdown countdown = countdownOf(type);
    if (!countdown.shown)
        return;
    UIElement* caption =
        ui_lib::text::createLocalized("TimerText", countdown.caption, glm::vec2(200.0f, 50.0f),
                                      boldText(5, true), glm::vec2(0.0f, 149.0f), false);
    caption->setZOrder(4);
    ui_tools::setAnchor(caption, Align::TopCenter);
    card->addChild(caption);

    UIElement* row = ui_lib::empty::create("Timer", glm::vec2(10.0f), glm::vec2(0.0f, 184.0f));
    UIPLayout* layout = row->getProp<UIPLayout>();
    layout->setMode(UIPLayout::Row);
    layout->setFitToContent(true);
    row->addChild(ui_lib::image::create("icon_time", glm::vec2(0.0f)));
    UIElement* text = ui_lib::text::create("Text", "0s", glm::vec2(160.0f, 30.0f), boldText(5, true),
                                           glm::vec2(0.0f), false);
    row->addChild(text);
    row->addChild(ui_lib::empty::create(glm::vec2(8.0f, 10.0f), glm::vec2(0.0f)));
    card->addChild(row);

    if (countdown.seconds() == 0)
        return;
    // A countdown that finds no time left asks for a rebuild on the next
    // update: rebuilding here would destroy the timer that is running.
    auto tick = [this, text, seconds = countdown.seconds] {
        const uint32_t left = seconds();
        if (left > 0)
            ui_tools::changeText(text, ui_tools::timeToShortString(left, false).data());
        else
            mRebuildPending = true;
    };
    tick();
    auto timer = std::make_shared<Timer::Owner>();
    *timer = VantorTimer::create(tick, true, "", 1.0f);
    mTimers.push_back(std::move(timer));
}

void registerChooseEventPopup() {
    static PopupCreator<ChooseEventPopup> chooseEventPopup{ChooseEventPopup::getPageName()};
}

} // namespace war_base::ui
