#include "sources/Tools/UI/Effects/ui_effects.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/VantorTimer.h"

#include <algorithm>

namespace ui_effects {
namespace {

constexpr const char* kPopupBackElement = "_popup_back";
constexpr float kPopupBackFade = 0.25f;

struct EffectsState {
    std::vector<EffectInfo> registry;
    std::vector<RunningEffect> running;
};

EffectsState gEffects;

void releaseTemplates(EffectInfo& info) {
    for (Step& step : info.steps) {
        for (UIAffectorsWrapper::UIAffector* affector : step.affectors)
            affector->release();
        step.affectors.clear();
    }
}

std::vector<EffectInfo>::iterator findPattern(const std::string& label, const std::string& name) {
    return std::find_if(gEffects.registry.begin(), gEffects.registry.end(),
                        [&](const EffectInfo& info) { return info.label == label && info.name == name; });
}

// The text, replaced by every parameter of the key in turn (the last wins).
std::string resolve(const std::string& text, const std::string& key, const Params& params) {
    std::string resolved = text;
    if (!key.empty())
        for (const auto& [paramKey, value] : params)
            if (paramKey == key)
                resolved = value;
    return resolved;
}

// Ends the run without its on-finish: pending actions are cancelled and every
// wrapper goes back to its pool.
void endSilently(RunningEffect& run) {
    run.markerTimers.clear();
    run.callbackTimers.clear();
    for (UIAffectorsWrapper*& wrapper : run.wrappers)
        UIAffectorsWrapper::destroy(wrapper);
    run.wrappers.clear();
}

// Ends the matching runs one at a time, finding the next afresh: nothing run
// from here may erase them, but the list is not walked while it changes.
template <class Match> void stopWhere(Match match) {
    for (;;) {
        auto it = std::find_if(gEffects.running.begin(), gEffects.running.end(), match);
        if (it == gEffects.running.end())
            return;
        RunningEffect run = std::move(*it);
        gEffects.running.erase(it);
        endSilently(run);
    }
}

EffectInfo popupBackPattern(const char* name, bool fadeIn) {
    EffectInfo info("", name);
    Step step;
    step.elementPath = kPopupBackElement;
    step.affectors.push_back(
        new AlphaUIAffector(true, true, 0, 0.0f, kPopupBackFade, fadeIn ? 0.0f : 1.0f, fadeIn ? 1.0f : 0.0f));
    // A hidden background is whole again for the next popup that shows it.
    if (!fadeIn)
        step.affectors.push_back(
            new AlphaUIAffector(true, true, 0, kPopupBackFade, kPopupBackFade, 1.0f, 1.0f));
    info.steps.push_back(std::move(step));
    return info;
}

} // namespace

void init() {
    addPattern(popupBackPattern("OpenPopupBack", true));
    addPattern(popupBackPattern("HidePopupBack", false));
}

void shutdown() {
    stopAll();
    for (EffectInfo& info : gEffects.registry)
        releaseTemplates(info);
    gEffects.registry.clear();
}

void addPattern(const EffectInfo& info) {
    if (findPattern(info.label, info.name) != gEffects.registry.end()) {
        LOG_ERROR("Effect with label: '%s' and name: '%s' already exist\n", info.label.c_str(),
                  info.name.c_str());
        return;
    }
    if (info.steps.empty()) {
        LOG_ERROR("Effect with label: '%s' and name: '%s' hasn't steps\n", info.label.c_str(),
                  info.name.c_str());
        return;
    }
    gEffects.registry.push_back(info);
}

bool hasPattern(const std::string& label, const std::string& name) {
    return findPattern(label, name) != gEffects.registry.end();
}

void removePattern(const std::string& label, const std::string& name) {
    stop(label, name);
    auto it = findPattern(label, name);
    if (it == gEffects.registry.end())
        return;
    releaseTemplates(*it);
    gEffects.registry.erase(it);
}

void removePatterns(const std::string& label) {
    stop(label, "");
    for (auto it = gEffects.registry.begin(); it != gEffects.registry.end();) {
        if (it->label != label) {
            ++it;
            continue;
        }
        releaseTemplates(*it);
        it = gEffects.registry.erase(it);
    }
}

bool start(UIElement* root, const std::string& label, const std::string& patternLabel,
           const std::string& patternName, const Params& params, std::function<void()> onFinish, int queue) {
    auto found = findPattern(patternLabel, patternName);
    if (found == gEffects.registry.end())
        return false;
    const EffectInfo& pattern = *found;
    if (!pattern.parallel &&
        std::any_of(gEffects.running.begin(), gEffects.running.end(), [&](const RunningEffect& run) {
            return run.label == pattern.label && run.name == pattern.name;
        }))
        return false;

    RunningEffect run;
    run.label = label;
    run.name = pattern.name;
    run.root = root;
    run.onFinish = onFinish ? std::move(onFinish) : pattern.onFinish;
    for (const Step& step : pattern.steps) {
        const std::string path = resolve(step.elementPath, step.elementParam, params);
        if (path.empty())
            continue;
        UIElement* element = root ? root->getChildByPath(path.c_str()) : nullptr;
        if (UIAffectorsWrapper* wrapper = element ? UIAffectorsWrapper::create(element, queue) : nullptr) {
            for (const UIAffectorsWrapper::UIAffector* affector : step.affectors)
                wrapper->addAffector(affector->clone());
            run.wrappers.push_back(wrapper);
            wrapper->endCallback = Listener::onUIAffectorsWrapperFinish;
        }
        if (step.markerDelay >= 0.0f && !resolve(step.markerText, step.markerParam, params).empty())
            Timer::addOwned(run.markerTimers, VantorTimer::create([] {}, false, "", step.markerDelay));
        if (step.callbackDelay >= 0.0f && step.callback) {
            auto callback = step.callback;
            Timer::addOwned(run.callbackTimers,
                            VantorTimer::create([callback, path] { callback(path.c_str()); }, false, "",
                                                step.callbackDelay));
        }
    }
    // Dropping the run cancels whatever it scheduled.
    if (run.wrappers.empty())
        return false;
    gEffects.running.push_back(std::move(run));
    return true;
}

void stop(const std::string& label, const std::string& name) {
    stopWhere(
        [&](const RunningEffect& run) { return run.label == label && (name.empty() || run.name == name); });
}

void stopOn(const UIElement* root) {
    stopWhere([root](const RunningEffect& run) { return run.root == root; });
}

void stopAll() {
    stopWhere([](const RunningEffect&) { return true; });
}

void advance(const std::string& label, const std::string&, float seconds) {
    for (RunningEffect& run : gEffects.running) {
        if (run.label != label)
            continue;
        Timer::advanceOwned(run.markerTimers, seconds);
        Timer::advanceOwned(run.callbackTimers, seconds);
        for (UIAffectorsWrapper* wrapper : run.wrappers)
            wrapper->setExtraTime(seconds);
    }
}

const Params& getEmptyParams() {
    static const Params empty;
    return empty;
}

const std::vector<RunningEffect>& getRunning() {
    return gEffects.running;
}

namespace Listener {

void onUIAffectorsWrapperFinish(UIAffectorsWrapper* wrapper) {
    auto run =
        std::find_if(gEffects.running.begin(), gEffects.running.end(), [&](const RunningEffect& effect) {
            return std::find(effect.wrappers.begin(), effect.wrappers.end(), wrapper) !=
                   effect.wrappers.end();
        });
    if (run == gEffects.running.end()) {
        TOLMAR_SOFT_ASSERT(!"ui_effects::Listener::onUIAffectorsWrapperFinish() uiaw not found");
        return;
    }
    std::erase(run->wrappers, wrapper);
    if (!run->wrappers.empty())
        return;
    // Erased before the call, which may start this pattern again or stop others.
    std::function<void()> onFinish = std::move(run->onFinish);
    gEffects.running.erase(run);
    if (onFinish)
        onFinish();
}

} // namespace Listener

} // namespace ui_effects
