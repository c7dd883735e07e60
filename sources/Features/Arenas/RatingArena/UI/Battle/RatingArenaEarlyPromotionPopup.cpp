#include "sources/Features/Arenas/RatingArena/UI/Battle/RatingArenaEarlyPromotionPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "sources/Features/Arenas/RatingArena/Api/Logics/RatingArenaLeagueLogic.h"
#include "sources/Features/Arenas/RatingArena/UI/rating_arena_ui_library.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_reward.h"
#include "sources/Tools/UI/library/ui_library_texts.h"

#include <algorithm>

namespace rating_arena::ui {
namespace {

constexpr uint32_t kGlowColor = 0xAC9860u;
constexpr float kEffectTime = 0.3f;

ui_lib::text::Info textStyle(Font::Size size, uint32_t color) {
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = size;
    style.color = color;
    return style;
}

UIElement* addGlow(UIElement* parent, const glm::vec2& size, const glm::vec2& pos, uint32_t color,
                   float alpha, int zOrder) {
    UIElement* glow = ui_lib::glow::create(size, pos, color, alpha);
    glow->setZOrder(zOrder);
    parent->addChild(glow);
    return glow;
}

// Both emblems under their glows, the arrow between them.
void addLeagues(UIElement* panel, uint32_t league) {
    const struct {
        uint32_t league;
        float x;
    } emblems[] = {{league - 1, -6.0f}, {league, 254.0f}};
    for (const auto& emblem : emblems) {
        panel->addChild(lib::createLeagueIcon(emblem.league, {emblem.x, -192.0f}, 1.0f));
        addGlow(panel, {400.0f, 400.0f}, {emblem.x, -209.0f}, kGlowColor, 1.0f, 1);
    }
    UIElement* arrow = ui_lib::image::create("Arrow", "upgrade_arrow_yellow", {132.0f, -196.0f});
    arrow->getProp<UIPImage>()->setRotation(90.0f);
    panel->addChild(arrow);
}

void addReward(UIElement* panel, uint32_t league) {
    const gameAPI::Reward reward = api::RatingArenaLeagueLogic::getSeasonReward(league, 1);
    UIElement* cards = ui_lib::reward::availableAt(reward, {126.0f, -30.0f}, 0,
                                                   ui_lib::reward::LockedType::None, true, false, 0.4f);
    if (!cards)
        return;
    for (UIElement* card = cards->getFirstChild(); card; card = card->getNext())
        addGlow(card, {240.0f, 240.0f}, glm::vec2(0.0f), kGlowColor, 1.0f, -2);
    panel->addChild(cards);
}

// The description over its bubble, the bubble on the girl.
void addBubble(UIElement* girl, uint32_t oldLeague) {
    UIElement* desc = ui_lib::text::createLocalized(
        "Desc", "IDS_RATING_ARENA_EARLY_PROMOTION_DESC",
        {{"&league", lib::getLeagueName(oldLeague), nullptr, false}}, {712.0f, 0.0f},
        textStyle(Font::Size::S25, 0xFFFFFFFFu), {0.0f, 15.0f}, true);
    desc->setAlignAndAnchor(1, 1);
    const glm::vec2 textSize = desc->getSize();
    UIElement* bubble = ui_lib::text_area::createTinted("Bubble", textSize + glm::vec2(40.0f, 80.0f),
                                                        {148.0f, 243.0f}, 0xFFFFFFFFu, 0.8f);
    bubble->setAlignAndAnchor(4, 6);
    bubble->setZOrder(1);
    bubble->addChild(desc);
    UIElement* line = ui_lib::line::create({textSize.x, 2.0f}, {0.0f, 53.0f}, 0xD1BEACu, 1.0f);
    line->setAlign(7);
    bubble->addChild(line);
    UIElement* tap =
        ui_lib::text::createLocalized("Tap", "IDS_COMMON_TAP_ANYWHERE", {textSize.x, 0.0f},
                                      textStyle(Font::Size::S17, 0xFF88603Au), {0.0f, 26.0f}, true);
    tap->setAlign(7);
    bubble->addChild(tap);
    UIElement* tail = ui_lib::image::create("tutorial_bubble_tail", {0.0f, 20.0f});
    tail->setAlignAndAnchor(0, 2);
    tail->setAlpha(0.8f, false);
    bubble->addChild(tail);
    girl->addChild(bubble);
}

} // namespace

void RatingArenaEarlyPromotionPopup::_onShow() {
    PopupPage::_onShow();
    UIElement* screen = ui_lib::empty::create("Screen", {10.0f, 10.0f}, glm::vec2(0.0f));
    screen->setZOrder(10);
    getRoot()->addChild(screen);
    screen->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::Screen, true);
    _content();
}

void RatingArenaEarlyPromotionPopup::_content() {
    const api::RatingArenaLeagueLogic* leagues = api::RatingArenaLeagueLogic::get();
    // Leagues start at 1: the lowest promotion is from 1 to 2.
    const uint32_t league = std::max<uint32_t>(leagues ? leagues->getLeague() : 0, 2);
    UIElement* screen = getRoot()->getChild("Screen");

    UIElement* back = ui_lib::line::create("Back", {10.0f, 10.0f}, glm::vec2(0.0f), 0x1D1813u, 0.8f);
    back->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::Screen, true);
    back->setZOrder(0);
    back->getProp<UIPButton>()->setClickCallback([alive = getLivenessToken(), this] {
        if (!alive.expired())
            _close();
    });
    screen->addChild(back);

    UIElement* panel = ui_lib::empty::create("Panel", {10.0f, 10.0f}, glm::vec2(0.0f));
    screen->addChild(panel);
    const ui_lib::text::Info title = textStyle(Font::Size::S20, 0xFFFFFFFFu);
    panel->addChild(ui_lib::text::createLocalized("Title", "IDS_RATING_ARENA_EARLY_PROMOTION_TITLE",
                                                  {600.0f, 0.0f}, title, {126.0f, -286.0f}, true));
    panel->addChild(ui_lib::text::createLocalized("RewardTitle", "IDS_COMMON_REWARD_YOUR", {600.0f, 0.0f},
                                                  title, {126.0f, -107.0f}, true));
    addLeagues(panel, league);
    addReward(panel, league - 1);

    UIElement* girl = ui_lib::image::create("Girl", "happy_girl", {-368.0f, 52.0f}, 1.19f);
    girl->setZOrder(10);
    screen->addChild(girl);
    addGlow(girl, {1600.0f, 1600.0f}, {-84.0f, -124.0f}, 0xD7CBB6u, 0.5f, -1);
    addBubble(girl, league - 1);
}

void RatingArenaEarlyPromotionPopup::_initShowUIEffect() {
    _createUIEffect("OpenPopup",
                    {UIEffectItem("Screen.Back", glm::vec2(0.0f), false),
                     UIEffectItem("Screen.Girl", glm::vec2(100.0f, 0.0f), true),
                     UIEffectItem("Screen.Panel", glm::vec2(-100.0f, 0.0f), true)},
                    nullptr, 0.0f, kEffectTime);
}

void RatingArenaEarlyPromotionPopup::_initHideUIEffect() {
    _createUIEffect("HidePopup", {UIEffectItem("Screen.Back", glm::vec2(0.0f)),
                                  UIEffectItem("Screen.Girl", glm::vec2(-100.0f, 0.0f)),
                                  UIEffectItem("Screen.Panel", glm::vec2(100.0f, 0.0f))});
}

} // namespace rating_arena::ui
