// The base of every screen of the game: its root element under the screen,
// atlases (packs first), ambience and music, named UI effects, the black fade
// between pages, touch gating (fader, blocked input, the lesson's hooks,
// force-input elements), quest markers, and page changes that wait for their
// content packs. Main thread only; the page manager owns pages, a page owns
// its root element and its fader.
//
// Index: creation param and event record; BasePage (Page slots, own slots,
// helpers, statics); creators.
#pragma once

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/tools/TolmarString.h"
#include "TolmarEngine/native/ui/Page.h"
#include "TolmarEngine/native/ui/PagePrerequisites.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Tools/UI/PageFader.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace gameAPI {
class RewardItem;
namespace context {
enum class Mode : int;
}
} // namespace gameAPI
class BasePage;

template <class... P> struct PageParamTypes;

namespace page_param_detail {
template <class A, class B> struct Join;
template <class... A, class... B> struct Join<PageParamTypes<A...>, PageParamTypes<B...>> {
    using type = PageParamTypes<A..., B...>;
};
} // namespace page_param_detail

// The parameter types a page or popup reads, which its class declares as its
// `ParamTypes`; a class that declares none takes any.
template <class... P> struct PageParamTypes {
    static std::vector<unsigned> ids() { return {uniParamTypeId<std::remove_cv_t<P>>()...}; }
    // These and the types of another list: a class reading its base's types too.
    template <class Other> using With = typename page_param_detail::Join<PageParamTypes, Other>::type;
};

// One element of a page's open or hide effect, by path below the page root.
struct UIEffectItem {
    UIEffectItem(std::string path, const glm::vec2& offset, bool stagger)
        : path(std::move(path)), offset(offset), stagger(stagger) {}
    UIEffectItem(std::string path, const glm::vec2& offset) : UIEffectItem(std::move(path), offset, false) {}
    UIEffectItem(std::string path, const glm::vec2& offset, bool stagger, float scale)
        : path(std::move(path)), offset(offset), scale(scale), stagger(stagger) {}

    std::string path;
    glm::vec2 offset{0.0f, 0.0f};
    float scale = 1.0f;
    bool stagger = false;
};

class BasePage : public Page,
                 public UIElement::Listener,
                 public event::SmartListener,
                 public PopupListener,
                 public PageFader::Listener {
public:
    enum State : int32_t { StateCreated = 0, StateReleased = 1, StatePopupFailed = 2 };
    // The parameter types the page reads; a page reading one declares its own.
    using ParamTypes = PageParamTypes<>;
    enum FadeAction : int32_t { FadeToPage = 0, FadeCall = 1, FadeNothing = 2 };

    struct PageSoundSettings {
        String sound;
        // 0 base music, 1 battle music, anything else leaves the music.
        int32_t music = 2;
    };

    struct ForceInputEventElement {
        std::string path;
        // Null until resolved and after the element is destroyed.
        UIElement* element = nullptr;
    };

    static constexpr int kRootZOrder = 100000;
    static constexpr float kPageFadeTime = 0.3f;
    static constexpr const char* kScreenPrefix = "screen.";

    BasePage();
    ~BasePage() override;

    // ---- The engine page's slots
    bool init(const Params& params) override;
    void release() override;
    bool isPopup() const override { return false; }
    void update(float step) override;
    void onTouch(InputEvent& touch) override;
    void onBackButtonPressed() override {}
    bool isInputEnabled(const InputEvent*) override { return true; }
    // The atlas resolution of getAtlasNames.
    std::vector<std::string> getAtlases(const Params& params) override;
    bool loadAsset(const char* name, String& outPath, resource_loader::ResourceType type) override;
    bool onPushNotification(const char* name) override;

    void onPopupClosed(const std::string&, const Params&) override {}

    // ---- The game page's own slots
    virtual UIElement* getCollectEffectTarget(const gameAPI::RewardItem& item, const std::string& tag);
    virtual void setInputBlocked(bool blocked) { mInputBlocked = blocked; }
    // 0 no standard atlases, 1 the base pages' list, 2 the battle pages'.
    virtual int _getAtlasesSet() = 0;
    virtual gameAPI::context::Mode getContextMode() = 0;
    // kind 1: the screen went black; 2: it came back.
    void onPageFaderEvent(int kind) override;
    virtual void _onEvent(const std::string&) {}
    virtual UIElement* _createRootElem(const Params& params) = 0;
    virtual void _onClose() {}
    virtual void _onShow();
    // False when `_onShow` could not build the page: it is dropped whole, with
    // whatever `_onShow` had put up.
    virtual bool _isBuilt() { return true; }
    virtual void _onFirstUpdate() {}
    virtual bool _onUpdate(float) { return true; }
    virtual bool _isInputEnabled();
    virtual bool _isInputAllowed();
    virtual String _getPageSound() { return String(); }
    virtual int _getPageSoundChannel() { return 2; }
    // True takes the touch before the tutorial and the elements see it.
    virtual bool _preProcessInputEvent(InputEvent&) { return false; }
    // False when the touch was taken.
    virtual bool _processInputEvent(InputEvent& touch);
    virtual void _initShowUIEffect() {}
    virtual void _runShowUIEffect() {}
    virtual void _initHideUIEffect() {}
    virtual void _runHideUIEffect() {}
    virtual String _getOpenSound() { return String(); }
    virtual void _collectAtlases();
    virtual bool _updateQuestsMarkers();
    // How long each element of a page effect takes.
    static constexpr float kUIEffectTime = 0.25f;
    // Show style: staggered fade, slide and scale in after `delay`, each
    // element over `duration`.
    virtual void _createUIEffect(const char* name, const std::vector<UIEffectItem>& items,
                                 std::function<void()> onFinish, float delay, float duration = kUIEffectTime);
    // Hide style: fade, slide and scale out over `duration`.
    virtual void _createUIEffect(const char* name, const std::vector<UIEffectItem>& items,
                                 float duration = kUIEffectTime);

    // ---- Helpers
    UIElement* getRoot() const { return mRoot; }
    std::vector<UIElement*> getTouchRoots() override;
    bool takesTouches() override { return _isInputEnabled(); }
    bool isGuided() override;
    std::optional<Drag> guidedDrag() override;
    bool isCreated() const { return mCreated; }
    const std::vector<std::string>& getCollectedAtlases() const { return mAtlasNames; }
    std::vector<std::string> getAtlasNames();
    // Expires when the page is released; callbacks that may outlive the page
    // hold it instead of trusting `this`.
    std::weak_ptr<const int> getLivenessToken() const { return mAlive; }

    void updateQuestsMarkers();
    static void updateActivePageQuestsMarkers();

    void addForceInputEventElement(const char* path);
    void removeForceInputEventElement(const char* path);
    void updateForceInputEventElements();
    void clearForceInputEventElements();
    bool hasForceInputEventElements() const { return !mForceInputElements.empty(); }
    const std::vector<ForceInputEventElement>& getForceInputEventElements() const {
        return mForceInputElements;
    }

    bool _startUIEffect(const char* name, int queue = -1);
    bool _startUIEffect(const char* name, std::function<void()> onFinish, int queue = -1);
    void _stopUIEffect(const char* name);
    bool _isUIEffectRunning(const char* name);
    void _advanceUIEffect(const char* name, float seconds);
    void _startPageShowAnim(const std::vector<UIEffectItem>& items, float delay = 0.0f);
    void _startPageHideAnim(const std::vector<UIEffectItem>& items);

    void _startRaysEffect(const glm::vec2& pos, unsigned zOrder, unsigned color, UIElement* parent,
                          float scale);
    void _stopRaysEffects();
    void _stopPageEffects();
    void _stopPageAnimations();
    // Whether another shown popup has this page's name, under which effects are filed.
    bool _sharesEffectLabel() const;

    void _tryToPlayPageSounds(PageSoundSettings& settings);
    bool _isFading();
    bool _fadeToPage(const char* name, const Params& params, float fadeTime);
    bool _fadeAndCall(std::function<void()> callback, bool fadeInAfter, bool playHideEffect, float fadeTime);
    void _playHideUIEffect();
    PageFader* getFader() const { return mFader.get(); }

    // What the tutorial's layer asks of every page, installed by the tutorial
    // at start. Without a hook a page is as with no lesson running: nobody
    // points, nothing takes its touches first.
    struct LessonHooks {
        // The lesson's layer, offered a touch before the page's elements.
        std::function<UIElement*()> touchRoot;
        // A hand or a helper points the way.
        std::function<bool()> pointing;
        // True when the lesson takes the touch.
        std::function<bool(InputEvent&)> takeTouch;
        // A page or popup of this name is about to open.
        std::function<void(const char* name)> opening;
        // The drag a hand shows, if one does.
        std::function<std::optional<Drag>()> drag;
        // A popup came or went: what a lesson raised stays under the top one.
        std::function<void()> popupsChanged;
    };
    static void setLessonHooks(LessonHooks hooks);

    // ---- Page switching, names and atlases shared by all pages
    static void changePage(const String& name, const Params& params, float fadeTime);
    static bool ensurePagePacks(const char* name, const Params& params);
    // Every pack that some registered page declares it needs, in registration
    // order, with repeats.
    static std::vector<String> getAllPagesPacks();
    static void setPageNameSuffix(const char* suffix);
    static String getPageNameWithSuffix(const char* name);
    static void removePageNameSuffix(String& name);
    // An atlas every page loads from now on. With `hold` it is loaded at
    // once besides, for what the caller shows above the pages, until
    // removeCommonAtlas: a context switch closes every page and unloads their
    // atlases while such a caller goes on.
    static void addCommonAtlas(const char* name, bool hold = false);
    static void removeCommonAtlas(const char* name);
    static const std::vector<std::string>& getCommonAtlases();
    static std::vector<std::string> getCommonPopupAtlases();
    static bool loadAssetForActivePage(const char* name, String& outPath, resource_loader::ResourceType type);
    // What loadAsset finds: a pack's asset before the data's atlas.
    static bool findAsset(const char* name, String& outPath, resource_loader::ResourceType type);

protected:
    bool _updateForceInputEventElement(ForceInputEventElement& entry);
    // The creator's creation parameter: packs of a full page, kinds of a popup.
    UniParam<128u> _getCreationParam() const;
    // For _collectAtlases overrides: the list stays sorted and free of duplicates.
    void _addAtlases(const std::vector<std::string>& names);
    static void _sendStateEvent(BasePage* page, State state);
    static const LessonHooks& _lesson();

private:
    void _clearFadeRequest();
    void _dropDestroyCallbacks();

    PageSoundSettings mPageSoundSettings;
    UIElement* mRoot = nullptr;
    std::unique_ptr<PageFader> mFader;
    int32_t mFadeAction = FadeNothing;
    String mFadeTargetPage;
    Params mFadeTargetParam;
    std::function<void()> mFadeCallback;
    bool mFadeInAfterCallback = false;
    float mFadeTime = 0.0f;
    bool mInputBlocked = false;
    bool mFirstUpdateDone = false;
    std::vector<std::string> mAtlasNames;
    std::vector<ForceInputEventElement> mForceInputElements;
    bool mCreated = false;
    std::shared_ptr<const int> mAlive;
};

// Creators hand the game's creation parameter with the page class, and the
// parameter types the class declares.
class GamePageCreator : public PageCreator {
public:
    virtual UniParam<128u> getCreationParam() const = 0;
    // Whether the page reads a parameter of this type; no parameter is always taken.
    bool acceptsParam(const Page::Params& params) const;
    // The same, reporting a refused parameter by the page's name and the parameter's type.
    bool checkParam(const Page::Params& params) const;

protected:
    explicit GamePageCreator(std::vector<unsigned> paramTypes) : mParamTypes(std::move(paramTypes)) {}

private:
    std::vector<unsigned> mParamTypes;
};

// A full page's creator: the content packs the page needs.
template <class T> class PageCreatorWithPacks : public GamePageCreator {
public:
    explicit PageCreatorWithPacks(std::string name, std::vector<String> packs = {})
        : GamePageCreator(T::ParamTypes::ids()), mName(std::move(name)), mPacks(std::move(packs)) {
        PagePrerequisites::_reg(this);
    }
    const std::string& getName() const override { return mName; }
    const std::string& getCategory() const override { return mCategory; }
    Page* create() override { return new T(); }
    UniParam<128u> getCreationParam() const override { return UniParam<128u>(mPacks); }

private:
    std::string mName;
    std::string mCategory;
    std::vector<String> mPacks;
};
