// The search for a tournament's opponents, shown once the formation is
// stored: a radar sweeping over its points and a counter of players found
// that climbs from a drawn start to the tournament's size within a drawn,
// configured time. When it is full the arena starts on the server and the
// game returns to the mode map; until then the player may cancel. Main
// thread only; the page manager owns the popup, the popup its radar points.
#pragma once

#include "sources/CommonUI/PopupPage.h"

#include <cstdint>
#include <vector>

class UIAffectorsWrapper;

namespace single_arena::ui {

class SingleArenaSearchOpponentsPopup : public PopupPage {
public:
    static const char* getPageName() { return "SingleArenaSearchOpponentsPopup"; }

    struct RadarPoint {
        UIElement* element = nullptr;
        float angle = 0.0f;
        bool revealed = false;
        UIAffectorsWrapper* affectors = nullptr;
    };
    static constexpr int kRadarPoints = 6;

    ~SingleArenaSearchOpponentsPopup() override;

    bool isSearching() const { return mIsSearching; }
    uint32_t getPlayersCount() const { return mPlayersCount; }
    uint32_t getMaxPlayers() const { return mMaxPlayers; }
    int getSearchTime() const { return mSearchTime; }
    int getStartPlayers() const { return mStartPlayers; }
    float getTimePerPlayer() const { return mTimePerPlayer; }
    float getTimeToNextPlayer() const { return mTimeToNextPlayer; }
    float getWaveAngle() const { return mWaveAngle; }
    const std::vector<RadarPoint>& getPoints() const { return mPoints; }

protected:
    void _onShow() override;
    bool _onUpdate(float dt) override;
    bool _isInputAllowed() override { return false; }
    void _initShowUIEffect() override;
    void _initHideUIEffect() override;
    String _getOpenSound() override { return String("Global_Transition"); }
    void _onStartClose() override;
    String _getBlurElementName() override { return String("background"); }

    // The answer of the arena's start: true when the server started it.
    virtual void _onArenaStarted(bool success);

    void _onLoadingFinished();
    void _updatePlayers(bool add);
    void _placePoint(int index);
    void _placePoints();
    void _setWaveAngle(float degrees);
    void _applyPremiumLook();

private:
    void _drawSearch();
    void _build();
    void _onCancel();
    void _drawTimeToNextPlayer();
    void _releasePoints();

    bool mIsPremium = false;
    std::vector<RadarPoint> mPoints;
    float mWaveAngle = 0.0f;
    float mTimeToNextPlayer = 0.0f;
    bool mIsSearching = false;
    uint32_t mPlayersCount = 0;
    uint32_t mMaxPlayers = 2;
    UIElement* mPlayersText = nullptr;
    int mSearchTime = 5;
    int mStartPlayers = 0;
    float mTimePerPlayer = 1.0f;
};

} // namespace single_arena::ui
