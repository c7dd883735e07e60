#include "sources/Features/Tutorial/UI/Promote/PromotePopup_Tutorial.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPUserData.h"
#include "sources/Features/Tutorial/UI/tutorial_lookups.h"
#include "sources/Features/Tutorial/UI/tutorial_steps.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"
#include "sources/Features/UnitsLogic/Api/Logics/UnitRisingLogic.h"
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"

#include <array>

namespace tutorial_logic::ui {
namespace {

using steps::StepInfo;

constexpr api::GlobalStepType kPromoteLesson = 21;
// The lesson's moments.
constexpr uint32_t kPopupShown = 1, kMasterChosen = 3, kFirstDonor = 4, kSecondDonor = 5, kThirdDonor = 6,
                   kSelectionComplete = 7, kPromotePressed = 9, kConfirmShown = 10, kPromoted = 11,
                   kResultShown = 12, kResultClosed = 14;
// A unit that can rise now on the donors the player owns.
constexpr uint32_t kRisesNow = 1;

bool inLesson() {
    return steps::getGlobalStep() == kPromoteLesson;
}

void stepTo(uint32_t local) {
    steps::step({kPromoteLesson, local});
}

UIElement* childAt(const UIElement* root, const char* path) {
    return root ? root->getChildByPath(path) : nullptr;
}

// The donor moment after the current one: a fourth and later donor still
// points at the first.
uint32_t nextDonorStep(uint32_t local) {
    if (local == kFirstDonor)
        return kSecondDonor;
    if (local == kSecondDonor)
        return kThirdDonor;
    return kFirstDonor;
}

} // namespace

namespace {

// The header, master card and donor cards go back down, and the popup takes
// input as before the lesson.
bool lowerSelection(const scripts::Operation&) {
    PromotePopup_Tutorial* popup = scripts::currentPopup<PromotePopup_Tutorial>();
    if (!popup)
        return true;
    for (UIElement* element : popup->getSelectionElements())
        lib::highlight(element, false);
    popup->clearForceInputEventElements();
    return true;
}

// What the promotion lesson's rows point at.
void registerLessonLookups() {
    scripts::setLookup("promote.page", scripts::pageOn<PromotePopup_Tutorial>(scripts::Where::TopPopup));
    scripts::setLookup("promote.masterCard", scripts::lookupOn<PromotePopup_Tutorial>(
                                                 scripts::Where::TopPopup, [](PromotePopup_Tutorial& popup) {
                                                     return popup.getPromotableCard();
                                                 }));
    scripts::setLookup("promote.donorCard", scripts::lookupOn<PromotePopup_Tutorial>(
                                                scripts::Where::TopPopup, [](PromotePopup_Tutorial& popup) {
                                                    return popup.getDonorCard();
                                                }));
    const char* const selection[] = {"promote.header", "promote.masterSlot", "promote.donorSlots"};
    for (size_t index = 0; index < std::size(selection); ++index)
        scripts::setLookup(selection[index],
                           scripts::lookupOn<PromotePopup_Tutorial>(
                               scripts::Where::TopPopup, [index](PromotePopup_Tutorial& popup) {
                                   return popup.getSelectionElements()[index];
                               }));
    scripts::setLookup(
        "promote.promoteButton",
        scripts::lookupOn<PromotePopup_Tutorial>(
            scripts::Where::TopPopup, [](PromotePopup_Tutorial& popup) { return popup.getPromoteButton(); }));
    scripts::setLookup("promoteConfirm.promoteButton",
                       scripts::lookupOn<PromoteConfirmPopup_Tutorial>(
                           scripts::Where::TopPopup,
                           [](PromoteConfirmPopup_Tutorial& popup) { return popup.getPromoteButton(); }));
    scripts::setLookup(
        "promoteResult.button",
        scripts::lookupOn<PromoteResultPopup_Tutorial>(
            scripts::Where::TopPopup, [](PromoteResultPopup_Tutorial& popup) { return popup.getButton(); }));
    scripts::setAction("promote.lowerSelection", &lowerSelection);
}

} // namespace

void registerPromotePopups() {
    registerLessonLookups();
    // The bases' creation kinds.
    static PopupCreator<PromotePopup_Tutorial> promote(PromotePopup_Tutorial::getPageName(), {2, 2});
    static PopupCreator<PromoteConfirmPopup_Tutorial> confirm(PromoteConfirmPopup_Tutorial::getPageName(),
                                                              {0, 0});
    static PopupCreator<PromoteResultPopup_Tutorial> result(PromoteResultPopup_Tutorial::getPageName(),
                                                            {2, 2});
}

// ---- PromotePopup_Tutorial

template <class Test> UIElement* PromotePopup_Tutorial::_findCard(Test test) const {
    UIElement* scroller = childAt(getRoot(), "Screen.Skin.Paper.Scroller");
    const UIPScroller* prop = scroller ? scroller->findProp<UIPScroller>() : nullptr;
    UIElement* content = prop ? prop->getContainer() : nullptr;
    for (UIElement* card = content ? content->getFirstChild() : nullptr; card; card = card->getNext())
        if (const UIPUserData* data = card->findProp<UIPUserData>(); data && test(uint32_t(data->getData())))
            return card;
    return nullptr;
}

UIElement* PromotePopup_Tutorial::getPromotableCard() const {
    const units_logic::api::UnitRisingLogic* rising = units_logic::api::getUnitRisingLogic();
    if (!rising)
        return nullptr;
    return _findCard([rising](uint32_t uid) { return rising->getRiseState(uid) == kRisesNow; });
}

UIElement* PromotePopup_Tutorial::getDonorCard() const {
    return _findCard([this](uint32_t uid) {
        const ItemState state = _getItemState(uid);
        return state == ItemState::Candidate || state == ItemState::CandidateAtMaxTier;
    });
}

UIElement* PromotePopup_Tutorial::getPromoteButton() const {
    return childAt(getRoot(), "Screen.Skin.Paper.PromoteBtn");
}

std::vector<UIElement*> PromotePopup_Tutorial::getSelectionElements() const {
    std::vector<UIElement*> elements;
    for (const char* path : {"Screen.Skin.Paper.HeaderContainer", "Screen.Skin.Paper.MasterCard",
                             "Screen.Skin.Paper.DonorCards"})
        elements.push_back(childAt(getRoot(), path));
    return elements;
}

void PromotePopup_Tutorial::onPopupClosed(const std::string& name, const Params& params) {
    // Only the lesson's own result popup counts; an automatic promotion's
    // result is left to the plain popup.
    if (name == PromoteResultPopup_Tutorial::getPageName())
        PromotePopup::onPopupClosed(units_logic::ui::PromoteResultPopup::getPageName(), params);
}

void PromotePopup_Tutorial::_onShowAnimFinished() {
    PromotePopup::_onShowAnimFinished();
    stepTo(kPopupShown);
}

bool PromotePopup_Tutorial::_validateCreationParam(Params& params) {
    if (!inLesson())
        return PromotePopup::_validateCreationParam(params);
    // The lesson lets the player choose the master.
    Params none;
    return PromotePopup::_validateCreationParam(none);
}

PromotePopup_Tutorial::ItemState PromotePopup_Tutorial::_onSelectItem(unsigned int uid) {
    const ItemState state = PromotePopup::_onSelectItem(uid);
    if (!inLesson())
        return state;
    if (state == ItemState::Master)
        stepTo(kMasterChosen);
    else if (state == ItemState::Donor || state == ItemState::DonorAtMaxTier)
        stepTo(_canRise() ? kSelectionComplete : nextDonorStep(steps::getLocalStep()));
    return state;
}

bool PromotePopup_Tutorial::_onPromote() {
    const std::array<StepInfo, 1> pressed{StepInfo{kPromoteLesson, kPromotePressed}};
    steps::tryStep(pressed);
    return PromotePopup::_onPromote();
}

void PromotePopup_Tutorial::_createHint() {
    if (!inLesson())
        PromotePopup::_createHint();
}

// ---- PromoteConfirmPopup_Tutorial

UIElement* PromoteConfirmPopup_Tutorial::getPromoteButton() const {
    return childAt(getRoot(), "Skin.Skin.PromoteButton");
}

void PromoteConfirmPopup_Tutorial::_runShowUIEffect() {
    if (!getRoot())
        return;
    // The opening without its backdrop, and the lesson's moment at its end.
    const bool started = _startUIEffect(
        "OpenPopup",
        [alive = getLivenessToken(), this] {
            if (alive.expired())
                return;
            _removeScreenshot();
            setInputBlocked(false);
            const std::array<StepInfo, 1> shown{StepInfo{kPromoteLesson, kConfirmShown}};
            steps::tryStep(shown);
        },
        -1);
    if (started)
        setInputBlocked(true);
}

bool PromoteConfirmPopup_Tutorial::_needDonorsWarning() {
    return !inLesson();
}

void PromoteConfirmPopup_Tutorial::_onRiseDone() {
    stepTo(kPromoted);
}

// ---- PromoteResultPopup_Tutorial

UIElement* PromoteResultPopup_Tutorial::getButton() const {
    return childAt(getRoot(), "Skin.Skin.Button");
}

void PromoteResultPopup_Tutorial::_onClose() {
    stepTo(kResultClosed);
}

void PromoteResultPopup_Tutorial::_onShowAnimFinished() {
    PromoteResultPopup::_onShowAnimFinished();
    stepTo(kResultShown);
}

} // namespace tutorial_logic::ui
