#include "sources/Features/Battle/UI/Popup/debriefing_effects.h"

#include "sources/CommonUI/PopupPage.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"

#include <utility>

namespace battle::ui::debriefing_effects {
namespace {

using Ease = TimeRange::InterpolateType;

} // namespace

ui_effects::Step step(std::string path) {
    ui_effects::Step step;
    step.elementPath = std::move(path);
    return step;
}

void hideAtStart(ui_effects::Step& step, const glm::vec2& offset) {
    step.affectors.push_back(new AlphaUIAffector(true, true, Ease::Linear, 0.0f, 0.0f, 0.0f, 0.0f));
    step.affectors.push_back(new PositionUIAffector(-offset, true, Ease::Linear, 0.0f, 0.0f));
}

void slideIn(ui_effects::Step& step, const glm::vec2& offset, float start, float end) {
    step.affectors.push_back(new AlphaUIAffector(true, true, Ease::SineOut, start, end, 0.0f, 1.0f));
    step.affectors.push_back(new PositionUIAffector(offset, true, Ease::SineOut, start, end));
}

void addVictoryOpening(ui_effects::EffectInfo& info) {
    ui_effects::Step ribbon = step("Screen.Ribbon");
    hideAtStart(ribbon, {0.0f, 50.0f});
    slideIn(ribbon, {0.0f, 50.0f}, 0.6f, 0.9f);
    ribbon.affectors.push_back(new PlaySFXUIAffector("Battle_Victory_Popup", 0.9f));
    info.steps.push_back(std::move(ribbon));
    for (const char* glow : {"FX.Glow2", "FX.Glow3"}) {
        ui_effects::Step flash = step(glow);
        flash.affectors.push_back(new AlphaUIAffector(false, false, Ease::SineOut, 1.0f, 2.0f, 1.0f, 0.5f));
        info.steps.push_back(std::move(flash));
    }
    ui_effects::Step back = step(PopupPage::kBackLayerName);
    back.affectors.push_back(new AlphaUIAffector(false, false, Ease::Linear, 0.0f, 0.0f, 0.0f, 0.0f));
    back.affectors.push_back(new AlphaUIAffector(false, false, Ease::SineOut, 1.2f, 1.5f, 0.0f, 1.0f));
    info.steps.push_back(std::move(back));
}

} // namespace battle::ui::debriefing_effects
