// The victory debriefing's reward, video, VIP and quest blocks and its
// opening animation.
#include "sources/Features/Battle/UI/Popup/BattleDebriefingVictoryPopup.h"
#include "sources/Features/Battle/UI/Popup/debriefing_effects.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLayout.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/Quests/Api/QuestsLogic.h"
#include "sources/Features/Quests/UI/quests_ui_library.h"
#include "sources/Features/VideoAds/Api/VideoAds.h"
#include "sources/Features/VideoAds/UI/video_ads_ui_lib.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/UI/Effects/ui_effects.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_reward.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace battle::ui {
namespace {

using debriefing_effects::addVictoryOpening;
using debriefing_effects::hideAtStart;
using debriefing_effects::slideIn;
using debriefing_effects::step;

using Ease = TimeRange::InterpolateType;

constexpr glm::vec2 kMarkerSize{10.0f, 10.0f};
constexpr float kCardsScale = 0.4f;
constexpr uint32_t kVipColor = 0xFF48C1FFu;
constexpr unsigned kCentreLeft = 3;
constexpr unsigned kCentreRight = 5;
constexpr unsigned kBottomCentre = 7;
constexpr size_t kShownQuests = 3;
// Quest event 14 counts as one step, done or not.
constexpr uint32_t kSingleStepQuest = 14;
constexpr const char* kOpenPopup = "OpenPopup";

UIElement* add(UIElement* element) {
    return ui_tools::placeInParent(element);
}

// Tahoma-Regular 17 in white; the blocks' texts vary it.
ui_lib::text::Info textStyle() {
    ui_lib::text::Info style;
    style.size = Font::Size::S17;
    style.shadowOffset = {0.0f, 2.0f};
    return style;
}

ui_lib::text::Info questStyle(bool completed) {
    ui_lib::text::Info style = textStyle();
    style.font = Font::Name::TahomaBold;
    style.color = completed ? 0xFFFFC70Bu : 0xFF929292u;
    style.shadow = true;
    return style;
}

// The reward's per-minute amounts resolved and equal items added up, in
// one row of cards.
UIElement* rewardCards(gameAPI::Reward reward, const glm::vec2& pos, ui_lib::reward::LockedType locked) {
    reward.resolvePerMinuteResources();
    gameAPI::Reward merged;
    for (const gameAPI::RewardItem& item : reward.getItems())
        merged.addItem(item, true);
    return ui_lib::reward::availableAt(merged, pos, int(merged.getItems().size()), locked, true, false,
                                       kCardsScale);
}

float ratio(const BattleDebriefingVictoryPopup::QuestInfo& info) {
    return float(info.progress) / float(info.target);
}

// Highest ratio first, ties by the higher type; lines without a target (no
// ratio) after all others.
bool questComesFirst(const BattleDebriefingVictoryPopup::QuestInfo& a,
                     const BattleDebriefingVictoryPopup::QuestInfo& b) {
    if ((a.target == 0) != (b.target == 0))
        return b.target == 0;
    if (a.target != 0) {
        const float left = ratio(a);
        const float right = ratio(b);
        if (left != right)
            return left > right;
    }
    return a.type > b.type;
}

struct AppearRecord {
    std::string path;
    glm::vec2 offset;
    float delay = 0.2f;
    int32_t questIndex = -1;
    bool appearSound = false;
};

std::vector<AppearRecord> appearRecords(const std::vector<BattleDebriefingVictoryPopup::QuestInfo>& quests) {
    constexpr glm::vec2 kUp{0.0f, 50.0f};
    constexpr glm::vec2 kNone{0.0f, 0.0f};
    std::vector<AppearRecord> records = {
        {"Screen.Reward", kUp},   {"Screen.VipReward", kUp},    {"Screen.DopReward", kUp},
        {"Screen.DopPanel", kUp}, {"Screen.VideoRewards", kUp},
    };
    for (size_t i = 0; i < quests.size(); ++i) {
        const std::string line = "Screen.Q" + std::to_string(i);
        const bool complete = quests[i].progress >= quests[i].target;
        records.push_back({line, {100.0f, 0.0f}, 0.2f, -1, !complete});
        if (complete)
            records.push_back({line + "_c", kNone, 0.45f, int32_t(i), false});
    }
    const std::vector<AppearRecord> tail = {
        {"Screen.Button", kNone},
        {"Screen.CloseBtn", kUp},
        {"Screen.NoAdsButton", kNone},
        {"Screen.Back", kUp},
        {"Screen.UnitPentagram", {-100.0f, 0.0f}},
        {"Screen.PentagramGlow", {-100.0f, 0.0f}},
        {"Screen.UnitIcon", {100.0f, 0.0f}},
        {"Screen.AbilitiesPanel", {0.0f, -50.0f}},
        {"Screen.Faction", {50.0f, 0.0f}},
        {"Screen.UnitType", {50.0f, 0.0f}},
        {"Screen.LeftTitle", kNone},
        {"Screen.NewHero", kNone},
    };
    records.insert(records.end(), tail.begin(), tail.end());
    return records;
}

} // namespace

// ---- Rewards

void BattleDebriefingVictoryPopup::_createRewards() {
    const vip::api::VipFacts* vip = vip::api::VipFacts::get();
    const uint32_t playerVip = vip ? vip->getLevel() : 0;
    const bool videoBonus = _isVideoBonusAvailable();
    gameAPI::Reward reward = mContext.reward;
    if (videoBonus && !mContext.bonusReward.isEmpty())
        reward.addReward(mContext.bonusReward, true);

    ui_tools::pushParent(add(ui_lib::empty::create("Reward", kMarkerSize, {0.0f, -135.0f})));
    add(ui_lib::text::createLocalized("IDS_BATTLE_DEBRIEFING_REWARD", {800.0f, 40.0f}, textStyle(),
                                      {0.0f, -76.0f}, true));
    if (!reward.isEmpty())
        add(rewardCards(reward, {0.0f, 0.0f}, ui_lib::reward::LockedType::None));
    ui_tools::popParent();

    if (videoBonus) {
        ui_tools::pushParent(add(ui_lib::text_area::createTinted("VideoRewards", {400.0f, 252.0f},
                                                                 {0.0f, 71.0f}, 0xFF000000u, 0.2f)));
        UIElement* gradient =
            add(ui_lib::image::create("Gradient", "win_reward_gradient", {0.0f, 10.0f}, 1.0f));
        gradient->getProp<UIPImage>()->setColor(kVipColor);
        ui_tools::pushParent(gradient);
        ui_lib::text::Info style = textStyle();
        style.font = Font::Name::TahomaBold;
        style.color = 0xFFD3D3D3u;
        add(ui_lib::text::createLocalized("Text", "IDS_BATTLE_DEBRIEFING_WIN_VIDEO_WATCH", {800.0f, -1.0f},
                                          style, {0.0f, -120.0f}, true));
        add(rewardCards(video_ads::api::VideoAds::get()->getAfterWinLogic().getReward(), {0.0f, -30.0f},
                        ui_lib::reward::LockedType::None));
        UIElement* button = add(ui_lib::button::createColor1([this] { _watchVideo(); }, {0.0f, 65.0f}));
        ui_lib::button::setIconAndText("icon_video", "IDS_COMMON_BUTTON_VIEW", button, Font::Size::S22, 1.0f);
        ui_tools::popParent();
        ui_tools::popParent();
        return;
    }

    ui_tools::pushParent(add(ui_lib::empty::create("VipReward", kMarkerSize, {0.0f, 20.0f})));
    UIElement* row = add(ui_lib::empty::create(kMarkerSize, {0.0f, -76.0f}));
    UIPLayout* layout = row->getProp<UIPLayout>();
    layout->setMode(UIPLayout::Row);
    layout->setFitToContent(true);
    ui_tools::pushParent(row);
    add(ui_lib::text::createLocalized("IDS_BATTLE_DEBRIEFING_VIP_REWARD", {800.0f, 40.0f}, textStyle(),
                                      {0.0f, 0.0f}, true));
    add(ui_lib::empty::create({5.0f, 10.0f}, {0.0f, 0.0f}));
    const uint32_t shownLevel = std::max(mContext.vipLevel, playerVip);
    ui_lib::text::Info levelStyle = textStyle();
    levelStyle.font = Font::Name::TahomaBold;
    levelStyle.color = kVipColor;
    levelStyle.underline = true;
    UIElement* level = add(ui_lib::text::createWithUpdater(
        "VipLevel",
        [shownLevel](UIElement* text) {
            char line[96];
            std::snprintf(line, sizeof(line), "%s %d", ui_tools::localize("IDS_VIP_VIP"), int(shownLevel));
            text->getProp<UIPText>()->setText(line);
        },
        {800.0f, 40.0f}, levelStyle, {0.0f, 0.0f}, true));
    // The link is one line tall: its touch area reaches a finger's height.
    level->getProp<UIPButton>()->setTouchPadding({0.0f, 6.0f});
    level->getProp<UIPButton>()->setClickCallback(
        [shownLevel] { PopupPage::show("VipInfoPopup", Params(shownLevel), nullptr); });
    if (mContext.hasAccelerator) {
        // The same gap as before the level, so the link does not run into the words after it.
        add(ui_lib::empty::create({5.0f, 10.0f}, {0.0f, 0.0f}));
        add(ui_lib::text::createLocalized("IDS_BATTLE_DEBRIEFING_VIP_REWARD_WITH_ACCELERATOR",
                                          {800.0f, 40.0f}, textStyle(), {0.0f, 0.0f}, true));
    }
    ui_tools::popParent();
    if (!mContext.bonusReward.isEmpty())
        add(rewardCards(mContext.bonusReward, {0.0f, 0.0f},
                        playerVip == 0 ? ui_lib::reward::LockedType::Small
                                       : ui_lib::reward::LockedType::None));
    ui_tools::popParent();
}

// ---- Quests

void BattleDebriefingVictoryPopup::_collectQuests() {
    mQuestInfos.clear();
    const quests::api::QuestsLogic* logic = quests::api::QuestsLogic::get();
    if (!logic)
        return;
    using Kind = quests::api::Quest::AggregatorType;
    std::vector<quests::api::ListedQuest> gathered;
    for (Kind kind : {Kind::Daily, Kind::Weekly, Kind::Campaign, Kind::Story})
        if (const quests::api::BaseQuestsLogic* list = logic->getList(kind))
            gathered.insert(gathered.end(), list->getListedQuests().begin(), list->getListedQuests().end());
    for (const uint32_t type : mContext.questEventTypes) {
        for (const quests::api::ListedQuest& quest : gathered) {
            if (uint32_t(quest.type) != type || quest.rewardCollected)
                continue;
            if (type == kSingleStepQuest)
                mQuestInfos.push_back(
                    {type, quest.required, quest.progress > quest.required - 1u ? 1u : 0u, 1u});
            else
                mQuestInfos.push_back(
                    {type, quest.required, std::min(quest.progress, quest.required), quest.required});
        }
    }
    std::stable_sort(mQuestInfos.begin(), mQuestInfos.end(), questComesFirst);
}

void BattleDebriefingVictoryPopup::_createQuests() {
    _collectQuests();
    for (size_t i = 0; i < std::min(kShownQuests, mQuestInfos.size()); ++i) {
        const QuestInfo& info = mQuestInfos[i];
        const glm::vec2 pos{-255.0f, 112.0f + 41.0f * float(i)};
        add(_createQuestLine(i, info, pos, false));
        if (info.progress >= info.target) {
            add(_createQuestLine(i, info, pos, true));
            UIElement* glow =
                add(ui_lib::image::create(("QG" + std::to_string(i)).c_str(), "glow", pos, 2.0f));
            glow->getProp<UIPImage>()->setColor(0xFFFFE950u);
            glow->setZOrder(15);
            glow->setAlpha(0.0f, false);
        }
    }
}

UIElement* BattleDebriefingVictoryPopup::_createQuestLine(size_t index, const QuestInfo& info,
                                                          const glm::vec2& pos, bool completed) {
    const std::string name = "Q" + std::to_string(index) + (completed ? "_c" : "");
    UIElement* frame = ui_lib::image::create(name.c_str(), "check_box_2_frame", pos, 1.0f);
    UIElement* holder = nullptr;
    if (completed) {
        frame->getProp<UIPImage>()->setColor(0xFF929292u);
        UIElement* marker = ui_lib::image::create("Marker", "check_box_2_marker_yellow", {5.0f, 22.0f}, 1.0f);
        marker->setAnchor(kBottomCentre);
        frame->addChild(marker);
        holder = ui_lib::empty::create({480.0f, 30.0f}, {262.0f, 0.0f});
    } else {
        frame->getProp<UIPImage>()->setColor(0xFF0D1012u);
        frame->setAlpha(0.3f, false);
        holder = ui_lib::image::create("_white_4x4_", {262.0f, 0.0f});
        holder->getProp<UIPImage>()->setColor(0xFF000000u);
        holder->setAlpha(0.3f, false);
        holder->setSize({480.0f, 30.0f});
    }
    frame->addChild(holder);
    const uint32_t progress = info.progress;
    const uint32_t target = info.target;
    UIElement* progressText = ui_lib::text::createWithUpdater(
        [progress, target](UIElement* text) {
            char line[48];
            std::snprintf(line, sizeof(line), "(%d/%d) ", int(progress), int(target));
            text->getProp<UIPText>()->setText(line);
        },
        {460.0f, -1.0f}, questStyle(completed), {-223.0f, 0.0f}, true);
    progressText->setAnchor(kCentreLeft);
    holder->addChild(progressText);
    UIElement* nameText = ui_lib::text::createWithUpdater(
        "Name", quests::ui::lib::getNameCallback({uint32_t(info.type), info.progress, info.required, 0, 0}),
        {400.0f, -1.0f}, questStyle(completed), {0.0f, 0.0f}, true);
    nameText->setAlignAndAnchor(kCentreRight, kCentreLeft);
    progressText->addChild(nameText);
    return frame;
}

// ---- Opening animation

void BattleDebriefingVictoryPopup::_initShowUIEffect() {
    if (!getRoot() || _isUIEffectRunning(kOpenPopup))
        return;
    ui_effects::removePattern(getName(), kOpenPopup);
    ui_effects::EffectInfo info(getName(), kOpenPopup);

    addVictoryOpening(info);

    float time = 1.2f;
    for (const AppearRecord& record : appearRecords(mQuestInfos)) {
        ui_effects::Step appear = step(record.path);
        hideAtStart(appear, record.offset);
        time += record.delay;
        slideIn(appear, record.offset, time, time + 0.3f);
        if (record.appearSound)
            appear.affectors.push_back(new PlaySFXUIAffector("Battle_Objective_Appear", time));
        info.steps.push_back(std::move(appear));
        if (record.questIndex < 0)
            continue;
        ui_effects::Step marker = step(record.path + ".Marker");
        marker.affectors.push_back(
            new ScaleUIAffector(false, Ease::Linear, false, time, time + 0.15f, 0.1f, 1.0f));
        marker.affectors.push_back(new PlaySFXUIAffector("Battle_Objective_Complete", time));
        info.steps.push_back(std::move(marker));
        ui_effects::Step glow = step("Screen.QG" + std::to_string(record.questIndex));
        glow.affectors.push_back(
            new AlphaUIAffector(false, false, Ease::SineOut, time, time + 1.0f, 0.5f, 0.0f));
        info.steps.push_back(std::move(glow));
    }
    ui_effects::addPattern(info);
}

void BattleDebriefingVictoryPopup::_runShowUIEffect() {
    if (_isButtonAvailableDuringShow())
        addForceInputEventElement("Screen.Button");
    else
        setInputBlocked(true);
    _startUIEffect(
        kOpenPopup,
        [alive = getLivenessToken(), this] {
            if (!alive.expired())
                _onShowAnimFinished();
        },
        -1);
}

void BattleDebriefingVictoryPopup::_onShowAnimFinished() {
    InGameNotification::setPaused(InGameNotification::Quest, false);
    clearForceInputEventElements();
    setInputBlocked(false);
    video_ads::ui::lib::tryShowMegaForceAd(false, nullptr, true);
}

} // namespace battle::ui
