#include "sources/Features/Arenas/SingleArena/UI/SingleArenaLeagueRewards.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPLayout.h"
#include "TolmarEngine/native/ui/elems/props/UIPScaledBg.h"
#include "sources/Context/Protocol/Proto/single_arena.pb.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArenaLeague.h"
#include "sources/Features/Arenas/SingleArena/UI/single_arena_ui_library.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_reward.h"
#include "sources/Tools/UI/ui_tools.h"

#include <array>
#include <string>

namespace single_arena::ui {
namespace {

using ResourceType = gameAPI::resource::Type;

struct PlaceLook {
    uint32_t boxColor;
    const char* cup;
    uint32_t textColor;
};
constexpr std::array<PlaceLook, 3> kPlaces{{{0xFFFFA800u, "arena_icon_gold_cup", 0xFF815A15u},
                                            {0xFF00D2FFu, "arena_icon_silver_cup", 0xFF2E5965u},
                                            {0xFFFF0000u, "arena_icon_bronze_cup", 0xFF6B3200u}}};
constexpr float kRewardScale = 0.4f;

UIElement* caption(const char* key, float y) {
    return ui_lib::text::createLocalized(key, {700.0f, 0.0f},
                                         lib::textStyle(Font::Name::TahomaBold, Font::Size::S17, 0xFF000000u),
                                         {0.0f, y}, true);
}

UIElement* rewardRow(const gameAPI::Reward& reward, float y) {
    return ui_lib::reward::availableAt(reward, {0.0f, y}, 0, ui_lib::reward::LockedType::None, true, false,
                                       kRewardScale);
}

} // namespace

bool SingleArenaLeagueRewards::_validateCreationParam(Params& params) {
    if (!params.holds<uint32_t>())
        return false;
    mLeague = params.getValue<uint32_t>();
    return true;
}

void SingleArenaLeagueRewards::_onShow() {
    PopupPage::_onShow();
    UIElement* paper = _createClosableFrame({896.0f, 553.0f}, false, glm::vec2(0.0f), [] {});
    ui_tools::placeInParent(ui_lib::header::create(paper, "IDS_ARENA_LEAGUE_REWARD_TITLE"));
    ui_tools::clearParents();

    UIElement* content = ui_lib::empty::create("Content", {10.0f, 10.0f}, glm::vec2(0.0f));
    paper->addChild(content);
    content->addChild(caption("IDS_ARENA_LEAGUE_REWARD_SEASON_REWARD", -159.0f));
    content->addChild(rewardRow(api::SingleArenaLeague::getSeasonRewards(mLeague), -82.0f));
    content->addChild(ui_lib::line::create({829.0f, 2.0f}, {0.0f, -2.0f}, 0xFFE6D0ACu, 1.0f));
    content->addChild(caption("IDS_ARENA_LEAGUE_REWARD_BATTLE_REWARD", 30.0f));
    const float columns[] = {-275.0f, 0.0f, 275.0f};
    for (uint32_t place = 1; place <= kPlaces.size(); ++place)
        content->addChild(_createPlaceItem(mLeague, place, {columns[place - 1], 150.0f}));
}

UIElement* SingleArenaLeagueRewards::_createPlaceItem(uint32_t league, uint32_t place, const glm::vec2& pos) {
    const PlaceLook& look = kPlaces[place - 1];
    UIElement* box = ui_lib::text_area::create(std::to_string(place).c_str(), {254.0f, 129.0f}, pos);
    if (UIPScaledBg* background = box->findProp<UIPScaledBg>())
        background->setColor(look.boxColor);

    // The box shows what the arena itself pays, in the common arena.
    const gameAPI::Reward configured =
        api::SingleArenaLeague::getArenaRewardsByPlace(league, place, proto_vantor::COMMON_ARENA);
    gameAPI::Reward shown;
    for (const ResourceType type :
         {ResourceType::SingleArenaCurrency, ResourceType::SingleArenaLeaguePoint}) {
        const uint64_t amount = configured.getResources()[type];
        if (amount > 0)
            shown.addItem(gameAPI::RewardItem(type, amount), true);
    }
    box->addChild(rewardRow(shown, 0.0f));

    UIElement* title = ui_lib::empty::create("Title", {10.0f, 10.0f}, {0.0f, -82.0f});
    title->getProp<UIPLayout>()->setMode(UIPLayout::Row);
    title->getProp<UIPLayout>()->setFitToContent(true);
    title->addChild(ui_lib::image::create(look.cup, glm::vec2(0.0f)));
    title->addChild(ui_lib::empty::create({5.0f, 5.0f}, glm::vec2(0.0f)));
    title->addChild(ui_lib::text::createLocalized(
        "IDS_ARENA_LEAGUE_REWARD_PLACE", {{"&place", std::to_string(place), {}, false}}, {400.0f, -1.0f},
        lib::textStyle(Font::Name::TahomaBold, Font::Size::S17, look.textColor), glm::vec2(0.0f), false));
    box->addChild(title);
    return box;
}

} // namespace single_arena::ui
