#include "sources/CommonApi/Units/units_journal.h"

#include <utility>

namespace units_logic::api {
namespace {

UnitObtainedHook& hook() {
    static UnitObtainedHook installed;
    return installed;
}

} // namespace

void setUnitObtainedHook(UnitObtainedHook onUnitObtained) {
    hook() = std::move(onUnitObtained);
}

void notifyUnitObtained(gameAPI::Unit::Name name) {
    if (hook())
        hook()(name);
}

} // namespace units_logic::api
