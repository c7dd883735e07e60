#include "sources/Features/Vip/UI/vip_ui_library.h"

#include "TolmarEngine/native/common/localization.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Context/context.h"
#include "sources/Features/Shop/Api/Logics/ShopInvestments.h"
#include "sources/Features/Shop/UI/ShopByHardPopupParams.h"
#include "sources/Features/Vip/Api/Vip.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_progress_bar.h"
#include "sources/Tools/UI/library/ui_library_reward.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

namespace vip::ui::lib {
namespace {

using Ability = api::VipFacts::LevelAbility;
using shop::api::ShopInvestments;

constexpr uint32_t kGrey = 0xFFC6C6C6u;
constexpr uint32_t kLevelColor = 0xFFFFFF97u;
constexpr uint32_t kContractTimeColor = 0xFF006789u;
constexpr float kDimmed = 0.7f;
constexpr const char* kInfoPopup = "VipInfoPopup";

uint32_t currentLevel() {
    const api::VipFacts* vip = api::VipFacts::get();
    return vip ? vip->getLevel() : 0;
}

void openInfoPopup() {
    PopupPage::show(kInfoPopup, Page::Params(), nullptr);
}

UIElement* addTo(UIElement* parent, UIElement* child) {
    if (parent && child)
        parent->addChild(child);
    return child;
}

ui_lib::text::Info style(uint32_t color, Font::Size size = Font::Size::S20) {
    ui_lib::text::Info info;
    info.color = color;
    info.size = size;
    return info;
}

// The list's rows stand from its top, so that its growing height moves none
// of them; a reward block's parts stand from the block's centre: the rewards
// in the middle of its text area's part left of the line, the controls in
// the part right of it.
constexpr unsigned kTop = UIElement::Align::TopCenter;
constexpr glm::vec2 kAreaPos{-41.0f, -4.0f};
constexpr float kAreaLineX = 110.0f;
constexpr glm::vec2 kRewardsPos{-130.0f, kAreaPos.y};
constexpr float kControlsX = 158.0f;
// The rewards' text areas reach 93 points left of the rows and 11 right of
// them; the list is placed so that they stand centred in their scroller.
constexpr float kListOffsetX = 41.0f;

UIElement* fromTop(UIElement* row, const glm::vec2& pos) {
    if (row) {
        row->setAlignAndAnchor(kTop, kTop);
        row->setPos(pos);
    }
    return row;
}

// The list's running state: its container, the height so far and its form.
struct ListBuild {
    UIElement* container = nullptr;
    float y = 0.0f;
    bool inInfoPopup = false;
    uint32_t textColor() const { return inInfoPopup ? 0xFF000000u : 0xFFFFFFFFu; }
};

UIElement* addTitle(ListBuild& list, const char* key, const ui_lib::text::Params& params) {
    UIElement* title = fromTop(
        addTo(list.container, ui_lib::text::createLocalized(key, params, {533.0f, 60.0f},
                                                            style(list.textColor()), {0.0f, 0.0f}, false)),
        {-21.0f, list.y});
    if (title)
        list.y += title->getSize().y;
    return title;
}

enum class BlockState { Full, Dimmed };

// One reward block under its title: the small reward list over a text area
// with its vertical line, and the controls of the info form; a dimmed block
// also halves the text area.
struct RewardBlock {
    UIElement* block = nullptr;
    // Where the controls beside the rewards go, in the block.
    glm::vec2 controls{kControlsX, kAreaPos.y};
};

RewardBlock addRewardBlock(ListBuild& list, const char* name, const char* key, const gameAPI::Reward& reward) {
    addTitle(list, key, {});
    if (list.inInfoPopup)
        list.y += 6.0f;
    RewardBlock out;
    out.block = fromTop(addTo(list.container, ui_lib::empty::create(name, {470.0f, 108.0f}, {0.0f, 0.0f})),
                        {0.0f, list.y});
    addTo(out.block,
          ui_lib::reward::availableMini(reward, kRewardsPos, 0, ui_lib::reward::LockedType::None, 0.0f));
    UIElement* area = addTo(out.block, ui_lib::text_area::create2("Background", {575.0f, 108.0f}, kAreaPos));
    if (area) {
        area->setZOrder(-1);
        addTo(area, ui_lib::line::create("Line", {2.0f, 80.0f}, {kAreaLineX, 0.0f}, 0xFFF3EAD7u, 1.0f));
    }
    list.y += 10.0f;
    return out;
}

void setBlockState(UIElement* block, BlockState state) {
    if (!block || state == BlockState::Full)
        return;
    block->setAlpha(kDimmed, true);
    if (UIElement* area = block->getChild("Background"))
        area->setAlpha(0.5f, true);
}

UIElement* addMarker(UIElement* parent, const glm::vec2& pos, float scale) {
    UIElement* marker = addTo(parent, UIPNotification::create(pos, scale));
    UIPNotification::setVisible(marker, true);
    return marker;
}

void addLevelReward(ListBuild& list, uint32_t level, const std::function<void()>& onCollect) {
    const api::Vip* vip = api::Vip::get();
    const gameAPI::Reward& reward = vip ? vip->getLevelReward(level) : gameAPI::Reward::emptyReward();
    const RewardBlock block = addRewardBlock(
        list, "LevelReward",
        list.inInfoPopup ? "IDS_VIP_INFO_REWARD_FOR_REACH " : "IDS_VIP_LEVEL_UP_REWARD_FOR_REACH", reward);
    if (!list.inInfoPopup || gameAPI::context::getMode() != gameAPI::context::Mode::Owner)
        return;
    if (vip && vip->canCollectLevelReward(level)) {
        UIElement* button = addTo(block.block, ui_lib::button::createSmallColor1("IDS_COMMON_BUTTON_GET",
                                                                                 onCollect, block.controls));
        addMarker(button, {68.0f, -18.0f}, 0.5f);
        return;
    }
    if (!vip || !vip->isLevelRewardCollected(level))
        setBlockState(block.block, BlockState::Dimmed);
}

void openContractsTab() {
    shop::ui::ShopByHardPopupParams::PopupParam param;
    param.shopType = shop::ui::ShopByHardPopupParams::ShopTypeEnum::contracts;
    PopupPage::show(shop::ui::ShopByHardPopupParams::getPageName(), Page::Params(param), nullptr);
}

void addContract(ListBuild& list, uint32_t level, const char* name, const char* key,
                 const gameAPI::Reward& reward, ShopInvestments::ContractType type) {
    const RewardBlock contract = addRewardBlock(list, name, key, reward);
    UIElement* block = contract.block;
    if (!list.inInfoPopup)
        return;
    if (gameAPI::context::getMode() != gameAPI::context::Mode::Owner || level != currentLevel()) {
        setBlockState(block, BlockState::Dimmed);
        return;
    }
    const ShopInvestments* investments = ShopInvestments::get();
    const uint32_t secondsLeft = investments ? investments->getSecondsLeft(type) : 0;
    if (secondsLeft != 0) {
        addTo(block, ui_lib::text::createLocalized("Active", "IDS_VIP_INFO_CONTRACT_ACTIVE", {160.0f, 20.0f},
                                                   style(list.textColor(), Font::Size::S17),
                                                   contract.controls + glm::vec2(0.0f, -10.0f), true));
        addTo(block, ui_lib::text::create("Time", ui_tools::timeToShortString(secondsLeft, false).data(),
                                          {160.0f, 20.0f}, style(kContractTimeColor, Font::Size::S17),
                                          contract.controls + glm::vec2(0.0f, 10.0f), true));
        return;
    }
    setBlockState(block, BlockState::Dimmed);
    addTo(block, ui_lib::button::createSmall("IDS_PUSH_NOTIFICATION_ACTIVATE_BUTTON", openContractsTab,
                                             contract.controls));
}

void _addRewards(ListBuild& list, uint32_t level, const std::function<void()>& onCollect) {
    addLevelReward(list, level, onCollect);
    list.y += 100.0f;
    addContract(list, level, "SuperContract", "IDS_VIP_INFO_REWARD_SUPER_CONTRACT",
                api::Vip::getSuperContractReward(level), ShopInvestments::ContractType::Super);
    list.y += 100.0f;
    addContract(list, level, "CommonContract", "IDS_VIP_INFO_REWARD_CONTRACT",
                api::Vip::getCommonContractReward(level), ShopInvestments::ContractType::Simple);
    list.y += 100.0f;
}

// Smaller first; new abilities come before all of them.
int displayOrder(Ability ability) {
    switch (ability) {
    case Ability::CampaignStageReward: return 1;
    case Ability::SecondCampaignReward: return 2;
    case Ability::EventReward: return 3;
    case Ability::EventPointReward: return 4;
    case Ability::BuildingUpgradePrice: return 5;
    case Ability::BuildingUpgradeSpeedUp: return 6;
    case Ability::GeneratorOilSpeedUp: return 7;
    case Ability::GeneratorSteelSpeedUp: return 8;
    case Ability::GeneratorUnitExpSpeedUp: return 9;
    case Ability::GeneratorCommanderExpSpeedUp: return 10;
    case Ability::GeneratorMoneySpeedUp: return 11;
    case Ability::GeneratorCapacity: return 12;
    case Ability::BattlePassReward: return 13;
    case Ability::OilBattlePassReward: return 14;
    case Ability::CampaignQuestVipReward: return 15;
    case Ability::DailyQuestVipReward: return 16;
    case Ability::WeeklyQuestVipReward: return 17;
    case Ability::IdleQuestVipReward: return 18;
    case Ability::FastReward: return 19;
    case Ability::FreeSummon: return 20;
    case Ability::EventRestartBattle: return 21;
    case Ability::BootcampVipReward: return 22;
    case Ability::DailyLoginVipReward: return 23;
    case Ability::BattleSpeedUp: return 24;
    case Ability::IdleQuestsAutofill: return 25;
    case Ability::BattleAutocast: return 26;
    case Ability::SubscriptionGold: return 99;
    case Ability::Num: break;
    }
    return 100;
}

struct Bonus {
    Ability ability;
    int32_t value;
    bool isNew;
    bool isImproved;
};

void _addBonusRow(ListBuild& list, const std::string& key, const Bonus& bonus) {
    const bool highlighted = bonus.isNew || bonus.isImproved;
    const char* hexColor = list.inInfoPopup ? (highlighted ? "#006789" : "#000000")
                                            : (highlighted ? "#48c1ff" : "#ffffff");
    const uint32_t color = bonus.isNew ? (list.inInfoPopup ? 0xFF006789u : 0xFF48C1FFu) : list.textColor();
    // A row's text starts at its left edge, by its bullet.
    ui_lib::text::Info rowStyle = style(color);
    rowStyle.lineAlignment = 1;
    UIElement* row =
        fromTop(addTo(list.container,
                      ui_lib::text::createLocalized("Bonus", key.c_str(),
                                                    {{"&value", std::to_string(bonus.value), nullptr, false},
                                                     {"&hex_color", hexColor, nullptr, false}},
                                                    {470.0f, 60.0f}, rowStyle, {0.0f, 0.0f}, false)),
                {20.0f, list.y});
    if (!row)
        return;
    const auto beforeRow = [](UIElement* mark) {
        if (mark)
            mark->setAlign(UIElement::Align::TopLeft);
        return mark;
    };
    if (UIElement* bullet =
            beforeRow(addTo(row, ui_lib::image::create("Bullet", "_white_4x4_", {-11.0f, 10.0f})))) {
        bullet->setSize({6.0f, 6.0f});
        bullet->getProp<UIPImage>()->setColor(color);
    }
    if (UIElement* shade =
            beforeRow(addTo(row, ui_lib::image::create("BulletShade", "_white_4x4_", {-11.0f, 11.0f})))) {
        shade->setSize({6.0f, 6.0f});
        shade->getProp<UIPImage>()->setColor(0xFF000000u);
        shade->setZOrder(1);
    }
    if (bonus.isNew)
        if (UIElement* label =
                beforeRow(addTo(row, ui_lib::text::createLocalized(
                                         "New", "IDS_VIP_BONUS_NEW", {120.0f, 30.0f},
                                         style(0xFFFF0000u, Font::Size::S17), {-22.0f, 0.0f}, false))))
            label->setAnchor(UIElement::Anchor::TopRight);
    list.y += row->getSize().y + 3.0f;
}

std::string bonusKey(Ability ability) {
    std::string key = std::string("IDS_VIP_BONUS_") + api::VipFacts::levelAbilityToString(ability);
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return key;
}

std::string numberedKey(const std::string& key, int index) {
    char text[256];
    std::snprintf(text, sizeof(text), "%s_%d", key.c_str(), index);
    return text;
}

void _addBonuses(ListBuild& list, uint32_t level) {
    if (list.inInfoPopup)
        addTitle(list, "IDS_VIP_INFO_BONUSES", {});
    else
        addTitle(list, "IDS_VIP_LEVEL_UP_BONUSES", {{"&level", std::to_string(level), nullptr, false}});
    std::vector<Bonus> bonuses;
    for (int index = 0; index < int(Ability::Num); ++index) {
        const Ability ability = Ability(index);
        // The quest rewards' abilities show with their quests.
        if (ability == Ability::DailyQuestVipReward || ability == Ability::WeeklyQuestVipReward ||
            ability == Ability::CampaignQuestVipReward || ability == Ability::IdleQuestVipReward)
            continue;
        Bonus bonus{ability, 0, false, false};
        bonus.value = api::VipFacts::getAbilityValueAtLevel(ability, level, &bonus.isNew, &bonus.isImproved);
        if (bonus.value != 0)
            bonuses.push_back(bonus);
    }
    std::stable_sort(bonuses.begin(), bonuses.end(), [](const Bonus& a, const Bonus& b) {
        if (a.isNew != b.isNew)
            return a.isNew;
        return displayOrder(a.ability) < displayOrder(b.ability);
    });
    for (const Bonus& bonus : bonuses) {
        const std::string key = bonusKey(bonus.ability);
        if (localization::hasString(key.c_str())) {
            _addBonusRow(list, key, bonus);
        } else if (localization::hasString(numberedKey(key, 1).c_str())) {
            for (int index = 1; localization::hasString(numberedKey(key, index).c_str()); ++index)
                _addBonusRow(list, numberedKey(key, index), bonus);
        } else {
            _addBonusRow(list, key, bonus);
        }
    }
    list.y += 10.0f;
}

} // namespace

UIElement* icon(const char* name, uint32_t level, float scale, bool clickable, const glm::vec2& pos) {
    UIElement* badge = ui_lib::image::create(name, "icon_vip_with_level", pos);
    const bool grey = level == 0;
    if (grey) {
        badge->setSaturation(0.0f, true);
        badge->setAlpha(kDimmed, true);
    }
    // Large enough to read on the smallest badge, a third of its size.
    UIElement* number = ui_lib::text::create("Level", std::to_string(level).c_str(), {100.0f, 100.0f},
                                             style(grey ? kGrey : kLevelColor, Font::Size::S40), {2.0f, -10.0f},
                                             true);
    addTo(badge, number);
    if (clickable)
        badge->getProp<UIPButton>()->setClickCallback(openInfoPopup);
    // Its position is its anchor point's, which stays in place.
    badge->scaleToSize(badge->getSize() * scale, false);
    return badge;
}

UIElement* icon(uint32_t level, float scale, bool clickable, const glm::vec2& pos) {
    return icon("VipIcon", level, scale, clickable, pos);
}

UIElement* iconHUD(const glm::vec2& pos) {
    const uint32_t level = currentLevel();
    UIElement* badge = ui_lib::image::create("VipIcon", "hud_vip_icon", pos);
    if (level > 0) {
        addTo(badge, ui_lib::text::create("Level", std::to_string(level).c_str(), {60.0f, 40.0f},
                                          style(0xFFFFFFFFu, Font::Size::S25), {0.0f, -4.0f}, true));
    } else {
        badge->setAlpha(kDimmed, true);
        if (UIElement* lock = addTo(badge, ui_lib::image::create("Lock", "icon_lock", {1.0f, -3.0f}, 0.6f)))
            lock->getProp<UIPImage>()->setColor(kLevelColor);
    }
    badge->getProp<UIPButton>()->setClickCallback(openInfoPopup);
    return badge;
}

UIElement* panel(bool clickable, const glm::vec2& pos) {
    const api::VipFacts* vip = api::VipFacts::get();
    const uint32_t level = vip ? vip->getLevel() : 0;
    UIElement* badge = icon("VipIcon", level, 0.3f, false, pos);
    const bool grey = level == 0;
    addTo(badge, ui_lib::text::createLocalized("PointsDesc", "IDS_VIP_POINTS_GET_DESC",
                                                                 {269.0f, 25.0f},
                                                                 style(grey ? kGrey : 0xFFFFFFFFu, Font::Size::S17),
                                                                 {172.0f, -13.0f}, false));
    UIElement* bar = addTo(badge, ui_lib::progress_bar::createThinColor2({269.0f, 10.0f}, {172.0f, 9.0f}, true, false));
    if (bar) {
        ui_lib::progress_bar::initValue(vip ? vip->getPointsInLevel() : 0, vip ? vip->getPointsForNextLevel() : 0,
                                        bar);
        if (grey) {
            bar->setSaturation(0.0f, true);
            if (UIElement* barText = bar->findChild("Text"))
                if (UIPText* prop = barText->findProp<UIPText>())
                    prop->setColor(kGrey);
        }
        if (clickable) {
            bar->getProp<UIPButton>()->setClickCallback(openInfoPopup);
            // The thin bar is a finger's target only with its touch area widened.
            bar->getProp<UIPButton>()->setTouchPadding({0.0f, 7.0f});
        }
    }
    if (clickable)
        badge->getProp<UIPButton>()->setClickCallback(openInfoPopup);
    return badge;
}

UIElement* listOfRewardsAndBonuses(uint32_t level, bool inInfoPopup, std::function<void()> onCollect) {
    ListBuild list;
    list.inInfoPopup = inInfoPopup;
    list.container =
        fromTop(ui_lib::empty::create("Empty", {470.0f, 56.0f}, {0.0f, 0.0f}), {kListOffsetX, 0.0f});
    if (inInfoPopup) {
        _addRewards(list, level, onCollect);
        _addBonuses(list, level);
    } else {
        _addBonuses(list, level);
        _addRewards(list, level, onCollect);
    }
    list.container->setSize({list.container->getSize().x, list.container->getSize().y + list.y});
    return list.container;
}

void scrollList(UIElement* scroller, UIElement* list) {
    UIPScroller* scroll = scroller ? scroller->findProp<UIPScroller>() : nullptr;
    if (!TOLMAR_SOFT_ASSERT(scroll && list))
        return;
    scroll->addElement(list);
    scroll->updateContent();
}

} // namespace vip::ui::lib
