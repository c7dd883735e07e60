// The base of every popup: shown by name with a parameter and a listener, at
// most eight at a time, stacked 10000 above each other over a blurred or
// pictured back layer, opened and closed by effects over "ResourcesPanel" and
// "Skin" (through a screenshot where one can be taken), with the popup sounds
// and the three ways to close. Main thread only; the page manager owns popups.
#pragma once

#include "sources/CommonApi/Resources/resource.h"
#include "sources/CommonUI/BasePage.h"

#include <cstdint>
#include <functional>
#include <set>
#include <vector>

class PopupPage : public BasePage {
public:
    // The way a popup opens and closes, handed by its creator.
    struct CreationParam {
        uint32_t showKind = 0;
        uint32_t hideKind = 0;
    };
    // A creator that is missing or hands something else reads as this,
    // which behaves like kind 1.
    static constexpr uint32_t kUnknownKind = 4;
    static constexpr unsigned kMaxPopups = 8;
    static constexpr int kFirstPopupZOrder = 120000;
    static constexpr int kResourcesPanelZOrder = 9500;
    static constexpr int kPopupZOrderStep = 10000;
    static constexpr const char* kBlurName = "__blured";
    static constexpr const char* kBackLayerName = "_popup_back";
    static constexpr const char* kScreenshotName = "__screenshot";
    static constexpr const char* kBackEffectsLabel = "PopupBack";

    // True when the popup was pushed (or, for show kind 2, will be once the
    // page has faded). Pointer payloads are for show kinds other than 2: the
    // caller's object must outlive the push.
    static bool show(const char* name, const Params& params, PopupListener* listener);
    static bool show(const char* name, PopupListener* listener);
    // Popups that take a pointer payload declare its type once.
    template <class T> static void declarePointerParam() {
        _pointerParamTypes().insert(uniParamTypeId<T*>());
    }
    // The same for a payload type that carries a pointer inside it.
    template <class T> static void declarePointerCarrier() { _pointerParamTypes().insert(uniParamTypeId<T>()); }
    static bool isPointerParam(const Params& params);

    // The toolkit's close cross, popup queue, toasts and quest markers, and
    // the reference content's images, reach the pages through these; the game root installs them at start-up and
    // removes them at shutdown.
    static void installToolkitHooks();
    static void removeToolkitHooks();

    void close() { _close(); }
    void closeImmediately();
    static void closeAllPopups();

    // ---- BasePage slots
    void release() override;
    bool isPopup() const override { return true; }
    void onBackButtonPressed() override;
    UIElement* getCollectEffectTarget(const gameAPI::RewardItem& item, const std::string& tag) override;
    int _getAtlasesSet() override { return 0; }
    gameAPI::context::Mode getContextMode() override;
    UIElement* _createRootElem(const Params& params) override;
    void _onShow() override;
    bool _isBuilt() override { return !mCreationFailed; }
    bool _isInputEnabled() override;
    void _initShowUIEffect() override;
    void _runShowUIEffect() override;
    void _initHideUIEffect() override;
    void _runHideUIEffect() override;
    String _getOpenSound() override { return String("Global_Popup_Open"); }
    bool _updateQuestsMarkers() override { return BasePage::_updateQuestsMarkers(); }
    void _createUIEffect(const char* name, const std::vector<UIEffectItem>& items,
                         std::function<void()> onFinish, float delay,
                         float duration = kUIEffectTime) override;
    void _createUIEffect(const char* name, const std::vector<UIEffectItem>& items,
                         float duration = kUIEffectTime) override;

    // ---- Popup slots
    virtual void _onStartClose() {}
    virtual void _onShowAnimFinished() {}
    // The hide effect has ended; the popup closes next.
    virtual void _onHideAnimFinished() {}
    virtual bool _canCreate() { return true; }
    virtual bool _validateCreationParam(Params&) { return true; }
    virtual String _getBlurElementName() { return String(kBlurName); }

    CreationParam getCreationKinds() const;

protected:
    // From `_onShow`, when the popup cannot be built after all: reported as a
    // refused parameter is, and the page manager drops the popup, its back
    // layer (the blur and the touch block) with it, so the screen stays as it
    // was and `show` answers false.
    void _failCreation();
    void _createScreenBtn(bool wholeScreen, std::function<void()> onTap);
    void _createScreenBtn(std::function<void()> onTap) { _createScreenBtn(false, std::move(onTap)); }
    void _close();
    // The frame of a closable popup: a skin of `skinSize` at `skinPos` on the
    // root, the screen button, the paper (leaving room for buttons on the skin
    // below it when `withBottom`) and its close button. The skin and then the
    // paper are left on top of the toolkit's parent stack; the paper is
    // returned. A tap beside the skin runs `onTapOutside`, closing the popup
    // when it is empty; with `anywhereOutside` a tap above or below it too,
    // for a window nearly as wide as the screen.
    UIElement* _createClosableFrame(const glm::vec2& skinSize, bool withBottom = false,
                                    const glm::vec2& skinPos = glm::vec2(0.0f),
                                    std::function<void()> onTapOutside = {}, bool anywhereOutside = false);
    // "ResourcesPanel" over the popup, following the screen's size, with the
    // player's amounts of `types` in that order at its top right.
    UIElement* _createResourcesPanel(const std::vector<gameAPI::resource::Type>& types);
    // The capture the show effect animates stands over the live popup: an
    // opening of its own ends by taking it away.
    void _removeScreenshot();

private:
    static std::set<unsigned>& _pointerParamTypes();
    void _reportCreationFailed();
    // Hide kind 2 needs a base page to fade; without one it is kind 1.
    uint32_t _effectiveHideKind() const;
    void _createScreenshot();
    std::vector<UIEffectItem> _redirectToScreenshot(const std::vector<UIEffectItem>& items) const;
    void _onShowEffectFinished();

    bool mCreationFailed = false;
};

// A popup's creator: the way the popup opens and closes, and the parameter
// types the popup's class declares.
template <class T> class PopupCreator : public GamePageCreator {
public:
    explicit PopupCreator(std::string name, PopupPage::CreationParam kinds = {})
        : GamePageCreator(T::ParamTypes::ids()), mName(std::move(name)), mKinds(kinds) {
        PagePrerequisites::_reg(this);
    }
    const std::string& getName() const override { return mName; }
    const std::string& getCategory() const override { return mCategory; }
    Page* create() override { return new T(); }
    UniParam<128u> getCreationParam() const override { return UniParam<128u>(mKinds); }

private:
    std::string mName;
    std::string mCategory;
    PopupPage::CreationParam mKinds;
};
