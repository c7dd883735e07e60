#include "sources/Features/Battle/UI/battle_ui_settings.h"

#include "TolmarEngine/native/core/plist/elements.h"
#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/CommonApi/model_check.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/context.h"
#include "sources/Features/Battle/Api/Units/battle_numbers.h"
#include "sources/Profile/PlayerSave.h"

#include <cstdint>
#include <string>

namespace battle::ui::settings {

namespace {

constexpr const char* kGroup = "battle";
constexpr unsigned kBattleConfig = 10;

plist::Elem savedValue(const char* key) {
    const PlayerSave* save = gameAPI::context::getPlayerSave();
    return save ? save->getElement(key, kGroup) : plist::Elem();
}

template <class Add> void write(const char* key, Add add) {
    PlayerSave* save = gameAPI::context::getPlayerSave();
    if (!save)
        return;
    std::string name;
    plist::Elem holder = save->addElement(key, kGroup, name);
    if (!holder.isValid())
        return;
    holder.removeElem(name.c_str());
    add(holder, name.c_str());
    save->_onChanged();
}

// Whether the campaign has reached the mission the config element `name`
// names.
bool isReached(const char* name, bool reportMissingStage) {
    const plist::Elem elem = battle::api::remoteConfig(kBattleConfig).getElemByPath(name);
    const plist::Elem stageElem = elem.isValid() ? elem.getElem("stage") : plist::Elem();
    if (reportMissingStage)
        VANTOR_CHECK(stageElem.isValid());
    if (!stageElem.isValid())
        return false;
    const uint32_t country = uint32_t(gameAPI::countryFromString(stageElem.getString("")));
    const uint32_t mission = uint32_t(elem.getElem("mission").getInt(0));
    const campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get();
    return campaign && country < campaign::api::kNumCountries && campaign->isMissionReached(country, mission);
}

} // namespace

float readFloat(const char* key, float fallback) {
    const plist::Elem value = savedValue(key);
    return value.isValid() ? value.getFloat(fallback) : fallback;
}

bool readBool(const char* key, bool fallback) {
    const plist::Elem value = savedValue(key);
    return value.isValid() ? value.getBool(fallback) : fallback;
}

void writeFloat(const char* key, float value) {
    write(key, [value](plist::Elem& holder, const char* name) { holder.addFloat(name, value); });
}

void writeBool(const char* key, bool value) {
    write(key, [value](plist::Elem& holder, const char* name) { holder.addBool(name, value); });
}

bool isOpenByCampaign(const char* closedFrom, const char* openFrom, bool reportMissingStage) {
    return !isReached(closedFrom, reportMissingStage) || isReached(openFrom, reportMissingStage);
}

} // namespace battle::ui::settings
