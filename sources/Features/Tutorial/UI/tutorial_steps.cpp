#include "sources/Features/Tutorial/UI/tutorial_steps.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Context/page_hooks.h"
#include "sources/Features/Tutorial/UI/tutorial_scripts.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"

#include <optional>
#include <string>
#include <utility>

namespace tutorial_logic::ui::steps {
namespace {

using api::TutorialLogic;

// The queue the abandon waits in, so it never runs inside the step call that
// asked for it.
constexpr int kSkipQueue = 9;
constexpr unsigned kTutorialConfig = 55;
// A summon lesson needs one of these ("folders") to summon with.
constexpr int kFoldersResource = 6;

struct Conductor {
    FeatureHooks hooks;
    lib::ElementHandle highlighted;
    // The game was entered since the last stop, and the last global step the
    // server was told of since then.
    bool entered = false;
    std::optional<api::GlobalStepType> reported;
};

Conductor& conductor() {
    static Conductor instance;
    return instance;
}

void setNotificationsSuppressed(bool suppressed) {
    if (conductor().hooks.setNotificationsSuppressed)
        conductor().hooks.setNotificationsSuppressed(suppressed);
}

bool ask(const std::function<bool()>& gate) {
    return gate && gate();
}

api::GameplayType gameplayOf(const TutorialLogic& tutorial) {
    return api::GameplayType(tutorial.getGameplayType());
}

// A step that keeps failing would restart the game for ever: the run
// abandons the tutorial once, and a second abandon only turns it off.
bool& abandonedOnce() {
    static bool abandoned = false;
    return abandoned;
}

// Abandons the tutorial at the step that could not run.
class SkipCaller : public Vary {
public:
    explicit SkipCaller(const StepInfo& info) : mInfo(info) {}

    bool update(float) override {
        TutorialLogic* tutorial = TutorialLogic::get();
        if (!tutorial)
            return false;
        if (abandonedOnce()) {
            stop();
            return false;
        }
        abandonedOnce() = true;
        const std::string text = "global step: '" + api::globalStepName(mInfo.global) + "', local step: '" +
                                 api::localStepName(mInfo.global, mInfo.local) + "'";
        tutorial->skipTutorial(false, mInfo.global, int32_t(mInfo.local));
        page_hooks::restartGame(gameAPI::context::Result::TutorialError, nullptr, text.c_str());
        return false;
    }
    void onRemoveFromVary() override { delete this; }

private:
    StepInfo mInfo;
};

ArrangementCheck& arrangementCheck() {
    static ArrangementCheck check;
    return check;
}

void queueSkip(const StepInfo& info) {
    auto* caller = new SkipCaller(info);
    if (!vary::add(caller, kSkipQueue))
        delete caller;
}

// Runs the script of the moment the feature now stands at, framed by the
// layer: the step before's items go as this step's come.
void runCurrent(TutorialLogic& tutorial, const StepInfo& info) {
    lib::beginStep();
    const bool ran = scripts::run(info, gameplayOf(tutorial));
    lib::endStep();
    if (!ran)
        queueSkip(info);
}

} // namespace

void setFeatureHooks(FeatureHooks hooks) {
    conductor().hooks = std::move(hooks);
    // The last base lesson lets the notifications answer before the hints.
    scripts::setAction("notifications.clearTutorialFlag", [](const scripts::Operation&) {
        setNotificationsSuppressed(false);
        return true;
    });
}

bool isForceSkipConfigured() {
    if (config::getNum() <= int(kTutorialConfig))
        return false;
    return plist::Elem(config::get(kTutorialConfig)).getElem("tutorial_force_skip").getBool(false);
}

void onEnterGame() {
    TutorialLogic* tutorial = TutorialLogic::get();
    if (!tutorial || !tutorial->hasLoadedSteps())
        return;
    if (tutorial->isCompleted()) {
        stop();
        return;
    }
    if (isForceSkipConfigured()) {
        tutorial->skipTutorial(false, api::kNoGlobalStep, -1);
        gameAPI::protocol::flushUserActions();
        page_hooks::restartGame(gameAPI::context::Result::OK, nullptr, "");
        // The restart enters again, as a completed player.
        return;
    }
    lib::init();
    api::GlobalStepType step = tutorial->getGlobalStep();
    constexpr api::GlobalStepType kSummonUnit = 7;
    constexpr api::GlobalStepType kBossBattle = 8;
    if (step == kSummonUnit) {
        const FeatureHooks& hooks = conductor().hooks;
        if (!hooks.hasResources || !hooks.hasResources(kFoldersResource, 1))
            step = kBossBattle;
    }
    if (step <= kBossBattle)
        setNotificationsSuppressed(true);
    // Back from a battle the game is entered again at a step the server
    // already heard of.
    Conductor& state = conductor();
    const bool report = !state.entered || state.reported != step;
    state.entered = true;
    startGlobalStep(step, report);
}

void stop() {
    lib::remove();
    Conductor& state = conductor();
    state.highlighted.reset();
    state.entered = false;
    state.reported.reset();
    setNotificationsSuppressed(false);
}

void tryStartMiniTutorial(const char* pageName) {
    const TutorialLogic* tutorial = TutorialLogic::get();
    if (!tutorial || !pageName)
        return;
    using Kind = api::MiniTutorialType;
    const FeatureHooks& hooks = conductor().hooks;
    const std::string name = pageName;
    const auto done = [tutorial](Kind kind) { return tutorial->isMiniTutorialCompleted(int(kind)); };
    std::optional<Kind> chosen;
    if (name == "SingleArenaLeaguesPopup" && !done(Kind::SingleArena) && ask(hooks.singleArenaLeaguesGate))
        chosen = Kind::SingleArena;
    if (name == "SingleArenaMainPopup" && ask(hooks.singleArenaMainPopupMark))
        chosen = Kind::SingleArena;
    if (name == "PromotePopup" && !done(Kind::Promote) && ask(hooks.canPromoteAUnit))
        chosen = Kind::Promote;
    if (name == "PeriodicEventMapPage" && !done(Kind::PeriodicEvent) && !ask(hooks.periodicEventGate))
        chosen = Kind::PeriodicEvent;
    if (name == "PeriodicEventPage" && !done(Kind::PeriodicEvent))
        chosen = Kind::PeriodicEvent;
    if (name == "StartIdleQuestPopup" && !done(Kind::IdleQuests))
        chosen = Kind::IdleQuests;
    if (name == "WarBasePage" && !done(Kind::WarBase))
        chosen = Kind::WarBase;
    if (chosen && !done(*chosen))
        startMiniTutorial(*chosen);
}

void setHighlighted(UIElement* element) {
    conductor().highlighted.reset(element);
}

UIElement* getHighlighted() {
    return conductor().highlighted.get();
}

void reportInvalidPage() {
    TOLMAR_SOFT_ASSERT(!"Invalid page type!");
}

api::GlobalStepType getGlobalStep() {
    const TutorialLogic* tutorial = TutorialLogic::get();
    return tutorial ? tutorial->getGlobalStep() : api::kNoGlobalStep;
}

uint32_t getLocalStep() {
    const TutorialLogic* tutorial = TutorialLogic::get();
    return tutorial ? uint32_t(tutorial->getLocalStep()) : 0;
}

void startGlobalStep(api::GlobalStepType step, bool report) {
    TutorialLogic* tutorial = TutorialLogic::get();
    if (!tutorial)
        return;
    tutorial->setGlobalStep(step, report);
    if (report)
        conductor().reported = step;
    // Set by the VYX fourth battle's page each time it shows.
    const bool wfs = tutorial->getSavedData("wfs").getInt64(0) != 0;
    tutorial->setLocalStep(int(api::firstLocalStep(step, gameplayOf(*tutorial), wfs)));
}

void goToGlobalStep(api::GlobalStepType step) {
    TutorialLogic* tutorial = TutorialLogic::get();
    if (!tutorial)
        return;
    tutorial->setGlobalStep(step, true);
    gameAPI::protocol::flushUserActions();
    startGlobalStep(step, true);
}

bool step(const StepInfo& info) {
    TutorialLogic* tutorial = TutorialLogic::get();
    if (!tutorial || info.global != tutorial->getGlobalStep() ||
        !api::localStepBelongs(info.global, gameplayOf(*tutorial), info.local) ||
        uint32_t(tutorial->getLocalStep()) >= info.local)
        return false;
    tutorial->setLocalStep(int(info.local));
    runCurrent(*tutorial, info);
    return true;
}

bool tryStep(std::span<const StepInfo> infos) {
    for (const StepInfo& info : infos)
        if (step(info))
            return true;
    return false;
}

bool repeatStep() {
    TutorialLogic* tutorial = TutorialLogic::get();
    if (!tutorial)
        return false;
    const auto ls = uint32_t(tutorial->getLocalStep());
    if (!TOLMAR_SOFT_ASSERT(ls > 0)) {
        tutorial->setLocalStep(0);
        return step({tutorial->getGlobalStep(), 1});
    }
    tutorial->setLocalStep(int(ls - 1));
    return step({tutorial->getGlobalStep(), ls});
}

void startMiniTutorial(api::MiniTutorialType kind) {
    lib::init();
    startGlobalStep(api::miniTutorialGlobalStep(int(kind)), false);
}

void finishMiniTutorial() {
    TutorialLogic* tutorial = TutorialLogic::get();
    if (!tutorial)
        return;
    const int kind = tutorial->getGlobalStep() - api::miniTutorialGlobalStep(0);
    tutorial->completeMiniTutorial(kind >= 0 && kind < api::kMiniTutorialNum ? kind : api::kMiniTutorialNum);
    gameAPI::protocol::flushUserActions();
    if (tutorial->isCompleted()) {
        lib::remove();
        return;
    }
    const api::GlobalStepType previous = tutorial->getPreviousGlobalStep();
    if (previous < api::kNoGlobalStep)
        startGlobalStep(previous, true);
}

void setArrangementCheck(ArrangementCheck check) {
    arrangementCheck() = std::move(check);
}

void checkArrangement(api::GlobalStepType step) {
    if (arrangementCheck())
        arrangementCheck()(step);
}

namespace testing {
void forgetAbandon() {
    abandonedOnce() = false;
}
} // namespace testing

} // namespace tutorial_logic::ui::steps
