#include "sources/Features/Quests/UI/BattlePassAndTempQuestsPopup.h"

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLayout.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonUI/HelpPopup.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Features/Quests/Api/BattlePass.h"
#include "sources/Features/Quests/Api/GoldBattlePass.h"
#include "sources/Features/Quests/Api/Logics/BootcampQuestsLogic.h"
#include "sources/Features/Quests/Api/Logics/DailyLoginQuestsLogic.h"
#include "sources/Features/Quests/Api/OilBattlePass.h"
#include "sources/Features/Quests/Api/Quest.h"
#include "sources/Features/Quests/UI/battle_pass_ui_tools.h"
#include "sources/Features/Vip/Api/Vip.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_progress_bar.h"
#include "sources/Tools/UI/library/ui_library_reward.h"
#include "sources/Tools/UI/library/ui_library_screen_header.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/VantorTimer.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace quests::ui {
namespace {

using Type = ui_event_tool::Type;
using battle_pass::api::BattlePass;
using pass_ui::style;
using quests::api::BootcampQuestsLogic;
using quests::api::DailyLoginQuestsLogic;
using VipAbility = vip::api::VipFacts::LevelAbility;

constexpr unsigned short kDailyLoginChangedEvent = 204;
constexpr unsigned short kBootcampChangedEvent = 205;
constexpr float kColumnStart = 85.0f;
constexpr float kColumnStep = 171.0f;
constexpr float kScrollShift = 105.5f;
constexpr uint32_t kSeparatorColor = 0xFFD7C4A3u;

std::string numbered(const char* pattern, uint32_t number) {
    char text[96];
    std::snprintf(text, sizeof(text), pattern, number);
    return text;
}

uint32_t vipLevel() {
    const vip::api::Vip* vip = vip::api::Vip::get();
    return vip ? vip->getLevel() : 0;
}

void showRewardPopup(const gameAPI::Reward& reward) {
    if (!reward.isEmpty())
        PopupPage::show("RewardPopup", Page::Params(UniParam<1024u>(reward)), nullptr);
}

struct TabInfo {
    std::string title;
    unsigned short event = 0;
    bool isPass = false;
};

TabInfo tabInfo(Type type) {
    switch (type) {
    case Type::Bootcamp: {
        const BootcampQuestsLogic* bootcamp = BootcampQuestsLogic::get();
        return {numbered("IDS_QUESTS_BOOTCAMP_TITLE_%d", bootcamp ? bootcamp->getEventNumber() : 0),
                kBootcampChangedEvent};
    }
    case Type::DailyLogin: {
        const DailyLoginQuestsLogic* daily = DailyLoginQuestsLogic::get();
        return {numbered("IDS_QUESTS_DAILY_LOGIN_TITLE_%d", daily ? daily->getEventNumber() : 0),
                kDailyLoginChangedEvent};
    }
    case Type::BattlePass:
        return {"IDS_BATTLE_PASS_MAIN_TITLE", BattlePass::kChangedEvent, true};
    case Type::OilBattlePass:
        return {"IDS_OIL_BATTLE_PASS_MAIN_TITLE", BattlePass::kChangedEvent, true};
    case Type::GoldBattlePass:
        return {"IDS_GOLD_BATTLE_PASS_MAIN_TITLE", BattlePass::kChangedEvent, true};
    default:
        return {};
    }
}

} // namespace

BattlePassAndTempQuestsPopup::~BattlePassAndTempQuestsPopup() = default;

BattlePass* BattlePassAndTempQuestsPopup::passOf(Type type) {
    switch (type) {
    case Type::BattlePass:
        return BattlePass::get();
    case Type::OilBattlePass:
        return battle_pass::api::OilBattlePass::get();
    case Type::GoldBattlePass:
        return battle_pass::api::GoldBattlePass::get();
    default:
        return nullptr;
    }
}

bool BattlePassAndTempQuestsPopup::_validateCreationParam(Params& params) {
    if (!params.holds<Type>())
        return false;
    mType = params.getValue<Type>();
    return true;
}

void BattlePassAndTempQuestsPopup::_onShow() {
    PopupPage::_onShow();
    switch (mType) {
    case Type::Bootcamp:
        gameAPI::protocol::visitPage(gameAPI::Feature::Type::Num, "bootcamp");
        break;
    case Type::DailyLogin:
        gameAPI::protocol::visitPage(gameAPI::Feature::Type::Num, "dailylogin");
        break;
    case Type::BattlePass:
        gameAPI::protocol::visitPage(gameAPI::Feature::Type::BattlePass, "");
        break;
    case Type::OilBattlePass:
        gameAPI::protocol::visitPage(gameAPI::Feature::Type::OilBattlePass, "");
        break;
    case Type::GoldBattlePass:
        gameAPI::protocol::visitPage(gameAPI::Feature::Type::GoldBattlePass, "");
        break;
    default:
        break;
    }

    ui_lib::screen_header::create(
        getRoot(), 10, [this] { _close(); }, "", [this] { _showHelp(); });

    _onSelectTab(mType);
}

void BattlePassAndTempQuestsPopup::onEvent(unsigned short id, void* param) {
    if (id == kDailyLoginChangedEvent || id == kBootcampChangedEvent || id == BattlePass::kChangedEvent) {
        _onSelectTab(mType);
        return;
    }
    PopupPage::onEvent(id, param);
}

void BattlePassAndTempQuestsPopup::_onSelectTab(Type type) {
    mType = type;
    for (unsigned short id : {kDailyLoginChangedEvent, kBootcampChangedEvent, BattlePass::kChangedEvent})
        regEvent(id, nullptr);
    const TabInfo info = tabInfo(type);
    if (info.event)
        regEvent(info.event, [this, id = info.event](void* param) { onEvent(id, param); });

    // Clearing may release the timer whose tick runs this rebuild: its
    // callback touches nothing captured after the call.
    mTimers.clear();
    UIElement* root = getRoot();
    if (UIElement* old = root->getChild("Content"))
        old->destroy();
    UIElement* content = ui_lib::empty::create("Content", {10.0f, 10.0f}, glm::vec2(0.0f));
    root->addChild(content);

    TimeSource endsIn;
    TimeSource collectionEndsIn;
    if (type == Type::Bootcamp) {
        endsIn = [] {
            const BootcampQuestsLogic* bootcamp = BootcampQuestsLogic::get();
            return bootcamp ? bootcamp->getCompleteSecondsLeft() : 0u;
        };
        collectionEndsIn = [] {
            const BootcampQuestsLogic* bootcamp = BootcampQuestsLogic::get();
            return bootcamp ? bootcamp->getCollectSecondsLeft() : 0u;
        };
    } else if (type == Type::DailyLogin) {
        const DailyLoginQuestsLogic* daily = DailyLoginQuestsLogic::get();
        if (daily && daily->getCollectBefore() > 0)
            collectionEndsIn = [] {
                const DailyLoginQuestsLogic* live = DailyLoginQuestsLogic::get();
                return live ? live->getCollectSecondsLeft() : 0u;
            };
    } else if (info.isPass) {
        endsIn = [type] {
            const BattlePass* pass = passOf(type);
            return pass ? pass->getSecondsLeft() : 0u;
        };
    }
    if (endsIn || collectionEndsIn) {
        UIElement* timer = ui_lib::text::create("Timer", "", {800.0f, 40.0f},
                                                style(Font::Name::TahomaBold, Font::Size::S17, 0xFFFFFFFFu),
                                                {0.0f, -240.0f}, true);
        content->addChild(timer);
        if (endsIn && endsIn() > 0)
            _startTimer("IDS_QUESTS_ENDS_IN", std::move(endsIn));
        else if (collectionEndsIn && collectionEndsIn() > 0)
            _startTimer("IDS_QUESTS_COLLECTION_ENDS_IN", std::move(collectionEndsIn));
    }

    if (UIElement* title = root->getChildByPath("Screen.Title"))
        title->getProp<UIPLocalizable>()->setKeyAndParams(info.title.c_str(), {});
    UIElement* skin = ui_lib::skin::create({952.0f, 497.0f}, {0.0f, 30.0f}, 2);
    content->addChild(skin);
    skin->addChild(ui_lib::paper::createInPopup(skin));

    if (type == Type::Bootcamp)
        _createBootcamp();
    else if (type == Type::DailyLogin)
        _createDailyLogin();
    else if (info.isPass)
        _createBattlePass();
}

void BattlePassAndTempQuestsPopup::_startTimer(const char* key, TimeSource source) {
    UIElement* text = getRoot()->getChildByPath("Content.Timer");
    auto tick = [this, text, key, source = std::move(source)] {
        const uint32_t left = source();
        if (left == 0) {
            _onSelectTab(mType);
            return;
        }
        text->getProp<UIPLocalizable>()->setKeyAndParams(
            key, {{"&time", ui_tools::timeToShortString(left, false).data(), {}, false}});
    };
    tick();
    auto owner = std::make_shared<Timer::Owner>();
    *owner = VantorTimer::create(std::move(tick), true, "", 1.0f);
    mTimers.push_back(std::move(owner));
}

UIElement* BattlePassAndTempQuestsPopup::_createRewardItem(const gameAPI::Reward& reward, bool premium,
                                                           bool available, bool lockedPremium,
                                                           unsigned index) {
    UIElement* card = ui_lib::text_area::create2("Card", {153.0f, 182.0f}, glm::vec2(0.0f));
    UIElement* gradient = ui_lib::image::create("Gradient", "gradient", {0.0f, -2.0f}, 1.0f);
    gradient->setSize(card->getSize());
    gradient->setZOrder(1);
    gradient->getProp<UIPImage>()->setColor(premium ? 0xFFFFD24Au : 0xFF65D2FFu);
    card->addChild(gradient);

    gameAPI::Reward merged;
    merged.addReward(reward, true);
    float scale = 0.45f;
    if (merged.getNumItems() >= 2)
        scale = 0.225f;
    else if (merged.getNumItems() == 1 && merged.getItems()[0].getType() == gameAPI::RewardItem::Type::Unit)
        scale = 0.315f;
    if (UIElement* cards = ui_lib::reward::availableAt(merged, {0.0f, -21.0f}, 5,
                                                       ui_lib::reward::LockedType::None, true, false, scale))
        card->addChild(cards);

    UIElement* mark = ui_lib::image::create("CollectedMark", "check_box_2_marker", {6.0f, 57.0f}, 1.0f);
    mark->setZOrder(4);
    mark->setVisible(reward.isCollected());
    card->addChild(mark);
    if (reward.isCollected()) {
        card->setAlpha(0.5f, true);
        return card;
    }

    const bool tempQuests = mType == Type::Bootcamp || mType == Type::DailyLogin;
    if (premium && tempQuests && vipLevel() < mSafeVipLevel) {
        UIElement* condition = ui_lib::text::createLocalized(
            "Condition",
            mType == Type::Bootcamp ? "IDS_QUESTS_BOOTCAMP_SAFE_CONDITION"
                                    : "IDS_QUESTS_DAILY_LOGIN_SAFE_CONDITION",
            {{"&level", std::to_string(mSafeVipLevel).c_str(), {}, false}}, {130.0f, 40.0f},
            style(Font::Name::TahomaRegular, Font::Size::S15, 0xFF282014u), {0.0f, 80.0f}, true);
        condition->setZOrder(4);
        ui_tools::setAnchor(condition, 7);
        card->addChild(condition);
    } else if (lockedPremium) {
        if (available) {
            UIElement* get = ui_lib::button::create("Button", ui_lib::button::Type::Small,
                                                    ui_lib::button::Color::Color2, "IDS_COMMON_BUTTON_GET",
                                                    [this] { _confirmBuyBattlePass(); }, {0.0f, 62.0f});
            get->setZOrder(4);
            card->addChild(get);
        } else {
            card->addChild(ui_lib::image::create("Lock", "icon_lock", {0.0f, 70.0f}, 0.85f));
        }
    } else if (available) {
        UIElement* collect = ui_lib::button::create(
            "Button", ui_lib::button::Type::Small, ui_lib::button::Color::Color0, "IDS_COMMON_BUTTON_COLLECT",
            [this, index, premium, card] {
                if (mCollectHandler)
                    mCollectHandler(index, premium, card);
            },
            {0.0f, 62.0f});
        collect->setZOrder(4);
        card->addChild(collect);
    }
    return card;
}

UIElement* BattlePassAndTempQuestsPopup::_createDayColumn(unsigned index, const gameAPI::Reward& reward,
                                                          const gameAPI::Reward& premiumReward,
                                                          Position position, bool reached,
                                                          unsigned firstDay) {
    UIElement* column = ui_lib::empty::create("Column", {170.0f, 10.0f}, glm::vec2(0.0f));
    UIElement* free = _createRewardItem(reward, false, reached, false, index);
    free->setPos({0.0f, -120.0f}, true);
    column->addChild(free);
    UIElement* premium = _createRewardItem(premiumReward, true, reached, false, index);
    premium->setPos({0.0f, 64.0f}, true);
    column->addChild(premium);
    pass_ui::addTrackPieces(column, {position, reached, -17.0f, 378.0f, 187.0f, 145.0f, 67.0f, 13.0f});
    if (reached) {
        const bool edge = position != Middle;
        UIElement* bar = ui_lib::progress_bar::createColor2("Bar", {edge ? 158.0f : 170.0f, 23.0f},
                                                            {position == First  ? 6.0f
                                                             : position == Last ? -6.0f
                                                                                : 0.0f,
                                                             186.0f},
                                                            false);
        bar->setZOrder(4);
        ui_lib::progress_bar::setFill(bar, 1.0f);
        column->addChild(bar);
    }
    UIElement* label = ui_lib::text::createLocalized(
        "Label", mItemTextKey.c_str(), {{"&index", std::to_string(index + firstDay).c_str(), {}, false}},
        {800.0f, 40.0f}, style(Font::Name::TahomaBold, Font::Size::S15, 0xFFFFFFFFu), {0.0f, 185.0f}, true);
    label->setZOrder(4);
    column->addChild(label);
    return column;
}

UIElement* BattlePassAndTempQuestsPopup::_createTimeMarker(UIElement* column, const glm::vec2& position) {
    UIElement* row = ui_lib::empty::create("TimeMarker", {10.0f, 10.0f}, position);
    row->setZOrder(10);
    UIPLayout* layout = row->getProp<UIPLayout>();
    layout->setMode(UIPLayout::Row);
    layout->setFitToContent(true);
    row->addChild(ui_lib::image::create("time_icon", glm::vec2(0.0f), 0.8f));
    row->addChild(ui_lib::empty::create({5.0f, 10.0f}, glm::vec2(0.0f)));
    UIElement* text = ui_lib::text::create("TIME", "", {100.0f, -1.0f},
                                           style(Font::Name::TahomaBold, Font::Size::S17, 0xFFFFFFFFu),
                                           glm::vec2(0.0f), false);
    row->addChild(text);
    column->addChild(row);
    return text;
}

UIElement* BattlePassAndTempQuestsPopup::_createTrack(const glm::vec2& size, const glm::vec2& pos) {
    UIElement* track = ui_lib::scroller::create("Track", size, pos);
    track->setZOrder(110);
    getRoot()->getChildByPath("Content.Skin.Paper")->addChild(track);
    return track;
}

void BattlePassAndTempQuestsPopup::_createDailyLogin() {
    DailyLoginQuestsLogic* daily = DailyLoginQuestsLogic::get();
    if (!daily || !daily->isActive())
        return;
    mItemTextKey = "IDS_QUESTS_DAILY_LOGIN_ITEM_NAME";
    mSafeVipLevel = vip::api::VipFacts::getAbilityStartLevel(VipAbility::DailyLoginVipReward,
                                                             int32_t(daily->getEventNumber()) + 1);
    std::vector<const api::Quest*> quests;
    for (const auto& quest : daily->getAllQuests())
        quests.push_back(quest.get());
    // A column's cards collect by their quest's id, whatever the column's place.
    std::vector<uint32_t> questIds;
    for (const api::Quest* quest : quests)
        questIds.push_back(quest->getUid());
    mCollectHandler = [questIds](unsigned column, bool premium, UIElement* card) {
        DailyLoginQuestsLogic* live = DailyLoginQuestsLogic::get();
        if (!live || column >= questIds.size())
            return;
        const uint32_t questId = questIds[column];
        if (live->canCollectQuestReward(questId, premium) != api::CollectRewardResult::Ok)
            return;
        const gameAPI::Reward reward = live->getReward(questId, premium);
        if (!live->collectQuestReward(questId, premium))
            return;
        pass_ui::showCollected(card);
        showRewardPopup(reward);
    };

    UIElement* track = _createTrack({896.0f, 455.0f}, {0.0f, -1.0f});
    UIPScroller* scroller = track->getProp<UIPScroller>();
    float target = 0.0f;
    bool markerPlaced = false;
    std::vector<UIElement*> times;
    for (size_t i = 0; i < quests.size(); ++i) {
        const api::Quest& quest = *quests[i];
        const float x = kColumnStart + kColumnStep * float(i);
        const auto position = Position(pass_ui::positionOf(i, quests.size()));
        const gameAPI::Reward reward = daily->getReward(quest.getUid(), false);
        const bool finished = quest.isFinished();
        UIElement* column = _createDayColumn(unsigned(i), reward, daily->getReward(quest.getUid(), true),
                                             position, finished, daily->getStartDay());
        ui_tools::setAlign(column, 3);
        column->setPos({x, 0.0f}, true);
        scroller->addElement(column);
        if (reward.isCollected()) {
            target = x - kScrollShift;
        } else if (!markerPlaced) {
            markerPlaced = true;
            if (!finished) {
                times.push_back(_createTimeMarker(column, {0.0f, -55.0f}));
                if (vipLevel() >= mSafeVipLevel)
                    times.push_back(_createTimeMarker(column, {0.0f, 125.0f}));
            }
        }
    }
    if (!times.empty()) {
        auto tick = [times] {
            const DailyLoginQuestsLogic* live = DailyLoginQuestsLogic::get();
            const String left = ui_tools::timeToShortString(live ? live->getSecondsToNextQuest() : 0, false);
            for (UIElement* text : times)
                text->getProp<UIPText>()->setText(left.data());
        };
        tick();
        auto owner = std::make_shared<Timer::Owner>();
        *owner = VantorTimer::create(std::move(tick), true, "", 1.0f);
        mTimers.push_back(std::move(owner));
    }
    scroller->updateContent();
    scroller->scrollTo({target, 0.0f});
}

void BattlePassAndTempQuestsPopup::_createBootcamp() {
    BootcampQuestsLogic* bootcamp = BootcampQuestsLogic::get();
    if (!bootcamp || !bootcamp->isActive())
        return;
    mItemTextKey = "IDS_QUESTS_BOOTCAMP_ITEM_NAME";
    mSafeVipLevel = vip::api::VipFacts::getAbilityStartLevel(VipAbility::BootcampVipReward,
                                                             int32_t(bootcamp->getEventNumber()) + 1);
    mCollectHandler = [](unsigned index, bool premium, UIElement* card) {
        BootcampQuestsLogic* live = BootcampQuestsLogic::get();
        if (!live || !live->canCollectReward(int(index), premium))
            return;
        pass_ui::showCollected(card);
        const gameAPI::Reward reward = live->getReward(int(index), premium);
        live->collectReward(int(index), premium);
        showRewardPopup(reward);
    };

    UIElement* paper = getRoot()->getChildByPath("Content.Skin.Paper");
    const bool withList = bootcamp->getCompleteSecondsLeft() > 0;
    if (withList)
        _createBootcampList(paper);
    UIElement* track = withList ? _createTrack({578.0f, 455.0f}, {159.0f, -1.0f})
                                : _createTrack({896.0f, 455.0f}, {0.0f, -1.0f});
    UIPScroller* scroller = track->getProp<UIPScroller>();
    const uint32_t count = bootcamp->getQuestsCount();
    const uint32_t finished = bootcamp->getFinishedCount();
    float target = 0.0f;
    for (uint32_t i = 0; i < count; ++i) {
        const float x = kColumnStart + kColumnStep * float(i);
        const gameAPI::Reward& reward = bootcamp->getReward(int(i), false);
        UIElement* column = _createDayColumn(i, reward, bootcamp->getReward(int(i), true),
                                             Position(pass_ui::positionOf(i, count)), i < finished, 1);
        ui_tools::setAlign(column, 3);
        column->setPos({x, 0.0f}, true);
        scroller->addElement(column);
        if (reward.isCollected())
            target = x - kScrollShift;
    }
    scroller->updateContent();
    scroller->scrollTo({target, 0.0f});
    bootcamp->markSeen();
}

void BattlePassAndTempQuestsPopup::_createBootcampList(UIElement* paper) {
    UIElement* divider = ui_lib::image::create("Divider", "_white_4x4_", {-131.0f, -1.0f}, 1.0f);
    divider->setSize({2.0f, 425.0f});
    divider->getProp<UIPImage>()->setColor(kSeparatorColor);
    paper->addChild(divider);
    UIElement* list = ui_lib::scroller::createVertical("QuestList", {326.0f, 425.0f}, {-295.0f, -1.0f});
    list->setZOrder(50);
    paper->addChild(list);

    std::vector<const api::Quest*> quests;
    for (const auto& quest : BootcampQuestsLogic::get()->getQuests())
        quests.push_back(quest.get());
    const auto ratio = [](const api::Quest* quest) {
        return quest->getCondition() ? float(quest->getCounter()) / float(quest->getCondition()) : 0.0f;
    };
    std::stable_sort(quests.begin(), quests.end(), [&](const api::Quest* a, const api::Quest* b) {
        const bool finishedA = a->isFinished();
        if (finishedA != b->isFinished())
            return !finishedA;
        if (ratio(a) != ratio(b))
            return ratio(a) > ratio(b);
        return a->getUid() < b->getUid();
    });
    UIPScroller* scroller = list->getProp<UIPScroller>();
    for (size_t i = 0; i < quests.size(); ++i) {
        const api::Quest& quest = *quests[i];
        UIElement* card = ui_lib::text_area::create2("Quest", {308.0f, 87.0f}, {0.0f, 94.0f * float(i)});
        ui_tools::setAlign(card, 1);
        ui_tools::setAnchor(card, 1);
        UIElement* gradient = ui_lib::image::create("gradient", glm::vec2(0.0f), 1.0f);
        gradient->setSize(card->getSize());
        gradient->setZOrder(1);
        gradient->getProp<UIPImage>()->setColor(0xFFFFEB9Au);
        card->addChild(gradient);
        UIElement* name = ui_lib::text::createLocalized(
            "Name", localization_tool::getNameKey(quest.getType()).c_str(),
            {{"&param", std::to_string(quest.getCondition()).c_str(), {}, false}}, {263.0f, -1.0f},
            style(Font::Name::TahomaRegular, Font::Size::S17, 0xFF282014u), {-134.0f, -23.0f}, false);
        ui_tools::setAnchor(name, 3);
        card->addChild(name);
        if (quest.isFinished()) {
            UIElement* done = ui_lib::text::createLocalized(
                "Complete", "IDS_QUESTS_COMPLETE", {800.0f, 40.0f},
                ui_lib::text::doneStyle(Font::Size::S25), {-134.0f, 11.0f}, false);
            ui_tools::setAnchor(done, 3);
            card->addChild(done);
            card->setAlpha(0.5f, true);
        } else {
            UIElement* bar = ui_lib::progress_bar::createColor2("Bar", {263.0f, 23.0f}, {0.0f, 11.0f}, false);
            ui_lib::progress_bar::initValue(quest.getCounter(), quest.getCondition(), bar);
            card->addChild(bar);
        }
        scroller->addElement(card);
    }
    scroller->updateContent();
}

void BattlePassAndTempQuestsPopup::_showHelp() {
    HelpPopup::PopupParam param;
    param.title = tabInfo(mType).title;
    switch (mType) {
    case Type::Bootcamp:
        param.text = "IDS_QUESTS_BOOTCAMP_HELP";
        break;
    case Type::DailyLogin:
        param.text = "IDS_QUESTS_DAILY_LOGIN_HELP";
        break;
    case Type::BattlePass:
        param.text = "IDS_BATTLE_PASS_HELP";
        break;
    case Type::OilBattlePass:
        param.text = "IDS_OIL_BATTLE_PASS_HELP";
        break;
    case Type::GoldBattlePass: {
        param.text = "IDS_GOLD_BATTLE_PASS_HELP";
        const BattlePass* pass = passOf(mType);
        const pass_ui::HelpDays days = pass ? pass_ui::helpDays(*pass) : pass_ui::HelpDays{};
        param.parameters = {{"&days", std::to_string(days.days).c_str(), {}, false},
                            {"&buy_points_days", std::to_string(days.buyPointsDays).c_str(), {}, false}};
        break;
    }
    default:
        return;
    }
    PopupPage::show("HelpPopup", Page::Params(UniParam<1024u>(param)), nullptr);
}

void BattlePassAndTempQuestsPopup::_initShowUIEffect() {
    _createUIEffect("OpenPopup",
                    {{"Screen.Line", {0.0f, 50.0f}, false},
                     {"Screen.Title", {0.0f, 50.0f}, false},
                     {"Screen.HelpBtn", {0.0f, 50.0f}, false},
                     {"Screen.CloseBtn", {0.0f, 50.0f}, false},
                     {"Content.Timer", {0.0f, 50.0f}, true},
                     {"Content.Skin", {-100.0f, 0.0f}, true}},
                    nullptr, 0.0f);
}

void BattlePassAndTempQuestsPopup::_initHideUIEffect() {
    _createUIEffect("HidePopup", {{"Screen.Line", {0.0f, -50.0f}},
                                  {"Screen.Title", {0.0f, -50.0f}},
                                  {"Screen.CloseBtn", {0.0f, -50.0f}},
                                  {"Screen.HelpBtn", {0.0f, -50.0f}},
                                  {"Content.Timer", {0.0f, -50.0f}},
                                  {"Content.Skin", {100.0f, 0.0f}}});
}

} // namespace quests::ui
