"""The periodic event's configs: its missions, their powers and rewards, and
the gains.

sections() gives each config its sections besides its name and version; the
generator merges them over its own (gen_bundle_configs.py).

"modes_event" holds nine missions (entry 0 of "missions" is no mission and
carries zeros, so that every entry reads alike). Mission m recommends a
squad power of 1000 m and pays 100 m event points; once all are unlocked the
last two stay playable. A multiplier raises a mission's points twofold
(common), threefold (rare) or fivefold (epic). The enemies of the first
three missions come without their commanders and equipment, so that a new
player meets bare squads; from the fourth on they bring both.

"modes_gains" gives each gain the server offers its strength, by kind, tier
and purpose: a narrower purpose (a faction, a class, one unit kind) is worth
more than a gain for all units, a higher tier more than a lower one. Unit
parameters are percents (hp, dps) or points (armor); auras and abilities
name the level they add, as text. Every tier and purpose has an "hp" entry:
a squad's power counts every gain's hp share, whatever its kind.
"""

MISSIONS = 9
MULTIPLIERS = {"event_multiplier_common": 2, "event_multiplier_rare": 3, "event_multiplier_epic": 5}
# The missions whose enemies leave their commanders and equipment at home.
BARE_MISSIONS = (1, 2, 3)

TIERS = ("rare", "epic", "legendary")
PURPOSES = ("all", "faction", "unit_class", "unit_type")
# The rare gain for all units of each parameter; a tier up adds the same again,
# each narrower purpose half of it.
PARAMETERS = {"hp": 5.0, "dps": 5.0, "armor": 2.0}
AURAS = ("aura_add_armor", "aura_add_dps")
ABILITIES = ("combat_experience",)


def missions():
    return [{"recommended_mission_power": 1000 * m, "rewards": {"event_points": 100 * m}}
            for m in range(MISSIONS + 1)]


def power_shares():
    return [{"commanders_power_share_coeff": int(m not in BARE_MISSIONS),
             "equipment_power_share_coeff": int(m not in BARE_MISSIONS)} for m in range(MISSIONS + 1)]


def parameter(base, tier, purpose):
    return base * (1 + TIERS.index(tier)) * (1 + 0.5 * PURPOSES.index(purpose))


def leveled(tier):
    """An aura's or ability's level by tier: 1, 2, 3."""
    return {purpose: str(1 + TIERS.index(tier)) for purpose in PURPOSES}


def gains():
    return {"parameters": {name: {tier: {purpose: parameter(base, tier, purpose) for purpose in PURPOSES}
                                  for tier in TIERS} for name, base in PARAMETERS.items()},
            "auras": {name: {tier: leveled(tier) for tier in TIERS} for name in AURAS},
            "abilities": {name: {tier: leveled(tier) for tier in TIERS} for name in ABILITIES}}


def sections():
    return {"modes_event": {"missions": missions(), "count_of_available_missions_from_end": 1,
                            "multipliers": dict(MULTIPLIERS), "power_share_coeffs_by_missions": power_shares()},
            "modes_gains": gains()}
