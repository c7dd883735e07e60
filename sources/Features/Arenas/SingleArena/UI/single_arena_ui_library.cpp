#include "sources/Features/Arenas/SingleArena/UI/single_arena_ui_library.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/CommonUI/YesNoDialog.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArena.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/library/ui_library_reward.h"
#include "sources/Tools/UI/ui_tools.h"

#include "sources/Tools/api_tools.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>

namespace single_arena::ui::lib {
namespace {

using Align = UIElement::Align;

UIElement* scaledPanel(float width, float height, const glm::vec2& pos, uint32_t color, float alpha) {
    return ui_lib::text_area::createTinted("ScaledPanel", {width, height}, pos, color, alpha);
}

UIElement* seasonText(const char* key, const ui_lib::text::Params& params, const glm::vec2& pos,
                      Font::Name font, Font::Size size) {
    return ui_lib::text::createLocalized(key, params, {580.0f, 0.0f}, textStyle(font, size, 0xFF000000u), pos,
                                         true);
}

void showDialog(const String& title, YesNoDialog::DialogButton& button, UIElement* content,
                const char* text) {
    YesNoDialog::PopupParam param =
        content ? YesNoDialog::PopupParam(0, title, content, &button, 1, false, false)
                : YesNoDialog::PopupParam(0, title, String(text), &button, 1, false, false);
    YesNoDialog::PopupParam* pointer = &param;
    PopupPage::show(YesNoDialog::getPageName(), Page::Params(pointer), nullptr);
}

} // namespace

UIElement* createScaledPanel(float width, const glm::vec2& pos, uint32_t color, float alpha) {
    return scaledPanel(width, 32.0f, pos, color, alpha);
}

UIElement* createTallScaledPanel(float width, const glm::vec2& pos, uint32_t color, float alpha) {
    return scaledPanel(width, 49.0f, pos, color, alpha);
}

UIElement* createArenaTypeMarker(bool premium, const glm::vec2& pos) {
    UIElement* panel = ui_lib::empty::create("PremiumPanel", {10.0f, 10.0f}, pos);
    panel->setAlignAndAnchor(Align::TopLeft, Align::CenterLeft);
    UIElement* name = ui_lib::text::createLocalized(
        premium ? "IDS_ARENA_PREMIUM" : "IDS_ARENA_COMMON", {300.0f, -1.0f},
        textStyle(Font::Name::TahomaBold, Font::Size::S15, premium ? 0xFFFFF4C3u : 0xFFFFFFFFu),
        {12.0f, 0.0f}, false);
    name->setZOrder(4);
    panel->addChild(name);
    panel->setSize({name->getSize().x + 54.0f, 10.0f});
    panel->addChild(
        scaledPanel(panel->getSize().x, 32.0f, glm::vec2(0.0f), premium ? 0xFFFFCC43u : 0xFFD9F9FFu, 0.2f));
    UIElement* marker =
        addImage(panel, premium ? "arena_premium_marker" : "arena_common_marker", {10.0f, 0.0f});
    ui_tools::setAlign(marker, 3);
    return panel;
}

UIElement* applyGoldGlows(UIElement* fx) {
    UIElement* glow = fx ? fx->getChild("Glow") : nullptr;
    UIElement* glow2 = fx ? fx->getChild("Glow2") : nullptr;
    UIElement* rays = fx ? fx->getChild("Rays") : nullptr;
    if (!glow || !glow2 || !rays)
        return nullptr;
    for (const auto& [elem, color, alpha] :
         {std::tuple{glow, 0xFFE16A00u, 0.5f}, std::tuple{glow2, 0xFFE0581Cu, 1.0f}}) {
        elem->getProp<UIPImage>()->setColor(color);
        elem->setAlpha(alpha, false);
        elem->setZOrder(0);
    }
    return rays;
}

void showStartSeasonPopup() {
    api::SingleArena* arena = feature();
    if (!arena)
        return;
    api::SingleArenaLeague& league = arena->getLeague();
    const bool first = league.isActivationReward();
    UIElement* content = ui_lib::empty::create({629.0f, 250.0f}, glm::vec2(0.0f));
    const ui_lib::text::Params params{
        {"&name",
         ui_tools::monthAndNumberToString(league.getSeasonRewardMonth(), league.getSeasonRewardYear()).data(),
         {},
         false}};
    content->addChild(seasonText("IDS_ARENA_START_SEASON_CAPTION", params, {0.0f, -113.0f},
                                 Font::Name::TahomaBold, Font::Size::S20));
    content->addChild(
        seasonText(first ? "IDS_ARENA_START_SEASON_REWARD_FIRST" : "IDS_ARENA_START_SEASON_REWARD", params,
                   {0.0f, 15.0f}, Font::Name::TahomaRegular, Font::Size::S17));
    UIElement* description =
        seasonText(first ? "IDS_ARENA_START_SEASON_DESC_FIRST" : "IDS_ARENA_START_SEASON_DESC", params,
                   {0.0f, -91.0f}, Font::Name::TahomaRegular, Font::Size::S17);
    ui_tools::setAnchor(description, 1);
    content->addChild(description);
    content->addChild(ui_lib::reward::availableAt(league.getSeasonReward(), {0.0f, 80.0f}, 0,
                                                  ui_lib::reward::LockedType::None, true, false, 0.35f));
    const String title(first ? "IDS_ARENA_START_SEASON_TITLE_FIRST" : "IDS_ARENA_START_SEASON_TITLE");
    // Collected as the dialog opens, so dismissing it keeps the reward.
    league.claimSeasonReward();
    YesNoDialog::DialogButton confirm(0, ui_tools::localize("IDS_COMMON_BUTTON_CONFIRM"), [] {
        const api::SingleArena* live = feature();
        const gameAPI::Reward reward = live ? live->getLeague().getSeasonReward() : gameAPI::Reward();
        PopupPage::show("RewardPopup", Page::Params(UniParam<1024u>(reward)), nullptr);
        return YesNoDialog::CloseImmediately;
    });
    showDialog(title, confirm, content, nullptr);
}

void showLatenessWarningPopup() {
    YesNoDialog::DialogButton ok(0, ui_tools::localize("IDS_ARENA_LATENESS_WARNING_BUTTON"),
                                 [] { return YesNoDialog::CloseImmediately; });
    showDialog(String("IDS_ARENA_LATENESS_WARNING_TITLE"), ok, nullptr, "IDS_ARENA_LATENESS_WARNING_DESC");
}

ui_lib::text::Info textStyle(Font::Name font, Font::Size size, uint32_t color) {
    ui_lib::text::Info info;
    info.font = font;
    info.size = size;
    info.color = color;
    return info;
}

UIElement* addImage(UIElement* parent, const char* sprite, const glm::vec2& pos, uint32_t argb) {
    UIElement* image = ui_lib::image::create(sprite, sprite, pos);
    image->getProp<UIPImage>()->setColor(argb);
    parent->addChild(image);
    return image;
}

UIElement* createPointsRow(const char* name, uint32_t amount, const glm::vec2& pos, Font::Name font) {
    UIElement* row = ui_lib::empty::create(name, {10.0f, 10.0f}, pos);
    UIElement* icon = addImage(row, "icon_single_arena_point", glm::vec2(0.0f));
    icon->setScale(glm::vec2(0.55f), false);
    icon->setAlignAndAnchor(Align::Center, Align::CenterRight);
    UIElement* value =
        ui_lib::text::create("Value", ("+" + std::to_string(amount)).c_str(), {400.0f, 0.0f},
                             textStyle(font, Font::Size::S25, 0xFFFFFFFFu), {10.0f, 0.0f}, false);
    value->setAlignAndAnchor(Align::Center, Align::CenterLeft);
    row->addChild(value);
    return row;
}

UIElement* addScreen(UIElement* parent, const char* name) {
    UIElement* screen = ui_lib::empty::create(name, {10.0f, 10.0f}, glm::vec2(0.0f));
    parent->addChild(screen);
    screen->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::ParentSize, true);
    return screen;
}

UIElement* addCloseButton(UIElement* parent, std::function<void()> onClose) {
    UIElement* close =
        ui_lib::button::createIcon("CloseBtn", ui_lib::button::Color::Color7, "button_icon_close_2",
                                   std::move(onClose), {34.0f, 32.0f}, false);
    ui_tools::setAlign(close, 2);
    parent->addChild(close);
    return close;
}

UIElement* addHaveResources(UIElement* parent, const std::vector<gameAPI::resource::Type>& types,
                            const glm::vec2& pos) {
    UIElement* have = ui_lib::resources::have(types, pos);
    ui_tools::setAlign(have, 2);
    parent->addChild(have);
    return have;
}

api::SingleArena* feature() {
    return api::SingleArena::get();
}

namespace {
RequirementHint& requirementHint() {
    static RequirementHint hint = nullptr;
    return hint;
}
} // namespace

void setCampaignRequirementHint(RequirementHint hint) {
    requirementHint() = hint;
}

void showCampaignRequirementHint(gameAPI::Feature& feature) {
    if (requirementHint())
        requirementHint()(feature);
}

const RankLook& rankLook(uint32_t index) {
    static constexpr RankLook kLooks[] = {{0xFFFFC600u, 0xFF7E541Eu, "arena_icon_gold_cup"},
                                          {0xFFFFFFFFu, 0xFF30505Du, "arena_icon_silver_cup"},
                                          {0xFFFF7E20u, 0xFF7B2626u, "arena_icon_bronze_cup"},
                                          {0xFF65D2FFu, 0xFF9FD7FFu, "arena_icon_other_cup"}};
    return kLooks[std::min<uint32_t>(index, 3)];
}

int64_t shownPoints(const api::SingleArenaTournament& tournament, uint32_t index) {
    const api::SingleArenaPlayer& player = tournament.getPlayer(static_cast<int>(index));
    int64_t points = player.getArenaPoints();
    if (index == tournament.getOwnPlayerIndex())
        points += tournament.getPointsForRound();
    else if (api_tools::getServerTime() >= player.endTimestamp())
        points += player.getArenaPointsForRound();
    return points;
}

int rewardFor(const api::SingleArenaTournament& tournament, uint32_t index) {
    return api::SingleArenaSettings::getMaxPoints(tournament.getRound() - 1,
                                                  tournament.getOwnPlayerIndex() > index);
}

int64_t selectCountdown(const api::SingleArenaTournament& tournament) {
    return std::min<int64_t>(api::SingleArenaSettings::getTimeForSelectEnemy(tournament.getRound() - 1),
                             tournament.getSelectEnemyTimeLeft());
}

} // namespace single_arena::ui::lib
