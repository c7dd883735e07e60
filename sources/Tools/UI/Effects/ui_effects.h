// Named, reusable UI animations: patterns registered under a label and a name,
// each step naming an element by a dotted path below a root and the UI
// affectors to run on it, plus delayed actions; a started pattern is one
// running effect that ends when the last of its wrappers has ended. Main
// thread only. The registry owns its copies' affector templates; a refused
// pattern's templates stay the caller's.
#pragma once

#include "TolmarEngine/native/tools/Timer.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class UIElement;

namespace ui_effects {

struct Step {
    // Key of a start parameter that replaces the element path; empty: none.
    std::string elementParam;
    // Dotted path below the root ("Screen.Ribbon").
    std::string elementPath;
    // Templates: every start runs clones of them.
    std::vector<UIAffectorsWrapper::UIAffector*> affectors;
    std::string markerParam;
    std::string markerText;
    // Seconds; -1 is no marker action.
    float markerDelay = -1.0f;
    // Gets the resolved element path.
    std::function<void(const char*)> callback;
    // Seconds; -1 is no callback.
    float callbackDelay = -1.0f;
};

struct EffectInfo {
    EffectInfo(std::string label, std::string name) : label(std::move(label)), name(std::move(name)) {}

    std::string label;
    std::string name;
    std::vector<Step> steps;
    // Used when start is given no callback.
    std::function<void()> onFinish;
    // False: no second start while a run of this label and name exists.
    bool parallel = false;
};

struct RunningEffect {
    std::string label;
    std::string name;
    const UIElement* root = nullptr;
    std::function<void()> onFinish;
    std::vector<UIAffectorsWrapper*> wrappers;
    Timer::OwnerList markerTimers;
    Timer::OwnerList callbackTimers;
};

using Params = std::vector<std::pair<std::string, std::string>>;

// The queue wrappers take when start is given a negative one.
constexpr int kDefaultQueue = -1;

// Registers "OpenPopupBack" and "HidePopupBack" under the empty label.
void init();
// Stops every run and empties the registry.
void shutdown();

// Refuses, with an error log, a taken (label, name) and a pattern without steps.
void addPattern(const EffectInfo& info);
bool hasPattern(const std::string& label, const std::string& name);
// Stops the pattern's runs first; unknown patterns are ignored.
void removePattern(const std::string& label, const std::string& name);
// Stops every run of the label, then removes all its patterns.
void removePatterns(const std::string& label);

// Starts (patternLabel, patternName) on `root`, filed under `label` and the
// pattern's name; `onFinish` replaces the pattern's when set. True when at
// least one wrapper started; otherwise nothing is scheduled.
bool start(UIElement* root, const std::string& label, const std::string& patternLabel,
           const std::string& patternName, const Params& params, std::function<void()> onFinish,
           int queue = kDefaultQueue);
// Ends the runs of the label (and, unless empty, the name) without on-finish.
void stop(const std::string& label, const std::string& name);
// Ends the runs started on `root`, whatever their label, without on-finish.
void stopOn(const UIElement* root);
void stopAll();
// Moves every run of the label (whatever its name) on by `seconds` (≥ 0).
void advance(const std::string& label, const std::string& name, float seconds);
const Params& getEmptyParams();

// The runs in start order, for inspection.
const std::vector<RunningEffect>& getRunning();

namespace Listener {
// Every ending of a wrapper that start made, its element's destruction included.
void onUIAffectorsWrapperFinish(UIAffectorsWrapper* wrapper);
} // namespace Listener

} // namespace ui_effects
