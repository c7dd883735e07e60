#include "sources/Features/CampaignFaction/UI/CampaignFactionMainPopup.h"

#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLayout.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonApi/Rewards/RewardItem.h"
#include "sources/Context/Protocol/Proto/video.pb.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/CampaignFaction/Api/CampaignFaction.h"
#include "sources/Features/CampaignFaction/UI/CampaignFactionSlidesPopup.h"
#include "sources/Features/CampaignFaction/UI/campaign_faction_tools.h"
#include "sources/Features/RewardsLogic/UI/RewardPopup.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Features/VideoAds/Api/video_ads_protocol.h"
#include "sources/Features/VideoAds/Logics/RewardedLogics.h"
#include "sources/Features/VideoAds/UI/video_ads_ui_lib.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_progress_bar.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "sources/Tools/UI/resource_tool.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/api_tools.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace campaign_faction::ui {

namespace {

using Align = UIElement::Align;
using Missions = api::CampaignFactionMissions;
using Reinforcements = api::CampaignFactionReinforcements;
using Operations = api::CampaignFactionMilitaryOperations;
using Resource = gameAPI::resource::Type;

constexpr std::array<glm::vec2, 4> kCardPositions{
    {{-380.0f, -138.0f}, {-256.0f, -138.0f}, {-380.0f, 45.0f}, {-256.0f, 45.0f}}};
constexpr float kCardScale = 0.4f;
constexpr uint32_t kPaperLine = 0xFFD7C4A3u;

// The hire video's answer belongs to the feature: the rent and its record
// happen whatever became of the popup that started it, so the answer is held
// here, not only by the popup, until it arrives or the next video replaces it.
std::shared_ptr<CampaignFactionMainPopup::HireCallback>& pendingHire() {
    static std::shared_ptr<CampaignFactionMainPopup::HireCallback> callback;
    return callback;
}

ui_lib::text::Info textStyle(Font::Name font, Font::Size size, uint32_t color = 0xFFFFFFFFu) {
    ui_lib::text::Info style;
    style.font = font;
    style.size = size;
    style.color = color;
    return style;
}

UIElement* add(UIElement* parent, UIElement* child) {
    parent->addChild(child);
    return child;
}

UIElement* row(const char* name, const glm::vec2& pos) {
    UIElement* elem = ui_lib::empty::create(name, glm::vec2(10.0f), pos);
    UIPLayout* layout = elem->getProp<UIPLayout>();
    layout->setMode(UIPLayout::Row);
    layout->setFitToContent(true);
    elem->setAlignAndAnchor(Align::Center, Align::Center);
    return elem;
}

gameAPI::Unit::Faction currentFaction() {
    return gameAPI::Unit::Faction(api::CampaignFaction::getCurrentFaction());
}

Missions* currentMissions() {
    return Missions::get(api::CampaignFaction::getCurrentFaction());
}

void greyOut(UIElement* button) {
    button->setSaturation(0.0f, true);
    button->getProp<UIPButton>()->setClickCallback(nullptr);
}

} // namespace

void registerMainPopup() {
    static PopupCreator<CampaignFactionMainPopup> campaignFactionMainPopup{
        CampaignFactionMainPopup::getPageName(), {2, 2}};
}

std::vector<uint32_t> CampaignFactionMainPopup::getOpponentNumbers(const Missions& missions) {
    const std::vector<Missions::MissionInfo>& known = missions.getMissions();
    const uint32_t level = missions.getLevel();
    const auto found = std::find_if(known.begin(), known.end(), [level](const Missions::MissionInfo& info) {
        return info.number == level;
    });
    const size_t position = size_t(found - known.begin());
    std::vector<uint32_t> numbers;
    if (found != known.end()) {
        numbers.push_back(level);
        const size_t last = std::min(known.size() - 1, position + Missions::getMaxNextMissions());
        for (size_t i = position + 1; i <= last; ++i)
            numbers.push_back(known[i].number);
    }
    const size_t first =
        position > Missions::getMaxPreviousMissions() ? position - Missions::getMaxPreviousMissions() : 0;
    for (size_t i = position; i > first; --i)
        numbers.push_back(known[i - 1].number);
    std::sort(numbers.begin(), numbers.end(), std::greater<>());
    return numbers;
}

bool CampaignFactionMainPopup::hasReplayButton(const Missions& missions, uint32_t number) {
    const uint32_t level = missions.getLevel();
    if (number + 1 == level)
        return true;
    const std::vector<Missions::MissionInfo>& known = missions.getMissions();
    return !known.empty() && level > known.back().number && number == missions.getCurrentMissionNumber();
}

CampaignFactionMainPopup::~CampaignFactionMainPopup() {
    mOpponentTimers.clear();
    mHireVideoCallback.reset();
    mCardTimers.clear();
}

UIElement* CampaignFactionMainPopup::getCollectEffectTarget(const gameAPI::RewardItem& item,
                                                            const std::string& tag) {
    if (item.getType() == gameAPI::RewardItem::Type::Resource && getRoot()) {
        const String path("Screen.Header.HaveResourcesPanel.%s.Icon",
                          gameAPI::resource::typeToString(item.getResource().type));
        if (UIElement* icon = getRoot()->getChildByPath(path.data()))
            return icon;
    }
    return PopupPage::getCollectEffectTarget(item, tag);
}

void CampaignFactionMainPopup::onPopupClosed(const std::string& name, const Params&) {
    if (name == "DownloadPopup")
        CampaignFactionSlidesPopup::show(false, this);
}

// ---- Building

void CampaignFactionMainPopup::_onShow() {
    PopupPage::_onShow();
    ui_tools::clearParents();
    UIElement* screen = add(getRoot(), ui_lib::empty::create("Screen", glm::vec2(10.0f), glm::vec2(0.0f)));
    screen->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::ParentSize, true);
    lib::createHeader(screen, "IDS_CAMPAIGN_FACTION_MAIN_TITLE",
                      {{"&name", localization_tool::getLocalizedName(currentFaction(), 0), {}, false}},
                      {Resource::Gold, Resource::Chevron}, [alive = getLivenessToken(), this] {
                          if (!alive.expired())
                              _close();
                      });

    UIElement* skin = add(screen, ui_lib::skin::create({952.0f, 577.0f}, {0.0f, 30.0f}, 2));
    UIElement* paper = add(skin, ui_lib::paper::createInPopup(skin));
    add(paper, ui_lib::line::create({2.0f, 501.0f}, {-177.0f, -2.0f}, kPaperLine, 1.0f));
    add(paper, ui_lib::empty::create("Cards", glm::vec2(10.0f), glm::vec2(0.0f)))
        ->setAlignAndAnchor(Align::Center, Align::Center);
    UIElement* opponents = add(paper, ui_lib::empty::create("Opponents", glm::vec2(10.0f), glm::vec2(0.0f)));
    opponents->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::ParentSize, true);
    add(paper,
        ui_lib::text::createLocalized("IDS_CAMPAIGN_FACTION_MAIN_REINFORCEMENT", {400.0f, -1.0f},
                                      textStyle(Font::Name::TahomaRegular, Font::Size::S17, 0xFF000000u),
                                      {-318.0f, -239.0f}, true));

    _createCards();
    _createOpponents();
    regEvent<game_event::Id::ReinforcementsRented>([this] { _createCards(); });
    regEvent<game_event::Id::ReinforcementRentEnded>([this](int) { _createCards(); });
    if (api::CampaignFaction* feature = api::CampaignFaction::get())
        feature->saveUpdateTimestamp();
}

void CampaignFactionMainPopup::_createCards() {
    UIElement* cards = getRoot()->getChildByPath("Screen.Skin.Paper.Cards");
    if (!cards)
        return;
    cards->removeAllChildren(true);
    mCardTimers.clear();
    const Reinforcements* reinforcements = Reinforcements::get(Reinforcements::kCurrentFaction);
    if (reinforcements) {
        const Reinforcements::List offered = reinforcements->getOfferedReinforcements();
        for (size_t i = 0; i < offered.size() && i < kCardPositions.size(); ++i)
            cards->addChild(_createCard(*offered[i], kCardPositions[i]));
    }
    const bool renting = reinforcements && reinforcements->hasRentedReinforcements();
    add(cards,
        ui_lib::text::createLocalized("IDS_CAMPAIGN_FACTION_REINFORCEMENTS_BEFORE_HIRE", {240.0f, 50.0f},
                                      textStyle(Font::Name::TahomaBold, Font::Size::S17, 0xFF000000u),
                                      {-318.0f, renting ? 180.0f : 161.0f}, true));
    if (renting) {
        add(cards, ui_lib::text::createLocalized(
                       "IDS_CAMPAIGN_FACTION_REINFORCEMENTS_AFTER_HIRE", {240.0f, -1.0f},
                       textStyle(Font::Name::TahomaBold, Font::Size::S22, 0xFF282014u), {-318.0f, 221.0f}, true));
        return;
    }
    UIElement* hire =
        add(cards, ui_lib::button::create("HireButton", ui_lib::button::Type::Normal,
                                          ui_lib::button::Color::Color1, nullptr, {-318.0f, 221.0f}));
    UIElement* content = add(hire, row("Content", glm::vec2(0.0f)));
    add(content, ui_lib::text::createLocalized("IDS_CAMPAIGN_FACTION_REINFORCEMENTS_HIRE", {200.0f, -1.0f},
                                               textStyle(Font::Name::TahomaBold, Font::Size::S22),
                                               glm::vec2(0.0f), false));
    add(content, ui_lib::empty::create(glm::vec2(10.0f), glm::vec2(0.0f)));
    add(content, ui_lib::image::create("icon_video", glm::vec2(0.0f)));
    _armHireButton(hire);
}

namespace {

bool canHire() {
    const Missions* missions = currentMissions();
    const video_ads::api::VYXAdsLogic* ads = video_ads::api::VYXAdsLogic::get();
    return missions && !missions->getRentVideoId().empty() && ads &&
           ads->getShowState(video_ads::api::VYXAdsLogic::AdsType::AirborneReinforcements) ==
               video_ads::api::VYXAdsLogic::kCanShow;
}

} // namespace

void CampaignFactionMainPopup::_armHireButton(UIElement* button) {
    if (!canHire()) {
        greyOut(button);
        return;
    }
    button->setSaturation(1.0f, true);
    button->getProp<UIPButton>()->setClickCallback([this] { _onStartWatchHireVideo(); });
}

UIElement* CampaignFactionMainPopup::_createCard(const Reinforcements::Reinforcement& reinforcement,
                                                 const glm::vec2& pos) {
    const uint32_t uid = reinforcement.getUid();
    UIElement* card = units_logic::ui::lib::card(&reinforcement.getUnit(), true, kCardScale, glm::vec2(0.0f));
    UIElement* holder = ui_lib::empty::create(String("%u", uid).data(), card->getSize(), pos);
    holder->setAlignAndAnchor(Align::Center, Align::Center);
    holder->addChild(card);
    // A copy: the next reload of the reinforcements frees the record.
    holder->getProp<UIPButton>()->setClickCallback(
        [info = ReinforcementInfoParam{reinforcement.getEquippedUnit(), reinforcement.getName()}] {
            _openReinforcementInfo(info);
        });
    if (reinforcement.getRentEnd() <= api_tools::getServerTime())
        return holder;
    add(holder, ui_lib::image::create("Marker", "academy_marker_donor", {6.0f, -6.0f}))->setZOrder(10);
    UIElement* time = add(holder, row("Time", {0.0f, 93.0f}));
    add(time, ui_lib::image::create("icon_time", glm::vec2(0.0f), 0.8f));
    UIElement* text = add(time, ui_lib::text::create("Text", "", {200.0f, -1.0f},
                                                     textStyle(Font::Name::TahomaBold, Font::Size::S17),
                                                     glm::vec2(0.0f), false));
    add(time, ui_lib::empty::create(glm::vec2(5.0f), glm::vec2(0.0f)));
    const gameAPI::Unit::Name name = reinforcement.getName();
    auto refresh = [text, name] {
        const Reinforcements* current = Reinforcements::get(Reinforcements::kCurrentFaction);
        const Reinforcements::Reinforcement* rented =
            current ? current->getRentedReinforcement(name) : nullptr;
        if (!rented)
            return;
        const int64_t left = std::max<int64_t>(rented->getRentEnd() - api_tools::getServerTime(), 0);
        text->getProp<UIPText>()->setText(ui_tools::timeToShortString(left, false).data());
    };
    refresh();
    lib::addSecondTimer(mCardTimers, refresh);
    return holder;
}

void CampaignFactionMainPopup::_openReinforcementInfo(const ReinforcementInfoParam& info) {
    PopupPage::show("CampaignFactionReinforcementInfoPopup", Params(info), nullptr);
}

// ---- Hiring

void CampaignFactionMainPopup::_onStartWatchHireVideo() {
    const Missions* missions = currentMissions();
    video_ads::api::VYXAdsLogic* ads = video_ads::api::VYXAdsLogic::get();
    if (!canHire() || !missions || !ads)
        return;
    const std::string videoId = missions->getRentVideoId();
    const uint32_t faction = api::CampaignFaction::getCurrentFaction();
    mHireVideoCallback = std::make_shared<HireCallback>([alive = getLivenessToken(), this, videoId,
                                                         faction](bool success, float revenue) {
        if (success) {
            if (Reinforcements* reinforcements = Reinforcements::get(faction))
                reinforcements->rent(videoId);
            video_ads::api::protocol::action_saveVideoRevenue(proto_vantor::VideoType(kVideoType), revenue);
        } else if (!alive.expired()) {
            if (UIElement* hire = getRoot()->getChildByPath("Screen.Skin.Paper.Cards.HireButton"))
                _armHireButton(hire);
        }
        pendingHire().reset();
    });
    pendingHire() = mHireVideoCallback;
    if (ads->showVideoAd(mHireVideoCallback))
        video_ads::api::protocol::action_startVideo(proto_vantor::VideoType(kVideoType));
}

// ---- Opponents

void CampaignFactionMainPopup::_createOpponents() {
    UIElement* opponents = getRoot()->getChildByPath("Screen.Skin.Paper.Opponents");
    if (!opponents)
        return;
    opponents->removeAllChildren(true);
    mOpponentTimers.clear();
    UIElement* scroller = nullptr;
    if (UIElement* operation = _createOperation()) {
        opponents->addChild(operation);
        operation->setPos({140.0f, 54.0f});
        operation->setAlignAndAnchor(Align::TopCenter, Align::TopCenter);
        scroller = ui_lib::scroller::createVertical("Scroller", {641.0f, 373.0f}, {140.0f, 144.0f});
    } else {
        const ui_lib::text::Info caption = textStyle(Font::Name::TahomaRegular, Font::Size::S17, 0xFF000000u);
        const std::pair<const char*, float> columns[] = {{"IDS_CAMPAIGN_FACTION_MAIN_COL_LEVEL", -117.0f},
                                                         {"IDS_CAMPAIGN_FACTION_MAIN_COL_POWER", 16.0f},
                                                         {"IDS_CAMPAIGN_FACTION_MAIN_COL_REWARD", 175.0f}};
        for (const auto& [key, x] : columns)
            add(opponents, ui_lib::text::createLocalized(key, {400.0f, -1.0f}, caption, {x, -239.0f}, false))
                ->setAnchor(Align::CenterLeft);
        scroller = ui_lib::scroller::createVertical("Scroller", {641.0f, 463.0f}, {140.0f, 54.0f});
    }
    opponents->addChild(scroller);
    scroller->setAlignAndAnchor(Align::TopCenter, Align::TopCenter);

    const Missions* missions = currentMissions();
    if (!missions)
        return;
    UIPScroller* list = scroller->getProp<UIPScroller>();
    UIElement* centred = nullptr;
    for (uint32_t number : getOpponentNumbers(*missions)) {
        UIElement* opponent = _createOpponent(number);
        list->addElement(opponent);
        if (number == missions->getLevel())
            centred = opponent;
    }
    list->arrangeItems({0.0f, 2.0f}, false);
    if (centred)
        list->scrollTo(centred->getPos() + centred->getSize() * 0.5f - scroller->getSize() * 0.5f);
}

UIElement* CampaignFactionMainPopup::_createOpponent(uint32_t number) {
    const Missions* missions = currentMissions();
    const Missions::MissionInfo* info = missions->getMissionInfo(number);
    const uint32_t state = missions->getMissionState(number);
    UIElement* item =
        ui_lib::text_area::create2(String("%u", number).data(), {601.0f, 87.0f}, glm::vec2(0.0f));
    item->setAlignAndAnchor(Align::TopLeft, Align::TopLeft);
    const ui_lib::text::Info dark = textStyle(Font::Name::TahomaBold, Font::Size::S20, 0xFF282014u);

    UIElement* level =
        add(item, ui_lib::image::create("Level", "campaign_faction_level_icon", {-263.0f, 0.0f}));
    add(level,
        ui_lib::text::createLocalized("IDS_COMMON_LEVEL", {{"&level", std::to_string(number), {}, false}},
                                      {80.0f, -1.0f}, dark, {26.0f, 0.0f}, false))
        ->setAnchor(Align::CenterLeft);
    UIElement* power =
        add(item, ui_lib::image::create("Power", "campaign_faction_power_icon", {-129.0f, 0.0f}));
    add(power, ui_lib::text::create(ui_tools::numberToString(info ? info->power : 0u, true).data(),
                                    {70.0f, -1.0f}, dark, {24.0f, 0.0f}, false))
        ->setAnchor(Align::CenterLeft);
    add(item, ui_lib::line::create({2.0f, 61.0f}, {-30.0f, -3.0f}, 0xFFE5DFCFu, 1.0f));
    UIElement* wreath = add(item, ui_lib::image::create("Reward", "icon_wreath", {28.0f, -1.0f}, 0.3f));
    wreath->getProp<UIPImage>()->setColor(0xFFD2C394u);
    wreath->setZOrder(1);
    UIElement* chevron =
        add(wreath, ui_lib::resources::createCard(Resource::Chevron, 0, glm::vec2(0.0f), 0.2f));
    chevron->getProp<UIPHint>()->setContent(ui_lib::resources::hintFactory(Resource::Chevron), 3,
                                            glm::vec2(0.0f), glm::vec2(0.0f));
    const uint64_t chevrons = info ? info->getReward().getResources().getAmount(Resource::Chevron) : 0;
    add(item,
        ui_lib::text::create(std::to_string(chevrons).c_str(), {200.0f, -1.0f}, dark, {68.0f, 0.0f}, false))
        ->setAnchor(Align::CenterLeft);

    if (state == 0) {
        add(item, ui_lib::image::create("Lock", "icon_lock", {213.0f, 2.0f}))
            ->getProp<UIPImage>()
            ->setColor(0xFF282014u);
    } else if (state == 1) {
        add(item, ui_lib::button::create("Button", ui_lib::button::Type::Small, ui_lib::button::Color::Color0,
                                         "IDS_CAMPAIGN_FACTION_MAIN_BTN_ATTACK",
                                         [this, number] { _attackMission(number); }, {213.0f, -2.0f}));
    } else if (hasReplayButton(*missions, number)) {
        UIElement* gradient =
            add(item, ui_lib::image::create("Gradient", "campaign_faction_item_gradient", {0.0f, -3.0f}));
        gradient->getProp<UIPImage>()->setColor(0xFF65FF82u);
        gradient->setZOrder(1);
        UIElement* button = add(
            item, ui_lib::button::create("Button", ui_lib::button::Type::Small, ui_lib::button::Color::Color2,
                                         [this, number] { _attackMission(number); }, {213.0f, -2.0f}));
        if (missions->isAttackAvailable()) {
            ui_lib::button::setText("IDS_CAMPAIGN_FACTION_MAIN_BTN_ATTACK", Font::Size::S22, button, 1);
        } else {
            button->setDisabled(true, true);
            button->setSaturation(0.0f, true);
            UIElement* countdown = add(button, row("Countdown", glm::vec2(0.0f)));
            add(countdown, ui_lib::image::create("icon_clock_blue", glm::vec2(0.0f), 0.6f));
            add(countdown, ui_lib::empty::create(glm::vec2(3.0f), glm::vec2(0.0f)));
            add(countdown, lib::createFactionCountdown(int(api::CampaignFaction::getCurrentFaction()),
                                                       glm::vec2(0.0f), mOpponentTimers));
        }
    }
    item->setAlpha(state == 0 ? 0.5f : 1.0f, true);
    return item;
}

void CampaignFactionMainPopup::_attackMission(uint32_t number) {
    Missions* missions = currentMissions();
    api::CampaignFaction* feature = api::CampaignFaction::get();
    if (!missions || !feature)
        return;
    if (!missions->canAttackMission(number)) {
        resource_tool::showNotEnoughtWarning(missions->getAttackPrice(number));
        return;
    }
    feature->resetLevelUpQuestEvent();
    PopupPage::show("CampaignFactionBriefingPopup", Params(unsigned(number)), nullptr);
}

// ---- Military operation

UIElement* CampaignFactionMainPopup::_createOperation() {
    Operations* operations = Operations::get();
    if (!operations)
        return nullptr;
    const Operations::Type type = operations->getCurrentOperation(currentFaction());
    if (type == Operations::Type::Num)
        return nullptr;
    uint32_t opened = 0;
    uint32_t total = 0;
    operations->getProgress(type, opened, total);
    const bool complete = opened >= total;

    UIElement* block = ui_lib::text_area::create2("Operation", {617.0f, 87.0f}, glm::vec2(0.0f));
    UIElement* gradient =
        add(block, ui_lib::image::create("Gradient", "campaign_faction_item_gradient", {0.0f, -3.0f}));
    gradient->getProp<UIPImage>()->setColor(0x00FFD24Au);
    gradient->setZOrder(1);
    gradient->setSize({gradient->getSize().x, block->getSize().y});
    // The caption titles the block from above its top; the name and the bar
    // stand from its left edge, left of the divider before the button.
    add(block, ui_lib::text::createLocalized(
                   "IDS_CAMPAIGN_FACTION_MILITARY_OPERATION", {400.0f, -1.0f},
                   textStyle(Font::Name::TahomaRegular, Font::Size::S17, 0xFF000000u), {0.0f, -24.0f}, true))
        ->setAlign(Align::TopCenter);
    add(block, ui_lib::text::createLocalized("Name", getMilitaryOperationKey(type), {400.0f, -1.0f},
                                             textStyle(Font::Name::TahomaBold, Font::Size::S20, 0x006A512Bu),
                                             {20.0f, -19.0f}, false))
        ->setAlignAndAnchor(Align::CenterLeft, Align::CenterLeft);
    UIElement* bar = add(block, ui_lib::progress_bar::create("Bar", ui_lib::progress_bar::Type(0),
                                                             ui_lib::progress_bar::Color(complete ? 3 : 2),
                                                             {412.0f, 23.0f}, {20.0f, 15.0f}, true, false));
    bar->setAlignAndAnchor(Align::CenterLeft, Align::CenterLeft);
    ui_lib::progress_bar::setValueWithIcon("button_icon_slides", opened, total, bar);
    if (UIElement* image = bar->getChildByPath("_content.Image"))
        image->setPos({16.0f, 2.0f});
    add(block, ui_lib::line::create({2.0f, 61.0f}, {143.0f, -1.0f}, 0x00D0BB8Au, 1.0f));

    if (operations->isCollected(type)) {
        if (operations->isViewed(type))
            return block;
        UIElement* view =
            add(block, ui_lib::button::create("View", ui_lib::button::Type::Wide256x126,
                                              ui_lib::button::Color::Color0,
                                              [this, type] {
                                                  if (Operations* current = Operations::get();
                                                      current && current->markViewed(type))
                                                      _createOpponents();
                                                  CampaignFactionSlidesPopup::setOperation(type);
                                                  CampaignFactionSlidesPopup::show(true, this);
                                              },
                                              {223.0f, -1.0f}));
        UIPNotification::setVisible(add(view, UIPNotification::create({63.0f, -31.0f}, 0.6f)), true);
        UIElement* column = add(view, ui_lib::empty::create("Content", glm::vec2(10.0f), glm::vec2(0.0f)));
        column->getProp<UIPLayout>()->setMode(UIPLayout::Column);
        column->getProp<UIPLayout>()->setFitToContent(true);
        column->setAlignAndAnchor(Align::Center, Align::Center);
        add(column, ui_lib::image::create("button_icon_slides", glm::vec2(0.0f)));
        add(column, ui_lib::text::createLocalized("IDS_COMMON_BUTTON_VIEW", {120.0f, -1.0f},
                                                  textStyle(Font::Name::TahomaBold, Font::Size::S17),
                                                  glm::vec2(0.0f), false));
        return block;
    }

    UIElement* wreath = add(block, ui_lib::image::create("Reward", "icon_wreath", {223.0f, -1.0f}, 0.34f));
    wreath->getProp<UIPImage>()->setColor(0xFFD2C394u);
    wreath->setZOrder(1);
    const gameAPI::Reward reward = Operations::getOperationReward();
    if (reward.isEmpty())
        return block;
    const gameAPI::RewardItem& first = reward.getItems().front();
    UIElement* card =
        add(wreath, ui_lib::resources::createCard(first.getResource().type, first.getResource().amount,
                                                  glm::vec2(0.0f), 0.24f));
    if (!complete) {
        card->getProp<UIPHint>()->setContent(ui_lib::resources::hintFactory(first.getResource().type), 0,
                                             glm::vec2(0.0f), glm::vec2(0.0f));
        return block;
    }
    UIPNotification::setVisible(add(card, UIPNotification::create({30.0f, -30.0f}, 0.6f)), true);
    card->getProp<UIPButton>()->setClickCallback([this, type, reward] {
        Operations* current = Operations::get();
        if (!current || !current->collect(type, currentFaction()))
            return;
        _createOpponents();
        PopupPage::show("RewardPopup", Params(reward), nullptr);
    });
    return block;
}

// ---- Effects

void CampaignFactionMainPopup::_initShowUIEffect() {
    _createUIEffect("OpenPopup",
                    {{"Screen.Header.Line", {0.0f, 50.0f}},
                     {"Screen.Header.HaveResourcesPanel", {0.0f, 50.0f}},
                     {"Screen.Header.HelpBtn", {0.0f, 50.0f}},
                     {"Screen.Header.CloseBtn", {0.0f, 50.0f}},
                     {"Screen.Skin", {-100.0f, 0.0f}, true}},
                    nullptr, 0.3f);
}

void CampaignFactionMainPopup::_initHideUIEffect() {
    _createUIEffect("HidePopup", {{"Screen.Header.Line", {0.0f, -50.0f}},
                                  {"Screen.Header.HaveResourcesPanel", {0.0f, -50.0f}},
                                  {"Screen.Header.HelpBtn", {0.0f, -50.0f}},
                                  {"Screen.Header.CloseBtn", {0.0f, -50.0f}},
                                  {"Screen.Skin", {100.0f, 0.0f}}});
}

void CampaignFactionMainPopup::_onShowAnimFinished() {
    video_ads::ui::lib::tryShowMegaForceAd(false, nullptr, false);
}

} // namespace campaign_faction::ui
