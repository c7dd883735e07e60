// One building on the base map: its picture as the selecting button, the
// title banner with its attention marks, the process timer bar, the row of
// action buttons, the hint above mine-like buildings and the construction look.
// Main thread only; the map view owns its building views, a view owns its UI
// elements and build effect, the building stays the war base's.
#pragma once

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/Features/WarBase/Api/Buildings/Building.h"

#include <glm/vec2.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Sprite;
class UIElement;
class UIAffectorsWrapper;

namespace war_base::view {

class MapView;
class BuildEffect;

class BuildingView : public api::Building::Listener, public event::SmartListener {
public:
    enum class ButtonType : int {
        Construct = 0,
        Upgrade = 1,
        Collect = 2,
        FinishNow = 3,
        Info = 4,
        SpeedUp = 5,
        Own = 8,
    };
    enum SelectState : int { Normal = 0, Selected = 1, OtherSelected = 2 };
    enum AttentionState : int { NoAttention = 0, Attention = 1, NotBuilt = 2, CanUpgrade = 3 };

    struct ButtonInfo {
        ButtonType type = ButtonType::Construct;
        std::string icon;
        std::function<void()> action;
        String text;
        std::vector<unsigned int> possibilities;
    };

    BuildingView(MapView* map, api::Building* building);
    ~BuildingView() override;
    BuildingView(const BuildingView&) = delete;
    BuildingView& operator=(const BuildingView&) = delete;

    // Building::Listener: the building's changes rebuild the view.
    void onGeneratedAmountChanged(unsigned int id, unsigned int amount) override;
    void onProductionChanged(unsigned int id) override;
    void onBuildingUpgraded(unsigned int id) override;
    void onBuildingStateChanged(unsigned int id) override;
    void onBuildingChanged(unsigned int id) override;
    void onUpgradeSpedUp(unsigned int id, unsigned int seconds) override;

    virtual void _updateAttention();
    virtual void setSelectState(int state);
    void onEvent(unsigned short id, void* param) override;
    virtual void update(float dt);
    virtual void setHintThreshold(int percent);
    virtual void recreate();

    // The map position; the root moves to it plus the kind's offset.
    void setPosition(const glm::vec2& pos);
    glm::vec2 getRootPos() const;
    unsigned int getId() const { return mAPI->getId(); }
    api::Building::Type getType() const { return mAPI->getType(); }
    unsigned int getLevel() const { return mAPI->getLevel(); }
    unsigned int getPlace() const { return mAPI->getPlace(); }
    api::Building* getAPI() const { return mAPI; }
    int getSelectState() const { return mSelectState; }
    int getDisplayedLevel() const { return mDisplayedLevel; }
    void setDisplayedLevel(int level);
    // The banner while it is shown; null otherwise.
    UIElement* getVisibleBanner() const;
    UIElement* getRootElem() const { return mRootElem; }
    UIElement* getIconElem() const { return mIconElem; }
    // The hint above the building while it has one; null otherwise.
    UIElement* getHintElem() const { return mHintElem; }
    BuildEffect* getBuildEffect() const { return mBuildEffect; }
    void showBuildEffect();
    void hideBuildEffect();
    // The construction's end: the smoke burst and the kind's sound.
    void _playFinishedSound();
    // The first button element tagged with the type; null without one.
    UIElement* getButtonElem(int type) const;

    virtual unsigned int getProcessTimeLeft() const;
    virtual int getAttentionState() const;
    virtual bool isButtonVisible(ButtonType type) const;
    virtual bool isButtonDisabled(ButtonType type) const;

    // The kind's name in sound events; empty (reported) for a kind out of range.
    static const char* getSoundName(api::Building::Type type);

protected:
    virtual void _recreateImpl() = 0;
    virtual void _initLayout() = 0;
    virtual void _createCurrentStateResource() {}
    virtual void _createLockedHint(unsigned int requiredLevel);
    virtual void _createCurrentState(UIElement* parent);
    virtual ButtonInfo _getButtonInfo(ButtonType type);
    virtual void _onIconPressed();
    virtual void _updateSelectState();

    void _createRootElem();
    void _createIconElem(const char* image);
    void _createBanner(const std::vector<unsigned int>& possibilities);
    void _updateBannerTitle(UIElement* element, bool selected);
    void _createCurrentStateTimerBar(const char* unused, unsigned int totalSeconds);
    // A state timer's bar named `name` under `parent`, with its dark backing
    // and an empty text element for the caller to fill; the text element.
    UIElement* _addStateTimerBar(UIElement* parent, const char* name);
    void _addSpeedUpButton(std::vector<ButtonInfo>& list);
    void _createButtons(const std::vector<ButtonInfo>& list);
    void _updateButtons();
    void _layoutButtons();
    void _createHint(const char* icon, std::function<void()> action, float iconScale);
    void _setHintFull(bool full);
    // 64-bit percent: capacities pass the 32-bit product.
    void _setHintFill(unsigned long long value, unsigned long long capacity);
    void _showSpeedUpText();
    // The type is locked by the headquarters level; `required` gets the level.
    bool _isLocked(unsigned int* required = nullptr) const;
    // Runs `build` with the UI-wide new-element flag at 0, then restores it.
    static void _withMapUnits(const std::function<void()>& build);
    // Registers event 171 so the headquarters' level rise rebuilds the view.
    void _followHeadquarters();

    MapView* mMap;
    api::Building* mAPI;
    UIElement* mRootElem = nullptr;
    UIElement* mIconElem = nullptr;
    UIElement* mBannerElem = nullptr;
    UIElement* mCurrentStateElem = nullptr;
    UIElement* mCurrentState2Elem = nullptr;
    UIElement* mButtonsElem = nullptr;
    UIElement* mHintElem = nullptr;
    UIAffectorsWrapper* mSelectPulse = nullptr;
    std::vector<UIElement*> mButtonElems;
    glm::vec2 mStateTimerPos{0.0f, -10.0f};
    glm::vec2 mRootOffset{0.0f, 0.0f};
    glm::vec2 mIconPos{0.0f, 0.0f};
    glm::vec2 mButtonsPos{0.0f, 0.0f};
    int mButtonsAnchor = 4;
    glm::vec2 mBannerPos{0.0f, 40.0f};
    glm::vec2 mHintPos{0.0f, 0.0f};
    std::shared_ptr<std::function<void(bool, unsigned int)>> mSpeedUpCallback;
    BuildEffect* mBuildEffect = nullptr;
    int mSelectState = Normal;
    int mDisplayedLevel = 0;
    std::vector<unsigned int> mPossibilities;

    void _stopSelectPulse();

private:
    // The picture button's sprite, which the construction look sits on.
    Sprite* _iconSprite() const;
    void _pressSpeedUp();
    void _pressFinishNow();
    // One of the view's notification possibilities is active.
    bool _isPossibilityActive() const;
    void _addButtonNotification(UIElement* button, const std::vector<unsigned int>& possibilities);
};

} // namespace war_base::view
