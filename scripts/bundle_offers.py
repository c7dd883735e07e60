"""The offers', shops' and formations' configs the other modules leave out:
progress and personal offers, the faction campaign's shop and slides, the
saved formations, the game's background time and slide shows, and the
battle's ability names.

- "progress_offer": each progress offer (the campaign's, the headquarters'
  and the units') sells its road of rewards for a store product: the regular
  price, a sale price for two days once a goal is reached and a lower one for
  a day when the offer's first goal is; a purchase also brings 50 VIP points.
- "personal_offers": a personal offer lays its reward out with its main item
  first, in one row or more, the others in their own order after it.
- "units_formations": the figures a unit's preview draws, by kind, in
  points from the preview's centre: five soldiers of a squad in two ranks,
  one vehicle or gun; "units_formations_artillery" the crew standing at a gun
  of each artillery kind, in the same form.
- "shop_faction_campaign": the faction campaign's shop shows no locked slot.
- "modes_faction_campaign": a military operation's slide shows up to 600
  characters beside its picture and 1200 on the slide without one; longer
  texts go on over pages.
- "game": the game comes back where it was after up to a minute in the
  background, and enters anew after that; a slide show moves from slide to
  slide in a second and goes on by itself after eight.
- "battle": a squad's abilities show without their names in a battle (the
  key ends in a blank, as the game reads it).

sections() gives each config its sections besides its name and version; the
generator merges them over its own (gen_bundle_configs.py).
"""

import bundle_battle

PROGRESS_KINDS = ("campaign", "hq", "unit")

# A squad's five soldiers: three in front, two behind between them.
SQUAD_FIGURES = [(-24.0, 0.0), (0.0, 0.0), (24.0, 0.0), (-12.0, -10.0), (12.0, -10.0)]
# A gun's crew: one at each wheel, one behind.
GUN_CREW = [(-18.0, 4.0), (18.0, 4.0), (0.0, -8.0)]


def progress_product(kind, price):
    return "kru_progress_%s%s" % (kind, price)


def progress_offer():
    return {"sale": {kind: {"old_price_purchase_id": progress_product(kind, "999"),
                            "new_price_purchase_id": progress_product(kind, "499"), "timer": "2d"}
                     for kind in PROGRESS_KINDS},
            "sale_for_new_players": {kind: {"new_price_purchase_id": progress_product(kind, "299"), "timer": "1d"}
                                     for kind in PROGRESS_KINDS},
            "vip": 50}


def figures(points):
    return [{"x": x, "y": y} for x, y in points]


def units_formations():
    return {name: figures(SQUAD_FIGURES if kind == "Infantry" else [(0.0, 0.0)])
            for name, kind in bundle_battle.fighting_kinds()}


def units_formations_artillery():
    return {name: figures(GUN_CREW) for name, kind in bundle_battle.fighting_kinds() if kind == "Artillery"}


def sections():
    return {
        "progress_offer": progress_offer(),
        "personal_offers": {"layouts": {"one_row": {"1": "main_item"}, "many_rows": {"1": "main_item"}}},
        "units_formations": units_formations(),
        "units_formations_artillery": units_formations_artillery(),
        "shop_faction_campaign": {"locked_slots_info": []},
        # A page of a slide's text under its picture fills four lines of the
        # slide's size; one without a picture fills the slide.
        "modes_faction_campaign": {"military_operations_params": {"max_text_with_image": 240,
                                                                  "max_text_without_image": 1200}},
        "game": {"max_time_in_bg": "1m", "slides": {"slides_anim_duration": 1.0, "slides_autoskip_cd": 8.0}},
        "battle": {"show_ability_names_in_battle ": False},
    }
