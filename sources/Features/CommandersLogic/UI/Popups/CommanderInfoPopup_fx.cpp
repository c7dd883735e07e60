// The commander info popup's level-up effect: the next level's values slide
// out, then the rebuilt values pulse, the card's glow flashes and arrows
// burst out of the card and float up.
#include "TolmarEngine/native/tools/anim/TimeRange.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Features/CommandersLogic/UI/Popups/CommanderInfoPopup.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/UI/library/ui_library_level_up.h"

#include <utility>

namespace commanders_logic::ui {
namespace {

constexpr float kSlide = 60.0f;

} // namespace

CommanderInfoPopup::~CommanderInfoPopup() {
    _destroyFXWrappers();
}

UIAffectorsWrapper* CommanderInfoPopup::_phaseWrapper(UIElement* elem) {
    return mFXWrappers.add(elem);
}

void CommanderInfoPopup::_destroyFXWrappers() {
    mFXWrappers.destroyAll();
}

void CommanderInfoPopup::_startLevelUpFirstFX() {
    _destroyFXWrappers();
    if (mFXPhase == 0)
        _updateContent();
    _forEachSkillRow([this](UIElement* row, int) {
        if (UIAffectorsWrapper* wrapper = _phaseWrapper(row->getChild("TextNextValue"))) {
            wrapper->addAffector(
                new PositionUIAffector(glm::vec2(-kSlide, 0.0f), true, TimeRange::SineIn, 0.0f, 0.2f));
            wrapper->addAffector(new AlphaUIAffector(true, false, TimeRange::SineIn, 0.0f, 0.2f, 1.0f, 0.0f));
        }
    });
    if (!mFXWrappers.empty()) {
        mFXPhase = 0;
        return;
    }
    // Nothing to slide out: the new level is shown at once.
    _updateCard();
    _updateContent();
}

void CommanderInfoPopup::_onFXFinished(UIAffectorsWrapper* wrapper) {
    if (!mFXWrappers.remove(wrapper))
        return;
    const int previous = std::exchange(mFXPhase, 2);
    if (previous != 0)
        return;
    _updateCard();
    _updateContent();
    _startLevelUpSecondFX();
}

void CommanderInfoPopup::_startLevelUpSecondFX() {
    _destroyFXWrappers();
    UIElement* root = getRoot();
    if (UIAffectorsWrapper* wrapper =
            _phaseWrapper(root->getChildByPath("Skin.Paper.Params.OverallPower.TextValue")))
        ui_lib::level_up::addPulse(wrapper);
    _forEachSkillRow([this](UIElement* row, int) {
        if (UIAffectorsWrapper* wrapper = _phaseWrapper(row->getChild("TextAddValue"))) {
            wrapper->addAffector(
                new PositionUIAffector(glm::vec2(kSlide, 0.0f), true, TimeRange::Linear, 0.0f, 0.0f));
            wrapper->addAffector(
                new PositionUIAffector(glm::vec2(-kSlide, 0.0f), true, TimeRange::SineOut, 0.0f, 0.2f));
            wrapper->addAffector(
                new AlphaUIAffector(true, false, TimeRange::SineOut, 0.0f, 0.2f, 0.0f, 1.0f));
        }
        if (UIAffectorsWrapper* wrapper = _phaseWrapper(row->getChild("TextValue")))
            ui_lib::level_up::addPulse(wrapper);
    });
    UIElement* paper = root->getChildByPath("Skin.Paper");
    if (UIElement* card = paper ? paper->getChild("CommanderCard") : nullptr) {
        if (UIAffectorsWrapper* wrapper = _phaseWrapper(card->getChild("Glow")))
            wrapper->addAffector(
                new AlphaUIAffector(false, false, TimeRange::Linear, 0.0f, 1.0f, 0.5f, 0.0f));
        for (int i = 0; i < kArrowsPerLevelUp; ++i)
            ui_lib::level_up::burstArrow(paper, card->getPos());
    }
    if (!mFXWrappers.empty())
        mFXPhase = 1;
}

} // namespace commanders_logic::ui
