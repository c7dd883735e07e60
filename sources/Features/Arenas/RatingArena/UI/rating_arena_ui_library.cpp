#include "sources/Features/Arenas/RatingArena/UI/rating_arena_ui_library.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPLayout.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonUI/BasePage.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/CommonUI/YesNoDialog.h"
#include "sources/Features/Arenas/RatingArena/Api/RatingArena.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_hints.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/library/ui_library_reward.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <cctype>

namespace rating_arena::ui::lib {
namespace {

// Installed by the window, which lies above this library.
MainPopupOpener gMainPopupOpener = nullptr;

constexpr uint32_t kNamedLeagues = 50;
constexpr uint32_t kLeaguesPerGroup = 5;

struct LeagueGroup {
    const char* nameKey;
    const char* icon;
};
constexpr LeagueGroup kGroups[] = {
    {"IDS_RATING_ARENA_LEAGUES_CRUDE", "rating_arena_league_crude"},
    {"IDS_RATING_ARENA_LEAGUES_COMMON", "rating_arena_league_common"},
    {"IDS_RATING_ARENA_LEAGUES_RARE", "rating_arena_league_rare"},
    {"IDS_RATING_ARENA_LEAGUES_EPIC", "rating_arena_league_epic"},
    {"IDS_RATING_ARENA_LEAGUES_LEGENDARY", "rating_arena_league_legendary"},
    {"IDS_RATING_ARENA_LEAGUES_HEROIC", "rating_arena_league_heroic"},
    {"IDS_RATING_ARENA_LEAGUES_ASCENDED", "rating_arena_league_ascended"},
    {"IDS_RATING_ARENA_LEAGUES_GOLD", "rating_arena_league_gold"},
    {"IDS_RATING_ARENA_LEAGUES_PLATINUM", "rating_arena_league_platinum"},
    {"IDS_RATING_ARENA_LEAGUES_DIAMOND", "rating_arena_league_diamond"},
};
constexpr const char* kDivisionIcons[] = {"rating_arena_league_5", "rating_arena_league_4",
                                          "rating_arena_league_3", "rating_arena_league_2",
                                          "rating_arena_league_1"};

// League 0 is a caller's error: it stands for the first league.
uint32_t checkedIndex(uint32_t leagueIndex) {
    if (!TOLMAR_SOFT_ASSERT(leagueIndex > 0))
        return 0;
    return leagueIndex - 1;
}

const LeagueGroup& groupOf(uint32_t league) {
    const uint32_t group = checkedIndex(league) / kLeaguesPerGroup;
    return kGroups[group < kNamedLeagues / kLeaguesPerGroup ? group : 0];
}

uint32_t divisionSlot(uint32_t league) {
    return checkedIndex(league) % kLeaguesPerGroup;
}

} // namespace

std::string getDifficultyName(api::PlayerDifficulty difficulty) {
    std::string key = "IDS_RATING_ARENA_DEFFICULTIES_" + api::difficultyToString(difficulty);
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::toupper(c); });
    return ui_tools::localize(key.c_str());
}

std::string getLeagueName(uint32_t league) {
    const char* key = groupOf(league).nameKey;
    const uint32_t division = kLeaguesPerGroup - divisionSlot(league);
    return ui_tools::localizeWithParams(key, {{"&value", std::to_string(division), {}, false}});
}

const char* getLeagueIconName(uint32_t league) {
    return groupOf(league).icon;
}

const char* getLeagueDivisionIconName(uint32_t league) {
    return kDivisionIcons[divisionSlot(league)];
}

UIElement* createLeagueIcon(uint32_t league, const glm::vec2& pos, float scale) {
    UIElement* icon = ui_lib::image::create(getLeagueIconName(league), pos, scale);
    UIElement* division = ui_lib::image::create(getLeagueDivisionIconName(league), glm::vec2(0.0f), scale);
    division->setZOrder(1);
    icon->addChild(division);
    return icon;
}

std::function<UIElement*()> leagueIconHintFactory(uint32_t league) {
    return [league] { return ui_lib::title::create(getLeagueName(league).c_str(), "", {}, 150.0f); };
}

UIElement* createIconText(const char* image, const std::string& text, uint32_t color, const glm::vec2& pos,
                          float scale) {
    UIElement* icon = ui_lib::image::create(image, pos, scale);
    UIElement* glow = ui_lib::glow::create({80.0f, 80.0f}, glm::vec2(0.0f), 0x9EE0FFu, 0.2f);
    glow->setZOrder(-1);
    icon->addChild(glow);
    UIElement* label = ui_lib::text::create(
        "Text", "", {65.0f, -1.0f}, ui_lib::text::style(Font::Name::TahomaBold, Font::Size::S17, color),
        {0.0f, 27.0f}, true);
    label->getProp<UIPText>()->setPlainText(text);
    icon->addChild(label);
    return icon;
}

UIElement* createIconValue(const char* image, int64_t amount, const glm::vec2& pos, int sign, float scale) {
    const std::string number = ui_tools::numberToString(static_cast<long long>(amount), true).data();
    switch (sign) {
    case Plus:
        return createIconText(image, "+" + number, 0x08F81Fu, pos, scale);
    case Minus:
        return createIconText(image, "-" + number, 0xF33734u, pos, scale);
    default:
        return createIconText(image, number, 0xFFFFFFFFu, pos, scale);
    }
}

UIElement* createResourceValue(gameAPI::resource::Type type, int64_t amount, const glm::vec2& pos, int sign) {
    UIElement* elem = createIconValue(ui_lib::resources::getIconName(type).c_str(), amount, pos, sign, 0.4f);
    elem->getProp<UIPHint>()->setContent(ui_lib::resources::hintFactory(type), 0, glm::vec2(0.0f),
                                         glm::vec2(0.0f));
    return elem;
}

UIElement* layoutRow(const char* name, const glm::vec2& pos) {
    UIElement* elem = ui_lib::empty::create(name, {10.0f, 10.0f}, pos);
    UIPLayout* layout = elem->getProp<UIPLayout>();
    layout->setMode(UIPLayout::Row);
    layout->setFitToContent(true);
    return elem;
}

UIElement* gap(float side) {
    return ui_lib::empty::create({side, side}, glm::vec2(0.0f));
}

UIElement* createPlaceBackground(const glm::vec2& pos, bool withGlow, bool highlighted) {
    UIElement* back = ui_lib::image::create("arena_player_place_bg", pos, 0.56f);
    back->setAlpha(0.1f, false);
    if (withGlow) {
        UIElement* glow = ui_lib::glow::create({100.0f, 100.0f}, glm::vec2(0.0f),
                                               highlighted ? 0xFF35A2FFu : 0xFFFF4200u, 0.3f);
        glow->setZOrder(-1);
        back->addChild(glow);
    }
    return back;
}

bool tryToShowWelcomenPopup(BasePage* page) {
    api::RatingArenaLeagueLogic* league = api::RatingArenaLeagueLogic::get();
    if (!league || league->isWelcomeRewardCollected())
        return false;
    const gameAPI::Reward reward = league->getWelcomeReward(true);
    // Collected before anything shows, so a second call finds it taken.
    league->collectWelcomeReward();

    // Dark texts on the dialog's light paper.
    UIElement* content = ui_lib::empty::create({629.0f, 270.0f}, glm::vec2(0.0f));
    content->addChild(ui_lib::text::createLocalized(
        "IDS_RATING_ARENA_WELCOME_INTRO", {580.0f, -1.0f},
        ui_lib::text::style(Font::Name::TahomaRegular, Font::Size::S17, ui_lib::paper::kTextColor),
        {0.0f, -104.0f}, true));
    content->addChild(ui_lib::text::createLocalized(
        "IDS_RATING_ARENA_WELCOME_REWARD", {580.0f, -1.0f},
        ui_lib::text::style(Font::Name::TahomaBold, Font::Size::S15, ui_lib::paper::kTextColor),
        {0.0f, -30.0f}, true));
    if (UIElement* cards = ui_lib::reward::availableAt(reward, {0.0f, 69.0f}, 0,
                                                       ui_lib::reward::LockedType::None, true, false, 0.35f))
        content->addChild(cards);

    YesNoDialog::DialogButton button(0, "IDS_COMMON_BUTTON_CONFIRM", [reward] {
        PopupPage::show("RewardPopup", Page::Params(reward), nullptr);
        return YesNoDialog::ResultType(0);
    });
    YesNoDialog::PopupParam param(0, ui_tools::localize("IDS_RATING_ARENA_WELCOME_TITLE"), content, &button,
                                  1, false, false);
    PopupPage::show(YesNoDialog::getPageName(), UniParam<1024u>(&param), page);
    return true;
}

bool tryToShowEarlyPromotionPopup(BasePage* page) {
    api::RatingArena* arena = api::RatingArena::get();
    if (!arena || !arena->hasEarlyPromotionMarker())
        return false;
    arena->clearEarlyPromotionMarker();
    PopupPage::show("RatingArenaEarlyPromotionPopup", UniParam<1024u>(), page);
    return true;
}

void setMainPopupOpener(MainPopupOpener opener) {
    gMainPopupOpener = opener;
}

void showRatingArenaMainPopup(PopupListener* listener, int32_t globalTab) {
    if (TOLMAR_SOFT_ASSERT(gMainPopupOpener != nullptr) &&
        TOLMAR_SOFT_ASSERT(globalTab == 0 || globalTab == 1))
        gMainPopupOpener(listener, globalTab);
}

float getLeagueItemHeight() {
    return 100.0f;
}

void getLeaguesScrollStart(uint32_t league, uint32_t count, uint32_t& firstIndex, glm::vec2& offset,
                           float viewHeight) {
    // A league past a shrunk list stands at its top.
    const uint32_t current = std::min(std::max(league, 1u), count);
    const float itemHeight = getLeagueItemHeight();
    offset = {-30.0f, -30.0f};
    firstIndex = count - current;
    if (count == current) {
        offset = glm::vec2(0.0f);
        return;
    }
    const auto rows = static_cast<uint32_t>(viewHeight / itemHeight);
    if (rows >= count) {
        offset = glm::vec2(0.0f);
        return;
    }
    if (rows < league)
        return;
    firstIndex = count;
    const float rest = viewHeight - static_cast<float>(rows) * itemHeight;
    offset = {itemHeight - rest, itemHeight - rest};
}

} // namespace rating_arena::ui::lib
