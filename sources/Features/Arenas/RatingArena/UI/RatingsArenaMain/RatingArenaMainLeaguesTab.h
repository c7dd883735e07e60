// The rating arena window's two league tables: every league of the player's
// ladder (the leagues tab) or of the alliance war ladder (the alliance
// leagues tab) from the highest down to league 1, the current one framed,
// each expandable to the rewards of its further places. Both tabs are one
// list over different data; each keeps its state at file level, and the
// league left expanded is expanded again when its tab reopens. Main thread
// only.
#pragma once

#include "sources/CommonApi/Rewards/Reward.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>

class UIElement;

namespace rating_arena::ui {

// Where one ladder's leagues come from.
struct LeaguesSource {
    std::function<uint32_t()> count;
    // 0 when the player has no league on this ladder.
    std::function<uint32_t()> current;
    std::function<uint32_t(uint32_t league)> battlePowerMin;
    std::function<uint32_t(uint32_t league)> rewardsCount;
    std::function<gameAPI::Reward(uint32_t league, uint32_t place)> reward;
    std::function<UIElement*(uint32_t league, const glm::vec2& pos, float scale)> icon;
    std::function<std::function<UIElement*()>(uint32_t league)> hint;
};

class LeaguesList {
public:
    explicit LeaguesList(LeaguesSource source) : mSource(std::move(source)) {}

    // The header and the list, built into the window's content.
    void build(UIElement* content);
    // Forgets the list; its elements go with the content.
    void clear() { mScroller = nullptr; }
    uint32_t getExpanded() const { return mExpanded; }
    UIElement* getScroller() const { return mScroller; }

    void _fillScroller();
    UIElement* _createItem(uint32_t league, bool current);
    UIElement* _createPlaces(uint32_t league) const;
    void _onItemButton(uint32_t league);

private:
    void _addIcon(UIElement* row, uint32_t league, float x) const;
    void _addReward(UIElement* row, uint32_t league, uint32_t place, float x, float firstSlot) const;

    LeaguesSource mSource;
    UIElement* mScroller = nullptr;
    uint32_t mExpanded = 0;
};

struct RatingArenaMainLeaguesTab {
    static LeaguesList& list();
    static void clear() { list().clear(); }
};

struct RatingArenaMainAllianceLeaguesTab {
    static LeaguesList& list();
    static void clear() { list().clear(); }
};

} // namespace rating_arena::ui
