// The rating list of the player's league: the server's entries with their
// places, points and first-place badges, and the player's own entry (the
// logic itself). Fetched on demand, kept until marked stale, re-ranked
// locally after an attack and the welcome reward. Main thread only; the
// rating arena owns the logic, the logic its entries.
#pragma once

#include "sources/Context/Protocol/protocol.h"
#include "sources/Features/Arenas/RatingArena/Api/rating_arena_players.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace proto_vantor::rating_arena {
class GetRatingResponse;
class RatingArena;
} // namespace proto_vantor::rating_arena

namespace rating_arena::api {

class RatingArenaRatingLogic : public RatingPlayer {
public:
    using Players = std::vector<std::unique_ptr<RatingPlayer>>;
    // The list keeps at most this many listed members, the first of the
    // answer, and the player's own row after them.
    static constexpr int kMaxListed = 100;
    // The places and points an attack moved.
    struct BattlePlaces {
        uint32_t ownBefore = 0;
        uint32_t ownAfter = 0;
        uint32_t enemyBefore = 0;
        uint32_t enemyAfter = 0;
    };

    // The arena's logic; null without the arena.
    static RatingArenaRatingLogic* get();

    // Always true; the list is stale.
    bool load(const proto_vantor::rating_arena::RatingArena& message);
    void clear();
    void markOutOfDate() { mIsLoaded = false; }
    bool isLoaded() const { return mIsLoaded; }

    // While the list is current the callback runs at once and 0 is
    // returned; otherwise the get_rating request's id. Without a callback a
    // report and 0.
    uint32_t requestRatings(std::function<void()> callback);
    // The answer's list, the player appended after the last entry when he
    // is unranked.
    void applyRatings(const proto_vantor::rating_arena::GetRatingResponse& response);

    const Players& getPlayers() const { return mPlayers; }
    uint32_t getPlace() const { return mPlace; }
    void setOwnPlace(uint32_t place) { mPlace = place; }
    // A list entry, else the own entry, with that place; null when none.
    const RatingPlayer* findByPlace(uint32_t place) const;

    // Re-ranks after an attack: the player's entry takes `ownPoints`, the
    // opponent's keeps its points.
    BattlePlaces applyBattleResult(uint32_t ownPoints, const std::string& enemyAccountId);
    // The welcome reward's points for the player's entry, then a re-rank.
    void addOwnPoints(uint32_t points);

private:
    // Points first, then power, both descending; places renumbered from 1.
    void rank();
    // The list entry standing for the player; null when none.
    RatingPlayer* ownEntry() const;
    void takeOwnEntry(const RatingPlayer& entry);

    Players mPlayers;
    uint32_t mPlace = 0;
    bool mIsLoaded = false;
    // Forgotten with the logic, so a late answer reaches nothing.
    gameAPI::protocol::Handle mRequest;
};

} // namespace rating_arena::api
