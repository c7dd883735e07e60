#include "sources/Features/TournamentsLogic/UI/tournaments_logic_ui_lib.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPMask.h"
#include "sources/CommonApi/model_check.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/TournamentsLogic/Api/BeginnersTournamentsLogic.h"
#include "sources/Features/TournamentsLogic/Api/ChampionsTournamentsLogic.h"
#include "sources/Features/TournamentsLogic/UI/BeginnersTournamentPopup.h"
#include "sources/Features/TournamentsLogic/UI/ChampionsTournamentPopup.h"
#include "sources/Features/TournamentsLogic/UI/TournamentsConfirmPopup.h"
#include "sources/Features/TournamentsLogic/UI/TournamentsPassPopup.h"
#include "sources/Features/TournamentsLogic/UI/TournamentsResultPopup.h"
#include "sources/Features/TournamentsLogic/UI/tournament_of_type.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/UI/Effects/ui_effects.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_reward.h"
#include "sources/Tools/UI/library/ui_library_ribbons.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/library/ui_library_wreaths.h"
#include "sources/Tools/UI/ui_events_marker.h"
#include "sources/Tools/UI/ui_popup_queue.h"
#include "sources/Tools/UI/ui_running_string.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/page_context/page_context.h"

#include <string>

namespace tournaments_logic::ui::lib {
namespace {

using api::BeginnersTournamentsLogic;
using api::ChampionsTournamentsLogic;
using Align = UIElement::Align;

constexpr int kOnboardingConfig = 52;
constexpr int64_t kRunning = 1, kFinished = 2;
constexpr float kMarkerSeconds = 3.0f;
constexpr const char* kMarkerLabel = "EventsMarker";

ui_lib::text::Info markerTextStyle() {
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = Font::Size::S15;
    style.color = 0xfffde597u;
    style.shadow = true;
    style.shadowOffset = {0.0f, 1.0f};
    return style;
}

bool finishedSinceLastLook(const gameAPI::Feature& feature) {
    return api::saved_ui::getPrevState(feature) == kRunning &&
           api::saved_ui::getCurState(feature) == kFinished;
}

std::string tournamentName(TournamentType type) {
    return ui_tools::localizeWithParams(nameKey(type).data(), {});
}

void addRunningString(const std::string& text, std::function<void()> action) {
    ui_running_string::add(text, "icon_ratings", {0.0f, 3.0f}, std::move(action),
                           ui_running_string::Priority(2));
}

// The finished-tournament message of the own place, with the reward wording
// when the place had a common prize.
bool stateRunningString(const gameAPI::Feature& feature, const std::string& name, uint32_t place,
                        bool rewarded, std::function<void()> action) {
    if (!finishedSinceLastLook(feature))
        return false;
    addRunningString(ui_tools::localizeWithParams(rewarded
                                                      ? "IDS_TOURNAMENTS_RUNNING_STRING_FINISH_WITH_REWARD"
                                                      : "IDS_TOURNAMENTS_RUNNING_STRING_FINISH",
                                                  {{"&tournament_name", name, {}, false},
                                                   {"&place", std::to_string(place), {}, false}}),
                     std::move(action));
    return true;
}

bool leaderRunningString(const gameAPI::Feature& feature, const std::string& name,
                         std::function<void()> action) {
    const std::string leader = api::saved_ui::getCurLeader(feature);
    const std::string prev = api::saved_ui::getPrevLeader(feature);
    if (!prev.empty() && prev == leader)
        return false;
    // Another player's name is shown as written.
    addRunningString(ui_tools::localizeWithParams(
                         "IDS_TOURNAMENTS_RUNNING_STRING_LEADER",
                         {{"&player_name", leader, {}, true}, {"&tournament_name", name, {}, false}}),
                     std::move(action));
    return true;
}

bool placeMarker(const gameAPI::Feature& feature) {
    const int64_t prev = api::saved_ui::getPrevPlace(feature);
    const int64_t cur = api::saved_ui::getCurPlace(feature);
    if (prev == cur)
        return false;
    showPlaceEventsMarker(static_cast<int>(prev), static_cast<int>(cur));
    return true;
}

// State before leader, marker state before place: the finish hides the rest.
template <class Logic>
void announce(Logic& logic, bool (*stateString)(), bool (*leaderString)(), bool (*stateMarker)(),
              bool (*placeMarkerOf)()) {
    if (!stateString())
        leaderString();
    if (!stateMarker())
        placeMarkerOf();
    logic.saveStateAsPrev();
}

UIElement* image(const char* name, const char* material, const glm::vec2& pos, float scale) {
    return name ? ui_lib::image::create(name, material, pos, scale)
                : ui_lib::image::create(material, pos, scale);
}

ui_effects::Step step(const char* path, std::vector<UIAffectorsWrapper::UIAffector*> affectors) {
    ui_effects::Step result;
    result.elementPath = path;
    result.affectors = std::move(affectors);
    return result;
}

std::string placeEffectName(bool improved) {
    return std::string("EVENTS_MARKER_EFFECT_") + (improved ? "UP" : "DOWN");
}

void registerPlaceEffect(bool improved) {
    const std::string name = placeEffectName(improved);
    if (ui_effects::hasPattern(kMarkerLabel, name))
        return;
    ui_effects::EffectInfo info(kMarkerLabel, name);
    std::vector<UIAffectorsWrapper::UIAffector*> pulses;
    for (float start : {0.5f, 1.5f, 2.5f}) {
        pulses.push_back(
            new ScaleUIAffector(glm::vec2(1.0f), glm::vec2(1.4f), true, 0, false, start, start + 0.5f));
        pulses.push_back(new AlphaUIAffector(true, false, 0, start, start + 0.5f, 1.0f, 0.0f));
    }
    info.steps.push_back(step("Root.Cup", std::move(pulses)));
    const glm::vec2 offset(0.0f, improved ? 15.0f : -15.0f);
    for (const char* path : {"Root.OldValue", "Root.NewValue"})
        info.steps.push_back(step(path, {new PositionUIAffector(offset, true, 0, 1.5f, 1.8f)}));
    info.parallel = true;
    ui_effects::addPattern(info);
}

UIElement* buildPlaceMarker(int prevPlace, int curPlace) {
    const bool improved = curPlace < prevPlace;
    UIElement* root = ui_lib::empty::create("Root", {75.0f, 40.0f}, glm::vec2(0.0f));
    root->addChild(image(nullptr, "icon_ratings", {-22.0f, 1.0f}, 0.4f));
    UIElement* cup = image("Cup", "icon_ratings", {-22.0f, 1.0f}, 0.4f);
    cup->getProp<UIPImage>()->setAdditive(true);
    cup->setZOrder(3);
    cup->setAlpha(0.0f, true);
    root->addChild(cup);
    UIElement* mask = ui_lib::empty::create("Mask", {50.0f, 16.0f}, {5.0f, 1.0f});
    mask->getProp<UIPMask>()->setMaterial("_white_4x4_", false);
    root->addChild(mask);
    const ui_lib::text::Info style = markerTextStyle();
    UIElement* oldValue = ui_lib::text::create("OldValue", std::to_string(prevPlace).c_str(), {40.0f, -1.0f},
                                               style, {5.0f, 0.0f}, true);
    UIElement* newValue = ui_lib::text::create("NewValue", std::to_string(curPlace).c_str(), {40.0f, -1.0f},
                                               style, {5.0f, improved ? -15.0f : 15.0f}, true);
    for (UIElement* value : {oldValue, newValue}) {
        root->addChild(value);
        value->setMask(mask, true);
    }
    UIElement* arrow = image(nullptr, "button_icon_back", {28.0f, improved ? -1.0f : 1.0f}, 0.4f);
    UIPImage* arrowImage = arrow->getProp<UIPImage>();
    arrowImage->setRotation(improved ? 90.0f : -90.0f);
    arrowImage->setColor(improved ? 0xff00ff00u : 0xffff0000u);
    root->addChild(arrow);
    return root;
}

} // namespace

void keepPopups() {
    BeginnersTournamentPopup::registerPopup();
    ChampionsTournamentPopup::registerPopup();
    TournamentsConfirmPopup::registerPopup();
    TournamentsResultPopup::registerPopup();
    TournamentsPassPopup::registerPopup();
}

bool showStateRunningString_Beginners() {
    BeginnersTournamentsLogic* logic = BeginnersTournamentsLogic::get();
    if (!logic)
        return false;
    const uint32_t place = logic->getPlayer().place;
    return stateRunningString(
        *logic, tournamentName(TournamentType::Beginners), place,
        !BeginnersTournamentsLogic::cfg_prize(static_cast<int>(place), 0, logic->getNumber()).isEmpty(),
        nullptr);
}

bool showLeaderRunningString_Beginners() {
    BeginnersTournamentsLogic* logic = BeginnersTournamentsLogic::get();
    return logic && leaderRunningString(*logic, tournamentName(TournamentType::Beginners), nullptr);
}

bool showStateRunningString_Champions() {
    ChampionsTournamentsLogic* logic = ChampionsTournamentsLogic::get();
    if (!logic)
        return false;
    const uint32_t place = logic->getPlayer().place;
    return stateRunningString(*logic, tournamentName(TournamentType::Champions), place,
                              !ChampionsTournamentsLogic::cfg_prize(static_cast<int>(place), 0).isEmpty(),
                              &showChampionsTournamentPopup);
}

bool showLeaderRunningString_Champions() {
    ChampionsTournamentsLogic* logic = ChampionsTournamentsLogic::get();
    return logic && leaderRunningString(*logic, tournamentName(TournamentType::Champions),
                                        &showChampionsTournamentPopup);
}

bool showStateMarker_Beginners() {
    const BeginnersTournamentsLogic* logic = BeginnersTournamentsLogic::get();
    if (!logic || !finishedSinceLastLook(*logic))
        return false;
    showStateEventsMarker();
    return true;
}

bool showPlaceMarker_Beginners() {
    const BeginnersTournamentsLogic* logic = BeginnersTournamentsLogic::get();
    return logic && placeMarker(*logic);
}

bool showStateMarker_Champions() {
    const ChampionsTournamentsLogic* logic = ChampionsTournamentsLogic::get();
    if (!logic || !finishedSinceLastLook(*logic))
        return false;
    showStateEventsMarker();
    return true;
}

bool showPlaceMarker_Champions() {
    const ChampionsTournamentsLogic* logic = ChampionsTournamentsLogic::get();
    return logic && !logic->getPlayers().empty() && logic->isRunning() && placeMarker(*logic);
}

void showTournamentsChanges() {
    if (!ui_tools::getOpenedByCampaign(kOnboardingConfig, ui_tools::OpenedByCampaignParam::NewbieTournament,
                                       ui_tools::OpenedByCampaignCategory::EventsButtons))
        return;
    BeginnersTournamentsLogic* beginners = BeginnersTournamentsLogic::get();
    if (beginners && beginners->isActive(true) && beginners->isTournamentNumberSeen()) {
        announce(*beginners, &showStateRunningString_Beginners, &showLeaderRunningString_Beginners,
                 &showStateMarker_Beginners, &showPlaceMarker_Beginners);
        return;
    }
    ChampionsTournamentsLogic* champions = ChampionsTournamentsLogic::get();
    if (champions && champions->isActive(true) && champions->isStartTimestampSeen())
        announce(*champions, &showStateRunningString_Champions, &showLeaderRunningString_Champions,
                 &showStateMarker_Champions, &showPlaceMarker_Champions);
}

void showPlaceEventsMarker(int prevPlace, int curPlace) {
    const bool improved = curPlace < prevPlace;
    auto marker = std::make_shared<UIElement*>(nullptr);
    ui_events_marker::addItem(
        [marker, prevPlace, curPlace] { return *marker = buildPlaceMarker(prevPlace, curPlace); },
        [marker, improved] {
            registerPlaceEffect(improved);
            // The pattern's paths start at "Root", so it runs on the holder.
            if (*marker && (*marker)->getParent())
                ui_effects::start((*marker)->getParent(), kMarkerLabel, kMarkerLabel,
                                  placeEffectName(improved), ui_effects::getEmptyParams(), nullptr);
            return kMarkerSeconds;
        });
}

void showStateEventsMarker() {
    ui_events_marker::addItem(
        [] {
            UIElement* root = ui_lib::empty::create("Root", {20.0f, 40.0f}, glm::vec2(0.0f));
            UIElement* icon = ui_lib::image::create("icon_ratings", {5.0f, 1.0f}, 0.4f);
            icon->setAlignAndAnchor(Align::CenterLeft, Align::CenterLeft);
            root->addChild(icon);
            UIElement* text = ui_lib::text::createLocalized("IDS_TOURNAMENTS_RESULT_TITLE", {200.0f, -1.0f},
                                                            markerTextStyle(), {5.0f, 0.0f}, false);
            text->setAlignAndAnchor(Align::CenterRight, Align::CenterRight);
            root->addChild(text);
            root->setSize({icon->getSize().x * 0.4f + 13.0f + text->getSize().x, 40.0f});
            return root;
        },
        [] { return kMarkerSeconds; });
}

void showChampionsTournamentPopup() {
    const ChampionsTournamentsLogic* logic = ChampionsTournamentsLogic::get();
    if (!VANTOR_CHECK(logic != nullptr))
        return;
    if (!logic->isOutOfDate()) {
        PopupPage::show("ChampionsTournamentPopup", Page::Params(), nullptr);
        return;
    }
    ui_popup_queue::add("ChampionsTournamentPopup", ui_popup_queue::Priority(1));
    page_context::gotoPageAfterContext(page_context::PageInfo("", UniParam<1024u>()));
}

UIElement* createRewardIcon(const gameAPI::Reward& reward, bool wreath, bool locked, const glm::vec2& pos,
                            float scale) {
    if (reward.isEmpty())
        return ui_lib::image::create("icon_equip_card_bkg_crude", pos, 0.25f);
    UIElement* icon =
        ui_lib::reward::availableAt(reward, pos, 1, ui_lib::reward::LockedType::None, true, false, scale);
    if (wreath) {
        UIElement* laurel = ui_lib::wreath::create(glm::vec2(0.0f), 0xffd6a600u, false, 0, 1.32f * scale);
        laurel->setZOrder(-1);
        icon->addChild(laurel);
    }
    if (locked) {
        UIElement* lock = ui_lib::image::create("icon_lock", {0.0f, -5.0f}, 2.8f * scale);
        lock->setZOrder(4);
        icon->addChild(lock);
        icon->setAlpha(0.7f, true);
    }
    return icon;
}

UIElement* createRewardIcon(const gameAPI::RewardItem& item, bool wreath, bool locked, const glm::vec2& pos,
                            float scale) {
    gameAPI::Reward reward;
    reward.addItem(item, false);
    return createRewardIcon(reward, wreath, locked, pos, scale);
}

} // namespace tournaments_logic::ui::lib
