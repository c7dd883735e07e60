#include "sources/CommonUI/BasePage.h"

#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "TolmarEngine/native/tools/anim/TimeRange.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/context.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Services/downloader/Api/downloader.h"
#include "sources/Services/downloader/UI/download_popup_logic.h"
#include "sources/Services/downloader/UI/lib.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/Packs/PacksManager.h"
#include "sources/Tools/Sound/sfx_manager.h"
#include "sources/Tools/UI/Effects/collect_effect.h"
#include "sources/Tools/UI/Effects/rays_effect.h"
#include "sources/Tools/UI/Effects/ui_effects.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/props/UIPDestroyCallback.h"
#include "sources/Tools/UI/requests_ui_indicator.h"
#include "sources/Tools/UI/ui_quests_markers.h"
#include "sources/Tools/UI/ui_tap_fx.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <string>

namespace base_page {
namespace {

constexpr float kStaggerStep = 0.1f;

struct PageGlobals {
    std::string suffix;
    std::vector<std::string> commonAtlases;
    // The engine start at which the all-packs download was last looked at.
    uint32_t packsCheckInitCount = 0;
};

PageGlobals& globals() {
    static PageGlobals state;
    return state;
}

const char* const kBaseAtlases[] = {"common",      "common_32bit",        "popup_bg",      "units_icons_05x",
                                    "backgrounds", "abilities_icons_05x", "res_icons_05x", "hud",
                                    "player_info", "equips_icons_05x"};
const char* const kBattleAtlases[] = {
    "common",           "common_32bit",        "popup_bg",      "units_icons_05x",
    "equips_icons_05x", "abilities_icons_05x", "res_icons_05x", "battle"};

// The tutorial's steps from the first hint after the war base lessons to the
// hard battle, through which it refuses the back button.
bool backButtonOnlyStep(int step) {
    return step >= 14 && step <= 17;
}

UIElement* findByPathOrName(UIElement* root, const std::string& path) {
    if (UIElement* found = root->getChildByPath(path.c_str()))
        return found;
    return root->findChild(path.c_str());
}

void queueAllPacksDownload() {
    const std::vector<String> all = downloader::ui::lib::collectAllPossiblePacks();
    if (!downloader::api::isDownloaded(all) && !downloader::api::findDownload(all))
        downloader::api::download(all, nullptr, nullptr, true, downloader::ui::lib::getPackPriority);
    event::send<game_event::Id::AllPacksDownloadQueued>();
}

} // namespace
} // namespace base_page

using base_page::backButtonOnlyStep;
using base_page::globals;

BasePage::BasePage() : mAlive(std::make_shared<const int>(0)) {}

BasePage::~BasePage() = default;

// ---- Life cycle

bool BasePage::init(const Params& params) {
    if (!isPopup() && gameAPI::context::isRequesting())
        return false;
    mRoot = _createRootElem(params);
    if (!mRoot)
        return false;
    mCreated = true;
    _collectAtlases();
    Page::init(params);
    mRoot->addListener(this);
    mRoot->setZOrder(kRootZOrder);
    if (!mRoot->hasProp<UIPScreenResizable>()) {
        mRoot->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::Screen, true);
        if (UIElement* background = mRoot->getChild("Background"))
            background->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::FitWidth, true);
    }
    UIElement::getScreen()->addChild(mRoot);
    if (isPopup()) {
        ui_quests_markers::clearMarkers();
    } else {
        mFader = std::make_unique<PageFader>(this);
        // The page comes out of black.
        mFader->fadeOut(kPageFadeTime);
        ui_quests_markers::updateRoutineQuestsHand();
    }
    _onShow();
    if (!_isBuilt())
        return false;
    _initShowUIEffect();
    _runShowUIEffect();
    const String openSound = _getOpenSound();
    if (!openSound.empty() && openSound != "none")
        tolmar_fmod::playEvent(openSound.data());
    _sendStateEvent(this, StateCreated);
    return true;
}

void BasePage::release() {
    if (!mCreated)
        return;
    _sendStateEvent(this, StateReleased);
    _stopPageEffects();
    _onClose();
    _dropDestroyCallbacks();
    if (mRoot) {
        mRoot->removeListener(this);
        mRoot->destroy();
        mRoot = nullptr;
    }
    mAlive.reset();
    Page::release();
}

void BasePage::update(float step) {
    if (!mFirstUpdateDone) {
        mFirstUpdateDone = true;
        _onFirstUpdate();
    }
    if (_onUpdate(step) && mRoot)
        mRoot->updateProps(step);
}

bool BasePage::onPushNotification(const char* name) {
    return gameAPI::context::onPushReceived(name);
}

UIElement* BasePage::getCollectEffectTarget(const gameAPI::RewardItem&, const std::string&) {
    return nullptr;
}

void BasePage::_onShow() {
    if (isPopup())
        return;
    mPageSoundSettings.sound = _getPageSound();
    mPageSoundSettings.music = _getPageSoundChannel();
    _tryToPlayPageSounds(mPageSoundSettings);
}

void BasePage::_sendStateEvent(BasePage* page, State state) {
    const PageStateEvent record{page, state};
    event::send<game_event::Id::PageState>(&record);
}

static BasePage::LessonHooks& lessonHooks() {
    static BasePage::LessonHooks hooks;
    return hooks;
}

void BasePage::setLessonHooks(LessonHooks hooks) {
    lessonHooks() = std::move(hooks);
}

const BasePage::LessonHooks& BasePage::_lesson() {
    return lessonHooks();
}

UniParam<128u> BasePage::_getCreationParam() const {
    if (const auto* creator = dynamic_cast<const GamePageCreator*>(getCreator()))
        return creator->getCreationParam();
    return {};
}

// ---- Touches

std::vector<UIElement*> BasePage::getTouchRoots() {
    // As onTouch offers a touch: the lesson's layer first, then the elements
    // a lesson lets through, or else the page's own tree.
    std::vector<UIElement*> roots;
    if (UIElement* lesson = _lesson().touchRoot ? _lesson().touchRoot() : nullptr)
        roots.push_back(lesson);
    // The dispatch finds an element named before it was made as a touch comes.
    updateForceInputEventElements();
    for (const ForceInputEventElement& forced : mForceInputElements)
        if (forced.element)
            roots.push_back(forced.element);
    if (mForceInputElements.empty() && mRoot)
        roots.push_back(mRoot);
    return roots;
}

bool BasePage::isGuided() {
    if (hasForceInputEventElements() || (_lesson().pointing && _lesson().pointing()))
        return true;
    // Between the hints after the war base lessons the tutorial keeps only
    // the back button from the player, who plays on as he likes.
    const tutorial_logic::api::TutorialLogic* tutorial = tutorial_logic::api::TutorialLogic::get();
    const bool playsFreely = _isInputEnabled() && tutorial && !tutorial->isCompleted() &&
                             backButtonOnlyStep(tutorial->getGlobalStep());
    return !_isInputAllowed() && !playsFreely;
}

std::optional<Page::Drag> BasePage::guidedDrag() {
    return _lesson().drag ? _lesson().drag() : std::nullopt;
}

void BasePage::onTouch(InputEvent& touch) {
    ui_tools::onPageTouch(touch);
    if (!_isInputEnabled())
        return;
    if (UIPHint::onGlobalTouch(touch))
        return;
    if (_preProcessInputEvent(touch))
        return;
    if (_lesson().takeTouch && _lesson().takeTouch(touch))
        return;
    _processInputEvent(touch);
}

bool BasePage::_isInputEnabled() {
    return !_isFading() && !mInputBlocked;
}

bool BasePage::_isInputAllowed() {
    if (!_isInputEnabled())
        return false;
    const tutorial_logic::api::TutorialLogic* tutorial = tutorial_logic::api::TutorialLogic::get();
    if (!tutorial)
        return true;
    const int step = tutorial->getGlobalStep();
    if (!tutorial->isCompleted() && (step < 9 || backButtonOnlyStep(step) || hasForceInputEventElements()))
        return false;
    switch (step) {
    case 25:
        return tutorial->isMiniTutorialCompleted(4);
    case 24:
        return tutorial->isMiniTutorialCompleted(3);
    case 22:
        return tutorial->isMiniTutorialCompleted(1);
    default:
        return true;
    }
}

bool BasePage::_processInputEvent(InputEvent& touch) {
    if (!mRoot)
        return true;
    if (!mForceInputElements.empty()) {
        // By index: a taken touch may change the list.
        for (size_t i = 0; i < mForceInputElements.size();) {
            if (!mForceInputElements[i].element && !_updateForceInputEventElement(mForceInputElements[i])) {
                mForceInputElements.erase(mForceInputElements.begin() + std::ptrdiff_t(i));
                continue;
            }
            if (mForceInputElements[i].element->dispatchTouch(touch))
                return false;
            ++i;
        }
        return true;
    }
    if (!InGameNotification::canPassTouch(touch))
        return false;
    if (!ui_quests_markers::onInput(touch))
        return false;
    return !mRoot->dispatchTouch(touch);
}

// ---- Force-input elements

void BasePage::addForceInputEventElement(const char* path) {
    if (!path)
        return;
    for (const ForceInputEventElement& entry : mForceInputElements)
        if (entry.path == path)
            return;
    mForceInputElements.push_back({path, nullptr});
}

void BasePage::removeForceInputEventElement(const char* path) {
    if (path)
        std::erase_if(mForceInputElements,
                      [path](const ForceInputEventElement& e) { return e.path == path; });
}

void BasePage::updateForceInputEventElements() {
    for (ForceInputEventElement& entry : mForceInputElements)
        if (!entry.element)
            _updateForceInputEventElement(entry);
}

void BasePage::clearForceInputEventElements() {
    mForceInputElements.clear();
}

bool BasePage::_updateForceInputEventElement(ForceInputEventElement& entry) {
    if (!mRoot)
        return false;
    UIElement* found = mRoot->getChildByPath(entry.path.c_str());
    const size_t prefixLength = std::char_traits<char>::length(kScreenPrefix);
    if (!found && entry.path.compare(0, prefixLength, kScreenPrefix) == 0)
        found = UIElement::getScreen()->getChildByPath(entry.path.c_str() + prefixLength);
    entry.element = found;
    if (!found)
        return false;
    // Every entry holding the element forgets it; a released page's list is gone.
    found->getProp<UIPDestroyCallback>()->setCallback([alive = getLivenessToken(), this](UIElement* dying) {
        if (alive.expired())
            return;
        for (ForceInputEventElement& e : mForceInputElements)
            if (e.element == dying)
                e.element = nullptr;
    });
    return true;
}

void BasePage::_dropDestroyCallbacks() {
    for (ForceInputEventElement& entry : mForceInputElements)
        if (entry.element)
            if (UIPDestroyCallback* callback = entry.element->findProp<UIPDestroyCallback>())
                callback->setCallback(nullptr);
    mForceInputElements.clear();
}

// ---- Atlases and assets

void BasePage::_collectAtlases() {
    mAtlasNames.clear();
    if (!isPopup()) {
        const int set = _getAtlasesSet();
        if (set == 1)
            mAtlasNames.assign(std::begin(base_page::kBaseAtlases), std::end(base_page::kBaseAtlases));
        else if (set == 2)
            mAtlasNames.assign(std::begin(base_page::kBattleAtlases), std::end(base_page::kBattleAtlases));
        const PacksManager* packs = PacksManager::find();
        if (packs && packs->hasPack("common")) {
            mAtlasNames.emplace_back("commanders_icons_05x");
            mAtlasNames.emplace_back("commander_orders");
        }
    }
    const std::vector<std::string>& common = globals().commonAtlases;
    mAtlasNames.insert(mAtlasNames.end(), common.begin(), common.end());
    std::sort(mAtlasNames.begin(), mAtlasNames.end());
    mAtlasNames.erase(std::unique(mAtlasNames.begin(), mAtlasNames.end()), mAtlasNames.end());
}

void BasePage::_addAtlases(const std::vector<std::string>& names) {
    mAtlasNames.insert(mAtlasNames.end(), names.begin(), names.end());
    std::sort(mAtlasNames.begin(), mAtlasNames.end());
    mAtlasNames.erase(std::unique(mAtlasNames.begin(), mAtlasNames.end()), mAtlasNames.end());
}

std::vector<std::string> BasePage::getAtlasNames() {
    std::vector<std::string> resolved;
    String path;
    for (const std::string& name : mAtlasNames) {
        if (loadAsset(name.c_str(), path, resource_loader::rtAtlas)) {
            resolved.push_back(name);
            continue;
        }
        for (int part = 0;; ++part) {
            const std::string partName = name + "_" + std::to_string(part);
            if (!loadAsset(partName.c_str(), path, resource_loader::rtAtlas))
                break;
            resolved.push_back(partName);
        }
    }
    return resolved;
}

std::vector<std::string> BasePage::getAtlases(const Params&) {
    return getAtlasNames();
}

bool BasePage::loadAsset(const char* name, String& outPath, resource_loader::ResourceType type) {
    return findAsset(name, outPath, type);
}

bool BasePage::findAsset(const char* name, String& outPath, resource_loader::ResourceType type) {
    if (const PacksManager* packs = PacksManager::find()) {
        String dir;
        if (name && packs->findAsset(name, dir, type)) {
            outPath.format("%s/%s", dir.data(), name);
            return true;
        }
    }
    if (type == resource_loader::rtAtlas)
        return Page::findAtlasFile(name, outPath);
    outPath.clear();
    return false;
}

bool BasePage::loadAssetForActivePage(const char* name, String& outPath, resource_loader::ResourceType type) {
    Page* active = ui_tools::getActivePage();
    return active && active->loadAsset(name, outPath, type);
}

void BasePage::addCommonAtlas(const char* name, bool hold) {
    if (!name)
        return;
    std::vector<std::string>& common = globals().commonAtlases;
    if (std::find(common.begin(), common.end(), name) == common.end())
        common.emplace_back(name);
    String path;
    if (hold && findAsset(name, path, resource_loader::rtAtlas))
        Page::holdAtlas(name, path.data());
}

void BasePage::removeCommonAtlas(const char* name) {
    if (!name)
        return;
    std::erase(globals().commonAtlases, std::string(name));
    Page::releaseAtlas(name);
}

const std::vector<std::string>& BasePage::getCommonAtlases() {
    return globals().commonAtlases;
}

std::vector<std::string> BasePage::getCommonPopupAtlases() {
    return {"popups", "popups_32bit", "tutorial_32bit"};
}

// ---- Page names

void BasePage::setPageNameSuffix(const char* suffix) {
    globals().suffix = suffix ? suffix : "";
}

String BasePage::getPageNameWithSuffix(const char* name) {
    const std::string& suffix = globals().suffix;
    if (!name)
        return String();
    if (!suffix.empty()) {
        String withSuffix;
        withSuffix.format("%s%s", name, suffix.c_str());
        if (PagePrerequisites::findByName(withSuffix.data()))
            return withSuffix;
    }
    return String(name);
}

void BasePage::removePageNameSuffix(String& name) {
    if (!globals().suffix.empty())
        name.replace(globals().suffix.c_str(), "");
}

// ---- Quest markers

bool BasePage::_updateQuestsMarkers() {
    if (!mRoot)
        return false;
    bool drawn = false;
    for (const ui_quests_markers::Info& info : ui_quests_markers::getMarkersForPage(getName().c_str())) {
        // Markers of game objects name no element; an empty path would find the root.
        if (info.elementPath.empty())
            continue;
        UIElement* target = base_page::findByPathOrName(mRoot, info.elementPath);
        if (!target)
            continue;
        ui_quests_markers::createMarkerElem(info.id, mRoot, target, info.drawOrder, info.clickType);
        drawn = true;
    }
    return drawn;
}

void BasePage::updateQuestsMarkers() {
    if (!_updateQuestsMarkers())
        ui_quests_markers::refreshMainMenu();
}

void BasePage::updateActivePageQuestsMarkers() {
    if (auto* page = dynamic_cast<BasePage*>(ui_tools::getActivePage()))
        page->updateQuestsMarkers();
    else
        ui_quests_markers::refreshMainMenu();
}

// ---- UI effects

void BasePage::_createUIEffect(const char* name, const std::vector<UIEffectItem>& items,
                               std::function<void()> onFinish, float delay, float duration) {
    const std::string& label = getName();
    ui_effects::removePattern(label, name);
    if (items.empty())
        return;
    ui_effects::EffectInfo info(label, name);
    float start = delay;
    for (const UIEffectItem& item : items) {
        if (item.stagger)
            start += base_page::kStaggerStep;
        const float end = start + duration;
        ui_effects::Step step;
        step.elementPath = item.path;
        step.affectors.push_back(new AlphaUIAffector(true, true, TimeRange::Linear, 0.0f, 0.0f, 0.0f, 0.0f));
        step.affectors.push_back(new PositionUIAffector(-item.offset, true, TimeRange::Linear, 0.0f, 0.0f));
        step.affectors.push_back(new AlphaUIAffector(true, true, TimeRange::SineOut, start, end, 0.0f, 1.0f));
        step.affectors.push_back(new PositionUIAffector(item.offset, true, TimeRange::SineOut, start, end));
        step.affectors.push_back(
            new ScaleUIAffector(true, TimeRange::SineOut, false, start, end, item.scale, 1.0f));
        info.steps.push_back(std::move(step));
    }
    info.onFinish = std::move(onFinish);
    ui_effects::addPattern(info);
}

void BasePage::_createUIEffect(const char* name, const std::vector<UIEffectItem>& items, float duration) {
    const std::string& label = getName();
    ui_effects::removePattern(label, name);
    if (items.empty())
        return;
    ui_effects::EffectInfo info(label, name);
    for (const UIEffectItem& item : items) {
        ui_effects::Step step;
        step.elementPath = item.path;
        step.affectors.push_back(
            new AlphaUIAffector(true, true, TimeRange::SineOut, 0.0f, duration, 1.0f, 0.0f));
        step.affectors.push_back(
            new PositionUIAffector(item.offset, true, TimeRange::SineOut, 0.0f, duration));
        step.affectors.push_back(
            new ScaleUIAffector(true, TimeRange::SineOut, false, 0.0f, duration, 1.0f, item.scale));
        info.steps.push_back(std::move(step));
    }
    ui_effects::addPattern(info);
}

bool BasePage::_startUIEffect(const char* name, int queue) {
    return _startUIEffect(name, nullptr, queue);
}

bool BasePage::_startUIEffect(const char* name, std::function<void()> onFinish, int queue) {
    if (!mRoot)
        return false;
    return ui_effects::start(mRoot, getName(), getName(), name, ui_effects::getEmptyParams(),
                             std::move(onFinish), queue);
}

void BasePage::_stopUIEffect(const char* name) {
    ui_effects::stop(getName(), name ? name : "");
}

bool BasePage::_isUIEffectRunning(const char* name) {
    return ui_effects::hasPattern(getName(), name ? name : "");
}

void BasePage::_advanceUIEffect(const char* name, float seconds) {
    ui_effects::advance(getName(), name ? name : "", seconds);
}

void BasePage::_startPageShowAnim(const std::vector<UIEffectItem>& items, float delay) {
    if (items.empty())
        return;
    _createUIEffect("PageShowAnim", items, nullptr, delay);
    _startUIEffect("PageShowAnim");
}

void BasePage::_startPageHideAnim(const std::vector<UIEffectItem>& items) {
    if (items.empty())
        return;
    _createUIEffect("PageHideAnim", items);
    _startUIEffect("PageHideAnim");
}

void BasePage::_startRaysEffect(const glm::vec2& pos, unsigned zOrder, unsigned color, UIElement* parent,
                                float scale) {
    rays_effect::start(getName(), pos, zOrder, scale, color, parent);
}

void BasePage::_stopRaysEffects() {
    rays_effect::stop(getName());
}

bool BasePage::_sharesEffectLabel() const {
    for (unsigned i = 0; i < page_manager::getPopupsCount(); ++i) {
        const Page* other = page_manager::getPopup(i, true);
        if (other != this && other->getName() == getName())
            return true;
    }
    return false;
}

void BasePage::_stopPageAnimations() {
    _stopRaysEffects();
    // Another popup of this name (a dialog opened by this one's button) files
    // its runs and patterns under the same label: only this one's own runs
    // end, or the other would never finish showing and take no touch.
    if (_sharesEffectLabel())
        ui_effects::stopOn(mRoot);
    else
        ui_effects::stop(getName(), "");
}

void BasePage::_stopPageEffects() {
    _stopPageAnimations();
    if (isPopup()) {
        if (_sharesEffectLabel())
            return;
        ui_effects::stop(getName(), "");
    } else {
        ui_effects::stopAll();
        collect_effect::stopAll();
        requests_ui_indicator::stop();
    }
    ui_effects::removePatterns(getName());
}

// ---- Sounds

void BasePage::_tryToPlayPageSounds(PageSoundSettings& settings) {
    bool ok = sfx_manager::playAmbience(settings.sound.data());
    // An empty name only stops the ambience, which is what was asked.
    if (settings.sound.empty())
        ok = true;
    if (settings.music == 0 || settings.music == 1)
        ok = sfx_manager::setMusic(unsigned(settings.music), sfx_manager::kNoBattleStatus, false) && ok;
    const auto banksLoaded = event::number(event::Id::SoundBanksLoaded);
    if (!ok && !isRegistered(banksLoaded))
        regEvent(banksLoaded, [this](void*) { _tryToPlayPageSounds(mPageSoundSettings); });
    else if (ok && isRegistered(banksLoaded))
        regEvent(banksLoaded, nullptr);
}

// ---- Fades and page changes

bool BasePage::_isFading() {
    if (!mFader)
        return false;
    return mFader->isFading() || page_manager::isChangingPage();
}

bool BasePage::_fadeToPage(const char* name, const Params& params, float fadeTime) {
    if (!mFader)
        return false;
    mFadeAction = FadeToPage;
    mFadeTargetPage = name ? name : "";
    mFadeTargetParam = params;
    mFadeTime = fadeTime;
    // To black.
    mFader->fadeIn(fadeTime);
    _initHideUIEffect();
    _runHideUIEffect();
    return true;
}

bool BasePage::_fadeAndCall(std::function<void()> callback, bool fadeInAfter, bool playHideEffect,
                            float fadeTime) {
    if (!mFader)
        return false;
    mFadeAction = FadeCall;
    mFadeCallback = std::move(callback);
    mFadeTime = fadeTime;
    mFadeInAfterCallback = fadeInAfter;
    mFader->fadeIn(fadeTime);
    if (playHideEffect) {
        _initHideUIEffect();
        _runHideUIEffect();
    }
    return true;
}

void BasePage::_clearFadeRequest() {
    mFadeAction = FadeNothing;
    mFadeTargetPage = String();
    mFadeTargetParam.clear();
    mFadeCallback = nullptr;
    mFadeInAfterCallback = false;
    mFadeTime = 0.0f;
}

void BasePage::onPageFaderEvent(int kind) {
    if (mFadeAction == FadeNothing)
        return;
    const int32_t action = mFadeAction;
    const String target = mFadeTargetPage;
    const Params param = mFadeTargetParam;
    const std::function<void()> callback = std::move(mFadeCallback);
    const bool fadeInAfter = mFadeInAfterCallback;
    const float time = mFadeTime;
    _clearFadeRequest();
    if (kind == PageFader::sFadeIn && action == FadeToPage) {
        page_manager::gotoPage(target.data(), param);
    } else if (kind == PageFader::sFadeIn && action == FadeCall) {
        const std::weak_ptr<const int> alive = getLivenessToken();
        if (callback)
            callback();
        if (fadeInAfter && !alive.expired() && mFader)
            mFader->fadeOut(time);
    } else if (kind == PageFader::sFadeOut && action == FadeCall) {
        if (callback)
            callback();
    }
}

void BasePage::_playHideUIEffect() {
    _initHideUIEffect();
    _runHideUIEffect();
}

void BasePage::changePage(const String& name, const Params& params, float fadeTime) {
    if (_lesson().opening)
        _lesson().opening(name.data());
    const String target = getPageNameWithSuffix(name.data());
    if (const auto* creator =
            dynamic_cast<const GamePageCreator*>(PagePrerequisites::findByName(target.data())))
        creator->checkParam(params);
    if (!ensurePagePacks(target.data(), params))
        return;
    auto* current = dynamic_cast<BasePage*>(page_manager::getCurrentPage());
    if (current && current->_fadeToPage(target.data(), params, fadeTime))
        return;
    page_manager::gotoPage(target.data(), params);
}

std::vector<String> BasePage::getAllPagesPacks() {
    static std::vector<String>* gathering = nullptr;
    std::vector<String> packs;
    gathering = &packs;
    PagePrerequisites::forEach([](PageCreator* creator) {
        const auto* game = dynamic_cast<const GamePageCreator*>(creator);
        if (!game)
            return;
        const UniParam<128u> creation = game->getCreationParam();
        if (creation.holds<std::vector<String>>()) {
            const std::vector<String>& own = creation.getValue<std::vector<String>>();
            gathering->insert(gathering->end(), own.begin(), own.end());
        }
    });
    gathering = nullptr;
    return packs;
}

bool BasePage::ensurePagePacks(const char* name, const Params& params) {
    std::vector<String> packs;
    const auto* creator =
        dynamic_cast<const GamePageCreator*>(name ? PagePrerequisites::findByName(name) : nullptr);
    if (creator) {
        const UniParam<128u> creation = creator->getCreationParam();
        if (creation.holds<std::vector<String>>())
            packs = creation.getValue<std::vector<String>>();
    }
    if (packs.empty() || downloader::api::isDownloaded(packs)) {
        if (globals().packsCheckInitCount != app::getInitCount()) {
            base_page::queueAllPacksDownload();
            globals().packsCheckInitCount = app::getInitCount();
        }
        return true;
    }
    downloader::ui::DownloadPopupLogic::Param download;
    download.packs = std::move(packs);
    download.nextPage = name;
    download.nextPageParam = std::make_shared<Params>(params);
    PopupPage::show("DownloadPopup", Params(download), nullptr);
    return false;
}

// ---- Creators

bool GamePageCreator::acceptsParam(const Page::Params& params) const {
    return mParamTypes.empty() || params.empty() ||
           std::find(mParamTypes.begin(), mParamTypes.end(), params.getTypeId()) != mParamTypes.end();
}

bool GamePageCreator::checkParam(const Page::Params& params) const {
    if (acceptsParam(params))
        return true;
    const std::string type(uniParamTypeName(params.getTypeId()));
    // The page would read nothing of it and open as if given none.
    return TOLMAR_SOFT_ASSERT_MSG(acceptsParam(params), "page: %s, parameter: %s", getName().c_str(),
                                  type.c_str());
}
