#include "sources/Features/IdleQuests/UI/idle_quests_ui_lib.h"

#include "TolmarEngine/native/common/localization.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Features/IdleQuests/Api/IdleQuest.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Features/Vip/Api/Vip.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_reward.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace idle_quests::ui::lib {
namespace {

constexpr int kStars = 6;
constexpr unsigned kLastStarredTier = 14;
constexpr uint32_t kWreathColor = 0xFF6C993Cu;
constexpr float kWreathAlpha = 0.6f;
constexpr float kWreathScale = 0.3f;
constexpr float kCardScale = 0.25f;

// Dimmed stars by tier; the tiers above have all six dimmed.
constexpr int kDimmedStars[kLastStarredTier + 1] = {5, 4, 4, 3, 3, 2, 2, 1, 1, 0, 0, 0, 0, 0, 0};

int dimmedStars(unsigned tier) {
    return tier <= kLastStarredTier ? kDimmedStars[tier] : kStars;
}

// The reward as a card on a wreath; the activity event's points are the
// event's own and never shown here.
void addRewardOnWreath(UIElement* row, gameAPI::Reward reward, float x, ui_lib::reward::LockedType locked) {
    reward.removeItemsIf([](const gameAPI::RewardItem& item) {
        return item.getType() == gameAPI::RewardItem::Type::Resource &&
               item.getResource().type == gameAPI::resource::Type::ActivityEventPoints;
    });
    UIElement* wreath = ui_lib::image::create("icon_wreath", {x, 0.0f}, kWreathScale);
    wreath->getProp<UIPImage>()->setColor(kWreathColor);
    wreath->setAlpha(kWreathAlpha, false);
    row->addChild(wreath);
    wreath->addChild(
        ui_lib::reward::availableAt(reward, glm::vec2(0.0f), 1, locked, true, false, kCardScale));
}

bool isVipRewardLocked(bool vipRewardUnlocked) {
    if (vipRewardUnlocked)
        return false;
    const vip::api::Vip* vip = vip::api::Vip::get();
    const uint32_t start =
        vip::api::VipFacts::getAbilityStartLevel(vip::api::VipFacts::LevelAbility::IdleQuestVipReward, 1);
    return !vip || vip->getLevel() < start;
}

// The title is the server's text: a key the strings lack shows as written,
// never as markup.
UIElement* createTitle(const api::IdleQuest* quest) {
    const unsigned tier = static_cast<unsigned>(quest->getRequiredTier());
    ui_lib::text::Info info = ui_lib::text::style(Font::Name::TahomaBold, Font::Size::S17,
                                                  units_logic::ui::lib::getRarityColor(tier, false));
    info.outline = true;
    info.outlineThickness = 1;
    info.outlineColor = units_logic::ui::lib::getRarityDarkColor(tier);
    const String key = getQuestTitleKey(quest);
    UIElement* title = nullptr;
    if (localization::hasString(key.data())) {
        title = ui_lib::text::createLocalized("Title", key.data(), {280.0f, -1.0f}, info, {-126.0f, -23.0f},
                                              true);
    } else {
        title = ui_lib::text::create("Title", "", {280.0f, -1.0f}, info, {-126.0f, -23.0f}, true);
        title->getProp<UIPText>()->setPlainText(key.data());
    }
    ui_tools::setAnchor(title, 3);
    return title;
}

} // namespace

String getQuestTitleKey(const api::IdleQuest* quest) {
    std::string key = std::string("IDS_") + quest->getTitle().data();
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return String(key.c_str());
}

UIElement* questRow(const api::IdleQuest* quest, bool vipRewardUnlocked) {
    UIElement* row = ui_lib::text_area::create2("QuestRow", {641.0f, 87.0f}, glm::vec2(0.0f));
    row->setAlignAndAnchor(1, 1);

    addRewardOnWreath(row, quest->getReward(), -272.0f, ui_lib::reward::LockedType::None);
    addRewardOnWreath(row, quest->getVipReward(true), -183.0f,
                      isVipRewardLocked(vipRewardUnlocked) ? ui_lib::reward::LockedType::Large
                                                           : ui_lib::reward::LockedType::None);
    UIElement* vipIcon = ui_lib::image::create("icon_vip_without_level", {-182.0f, 36.0f}, 0.11f);
    vipIcon->setZOrder(10);
    row->addChild(vipIcon);

    row->addChild(createTitle(quest));

    const int dimmed = dimmedStars(static_cast<unsigned>(quest->getRequiredTier()));
    for (int i = 0; i < kStars; ++i) {
        UIElement* star =
            ui_lib::image::create("star_level_yellow", {293.0f - 25.0f * float(i), -26.0f}, 0.55f);
        if (i < dimmed) {
            star->getProp<UIPImage>()->setColor(0xFF000000u);
            star->setAlpha(0.2f, false);
        }
        row->addChild(star);
    }

    UIElement* state = nullptr;
    if (!quest->isStarted()) {
        state = ui_lib::text::createLocalized(
            "IDS_IDLE_QUESTS_MAIN_DURATION",
            {{"&time", ui_tools::timeToShortString(quest->getDuration(), false).data(), {}, false}},
            {800.0f, 40.0f}, ui_lib::text::style(Font::Name::TahomaRegular, Font::Size::S17, 0xFF282014u),
            {-126.0f, 14.0f}, true);
    } else if (quest->isCompleted()) {
        state = ui_lib::text::createLocalized(
            "IDS_QUESTS_COMPLETE", {800.0f, 40.0f},
            ui_lib::text::doneStyle(Font::Size::S25), {-126.0f, 14.0f}, true);
    }
    // A running quest's remaining time is its owner popup's to draw.
    if (state) {
        ui_tools::setAnchor(state, 3);
        row->addChild(state);
    }
    return row;
}

} // namespace idle_quests::ui::lib
