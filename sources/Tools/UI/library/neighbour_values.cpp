#include "sources/Tools/UI/library/neighbour_values.h"

namespace {

int (*gDogTagsForSummonRead)() = nullptr;
constexpr int kDefaultDogTagsForSummon = 60;
int (*gFuelDailyLoginLimitRead)() = nullptr;
unsigned (*gEventMultiplierRead)(gameAPI::resource::Type) = nullptr;
neighbour_values::AttackTokenReads gAttackTokenReads;
int (*gUnitDogTagsForSummonRead)() = nullptr;
neighbour_values::ResourceKindReads gResourceKindReads;
neighbour_values::EquipKindReads gEquipKindReads;
neighbour_values::RarityColourReads gRarityColourReads;

} // namespace

int commanders_logic::api::getDogTagsForSummon() {
    return gDogTagsForSummonRead ? gDogTagsForSummonRead() : kDefaultDogTagsForSummon;
}
void commanders_logic::api::setDogTagsForSummonRead(int (*read)()) {
    gDogTagsForSummonRead = read;
}

int neighbour_values::getFuelDailyLoginLimit() {
    return gFuelDailyLoginLimitRead ? gFuelDailyLoginLimitRead() : 0;
}
void neighbour_values::setFuelDailyLoginLimitRead(int (*read)()) {
    gFuelDailyLoginLimitRead = read;
}

unsigned neighbour_values::getEventMultiplier(gameAPI::resource::Type kind) {
    return gEventMultiplierRead ? gEventMultiplierRead(kind) : 1;
}
void neighbour_values::setEventMultiplierRead(unsigned (*read)(gameAPI::resource::Type kind)) {
    gEventMultiplierRead = read;
}

uint32_t neighbour_values::getAttackTokenLimit() {
    return gAttackTokenReads.limit ? gAttackTokenReads.limit() : 0;
}
uint32_t neighbour_values::getSecondsUntilNextAttackToken() {
    return gAttackTokenReads.secondsUntilNext ? gAttackTokenReads.secondsUntilNext() : 0;
}
void neighbour_values::setAttackTokenReads(AttackTokenReads reads) {
    gAttackTokenReads = reads;
}

int neighbour_values::getUnitDogTagsForSummon() {
    return gUnitDogTagsForSummonRead ? gUnitDogTagsForSummonRead() : kDefaultDogTagsForSummon;
}
void neighbour_values::setUnitDogTagsForSummonRead(int (*read)()) {
    gUnitDogTagsForSummonRead = read;
}

unsigned neighbour_values::getSummonVolumeTier(gameAPI::resource::Type kind) {
    return gResourceKindReads.summonVolumeTier ? gResourceKindReads.summonVolumeTier(kind) : 0;
}
gameAPI::Equip::Tier neighbour_values::getEmblemTier(gameAPI::resource::Type kind) {
    return gResourceKindReads.emblemTier ? gResourceKindReads.emblemTier(kind) : gameAPI::Equip::Tier(0);
}
gameAPI::Unit::Faction neighbour_values::getEmblemFaction(gameAPI::resource::Type kind) {
    return gResourceKindReads.emblemFaction ? gResourceKindReads.emblemFaction(kind)
                                            : gameAPI::Unit::Faction::None;
}
unsigned neighbour_values::getEmblemCount(gameAPI::resource::Type kind) {
    return gResourceKindReads.emblemCount ? gResourceKindReads.emblemCount(kind) : 0;
}
void neighbour_values::setResourceKindReads(ResourceKindReads reads) {
    gResourceKindReads = reads;
}

unsigned neighbour_values::getSetTier(gameAPI::resource::Type kind) {
    return gEquipKindReads.setTier ? gEquipKindReads.setTier(kind) : 0;
}
unsigned neighbour_values::getColorTier(gameAPI::Equip::Tier tier) {
    return gEquipKindReads.colorTier ? gEquipKindReads.colorTier(tier) : 0;
}
int neighbour_values::getTokenGradePoints(gameAPI::resource::Type token) {
    return gEquipKindReads.tokenGradePoints ? gEquipKindReads.tokenGradePoints(token) : 1;
}
int neighbour_values::getMedalTokenMultiplier(gameAPI::resource::Type token) {
    return gEquipKindReads.medalTokenMultiplier ? gEquipKindReads.medalTokenMultiplier(token) : 1;
}
void neighbour_values::setEquipKindReads(EquipKindReads reads) {
    gEquipKindReads = reads;
}

uint32_t neighbour_values::getRarityBrightColor(unsigned tier) {
    return gRarityColourReads.bright ? gRarityColourReads.bright(tier) : 0xFFFFFFFFu;
}
uint32_t neighbour_values::getRarityDarkColor(unsigned tier) {
    return gRarityColourReads.dark ? gRarityColourReads.dark(tier) : 0xFF000000u;
}
const char* neighbour_values::getRarityColorTag(unsigned tier) {
    return gRarityColourReads.tag ? gRarityColourReads.tag(tier) : "#ffffff";
}
void neighbour_values::setRarityColourReads(RarityColourReads reads) {
    gRarityColourReads = reads;
}
