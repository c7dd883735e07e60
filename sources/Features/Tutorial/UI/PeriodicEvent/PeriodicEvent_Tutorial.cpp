#include "sources/Features/Tutorial/UI/PeriodicEvent/PeriodicEvent_Tutorial.h"

#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/PeriodicEvent/Api/PeriodicEvent.h"
#include "sources/Features/Tutorial/UI/Scripts/lesson_ops.h"
#include "sources/Features/Tutorial/UI/tutorial_lookups.h"

#include <array>
#include <span>
#include <string>
#include <vector>

namespace tutorial_logic::ui {
namespace {

using periodic_event::api::PeriodicEvent;
using scripts::Operation;
using scripts::OpKind;
using steps::StepInfo;

constexpr api::GlobalStepType kEventLesson = 22;
// The lesson's moments the pages ask for and the ones the event page runs.
constexpr uint32_t kMapShown = 1, kOperationChosen = 3, kMultiplierShown = 4, kFieldShown = 5,
                   kCellHelper = 6, kLessonDone = 7;
constexpr unsigned kHelperSpeaker = 2;
// The hole sits beside the player's cell.
const glm::vec2 kHoleOffset{150.0f, 0.0f};
const glm::vec2 kHoleSize{300.0f, 300.0f};

void request(uint32_t local) {
    const std::array<StepInfo, 1> moment{StepInfo{kEventLesson, local}};
    steps::tryStep(moment);
}

UIElement* childAt(const UIElement* root, const std::string& path) {
    return root ? root->getChildByPath(path.c_str()) : nullptr;
}

// The helper speaks from the right, across from the player's cell.
Operation helper(const char* key, uint32_t next, bool shade) {
    return scripts::ops::dialog(key, kHelperSpeaker, lib::BoyAlign::Right, {kEventLesson, next}, shade);
}

} // namespace

namespace {

// The operation's hole beside its marker.
const glm::vec2 kOperationHoleOffset{8.0f, -30.0f};

bool operationCircle(const Operation&) {
    const PeriodicEventMapPage_Tutorial* map = scripts::activePage<PeriodicEventMapPage_Tutorial>();
    const UIElement* operation = map ? map->getCurrentOperation() : nullptr;
    if (!operation)
        return false;
    Operation hole;
    hole.kind = OpKind::Circle;
    hole.centre = operation->getAbsCenter() + kOperationHoleOffset - render::get()->getScreenSize() * 0.5f;
    hole.size = kHoleSize;
    return scripts::perform(std::span<const Operation>(&hole, 1));
}

// The field's moments are the event page's own.
bool pageScript(const Operation& operation) {
    PeriodicEventPage_Tutorial* page = scripts::activePage<PeriodicEventPage_Tutorial>();
    return page && page->execStep(operation.next.local);
}

// What the event lesson's rows point at and do.
void registerLessonLookups() {
    scripts::setLookup(
        "periodicEventMap.page",
        scripts::lookupOn<PeriodicEventMapPage_Tutorial>(
            scripts::Where::ShownPage, [](PeriodicEventMapPage_Tutorial& map) { return map.getRoot(); }));
    scripts::setLookup("periodicEventMap.operation",
                       scripts::lookupOn<PeriodicEventMapPage_Tutorial>(
                           scripts::Where::ShownPage,
                           [](PeriodicEventMapPage_Tutorial& map) { return map.getCurrentOperation(); }));
    scripts::setLookup("periodicEventMultiplier.startButton",
                       scripts::lookupOn<PeriodicEventChooseMultiplierPopup_Tutorial>(
                           scripts::Where::TopPopup, [](PeriodicEventChooseMultiplierPopup_Tutorial& popup) {
                               return popup.getStartButton();
                           }));
    scripts::setAction("periodicEventMap.circle", &operationCircle);
    scripts::setAction("periodicEvent.pageScript", &pageScript);
}

} // namespace

void registerPeriodicEventPages() {
    registerLessonLookups();
    // The bases' packs and creation kinds.
    static PageCreatorWithPacks<PeriodicEventMapPage_Tutorial> map{
        PeriodicEventMapPage_Tutorial::getPageName(), {"common_0", "common", "periodic_event", "campaign"}};
    static PopupCreator<PeriodicEventChooseMultiplierPopup_Tutorial> multiplier{
        PeriodicEventChooseMultiplierPopup_Tutorial::getPageName()};
    static PageCreatorWithPacks<PeriodicEventPage_Tutorial> page{
        PeriodicEventPage_Tutorial::getPageName(), {"common_0", "common", "periodic_event", "campaign"}};
}

// ---- PeriodicEventMapPage_Tutorial

UIElement* PeriodicEventMapPage_Tutorial::getCurrentOperation() const {
    const PeriodicEvent* event = PeriodicEvent::get();
    if (!event)
        return nullptr;
    return childAt(getRoot(),
                   "Scroller._container.Map.Operation_" + std::to_string(event->getCurrentMission()));
}

void PeriodicEventMapPage_Tutorial::_onShow() {
    PeriodicEventMapPage::_onShow();
    request(kMapShown);
}

void PeriodicEventMapPage_Tutorial::_onSelectOperation(uint32_t n) {
    PeriodicEventMapPage::_onSelectOperation(n);
    request(kOperationChosen);
}

// ---- PeriodicEventChooseMultiplierPopup_Tutorial

UIElement* PeriodicEventChooseMultiplierPopup_Tutorial::getStartButton() const {
    return childAt(getRoot(), "Screen.ItemWithoutMultiplier.StartBtn");
}

void PeriodicEventChooseMultiplierPopup_Tutorial::_onShowAnimFinished() {
    request(kMultiplierShown);
}

// ---- PeriodicEventPage_Tutorial

UIElement* PeriodicEventPage_Tutorial::getCurrentCell() const {
    const PeriodicEvent* event = PeriodicEvent::get();
    if (!event)
        return nullptr;
    return childAt(getRoot(), "Field._container.cell_" + std::to_string(event->getCurrentCellIndex()));
}

void PeriodicEventPage_Tutorial::_onShow() {
    PeriodicEventPage::_onShow();
    // A page about to open the time-over dialog or the gain choice waits.
    constexpr int kNothingPending = 2;
    if (_getStartState() == kNothingPending)
        request(kFieldShown);
}

bool PeriodicEventPage_Tutorial::_updateQuestsMarkers() {
    const api::TutorialLogic* tutorial = api::TutorialLogic::get();
    const int kind = int(api::MiniTutorialType::PeriodicEvent);
    if (!tutorial || !tutorial->isMiniTutorialCompleted(kind))
        return false;
    return PeriodicEventPage::_updateQuestsMarkers();
}

bool PeriodicEventPage_Tutorial::execStep(uint32_t local) {
    if (local == kFieldShown) {
        const std::array<Operation, 1> shown{
            helper("IDS_TUTORIAL_PERIODIC_EVENT_HELPER_1", kCellHelper, true)};
        scripts::perform(shown);
        return true;
    }
    if (local == kCellHelper) {
        std::vector<Operation> shown{helper("IDS_TUTORIAL_PERIODIC_EVENT_HELPER_2", kLessonDone, false)};
        auto* page = dynamic_cast<PeriodicEventPage_Tutorial*>(ui_tools::getActivePage());
        if (!page)
            TOLMAR_SOFT_ASSERT(!"Invalid page type!");
        const UIElement* elem = page ? page->getCurrentCell() : nullptr;
        if (TOLMAR_SOFT_ASSERT(elem)) {
            Operation hole;
            hole.kind = OpKind::Circle;
            hole.centre = elem->getAbsCenter() + kHoleOffset - render::get()->getScreenSize() * 0.5f;
            hole.size = kHoleSize;
            shown.push_back(hole);
        }
        scripts::perform(shown);
        return true;
    }
    if (local == kLessonDone) {
        steps::finishMiniTutorial();
        _updateQuestsMarkers();
        return true;
    }
    return false;
}

} // namespace tutorial_logic::ui
