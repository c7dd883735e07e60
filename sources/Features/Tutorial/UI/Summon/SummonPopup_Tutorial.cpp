#include "sources/Features/Tutorial/UI/Summon/SummonPopup_Tutorial.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/Tutorial/UI/Popups/lesson_popups_close.h"
#include "sources/Features/Tutorial/UI/tutorial_lookups.h"
#include "sources/Features/Tutorial/UI/tutorial_steps.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/UI/Effects/ui_effects.h"

#include <string_view>

namespace tutorial_logic::ui {
namespace {

using steps::StepInfo;

constexpr api::GlobalStepType kSummonUnit = 7;
constexpr StepInfo kSummonButton{kSummonUnit, 4};
constexpr StepInfo kWaitResult{kSummonUnit, 5};
constexpr StepInfo kCloseCard{kSummonUnit, 6};
constexpr StepInfo kWaitOpenCard{kSummonUnit, 7};
constexpr StepInfo kOkButton{kSummonUnit, 8};
constexpr StepInfo kSummonClose{kSummonUnit, 9};
constexpr float kHideTime = 0.25f;
constexpr float kHideRise = 50.0f;
// 1 / 1.3: the card and wreath shrink back to their size before the show.
constexpr float kHideScale = 0.7692308f;
constexpr int kSineOut = 2;

bool inSummonLesson() {
    return steps::getGlobalStep() == kSummonUnit;
}

// At the lesson's last moment the new unit's popup closes the summon popup
// below it too, and its own close tells nobody.
void closeLesson(PopupPage& popup) {
    if (!inSummonLesson())
        return;
    steps::step(kSummonClose);
    page_manager::setPopupListener(&popup, nullptr);
    lesson_popups::closeFromNextFrame(dynamic_cast<PopupPage*>(page_manager::getPopup(0, false)));
}

// Depth first, the first element whose name starts with `prefix`.
UIElement* findByPrefix(UIElement* parent, std::string_view prefix) {
    for (UIElement* child = parent ? parent->getFirstChild() : nullptr; child; child = child->getNext()) {
        if (std::string_view(child->getName().data()).starts_with(prefix))
            return child;
        if (UIElement* found = findByPrefix(child, prefix))
            return found;
    }
    return nullptr;
}

ui_effects::Step fadeOut(const char* path) {
    ui_effects::Step step;
    step.elementPath = path;
    step.affectors.push_back(new AlphaUIAffector(true, true, kSineOut, 0.0f, kHideTime, 1.0f, 0.0f));
    return step;
}

ui_effects::Step fadeAndMove(const char* path, float dy) {
    ui_effects::Step step = fadeOut(path);
    step.affectors.push_back(new PositionUIAffector(glm::vec2(0.0f, dy), true, kSineOut, 0.0f, kHideTime));
    return step;
}

ui_effects::Step fadeAndShrink(const char* path) {
    ui_effects::Step step = fadeOut(path);
    step.affectors.push_back(new ScaleUIAffector(true, kSineOut, false, 0.0f, kHideTime, 1.0f, kHideScale));
    return step;
}

} // namespace

// ---- The summon popup

UIElement* SummonPopup_Tutorial::getSummonButton() const {
    UIElement* scroller = getRoot() ? getRoot()->findChild("Scroller") : nullptr;
    if (!TOLMAR_SOFT_ASSERT(scroller))
        return nullptr;
    // The items follow the scroller's own container; the first one's button
    // of the smallest pack, whatever kind it summons.
    UIElement* elem = findByPrefix(scroller, "Btn_0_");
    if (!TOLMAR_SOFT_ASSERT(elem))
        return nullptr;
    return elem;
}

UIElement* SummonPopup_Tutorial::getFirstResultCard() const {
    UIElement* elem = getRoot() ? getRoot()->getChildByPath("Skin.Content.Result.Cards.0") : nullptr;
    if (!TOLMAR_SOFT_ASSERT(elem))
        return nullptr;
    return elem;
}

void SummonPopup_Tutorial::_onShowAnimFinished() {
    SummonPopup::_onShowAnimFinished();
    steps::step(kSummonButton);
}

bool SummonPopup_Tutorial::_isFreeSummonEnabled() {
    const api::TutorialLogic* tutorial = api::TutorialLogic::get();
    return !tutorial || tutorial->isMainTutorialPassed();
}

bool SummonPopup_Tutorial::_isTutorialSummon() {
    return inSummonLesson();
}

void SummonPopup_Tutorial::_onContentShown(ContentType type) {
    SummonPopup::_onContentShown(type);
    if (type == ContentType::Result)
        steps::step(kCloseCard);
}

void SummonPopup_Tutorial::_onCardOpened() {
    SummonPopup::_onCardOpened();
    steps::step(kWaitOpenCard);
}

void SummonPopup_Tutorial::onSummonButton() {
    SummonPopup::onSummonButton();
    steps::step(kWaitResult);
}

// ---- The unit presentation

UIElement* UnitPresentationPopup_Tutorial::getCloseButton() const {
    return getRoot() ? getRoot()->findChild("CloseBtn") : nullptr;
}

void UnitPresentationPopup_Tutorial::_onShow() {
    if (inSummonLesson())
        steps::step(kWaitOpenCard);
    UnitPresentationPopup::_onShow();
}

void UnitPresentationPopup_Tutorial::_onShowAnimFinished() {
    UnitPresentationPopup::_onShowAnimFinished();
    if (inSummonLesson())
        steps::step(kOkButton);
}

void UnitPresentationPopup_Tutorial::_onStartClose() {
    UnitPresentationPopup::_onStartClose();
    closeLesson(*this);
}

// ---- The new unit

void NewUnitPopup_Tutorial::_onShow() {
    NewUnitPopup::_onShow();
    if (inSummonLesson())
        steps::step(kOkButton);
}

void NewUnitPopup_Tutorial::_initHideUIEffect() {
    if (!inSummonLesson()) {
        NewUnitPopup::_initHideUIEffect();
        return;
    }
    if (_isUIEffectRunning("HidePopup"))
        return;
    ui_effects::removePattern(getName(), "HidePopup");
    ui_effects::EffectInfo info(getName(), "HidePopup");
    for (const char* text : {"Title", "Name", "Tier"})
        info.steps.push_back(fadeAndMove(text, -kHideRise));
    info.steps.push_back(fadeAndMove("Tap", kHideRise));
    for (const char* grown : {"UnitCard", "Wreath"})
        info.steps.push_back(fadeAndShrink(grown));
    info.steps.push_back(fadeOut("FX"));
    ui_effects::addPattern(info);
}

void NewUnitPopup_Tutorial::_onStartClose() {
    NewUnitPopup::_onStartClose();
    closeLesson(*this);
}

void registerSummonPopups_Tutorial() {
    static PopupCreator<SummonPopup_Tutorial> summon(SummonPopup_Tutorial::getPageName(), {2, 2});
    static PopupCreator<UnitPresentationPopup_Tutorial> presentation(
        UnitPresentationPopup_Tutorial::getPageName(), {2, 2});
    static PopupCreator<NewUnitPopup_Tutorial> newUnit(NewUnitPopup_Tutorial::getPageName(), {0, 0});
    using scripts::Where;
    scripts::setElementLookup<SummonPopup_Tutorial>(
        "summon.summonButton", Where::TopPopup,
        [](SummonPopup_Tutorial& popup) { return popup.getSummonButton(); });
    scripts::setElementLookup<SummonPopup_Tutorial>(
        "summon.firstResultCard", Where::TopPopup,
        [](SummonPopup_Tutorial& popup) { return popup.getFirstResultCard(); });
    scripts::setElementLookup<UnitPresentationPopup_Tutorial>(
        "presentation.closeButton", Where::TopPopup,
        [](UnitPresentationPopup_Tutorial& popup) { return popup.getCloseButton(); });
}

} // namespace tutorial_logic::ui
