// The build places of the base grouped into clusters, each opened from a
// headquarters level: read from "available_places_by_hq" of config 70,
// unlocked by the server's list and by buildings standing in them. Main
// thread only; the war base owns the logic.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace proto_vantor {
class WarBase;
} // namespace proto_vantor

namespace war_base::api {

class PlacesClusterLogic {
public:
    // The highest place number the map art has.
    static constexpr unsigned int MAX_NUM_PLACES_BY_ART = 23;
    // The place of a building that stands on no build place.
    static constexpr unsigned int kNoPlace = 1000;

    struct Cluster {
        unsigned int minHQ = 0;
        bool locked = true;
        std::vector<unsigned int> places;
    };

    bool load(const proto_vantor::WarBase* message);
    // -1 when no cluster holds the place.
    int getClusterIndex(unsigned int place) const;
    bool isPlaceUnlocked(unsigned int place) const;
    bool isClusterUnlocked(unsigned int index) const;
    unsigned int getUnlockedClustersCount() const;
    const std::vector<Cluster>& getClusters() const { return mClusters; }

private:
    using ClusterOfPlace = std::array<int, MAX_NUM_PLACES_BY_ART + 1>;
    static constexpr ClusterOfPlace kNoClusters = [] {
        ClusterOfPlace none{};
        none.fill(-1);
        return none;
    }();

    std::vector<Cluster> mClusters;
    // The cluster index of each place, -1 for none.
    ClusterOfPlace mClusterOfPlace = kNoClusters;
};

} // namespace war_base::api
