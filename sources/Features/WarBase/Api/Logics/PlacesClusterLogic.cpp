#include "sources/Features/WarBase/Api/Logics/PlacesClusterLogic.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/CommonApi/model_check.h"
#include "sources/Context/Protocol/Proto/war_base.pb.h"
#include "sources/Features/WarBase/Api/Buildings/Building.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace war_base::api {
namespace {

constexpr unsigned long kMaxHQLevel = 150;

// The decimal level of a key; 0 for none or text that is no whole number.
unsigned long levelOfKey(const char* key) {
    if (!key || !*key)
        return 0;
    char* end = nullptr;
    errno = 0;
    const unsigned long level = std::strtoul(key, &end, 10);
    return errno == 0 && *end == '\0' && key[0] != '-' ? level : 0;
}

} // namespace

bool PlacesClusterLogic::load(const proto_vantor::WarBase* message) {
    mClusters.clear();
    mClusterOfPlace = kNoClusters;
    if (!message)
        return false;
    const plist::Elem byHQ =
        plist::Elem(config::getNum() > Building::kLimitsConfig ? config::get(Building::kLimitsConfig)
                                                               : nullptr)
            .getElem("available_places_by_hq");
    for (unsigned index = 0; index < byHQ.getNumElems(); ++index) {
        const plist::Elem entry = byHQ.getElemAt(index);
        const unsigned long level = levelOfKey(entry.getName());
        if (level < 1 || level > kMaxHQLevel) {
            TOLMAR_SOFT_ASSERT(!"Invalid hq level param for places cluster!");
            continue;
        }
        Cluster cluster;
        cluster.minHQ = static_cast<unsigned int>(level);
        // Each place joins one cluster, so the places read so far say where
        // a place went in constant time, whatever the config's size.
        const int clusterIndex = static_cast<int>(mClusters.size());
        for (unsigned at = 0; at < entry.getNumElems(); ++at) {
            // Read as the unsigned place it is: a negative number is far past the art's.
            const auto place = static_cast<unsigned int>(entry.getElemAt(at).getInt(0));
            if (!VANTOR_CHECK(place <= MAX_NUM_PLACES_BY_ART))
                continue;
            if (mClusterOfPlace[place] == clusterIndex) {
                TOLMAR_SOFT_ASSERT(!"Duplicated place detected in places cluster!");
                continue;
            }
            if (mClusterOfPlace[place] >= 0) {
                TOLMAR_SOFT_ASSERT(!"Duplicated place detected in other places cluster!");
                continue;
            }
            mClusterOfPlace[place] = clusterIndex;
            cluster.places.push_back(place);
        }
        mClusters.push_back(std::move(cluster));
    }
    std::stable_sort(mClusters.begin(), mClusters.end(),
                     [](const Cluster& a, const Cluster& b) { return a.minHQ < b.minHQ; });
    for (size_t index = 0; index < mClusters.size(); ++index)
        for (unsigned int place : mClusters[index].places)
            mClusterOfPlace[place] = static_cast<int>(index);
    if (TOLMAR_SOFT_ASSERT(!mClusters.empty()))
        TOLMAR_SOFT_ASSERT(mClusters[0].minHQ <= 1);
    for (unsigned int place : message->unlocked_places()) {
        const int index = getClusterIndex(place);
        if (index >= 0)
            mClusters[static_cast<size_t>(index)].locked = false;
    }
    for (const proto_vantor::Building& building : message->buildings()) {
        if (building.place() == kNoPlace)
            continue;
        const int index = getClusterIndex(building.place());
        if (index < 0) {
            TOLMAR_SOFT_ASSERT(!"Invalid building place!");
            continue;
        }
        Cluster& cluster = mClusters[static_cast<size_t>(index)];
        if (!cluster.locked)
            continue;
        const unsigned int kind = building.building_type();
        const char* name = kind >= 1 && kind <= static_cast<unsigned int>(Building::Type::Num)
                               ? Building::getTypeName(static_cast<Building::Type>(kind - 1))
                               : "";
        LOG_WARNING("Found building '%s' (%u) in locked places cluster ('%d'). Unlock cluster...\n", name,
                    building.id(), index);
        cluster.locked = false;
    }
    return true;
}

int PlacesClusterLogic::getClusterIndex(unsigned int place) const {
    return place < mClusterOfPlace.size() ? mClusterOfPlace[place] : -1;
}

bool PlacesClusterLogic::isPlaceUnlocked(unsigned int place) const {
    const int clusterIndex = getClusterIndex(place);
    if (!VANTOR_CHECK_NOT_BELOW(clusterIndex, 0))
        return false;
    return isClusterUnlocked(static_cast<unsigned int>(clusterIndex));
}

bool PlacesClusterLogic::isClusterUnlocked(unsigned int index) const {
    if (index >= mClusters.size()) {
        TOLMAR_SOFT_ASSERT(!"Invalud cluster index!");
        return false;
    }
    return !mClusters[index].locked;
}

unsigned int PlacesClusterLogic::getUnlockedClustersCount() const {
    return static_cast<unsigned int>(
        std::count_if(mClusters.begin(), mClusters.end(), [](const Cluster& c) { return !c.locked; }));
}

} // namespace war_base::api
