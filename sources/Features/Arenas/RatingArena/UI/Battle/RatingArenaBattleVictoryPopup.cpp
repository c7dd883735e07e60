#include "sources/Features/Arenas/RatingArena/UI/Battle/RatingArenaBattleVictoryPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Features/Arenas/RatingArena/UI/rating_arena_ui_library.h"
#include "sources/Features/Battle/UI/Popup/debriefing_effects.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_reward.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"

#include <glm/vec2.hpp>

namespace rating_arena::ui {
namespace {

namespace effects = battle::ui::debriefing_effects;

constexpr const char* kOpenPopup = "OpenPopup";

// The content in the order it appears, each slid in by its offset after its delay.
struct Appear {
    const char* path;
    glm::vec2 offset;
    float delay;
};
constexpr Appear kAppear[] = {{"Screen.BattleResult", {0.0f, 50.0f}, 0.2f},
                              {"Screen.Line", {0.0f, 50.0f}, 0.0f},
                              {"Screen.Reward", {0.0f, 50.0f}, 0.2f},
                              {"Screen.Button", {0.0f, 0.0f}, 0.2f},
                              {"Screen.NoAdsButton", {0.0f, 0.0f}, 0.2f}};

} // namespace

void RatingArenaBattleVictoryPopup::_createRewards() {
    UIElement* parent = ui_tools::getParent();
    parent->addChild(lib::createBattleResult({0.0f, -80.0f}));
    UIElement* reward = ui_lib::empty::create("Reward", {10.0f, 10.0f}, {0.0f, 170.0f});
    parent->addChild(reward);
    ui_lib::text::Info title;
    title.font = Font::Name::TahomaRegular;
    title.size = Font::Size::S17;
    reward->addChild(ui_lib::text::createLocalized("IDS_BATTLE_DEBRIEFING_REWARD", {800.0f, -1.0f}, title,
                                                   {0.0f, -76.0f}, true));
    if (UIElement* cards = ui_lib::reward::availableAt(mContext.reward, glm::vec2(0.0f), 0,
                                                       ui_lib::reward::LockedType::None, true, false, 0.4f))
        reward->addChild(cards);
}

void RatingArenaBattleVictoryPopup::_initShowUIEffect() {
    // Registered by the first opening of the run; later ones reuse it.
    if (!getRoot() || _isUIEffectRunning(kOpenPopup))
        return;
    ui_effects::EffectInfo info(getName(), kOpenPopup);
    effects::addVictoryOpening(info);
    float time = 1.2f;
    for (const Appear& appear : kAppear) {
        ui_effects::Step step = effects::step(appear.path);
        effects::hideAtStart(step, appear.offset);
        time += appear.delay;
        effects::slideIn(step, appear.offset, time, time + 0.3f);
        info.steps.push_back(std::move(step));
    }
    ui_effects::addPattern(info);
}

} // namespace rating_arena::ui
