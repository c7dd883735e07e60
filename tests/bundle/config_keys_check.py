#!/usr/bin/python3
"""Every config key the game reads by a literal name has a value in the bundle.

The reads are the game's and the engine's `getElem("key")` and
`getElemByPath("a.b")` calls outside a `config::OptionalKeys` scope (reads a
config may leave out by design), and the literals handed to a function that
reads its text parameter, itself or through another such function. Each key must be a key somewhere in the
bundle's configs (data/configs); a chain of such reads on `config::get(K)`,
with K a number or a constant the sources give one number, must find its
whole path in that config. Reads of other property lists, and reads inside
entries of lists the bundle leaves empty, are named below with their reason.

  config_keys_check.py ROOT   exits 1 naming every read the bundle lacks
"""

import os
import plistlib
import re
import sys

SOURCE_DIRS = ("sources", "TolmarEngine", "VantorApp")
READ = re.compile(r'\bgetElem\(\s*"([^"]*)"\s*\)|\bgetElemByPath\(\s*"([^"]*)"\s*\)')
# config::get(K) and the literal reads chained on it.
ROOTED = re.compile(r'config::get\(\s*(\w+(?:::\w+)*)\s*\)\s*\)?((?:\s*\.\s*getElem(?:ByPath)?\(\s*"[^"]*"\s*\))+)')
CONSTANT = re.compile(r'\b(k\w+)\s*=\s*(\d+)\s*;')
# A function that reads the key or path a text parameter of it names: its
# name and "(", its parameters running to the balanced ")", then its body.
HELPER = re.compile(r'(\w+)\s*\(')
BODY_START = re.compile(r'\s*(?:const)?\s*\{')
# A call's name and "(", with the template arguments it may be given between.
CALL = r'\b(%s)(?:<[^<>();{}]*>)?\('
TEXT_PARAMETER = re.compile(r'(?:const\s+)?(?:char\s*\*|std::string\s*&|String\s*&)\s*(\w+)')
OPTIONAL = re.compile(r'config::OptionalKeys>?\s+(\w+)')

# Files whose literal reads are of property lists other than the configs.
OTHER_PLISTS = {
    "TolmarEngine/native/common/account.cpp": "the platform's account answers",
    "TolmarEngine/native/common/purchase.cpp": "the store's transactions and product answers",
    "TolmarEngine/native/graphics/Material.cpp": "atlas descriptions",
    "TolmarEngine/native/graphics/materials_auto_loader.cpp": "the atlases' index",
    "sources/Services/game_account.cpp": "the game-service account answers",
    "sources/Services/gdpr/gdpr_api.cpp": "the agreements answer",
    "sources/Services/image_loader/ImageInfos.cpp": "the images answer",
    "sources/Services/image_loader/image_loader.cpp": "the image cache's index",
    "sources/Tools/request_cache.cpp": "the request cache's records",
    "sources/Features/VideoAds/Internal/AdsPlayer.cpp": "the player's save",
    "sources/Features/Campaign/UI/Pages/CampaignPage.cpp": "the campaign pack's coordinates",
    "sources/Features/PeriodicEvent/UI/Pages/PeriodicEventMapPage.cpp": "the event pack's coordinates",
}

# Reads of keys that other property lists hold, or that entries of lists the
# bundle leaves empty would: (file, keys, why).
OTHER_KEYS = [
    ("TolmarEngine/native/common/content.cpp", "dir require url size state",
     "the content lists of this version are empty"),
    ("sources/CommonApi/Equip/Equip.cpp", "equip_type grade", "an equipment reward's own description"),
    ("sources/CommonApi/Rewards/RewardItem.cpp",
     "hero_info equipment_info equip_type equip_tier equip_grade medal_info medal_type medal_tier madel_grade "
     "min_count max_count", "the bundle's rewards are resources and units"),
    ("sources/Features/VideoAds/Api/AdLogic.cpp", "videoId timestamp", "a video's saved start"),
    ("sources/Features/VideoAds/Logics/ForcedLogics.cpp", "isForced", "a video's saved start"),
    ("sources/Features/VideoAds/Logics/RewardedLogics.cpp", "questIndex buildingId chainId", "a video's saved start"),
    ("sources/Features/PushNotificationsLogic/Api/PushNotificationsLogic.cpp", "trigger param",
     "the bundle asks for push permission on no attempt"),
    ("sources/Features/Battle/Api/ZUL/zul_battle_params.cpp", "slot", "the base defence lesson forces no summon"),
    ("sources/Features/Tutorial/Battles/tutorial_battles.cpp", "level slot power_k energy_k",
     "the opening battles add no units and no orders"),
    ("sources/Features/Battle/Api/VYX/VYXBattlefield.cpp",
     "road distance_from_top_of_the_battlefield distance_from_player_base", "the VYX field has no defence buildings"),
    ("sources/Features/Battle/Api/VYX/vyx_current_battle_context.cpp", "from_chapter to_chapter to_mission",
     "the VYX field has no defence buildings"),
    ("sources/Features/Battle/Api/VYX/VYXBattlefieldWaves.cpp",
     "ai_wave_power_coef ai_wave_power_by_energy forced_ai_wave_units forced_ai_wave_additional_units",
     "no VYX wave is a forced AI wave"),
    ("sources/Features/RewardsLogic/Api/SafeBox.cpp", "discount_purchase_id", "no safe is on sale"),
    ("sources/Features/Shop/Api/Logics/ShopSubscription.cpp",
     "auto_popup_priority activation_rewards daily_rewards builders_count discount_percents image_url",
     "the bundle sells no contract"),
]
OTHER_READS = {(path, key) for path, keys, _ in OTHER_KEYS for key in keys.split()}


def config_names(root):
    text = open(os.path.join(root, "TolmarEngine/native/common/config.cpp")).read()
    table = text[text.index("kNames[gNumConfigs] = {"):]
    return re.findall(r'"(\w+)"', table[:table.index("};")])


def load_configs(root):
    configs = []
    for index, name in enumerate(config_names(root)):
        folder = "configs" if index < 3 else "configs/game"
        with open(os.path.join(root, "data", folder, name + ".plist"), "rb") as f:
            configs.append((name, plistlib.load(f)))
    return configs


def all_keys(value, into):
    if isinstance(value, dict):
        into.update(value)
        for entry in value.values():
            all_keys(entry, into)
    elif isinstance(value, list):
        for entry in value:
            all_keys(entry, into)
    return into


def has_path(value, path):
    """Whether `path` (keys) leads somewhere in `value`, an array standing for any of its entries."""
    if not path:
        return True
    if isinstance(value, list):
        return any(has_path(entry, path) for entry in value)
    return isinstance(value, dict) and path[0] in value and has_path(value[path[0]], path[1:])


def sources(root):
    for top in SOURCE_DIRS:
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if name.endswith((".cpp", ".h")):
                    path = os.path.join(folder, name)
                    with open(path, errors="replace") as f:
                        yield os.path.relpath(path, root), f.read()


def block_end(text, start):
    """Where the block around `start` closes."""
    depth = 0
    for at in range(start, len(text)):
        if text[at] == "{":
            depth += 1
        elif text[at] == "}":
            if depth == 0:
                return at
            depth -= 1
    return len(text)


def optional_spans(text):
    """The stretches an OptionalKeys lives over: to its block's end, or to its reset()."""
    spans = []
    for found in OPTIONAL.finditer(text):
        end = block_end(text, found.end())
        reset = text.find(found.group(1) + ".reset()", found.end(), end)
        spans.append((found.start(), reset if reset >= 0 else end))
    return spans


def path_of(key, path):
    return [key] if key is not None else [part for part in re.split(r"[.\[\]]", path) if part and not part.isdigit()]


def constants(texts):
    """Each k-constant the sources give exactly one number."""
    values = {}
    for _, text in texts:
        for name, number in CONSTANT.findall(text):
            values.setdefault(name, set()).add(int(number))
    return {name: numbers.pop() for name, numbers in values.items() if len(numbers) == 1}


def split_arguments(text):
    """The top-level comma-separated parts of an argument list's text."""
    parts, depth, start = [], 0, 0
    for at, char in enumerate(text):
        depth += {"(": 1, "{": 1, "<": 1, ")": -1, "}": -1, ">": -1}.get(char, 0)
        if char == "," and depth == 0:
            parts.append(text[start:at])
            start = at + 1
    return parts + [text[start:]]


def helpers(texts):
    """{function: ({positions}, files whose calls of it read)}: the functions
    that hand a text parameter to a read, or to another such function at one
    of its positions, and the positions of those parameters. A member's name
    (starting "_") is called from other files too; any other is taken in its
    own file only."""
    definitions = []
    for path, text in texts:
        for definition in HELPER.finditer(text):
            name = definition.group(1)
            parameters = call_arguments(text, definition.end() - 1)
            opened = BODY_START.match(text, definition.end() + len(parameters) + 1)
            if not opened:
                continue
            body = text[opened.end():block_end(text, opened.end())]
            if name == "getElem" or "OptionalKeys" in body:
                continue
            named = [(index, text_name) for index, parameter in enumerate(split_arguments(parameters))
                     for text_name in TEXT_PARAMETER.findall(parameter)]
            if named:
                definitions.append((path, name, named, body))
    found = {}
    changed = True
    while changed:
        changed = False
        for path, name, named, body in definitions:
            positions = {index for index, text_name in named if hands_on(body, text_name, path, found)}
            known = found.get(name, (set(), set()))
            if positions - known[0] or (positions and path not in known[1]):
                found[name] = (known[0] | positions, known[1] | {path})
                changed = True
    return found


def hands_on(body, text_name, path, found):
    """Whether `body` reads the parameter `text_name` or passes it on to a
    known reading function at one of its reading positions."""
    if re.search(r"getElem(?:ByPath)?\(\s*%s\b" % text_name, body):
        return True
    for name, (positions, files) in found.items():
        if path not in files and not name.startswith("_"):
            continue
        for call in re.finditer(CALL % re.escape(name), body):
            arguments = split_arguments(call_arguments(body, call.end() - 1))
            if any(index < len(arguments) and re.fullmatch(r"\s*%s(?:\.c_str\(\))?\s*" % text_name,
                                                            arguments[index]) for index in positions):
                return True
    return False


def call_arguments(text, start):
    """The text between the "(" at `start` and its ")"."""
    depth, end = 0, start
    for end in range(start, len(text)):
        depth += {"(": 1, ")": -1}.get(text[end], 0)
        if depth == 0:
            break
    return text[start + 1:end]


def call_texts(text, start, positions):
    """The text literals at `positions` of the call whose "(" is at `start`."""
    arguments = split_arguments(call_arguments(text, start))
    return [literal.group(1) for index in sorted(positions) if index < len(arguments)
            for literal in [re.fullmatch(r'\s*"([^"]*)"\s*', arguments[index])] if literal]


def faults(root):
    configs = load_configs(root)
    keys = set()
    for _, tree in configs:
        all_keys(tree, keys)
    texts = list(sources(root))
    numbers = constants(texts)
    reading = helpers(texts)
    found = []
    for path, text in texts:
        if path in OTHER_PLISTS:
            continue
        spans = optional_spans(text)
        calls = {name: positions for name, (positions, files) in reading.items()
                 if path in files or name.startswith("_")}
        helper_calls = re.compile(CALL % "|".join(calls)) if calls else None

        def optional(at):
            return any(start <= at < end for start, end in spans)

        def line(at):
            return text.count("\n", 0, at) + 1

        reads = [(read.start(), path_of(*read.groups())) for read in READ.finditer(text)]
        if helper_calls:
            reads += [(call.start(), path_of(None, literal)) for call in helper_calls.finditer(text)
                      for literal in call_texts(text, call.end() - 1, calls[call.group(1)])]
        for at, steps in sorted(reads):
            if optional(at):
                continue
            for key in steps:
                if key not in keys and (path, key) not in OTHER_READS:
                    found.append("%s:%d: no config of the bundle has \"%s\"" % (path, line(at), key))
        for chain in ROOTED.finditer(text):
            name = chain.group(1).split("::")[-1]
            index = int(name) if name.isdigit() else numbers.get(name)
            if index is None or index >= len(configs) or optional(chain.start()):
                continue
            steps = []
            for key, dotted in READ.findall(chain.group(2)):
                steps += path_of(None if dotted else key, dotted)
            config, tree = configs[index]
            if all(step in keys for step in steps) and not has_path(tree, steps):
                found.append("%s:%d: the bundle's %s lacks %s" % (path, line(chain.start()), config, ".".join(steps)))
    return found


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    found = faults(argv[1])
    for fault in found:
        print(fault)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
