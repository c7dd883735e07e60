#include "sources/Features/Arenas/SingleArena/UI/SingleArenaSelectMultiplierPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "sources/Context/Protocol/Proto/single_arena.pb.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArena.h"
#include "sources/Features/Arenas/SingleArena/UI/single_arena_ui_library.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/resource_tool.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/page_context/page_context.h"

#include <string>

namespace single_arena::ui {
namespace {

using ResourceType = gameAPI::resource::Type;
using api::ArenaType;

ArenaType arenaType(bool premium) {
    return premium ? ArenaType::Gold : ArenaType::Common;
}

const char* startButtonName(bool premium) {
    return premium ? "StartPremiumBtn" : "StartCommonBtn";
}

UIElement* rewardResource(bool premium, ResourceType type, const gameAPI::Resources& resources,
                          const glm::vec2& pos) {
    UIElement* cell = ui_lib::empty::create({10.0f, 10.0f}, pos);
    UIElement* glow = ui_lib::markOverlay(ui_lib::image::create("glow", "glow", glm::vec2(0.0f), 2.0f));
    glow->getProp<UIPImage>()->setColor(premium ? 0xFFFF9C00u : 0xFF73BFFFu);
    cell->addChild(glow);
    glow->setAlpha(0.3f, false);
    const std::string iconName = std::string("icon_") + gameAPI::resource::typeToString(type);
    UIElement* icon = ui_lib::image::create(iconName.c_str(), glm::vec2(0.0f), 0.7f);
    icon->getProp<UIPHint>()->setContent(ui_lib::resources::hintFactory(type), 3, glm::vec2(0.0f),
                                         glm::vec2(0.0f));
    cell->addChild(icon);
    cell->addChild(ui_lib::text::create(
        "Value", ui_tools::numberToString(static_cast<unsigned long long>(resources[type]), true).data(),
        {60.0f, 0.0f},
        lib::textStyle(Font::Name::TahomaBold, Font::Size::S22, premium ? 0xFFFFED71u : 0xFFFFFFFFu),
        {0.0f, 49.0f}, true));
    return cell;
}

} // namespace

void SingleArenaSelectMultiplierPopup::_onShow() {
    PopupPage::_onShow();
    UIElement* root = getRoot();
    UIElement* back = ui_lib::image::create("Back", "_white_4x4_", glm::vec2(0.0f));
    back->getProp<UIPImage>()->setColor(0xFF000000u);
    root->addChild(back);
    back->setAlpha(0.5f, false);
    back->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::ParentSize, true);

    UIElement* screen = lib::addScreen(root, "Screen");
    lib::addCloseButton(screen, [alive = getLivenessToken(), this] {
        if (!alive.expired())
            _close();
    });
    lib::addHaveResources(
        screen, {ResourceType::GoldSingleArenaTicket, ResourceType::CommonSingleArenaTicket}, {70.0f, 32.0f});
    UIElement* caption = lib::createTallScaledPanel(651.0f, {0.0f, -234.0f}, 0xFF000000u, 0.5f);
    caption->addChild(ui_lib::text::createLocalized(
        "IDS_ARENA_MULTIPLIER_CAPTION", {800.0f, 0.0f},
        lib::textStyle(Font::Name::TahomaBold, Font::Size::S22, 0xFFFFFFFFu), glm::vec2(0.0f), true));
    screen->addChild(caption);
    screen->addChild(_createItem(false, {-185.0f, 32.0f}));
    screen->addChild(_createItem(true, {185.0f, 32.0f}));

    _updateStartButton(true);
    _updateStartButton(false);
    regEvent<game_event::Id::ResourceChanged>([this](int type) {
        if (type == int(ResourceType::CommonSingleArenaTicket))
            _updateStartButton(false);
        else if (type == int(ResourceType::GoldSingleArenaTicket))
            _updateStartButton(true);
    });
}

UIElement* SingleArenaSelectMultiplierPopup::_createItem(bool premium, const glm::vec2& pos) {
    UIElement* item =
        ui_lib::text_area::createTinted(premium ? "PremiumItem" : "CommonItem", {280.0f, 470.0f}, pos,
                                        premium ? 0xFFFFD24Au : 0xFFFFFFFFu, 0.3f);
    {
        ui_tools::AlignScope scope(1, 1);
        lib::addImage(item, "arena_multiplier_item_blur", glm::vec2(0.0f))->setZOrder(-1);
        lib::addImage(item, "arena_multiplier_item_gradient", glm::vec2(0.0f))->setZOrder(1);
    }
    ui_tools::AlignScope scope(4, 4);
    item->addChild(ui_lib::text::createLocalized(
        premium ? "IDS_ARENA_PREMIUM" : "IDS_ARENA_COMMON", {250.0f, 0.0f},
        lib::textStyle(Font::Name::TahomaBold, Font::Size::S25, 0xFFFFFFFFu), {0.0f, -211.0f}, true));
    lib::addImage(item, premium ? "arena_multiplier_emblem_premium" : "arena_multiplier_emblem_common",
                  {0.0f, -109.0f});
    UIElement* banner = lib::addImage(
        item, premium ? "arena_multiplier_banner_premium" : "arena_multiplier_banner_common", {0.0f, 6.0f});
    banner->setAlpha(0.8f, false);
    const int multiplier = api::SingleArenaSettings::getRewardsMultiplier(arenaType(premium));
    banner->addChild(ui_lib::text::createLocalized(
        "IDS_ARENA_MULTIPLIER_REWARDS", {{"&value", std::to_string(multiplier), {}, false}}, {130.0f, 0.0f},
        lib::textStyle(Font::Name::TahomaRegular, Font::Size::S20, 0xFFFFFFFFu), {0.0f, -6.0f}, true));

    UIElement* preview = ui_lib::empty::create("Preview", {10.0f, 10.0f}, {0.0f, 66.0f});
    const gameAPI::Resources rewards = api::SingleArenaLeague::getArenaRewardsByPlace(
                                           api::SingleArenaLeague::getLeague(), 1,
                                           api::SingleArenaSettings::toProtoArenaType(arenaType(premium)))
                                           .getResources();
    preview->addChild(rewardResource(premium, ResourceType::SingleArenaLeaguePoint, rewards, {-43.0f, 0.0f}));
    preview->addChild(rewardResource(premium, ResourceType::SingleArenaCurrency, rewards, {43.0f, 0.0f}));
    item->addChild(preview);
    item->addChild(ui_lib::line::create({250.0f, 2.0f}, {0.0f, 141.0f}, 0xFFFFFFFFu, 0.1f));

    UIElement* start =
        ui_lib::button::create(startButtonName(premium), ui_lib::button::Type::Normal,
                               premium ? ui_lib::button::Color::Color2 : ui_lib::button::Color::Color1,
                               [alive = getLivenessToken(), this, premium] {
                                   if (!alive.expired())
                                       _onStartButton(premium);
                               },
                               {0.0f, 189.0f});
    ui_lib::button::setIconAndValue(
        premium ? "icon_gold_single_arena_ticket" : "icon_common_single_arena_ticket", 1, start, 0.43f);
    item->addChild(start);
    return item;
}

void SingleArenaSelectMultiplierPopup::_updateStartButton(bool premium) {
    UIElement* button = getRoot() ? getRoot()->findChild(startButtonName(premium)) : nullptr;
    const api::SingleArena* arena = lib::feature();
    if (button)
        button->setSaturation(arena && arena->canStartArena(arenaType(premium)) ? 1.0f : 0.0f, true);
}

void SingleArenaSelectMultiplierPopup::_onStartButton(bool premium) {
    api::SingleArena* logic = lib::feature();
    if (!logic || !TOLMAR_SOFT_ASSERT(!logic->getArenaTournament().isTournamentActive()))
        return;
    if (logic->canStartArena(arenaType(premium))) {
        logic->setGoldArena(premium);
        page_context::requestFeatureUpdate(logic);
        return;
    }
    resource_tool::showNotEnoughtWarning(api::SingleArenaSettings::getTicketPrice(arenaType(premium)));
}

void SingleArenaSelectMultiplierPopup::_initShowUIEffect() {
    _createUIEffect("OpenPopup",
                    {UIEffectItem("Back", glm::vec2(0.0f), false),
                     UIEffectItem("Screen.HaveResourcesPanel", {0.0f, 50.0f}, false),
                     UIEffectItem("Screen.CloseBtn", {0.0f, 50.0f}, false),
                     UIEffectItem("Screen.ScaledPanel", {0.0f, 50.0f}, true),
                     UIEffectItem("Screen.CommonItem", {-100.0f, 0.0f}, true),
                     UIEffectItem("Screen.PremiumItem", {-100.0f, 0.0f}, true)},
                    nullptr, 0.0f, 0.0f);
}

void SingleArenaSelectMultiplierPopup::_initHideUIEffect() {
    _createUIEffect("HidePopup", {UIEffectItem("Back", glm::vec2(0.0f)),
                                  UIEffectItem("Screen.HaveResourcesPanel", {0.0f, -50.0f}),
                                  UIEffectItem("Screen.CloseBtn", {0.0f, -50.0f}),
                                  UIEffectItem("Screen.ScaledPanel", {0.0f, 50.0f}),
                                  UIEffectItem("Screen.CommonItem", {0.0f, 50.0f}),
                                  UIEffectItem("Screen.PremiumItem", {0.0f, 50.0f})});
}

} // namespace single_arena::ui
