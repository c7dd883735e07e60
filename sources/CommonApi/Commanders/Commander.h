// The commander model: one commander's kind, uid, tier, level, lock and order
// coefficients, the commander enumerations with their names and protocol
// numbers, and the commander system (uid counters and the config values the
// stat formulas read). Main thread only; a commander is a plain value.
#pragma once

#include "TolmarEngine/native/core/plist/elements.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/CommonApi/Units/card_identity.h"

#include <cstdint>

// (enumerator, name) of every commander in value order; each name is the
// commander's key in configs and localization.
#define VANTOR_COMMANDER_NAMES(X)                                                                            \
    X(GZhukov, "g_zhukov")                                                                                   \
    X(AVasilevsky, "a_vasilevsky")                                                                           \
    X(KRokossovsky, "k_rokossovsky")                                                                         \
    X(IKonev, "i_konev")                                                                                     \
    X(SBudyonny, "s_budyonny")                                                                               \
    X(KVoroshilov, "k_voroshilov")                                                                           \
    X(STimoshenko, "s_timoshenko")                                                                           \
    X(RMalinovsky, "r_malinovsky")                                                                           \
    X(WKeitel, "w_keitel")                                                                                   \
    X(AJodl, "a_jodl")                                                                                       \
    X(KDonitz, "k_donitz")                                                                                   \
    X(ERommel, "e_rommel")                                                                                   \
    X(GKluge, "g_kluge")                                                                                     \
    X(WModel, "w_model")                                                                                     \
    X(AKesselring, "a_kesselring")                                                                           \
    X(HGuderian, "h_guderian")                                                                               \
    X(DEisenhower, "d_eisenhower")                                                                           \
    X(GMarshallJr, "g_marshall_jr")                                                                          \
    X(DMacarthur, "d_macarthur")                                                                             \
    X(OBradley, "o_bradley")                                                                                 \
    X(CNimitz, "c_nimitz")                                                                                   \
    X(HArnold, "h_arnold")                                                                                   \
    X(GPatton, "g_patton")                                                                                   \
    X(MClark, "m_clark")                                                                                     \
    X(BMontgomery, "b_montgomery")                                                                           \
    X(ABrooke, "a_brooke")                                                                                   \
    X(CPortal, "c_portal")                                                                                   \
    X(ACunningham, "a_cunningham")                                                                           \
    X(AWavell, "a_wavell")                                                                                   \
    X(AHarris, "a_harris")                                                                                   \
    X(HAlexander, "h_alexander")                                                                             \
    X(LMountbatten, "l_mountbatten")                                                                         \
    X(AEremenko, "a_eremenko")                                                                               \
    X(IBagramyan, "i_bagramyan")                                                                             \
    X(FBock, "f_bock")                                                                                       \
    X(GRundsted, "g_rundsted")                                                                               \
    X(WLeahy, "w_leahy")                                                                                     \
    X(WHalsey, "w_halsey")                                                                                   \
    X(JVereker, "j_vereker")                                                                                 \
    X(ATedder, "a_tedder")

namespace proto_vantor {
class Commander;
enum CommanderTier : int;
enum CommanderType : int;
} // namespace proto_vantor

namespace gameAPI {

enum class AbilityType : int;

// The commander kinds and tiers stand outside Commander so that the identity
// it shares with a unit can name them; callers write Commander::Name and
// Commander::Tier.
namespace commander_card {

enum class Name : int {
#define VANTOR_COMMANDER_ENUMERATOR(enumerator, name) enumerator,
    VANTOR_COMMANDER_NAMES(VANTOR_COMMANDER_ENUMERATOR)
#undef VANTOR_COMMANDER_ENUMERATOR
        Num,
};

// The unit tiers and their names: 0 "common" .. 114 "ascended_plus_99".
enum class Tier : int { Common = 0, Num = 115 };

inline constexpr CardReportTexts kReportTexts{"mServerID", "cfg_MaxLevel(mTier)"};

} // namespace commander_card

class Commander
    : public CardIdentity<commander_card::Name, commander_card::Tier, commander_card::kReportTexts> {
public:
    // Levels beyond it (the last tier's maximum) take its level coefficient.
    static constexpr uint32_t MAX_COEF_LEVEL = 2320;

    // A fresh commander: no kind, no uid, no tier, level 0, coefficients 1.
    Commander() = default;

    // Reads a protocol commander; the level is kept as sent. `raiseCounters`
    // moves both counters past its uid (summon results).
    bool load(const proto_vantor::Commander& message, bool raiseCounters);
    // False only for a null message.
    bool save(proto_vantor::Commander* message) const;

    float getOrderPowerCoef() const { return mOrderPowerCoef; }
    float getOrderEnergyCoef() const { return mOrderEnergyCoef; }

    void setOrderCoefs(float power, float energy) {
        mOrderPowerCoef = power;
        mOrderEnergyCoef = energy;
    }

    AbilityType getAbility() const;
    // At `level` (0: its own); 0 after a report for an attribute out of range.
    float getAttributeValue(Unit::Attribute attribute, uint32_t level) const;
    // At `level` (0: its own) and `tier` (115 or more: its own).
    uint32_t getPower(uint32_t level, Tier tier) const;

    // Restarts both uid counters at `baseUid` and rereads the config values.
    static void initSystem(uint32_t baseUid);

    // To-text gives "" after a report for an invalid value; from-text gives
    // Num after a report (a null text logs "null").
    static const char* nameToString(Name name);
    static Name nameFromString(const char* text);
    static const char* tierToString(Tier tier);
    static Tier tierFromString(const char* text);
    // Protocol numbers are the value + 1, 0 being "not set"; from the
    // protocol a value that does not fit gives Num, to it an invalid value
    // gives 0, both after a report.
    static Name nameFromProto(int value);
    static proto_vantor::CommanderType nameToProto(Name name);
    static Tier tierFromProto(int value);
    static proto_vantor::CommanderTier tierToProto(Tier tier);

    // Num (6) after a report for an invalid name.
    static Unit::Faction getFactionByName(Name name);
    static Tier getMaxTier(Name name);
    static bool isSpecialCommander(Name name);

    // The kind's "stats" dictionary of the commanders' stats; invalid (with a
    // report) when missing.
    static plist::Elem getStatsElem(Name name);
    // Num (no ability) or Type::Num after a report when the stats lack it.
    static AbilityType getAbilityType(Name name);
    static Unit::Type getSpecialization(Name name);
    // hp, dps and dps_secondary scaled by the level and tier coefficients;
    // every other attribute is 0. An invalid `statsElem` looks the kind up.
    static float getAttributeValue(Name name, uint32_t level, Tier tier, Unit::Attribute attribute,
                                   plist::Elem statsElem);
    // The single-precision product of the per-level coefficients of levels
    // 2..level in ascending order; levels above MAX_COEF_LEVEL take its
    // coefficient, with a report.
    static float getLevelCoef(uint32_t level);
    // 1 + the tier's coefficient; 1 after a report for an invalid tier.
    static float getTierCoef(Tier tier);
    // How many order-level steps `level` has reached.
    static uint32_t getOrderLevel(uint32_t level);
    // The level at which order level `orderLevel` (1..steps) comes; 0 after a
    // report otherwise.
    static uint32_t getOrderLevelThreshold(uint32_t orderLevel);
    // Percent.
    static int getFactionBonus();
    static int getTypeBonus();
    static uint32_t getPower(Name name, Tier tier, uint32_t level);

private:
    static void _loadMaxTiers();
    static void _loadSpecialCommanders();

    float mOrderPowerCoef = 1.0f;
    float mOrderEnergyCoef = 1.0f;
};

} // namespace gameAPI
