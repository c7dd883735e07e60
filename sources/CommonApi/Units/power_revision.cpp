#include "sources/CommonApi/Units/power_revision.h"

namespace gameAPI::power_revision::detail {

// 0 is never current: a unit's stamp of 0 means no power kept.
std::atomic<uint64_t> gRevision{1};

} // namespace gameAPI::power_revision::detail
