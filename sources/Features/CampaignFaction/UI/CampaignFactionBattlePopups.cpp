#include "sources/Features/CampaignFaction/UI/CampaignFactionBattlePopups.h"

#include "TolmarEngine/native/ui/elems/props/UIPLayout.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonApi/Rewards/DebriefingContext.h"
#include "sources/CommonApi/player_gameplay.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/CampaignFaction/Api/CampaignFaction.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_reward.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/page_context/page_context.h"

#include <algorithm>
#include <string>
#include <utility>

namespace campaign_faction::ui {

namespace {

constexpr float kRewardScale = 0.4f;

api::CampaignFactionMissions* currentMissions() {
    return api::CampaignFactionMissions::get(api::CampaignFaction::getCurrentFaction());
}

// Null (reported by the missions logic) for a number it does not hold.
const api::CampaignFactionMissions::MissionInfo* missionInfo(uint32_t number) {
    const api::CampaignFactionMissions* missions = currentMissions();
    return missions ? missions->getMissionInfo(number) : nullptr;
}

ui_lib::text::Info textStyle(Font::Name font, Font::Size size) {
    ui_lib::text::Info style;
    style.font = font;
    style.size = size;
    return style;
}

} // namespace

void registerBattlePopups() {
    static PopupCreator<CampaignFactionBriefingPopup> campaignFactionBriefingPopup{
        CampaignFactionBriefingPopup::getPageName(), {0, 0}};
    static PopupCreator<CampaignFactionBattleVictoryPopup> campaignFactionBattleVictoryPopup{
        CampaignFactionBattleVictoryPopup::getPageName(), {0, 0}};
    static PopupCreator<CampaignFactionFastAttacksPopup> campaignFactionFastAttacksPopup{
        CampaignFactionFastAttacksPopup::getPageName(), {0, 0}};
    static PopupCreator<CampaignFactionAutoVictoryPopup> campaignFactionAutoVictoryPopup{
        CampaignFactionAutoVictoryPopup::getPageName(), {0, 0}};
}

// ---- Briefing

bool CampaignFactionBriefingPopup::_validateCreationParam(Params& params) {
    if (!params.holds<unsigned>())
        return false;
    mMission = params.getValue<unsigned>();
    return true;
}

void CampaignFactionBriefingPopup::_onShow() {
    AttackBriefingPopup::_onShow();
    regEvent<game_event::Id::AutoVictoryShown>([this] { closeImmediately(); });
}

const char* CampaignFactionBriefingPopup::_getTitle(std::vector<UIPLocalizable::FormatParam>& params) {
    params.push_back({"&stage", std::to_string(mMission), {}, false});
    return "IDS_CAMPAIGN_FACTION_BRIEFING_TITLE";
}

std::vector<gameAPI::EquippedUnitWithState> CampaignFactionBriefingPopup::_getEnemyUnits() {
    const auto* mission = missionInfo(mMission);
    return mission ? mission->squad.equippedUnits() : std::vector<gameAPI::EquippedUnitWithState>();
}

std::list<std::shared_ptr<gameAPI::Commander>> CampaignFactionBriefingPopup::_getEnemyCommanders() {
    const auto* mission = missionInfo(mMission);
    if (!mission || gameAPI::player_gameplay::getType() == gameAPI::player_gameplay::kVYX)
        return {};
    const gameAPI::Squad::Commanders& commanders = mission->squad.getCommanders();
    return {commanders.begin(), commanders.end()};
}

gameAPI::Reward CampaignFactionBriefingPopup::_getReward() {
    const auto* mission = missionInfo(mMission);
    return mission ? mission->getReward() : gameAPI::Reward();
}

void CampaignFactionBriefingPopup::_onAttack() {
    api::CampaignFaction* feature = api::CampaignFaction::get();
    if (!TOLMAR_SOFT_ASSERT(feature))
        return;
    _playAttackConfirmSound();
    feature->setAttackMission(mMission);
    page_context::requestAttack(feature);
}

// ---- Victory

void CampaignFactionBattleVictoryPopup::_createRewards() {
    const bool videoBonus = _isVideoBonusAvailable();
    if (videoBonus) {
        // The base's block with the video offer, without the bonus among the
        // cards.
        gameAPI::Reward bonus = std::exchange(mContext.bonusReward, gameAPI::Reward());
        BattleDebriefingVictoryPopup::_createRewards();
        mContext.bonusReward = std::move(bonus);
        return;
    }
    UIElement* block =
        ui_tools::placeInParent(ui_lib::empty::create("Reward", glm::vec2(10.0f), {0.0f, -65.0f}));
    block->addChild(ui_lib::text::createLocalized("IDS_BATTLE_DEBRIEFING_REWARD", {800.0f, 40.0f},
                                                  textStyle(Font::Name::PobedaBold, Font::Size::S22),
                                                  {0.0f, -76.0f}, true));
    if (mContext.reward.isEmpty())
        return;
    gameAPI::Reward reward = mContext.reward;
    reward.resolvePerMinuteResources();
    gameAPI::Reward merged;
    for (const gameAPI::RewardItem& item : reward.getItems())
        merged.addItem(item, true);
    block->addChild(ui_lib::reward::availableAt(merged, glm::vec2(0.0f), int(merged.getItems().size()),
                                                ui_lib::reward::LockedType::None, true, false, kRewardScale));
}

void CampaignFactionAutoVictoryPopup::_initShowUIEffect() {
    PopupPage::_createUIEffect("OpenPopup", {UIEffectItem("Screen", glm::vec2(0.0f))}, nullptr, 0.3f);
}

void CampaignFactionAutoVictoryPopup::_runShowUIEffect() {
    PopupPage::_runShowUIEffect();
}

void CampaignFactionAutoVictoryPopup::_initHideUIEffect() {
    PopupPage::_createUIEffect("HidePopup", {UIEffectItem("Screen", glm::vec2(0.0f))});
}

void CampaignFactionAutoVictoryPopup::_runHideUIEffect() {
    PopupPage::_runHideUIEffect();
}

void CampaignFactionAutoVictoryPopup::_onShowAnimFinished() {
    event::send<game_event::Id::AutoVictoryShown>();
}

void CampaignFactionAutoVictoryPopup::_exit(bool) {
    _close();
}

// ---- Fast attacks

uint32_t CampaignFactionFastAttacksPopup::maxCount(uint64_t owned, uint64_t price) {
    return price == 0 ? 0 : uint32_t(std::min<uint64_t>(owned / price, kMaxCount));
}

uint32_t CampaignFactionFastAttacksPopup::stepCount(uint32_t count, uint32_t delta, uint32_t max) {
    uint32_t next = count + delta;
    if (next <= 1)
        next = 1;
    return std::min(next, max);
}

bool CampaignFactionFastAttacksPopup::_validateCreationParam(Params& params) {
    if (!params.holds<unsigned>())
        return false;
    mMission = params.getValue<unsigned>();
    const api::CampaignFactionMissions* missions = currentMissions();
    const gameAPI::Resources price = missions ? missions->getAttackPrice(mMission) : gameAPI::Resources();
    mPrice = price.size() > 0 ? price.at(0) : gameAPI::ResourceInfo();
    mMax = maxCount(PlayerProfile::getResources().getAmount(mPrice.type), mPrice.amount);
    mCount = mMax;
    return true;
}

void CampaignFactionFastAttacksPopup::_onShow() {
    PopupPage::_onShow();
    UIElement* root = getRoot();
    ui_tools::clearParents();
    UIElement* skin = ui_lib::skin::create({696.0f, 449.0f}, glm::vec2(0.0f), 2);
    root->addChild(skin);
    _createScreenBtn(nullptr);
    UIElement* paper = ui_lib::paper::createInPopup(skin);
    skin->addChild(paper);
    paper->addChild(ui_lib::button::close(false));
    paper->addChild(ui_lib::header::create(skin, "IDS_CAMPAIGN_FACTION_FAST_ATTACKS_TITLE"));

    const ui_lib::text::Info plain = textStyle(Font::Name::TahomaRegular, Font::Size::S20);
    paper->addChild(ui_lib::text::createLocalized("IDS_CAMPAIGN_FACTION_FAST_ATTACKS_SELECT_DESC",
                                                  {600.0f, 200.0f}, plain, {0.0f, -20.0f}, true));
    UIElement* owned = ui_lib::empty::create("Available", glm::vec2(10.0f), {0.0f, 137.0f});
    owned->getProp<UIPLayout>()->setMode(UIPLayout::Row);
    owned->getProp<UIPLayout>()->setFitToContent(true);
    paper->addChild(owned);
    owned->addChild(ui_lib::text::createLocalized("IDS_CAMPAIGN_FACTION_FAST_ATTACKS_AVAILABLE_CANS",
                                                  {400.0f, -1.0f}, plain, glm::vec2(0.0f), false));
    owned->addChild(ui_lib::image::create("icon_fuel_can", glm::vec2(0.0f), 0.5f));
    owned->addChild(ui_lib::text::create(
        ui_tools::numberToString(
            static_cast<unsigned long long>(PlayerProfile::getResources().getAmount(mPrice.type)), false)
            .data(),
        {200.0f, -1.0f}, plain, glm::vec2(0.0f), false));

    paper->addChild(ui_lib::text_area::create({214.0f, 53.0f}, {0.0f, 29.0f}));
    paper->addChild(ui_lib::text::create("Count", "", {200.0f, -1.0f},
                                         textStyle(Font::Name::TahomaBold, Font::Size::S25), {0.0f, 29.0f},
                                         true));
    paper->addChild(ui_lib::button::createIcon(
        "Minus", ui_lib::button::Color::Color0, "button_icon_minus", [this] { changeCount(uint32_t(-1)); },
        {-152.0f, 29.0f}, false));
    paper->addChild(ui_lib::button::createIcon(
        "Plus", ui_lib::button::Color::Color0, "button_icon_plus", [this] { changeCount(1); },
        {152.0f, 29.0f}, false));
    paper->addChild(ui_lib::button::createSmall("IDS_COMMON_MAX_SHORT", [this] { changeCount(kMaxStep); },
                                                {216.0f, 29.0f}));

    UIElement* attack =
        ui_lib::button::create("AttackBtn", ui_lib::button::Type::Normal, ui_lib::button::Color::Color1,
                               [this] { _attack(); }, {0.0f, 166.0f});
    skin->addChild(attack);
    UIElement* content = ui_lib::empty::create("Content", glm::vec2(10.0f), glm::vec2(0.0f));
    content->getProp<UIPLayout>()->setMode(UIPLayout::Row);
    content->getProp<UIPLayout>()->setFitToContent(true);
    content->setAlignAndAnchor(UIElement::Align::Center, UIElement::Align::Center);
    attack->addChild(content);
    const ui_lib::text::Info bold = textStyle(Font::Name::TahomaBold, Font::Size::S22);
    content->addChild(ui_lib::text::createLocalized("IDS_CAMPAIGN_FACTION_MAIN_BTN_ATTACK", {200.0f, -1.0f},
                                                    bold, glm::vec2(0.0f), false));
    content->addChild(ui_lib::image::create("icon_fuel_can", glm::vec2(0.0f), 0.5f));
    content->addChild(ui_lib::text::create("Value", "", {100.0f, -1.0f}, bold, glm::vec2(0.0f), false));

    _writeCount();
    regEvent<game_event::Id::AutoVictoryShown>([this] { closeImmediately(); });
}

void CampaignFactionFastAttacksPopup::changeCount(uint32_t delta) {
    mCount = stepCount(mCount, delta, mMax);
    _writeCount();
}

void CampaignFactionFastAttacksPopup::_writeCount() {
    UIElement* root = getRoot();
    if (!root)
        return;
    if (UIElement* count = root->getChildByPath("Skin.Paper.Count"))
        count->getProp<UIPText>()->setText(std::to_string(mCount).c_str());
    if (UIElement* value = root->getChildByPath("Skin.AttackBtn.Content.Value"))
        value->getProp<UIPText>()->setText(std::to_string(uint64_t(mCount) * mPrice.amount).c_str());
}

void CampaignFactionFastAttacksPopup::_attack() {
    api::CampaignFaction* feature = api::CampaignFaction::get();
    api::CampaignFactionMissions* missions = currentMissions();
    if (!feature || !missions || !missions->canAutoWinMission(mMission, mCount))
        return;
    missions->autoWinMission(mMission, mCount);
    gameAPI::AttackingFeature::DebriefingContext context;
    if (const auto* mission = missions->getMissionInfo(mMission))
        for (uint32_t i = 0; i < mCount; ++i)
            context.reward.addReward(mission->getReward(), true);
    for (int32_t id : feature->getSpecialIds())
        context.questEventTypes.push_back(uint32_t(id));
    PopupPage::show(CampaignFactionAutoVictoryPopup::getPageName(), Params(context), nullptr);
}

} // namespace campaign_faction::ui
