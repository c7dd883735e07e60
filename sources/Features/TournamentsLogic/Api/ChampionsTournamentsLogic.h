// The least of the champions tournament (context slot 33) that the events
// list and the single arena read: whether it shows as an event, whether it
// runs, the seconds to its end and to its collection deadline, its banner,
// and the points a final single arena place brings. Main thread only; the
// module owns the feature, get() answers null without it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace tournaments_logic::api {

class ChampionsTournamentsLogic {
public:
    static ChampionsTournamentsLogic* get() { return instance().get(); }

    // Shown between its start and its collection deadline (after the end only
    // with a prize left); with `needBanner` also not before the banner loaded.
    bool isShownAsEvent(bool needBanner) const { return mShown && (!needBanner || !mBanner.empty()); }
    // The start is reached and the end lies ahead.
    bool isRunning() const { return mRunning; }
    uint32_t getSecondsToEnd() const { return mSecondsToEnd; }
    uint32_t getSecondsToCollectDeadline() const { return mSecondsToCollect; }
    const std::string& getBanner() const { return mBanner; }

    void setShown(bool shown) { mShown = shown; }
    void setRunning(bool running) { mRunning = running; }
    void setSecondsToEnd(uint32_t seconds) { mSecondsToEnd = seconds; }
    void setSecondsToCollectDeadline(uint32_t seconds) { mSecondsToCollect = seconds; }
    void setBanner(std::string banner) { mBanner = std::move(banner); }

    // 0 for a place the table does not list.
    static uint32_t getPointsByPlace(uint32_t place) {
        const auto found = pointsByPlace().find(place);
        return found == pointsByPlace().end() ? 0 : found->second;
    }

    struct testing {
        static ChampionsTournamentsLogic* create() {
            instance() = std::make_unique<ChampionsTournamentsLogic>();
            return get();
        }
        static void remove() { instance().reset(); }
        static void setPointsByPlace(std::map<uint32_t, uint32_t> points) {
            pointsByPlace() = std::move(points);
        }
    };

private:
    static std::map<uint32_t, uint32_t>& pointsByPlace() {
        static std::map<uint32_t, uint32_t> points;
        return points;
    }
    static std::unique_ptr<ChampionsTournamentsLogic>& instance() {
        static std::unique_ptr<ChampionsTournamentsLogic> logic;
        return logic;
    }

    bool mShown = false;
    bool mRunning = false;
    uint32_t mSecondsToEnd = 0;
    uint32_t mSecondsToCollect = 0;
    std::string mBanner;
};

} // namespace tournaments_logic::api
