#!/usr/bin/python3
"""Loopback fixture game server for integration tests and the run command.

HTTPS on 127.0.0.1 (TLS 1.3 only) with a throwaway CA made by openssl, one a
UTC day that the day's starts share. It parses and checks the request
envelope and its signature, answers the engine's paths, serves files with
byte ranges, takes scripted faults and records every request as one JSON
line. Test infrastructure, never product.

Run with Debian's /usr/bin/python3 (the one that sees python3-protobuf):

    gs_fixture.py --work-dir DIR --python-modules DIR [--certs-cache DIR]
                  [--port-file FILE] [--port N] [--base-path /] [--files DIR]
                  [--owner-dir DIR] [--content-dir DIR] [--restart]

The Python modules are protoc's of the engine's gs_protocol.proto and the
game's schemas, made by the build (target tolmar_fixture_server_py). The
certificates the start serves with are linked into WORK/certs (ca.pem,
unknown_ca.pem, server.pem, server.key).

With an owner folder it answers the owner enter with the scenario's
OwnerEnterResponse (a text-format file of that folder,
"enter_typical.textproto" until another is chosen), the partial update with
another file of that folder ("partial_update.textproto" until another is
chosen), the agreements list with "gdpr_list.textproto" and their acceptance
with an empty success. The shop's paths answer with their empty (or default)
messages; the server keeps the purchase each seller started last, a good
receipt for its product grants it once per transaction, and every later owner
enter shows that offer with one purchase fewer. The rating arena's rating
answers fifty members around the scenario owner's points, with the owner at
his place, or outside the list when his place is past fifty. The alliances'
recommended list is the owner folder's "alliances.textproto", a search the
alliances of it whose title holds the text or whose external id it is, and
an alliance's info the owner's own with "<owner>_members.textproto" or a
listed alliance with as many members as it counts. The saved
formations the enter carries change with the formation actions of apply
batches until a reset, its tutorial step with the steps they complete,
and its campaign place with the campaign battles they win (the scenario
and that step outlive a --restart of the server); saved replays are kept
by id and their bodies served.
Equipment summons and random sets answer one rare piece per item asked for,
unit summons one new common unit per unit asked for (at least one),
and an apply batch that applies more equipment sets of a type than the owner
state holds is declined whole.

The signing key comes from the environment (GS_FIXTURE_SIGNING_KEY), never from
the command line.

Control endpoints, outside the client's paths:
    POST /__ctl/script  {"path": suffix or "*", "count": n (-1 forever),
                         "action": "reply" | "drop" | "status" | "bad_envelope"
                                   | "hold",
                         "delay": seconds, ...}             queue a fault
                        (a "reply" or "hold" with "owner_answer": true answers as
                         the server would, after its delay or release)
                        (a "reply" may carry "result_plist": JSON written in
                         the engine's property-list form)
                        ("status" takes "headers": {name: value}; a protocol
                         answer with "cut_after": n sends n bytes of its body)
    POST /__ctl/release                                      answer every held request
    POST /__ctl/reset                                        drop scripts and records
    POST /__ctl/time    {"server_timestamp": n or null}      fix the server clock
    POST /__ctl/configs {"name": base64 bytes, ...}          configs the check serves
    POST /__ctl/scenario {"name": file of the owner folder}  the owner enter's answer
    POST /__ctl/enter_configs {"name": base64 bytes, ...}    game configs every owner enter
                         carries besides its file's, compressed as the server sends them
    POST /__ctl/formations {"name": file of the owner folder} the saved formations it carries
    POST /__ctl/partial {"name": file of the owner folder}   the partial update's answer
    POST /__ctl/content {"entries": [{"name", "type", "url", "size", "state"}, ...],
                         "info": text (optional)}           the content check's answer
    POST /__ctl/offer_content {"names": [archive of the content folder, without ".zip"]}
                         the content check offers those archives (all by default), served
                         from the files folder
    Files under /files/ take scripts too: "ignore_range": true answers 200,
    "cut_after": n cuts the body after n bytes, "throttle": n sends n bytes a second,
    "no_content_length": true ends the body by closing the connection.
    GET  /__ctl/log                                          the records, JSON lines
"""

import argparse
import base64
import errno
import hashlib
import http.server
import itertools
import json
import os
import socket
import ssl
import sys
import threading
import time
import urllib.parse

PROTOCOL_MARK = "proto_gs_api/"
CTL_PREFIX = "/__ctl/"
FILES_PREFIX = "/files/"


# --- set-up: certificates -----------------------------------------------------------
# openssl costs most of a start, and tests start the server some hundreds of
# times a run: one set of certificates per UTC day serves every start of that
# day. A set is made valid for two days, so one made on a day outlives every
# start of that day by at least a day, and a start never serves one expired.
# The modules only making a set needs are imported where it is made, so a
# start that finds the day's set never loads them.

CERT_FILES = ("ca.pem", "unknown_ca.pem", "server.pem", "server.key")


def openssl(*args):
    import subprocess
    subprocess.run(["openssl", *args], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def make_ca(certs, name, subject):
    openssl("req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes",
            "-keyout", os.path.join(certs, name + ".key"), "-out", os.path.join(certs, name + ".pem"),
            "-days", "2", "-subj", subject,
            "-addext", "basicConstraints=critical,CA:TRUE",
            "-addext", "keyUsage=critical,keyCertSign,cRLSign")


def make_certificates(certs):
    """ca.pem signs server.pem (127.0.0.1 and localhost); unknown_ca.pem signs nothing."""
    make_ca(certs, "ca", "/CN=Fixture Test CA")
    make_ca(certs, "unknown_ca", "/CN=Unrelated Test CA")
    key, csr = os.path.join(certs, "server.key"), os.path.join(certs, "server.csr")
    ext = os.path.join(certs, "server.ext")
    with open(ext, "w") as f:
        f.write("subjectAltName=IP:127.0.0.1,DNS:localhost\n"
                "basicConstraints=critical,CA:FALSE\n"
                "keyUsage=critical,digitalSignature\n"
                "extendedKeyUsage=serverAuth\n")
    openssl("req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes",
            "-keyout", key, "-out", csr, "-subj", "/CN=127.0.0.1")
    openssl("x509", "-req", "-in", csr, "-CA", os.path.join(certs, "ca.pem"),
            "-CAkey", os.path.join(certs, "ca.key"), "-CAcreateserial", "-days", "2",
            "-extfile", ext, "-out", os.path.join(certs, "server.pem"))


def todays_certificates(cache):
    """The folder of today's set under cache, made first if there is none.

    Concurrent starts may each make one: each makes it in a folder of its own
    and renames it into place, and one that finds the place taken uses the set
    already there. Whoever makes the day's set removes the sets older than
    yesterday's (a start of just before midnight may still be loading
    yesterday's) and folders left by starts killed while making one."""
    day = time.strftime("%Y%m%d", time.gmtime())
    certs = os.path.join(cache, day)
    if os.path.isdir(certs):
        return certs
    import shutil
    import tempfile
    os.makedirs(cache, exist_ok=True)
    making = tempfile.mkdtemp(prefix="making-", dir=cache)
    make_certificates(making)
    try:
        os.rename(making, certs)
    except OSError:
        # Another start's set took the place first.
        shutil.rmtree(making, ignore_errors=True)
        if not os.path.isdir(certs):
            raise
        return certs
    yesterday = time.strftime("%Y%m%d", time.gmtime(time.time() - 86400))
    for name in os.listdir(cache):
        path = os.path.join(cache, name)
        if name.startswith("making-"):
            stale = time.time() - os.path.getmtime(path) > 3600
        else:
            stale = name.isdigit() and name < yesterday
        if stale:
            shutil.rmtree(path, ignore_errors=True)
    return certs


def link_certificates(certs, into):
    """The set's CAs and server pair, linked into the work folder (copied
    across file systems) over what a former start left there, so a test keeps
    its files when the set is removed."""
    os.makedirs(into, exist_ok=True)
    for name in CERT_FILES:
        try:
            os.remove(os.path.join(into, name))
        except FileNotFoundError:
            pass
        try:
            os.link(os.path.join(certs, name), os.path.join(into, name))
        except OSError as error:
            if error.errno != errno.EXDEV:
                raise
            import shutil
            shutil.copyfile(os.path.join(certs, name), os.path.join(into, name))


# --- property lists in the engine's own XML form ------------------------------------
# The engine's reader wants <data> on one line and strings verbatim, which
# plistlib does not write.

def plist_xml(value):
    def element(v):
        if isinstance(v, bool):
            return "<true/>" if v else "<false/>"
        if isinstance(v, int):
            return "<integer>%d</integer>" % v
        if isinstance(v, float):
            return "<real>%r</real>" % v
        if isinstance(v, bytes):
            return "<data>%s</data>" % base64.b64encode(v).decode()
        if isinstance(v, dict):
            return "<dict>" + "".join("<key>%s</key>%s" % (k, element(x)) for k, x in v.items()) + "</dict>"
        if isinstance(v, list):
            return "<array>" + "".join(element(x) for x in v) + "</array>"
        return "<string>%s</string>" % v
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0">\n' + element(value)
            + "\n</plist>\n").encode()


# --- shared state ---------------------------------------------------------------------

class State:
    def __init__(self, work_dir, signing_key, base_path, files_dir, restart):
        self.lock = threading.Lock()
        self.log_path = os.path.join(work_dir, "requests.jsonl")
        self.signing_key = signing_key
        self.base_path = base_path
        self.files_dir = files_dir
        self.scripts = []
        self.server_timestamp = None
        self.seq = 0
        # A restart keeps the records and goes on numbering them.
        if restart and os.path.isfile(self.log_path):
            with open(self.log_path) as f:
                self.seq = sum(1 for _ in f)
        else:
            open(self.log_path, "w").close()

    def record(self, entry):
        with self.lock:
            self.seq += 1
            entry["seq"] = self.seq
            with open(self.log_path, "a") as f:
                f.write(json.dumps(entry) + "\n")

    def take_script(self, path):
        """The first queued fault whose path matches, its count used up by one."""
        with self.lock:
            for script in self.scripts:
                pattern = script.get("path", "*")
                if pattern == "*" or path.endswith(pattern):
                    count = script.get("count", 1)
                    if count > 0:
                        script["count"] = count - 1
                        if script["count"] == 0:
                            self.scripts.remove(script)
                    return script
        return None

    def now(self):
        with self.lock:
            return int(time.time()) if self.server_timestamp is None else self.server_timestamp

    def reset(self):
        with self.lock:
            self.scripts.clear()
            self.server_timestamp = None
            open(self.log_path, "w").close()


class Holds:
    """Requests whose answer waits for POST /__ctl/release, so a test can keep
    one in flight for as long as it needs without timed delays."""

    # A waiter gives up after this, so no thread outlives a forgotten release.
    LIMIT_SECONDS = 120

    def __init__(self):
        self.condition = threading.Condition()
        self.releases = 0

    def wait(self):
        with self.condition:
            seen = self.releases
            self.condition.wait_for(lambda: self.releases != seen, timeout=self.LIMIT_SECONDS)

    def release(self):
        with self.condition:
            self.releases += 1
            self.condition.notify_all()


HOLDS = Holds()


def signed_path(base_path, path):
    """The part of the URL the client signed: the path after the base path."""
    if path.startswith(base_path):
        rel = path[len(base_path):]
        return rel if rel.startswith("/") else "/" + rel
    return path


def expected_signature(key, url_part, request):
    info = request.client_info
    text = url_part + "ios" + info.account.id + info.device.device_id.id + key
    return hashlib.md5(text.encode("utf-8", "surrogateescape")).hexdigest()


def client_info_dict(info):
    from google.protobuf import json_format
    return json_format.MessageToDict(info, preserving_proto_field_name=True)


# --- engine paths with answers of their own -----------------------------------------

def answer_generate(request):
    return plist_xml({"id": "fixture-" + hashlib.md5(request.client_info.device.device_id.id.encode())
                      .hexdigest()[:16], "existEarlier": False})


# Configs the check answers with, name -> bytes, set through POST /__ctl/configs.
SERVED_CONFIGS = {}
SERVED_CONFIGS_LOCK = threading.Lock()


def set_served_configs(data):
    """{"name": base64 bytes, ...} replaces the served configs; {} clears them."""
    with SERVED_CONFIGS_LOCK:
        SERVED_CONFIGS.clear()
        SERVED_CONFIGS.update({name: base64.b64decode(value) for name, value in data.items()})


def answer_check_configs(request):
    """Every served config whose bytes' MD5 differs from the hash the client sent,
    as a data entry; the engine's reader wants the keys in ascending order."""
    sent = {a.key: a.value.decode("utf-8", "replace") for a in request.args}
    with SERVED_CONFIGS_LOCK:
        changed = {name: data for name, data in SERVED_CONFIGS.items()
                   if name in sent and hashlib.md5(data).hexdigest() != sent[name]}
    return plist_xml(dict(sorted(changed.items())))


# The content check's answer, set through POST /__ctl/content.
SERVED_CONTENT = {"entries": []}
SERVED_CONTENT_LOCK = threading.Lock()


def set_served_content(data):
    with SERVED_CONTENT_LOCK:
        SERVED_CONTENT.clear()
        SERVED_CONTENT.update({"entries": list(data.get("entries", []))})
        if "info" in data:
            SERVED_CONTENT["info"] = data["info"]


# The folder of downloadable archives the server may offer (--content-dir).
CONTENT_DIR = {"path": None}


def offer_content(data, files_dir):
    """Offers archives of the content folder as the content check's entries,
    as a deployment serves its downloads: "names" (every archive of the
    folder by default), each a plain name without ".zip", copied into the
    served files. False, offering nothing new, for an unknown name or a
    server without the folder or the files."""
    folder = CONTENT_DIR["path"]
    if not folder or not files_dir:
        return False
    names = data.get("names")
    if names is None:
        names = sorted(name[:-len(".zip")] for name in os.listdir(folder) if name.endswith(".zip"))
    if not isinstance(names, list) or not all(
            isinstance(name, str) and name and "/" not in name and not name.startswith(".")
            and os.path.isfile(os.path.join(folder, name + ".zip")) for name in names):
        return False
    os.makedirs(files_dir, exist_ok=True)
    entries = []
    for name in names:
        with open(os.path.join(folder, name + ".zip"), "rb") as f:
            data = f.read()
        with open(os.path.join(files_dir, name + ".zip"), "wb") as f:
            f.write(data)
        entries.append({"name": name, "type": "archive", "url": "files/%s.zip" % name, "size": len(data),
                        "state": "v1"})
    set_served_content({"entries": entries})
    return True


def answer_check_content(request):
    """The scripted entries, each a dictionary under a key of its own whose
    ascending order is the entries' order, with "info" when set."""
    with SERVED_CONTENT_LOCK:
        answer = {"c%04d" % i: entry for i, entry in enumerate(SERVED_CONTENT["entries"])}
        if "info" in SERVED_CONTENT:
            answer["info"] = SERVED_CONTENT["info"]
    return plist_xml(dict(sorted(answer.items())))


def answer_service_check(request):
    """A service account bound to no game account yet."""
    return plist_xml({"status": "not_exists", "new_account_id": ""})


def answer_service_connect(request):
    return plist_xml({"result": "success_connect"})


def answer_check_receipt(request):
    """A receipt the store signed: its transaction; an empty one is declined."""
    args = {a.key: a.value for a in request.args}
    receipt = args.get("receipt_data", b"")
    if not receipt:
        return None
    return plist_xml({"transaction_id": "fixture-tx-" + hashlib.md5(receipt).hexdigest()[:12],
                      "is_sandbox": True, "price_usd": 0.99})


ENGINE_ANSWERS = {
    "credentials/init/generate": answer_generate,
    "configs/check_updates": answer_check_configs,
    "static_content/check_updates": answer_check_content,
    "credentials/apple_gc/check": answer_service_check,
    "credentials/apple_gc/connect": answer_service_connect,
    "credentials/facebook/check": answer_service_check,
    "credentials/facebook/connect": answer_service_connect,
    "inapppurchases/check_receipt_apple": answer_check_receipt,
}


# --- owner state from text-format files ------------------------------------------------

class OwnerScenario:
    """The owner folder and the file the owner enter answers with."""

    DEFAULT = "enter_typical.textproto"
    PARTIAL = "partial_update.textproto"
    GDPR_LIST = "gdpr_list.textproto"

    def __init__(self, owner_dir):
        self.owner_dir = owner_dir
        self.lock = threading.Lock()
        self.enter = self.DEFAULT
        self.partial = self.PARTIAL
        self.configs = {}

    def is_owner_file(self, name):
        """A plain file name of the owner folder; anything else is refused."""
        return bool(name) and "/" not in name and not name.startswith(".") and bool(self.owner_dir) \
            and os.path.isfile(os.path.join(self.owner_dir, name))

    def choose(self, name):
        if not self.is_owner_file(name):
            return False
        with self.lock:
            self.enter = name
        return True

    def choose_partial(self, name):
        if not self.is_owner_file(name):
            return False
        with self.lock:
            self.partial = name
        return True

    def reset(self):
        with self.lock:
            self.enter = self.DEFAULT
            self.partial = self.PARTIAL
            self.configs = {}

    def set_configs(self, data):
        """{"name": base64 bytes, ...} replaces the configs added to every enter."""
        with self.lock:
            self.configs = {name: base64.b64decode(value) for name, value in data.items()}

    def message(self, name, message_type):
        from google.protobuf import text_format
        with open(os.path.join(self.owner_dir, name)) as f:
            return text_format.Parse(f.read(), message_type()).SerializeToString()

    def answer_enter(self, request):
        import owner_pb2
        from google.protobuf import text_format
        import gzip
        with self.lock:
            name = self.enter
            configs = dict(self.configs)
        with open(os.path.join(self.owner_dir, name)) as f:
            enter = text_format.Parse(f.read(), owner_pb2.OwnerEnterResponse())
        for config, data in sorted(configs.items()):
            enter.configs.add(name=config, plist_tolmar_data=gzip.compress(data, mtime=0),
                              hash_md5=hashlib.md5(data).hexdigest(), is_gzip=True)
        FORMATIONS.fill(enter)
        TUTORIAL.fill(enter)
        CAMPAIGN.fill(enter.campaign)
        return enter.SerializeToString()

    def answer_partial_update(self, request):
        import owner_pb2
        from google.protobuf import text_format
        with self.lock:
            name = self.partial
        with open(os.path.join(self.owner_dir, name)) as f:
            update = text_format.Parse(f.read(), owner_pb2.PartialUpdateResponse())
        if update.HasField("campaign"):
            CAMPAIGN.fill(update.campaign)
        return update.SerializeToString()

    def answer_gdpr_list(self, request):
        import gdpr_pb2
        return self.message(self.GDPR_LIST, gdpr_pb2.GdprListResponse)

    @staticmethod
    def answer_gdpr_accept(request):
        import gdpr_pb2
        return gdpr_pb2.GdprAgreementAcceptResponse().SerializeToString()


SCENARIO = OwnerScenario(None)


class Formations:
    """The player's saved formations as the server keeps them: the owner
    enter's own until a formation file of the owner folder is chosen or an
    apply batch changes them (a save takes the next id); the next enter shows
    them. A reset or another scenario goes back to the enter's own."""

    def __init__(self):
        self.lock = threading.Lock()
        self.saved = None

    def reset(self):
        with self.lock:
            self.saved = None

    def choose(self, name):
        """A SavedFormations text file of the owner folder; anything else is refused."""
        import attack_pb2
        from google.protobuf import text_format
        if not name or "/" in name or name.startswith(".") or not SCENARIO.owner_dir \
                or not os.path.isfile(os.path.join(SCENARIO.owner_dir, name)):
            return False
        with open(os.path.join(SCENARIO.owner_dir, name)) as f:
            saved = text_format.Parse(f.read(), attack_pb2.SavedFormations())
        with self.lock:
            self.saved = saved
        return True

    def fill(self, enter):
        with self.lock:
            if self.saved is not None:
                enter.formations.CopyFrom(self.saved)

    def apply(self, request):
        import attack_pb2
        import owner_pb2
        batch = owner_pb2.ApplyOwnerActionRequest()
        batch.ParseFromString(request.serialized_message)
        changes = [a.formation_actions for a in batch.actions
                   if a.WhichOneof("action_category") == "formation_actions"]
        if not changes:
            return
        enter = owner_pb2.OwnerEnterResponse()
        enter.ParseFromString(SCENARIO.answer_enter(None))
        with self.lock:
            if self.saved is None:
                self.saved = attack_pb2.SavedFormations()
                self.saved.CopyFrom(enter.formations)
            # Ids run from 1 (0 is "none") and past every listed one.
            listed = [f.formation_id + 1 for f in self.saved.formations]
            self.saved.base_uid = max([self.saved.base_uid, 1] + listed)
            for change in changes:
                if change.WhichOneof("action") == "save_formation":
                    saved = self.saved.formations.add(formation_id=self.saved.base_uid)
                    saved.formation.CopyFrom(change.save_formation.formation)
                    self.saved.base_uid += 1
                elif change.WhichOneof("action") == "delete_formation":
                    kept = [f for f in self.saved.formations if f.formation_id != change.delete_formation.formation_id]
                    del self.saved.formations[:]
                    self.saved.formations.extend(kept)


FORMATIONS = Formations()


class TutorialSteps:
    """The tutorial progress the server keeps: the owner enter's own until an
    apply batch completes a step or skips the tutorial, which the next enters
    carry, as the game reports each lesson it ends. A reset or another
    scenario goes back to the enter's own."""

    def __init__(self):
        self.lock = threading.Lock()
        self.step = None
        self.skipped = False

    def reset(self):
        with self.lock:
            self.step = None
            self.skipped = False

    def apply(self, batch):
        for action in batch.actions:
            if action.WhichOneof("action_category") != "tutorial_actions":
                continue
            kind = action.tutorial_actions.WhichOneof("action")
            with self.lock:
                if kind == "complete_tutorial_step":
                    self.step = action.tutorial_actions.complete_tutorial_step.step
                elif kind == "skip_tutorial":
                    self.skipped = True

    def snapshot(self):
        with self.lock:
            return {"step": self.step, "skipped": self.skipped}

    def restore(self, saved):
        with self.lock:
            self.step = saved.get("step")
            self.skipped = bool(saved.get("skipped", False))

    def fill(self, enter):
        with self.lock:
            if self.step is not None:
                enter.tutorial.campaign_tutorial.step = self.step
            if self.skipped:
                enter.tutorial.campaign_tutorial.is_complete = True


TUTORIAL = TutorialSteps()


class OwnerProgress:
    """What the server still knows of its owner when it comes back after a
    crash (--restart): the scenario its enter answers with and the tutorial
    progress of the apply batches, written to WORK/owner_progress.json at
    each change."""

    FILE = "owner_progress.json"

    def __init__(self):
        self.lock = threading.Lock()
        self.path = None

    def start(self, work_dir, restart):
        self.path = os.path.join(work_dir, self.FILE)
        if restart and os.path.isfile(self.path):
            with open(self.path) as f:
                saved = json.load(f)
            SCENARIO.choose(saved.get("scenario", ""))
            TUTORIAL.restore(saved.get("tutorial", {}))
        self.save()

    def save(self):
        if not self.path:
            return
        with SCENARIO.lock:
            scenario = SCENARIO.enter
        with self.lock:
            tmp = self.path + ".tmp"
            with open(tmp, "w") as f:
                json.dump({"scenario": scenario, "tutorial": TUTORIAL.snapshot()}, f)
            os.replace(tmp, self.path)


PROGRESS = OwnerProgress()


class CampaignPlace:
    """The campaign's place the server keeps: the owner enter's own until an
    apply batch finishes a campaign battle won, which moves it on to the next
    mission as the game does, and from the last mission the enter lists to
    the next stage's first; the next enters and partial updates carry it. The
    tutorial's battles are campaign battles. A reset or another scenario goes
    back to the enter's own."""

    def __init__(self):
        self.lock = threading.Lock()
        self.place = None

    def reset(self):
        with self.lock:
            self.place = None

    @staticmethod
    def wins(batch):
        import attack_pb2
        return sum(1 for action in batch.actions
                   if action.WhichOneof("action_category") == "campaign_actions"
                   and action.campaign_actions.WhichOneof("action") == "campaign_attack_finish"
                   and action.campaign_actions.campaign_attack_finish.result == attack_pb2.WIN)

    def apply(self, batch):
        wins = self.wins(batch)
        if not wins:
            return
        import owner_pb2
        enter = owner_pb2.OwnerEnterResponse()
        enter.ParseFromString(SCENARIO.answer_enter(None))
        missions = len(enter.campaign.missions)
        with self.lock:
            stage, mission = self.place or (enter.campaign.campaign_info.current_stage,
                                            enter.campaign.campaign_info.current_mission)
            for _ in range(wins):
                if mission >= missions:
                    stage, mission = stage + 1, 1
                else:
                    mission += 1
            self.place = (stage, mission)

    def fill(self, campaign):
        with self.lock:
            if self.place is not None:
                campaign.campaign_info.current_stage, campaign.campaign_info.current_mission = self.place


CAMPAIGN = CampaignPlace()


class Replays:
    """Saved replay bodies by id, served back to whoever asks."""

    def __init__(self):
        self.lock = threading.Lock()
        self.bodies = {}

    def reset(self):
        with self.lock:
            self.bodies.clear()

    def save(self, request):
        import replays_pb2
        saved = replays_pb2.SaveReplayRequest()
        saved.ParseFromString(request.serialized_message)
        with self.lock:
            self.bodies[saved.replay_info.replay_id] = saved.replay_body
        return replays_pb2.SaveReplayResponse().SerializeToString()

    def body(self, request):
        import replays_pb2
        asked = replays_pb2.GetReplayBodyRequest()
        asked.ParseFromString(request.serialized_message)
        with self.lock:
            body = self.bodies.get(asked.replay_id, b"")
        return replays_pb2.GetReplayBodyResponse(replay_body=body).SerializeToString()


REPLAYS = Replays()


def answer_apply_actions(request):
    import owner_pb2
    batch = owner_pb2.ApplyOwnerActionRequest()
    batch.ParseFromString(request.serialized_message)
    if not SETS.accept(batch):
        return None
    FORMATIONS.apply(request)
    TUTORIAL.apply(batch)
    CAMPAIGN.apply(batch)
    PROGRESS.save()
    return owner_pb2.ApplyOwnerActionResponse().SerializeToString()


def answer_collect_ad_set_main_prize(request):
    """The main prize of the scenario's ad set: no items, and the set again
    from its start (every milestone neither collected nor scheduled)."""
    import owner_pb2
    enter = owner_pb2.OwnerEnterResponse()
    enter.ParseFromString(SCENARIO.answer_enter(None))
    answer = owner_pb2.CollectAdSetVideoMainPrizeResponse()
    answer.new_ad_set.video_ids.extend(enter.videos.ad_set_video.video_ids)
    for _ in enter.videos.ad_set_video.milestones:
        answer.new_ad_set.milestones.add()
    return answer.SerializeToString()


def owner_answers():
    if not SCENARIO.owner_dir:
        return {}
    return {"/owner/enter": lambda request: SAFES.apply_to_enter(SHOP.apply_to_enter(SCENARIO.answer_enter(request))),
            "/owner/partial_update": SCENARIO.answer_partial_update,
            "/owner/apply_actions": answer_apply_actions,
            "/owner/collect_ad_set_video_main_prize": answer_collect_ad_set_main_prize,
            "/replays/save_replay": REPLAYS.save, "/replays/get_replay_body": REPLAYS.body,
            "/gdpr/get_gdpr_agreements": SCENARIO.answer_gdpr_list,
            "/gdpr/accept_gdpr_agreements": SCENARIO.answer_gdpr_accept}


# --- the shop: purchases started, their receipts granted once --------------------------

# Each shop path: its proto module, and the answer's message (None for the
# start and cancel steps, whose answers are empty).
SHOP_PATHS = {
    "/offers/start_buy_offer": ("offers_pb2", "StartBuyOfferRequest", "StartBuyOfferResponse"),
    "/offers/cancel_buy_offer": ("offers_pb2", "CancelBuyOfferRequest", "CancelBuyOfferResponse"),
    "/personal_offers/start_buy_personal_offer":
        ("personal_offers_pb2", "StartBuyPersonalOfferRequest", "StartBuyPersonalOfferResponse"),
    "/personal_offers/cancel_buy_personal_offer":
        ("personal_offers_pb2", "CancelBuyPersonalOfferRequest", "CancelBuyPersonalOfferResponse"),
    "/personal_offers/get_personal_offers": ("personal_offers_pb2", None, "GetPersonalOffersResponse"),
    "/chain_offers/start_buy_chain_offer":
        ("chain_offers_pb2", "StartBuyChainOfferRequest", "StartBuyChainOfferResponse"),
    "/chain_offers/cancel_buy_chain_offer":
        ("chain_offers_pb2", "CancelBuyChainOfferRequest", "CancelBuyChainOfferResponse"),
    "/dollar_shops/start_buy_slot": ("dollar_shops_pb2", "StartBuyDollarSlotRequest", "StartBuyDollarSlotResponse"),
    "/dollar_shops/cancel_buy_slot":
        ("dollar_shops_pb2", "CancelBuyDollarSlotRequest", "CancelBuyDollarSlotResponse"),
    "/shop/refresh_shop_slots": ("shop_pb2", None, "Shop"),
    "/shop/get_shops": ("shop_pb2", None, "Shops"),
}


class ShopLedger:
    """The purchase each seller started last (its path's folder: offers,
    personal_offers, chain_offers, dollar_shops), kept until cancelled or
    granted; a good receipt grants the started purchase of its product once per
    transaction, and every later owner enter shows the granted offer with one
    purchase fewer."""

    def __init__(self):
        self.lock = threading.Lock()
        self.reset()

    def reset(self):
        with self.lock:
            self.started = {}
            self.transactions = set()
            self.granted = []

    def answer(self, suffix, request):
        module_name, request_name, answer_name = SHOP_PATHS[suffix]
        module = __import__(module_name)
        seller, step = suffix.strip("/").split("/", 1)
        if request_name:
            message = getattr(module, request_name)()
            message.ParseFromString(request.serialized_message)
            uid = getattr(message, "offer_id", "") or getattr(message, "slot_id", "")
            with self.lock:
                if step.startswith("start"):
                    self.started[seller] = (uid, message.purchase_product_id)
                elif self.started.get(seller, ("",))[0] == uid:
                    del self.started[seller]
        return getattr(module, answer_name)().SerializeToString()

    def grant(self, product_id, transaction_id):
        with self.lock:
            if transaction_id in self.transactions:
                return
            self.transactions.add(transaction_id)
            for seller, (uid, product) in list(self.started.items()):
                if product == product_id:
                    del self.started[seller]
                    self.granted.append(uid)
                    return

    def apply_to_enter(self, answer):
        import owner_pb2
        with self.lock:
            granted = list(self.granted)
        if not granted:
            return answer
        owner = owner_pb2.OwnerEnterResponse()
        owner.ParseFromString(answer)
        for offer in owner.offers.offers:
            offer.available_count = max(0, offer.available_count - granted.count(offer.offer_id))
        return owner.SerializeToString()


SHOP = ShopLedger()


def shop_answers():
    return {suffix: (lambda request, suffix=suffix: SHOP.answer(suffix, request)) for suffix in SHOP_PATHS}


def answer_shop_receipt(request):
    """The store's check: a good receipt grants what was started for its product."""
    answer = answer_check_receipt(request)
    if answer is not None:
        args = {a.key: a.value for a in request.args}
        SHOP.grant(args.get("product_id", b"").decode(),
                   "fixture-tx-" + hashlib.md5(args.get("receipt_data", b"")).hexdigest()[:12])
    return answer


ENGINE_ANSWERS["inapppurchases/check_receipt_apple"] = answer_shop_receipt


# --- the resources logic: amplifier summons and random emblem sets ----------------------

# The four faction emblems in the protocol's numbering (client kind + 1).
FACTION_EMBLEMS = (199, 200, 201, 202)


def answer_summon_amplifiers(request):
    """One emblem of the first faction per amplifier asked for."""
    import summon_pb2
    asked = summon_pb2.SummonRequest()
    asked.ParseFromString(request.serialized_message)
    answer = summon_pb2.SummonAmplifiersResponse()
    for _ in range(asked.count):
        answer.resources.add(resource_type=FACTION_EMBLEMS[0], amount=1)
    return answer.SerializeToString()


def answer_open_random_faction_emblem_set(request):
    """One emblem per set opened, the factions in turn."""
    import owner_pb2
    asked = owner_pb2.OpenRandomFactionEmblemSetRequest()
    asked.ParseFromString(request.serialized_message)
    answer = owner_pb2.OpenRandomFactionEmblemSetResponse()
    for index in range(asked.resource.amount):
        answer.emblems.add(resource_type=FACTION_EMBLEMS[index % len(FACTION_EMBLEMS)], amount=1)
    return answer.SerializeToString()


RESOURCES_ANSWERS = {
    "/summon/summon_amplifiers": answer_summon_amplifiers,
    "/owner/open_random_faction_emblem_set": answer_open_random_faction_emblem_set,
}


# --- equipment: summons, random sets and the sets applied ---------------------------------

def fixture_equipment(index):
    """The index-th piece the fixture hands out: the twelve equipment types in
    turn, rare (protocol tier 3), the four factions in turn, grade 0."""
    import owner_pb2
    return owner_pb2.EquipmentInfo(equip_type=1 + index % 12, tier=3, grade=0, faction=1 + index % 4)


def answer_summon_equipments(request):
    """One piece per summon asked for, whatever the payment."""
    import summon_pb2
    asked = summon_pb2.SummonRequest()
    asked.ParseFromString(request.serialized_message)
    answer = summon_pb2.SummonEquipmentsResponse()
    for index in range(asked.count):
        answer.equipments.add().CopyFrom(fixture_equipment(index))
    return answer.SerializeToString()


def answer_open_random_equipment_set(request):
    """One piece per random set opened."""
    import owner_pb2
    asked = owner_pb2.OpenRandomEquipmentSetRequest()
    asked.ParseFromString(request.serialized_message)
    answer = owner_pb2.OpenRandomEquipmentSetResponse()
    for index in range(asked.resource.amount):
        answer.equipment.add().CopyFrom(fixture_equipment(index))
    return answer.SerializeToString()


RESOURCES_ANSWERS["/summon/summon_equipments"] = answer_summon_equipments
RESOURCES_ANSWERS["/owner/open_random_equipment_set"] = answer_open_random_equipment_set


# --- units: the summons of the recruitment screen -------------------------------------------

# Summoned units get ids above any a fixture owner holds, one after another.
SUMMONED_UNIT_TYPES = ("T_34", "PANZER_IV", "KV_1", "SU_76")
SUMMONED_UNIT_IDS = itertools.count(5001)


def answer_summon_units(request):
    """One common level-1 unit per unit asked for (at least one), the types in turn."""
    import owner_pb2
    import units_pb2
    asked = owner_pb2.SummonUnitsRequest()
    asked.ParseFromString(request.serialized_message)
    answer = owner_pb2.SummonUnitsResponse()
    for index in range(max(1, asked.count)):
        unit = answer.units.add(unit_id=next(SUMMONED_UNIT_IDS))
        unit.unit_info.unit_type = units_pb2.UnitType.Value(SUMMONED_UNIT_TYPES[index % len(SUMMONED_UNIT_TYPES)])
        unit.unit_info.unit_tier = units_pb2.COMMON_UNIT
        unit.unit_info.level = 1
    return answer.SerializeToString()


for _path in ("summon_free", "summon_units_by_gold", "summon_units_by_folders", "summon_units_by_faction_folders",
              "summon_units_by_points", "summon_units_by_offer"):
    RESOURCES_ANSWERS["/owner/" + _path] = answer_summon_units


class SetLedger:
    """The equipment sets applied since the owner state was chosen, by
    protocol resource type. The client picks the piece's faction itself, so
    the server must hold it to the sets the owner state gave: a batch that
    applies more sets of a type than the state holds is refused whole."""

    def __init__(self):
        self.lock = threading.Lock()
        self.applied = {}

    def reset(self):
        with self.lock:
            self.applied = {}

    @staticmethod
    def applied_sets(batch):
        return [action.equipment_actions.apply_equipment_set for action in batch.actions
                if action.WhichOneof("action_category") == "equipment_actions"
                and action.equipment_actions.WhichOneof("action") == "apply_equipment_set"]

    def accept(self, batch):
        sets = self.applied_sets(batch)
        if not sets:
            return True
        import owner_pb2
        enter = owner_pb2.OwnerEnterResponse()
        enter.ParseFromString(SCENARIO.answer_enter(None))
        held = {}
        for resource in enter.profile.resources:
            held[resource.resource_type] = held.get(resource.resource_type, 0) + resource.amount
        with self.lock:
            applied = dict(self.applied)
            for applied_set in sets:
                applied[applied_set.resource_type] = applied.get(applied_set.resource_type, 0) + 1
                if applied[applied_set.resource_type] > held.get(applied_set.resource_type, 0):
                    return False
            self.applied = applied
        return True


SETS = SetLedger()


def equipment_set_records(path, request):
    """The sets an apply batch applies ("equipment_sets"), decoded; None for
    other paths or a batch that does not parse."""
    if not path.endswith("/owner/apply_actions") or not SCENARIO.owner_dir:
        return None
    import owner_pb2
    batch = owner_pb2.ApplyOwnerActionRequest()
    try:
        batch.ParseFromString(request.serialized_message)
    except Exception:
        return None
    return {"equipment_sets": [{"resource_type": int(applied.resource_type), "equip_type": int(applied.equip_type),
                                "faction": int(applied.faction)} for applied in SetLedger.applied_sets(batch)]}


# --- the VIP safes: a started purchase opened once by its receipt ----------------------

class SafeLedger:
    """Safe types whose purchase started, in order, and those a receipt of a
    safe product ("kru_safe" or a discounted one) opened, once per
    transaction; the next owner states carry them open."""

    def __init__(self):
        self.lock = threading.Lock()
        self.reset()

    def reset(self):
        self.started = []
        self.opened = set()
        self.transactions = set()

    def start(self, request):
        import owner_pb2
        asked = owner_pb2.StartBuyVipSafeRequest()
        asked.ParseFromString(request.serialized_message)
        with self.lock:
            self.started.append(asked.vip_safe_type)
        return b""

    def grant(self, product_id, transaction_id):
        with self.lock:
            if not product_id.startswith("kru_safe") or transaction_id in self.transactions or not self.started:
                return
            self.transactions.add(transaction_id)
            self.opened.add(self.started.pop(0))

    def apply_to_enter(self, answer):
        import owner_pb2
        with self.lock:
            opened = set(self.opened)
        if not opened:
            return answer
        owner = owner_pb2.OwnerEnterResponse()
        owner.ParseFromString(answer)
        for safe in owner.vip_safes:
            if safe.vip_safe_type in opened:
                safe.is_open = True
        return owner.SerializeToString()


SAFES = SafeLedger()


def answer_safe_receipt(request):
    """The shop's check, and a good receipt of a safe product opens the safe."""
    answer = answer_shop_receipt(request)
    if answer is not None:
        args = {a.key: a.value for a in request.args}
        SAFES.grant(args.get("product_id", b"").decode(),
                    "fixture-tx-" + hashlib.md5(args.get("receipt_data", b"")).hexdigest()[:12])
    return answer


ENGINE_ANSWERS["inapppurchases/check_receipt_apple"] = answer_safe_receipt
RESOURCES_ANSWERS["/owner/start_buy_vip_safe"] = SAFES.start


# --- the spies: the next wave is the chosen owner state's ---------------------------------

def answer_get_spies(request):
    """The spies of the owner state the enter answers with, as the next wave."""
    import owner_pb2
    enter = owner_pb2.OwnerEnterResponse()
    enter.ParseFromString(SCENARIO.answer_enter(request))
    return enter.spies.SerializeToString()


RESOURCES_ANSWERS["/spies/get_spies"] = answer_get_spies


# --- quests: a new round of the owner state's daily and weekly quests ----------------

# The server's state once it runs, for answers that read its clock.
SERVER_STATE = []

# Each restarting list's period, by its field in Quests.
QUEST_PERIODS = {"daily_quests": 86400, "weekly_quests": 7 * 86400}


def answer_get_quests(request):
    """The lists asked for, as the owner state holds them, begun anew: every
    counter back at 0, ending a period after the server's now; with the
    state's VIP safes."""
    import owner_pb2
    import quests_pb2
    asked = owner_pb2.GetQuestsRequest()
    asked.ParseFromString(request.serialized_message)
    enter = owner_pb2.OwnerEnterResponse()
    enter.ParseFromString(SCENARIO.answer_enter(None))
    answer = owner_pb2.GetQuestsResponse()
    answer.vip_safes.extend(enter.vip_safes)
    names = {quests_pb2.DAILY_QUESTS: "daily_quests", quests_pb2.WEEKLY_QUESTS: "weekly_quests"}
    now = SERVER_STATE[0].now()
    for kind in asked.aggregator_types:
        name = names.get(kind)
        if not name:
            continue
        round_ = getattr(answer.quests, name)
        round_.CopyFrom(getattr(enter.quests, name))
        for quest in round_.quests:
            quest.counter = 0
        period = QUEST_PERIODS[name]
        round_.update_at = (now // period + 1) * period
    return answer.SerializeToString()


RESOURCES_ANSWERS["/owner/get_quests"] = answer_get_quests


# --- tops and event ratings: the owner and some rivals of the owner folder -----------

RIVAL_NAMES = ("Wolf", "Falcon", "Badger", "Heron", "Otter")
ALIEN_PROFILE = "alien_profile.textproto"


def rivals():
    """The folder's other player under five names, strongest first, each a
    few hundred points behind the one before."""
    import alien_profile_pb2
    from google.protobuf import text_format
    with open(os.path.join(SCENARIO.owner_dir, ALIEN_PROFILE)) as f:
        template = text_format.Parse(f.read(), alien_profile_pb2.AlienProfile())
    found = []
    for index, name in enumerate(RIVAL_NAMES):
        profile = alien_profile_pb2.AlienProfile()
        profile.CopyFrom(template)
        profile.account_id = "%s-%d" % (template.account_id, index + 1)
        profile.name = name
        found.append((profile, 2500 - 400 * index))
    return found


def owner_as_alien(enter):
    """The owner as others see it; a state without a player names it plainly."""
    import alien_profile_pb2
    info = enter.profile.player_info
    return alien_profile_pb2.AlienProfile(account_id=info.account_id or "owner", name=info.name or "Commander",
                                          level=enter.profile.player_level.level)


def scenario_enter():
    import owner_pb2
    enter = owner_pb2.OwnerEnterResponse()
    enter.ParseFromString(SCENARIO.answer_enter(None))
    return enter


def answer_top_info(request):
    """The asked top: the owner's own answer of that kind when the owner
    folder holds one (top_info/<owner>_<kind>.textproto), else the rivals,
    then the owner sixth with a score below theirs."""
    import owner_pb2
    asked = owner_pb2.TopInfoRequest()
    asked.ParseFromString(request.serialized_message)
    with SCENARIO.lock:
        owner = SCENARIO.enter
    own = os.path.join("top_info", "%s_%d.textproto" % (os.path.splitext(owner)[0], asked.top_type))
    if SCENARIO.owner_dir and os.path.isfile(os.path.join(SCENARIO.owner_dir, own)):
        return SCENARIO.message(own, owner_pb2.TopInfoResponse)
    answer = owner_pb2.TopInfoResponse()
    answer.top.top_type = asked.top_type
    for profile, value in rivals():
        answer.top.members.add(value=value, profile_info=profile)
    answer.top.own_place = len(RIVAL_NAMES) + 1
    answer.top.own_value = 300
    answer.top.own_yesterday_place = len(RIVAL_NAMES) + 2
    return answer.SerializeToString()


def rating_answer(answer, own_points, enter):
    """The owner among the rivals by points, places from 1."""
    members = [(profile, points, False) for profile, points in rivals()] + [(owner_as_alien(enter), own_points, True)]
    members.sort(key=lambda member: -member[1])
    for place, (profile, points, own) in enumerate(members, 1):
        answer.players.add(profile=profile, points=points, place=place)
        if own:
            answer.player.CopyFrom(answer.players[-1])
    return answer.SerializeToString()


RATING_ARENA_MEMBERS = 50


def answer_rating_arena_rating(request):
    """Fifty members of the owner's league, points falling by ten a place from
    the owner's points plus ten times his place; the owner is the member at his
    place when it is among the fifty, else he stands outside the list."""
    import rating_arena_pb2
    enter = scenario_enter()
    arena = enter.rating_arena
    own_place = arena.rating_place
    top_points = arena.league_points + 10 * own_place
    answer = rating_arena_pb2.GetRatingResponse()
    for place in range(1, RATING_ARENA_MEMBERS + 1):
        member = answer.players.add(place=place)
        if place == own_place:
            member.enemy.profile.CopyFrom(owner_as_alien(enter))
            member.enemy.league_points = arena.league_points
        else:
            member.enemy.profile.account_id = "ra-member-%d" % place
            member.enemy.profile.name = "Member %d" % place
            member.enemy.profile.level = 10 + place % 20
            member.enemy.league_points = max(top_points - 10 * place, 0)
        member.points = member.enemy.league_points
    answer.player.enemy.profile.CopyFrom(owner_as_alien(enter))
    answer.player.enemy.league_points = arena.league_points
    answer.player.points = arena.league_points
    answer.player.place = own_place
    return answer.SerializeToString()


def answer_activity_event_rating(request):
    import activity_event_pb2
    enter = scenario_enter()
    return rating_answer(activity_event_pb2.GetActivityEventRatingResponse(), enter.activity_event.points, enter)


def answer_activity_event_summon_rating(request):
    import activity_event_summon_pb2
    enter = scenario_enter()
    return rating_answer(activity_event_summon_pb2.GetActivityEventSummonRatingResponse(),
                         enter.activity_event_summon.activity_event_summon.points, enter)


def answer_activity_event_quests(request):
    """The event's quests as the owner state holds them."""
    import activity_event_pb2
    answer = activity_event_pb2.GetActivityEventQuestsResponse()
    answer.quests.CopyFrom(scenario_enter().activity_event.quests)
    return answer.SerializeToString()


def answer_alliances_rating(request):
    """The war rating of the owner's instance from the owner folder's
    <owner>_war_rating.textproto, ranked by war points, then power, as the
    server ranks it; no alliances when the owner has no such file."""
    import alliance_pb2
    with SCENARIO.lock:
        owner = SCENARIO.enter
    name = "%s_war_rating.textproto" % os.path.splitext(owner)[0]
    answer = alliance_pb2.GetAllianceRatingResponse()
    if SCENARIO.is_owner_file(name):
        answer.ParseFromString(SCENARIO.message(name, alliance_pb2.GetAllianceRatingResponse))
    ranked = sorted(answer.alliances, key=lambda alliance: (-alliance.war_points, -alliance.power))
    result = alliance_pb2.GetAllianceRatingResponse()
    result.alliances.extend(ranked)
    return result.SerializeToString()


RESOURCES_ANSWERS.update({
    "/owner/top_info": answer_top_info,
    "/rating_arena/get_rating": answer_rating_arena_rating,
    "/alliances/get_rating": answer_alliances_rating,
    "/activity_event/get_rating": answer_activity_event_rating,
    "/activity_event/get_activity_event_quests": answer_activity_event_quests,
    "/activity_event_summon/get_activity_event_summon_rating": answer_activity_event_summon_rating,
})


# --- alliances: the owner's own alliance and the alliances of the owner folder ------------

ALLIANCES = "alliances.textproto"
# The members the fixture gives an alliance of the alliances file, at most.
LISTED_MEMBERS = 50


def listed_alliances():
    """The alliances of the owner folder's alliances file, in its order."""
    import alliance_pb2
    from google.protobuf import text_format
    with open(os.path.join(SCENARIO.owner_dir, ALLIANCES)) as f:
        return list(text_format.Parse(f.read(), alliance_pb2.GetRecommendedAlliancesResponse()).alliances)


def answer_recommended_alliances(request):
    """Every alliance of the alliances file."""
    import alliance_pb2
    return alliance_pb2.GetRecommendedAlliancesResponse(alliances=listed_alliances()).SerializeToString()


def answer_search_alliance(request):
    """The listed alliances whose title holds the text, case ignored, or
    whose external id is the text."""
    import alliance_pb2
    asked = alliance_pb2.SearchAllianceRequest()
    asked.ParseFromString(request.serialized_message)
    text = asked.alliance_title_or_external_id
    found = [alliance for alliance in listed_alliances()
             if text.casefold() in alliance.title.casefold() or alliance.external_alliance_id == text]
    return alliance_pb2.SearchAllianceResponse(alliances=found).SerializeToString()


def answer_alliance_info(request):
    """The owner's own alliance with the members of <owner>_members.textproto
    (its alliance record over the enter's), a listed alliance with as many
    members as it counts (the first its leader), or an empty answer for an
    alliance the server does not know."""
    import alliance_pb2
    import owner_pb2
    asked = owner_pb2.GetAllianceInfoRequest()
    asked.ParseFromString(request.serialized_message)
    alliance_id = asked.internal_alliance_id
    with SCENARIO.lock:
        owner = SCENARIO.enter
    own_members = "%s_members.textproto" % os.path.splitext(owner)[0]
    if SCENARIO.is_owner_file(own_members):
        answer = owner_pb2.GetAllianceInfoResponse()
        answer.ParseFromString(SCENARIO.message(own_members, owner_pb2.GetAllianceInfoResponse))
        if answer.alliance.internal_alliance_id == alliance_id:
            own = scenario_enter().player_alliance_info.alliance
            if own.internal_alliance_id == alliance_id:
                record = alliance_pb2.Alliance()
                record.CopyFrom(own)
                record.MergeFrom(answer.alliance)
                answer.alliance.CopyFrom(record)
            return answer.SerializeToString()
    answer = owner_pb2.GetAllianceInfoResponse()
    for alliance in listed_alliances():
        if alliance.internal_alliance_id != alliance_id:
            continue
        answer.alliance.CopyFrom(alliance)
        now = SERVER_STATE[0].now()
        for index in range(min(alliance.member_count, LISTED_MEMBERS)):
            account = "%s-member-%d" % (alliance_id, index + 1)
            member = answer.members.add(account_id=account, name="Member %d" % (index + 1), level=10 + index % 20,
                                        update_timestamp=now - 600 * index)
            member.alliance_info.account_id = account
            member.alliance_info.joined_at = now - 86400 + index
            member.alliance_info.member_type = alliance_pb2.LEADER if index == 0 else alliance_pb2.REGULAR_MEMBER
    return answer.SerializeToString()


RESOURCES_ANSWERS.update({
    "/alliances/get_recommended_alliances": answer_recommended_alliances,
    "/alliances/search_alliance": answer_search_alliance,
    "/owner/get_alliance_info": answer_alliance_info,
})

# --- alliances: creating one ----------------------------------------------------------

# Titles other alliances hold: creating one of them brings back no alliance.
TAKEN_ALLIANCE_TITLES = ("Iron Wolves", "Steel Legion")


def answer_create_alliance(request):
    """A new open alliance of the asked title led by the owner, or no
    alliance when the title is taken (in any letter case) or the owner
    already belongs to one."""
    import alliance_pb2
    asked = alliance_pb2.CreateAllianceRequest()
    asked.ParseFromString(request.serialized_message)
    enter = scenario_enter()
    answer = alliance_pb2.CreateAllianceResponse()
    taken = asked.title.casefold() in (title.casefold() for title in TAKEN_ALLIANCE_TITLES)
    if taken or enter.player_alliance_info.HasField("alliance"):
        return answer.SerializeToString()
    created = answer.alliance
    created.internal_alliance_id = "created-" + asked.title
    created.external_alliance_id = "NEW" + str(len(asked.title))
    created.title = asked.title
    created.join_type = asked.join_type
    created.required_power_for_join = asked.required_power_for_join
    created.member_count = 1
    created.country = enter.profile.player_info.country
    return answer.SerializeToString()


RESOURCES_ANSWERS["/alliances/create_alliance"] = answer_create_alliance


# --- owner actions as the server reads them ----------------------------------------------

def owner_action_names(path, request):
    """The actions of an apply batch as "category.action", in order; None
    for any other path or a batch that does not parse."""
    if not path.endswith("/owner/apply_actions") or not SCENARIO.owner_dir:
        return None
    import owner_pb2
    batch = owner_pb2.ApplyOwnerActionRequest()
    try:
        batch.ParseFromString(request.serialized_message)
    except Exception:
        return None
    names = []
    for action in batch.actions:
        category = action.WhichOneof("action_category")
        if not category:
            continue
        inner = getattr(action, category)
        oneofs = inner.DESCRIPTOR.oneofs
        names.append(category + "." + ((inner.WhichOneof(oneofs[0].name) if oneofs else None) or ""))
    return names


# --- videos: what was started and watched, each watched video claimed once -----------

VIDEO_ACTIONS = ("start_video", "watch_video", "save_video_revenue", "claim_tapjoy_offerwall_reward")


class VideoLedger:
    """The watched videos the server has credited, unique by type and id: a
    watch_video action or an owner enter's watched_videos entry repeating one
    is recorded with new false and credits nothing."""

    def __init__(self):
        self.lock = threading.Lock()
        self.claimed = set()

    def reset(self):
        with self.lock:
            self.claimed.clear()

    def claim(self, watch):
        key = (int(watch.video_type), watch.video_id)
        with self.lock:
            if key in self.claimed:
                return False
            self.claimed.add(key)
            return True


VIDEOS = VideoLedger()


def video_entry(watch):
    from google.protobuf import text_format
    return {"video_type": int(watch.video_type), "video_id": watch.video_id,
            "fields": text_format.MessageToString(watch, as_one_line=True)}


def shop_action_records(path, request):
    """The decoded shop actions of an apply batch (shop_records); None for
    other paths or a batch that does not parse."""
    if not SCENARIO.owner_dir or not path.endswith("/owner/apply_actions"):
        return None
    import owner_pb2
    import shop_records
    batch = owner_pb2.ApplyOwnerActionRequest()
    try:
        batch.ParseFromString(request.serialized_message)
    except Exception:
        return None
    return shop_records.shop_records(batch)


def video_records(path, request):
    """The video actions of an apply batch ("video_actions") or the watched
    videos an owner enter carries ("watched_videos"), decoded, each watch
    with whether the ledger credited it; None for other paths or a message
    that does not parse."""
    if not SCENARIO.owner_dir:
        return None
    import owner_pb2
    try:
        if path.endswith("/owner/enter"):
            enter = owner_pb2.OwnerEnterRequest()
            enter.ParseFromString(request.serialized_message)
            return {"watched_videos": [dict(video_entry(w), new=VIDEOS.claim(w)) for w in enter.watched_videos]}
        if not path.endswith("/owner/apply_actions"):
            return None
        batch = owner_pb2.ApplyOwnerActionRequest()
        batch.ParseFromString(request.serialized_message)
    except Exception:
        return None
    from google.protobuf import text_format
    actions = []
    for action in batch.actions:
        if action.WhichOneof("action_category") != "uncategorized_actions":
            continue
        inner = action.uncategorized_actions
        name = inner.WhichOneof("action")
        if name not in VIDEO_ACTIONS:
            continue
        message = getattr(inner, name)
        if name in ("start_video", "watch_video"):
            entry = dict(video_entry(message), action=name)
            if name == "watch_video":
                entry["new"] = VIDEOS.claim(message)
        else:
            entry = {"action": name, "fields": text_format.MessageToString(message, as_one_line=True)}
        actions.append(entry)
    return {"video_actions": actions}


# --- the HTTP handler -------------------------------------------------------------------

class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    # Headers and body go out in separate writes; without this each answer
    # waits for the client's delayed acknowledgement.
    disable_nagle_algorithm = True
    server_version = "fixture"
    sys_version = ""

    def log_message(self, fmt, *args):  # the records are the log
        pass

    @property
    def state(self):
        return self.server.state

    def read_body(self):
        length = int(self.headers.get("Content-Length") or 0)
        return self.rfile.read(length) if length else b""

    def headers_dict(self):
        return {k.lower(): v for k, v in self.headers.items()}

    def send(self, status, body, content_type="application/octet-stream", extra=(), close=False):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        for name, value in extra:
            self.send_header(name, value)
        if close:
            self.send_header("Connection", "close")
            self.close_connection = True
        else:
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def drop(self):
        """Close the connection with no answer at all."""
        self.close_connection = True
        try:
            self.connection.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass

    # Faults that replace the answer; answers True when one was applied.
    def apply_fault(self, script):
        action = script.get("action", "reply")
        if action == "drop":
            self.drop()
        elif action == "status":
            self.send(script.get("status", 500), script.get("body", "").encode(), "text/plain",
                      list(script.get("headers", {}).items()))
        elif action == "bad_envelope":
            self.send(200, b"\x0a\xff\xff not an envelope")
        else:
            return False
        return True

    def do_POST(self):
        path = urllib.parse.urlsplit(self.path).path
        body = self.read_body()
        if path.startswith(CTL_PREFIX):
            return self.control(path, body)
        if PROTOCOL_MARK not in path:
            self.record_plain(path, len(body))
            return self.send(404, b"unknown path", "text/plain")
        self.protocol(path, body)

    def do_GET(self):
        path = urllib.parse.urlsplit(self.path).path
        if path == CTL_PREFIX + "log":
            with open(self.state.log_path, "rb") as f:
                return self.send(200, f.read(), "application/x-ndjson")
        if path == CTL_PREFIX + "ping":
            return self.send(200, b"ok", "text/plain")
        if path.startswith(FILES_PREFIX):
            return self.serve_file(path)
        self.record_plain(path, 0)
        self.send(404, b"unknown path", "text/plain")

    do_HEAD = do_GET

    def record_plain(self, path, body_size, **extra):
        self.state.record({"kind": "other", "method": self.command, "path": path,
                           "headers": self.headers_dict(), "body_size": body_size, **extra})

    def control(self, path, body):
        data = json.loads(body or b"{}")
        name = path[len(CTL_PREFIX):]
        if name == "release":
            HOLDS.release()
            return self.send(200, b"ok", "text/plain")
        if name == "script":
            with self.state.lock:
                self.state.scripts.append(data)
        elif name == "reset":
            self.state.reset()
            SCENARIO.reset()
            SHOP.reset()
            FORMATIONS.reset()
            TUTORIAL.reset()
            CAMPAIGN.reset()
            PROGRESS.save()
            REPLAYS.reset()
            SAFES.reset()
            VIDEOS.reset()
            SETS.reset()
        elif name == "scenario":
            if not SCENARIO.choose(data.get("name", "")):
                return self.send(400, b"unknown scenario", "text/plain")
            FORMATIONS.reset()
            TUTORIAL.reset()
            CAMPAIGN.reset()
            PROGRESS.save()
            SETS.reset()
        elif name == "formations":
            if not FORMATIONS.choose(data.get("name", "")):
                return self.send(400, b"unknown formations", "text/plain")
        elif name == "partial":
            if not SCENARIO.choose_partial(data.get("name", "")):
                return self.send(400, b"unknown partial update", "text/plain")
        elif name == "time":
            with self.state.lock:
                self.state.server_timestamp = data.get("server_timestamp")
        elif name == "configs":
            set_served_configs(data)
        elif name == "enter_configs":
            SCENARIO.set_configs(data)
        elif name == "content":
            set_served_content(data)
        elif name == "offer_content":
            if not offer_content(data, self.state.files_dir):
                return self.send(400, b"unknown content", "text/plain")
        else:
            return self.send(404, b"unknown control", "text/plain")
        self.send(200, b"ok", "text/plain")

    def protocol(self, path, body):
        import gs_protocol_pb2 as gs
        entry = {"kind": "protocol", "method": "POST", "path": path, "headers": self.headers_dict(),
                 "body_size": len(body)}
        request = gs.Request()
        try:
            request.ParseFromString(body)
            parsed = request.IsInitialized()
        except Exception:
            parsed = False
        entry["envelope_ok"] = parsed
        if not parsed:
            entry["body_b64"] = base64.b64encode(body).decode()
            self.state.record(entry)
            return self.send(400, b"bad envelope", "text/plain")

        expected = expected_signature(self.state.signing_key, signed_path(self.state.base_path, path), request)
        entry.update({
            "signature": request.signature,
            "signature_ok": request.signature == expected,
            "args": [{"key": a.key, "value_b64": base64.b64encode(a.value).decode(),
                      "has_int_value": a.HasField("int_value")} for a in request.args],
            "has_message": request.HasField("serialized_message"),
            "message_b64": base64.b64encode(request.serialized_message).decode(),
            "client_info": client_info_dict(request.client_info),
        })
        script = self.state.take_script(path)
        entry["fault"] = script.get("action", "reply") if script else None
        actions = owner_action_names(path, request)
        if actions is not None:
            entry["owner_actions"] = actions
        videos = video_records(path, request)
        if videos is not None:
            entry.update(videos)
        shop = shop_action_records(path, request)
        if shop is not None:
            entry.update(shop)
        sets = equipment_set_records(path, request)
        if sets is not None:
            entry.update(sets)
        self.state.record(entry)

        if script and script.get("delay"):
            time.sleep(float(script["delay"]))
        if script and script.get("action") == "hold":
            HOLDS.wait()
        if script and self.apply_fault(script):
            return

        response = gs.Response(client_ip=self.client_address[0],
                               server_timestamp=int(script.get("server_timestamp", self.state.now())
                                                    if script else self.state.now()),
                               status=True)
        if not entry["signature_ok"]:
            response.status = False
            response.signature_is_valid = False
            response.error.code, response.error.title, response.error.msg = 403, "Error", "Invalid signature"
        elif script and not script.get("owner_answer"):
            self.fill_scripted(response, script)
        else:
            suffix = path.split(PROTOCOL_MARK, 1)[1]
            answer = ENGINE_ANSWERS.get(suffix) or owner_answers().get("/" + suffix.lstrip("/")) \
                or shop_answers().get("/" + suffix.lstrip("/")) \
                or RESOURCES_ANSWERS.get("/" + suffix.lstrip("/"))
            result = answer(request) if answer else b""
            if result is None:
                response.status = False
                response.error.code, response.error.title, response.error.msg = 282206, "Error", "Declined"
            elif result:
                response.result = result
        if script and script.get("cut_after") is not None:
            return self.send_body(response.SerializeToString(), script.get("http_status", 200), script)
        self.send(script.get("http_status", 200) if script else 200, response.SerializeToString(),
                  close=bool(script and script.get("no_content_length")))

    @staticmethod
    def fill_scripted(response, script):
        response.status = script.get("status", True)
        if "result_b64" in script:
            response.result = base64.b64decode(script["result_b64"])
        if "result_text" in script:
            response.result = script["result_text"].encode()
        if "result_plist" in script:
            response.result = plist_xml(script["result_plist"])
        if "result_size" in script:
            response.result = bytes(i % 251 for i in range(script["result_size"]))
        error = script.get("error")
        if error:
            response.error.code = error.get("code", 0)
            response.error.title = error.get("title", "")
            response.error.msg = error.get("msg", "")
            if "trace" in error:
                response.error.trace = error["trace"]

    def serve_file(self, path):
        name = urllib.parse.unquote(path[len(FILES_PREFIX):])
        script = self.state.take_script(path)
        range_header = self.headers.get("Range")
        self.record_plain(path, 0, range=range_header, fault=script.get("action") if script else None)
        if script and script.get("delay"):
            time.sleep(float(script["delay"]))
        if script and self.apply_fault(script):
            return
        safe = name and "/" not in name and not name.startswith(".")
        file_path = os.path.join(self.state.files_dir or "", name)
        if not (safe and self.state.files_dir and os.path.isfile(file_path)):
            return self.send(404, b"<html><body>Not found</body></html>", "text/html")
        with open(file_path, "rb") as f:
            data = f.read()
        if range_header and not (script and script.get("ignore_range")):
            return self.send_range(data, range_header, script)
        self.send_body(data, 200, script)

    def send_range(self, data, header, script):
        unit, _, byte_range = header.partition("=")
        first, _, last = byte_range.partition("-")
        try:
            start = int(first)
            end = int(last) if last else len(data) - 1
        except ValueError:
            return self.send(400, b"bad range", "text/plain")
        if unit.strip() != "bytes" or start >= len(data) or end < start:
            return self.send(416, b"", "text/plain", [("Content-Range", "bytes */%d" % len(data))])
        end = min(end, len(data) - 1)
        self.send_body(data[start:end + 1], 206, script,
                       [("Content-Range", "bytes %d-%d/%d" % (start, end, len(data)))])

    def send_body(self, data, status, script, extra=()):
        cut = script.get("cut_after") if script else None
        throttle = script.get("throttle") if script else None
        if cut is None and not throttle:
            return self.send(status, data, extra=extra, close=bool(script and script.get("no_content_length")))
        # Announce the whole body, send part of it (slowly when throttled),
        # then cut the connection when asked.
        self.send_response(status)
        self.send_header("Content-Type", "application/octet-stream")
        for name, value in extra:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        body = data if cut is None else data[:int(cut)]
        if throttle:
            chunk = max(1, int(throttle) // 10)
            for offset in range(0, len(body), chunk):
                self.wfile.write(body[offset:offset + chunk])
                self.wfile.flush()
                time.sleep(0.1)
        else:
            self.wfile.write(body)
            self.wfile.flush()
        if cut is not None:
            self.drop()


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True
    # Clients open many connections at once (a concurrent queue's first
    # batch); a short accept queue drops their handshakes, which then wait
    # out a retransmission second each.
    request_queue_size = 128

    def __init__(self, address, state, context):
        super().__init__(address, Handler)
        self.state = state
        self.context = context

    def finish_request(self, request, client_address):
        # The handshake runs on the connection's own thread, so a client that
        # never finishes one cannot stall the listener.
        try:
            tls = self.context.wrap_socket(request, server_side=True)
        except (ssl.SSLError, OSError):
            return
        try:
            self.RequestHandlerClass(tls, client_address, self)
        except (ssl.SSLError, ConnectionError, OSError):
            pass

    def handle_error(self, request, client_address):
        pass


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--work-dir", required=True)
    parser.add_argument("--python-modules", required=True,
                        help="the protoc-generated Python modules of the engine's and the game's schemas")
    parser.add_argument("--certs-cache",
                        help="the certificate sets starts share, one a UTC day (default: WORK/cert-sets)")
    parser.add_argument("--port-file")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--base-path", default="/")
    parser.add_argument("--files")
    parser.add_argument("--owner-dir", help="text-format owner states the owner answers come from")
    parser.add_argument("--content-dir", help="downloadable archives the offer_content control offers")
    parser.add_argument("--restart", action="store_true",
                        help="the same server come back: keep WORK's certificates, request log, "
                             "owner scenario and tutorial progress")
    args = parser.parse_args()

    os.makedirs(args.work_dir, exist_ok=True)
    sys.path.insert(0, args.python_modules)
    if args.owner_dir:
        SCENARIO.owner_dir = args.owner_dir
    CONTENT_DIR["path"] = args.content_dir
    certs = os.path.join(args.work_dir, "certs")
    # A restart serves the certificates its clients already trust, whatever
    # day it is.
    if not (args.restart and all(os.path.isfile(os.path.join(certs, name)) for name in CERT_FILES)):
        link_certificates(todays_certificates(args.certs_cache or os.path.join(args.work_dir, "cert-sets")), certs)

    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.minimum_version = ssl.TLSVersion.TLSv1_3
    context.load_cert_chain(os.path.join(certs, "server.pem"), os.path.join(certs, "server.key"))

    state = State(args.work_dir, os.environ.get("GS_FIXTURE_SIGNING_KEY", ""), args.base_path, args.files,
                  args.restart)
    SERVER_STATE.append(state)
    PROGRESS.start(args.work_dir, args.restart)
    server = Server(("127.0.0.1", args.port), state, context)
    port = server.server_address[1]
    if args.port_file:
        tmp = args.port_file + ".tmp"
        with open(tmp, "w") as f:
            f.write("%d\n" % port)
        os.replace(tmp, args.port_file)
    print("fixture server on https://127.0.0.1:%d%s" % (port, args.base_path), flush=True)
    try:
        server.serve_forever(poll_interval=0.05)
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
