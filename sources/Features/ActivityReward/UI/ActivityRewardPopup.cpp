#include "sources/Features/ActivityReward/UI/ActivityRewardPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPLayout.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonUI/HelpPopup.h"
#include "sources/Features/ActivityReward/Api/ActivityReward.h"
#include "sources/Features/ActivityReward/UI/ActivityRewardBonusPopup.h"
#include "sources/Features/ActivityReward/UI/activity_reward_ui_lib.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/requests_ui_indicator.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/VantorTimer.h"

#include <string>
#include <utility>

namespace activity_reward::ui {
namespace {

using api::ActivityReward;
namespace button = ui_lib::button;

constexpr uint32_t kSeparatorColor = 0xFFD7C4A3u;

void openBonusPopup() {
    PopupPage::show(ActivityRewardBonusPopup::getPageName(), nullptr);
}

// A row laid out left to right, as wide as its content.
UIElement* createRow(const char* name, const glm::vec2& pos) {
    UIElement* row = ui_lib::empty::create(name, {10.0f, 10.0f}, pos);
    UIPLayout* layout = row->getProp<UIPLayout>();
    layout->setMode(UIPLayout::Row);
    layout->setFitToContent(true);
    return row;
}

void showReward(const gameAPI::Reward& reward) {
    if (!reward.isEmpty())
        PopupPage::show("RewardPopup", Page::Params(UniParam<1024u>(reward)), nullptr);
}

} // namespace

void registerPopups() {
    static PopupCreator<ActivityRewardPopup> activityRewardPopup(ActivityRewardPopup::getPageName());
    registerBonusPopup();
}

void ActivityRewardPopup::_onShow() {
    PopupPage::_onShow();
    UIElement* root = getRoot();
    UIElement* screen = ui_lib::empty::create("Screen", {10.0f, 10.0f}, glm::vec2(0.0f));
    screen->setZOrder(10);
    // Mode 4 follows the parent, so the screen joins the root first.
    root->addChild(screen);
    screen->getProp<UIPScreenResizable>()->setMode(4, true);

    UIElement* close = button::createIcon("CloseBtn", button::Color::Color7, "button_icon_close_2",
                                          [this] { _close(); }, {34.0f, 32.0f}, false);
    ui_tools::setAlign(close, 2);
    screen->addChild(close);
    UIElement* help = button::createIcon("HelpBtn", button::Color::Color5, "button_icon_help",
                                         [] {
                                             HelpPopup::PopupParam param;
                                             param.title = "IDS_DAILY_SUPPLY_HELP_TITLE";
                                             param.text = "IDS_DAILY_SUPPLY_HELP_TEXT";
                                             PopupPage::show(HelpPopup::getPageName(),
                                                             Page::Params(UniParam<1024u>(param)), nullptr);
                                         },
                                         {93.0f, 32.0f}, false);
    ui_tools::setAlign(help, 2);
    screen->addChild(help);
    UIElement* line = ui_lib::line::create("Line", {10.0f, 40.0f}, {10.0f, 12.0f}, 0xFF000000u, 0.5f);
    ui_tools::setAlign(line, 0);
    ui_tools::setAnchor(line, 0);
    line->getProp<UIPScreenResizable>()->setCallback(
        [line, root](UIElement*) { line->setSize({root->getSize().x - 139.0f, 40.0f}); }, true);
    screen->addChild(line);
    UIElement* title = ui_lib::text::createLocalized(
        "Title", "IDS_DAILY_SUPPLY_MAIN_TITLE", {800.0f, -1.0f},
        ui_lib::text::style(Font::Name::PobedaBold, Font::Size::S30, 0xFFEEDCB9u), {0.0f, 36.0f}, true);
    title->setZOrder(4);
    ui_tools::setAlign(title, 1);
    screen->addChild(title);
    screen->addChild(ui_lib::empty::create("Content", {10.0f, 10.0f}, glm::vec2(0.0f)));

    regEvent(ActivityReward::kChangedEvent, [this](void*) { _onActivityRewardChanged(); });
    const ActivityReward* feature = ActivityReward::get();
    mShownNextDayTime = feature ? feature->getNextDayTime() : 0;
    _content();
}

void ActivityRewardPopup::_keepTicking(std::function<void()> tick) {
    tick();
    auto owner = std::make_shared<Timer::Owner>();
    *owner = VantorTimer::create(std::move(tick), true, "ActivityRewardText", 1.0f);
    mTimers.push_back(std::move(owner));
}

void ActivityRewardPopup::_content() {
    mTimers.clear();
    UIElement* content = getRoot()->getChildByPath("Screen.Content");
    const ActivityReward* feature = ActivityReward::get();
    if (!content || !feature)
        return;
    content->removeAllChildren(true);

    UIElement* skin = ui_lib::skin::create({952.0f, 536.0f}, {0.0f, 35.0f}, 2);
    content->addChild(skin);
    ui_lib::text::Info light = ui_lib::text::style(Font::Name::TahomaRegular, Font::Size::S17, 0xFFFFFFFFu);
    light.shadow = true;
    light.shadowOffset = {0.0f, 2.0f};
    UIElement* nextDay = ui_lib::text::createLocalized("NextDay", "IDS_DAILY_SUPPLY_MAIN_NEXT_DAY", {800.0f, -1.0f},
                                                       light, {0.0f, -15.0f}, true);
    ui_tools::setAlign(nextDay, 1);
    skin->addChild(nextDay);
    _keepTicking([nextDay] {
        const ActivityReward* live = ActivityReward::get();
        const uint32_t left = live ? live->getTimeToNextDay() : 0;
        nextDay->getProp<UIPLocalizable>()->setKeyAndParams(
            "IDS_DAILY_SUPPLY_MAIN_NEXT_DAY", {{"&time", ui_tools::timeToShortString(left, false).data(), {}, false}});
    });
    _createMainButton(skin);

    UIElement* paper = ui_lib::paper::createInPopupWithBottom(skin);
    skin->addChild(paper);
    for (int i = 0; i < feature->getItemsCount(); ++i) {
        const float x = -366.0f + 147.0f * float(i);
        paper->addChild(_createItem(i, false, {x, -100.0f}));
        paper->addChild(_createItem(i, true, {x, 99.0f}));
    }

    if (feature->getNextDayTime() != mShownNextDayTime) {
        // The day was renewed behind the popup: show that the cards changed.
        mShownNextDayTime = feature->getNextDayTime();
        requests_ui_indicator::start(paper, 0.0f, false, true);
        auto owner = std::make_shared<Timer::Owner>();
        *owner = VantorTimer::create([] { requests_ui_indicator::stop(); }, false, "ActivityRewardRenewal", 1.0f);
        mTimers.push_back(std::move(owner));
    }
}

void ActivityRewardPopup::_createMainButton(UIElement* skin) {
    const ActivityReward* feature = ActivityReward::get();
    const glm::vec2 pos{0.0f, 210.0f};
    if (feature->isBonusPurchased()) {
        const bool left = feature->hasUncollectedRewards();
        UIElement* collectAll =
            button::create("MainBtn", button::Type::Normal, left ? button::Color::Color0 : button::Color::Color4,
                           "IDS_MAIL_LIST_COLLECT_ALL",
                           left ? button::Callback([this] { _onCollectAll(); }) : button::Callback([] {}), pos);
        collectAll->setDisabled(!left, true);
        skin->addChild(collectAll);
        return;
    }
    UIElement* main = button::create("MainBtn", button::Type::Normal, button::Color::Color2,
                                     "IDS_DAILY_SUPPLY_MAIN_BUY_BONUS", &openBonusPopup, pos);
    skin->addChild(main);
    if (!feature->isDiscountActive())
        return;
    UIElement* banner = ui_lib::image::create("Banner", "profit_banner", {127.0f, -18.0f});
    banner->setZOrder(10);
    main->addChild(banner);
    UIElement* text = ui_lib::text::create(
        "Text", "", {130.0f, -1.0f},
        ui_lib::text::style(Font::Name::TahomaBold, Font::Size::S20, 0xFFEEDCB9u), {0.0f, -6.0f}, true);
    banner->addChild(text);
    const int32_t value = feature->getDiscountValue();
    _keepTicking([text, value] {
        const ActivityReward* live = ActivityReward::get();
        const uint32_t left = live ? live->getDiscountTimeLeft() : 0;
        text->getProp<UIPText>()->setText(
            String("-%d<sz:16>%%</sz> %s", value, ui_tools::timeToShortString(left, false).data()).data());
    });
}

UIElement* ActivityRewardPopup::_createItem(int index, bool bonus, const glm::vec2& pos) {
    const ActivityReward* feature = ActivityReward::get();
    UIElement* card = lib::createItem(feature->getReward(index, bonus), pos, bonus);
    const glm::vec2 below{0.0f, 62.0f};
    auto addCollectButton = [card, below](button::Callback tap) {
        UIElement* collect = button::create("CollectBtn", button::Type::Small, button::Color::Color0,
                                            "IDS_COMMON_BUTTON_COLLECT", std::move(tap), below);
        collect->scaleToSize(collect->getSize() * 0.9f, true);
        card->addChild(collect);
    };
    if (feature->canCollectReward(index, bonus)) {
        addCollectButton([this, index, bonus] { _onCollect(index, bonus); });
    } else if (bonus && !feature->isBonusPurchased()) {
        addCollectButton(&openBonusPopup);
    } else if (!feature->isRewardCollected(index, bonus) && index == feature->getCurrentItemIndex()) {
        UIElement* row = createRow("Clock", below);
        row->addChild(ui_lib::image::create("time_icon", glm::vec2(0.0f), 0.8f));
        row->addChild(ui_lib::empty::create({5.0f, 10.0f}, glm::vec2(0.0f)));
        UIElement* text =
            ui_lib::text::create("Time", "", {100.0f, -1.0f},
                                 ui_lib::text::style(Font::Name::TahomaBold, Font::Size::S17, 0xFF000000u),
                                 glm::vec2(0.0f), false);
        row->addChild(text);
        card->addChild(row);
        _keepTicking([text] {
            const ActivityReward* live = ActivityReward::get();
            const uint32_t left = live ? live->getTimeToCollect(live->getCurrentItemIndex()) : 0;
            text->getProp<UIPText>()->setText(ui_tools::timeToShortString(left, false).data());
        });
    }
    if (index > 0)
        card->addChild(ui_lib::line::create("Separator", {2.0f, 182.0f}, {-73.0f, 0.0f}, kSeparatorColor, 1.0f));
    return card;
}

void ActivityRewardPopup::_onCollect(int index, bool bonus) {
    ActivityReward* feature = ActivityReward::get();
    if (!feature || !feature->canCollectReward(index, bonus))
        return;
    const gameAPI::Reward reward = feature->getReward(index, bonus);
    feature->collectReward(index, bonus);
    showReward(reward);
}

void ActivityRewardPopup::_onCollectAll() {
    ActivityReward* feature = ActivityReward::get();
    if (!feature)
        return;
    gameAPI::Reward sum;
    for (int i = 0; i < feature->getItemsCount(); ++i)
        for (bool bonus : {false, true})
            if (feature->canCollectReward(i, bonus))
                sum.addReward(feature->getReward(i, bonus), true);
    feature->collectAllRewards();
    showReward(sum);
}

void ActivityRewardPopup::_onActivityRewardChanged() {
    const ActivityReward* feature = ActivityReward::get();
    if (feature && feature->getTimeToNextDay() != 0)
        _content();
    else
        lib::closeAfterEvent(this);
}

void ActivityRewardPopup::_initShowUIEffect() {
    const std::vector<UIEffectItem> frame = {{"Screen.Line", {0.0f, 50.0f}},
                                             {"Screen.Title", {0.0f, 50.0f}},
                                             {"Screen.HelpBtn", {0.0f, 50.0f}},
                                             {"Screen.CloseBtn", {0.0f, 50.0f}},
                                             {"Screen.Content", {-100.0f, 0.0f}, true}};
    _createUIEffect("OpenPopup", frame, [] {}, 0.0f);
}

void ActivityRewardPopup::_initHideUIEffect() {
    _createUIEffect("HidePopup", {{"Screen.Line", {0.0f, -50.0f}},
                                  {"Screen.Title", {0.0f, -50.0f}},
                                  {"Screen.HelpBtn", {0.0f, -50.0f}},
                                  {"Screen.CloseBtn", {0.0f, -50.0f}},
                                  {"Screen.Content", {100.0f, 0.0f}}});
}

} // namespace activity_reward::ui
