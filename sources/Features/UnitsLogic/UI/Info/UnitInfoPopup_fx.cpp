// The unit info popup's level-up effect: the next level's gains slide out of
// the attribute rows, then the rebuilt values pulse, the card glows and arrows
// burst out of it and float up.
#include "TolmarEngine/native/tools/anim/TimeRange.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/Features/UnitsLogic/UI/Info/UnitInfoPopup.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_level_up.h"

#include <utility>

namespace units_logic::ui {
namespace {

constexpr float kSlide = 60.0f;

} // namespace

UnitInfoPopup::~UnitInfoPopup() {
    _destroyEffects();
}

void UnitInfoPopup::_onClose() {
    _destroyEffects();
}

UIAffectorsWrapper* UnitInfoPopup::_effectWrapper(UIElement* elem) {
    return mEffects.add(elem);
}

void UnitInfoPopup::_destroyEffects() {
    mEffects.destroyAll();
}

void UnitInfoPopup::_startLevelUpFirstFX() {
    _destroyEffects();
    if (mEffectsState == kEffectsFirstPhase)
        _updateSimpleContent(false);
    if (mInnerTab != InnerTabType::Stats) {
        mEffectsState = kEffectsFirstPhase;
        _onEffectFinished(nullptr);
        return;
    }
    _forEachAttributeRow([this](UIElement* row, unsigned int) {
        if (UIAffectorsWrapper* wrapper = _effectWrapper(row->getChild("TextAddValue"))) {
            wrapper->addAffector(new PositionUIAffector(glm::vec2(145.0f, 9.0f), glm::vec2(85.0f, 9.0f),
                                                        false, TimeRange::SineIn, 0.0f, 0.2f));
            wrapper->addAffector(
                new AlphaUIAffector(false, false, TimeRange::SineIn, 0.0f, 0.2f, 1.0f, 0.0f));
        }
    });
    if (!mEffects.empty())
        mEffectsState = kEffectsFirstPhase;
}

void UnitInfoPopup::_onEffectFinished(UIAffectorsWrapper* wrapper) {
    if (!mEffects.remove(wrapper))
        return;
    const int previous = std::exchange(mEffectsState, kEffectsIdle);
    if (previous != kEffectsFirstPhase)
        return;
    _updateContent(false);
    _updateCard();
    _startLevelUpSecondFX();
}

void UnitInfoPopup::_startLevelUpSecondFX() {
    _destroyEffects();
    UIElement* root = getRoot();
    if (UIAffectorsWrapper* wrapper =
            _effectWrapper(root->getChildByPath("Skin.Paper.OverallPower.TextValue")))
        ui_lib::level_up::addPulse(wrapper);
    if (mInnerTab == InnerTabType::Stats)
        _forEachAttributeRow([this](UIElement* row, unsigned int) {
            if (UIAffectorsWrapper* wrapper = _effectWrapper(row->getChild("TextAddValue"))) {
                wrapper->addAffector(
                    new PositionUIAffector(glm::vec2(kSlide, 0.0f), false, TimeRange::Linear, 0.0f, 0.0f));
                wrapper->addAffector(
                    new PositionUIAffector(glm::vec2(-kSlide, 0.0f), false, TimeRange::SineOut, 0.0f, 0.2f));
                wrapper->addAffector(
                    new AlphaUIAffector(false, false, TimeRange::SineOut, 0.0f, 0.2f, 0.0f, 1.0f));
            }
            if (UIAffectorsWrapper* wrapper = _effectWrapper(row->getChild("TextValue")))
                ui_lib::level_up::addPulse(wrapper);
        });
    UIElement* paper = root->getChildByPath("Skin.Paper");
    UIElement* card = paper ? paper->getChild("UnitCard") : nullptr;
    if (card) {
        UIElement* holder = paper->getChild("GlowHolder");
        if (holder && !holder->getFirstChild()) {
            UIElement* glow = ui_lib::image::create("glow", glm::vec2(0.0f));
            UIPImage* image = glow->getProp<UIPImage>();
            image->setColor(0xFFFFE950u);
            image->setAdditive(true);
            glow->setSize(glm::vec2(640.0f, 1033.6f));
            glow->setAlpha(0.0f, true);
            holder->addChild(glow);
            if (UIAffectorsWrapper* flash = UIAffectorsWrapper::create(glow, -1)) {
                // The glow goes with its flash.
                flash->setFlag(UIAffectorsWrapper::FLAG_DESTROY_ELEMENT);
                flash->addAffector(
                    new AlphaUIAffector(false, false, TimeRange::Linear, 0.0f, 0.5f, 0.5f, 0.0f));
            }
        }
        for (int i = 0; i < ui_lib::level_up::kArrowsPerLevelUp; ++i)
            ui_lib::level_up::burstArrow(paper, card->getPos());
    }
    if (!mEffects.empty())
        mEffectsState = kEffectsSecondPhase;
}

} // namespace units_logic::ui
