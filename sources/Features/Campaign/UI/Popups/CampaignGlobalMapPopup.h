// The campaign's world map: six tiles, the 48 countries in their states, the
// current country centred, the close and slides buttons; the change-of-
// country animation when the player moved on since the map was last seen,
// and after a finished difficulty level the new level's colours, its reward
// and the move to it. Main thread only; the page manager owns the popup, the
// popup its one pending timer; the country layout table is static.
//
// Sections of CampaignGlobalMapPopup.cpp: creation and the page slots, the
// map, the animations, closing; CampaignGlobalMapPopup_countries.cpp: the
// layout table and the country elements.
#pragma once

#include "TolmarEngine/native/tools/Timer.h"
#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/CommonUI/PopupPage.h"

#include <glm/vec2.hpp>

#include <array>
#include <cstdint>
#include <functional>

class Sprite;
class SSISpriteAlphaClamp;

namespace campaign::ui {

class CampaignGlobalMapPopup : public PopupPage {
public:
    enum class Type : int32_t { Default = 0, NewDifficulty = 1, Num = 2 };
    enum class CountryState : int32_t { Unavailable = 0, Locked = 1, Passed = 2, Current = 3 };
    enum class AnimState : int32_t { None = 0, BecamePassed = 1, BecameCurrent = 2 };

    struct ArrowInfo {
        ArrowInfo() = default;
        ArrowInfo(bool big, const glm::vec2& position, bool flipX, bool flipY, float scale, float angle);

        String texture;
        glm::vec2 position{0.0f, 0.0f};
        float scale = 1.0f;
        float angle = 0.0f;
        bool flipX = false;
        bool flipY = false;
        bool exists = false;
    };
    // Positions in map units: two to one content unit.
    struct CountryInfo {
        glm::vec2 imagePosition{0.0f, 0.0f};
        glm::vec2 iconPosition{0.0f, 0.0f};
        ArrowInfo arrow;
    };

    static constexpr std::array<uint32_t, 3> kDifficultyColors = {0xFFFF0000u, 0xFFFFFF99u, 0xFF114E00u};
    static constexpr uint32_t kCurrentColor = 0xFFFFFF99u;
    static constexpr float kChangeCountryCloseDelay = 3.0f;
    static constexpr float kRewardDelay = 0.3f;

    static const char* getPageName() { return "CampaignGlobalMapPopup"; }
    static const std::array<CountryInfo, 48>& getCountryInfos() { return sCountryInfos; }

    ~CampaignGlobalMapPopup() override;

    // ---- Page slots
    void _onClose() override;
    void _onShow() override;
    void _initShowUIEffect() override;
    void _initHideUIEffect() override;
    String _getOpenSound() override { return String("Open_Campaign"); }
    void _onShowAnimFinished() override;
    using ParamTypes = PageParamTypes<Type>;
    bool _validateCreationParam(Params& params) override;
    String _getBlurElementName() override { return String("background"); }
    virtual bool _canStartChangeCountryAnim() { return true; }

    // ---- The animations and closing
    void _startChangeCountryAnim(std::function<void()> callback);
    void _onAnimFinished();
    void _onNewDifficultyAnimFinished();
    void _closeMap();
    // Opens the finished level's reward and moves the campaign to the next
    // level; nothing unless the campaign can go there.
    static void _giveDifficultyReward();

    // ---- The countries (CampaignGlobalMapPopup_countries.cpp)
    // A new, unattached "Country_<n>".
    UIElement* _createCountryElem(gameAPI::Country country, unsigned int stage, const CountryInfo& info,
                                  CountryState state, AnimState anim);
    // "campaign_<name>", or "_01" and "_02" of it for the ussr.
    static void _getCountryImages(gameAPI::Country country, std::vector<String>& images);
    // The sprite's alpha clamp, attached when it had none; null when none can
    // be made.
    static SSISpriteAlphaClamp* _getAlphaClampInfo(Sprite* sprite);
    static void _fillCountryInfos();

    Type getType() const { return mType; }
    int32_t getAnimCounter() const { return mAnimCounter; }
    uint32_t getDifficultyColor() const { return mDifficultyColor; }
    bool hasPendingTimer() const { return mTimer.isActive(); }

private:
    void _changeAnimCounter(int32_t delta);
    void _addAnimPattern(const String& passedPath, const String& currentPath, const glm::vec2& from,
                         const glm::vec2& mid, const glm::vec2& target, bool passedImagesFade,
                         bool currentImagesFade);
    void _addSlidesButton(UIElement* root);
    void _addTerritoryImages(UIElement* country, gameAPI::Country number, CountryState state, AnimState anim);
    void _addIcons(UIElement* country, unsigned int stage, const glm::vec2& iconOffset, CountryState state);

    static std::array<CountryInfo, 48> sCountryInfos;

    int32_t mAnimCounter = 0;
    Timer::Owner mTimer;
    Type mType = Type::Default;
    uint32_t mDifficultyColor = kDifficultyColors[0];
    UIElement* mScroller = nullptr;
};

} // namespace campaign::ui
