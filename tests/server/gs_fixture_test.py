#!/usr/bin/python3
"""The fixture server (gs_fixture.py) as the client meets it, each case on a
server started for it:

RequestPaths: every request path the client's sources can send is answered
with an answer of the server's own, not with the empty result an unknown
path gets. Each path is posted, signed, and its request record tells whether
an answer of its own answered and whether the envelope was taken and
answered (an answer that fails on the request's message would leave the
client without one). The paths are read from the sources (sources/ and
TolmarEngine/): every string literal naming a path under "proto_gs_api/",
which is how the protocol files name them, in their requests or in their
tables of paths.

ServerClock: the answers' server time is the chosen owner's, running on
with the real clock, until the control fixes it.

OwnerProgress: what the server keeps of a new player's opening: a content
check answered only with the offered archives it names out of date (the
client's hash of an archive is the engine's, as a run of the game sent it),
a won campaign mission's reward units and the formation of the battle
started, the supply chain's collect and the units and commanders summoned
(until a batch fires or spends them, and one that does so again is
declined), carried by the next enter of the server come back after a crash
too, and the missions of a stage the owner
file lists none for laid out; an offer's background named by its file
alone is served from the files folder.

BaseCollects: a collect of the base's resources is applied once, its batch
answered as a repeat by the server come back after a crash (--restart), and
carried by the next enters; one claiming more than a building produced is
refused, and so is a batch from a session a later enter superseded, with
the error that tells its device; a retention ping never is. Sessions are
numbered as their enters arrive, so an enter answered late hands out the
older session, and where the next would pass the uids' end they start over
at its bottom.

OtherPlayers: the other players of tournament rows, rating arena ratings,
pools and logs, single arena fields and alliance members come whole, as a
server sends them, each with the overall power of the squad he shows, or
more where a board says so.

BoardRows: a board's rows show the players their profiles show.

OwnerBases: every owner's headquarters stands on no build place and his
other buildings each on a build place of the bundle's clusters.

Leaderboards: every board the bundle shows has milestones, and a board's
answer carries them, each reached by the rivals scoring at it or above.

    gs_fixture_test.py --python-modules DIR [RequestPaths | ServerClock | OwnerProgress | BaseCollects
                                             | OtherPlayers | BoardRows | OwnerBases | Leaderboards]"""

import argparse
import json
import os
import plistlib
import re
import secrets
import ssl
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import urllib.error
import urllib.request

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SOURCE_DIRS = ("sources", "TolmarEngine")
SOURCE_SUFFIXES = (".cpp", ".h", ".mm")
PATH_LITERAL = re.compile(r'"/?(proto_gs_api(?:/[a-z0-9_]+){2,})"')
MODULES = {"dir": None}


def source_paths(root=ROOT):
    """The request paths the sources name, each as "proto_gs_api/...", with a
    file that names it."""
    found = {}
    for top in SOURCE_DIRS:
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.join(folder, name)
                with open(path, encoding="utf-8", errors="replace") as f:
                    for literal in PATH_LITERAL.findall(f.read()):
                        found.setdefault(literal, os.path.relpath(path, root))
    return found


def filled(message):
    """The message with every required field set, recursively: the server
    refuses an envelope that lacks one."""
    from google.protobuf.descriptor import FieldDescriptor
    for field in message.DESCRIPTOR.fields:
        if field.label != FieldDescriptor.LABEL_REQUIRED:
            continue
        if field.type == FieldDescriptor.TYPE_MESSAGE:
            filled(getattr(message, field.name))
        elif field.type == FieldDescriptor.TYPE_ENUM:
            setattr(message, field.name, field.enum_type.values[0].number)
        elif field.type == FieldDescriptor.TYPE_STRING:
            setattr(message, field.name, "fixture-" + field.name)
    return message


class FixtureServer:
    """gs_fixture.py on a free loopback port, with a signing key of its own."""

    def __init__(self):
        self.work = tempfile.mkdtemp(prefix="request-paths-")
        self.key = secrets.token_hex(8)
        self.port = 0
        self.launch()
        self.context = ssl.create_default_context(cafile=os.path.join(self.work, "certs", "ca.pem"))

    def launch(self, *extra):
        port_file = os.path.join(self.work, "port")
        if os.path.isfile(port_file):
            os.remove(port_file)
        self.process = subprocess.Popen(
            ["/usr/bin/python3", os.path.join(ROOT, "tests/server/gs_fixture.py"), "--work-dir", self.work,
             "--python-modules", MODULES["dir"], "--port-file", port_file, "--port", str(self.port),
             "--owner-dir", os.path.join(ROOT, "tests/fixtures/owner"),
             "--content-dir", os.path.join(ROOT, "tests/fixtures/content"),
             "--files", os.path.join(self.work, "files"), *extra],
            env=dict(os.environ, GS_FIXTURE_SIGNING_KEY=self.key), stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 60
        while not (os.path.isfile(port_file) and os.path.getsize(port_file)):
            if self.process.poll() is not None or time.monotonic() > deadline:
                raise RuntimeError("the fixture server did not start")
            time.sleep(0.05)
        with open(port_file) as f:
            self.port = int(f.read())

    def crash_and_restart(self):
        """Killed at once, as a crash kills it, and started again on its port
        as the same server come back."""
        self.process.kill()
        self.process.wait(timeout=30)
        self.launch("--restart")

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=30)
        import shutil
        shutil.rmtree(self.work, ignore_errors=True)

    def post(self, path, body):
        request = urllib.request.Request("https://127.0.0.1:%d/%s" % (self.port, path), data=body, method="POST")
        with urllib.request.urlopen(request, context=self.context, timeout=60) as answer:
            return answer.status, answer.read()

    def control(self, name, body):
        request = urllib.request.Request("https://127.0.0.1:%d/__ctl/%s" % (self.port, name),
                                         data=json.dumps(body).encode(), method="POST")
        with urllib.request.urlopen(request, context=self.context, timeout=60) as answer:
            return answer.status

    def now(self):
        """The server time of an answer."""
        import gs_protocol_pb2
        path = "proto_gs_api/configs/check_updates"
        response = gs_protocol_pb2.Response()
        response.ParseFromString(self.post(path, self.envelope(path))[1])
        return response.server_timestamp

    def envelope(self, path, message=b"", args=()):
        import gs_fixture
        import gs_protocol_pb2
        request = gs_protocol_pb2.Request(serialized_message=message)
        for key, value in args:
            request.args.add(key=key, value=value)
        filled(request.client_info)
        request.signature = gs_fixture.expected_signature(self.key, "/" + path, request)
        return request.SerializeToString()

    def answer(self, path, message=b"", args=()):
        """The answer to a signed request."""
        import gs_protocol_pb2
        status, body = self.post(path, self.envelope(path, message, args))
        response = gs_protocol_pb2.Response()
        response.ParseFromString(body)
        return response

    def result(self, path, message=b"", args=()):
        """The result of an answer to a signed request."""
        return self.answer(path, message, args).result

    def records(self):
        with urllib.request.urlopen("https://127.0.0.1:%d/__ctl/log" % self.port, context=self.context,
                                    timeout=60) as answer:
            return [json.loads(line) for line in answer.read().splitlines()]


class RequestPaths(unittest.TestCase):
    def test_the_sources_name_the_paths_of_their_requests(self):
        # The reader finds the literals as the protocol files write them.
        paths = source_paths()
        for path in ("proto_gs_api/owner/enter", "proto_gs_api/configs/check_updates",
                     "proto_gs_api/summon/summon_medals", "proto_gs_api/credentials/vk/check"):
            self.assertIn(path, paths)
        self.assertNotIn("proto_gs_api/", paths)

    def test_every_path_the_sources_send_has_an_answer_of_the_servers_own(self):
        import gs_protocol_pb2
        paths = source_paths()
        server = FixtureServer()
        try:
            failed = {}
            for path in sorted(paths):
                try:
                    status, body = server.post(path, server.envelope(path))
                    response = gs_protocol_pb2.Response()
                    response.ParseFromString(body)
                    if status != 200 or not response.HasField("server_timestamp"):
                        failed[path] = "no answer (HTTP %d)" % status
                except OSError as error:
                    failed[path] = "no answer (%s)" % error
            for record in server.records():
                if record.get("kind") != "protocol":
                    continue
                path = record["path"].lstrip("/")
                if not record["signature_ok"]:
                    failed.setdefault(path, "refused signature")
                elif not record["own_answer"]:
                    failed.setdefault(path, "only the default empty answer")
        finally:
            server.stop()
        if failed:
            self.fail("paths without an answer of the server's own:\n" + "\n".join(
                "  %s: %s (sent by %s)" % (path, why, paths.get(path, "?")) for path, why in sorted(failed.items())))


def header_time(owner):
    with open(os.path.join(ROOT, "tests/fixtures/owner", owner)) as f:
        for line in f:
            if line.startswith("# server-time: "):
                return int(line[len("# server-time: "):])
    return None


class ServerClock(unittest.TestCase):
    # Seconds a run of these cases may take, far above what one needs.
    SLACK = 60

    def assertNear(self, now, base):
        self.assertGreaterEqual(now, base)
        self.assertLess(now, base + self.SLACK)

    def test_every_owner_enter_names_its_server_time(self):
        folder = os.path.join(ROOT, "tests/fixtures/owner")
        for name in sorted(name for name in os.listdir(folder) if name.endswith(".textproto")):
            with open(os.path.join(folder, name)) as f:
                lines = f.read().splitlines()
            if "# proto-message: proto_vantor.OwnerEnterResponse" in lines:
                after = lines[lines.index("# proto-message: proto_vantor.OwnerEnterResponse") + 1]
                self.assertRegex(after, r"^# server-time: \d+$", name)

    def test_the_chosen_owners_clock_runs_on_until_the_control_fixes_it(self):
        server = FixtureServer()
        try:
            # The default owner's clock from the start.
            self.assertNear(server.now(), header_time("enter_typical.textproto"))
            self.assertEqual(server.control("scenario", {"name": "sa_idle.textproto"}), 200)
            chosen = server.now()
            self.assertNear(chosen, header_time("sa_idle.textproto"))
            deadline = time.monotonic() + self.SLACK
            while server.now() == chosen and time.monotonic() < deadline:
                time.sleep(0.1)
            self.assertGreater(server.now(), chosen)
            # A fixed time holds, and null goes back to the owner's clock.
            self.assertEqual(server.control("time", {"server_timestamp": 1234}), 200)
            self.assertEqual(server.now(), 1234)
            self.assertEqual(server.control("time", {"server_timestamp": None}), 200)
            self.assertNear(server.now(), header_time("sa_idle.textproto"))
            # A reset chooses the default owner again, and drops a fixed time.
            server.control("time", {"server_timestamp": 1234})
            self.assertEqual(server.control("reset", {}), 200)
            self.assertNear(server.now(), header_time("enter_typical.textproto"))
            # A file that names no time answers on the real clock.
            self.assertEqual(server.control("scenario", {"name": "alien_profile.textproto"}), 200)
            self.assertNear(server.now(), int(time.time()) - 1)
        finally:
            server.stop()


class OwnerProgress(unittest.TestCase):
    # The content hash the engine sent for tests/fixtures/content/campaign.zip.
    CAMPAIGN_HASH = b"5df7d060c5aaa494558a3f1c6024148e"

    def setUp(self):
        self.server = FixtureServer()
        self.addCleanup(self.server.stop)

    def checked(self, args):
        answer = plistlib.loads(self.server.result("proto_gs_api/static_content/check_updates",
                                                   args=args + [("static_content_name", b"ios_1x")]))
        return sorted(entry["name"] for key, entry in answer.items() if key != "info")

    def test_a_content_check_gets_the_offered_archives_it_names_out_of_date(self):
        self.assertEqual(self.server.control("offer_content", {"names": ["campaign", "region_france"]}), 200)
        self.assertEqual(self.checked([("campaign", b"0"), ("region_france", b"0")]), ["campaign", "region_france"])
        # The archive the client holds is not sent again, one it does not
        # name is not sent at all, and one the server does not offer is none.
        self.assertEqual(self.checked([("campaign", self.CAMPAIGN_HASH), ("region_tutorial_9", b"0")]), [])
        self.assertEqual(self.checked([("campaign", b"1234")]), ["campaign"])
        self.assertEqual(self.checked([("region_france", b"0")]), ["region_france"])

    def batch(self, uid, campaign_actions):
        import owner_pb2
        batch = owner_pb2.ApplyOwnerActionRequest()
        for offset, action in enumerate(campaign_actions):
            entry = batch.actions.add(uid=uid + offset, time_stamp=1767744000 + uid + offset)
            entry.campaign_actions.CopyFrom(action)
        return batch.SerializeToString()

    def enter(self):
        import owner_pb2
        enter = owner_pb2.OwnerEnterResponse()
        enter.ParseFromString(self.server.result("proto_gs_api/owner/enter"))
        return enter

    def test_a_won_mission_keeps_its_reward_units_and_the_formation_sent_across_a_restart(self):
        import attack_pb2
        import user_actions_pb2
        self.assertEqual(self.server.control("scenario", {"name": "new_kru.textproto"}), 200)
        start = user_actions_pb2.CampaignActions()
        start.campaign_attack_start.formation.formation[1] = 2
        start.campaign_attack_start.formation.commanders[1] = 1
        won = user_actions_pb2.CampaignActions()
        won.campaign_attack_finish.result = attack_pb2.WIN
        lost = user_actions_pb2.CampaignActions()
        lost.campaign_attack_finish.result = attack_pb2.LOSE
        # Missions 1 and 2 give no unit; a lost battle moves nothing.
        self.server.result("proto_gs_api/owner/apply_actions", self.batch(20000, [start, won, won, lost]))
        self.assertEqual(len(self.enter().profile.units.units), 4)
        # The third gives one squad, numbered from the units' base uid; the
        # server come back after a crash still has it all.
        start.campaign_attack_start.formation.formation[2] = 5
        self.server.result("proto_gs_api/owner/apply_actions", self.batch(20010, [start, won]))
        self.server.crash_and_restart()
        enter = self.enter()
        rewarded = [unit for unit in enter.profile.units.units if unit.unit_id == 100]
        self.assertEqual(len(rewarded), 1)
        self.assertEqual(rewarded[0].unit_info.unit_type, enter.campaign.missions[2].reward.reward_items[1].unit_info.unit_type)
        self.assertEqual(enter.profile.units.base_uid, 101)
        self.assertEqual(dict(enter.campaign.formation.formation), {1: 2, 2: 5})
        self.assertEqual(dict(enter.campaign.formation.commanders), {1: 1})
        self.assertEqual(enter.campaign.campaign_info.current_mission, 4)
        # A reset goes back to the owner's own.
        self.assertEqual(self.server.control("reset", {}), 200)
        self.assertEqual(self.server.control("scenario", {"name": "new_kru.textproto"}), 200)
        enter = self.enter()
        self.assertEqual(len(enter.profile.units.units), 4)
        self.assertFalse(enter.campaign.HasField("formation"))

    def test_summoned_units_and_commanders_are_kept_across_a_restart_until_fired_or_spent(self):
        import owner_pb2
        import summon_pb2
        APPLY, T0 = BaseCollects.APPLY, BaseCollects.T0
        self.assertEqual(self.server.control("scenario", {"name": "units_summon.textproto"}), 200)
        owned = {unit.unit_id for unit in self.enter().profile.units.units}
        units = owner_pb2.SummonUnitsResponse()
        units.ParseFromString(self.server.result("proto_gs_api/owner/summon_units_by_gold",
                                                 owner_pb2.SummonUnitsRequest(count=3).SerializeToString()))
        summoned = [unit.unit_id for unit in units.units]
        commanders = summon_pb2.SummonCommandersResponse()
        commanders.ParseFromString(self.server.result("proto_gs_api/summon/summon_commanders_by_gold",
                                                      summon_pb2.SummonCommandersRequest(count=2).SerializeToString()))
        leaders = [commander.commander_id for commander in commanders.commanders]
        self.server.crash_and_restart()
        enter = self.enter()
        self.assertEqual({unit.unit_id for unit in enter.profile.units.units}, owned | set(summoned))
        self.assertTrue(set(leaders) <= {commander.commander_id for commander in enter.profile.commanders.commanders})
        # Summoned again by the server come back: new ids.
        again = owner_pb2.SummonUnitsResponse()
        again.ParseFromString(self.server.result("proto_gs_api/owner/summon_units_by_gold",
                                                 owner_pb2.SummonUnitsRequest(count=1).SerializeToString()))
        self.assertGreater(again.units[0].unit_id, max(summoned))

        def batch(uid, fired=(), donors=(), commander_donors=()):
            request = owner_pb2.ApplyOwnerActionRequest()
            for offset, unit_id in enumerate(fired):
                request.actions.add(uid=uid + offset, time_stamp=T0 + offset).units_actions.firing_unit.unit_id \
                    = unit_id
            if donors:
                fuse = request.actions.add(uid=uid + len(fired), time_stamp=T0 + 9).units_actions.unit_fuse
                fuse.target_unit_id = min(owned)
                fuse.donor_unit_ids.extend(donors)
            if commander_donors:
                action = request.actions.add(uid=uid + len(fired) + 1, time_stamp=T0 + 10)
                action.commander_actions.commander_fuse.donor_commander_ids.extend(commander_donors)
            return request.SerializeToString()

        # The result's automatic firing fires the first, a promotion spends
        # the second and a commander; firing or spending one gone is declined.
        uid = enter.action_base_uid
        self.assertTrue(self.server.answer(APPLY, batch(uid, fired=[summoned[0]])).status)
        self.assertTrue(self.server.answer(APPLY, batch(uid + 10, donors=[summoned[1]],
                                                             commander_donors=[leaders[0]])).status)
        for gone in (batch(uid + 20, fired=[summoned[0]]), batch(uid + 30, donors=[summoned[1]]),
                     batch(uid + 40, commander_donors=[leaders[0]]), batch(uid + 50, fired=[summoned[2]] * 2)):
            self.assertFalse(self.server.answer(APPLY, gone).status)
        # A unit the owner file holds is not the summons' to judge.
        self.assertTrue(self.server.answer(APPLY, batch(uid + 60, fired=[min(owned)])).status)
        enter = self.enter()
        self.assertEqual({unit.unit_id for unit in enter.profile.units.units} - owned,
                         {summoned[2], again.units[0].unit_id})
        self.assertNotIn(leaders[0], {commander.commander_id for commander in enter.profile.commanders.commanders})
        self.assertEqual([record["refused"] for record in self.server.records() if record.get("kind") == "apply"],
                         [None, None, "declined", "declined", "declined", "declined", None])

    def test_an_offers_background_named_by_its_file_is_served_at_the_offers_size(self):
        import struct
        self.assertEqual(self.server.control("scenario", {"name": "hud_offer.textproto"}), 200)
        for _ in range(2):
            background = self.enter().offers.offers[0].content.localised_backgrounds[0]
            self.assertEqual(background.url, "https://127.0.0.1:%d/files/hud_offer_background.png" % self.server.port)
        with urllib.request.urlopen(background.url, context=self.server.context, timeout=60) as answer:
            picture = answer.read()
        self.assertEqual(picture[:8], b"\x89PNG\r\n\x1a\n")
        self.assertEqual(picture[12:16], b"IHDR")
        self.assertEqual(struct.unpack(">II", picture[16:24]), (512, 256))

    def test_the_supply_chain_gives_its_reward_once_its_time_has_come_across_a_restart(self):
        import owner_pb2
        ready = header_time("enter_typical.textproto")

        def collect(uid, stamp):
            batch = owner_pb2.ApplyOwnerActionRequest()
            batch.actions.add(uid=uid, time_stamp=stamp).uncategorized_actions.collect_supply_reward.any_int = 1
            return self.server.answer("proto_gs_api/owner/apply_actions", batch.SerializeToString()).status

        uid = self.enter().action_base_uid
        self.assertFalse(collect(uid, ready - 120), "two minutes early")
        self.assertTrue(collect(uid + 1, ready - 30), "inside the clock's slack")
        self.assertFalse(collect(uid + 2, ready + 10), "nothing left to collect")
        self.server.crash_and_restart()
        item = self.enter().supply.supply_items[0]
        self.assertTrue(item.reward.is_collected)
        self.assertEqual(item.reward.collected_at, ready - 30)

    def test_every_soft_shop_has_goods_and_new_ones_once_its_time_has_come(self):
        import shop_pb2
        # The arena's owner has the arena shop alone, renewed a day on.
        self.assertEqual(self.server.control("scenario", {"name": "sa_idle.textproto"}), 200)
        own = {shop.shop_type: shop for shop in self.enter().shops.shops}
        self.assertEqual(set(own), {shop_pb2.MAIN_SHOP, shop_pb2.FABRIC_SHOP, shop_pb2.ARENA_SHOP})
        for shop in own.values():
            self.assertTrue(shop.slots, shop.shop_type)
            self.assertGreater(shop.update_at, self.server.now(), shop.shop_type)
        arena = own[shop_pb2.ARENA_SHOP]
        self.assertEqual(self.server.control("time", {"server_timestamp": arena.update_at + 5}), 200)
        shops = shop_pb2.Shops()
        shops.ParseFromString(self.server.result("proto_gs_api/shop/get_shops"))
        renewed = {shop.shop_type: shop for shop in shops.shops}[shop_pb2.ARENA_SHOP]
        self.assertGreater(renewed.update_at, arena.update_at + 5)
        self.assertEqual(sorted(slot.reward.SerializeToString() for slot in renewed.slots),
                         sorted(slot.reward.SerializeToString() for slot in arena.slots))
        self.assertNotEqual([slot.reward.SerializeToString() for slot in renewed.slots],
                            [slot.reward.SerializeToString() for slot in arena.slots], "the same goods in turn")
        self.assertTrue(all(slot.available_count >= 1 for slot in renewed.slots))
        # The next enter shows the shop as renewed.
        self.assertEqual({shop.shop_type: shop for shop in self.enter().shops.shops}[shop_pb2.ARENA_SHOP],
                         renewed)

    def test_an_owner_at_the_models_edges_is_chosen_by_its_folder_and_kept_across_a_restart(self):
        for refused in ({"name": "no_tank_card.textproto"}, {"name": "new_kru.textproto", "edges": True}):
            with self.assertRaises(urllib.error.HTTPError) as raised:
                self.server.control("scenario", refused)
            self.assertEqual(raised.exception.code, 400)
        self.assertEqual(self.server.control("scenario", {"name": "no_tank_card.textproto", "edges": True}), 200)
        self.assertEqual(self.enter().profile.player_info.account_id, "acc-kru-notank")
        self.server.crash_and_restart()
        self.assertEqual(self.enter().profile.player_info.account_id, "acc-kru-notank")
        self.assertEqual(self.server.control("reset", {}), 200)
        self.assertNotEqual(self.enter().profile.player_info.account_id, "acc-kru-notank")

    def test_a_stage_the_owner_file_lists_no_missions_for_comes_laid_out(self):
        import attack_pb2
        import user_actions_pb2
        with open(os.path.join(ROOT, "data/configs/game/top_milestone_rewards.plist"), "rb") as f:
            counts = plistlib.load(f)["campaign_missions_count"]
        # The typical owner stands on France's fourth mission and his file lists none.
        missions = self.enter().campaign.missions
        self.assertEqual(len(missions), counts[3])
        for mission in missions:
            units = [entry.equipped_unit.unit.unit_id for entry in mission.units.equipped_units]
            self.assertTrue(units)
            self.assertEqual(sorted(mission.units.formation.formation.values()), sorted(units))
            self.assertTrue(mission.reward.reward_items)
        self.assertEqual([mission.is_boss for mission in missions], [False] * (counts[3] - 1) + [True])
        # A stage the file lists keeps them; the next stage comes laid out.
        self.assertEqual(self.server.control("scenario", {"name": "battle_kru.textproto"}), 200)
        own = [mission.SerializeToString() for mission in self.enter().campaign.missions]
        self.assertEqual(len(own), 2)
        won = user_actions_pb2.CampaignActions()
        won.campaign_attack_finish.result = attack_pb2.WIN
        self.server.result("proto_gs_api/owner/apply_actions", self.batch(20000, [won, won]))
        campaign = self.enter().campaign
        self.assertEqual((campaign.campaign_info.current_stage, campaign.campaign_info.current_mission), (2, 1))
        self.assertEqual(len(campaign.missions), counts[2])
        self.assertFalse(set(own) & {mission.SerializeToString() for mission in campaign.missions})


    def test_every_vip_level_has_its_reward_the_owner_files_own_first(self):
        with open(os.path.join(ROOT, "data", "configs", "game", "vip.plist"), "rb") as f:
            levels = len(plistlib.load(f)["levels"])
        for owner, own in (("enter_minimal.textproto", 0), ("enter_typical.textproto", 15)):
            self.assertEqual(self.server.control("scenario", {"name": owner}), 200)
            rewards = self.enter().profile.vip_level.rewards
            self.assertEqual(len(rewards), levels - 1, owner)
            self.assertTrue(all(len(reward.reward_items) == 1 for reward in rewards[own:]), owner)
        self.assertTrue(rewards[0].is_collected, "the owner file's own first reward")


class BaseCollects(unittest.TestCase):
    """The typical base at T0: the steel plant holds 2500 and its upgrade to
    level 2 (120 an hour, 1200 at most, as the bundle's war_base_buildings
    has it) is done at T0 + 600."""

    T0 = 1767744000
    STEEL_PLANT = 2
    AIRPORT = 4
    APPLY = "proto_gs_api/owner/apply_actions"

    def setUp(self):
        self.server = FixtureServer()
        self.addCleanup(self.server.stop)
        self.assertEqual(self.server.control("scenario", {"name": "enter_base_typical.textproto"}), 200)

    def enter(self):
        import owner_pb2
        enter = owner_pb2.OwnerEnterResponse()
        enter.ParseFromString(self.server.result("proto_gs_api/owner/enter"))
        return enter

    def collect(self, uid, stamp, amount, building=STEEL_PLANT, kind="STEEL"):
        import owner_pb2
        import resources_pb2
        batch = owner_pb2.ApplyOwnerActionRequest()
        action = batch.actions.add(uid=uid, time_stamp=stamp)
        by_building = action.war_base_actions.collect_all_resources.resources_by_building_ids
        by_building[building].resource_type = resources_pb2.ResourceType.Value(kind)
        by_building[building].amount = amount
        return batch.SerializeToString()

    def decisions(self):
        return [(record["uids"], record["applied"], record["refused"]) for record in self.server.records()
                if record.get("kind") == "apply"]

    @staticmethod
    def steel(enter):
        import resources_pb2
        return sum(entry.amount for entry in enter.profile.resources if entry.resource_type == resources_pb2.STEEL)

    def test_a_collect_is_applied_once_across_a_restart_and_refused_past_what_was_produced(self):
        base = self.enter().action_base_uid
        collect = self.collect(base, self.T0, 2500)
        self.assertTrue(self.server.answer(self.APPLY, collect).status)
        # Sent again to the server come back after a crash: a repeat.
        self.server.crash_and_restart()
        self.assertTrue(self.server.answer(self.APPLY, collect).status)
        self.assertEqual(self.decisions(), [([base], True, None), ([base], False, None)])

        # The enter carries the collect, and hands out a session of its own.
        enter = self.enter()
        self.assertEqual(self.steel(enter), 3000)
        plant = [building for building in enter.war_base.buildings if building.id == self.STEEL_PLANT][0]
        self.assertEqual(plant.generator_info.resource.amount, 0)
        self.assertEqual(plant.generator_info.last_mine_timestamp, self.T0)
        uid = enter.action_base_uid
        self.assertGreater(uid, base)

        # Each claim against what the plant produced since its last collect,
        # a minute of clock slack allowed.
        hour = self.T0 + 3600
        for stamp, amount, building, kind, accepted in (
                (hour, 130, self.STEEL_PLANT, "STEEL", False),    # an hour gives 120
                (hour, 122, self.STEEL_PLANT, "STEEL", True),     # 120, and the slack
                (hour + 60, 5, self.STEEL_PLANT, "OIL", False),   # not what it makes
                (hour + 60, 5, 99, "STEEL", False),               # no such building
                (hour + 99 * 3600, 1300, self.STEEL_PLANT, "STEEL", False),  # full at 1200
                (hour + 99 * 3600, 1200, self.STEEL_PLANT, "STEEL", True)):
            with self.subTest(stamp=stamp, amount=amount, building=building, kind=kind):
                answer = self.server.answer(self.APPLY, self.collect(uid, stamp, amount, building, kind))
                self.assertEqual(answer.status, accepted)
                self.assertEqual(self.decisions()[-1][2], None if accepted else "over-collect")
                uid += 1
        self.assertEqual(self.steel(self.enter()), 3000 + 122 + 1200)

        # A reset forgets them all.
        self.assertEqual(self.server.control("reset", {}), 200)
        self.assertEqual(self.server.control("scenario", {"name": "enter_base_typical.textproto"}), 200)
        enter = self.enter()
        self.assertEqual(self.steel(enter), 500)
        self.assertEqual(enter.action_base_uid, base)

    def test_a_booster_bought_in_the_session_speeds_what_a_collect_may_claim(self):
        # The bundle's accelerator adds a fifth: the plant's 120 an hour
        # become 144, 146 with the slack.
        self.assertEqual(self.server.control("time", {"server_timestamp": self.T0}), 200)
        uid = self.enter().action_base_uid
        self.assertTrue(self.server.answer(self.APPLY, self.collect(uid, self.T0, 2500)).status)
        self.server.result("proto_gs_api/inapppurchases/check_receipt_apple",
                           args=[("product_id", b"kru_booster_weekly099"), ("receipt_data", b"weekly-1")])
        hour = self.T0 + 3600
        for amount, accepted in ((150, False), (146, True)):
            with self.subTest(amount=amount):
                uid += 1
                answer = self.server.answer(self.APPLY, self.collect(uid, hour, amount))
                self.assertEqual(answer.status, accepted)
                self.assertEqual(self.decisions()[-1][2], None if accepted else "over-collect")

    def test_a_later_enter_supersedes_the_session_before_it_and_a_ping_is_never_refused(self):
        import owner_pb2
        first = self.enter().action_base_uid
        second = self.enter().action_base_uid
        self.assertGreaterEqual(second, first + 100000, "the sessions' uids overlap")
        # The first device's next action, numbered after the second enter.
        refused = self.server.answer(self.APPLY, self.collect(first, self.T0, 10))
        self.assertFalse(refused.status)
        self.assertEqual(refused.error.code, 409)
        self.assertTrue(self.server.answer(self.APPLY, self.collect(second, self.T0, 10)).status)
        # Pings of both devices carry uid 0.
        for stamp in (self.T0 + 1, self.T0 + 2):
            pings = owner_pb2.ApplyOwnerActionRequest()
            pings.actions.add(uid=0, time_stamp=stamp).uncategorized_actions.send_ping.ping_type = 1
            self.assertTrue(self.server.answer(self.APPLY, pings.SerializeToString()).status)
        self.assertEqual(self.decisions(), [([first], False, "superseded"), ([second], True, None),
                                            ([0], True, None), ([0], True, None)])


    def enters(self):
        return [record for record in self.server.records()
                if record.get("kind") == "protocol" and record["path"].endswith("/owner/enter")]

    def test_an_enter_answered_late_hands_out_its_older_session_and_only_the_later_supersedes(self):
        # The first enter is held past its client's time-out, and the player
        # enters again; the held one is answered after the second.
        self.assertEqual(self.server.control("script", {"path": "/owner/enter", "action": "hold",
                                                        "owner_answer": True}), 200)
        held = {}
        first = threading.Thread(target=lambda: held.update(enter=self.enter()))
        first.start()
        deadline = time.monotonic() + 60
        while not self.enters() and time.monotonic() < deadline:
            time.sleep(0.05)
        again = self.enter().action_base_uid
        self.assertEqual(self.server.control("release", {}), 200)
        first.join(60)
        late = held["enter"].action_base_uid
        self.assertGreaterEqual(again, late + 100000, "the later enter's session is the newer")
        # He plays on in the session of his later enter; the late answer's
        # session is the superseded one.
        self.assertTrue(self.server.answer(self.APPLY, self.collect(again, self.T0, 10)).status)
        refused = self.server.answer(self.APPLY, self.collect(late, self.T0, 10))
        self.assertEqual(refused.error.code, 409)
        self.assertEqual(self.decisions(), [([again], True, None), ([late], False, "superseded")])

    def test_sessions_that_would_pass_the_uids_end_start_over_at_its_bottom(self):
        # The owner's uids stand two before the end: no session of the
        # client's room fits past them.
        self.assertEqual(self.server.control("scenario", {"name": "uid_end.textproto", "edges": True}), 200)
        bases = [self.enter().action_base_uid for _ in range(3)]
        for base in bases:
            self.assertLessEqual(base, 0xFFFFFFFF - (1 << 20), "the client takes the session")
        self.assertEqual(bases, sorted(bases))
        self.assertGreaterEqual(bases[2], bases[1] + 100000)
        import owner_pb2

        def lock(uid):
            batch = owner_pb2.ApplyOwnerActionRequest()
            batch.actions.add(uid=uid, time_stamp=self.T0).units_actions.unit_lock.unit_id = 1
            return batch.SerializeToString()

        self.assertTrue(self.server.answer(self.APPLY, lock(bases[2])).status)
        self.assertEqual(self.server.answer(self.APPLY, lock(bases[1])).error.code, 409)
        # The server come back numbers on from where it stood.
        self.server.crash_and_restart()
        self.assertGreaterEqual(self.enter().action_base_uid, bases[2] + 100000)


class OtherPlayers(unittest.TestCase):
    """Every other player an answer shows comes as a server sends him: a
    language the game knows, a campaign place and a squad, and the power of
    that squad (squad_power, which the game's own tests hold to the game's
    numbers) as his overall power, when he owns nothing more; an alliance's
    members in that alliance; the owner's own entry with his own place."""

    # The engine's language names.
    LANGUAGES = {"english", "russian", "german", "french", "italian", "spanish", "portuguese", "japanese",
                 "korean", "chinese_simplified", "malaysian", "indonesian", "czech", "iran", "polish",
                 "thailand", "dutch", "turkish"}

    def setUp(self):
        import squad_power
        self.server = FixtureServer()
        self.addCleanup(self.server.stop)
        self.powers = squad_power.Powers()

    def choose(self, owner):
        import owner_pb2
        self.assertEqual(self.server.control("scenario", {"name": owner}), 200)
        enter = owner_pb2.OwnerEnterResponse()
        enter.ParseFromString(self.server.result("proto_gs_api/owner/enter"))
        return enter

    def assertWhole(self, profile, enter):
        if profile.account_id == enter.profile.player_info.account_id:
            self.assertEqual(profile.language, enter.profile.player_info.settings.language)
            self.assertEqual(profile.campaign_info.current_stage, enter.campaign.campaign_info.current_stage)
            self.assertEqual(profile.campaign_info.current_mission, enter.campaign.campaign_info.current_mission)
        else:
            self.assertIn(profile.language, self.LANGUAGES, profile.account_id)
            self.assertNotEqual(profile.campaign_info.current_stage, 0, profile.account_id)
            self.assertTrue(1 <= len(profile.equipped_units) <= 7, profile.account_id)
            self.assertEqual(profile.all_units_power, self.powers.profile(profile), profile.account_id)

    def test_tournament_rows_rating_arena_rivals_and_the_single_arenas_field(self):
        import alien_profile_pb2
        import owner_pb2
        import rating_arena_pb2
        import single_arena_pb2
        enter = self.choose("tournaments_running.textproto")
        rows = enter.beginner_tournament.players
        self.assertEqual(len(rows), 40)
        self.assertIn(enter.profile.player_info.account_id, [row.profile.account_id for row in rows])
        for row in rows:
            self.assertWhole(row.profile, enter)
        enter = self.choose("ra_basic.textproto")
        rating = rating_arena_pb2.GetRatingResponse()
        rating.ParseFromString(self.server.result("proto_gs_api/rating_arena/get_rating"))
        pool = rating_arena_pb2.RefreshEnemyPoolResponse()
        pool.ParseFromString(self.server.result("proto_gs_api/rating_arena/refresh_enemy_pool"))
        update = owner_pb2.PartialUpdateResponse()
        self.assertEqual(self.server.control("partial", {"name": "pu_rating_arena.textproto"}), 200)
        update.ParseFromString(self.server.result("proto_gs_api/owner/partial_update"))
        rivals = [member.enemy for member in rating.players] + list(pool.enemy_pool.enemies)
        for arena in (enter.rating_arena, update.rating_arena):
            rivals += list(arena.enemy_pool.enemies)
            rivals += [log.enemy for log in list(arena.attack_history) + list(arena.defense_history)]
        self.assertGreater(len(rivals), 70)
        for rival in rivals:
            if rival.profile.account_id != enter.profile.player_info.account_id:
                # The row shows his squad, his profile the units of it.
                self.assertEqual(rival.profile.all_units_power, self.powers.squad(rival.units, rival.profile),
                                 rival.profile.account_id)
            self.assertWhole(rival.profile, enter)
        enter = self.choose("sa_round2.textproto")
        asked = single_arena_pb2.StartSingleArenaRequest(arena_type=single_arena_pb2.COMMON_ARENA)
        started = single_arena_pb2.StartSingleArenaResponse()
        started.ParseFromString(self.server.result("proto_gs_api/single_arena_attack/start_single_arena",
                                                   asked.SerializeToString()))
        fields = list(enter.single_arena.arena_enemies) + list(started.single_arena.arena_enemies)
        self.assertEqual(len(fields), 18)
        for enemy in fields:
            self.assertEqual(enemy.all_units_power, self.powers.squad(enemy.units, alien_profile_pb2.AlienProfile()),
                             enemy.player_id)

    def test_an_alliances_members_are_in_it(self):
        import owner_pb2
        enter = self.choose("social.textproto")
        alliance = enter.player_alliance_info.alliance
        asked = owner_pb2.GetAllianceInfoRequest(internal_alliance_id=alliance.internal_alliance_id,
                                                 include_members=True)
        answer = owner_pb2.GetAllianceInfoResponse()
        answer.ParseFromString(self.server.result("proto_gs_api/owner/get_alliance_info", asked.SerializeToString()))
        self.assertEqual(len(answer.members), 3)
        for member in answer.members:
            self.assertWhole(member, enter)
            self.assertEqual(member.alliance_info.alliance.title, "Iron Wolves", member.account_id)


class BoardRows(unittest.TestCase):
    """A board's row and the profile it opens show one player: the value of
    a campaign board is the place the profile names (read as the tops popup
    reads it), that of the units' or the base's power board the profile's
    power, never less than his squad's, the player's own row stands at his
    place, and a player is the same on every board."""

    def setUp(self):
        import squad_power
        self.powers = squad_power.Powers()
        self.server = FixtureServer()
        self.addCleanup(self.server.stop)
        with open(os.path.join(ROOT, "data/configs/game/top_milestone_rewards.plist"), "rb") as f:
            self.counts = plistlib.load(f)["campaign_missions_count"]

    def shown_place(self, value):
        """The tops popup's "stage-mission" of a campaign board's value."""
        for stage in range(3, len(self.counts)):
            if value <= self.counts[stage]:
                return stage, value + 1
            value -= self.counts[stage]
        return 3, 1

    def board(self, kind):
        import owner_pb2
        answer = owner_pb2.TopInfoResponse()
        answer.ParseFromString(self.server.result(
            "proto_gs_api/owner/top_info", owner_pb2.TopInfoRequest(top_type=kind).SerializeToString()))
        return answer.top

    def test_every_row_shows_the_player_its_profile_shows(self):
        import tops_pb2
        for owner in ("enter_typical.textproto", "leaderboards.textproto", "tops.textproto"):
            self.assertEqual(self.server.control("scenario", {"name": owner}), 200)
            seen = {}
            for kind in (tops_pb2.CAMPAIGN_PROGRESS, tops_pb2.TOTAL_UNITS_POWER, tops_pb2.WAR_BASE_POWER):
                top = self.board(kind)
                self.assertTrue(top.members, (owner, kind))
                # The popup shows the row at the own place as the player's.
                if top.own_place <= len(top.members):
                    self.assertEqual(top.members[top.own_place - 1].value, top.own_value, (owner, kind))
                for member in top.members:
                    profile = member.profile_info
                    where = (owner, kind, profile.account_id)
                    if kind == tops_pb2.CAMPAIGN_PROGRESS:
                        self.assertEqual(self.shown_place(member.value), (profile.campaign_info.current_stage,
                                                                          profile.campaign_info.current_mission),
                                         where)
                    elif kind == tops_pb2.TOTAL_UNITS_POWER:
                        self.assertEqual(member.value, profile.all_units_power, where)
                    else:
                        self.assertEqual(member.value, profile.war_base_power, where)
                    self.assertNotEqual(profile.level, 0, where)
                    self.assertGreaterEqual(profile.all_units_power, self.powers.profile(profile), where)
                    player = (profile.level, profile.campaign_info.current_stage,
                              profile.campaign_info.current_mission, profile.all_units_power, profile.war_base_power)
                    self.assertEqual(seen.setdefault(profile.account_id, player), player, where)


class OwnerBases(unittest.TestCase):
    """Every owner's base, as the enter answers it, stands on the map as a
    server lays it out: the headquarters on no build place (1000), every
    other building on a place of the bundle's clusters, one a place."""

    NO_PLACE = 1000

    def setUp(self):
        self.server = FixtureServer()
        self.addCleanup(self.server.stop)

    @staticmethod
    def owners():
        folder = os.path.join(ROOT, "tests/fixtures/owner")
        for name in sorted(os.listdir(folder)):
            if not name.endswith(".textproto"):
                continue
            with open(os.path.join(folder, name)) as f:
                header = [line for line in f if line.startswith("# proto-message: ")]
            if header in ([], ["# proto-message: proto_vantor.OwnerEnterResponse\n"]):
                yield name

    def test_every_owners_buildings_stand_on_places_of_their_own(self):
        import owner_pb2
        import war_base_pb2
        with open(os.path.join(ROOT, "data/configs/game/war_base_buildings_limits.plist"), "rb") as f:
            clusters = plistlib.load(f)["available_places_by_hq"]
        places = {place for cluster in clusters.values() for place in cluster}
        for owner in self.owners():
            self.assertEqual(self.server.control("scenario", {"name": owner}), 200)
            enter = owner_pb2.OwnerEnterResponse()
            enter.ParseFromString(self.server.result("proto_gs_api/owner/enter"))
            taken = set()
            for building in enter.war_base.buildings:
                kind = war_base_pb2.BuildingType.Name(building.building_type)
                if kind == "HEADQUARTERS":
                    self.assertEqual(building.place, self.NO_PLACE, owner)
                    continue
                self.assertIn(building.place, places, (owner, kind))
                self.assertNotIn(building.place, taken, (owner, kind))
                taken.add(building.place)


class OwnerCounters(unittest.TestCase):
    """Every owner's enter numbers what the client makes (units, commanders,
    equipment, medals) from past every id of the kind it holds or names, as
    a server does: a counter at 0 leaves the client unable to make any."""

    def test_every_owners_counters_lie_past_the_ids_it_holds(self):
        import owner_pb2
        server = FixtureServer()
        self.addCleanup(server.stop)
        for owner in OwnerBases.owners():
            self.assertEqual(server.control("scenario", {"name": owner}), 200)
            enter = owner_pb2.OwnerEnterResponse()
            enter.ParseFromString(server.result("proto_gs_api/owner/enter"))
            profile = enter.profile
            units = profile.units.units
            pieces = profile.inventory.equipments.equipments
            medals = profile.inventory.medals.medals
            for kind, base, ids in (
                    ("units", profile.units.base_uid, [unit.unit_id for unit in units] +
                     [piece.on_unit_id for piece in pieces] + [medal.on_unit_id for medal in medals]),
                    ("commanders", profile.commanders.base_uid, [c.commander_id for c in profile.commanders.commanders]),
                    ("equipment", profile.inventory.equipments.base_uid, [piece.equipment_id for piece in pieces] +
                     [uid for unit in units for uid in unit.dressed_equipment_ids]),
                    ("medals", profile.inventory.medals.base_uid, [medal.medal_id for medal in medals])):
                self.assertGreater(base, max(ids, default=0), (owner, kind))


class IdleQuestsRenewal(unittest.TestCase):
    """The idle quests' partial update at a cycle's end brings the owner's
    list anew, none away and none taken, renewed again at the next day's
    start, beside the safe the game loads them with; an owner without idle
    quests gets none."""

    DAY = 86400

    def renewal(self, server, owner, now):
        import features_pb2
        import owner_pb2
        self.assertEqual(server.control("scenario", {"name": owner}), 200)
        self.assertEqual(server.control("time", {"server_timestamp": now}), 200)
        asked = owner_pb2.PartialUpdateRequest(features=[features_pb2.IDLE_QUESTS])
        update = owner_pb2.PartialUpdateResponse()
        update.ParseFromString(server.result("proto_gs_api/owner/partial_update", asked.SerializeToString()))
        return update

    def test_the_owners_quests_come_anew_until_the_next_day(self):
        import owner_pb2
        import rewards_pb2
        from google.protobuf import text_format
        server = FixtureServer()
        self.addCleanup(server.stop)
        with open(os.path.join(ROOT, "tests/fixtures/owner/enter_base_typical.textproto")) as f:
            owner = text_format.Parse(f.read(), owner_pb2.OwnerEnterResponse())
        renewed_at = owner.idle_quests.update_at
        update = self.renewal(server, "enter_base_typical.textproto", renewed_at + 100)
        self.assertEqual(update.idle_quests.update_at, renewed_at + self.DAY)
        self.assertEqual([quest.quest_id for quest in update.idle_quests.idle_quests],
                         [quest.quest_id for quest in owner.idle_quests.idle_quests])
        for quest in update.idle_quests.idle_quests:
            self.assertEqual((quest.finish_timestamp, list(quest.unit_ids), quest.reward.is_collected),
                             (0, [], False))
        self.assertIn(rewards_pb2.IDLE_QUESTS_VIP_SAFE, [safe.vip_safe_type for safe in update.vip_safes])

        update = self.renewal(server, "enter_minimal.textproto", renewed_at + 100)
        self.assertFalse(update.HasField("idle_quests"))


class BoosterReceipts(unittest.TestCase):
    """A booster's good receipt starts the accelerator for the product's
    period from the server's now, in the later enters; checked again it
    starts nothing new."""

    def test_a_weekly_booster_runs_a_week_from_its_receipt(self):
        import owner_pb2
        server = FixtureServer()
        self.addCleanup(server.stop)
        self.assertEqual(server.control("scenario", {"name": "enter_base_typical.textproto"}), 200)
        self.assertEqual(server.control("time", {"server_timestamp": 1767750000}), 200)
        path = "proto_gs_api/inapppurchases/check_receipt_apple"
        receipt = [("product_id", b"kru_booster_weekly099"), ("receipt_data", b"weekly-1")]
        server.result(path, args=receipt)
        enter = owner_pb2.OwnerEnterResponse()
        enter.ParseFromString(server.result("proto_gs_api/owner/enter"))
        self.assertEqual((enter.profile.accelerator.product_id, enter.profile.accelerator.expiry_timestamp,
                          enter.profile.accelerator.is_canceled),
                         ("kru_booster_weekly099", 1767750000 + 7 * 86400, False))
        self.assertEqual(server.control("time", {"server_timestamp": 1767760000}), 200)
        server.result(path, args=receipt)
        enter.ParseFromString(server.result("proto_gs_api/owner/enter"))
        self.assertEqual(enter.profile.accelerator.expiry_timestamp, 1767750000 + 7 * 86400)


class Leaderboards(unittest.TestCase):
    """A board the tops popup shows has the bundle's milestones (its rewards
    popup would be a title over an empty frame without them), and the
    server's answer for it lists them."""

    CONFIG = os.path.join(ROOT, "data", "configs", "game", "top_milestone_rewards.plist")

    def setUp(self):
        self.server = FixtureServer()
        self.addCleanup(self.server.stop)

    def test_every_shown_board_answers_its_milestones_reached_by_the_players_above_them(self):
        import owner_pb2
        import tops_pb2
        with open(self.CONFIG, "rb") as f:
            config = plistlib.load(f)
        self.assertEqual(self.server.control("scenario", {"name": "enter_typical.textproto"}), 200)
        boards = [kind for kind in tops_pb2.TopType.values() if kind != tops_pb2.TOP_TYPE_NOT_SET]
        shown = [kind for kind in boards if tops_pb2.TopType.Name(kind).lower() not in config["disabled_tops"]]
        self.assertEqual(len(shown), len(boards) - 1)
        for kind in shown:
            name = tops_pb2.TopType.Name(kind).lower()
            values = sorted(int(value) for value in config["tops"].get(name, {}))
            self.assertTrue(values, name)
            answer = owner_pb2.TopInfoResponse()
            answer.ParseFromString(self.server.result(
                "proto_gs_api/owner/top_info", owner_pb2.TopInfoRequest(top_type=kind).SerializeToString()))
            self.assertEqual([milestone.value for milestone in answer.top.milestones], values, name)
            for milestone in answer.top.milestones:
                above = [member.profile_info.account_id for member in answer.top.members
                         if member.value >= milestone.value][:5]
                self.assertEqual([member.alien_profile.account_id for member in milestone.members], above, name)
                self.assertFalse(milestone.is_collected, name)
        # The lowest milestone of a power board is one the rivals reached.
        self.assertTrue(answer.top.milestones[0].members)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--python-modules", required=True)
    args, rest = parser.parse_known_args()
    MODULES["dir"] = os.path.abspath(args.python_modules)
    sys.path[:0] = [MODULES["dir"], os.path.dirname(os.path.abspath(__file__))]
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
