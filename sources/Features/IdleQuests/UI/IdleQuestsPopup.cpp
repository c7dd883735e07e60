#include "sources/Features/IdleQuests/UI/IdleQuestsPopup.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLayout.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonUI/BasePage.h"
#include "sources/Context/Neighbours/game_analytics.h"
#include "sources/Context/context.h"
#include "sources/Context/page_hooks.h"
#include "sources/Features/IdleQuests/UI/idle_quests_ui_lib.h"
#include "sources/Features/RewardsLogic/Api/SafeBox.h"
#include "sources/Features/RewardsLogic/UI/Popups/safe_tool.h"
#include "sources/Features/Vip/Api/Vip.h"
#include "sources/Features/WarBase/UI/game_mode_chooser.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_progress_bar.h"
#include "sources/Tools/UI/library/ui_library_ribbons.h"
#include "sources/Tools/UI/library/ui_library_screen_header.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "sources/Tools/UI/ui_popup_queue.h"
#include "sources/Tools/UI/ui_quests_markers.h"
#include "sources/Tools/UI/ui_rewards_queue.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/VantorTimer.h"

#include <string>

namespace idle_quests::ui {
namespace {

using api::IdleQuest;
using api::IdleQuestsLogic;
using rewards_logic::api::SafeBox;
namespace button = ui_lib::button;

constexpr const char* kModeMapPage = "ModeMapPage";
constexpr const char* kAutoFillToShopPopup = "AutoFillToShopPopup";
constexpr const char* kStartIdleQuestPopup = "StartIdleQuestPopup";
constexpr float kFadeTime = 0.3f;
constexpr ui_popup_queue::Priority kOrdinary{1};
constexpr unsigned short kSafeBoxChangedEvent = 203;
constexpr float kRowStep = 99.0f;
constexpr float kSafeListShift = 128.0f;

IdleQuestsPopup::RequirementHint& campaignRequirementHint() {
    static IdleQuestsPopup::RequirementHint hint = nullptr;
    return hint;
}

ui_lib::text::Info style(Font::Name font, Font::Size size, uint32_t color, bool shadow = false) {
    ui_lib::text::Info info;
    info.font = font;
    info.size = size;
    info.color = color;
    info.shadow = shadow;
    info.shadowOffset = shadow ? glm::vec2(0.0f, 2.0f) : glm::vec2(0.0f);
    return info;
}
ui_lib::text::Info levelStyle() {
    return style(Font::Name::TahomaBold, Font::Size::S17, 0xFFFFFFFFu, true);
}

// The VIP rewards go straight to the player: no safe, or it is open.
bool isDirect(const IdleQuestsLogic& feature) {
    const SafeBox* box = feature.getSafeBox();
    return !box || box->isOpened();
}

bool isVipShownUnlocked(const IdleQuestsLogic& feature) {
    const SafeBox* box = feature.getSafeBox();
    if (box && box->isOpened())
        return true;
    const vip::api::Vip* vip = vip::api::Vip::get();
    const uint32_t start =
        vip::api::VipFacts::getAbilityStartLevel(vip::api::VipFacts::LevelAbility::IdleQuestVipReward, 1);
    return vip && vip->getLevel() >= start;
}

void showReward(const gameAPI::Reward& reward) {
    PopupPage::show("RewardPopup", Page::Params(UniParam<1024u>(reward)), nullptr);
}

// The quest rewards on one line and the VIP rewards kept for the safe on a
// second under the safe's title.
void showRewardsWithSafe(const gameAPI::Reward& reward, const gameAPI::Reward& vipReward) {
    ui_rewards_queue::addRewardWithSafe(reward, vipReward);
    PopupPage::show("RewardPopup", nullptr);
}

UIElement* smallButton(button::Color color, const char* key, button::Callback tap, const glm::vec2& pos) {
    UIElement* control = button::create("Button", button::Type::Small, color, std::move(tap), pos);
    button::setText(key, Font::Size::S15, control, 2);
    return control;
}

void setBar(UIElement* bar, uint32_t secondsLeft, uint32_t duration) {
    const float fraction = duration ? 1.0f - float(secondsLeft) / float(duration) : 1.0f;
    ui_lib::progress_bar::setContent(nullptr, ui_tools::timeToShortString(secondsLeft, false).data(), bar,
                                     fraction);
}

} // namespace

void IdleQuestsPopup::open() {
    const gameAPI::Feature* iq = gameAPI::context::getFeatureByType(gameAPI::Feature::Type::IdleQuests);
    // clang-format off
    if (!iq && !TOLMAR_SOFT_ASSERT(!"Fail to " "iq != nullptr"" !!!"))
        return;
    // clang-format on
    if (iq->isOutOfDate()) {
        // After a battle the way back shows the chooser already.
        if (!war_base::ui::game_mode_chooser::isBattleStarted())
            ui_popup_queue::add("ChooseGameModePopup", kOrdinary);
        page_hooks::gotoPageAfterContext(kModeMapPage, UniParam<1024u>());
        return;
    }
    const bool allowed = iq->isUnlockConditionMet();
    const Page* page = page_manager::getCurrentPage();
    if (page && page->getName() != kModeMapPage) {
        if (allowed)
            ui_popup_queue::add(kPageName, kOrdinary);
        BasePage::changePage(kModeMapPage, Page::Params(), kFadeTime);
        return;
    }
    if (allowed)
        PopupPage::show(kPageName, nullptr);
}

UIElement* IdleQuestsPopup::getCollectEffectTarget(const gameAPI::RewardItem& item, const std::string& tag) {
    if (tag == ui_rewards_queue::kSafeTag)
        if (UIElement* icon = getRoot()->getChildByPath("Skin.Skin.Paper.SafePanel.Icon"))
            return icon;
    return PopupPage::getCollectEffectTarget(item, tag);
}

void IdleQuestsPopup::_onShow() {
    PopupPage::_onShow();
    ui_lib::screen_header::create(
        getRoot(), 10, [this] { _close(); }, "IDS_IDLE_QUESTS_MAIN_TITLE",
        [] { PopupPage::show("HelpIdleQuestsPopup", nullptr); });

    _createContent(false);

    regEvent(kSafeBoxChangedEvent, [this](void* param) {
        if (mClosing || reinterpret_cast<uintptr_t>(param) != uintptr_t(SafeBox::Type::IdleQuests))
            return;
        const IdleQuestsLogic* feature = IdleQuestsLogic::get();
        // Closing here would free the popup under the handler that changed
        // the safe.
        if (!feature || feature->isOutOfDate())
            mClosing = true;
        else
            _createContent(false);
    });
    regEvent(IdleQuestsLogic::kChangedEvent, [this](void*) {
        if (!mClosing)
            _createContent(true);
    });
    if (IdleQuestsLogic* feature = IdleQuestsLogic::get())
        feature->saveUpdateTimestamp();
}

bool IdleQuestsPopup::_onUpdate(float dt) {
    if (mClosing) {
        closeImmediately();
        return false;
    }
    return PopupPage::_onUpdate(dt);
}

void IdleQuestsPopup::_createContent(bool keepScroll) {
    UIElement* root = getRoot();
    IdleQuestsLogic* feature = IdleQuestsLogic::get();
    if (!root || !feature)
        return;
    glm::vec2 offset(0.0f);
    const UIElement* oldScroller = root->findChild("QuestsScroller");
    if (keepScroll && oldScroller)
        offset = oldScroller->findProp<UIPScroller>()->getOffset();
    mTimeTimer.reset();
    mListTimer.reset();
    mRunningBars.clear();
    if (UIElement* old = root->getChild("Skin"))
        old->destroy();
    UIElement* content = ui_lib::empty::create("Skin", {10.0f, 10.0f}, glm::vec2(0.0f));
    root->addChild(content);

    UIElement* time =
        ui_lib::text::createLocalized("Time", "IDS_QUESTS_RESTART_IN", {{"&time", "", {}, false}},
                                      {800.0f, 40.0f}, levelStyle(), {-60.0f, -244.0f}, true);
    content->addChild(time);
    auto tick = [time] {
        IdleQuestsLogic* live = IdleQuestsLogic::get();
        const uint32_t left = live ? live->getUpdateTimeLeft() : 0;
        // Past the renewal, or with none named, there is no time to tell: "in
        // 0s" would stand there for as long as the new list takes.
        time->setVisible(left != 0);
        time->getProp<UIPLocalizable>()->setKeyAndParams(
            "IDS_QUESTS_RESTART_IN", {{"&time", ui_tools::timeToShortString(left, false).data(), {}, false}});
        // At 0 the new list is due: the answer rebuilds the popup through
        // the feature's change event.
        if (live && left == 0)
            live->requestRenewal();
    };
    tick();
    mTimeTimer = VantorTimer::create(tick, true, "IdleQuestsRestart", 1.0f);

    const uint32_t level = feature->getLevel();
    const ui_lib::text::Params levelParams{{"&level", std::to_string(level).c_str(), {}, false}};
    if (level < feature->getMaxLevel()) {
        UIElement* bar = ui_lib::progress_bar::create("Progress", ui_lib::progress_bar::Type::Type0,
                                                      ui_lib::progress_bar::Color::Color3, {531.0f, 23.0f},
                                                      {0.0f, -204.0f}, true, false);
        content->addChild(bar);
        ui_lib::progress_bar::initValue(feature->getPoints(), feature->getPointsForLevel(level + 1), bar);
        if (UIElement* label = bar->findChild("Text")) {
            UIElement* star = ui_lib::image::create("star_level_yellow", {-3.0f, 0.0f}, 0.4f);
            ui_tools::setAlign(star, 3);
            ui_tools::setAnchor(star, 5);
            label->addChild(star);
        }
        UIElement* text = ui_lib::text::createLocalized("IDS_IDLE_QUESTS_MAIN_LEVEL", levelParams,
                                                        {800.0f, 30.0f}, levelStyle(), {-13.0f, 0.0f}, false);
        ui_tools::setAlign(text, 3);
        ui_tools::setAnchor(text, 5);
        bar->addChild(text);
    } else {
        content->addChild(ui_lib::text::createLocalized("Progress", "IDS_IDLE_QUESTS_MAIN_LEVEL", levelParams,
                                                        {800.0f, 30.0f}, levelStyle(), {0.0f, -204.0f},
                                                        true));
    }

    const SafeBox* box = feature->getSafeBox();
    const bool withSafe = box && !box->isOpened();
    UIElement* skin = ui_lib::skin::create({withSafe ? 952.0f : 696.0f, 497.0f}, {0.0f, 71.0f}, 2);
    content->addChild(skin);
    UIElement* paper = ui_lib::paper::createInPopupWithBottom(skin);
    skin->addChild(paper);
    if (withSafe)
        _createSafe(paper);
    _createList(paper, {withSafe ? kSafeListShift : 0.0f, 0.0f});
    if (keepScroll)
        if (UIElement* scroller = paper->findChild("QuestsScroller"))
            scroller->getProp<UIPScroller>()->scrollTo(offset);

    float startX = 0.0f;
    if (feature->hasCompletedQuests()) {
        UIElement* collectAll =
            button::create("CollectAllButton", button::Type::Normal, button::Color::Color2,
                           [this] { _collectAll(); }, {110.0f, 60.0f});
        button::setText("IDS_MAIL_LIST_COLLECT_ALL", Font::Size::S20, collectAll, 2);
        ui_tools::setAlign(collectAll, 7);
        skin->addChild(collectAll);
        startX = -110.0f;
    }
    UIElement* startAll = button::create("StartAllQuestsButton", button::Type::Normal, button::Color::Color1,
                                         [this] {
                                             const IdleQuestsLogic* live = IdleQuestsLogic::get();
                                             if (live && !live->isAutoFillAvailable())
                                                 PopupPage::show(kAutoFillToShopPopup, nullptr);
                                             else if (live)
                                                 _startAll();
                                         },
                                         {startX, 60.0f});
    button::setText("IDS_IDLE_QUESTS_START_AUTOFILL_ALL_BUTTON", Font::Size::S20, startAll, 2);
    ui_tools::setAlign(startAll, 7);
    skin->addChild(startAll);
    bool unfilled = false;
    if (!_getStartAllPlan(unfilled).empty()) {
        UIElement* marker = UIPNotification::create({100.0f, -26.0f}, 0.6f);
        startAll->addChild(marker);
        UIPNotification::setVisible(marker, true);
    }
}

void IdleQuestsPopup::_createSafe(UIElement* paper) {
    SafeBox* box = IdleQuestsLogic::get()->getSafeBox();
    UIElement* panel =
        ui_lib::text_area::create("SafePanel", ui_lib::text_area::Type(0), {242.0f, 360.0f}, {-327.0f, 0.0f});
    paper->addChild(panel);
    UIElement* icon = ui_lib::image::create("Icon", "quests_safe_idle_quest", {2.0f, 18.0f}, 0.8f);
    icon->getProp<UIPButton>()->setClickCallback([this] { _onShowSafeReward(); });
    icon->addChild(ui_lib::image::create("quests_magnifier", {87.0f, -115.0f}));
    panel->addChild(icon);
    UIElement* desc = ui_lib::text::createLocalized(
        "IDS_IDLE_QUESTS_MAIN_SAFE_DESC", {220.0f, 60.0f},
        style(Font::Name::TahomaRegular, Font::Size::S17, 0xFF282014u), {0.0f, -171.0f}, false);
    ui_tools::setAnchor(desc, 1);
    panel->addChild(desc);
    if (box->canOpen()) {
        panel->addChild(button::create("Button", button::Type::Normal, button::Color::Color0,
                                       "IDS_COMMON_BUTTON_COLLECT", [this] { _collectSafe(true); },
                                       {0.0f, 140.0f}));
        return;
    }
    panel->addChild(button::create("Button", button::Type::Normal, button::Color::Color0,
                                   "IDS_SAFE_BUTTON_OPEN_UP", [this] { _onShowSafeReward(); },
                                   {0.0f, 140.0f}));
    if (box->isSaleActive())
        rewards_logic::ui::safe_tool::discountElem(box, panel);
}

void IdleQuestsPopup::_createList(UIElement* paper, const glm::vec2& offset) {
    UIElement* scroller = ui_lib::scroller::createVertical("QuestsScroller", {640.0f, 360.0f}, offset);
    paper->addChild(scroller);
    const IdleQuestsLogic* feature = IdleQuestsLogic::get();
    const std::vector<IdleQuest*> quests = feature->getQuests();
    if (quests.empty()) {
        scroller->addChild(ui_lib::text::createLocalized(
            "IDS_IDLE_QUESTS_MAIN_IS_EMPTY", {600.0f, 200.0f},
            style(Font::Name::TahomaRegular, Font::Size::S30, 0xFF282014u), glm::vec2(0.0f), true));
        return;
    }
    const bool vipShownUnlocked = isVipShownUnlocked(*feature);
    for (size_t i = 0; i < quests.size(); ++i) {
        UIElement* row = _createItem(quests[i], vipShownUnlocked);
        row->setPos({0.0f, kRowStep * float(i)});
        scroller->getProp<UIPScroller>()->addElement(row);
    }
    scroller->getProp<UIPScroller>()->updateContent();
    if (!mRunningBars.empty())
        mListTimer = VantorTimer::create([this] { _onListTick(); }, true, "IdleQuestsList", 1.0f);
}

void IdleQuestsPopup::_onListTick() {
    const IdleQuestsLogic* feature = IdleQuestsLogic::get();
    if (!feature || mClosing)
        return;
    for (const RunningBar& entry : mRunningBars) {
        const IdleQuest* quest = feature->getQuest(entry.uid);
        if (!quest)
            continue;
        const uint32_t left = quest->getSecondsLeft();
        if (left == 0) {
            // The rebuild releases this timer and the bars.
            _createContent(false);
            return;
        }
        setBar(entry.bar, left, quest->getDuration());
    }
}

UIElement* IdleQuestsPopup::_createItem(const IdleQuest* quest, bool vipShownUnlocked) {
    UIElement* row = lib::questRow(quest, vipShownUnlocked);
    const uint32_t uid = static_cast<uint32_t>(quest->getUID());
    const bool completed = quest->isCompleted();
    if (quest->isStarted() && !completed) {
        UIElement* bar = ui_lib::progress_bar::create("Bar", ui_lib::progress_bar::Type::Type0,
                                                      ui_lib::progress_bar::Color::Color2, {263.0f, 23.0f},
                                                      {9.0f, 11.0f}, true, false);
        row->addChild(bar);
        setBar(bar, quest->getSecondsLeft(), quest->getDuration());
        mRunningBars.push_back({uid, bar});
        UIElement* slot = ui_lib::image::create("Slot", "button_small_bkg", {235.0f, 13.0f});
        slot->getProp<UIPImage>()->setColor(0xFF000000u);
        slot->setAlpha(0.1f, false);
        row->addChild(slot);
    } else if (!quest->isStarted()) {
        UIElement* dispatch = smallButton(button::Color::Color1, "IDS_IDLE_QUESTS_MAIN_DISPATCH",
                                          [uid] {
                                              tolmar_fmod::playEvent("Guerilla_Raid_Dispatch_Confirm");
                                              PopupPage::show(kStartIdleQuestPopup,
                                                              Page::Params(UniParam<1024u>(uid)), nullptr);
                                          },
                                          {235.0f, 11.0f});
        if (UIPButton* prop = dispatch->findProp<UIPButton>())
            prop->setSilent(true);
        row->addChild(dispatch);
    } else {
        row->addChild(smallButton(button::Color::Color2, "IDS_COMMON_BUTTON_COLLECT",
                                  [this, uid] { _collectReward(uid); }, {235.0f, 11.0f}));
    }
    return row;
}

void IdleQuestsPopup::_onShowSafeReward() {
    IdleQuestsLogic* feature = IdleQuestsLogic::get();
    SafeBox* box = feature ? feature->getSafeBox() : nullptr;
    if (!box || mClosing)
        return;
    const gameAPI::Reward reward = box->getReward();
    std::function<void()> buy;
    if (!box->canOpen())
        buy = [this] { _startBuySafe(); };
    rewards_logic::ui::safe_tool::openUpSafePopup(reward, "IDS_IDLE_QUESTS_MAIN_SAFE_DESC_FULL",
                                                  "IDS_QUESTS_SAFE_POPUP_OPEN_WITH_DISCOUNT",
                                                  SafeBox::getPriceText().data(), std::move(buy), box);
    game_analytics::logViewItemList("idle_quests_safe", {box->getProductId().data()});
}

void IdleQuestsPopup::_startBuySafe() {
    IdleQuestsLogic* feature = IdleQuestsLogic::get();
    SafeBox* box = feature ? feature->getSafeBox() : nullptr;
    if (!box || mClosing)
        return;
    if (const int error = int(box->getBuyError()); error != 0) {
        ui_lib::notifyRequestError(error);
        return;
    }
    // The store may answer after the popup has closed: the safe opens all
    // the same, and only a living popup shows and rebuilds.
    box->buy([alive = getLivenessToken(), this](bool success) {
        if (!success)
            return;
        if (alive.expired()) {
            if (IdleQuestsLogic* live = IdleQuestsLogic::get())
                live->openSafeBox(false);
            return;
        }
        _collectSafe(false);
    });
}

void IdleQuestsPopup::_collectReward(uint32_t uid) {
    IdleQuestsLogic* feature = IdleQuestsLogic::get();
    if (mClosing || !feature || !feature->canCollectReward(uid))
        return;
    const IdleQuest* quest = feature->getQuest(uid);
    const gameAPI::Reward vipReward = quest->getVipReward(true);
    if (isDirect(*feature)) {
        gameAPI::Reward total = quest->getReward();
        total.addReward(vipReward, true);
        showReward(total);
    } else {
        showRewardsWithSafe(quest->getReward(), vipReward);
    }
    feature->collectReward(uid);
    if (!mClosing)
        _createContent(false);
}

void IdleQuestsPopup::_collectAll() {
    IdleQuestsLogic* feature = IdleQuestsLogic::get();
    if (mClosing || !feature)
        return;
    const std::vector<uint32_t> uids = feature->getCompletedQuests();
    if (uids.empty())
        return;
    const bool direct = isDirect(*feature);
    gameAPI::Reward total;
    gameAPI::Reward vipTotal;
    for (uint32_t uid : uids) {
        const IdleQuest* quest = feature->getQuest(uid);
        if (!quest)
            continue;
        gameAPI::Reward own = quest->getReward();
        if (direct) {
            own.addReward(quest->getVipReward(true), true);
        } else {
            vipTotal.addReward(quest->getVipReward(true), false);
        }
        total.addReward(own, false);
    }
    if (direct)
        showReward(total);
    else
        showRewardsWithSafe(total, vipTotal);
    feature->collectRewards(uids);
    if (!mClosing)
        _createContent(false);
}

void IdleQuestsPopup::_collectSafe(bool sendAction) {
    IdleQuestsLogic* feature = IdleQuestsLogic::get();
    SafeBox* box = feature ? feature->getSafeBox() : nullptr;
    if (!box || mClosing)
        return;
    const gameAPI::Reward reward = box->getReward();
    feature->openSafeBox(sendAction);
    if (mClosing)
        return;
    if (!reward.isEmpty())
        showReward(reward);
    _createContent(false);
}

void IdleQuestsPopup::_startAll() {
    IdleQuestsLogic* feature = IdleQuestsLogic::get();
    if (mClosing || !feature)
        return;
    ui_quests_markers::clearMarkers();
    bool someQuestUnfilled = false;
    const std::vector<IdleQuestsLogic::QuestStart> plan = _getStartAllPlan(someQuestUnfilled);
    if (!plan.empty())
        feature->startQuests(plan);
    if (someQuestUnfilled)
        InGameNotification::show(ui_tools::localize("IDS_IDLE_QUESTS_START_AUTOFILL_EMPTY"));
    else if (plan.empty())
        InGameNotification::show(ui_tools::localize("IDS_IDLE_QUESTS_START_AUTOFILL_ALL_NO_QUESTS"));
}

std::vector<IdleQuestsLogic::QuestStart> IdleQuestsPopup::_getStartAllPlan(bool& someQuestUnfilled) const {
    someQuestUnfilled = false;
    std::vector<IdleQuestsLogic::QuestStart> plan;
    const IdleQuestsLogic* feature = IdleQuestsLogic::get();
    if (!feature)
        return plan;
    std::vector<uint32_t> picked;
    for (const IdleQuest* quest : feature->getQuests()) {
        if (quest->isStarted())
            continue;
        const uint32_t uid = static_cast<uint32_t>(quest->getUID());
        std::vector<uint32_t> fill = feature->autoFill(uid, picked);
        if (!fill.empty() && feature->canStartQuest(uid, fill)) {
            picked.insert(picked.end(), fill.begin(), fill.end());
            plan.push_back({uid, std::move(fill)});
        } else if (fill.empty()) {
            someQuestUnfilled = true;
        }
    }
    return plan;
}

void IdleQuestsPopup::_initShowUIEffect() {
    _createUIEffect("OpenPopup",
                    {{"Screen.Line", {0.0f, 50.0f}, false},
                     {"Screen.Title", {0.0f, 50.0f}, false},
                     {"Screen.HelpBtn", {0.0f, 50.0f}, false},
                     {"Screen.CloseBtn", {0.0f, 50.0f}, false},
                     {"Skin.Progress", {0.0f, 50.0f}, true},
                     {"Skin.Time", {0.0f, 50.0f}, false},
                     {"Skin.Skin", {-100.0f, 0.0f}, true}},
                    nullptr, 0.0f);
}

void IdleQuestsPopup::_initHideUIEffect() {
    _createUIEffect("HidePopup", {{"Screen.Line", {0.0f, -50.0f}},
                                  {"Screen.Title", {0.0f, -50.0f}},
                                  {"Screen.CloseBtn", {0.0f, -50.0f}},
                                  {"Screen.HelpBtn", {0.0f, -50.0f}},
                                  {"Skin.Time", {0.0f, -50.0f}},
                                  {"Skin.Progress", {0.0f, -50.0f}},
                                  {"Skin.Skin", {100.0f, 0.0f}}});
}

void IdleQuestsPopup::setCampaignRequirementHint(RequirementHint hint) {
    campaignRequirementHint() = hint;
}

void IdleQuestsPopup::_onShowAnimFinished() {
    PopupPage::_onShowAnimFinished();
    IdleQuestsLogic* feature = IdleQuestsLogic::get();
    if (feature && campaignRequirementHint())
        campaignRequirementHint()(*feature);
}

} // namespace idle_quests::ui
