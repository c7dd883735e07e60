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
his place, or outside the list when his place is past fifty. A started single
arena is the owner's in round 1 against nine enemies made from his units; each
refresh of the rating arena's enemy pool brings ten new opponents. The alliances'
recommended list is the owner folder's "alliances.textproto", a search the
alliances of it whose title holds the text or whose external id it is, and
an alliance's info the owner's own with "<owner>_members.textproto" or a
listed alliance with as many members as it counts. An alliance created,
joined (an open one of that file with room) or given by the best-fitting
answer (of those, the one that asks the least power), leaving it and the leader's edits, dismissals and ranks are the
owner's in later enters and infos, as the mails read, collected and removed
are in later enters, until a reset or another scenario. The beginners'
tournament and its rating answer with the owner's tournament, its stage,
number and table, and the prizes collected through apply batches; an
owner's champions event without a banner gets one from the served files. The saved
formations the enter carries change with the formation actions of apply
batches until a reset, its tutorial step with the steps they complete,
and its campaign place with the campaign battles they win, with the
won missions' reward units and the formation of the last campaign battle
started (the scenario
and that step outlive a --restart of the server); a campaign stage the owner
file lists no missions for comes with missions laid out by the bundle's
counts; saved replays are kept by id and their bodies served.
The soft shops (the goods, the factory and the arena shop laid out where the
owner state has none, each with new goods once its time has come), the
personal offers and a partial update's faction and second campaigns (where
its file holds none; an ended faction period rolled on) answer with the owner
state's, a paid refresh with the asked shop's slots turned on by one and none
sold, and the shops asked for later with every refresh made, until a reset or
another scenario.
An activity event's main prize opens once, drawn from the bundle's loot
table of the owner's prize at that level and track, and later enters list it
collected; a summon event without pictures gets a banner and a background
served from the files folder, and an offer's background named by its file
alone is served from there.
Equipment summons and random sets answer one rare piece per item asked for,
unit and commander summons one new common one per one asked for (at least
one), which the later enters carry until a batch fires or spends it (one
firing or spending a summoned one already gone is declined whole), and an
apply batch that applies more equipment sets of a type than the owner state
holds is declined whole. Each enter, as it arrives, takes action uids of its
own, so a late answer to an earlier enter hands out the older session; a
batch that comes again is answered as it was the first time and applied
once; one of a session a later enter superseded is refused with the error
that tells its device another took the session over, and one reusing a uid
applied before is refused; a retention ping (uid 0) never is. A collect of
the base's resources is accepted for what each building produced since its
last collect and refused as an over-collect past it; an accepted one is in
the later enters' resources and buildings, and so is a supply reward
collected once its time has come. The batches answered, the uids handed out,
the summons and everything the batches changed outlive a --restart.
A periodic event mission start begins the mission on the owner state's event,
with three levels laid out for it, and later enters carry it as it began.
Every other player an answer carries comes whole, as a server sends him: in
a language, on a server, at a campaign place, with a squad and commanders,
an alliance's members in that alliance, and the owner's own entry as his
state has him; a player is the same in every answer that names him, and a
board's rows score what their profiles show. The owner's VIP level carries a reward for every level of the
bundle's VIP config, as a server sends them.

The signing key comes from the environment (GS_FIXTURE_SIGNING_KEY), never from
the command line.

Sections, in order:
    set-up: certificates
    property lists in the engine's own XML form
    shared state
    engine paths with answers of their own
    owner state from text-format files
    the shop: purchases started, their receipts granted once
    the resources logic: amplifier summons and random emblem sets
    equipment: summons, random sets and the sets applied
    units: the summons of the recruitment screen
    the VIP safes: a started purchase opened once by its receipt
    the spies: the next wave is the chosen owner state's
    quests: a new round of the owner state's daily, weekly and idle quests
    other players: their public profiles whole, as a server sends them
    tops and event ratings: the owner and some rivals of the owner folder
    alliances: the owner's own alliance and the alliances of the owner folder
    alliances: creating one
    arenas: the single arena's field and the rating arena's enemy pools
    the tournaments: the beginners' tournament and its rating from the owner state
    the activity events: main prizes from the bundle's loot tables, summon event pictures
    alliances and mail: the owner's membership and mailbox as his actions left them
    the periodic event: a mission started on the owner state's event
    campaigns, replays and offers: the owner's soft shops, personal offers and campaigns
    the owner's other requests: summons, medal sets, arsenals, name, sign-ins, reports
    owner actions as the server reads them
    videos: what was started and watched, each watched video claimed once
    the HTTP handler

The server's clock is the chosen owner's: from the moment a scenario is
chosen (the default one at start and after a reset) it runs on with the real
clock from the time the owner file names on its "# server-time: N" header
line (the real clock itself for a file without one), until /__ctl/time fixes
it. Each request's record says whether an answer of the server's own
answered its path ("own_answer") or the empty default.

Control endpoints, outside the client's paths:
    POST /__ctl/script  {"path": suffix or "*", "count": n (-1 forever),
                         "action": "reply" | "drop" | "status" | "bad_envelope"
                                   | "hold",
                         "delay": seconds, ...}             queue a fault
                        (a "reply" or "hold" with "owner_answer": true answers as
                         the server would, after its delay or release; a "drop"
                         with it does what the server would, then drops the answer)
                        (a "reply" may carry "result_plist": JSON written in
                         the engine's property-list form)
                        ("status" takes "headers": {name: value}; a protocol
                         answer with "cut_after": n sends n bytes of its body)
    POST /__ctl/release                                      answer every held request
    POST /__ctl/reset                                        drop scripts and records
    POST /__ctl/time    {"server_timestamp": n or null}      fix the server clock (null: the
                         owner's clock again)
    POST /__ctl/configs {"name": base64 bytes, ...}          configs the check serves
    POST /__ctl/scenario {"name": file of the owner folder}  the owner enter's answer
                        ("edges": true takes the file of owner_edges, the owner
                         folder's sibling of owners at the model's edges)
    POST /__ctl/enter_configs {"name": base64 bytes, ...}    game configs every owner enter
                         carries besides its file's, compressed as the server sends them
    POST /__ctl/formations {"name": file of the owner folder} the saved formations it carries
    POST /__ctl/partial {"name": file of the owner folder}   the partial update's answer
    POST /__ctl/content {"entries": [{"name", "type", "url", "size", "state"}, ...],
                         "info": text (optional)}           the content check's answer
    POST /__ctl/offer_content {"names": [archive of the content folder, without ".zip"]}
                         the content check offers those archives (all by default), served
                         from the files folder, each to a check that names it with
                         another content hash than the offered archive's; a start
                         offers every archive of the content folder, as a deployment
                         offers every pack its game can ask for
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
import io
import json
import os
import socket
import ssl
import sys
import threading
import time
import urllib.parse
import zipfile

PROTOCOL_MARK = "proto_gs_api/"
OWNER_ENTER = "/owner/enter"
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
        # The chosen owner's clock: its time at the real moment it was chosen.
        self.owner_clock = None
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
            if self.server_timestamp is not None:
                return self.server_timestamp
            if self.owner_clock is None:
                return int(time.time())
            owner_time, chosen_at = self.owner_clock
            return owner_time + int(time.time() - chosen_at)

    def follow_owner(self, owner_time):
        """The clock runs on from the owner's time (the real clock's for None)."""
        with self.lock:
            self.owner_clock = None if owner_time is None else (owner_time, time.time())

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
# The content hash the client sends for each offered archive it holds.
OFFERED_MD5 = {}


def set_served_content(data):
    with SERVED_CONTENT_LOCK:
        SERVED_CONTENT.clear()
        OFFERED_MD5.clear()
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
    hashes = {}
    for name in names:
        with open(os.path.join(folder, name + ".zip"), "rb") as f:
            data = f.read()
        with open(os.path.join(files_dir, name + ".zip"), "wb") as f:
            f.write(data)
        entries.append({"name": name, "type": "archive", "url": "files/%s.zip" % name, "size": len(data),
                        "state": "v1"})
        with zipfile.ZipFile(io.BytesIO(data)) as archive:
            hashes[name] = content_md5(archive)
    set_served_content({"entries": entries})
    with SERVED_CONTENT_LOCK:
        OFFERED_MD5.update(hashes)
    return True


def content_md5(archive):
    """The hash a client gives an archive in its content check: the MD5 of
    its entries' "name_crc" in name order, joined by spaces."""
    items = sorted(((info.filename, info.CRC) for info in archive.infolist()), key=lambda item: item[0].encode())
    return hashlib.md5(" ".join("%s_%u" % item for item in items).encode()).hexdigest()


def wanted_entry(entry, asked):
    """An offered archive is answered, as a deployment answers, only to a
    check that names it with another hash than the offered one; scripted
    entries are answered to every check."""
    name = entry.get("name")
    if name not in OFFERED_MD5:
        return True
    return name in asked and asked[name] != OFFERED_MD5[name].encode()


def answer_check_content(request):
    """The scripted entries, each a dictionary under a key of its own whose
    ascending order is the entries' order, with "info" when set."""
    asked = {a.key: a.value for a in request.args}
    with SERVED_CONTENT_LOCK:
        entries = [entry for entry in SERVED_CONTENT["entries"] if wanted_entry(entry, asked)]
        answer = {"c%04d" % i: entry for i, entry in enumerate(entries)}
        if "info" in SERVED_CONTENT:
            answer["info"] = SERVED_CONTENT["info"]
    return plist_xml(dict(sorted(answer.items())))


def answer_service_check(request):
    """A service account bound to no game account yet, which the server lets
    the player's own account take at once."""
    return plist_xml({"status": "not_exists", "new_account_id": "", "can_auto_connect": True})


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
    """The owner folder and the file the owner enter answers with, of the
    owner folder or of its sibling of owners at the model's edges."""

    DEFAULT = "enter_typical.textproto"
    PARTIAL = "partial_update.textproto"
    GDPR_LIST = "gdpr_list.textproto"
    EDGES = "owner_edges"

    def __init__(self, owner_dir):
        self.owner_dir = owner_dir
        self.lock = threading.Lock()
        self.enter = self.DEFAULT
        self.enter_at_edges = False
        self.partial = self.PARTIAL
        self.configs = {}

    def folder(self, edges):
        if edges:
            return os.path.join(os.path.dirname(os.path.abspath(self.owner_dir)), self.EDGES)
        return self.owner_dir

    def is_owner_file(self, name, edges=False):
        """A plain file name of the owner folder (or of the edges'); anything else is refused."""
        return bool(name) and "/" not in name and not name.startswith(".") and bool(self.owner_dir) \
            and os.path.isfile(os.path.join(self.folder(edges), name))

    def choose(self, name, edges=False):
        if not self.is_owner_file(name, edges):
            return False
        with self.lock:
            self.enter = name
            self.enter_at_edges = edges
        return True

    def enter_path(self):
        with self.lock:
            return os.path.join(self.folder(self.enter_at_edges), self.enter)

    def choose_partial(self, name):
        if not self.is_owner_file(name):
            return False
        with self.lock:
            self.partial = name
        return True

    def reset(self):
        with self.lock:
            self.enter = self.DEFAULT
            self.enter_at_edges = False
            self.partial = self.PARTIAL
            self.configs = {}

    SERVER_TIME_HEADER = "# server-time: "

    def server_time(self):
        """The server time the chosen owner file names on its header line; None without one."""
        if not self.owner_dir:
            return None
        with open(self.enter_path()) as f:
            for line in f:
                if not line.startswith("#"):
                    break
                if line.startswith(self.SERVER_TIME_HEADER):
                    return int(line[len(self.SERVER_TIME_HEADER):])
        return None

    def set_configs(self, data):
        """{"name": base64 bytes, ...} replaces the configs added to every enter."""
        with self.lock:
            self.configs = {name: base64.b64decode(value) for name, value in data.items()}

    def message(self, name, message_type):
        from google.protobuf import text_format
        with open(os.path.join(self.owner_dir, name)) as f:
            return text_format.Parse(f.read(), message_type()).SerializeToString()

    def file_enter(self):
        """The chosen owner's enter as its file has it."""
        import owner_pb2
        from google.protobuf import text_format
        with open(self.enter_path()) as f:
            return text_format.Parse(f.read(), owner_pb2.OwnerEnterResponse())

    def answer_enter(self, request):
        import gzip
        with self.lock:
            configs = dict(self.configs)
        enter = self.file_enter()
        for config, data in sorted(configs.items()):
            enter.configs.add(name=config, plist_tolmar_data=gzip.compress(data, mtime=0),
                              hash_md5=hashlib.md5(data).hexdigest(), is_gzip=True)
        FORMATIONS.fill(enter)
        TUTORIAL.fill(enter)
        PERIODIC_EVENT.fill(enter)
        CAMPAIGN.fill_enter(enter)
        SUMMONS.fill(enter)
        MEMBERSHIP.fill(enter)
        MAILBOX.fill(enter)
        fill_champions_banner(enter)
        fill_vip_level_rewards(enter)
        fill_summon_event_images(enter)
        fill_offer_backgrounds(enter)
        MAIN_PRIZES.fill(enter)
        BASE_COLLECTS.fill(enter)
        SUPPLY.fill(enter)
        SOFT_SHOPS.fill(enter.shops, SERVER_STATE[0].now() if SERVER_STATE else int(time.time()))
        complete_profiles(enter, enter)
        fill_arena_powers(enter.single_arena)
        number_past_held_ids(enter.profile)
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
        fill_campaign_modes(update, request)
        fill_idle_quests(update, request)
        complete_profiles(update, scenario_enter())
        return update.SerializeToString()

    def answer_gdpr_list(self, request):
        import gdpr_pb2
        return self.message(self.GDPR_LIST, gdpr_pb2.GdprListResponse)

    @staticmethod
    def answer_gdpr_accept(request):
        import gdpr_pb2
        return gdpr_pb2.GdprAgreementAcceptResponse().SerializeToString()


SCENARIO = OwnerScenario(None)


def number_past_held_ids(profile):
    """The base uids the client numbers what it makes from (units, commanders,
    equipment and medals), each past every id of its kind the profile holds
    or names, as a server hands them: an owner file's own stands where it is
    past them already."""
    units = profile.units.units
    equipments = profile.inventory.equipments.equipments
    medals = profile.inventory.medals.medals
    held = (
        (profile.units, [unit.unit_id for unit in units] + [piece.on_unit_id for piece in equipments] +
         [medal.on_unit_id for medal in medals]),
        (profile.commanders, [commander.commander_id for commander in profile.commanders.commanders]),
        (profile.inventory.equipments, [piece.equipment_id for piece in equipments] +
         [uid for unit in units for uid in unit.dressed_equipment_ids]),
        (profile.inventory.medals, [medal.medal_id for medal in medals]),
    )
    for owned, ids in held:
        owned.base_uid = max([owned.base_uid, 1] + [uid + 1 for uid in ids])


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

    def snapshot(self):
        with self.lock:
            return {"saved": None if self.saved is None else base64.b64encode(self.saved.SerializeToString()).decode()}

    def restore(self, saved):
        import attack_pb2
        with self.lock:
            self.saved = None
            if saved.get("saved") is not None:
                self.saved = attack_pb2.SavedFormations()
                self.saved.ParseFromString(base64.b64decode(saved["saved"]))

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
    crash (--restart): the scenario its enter answers with, everything his
    apply batches changed (LEDGERS) and the batches it answered with the
    uids it received and handed out, written to WORK/owner_progress.json at
    each change, before the change is answered."""

    FILE = "owner_progress.json"

    def __init__(self):
        self.lock = threading.Lock()
        self.path = None

    @staticmethod
    def ledgers():
        """Each kept part of the owner's progress by its name in the file."""
        return {"tutorial": TUTORIAL, "base": BASE_COLLECTS, "applied": APPLIED, "formations": FORMATIONS,
                "campaign": CAMPAIGN, "membership": MEMBERSHIP, "mailbox": MAILBOX,
                "beginners_prizes": BEGINNERS_PRIZES, "supply": SUPPLY, "sets": SETS,
                "main_prizes": MAIN_PRIZES, "periodic_event": PERIODIC_EVENT, "soft_shops": SOFT_SHOPS,
                "videos": VIDEOS, "summons": SUMMONS}

    def start(self, work_dir, restart):
        self.path = os.path.join(work_dir, self.FILE)
        if restart and os.path.isfile(self.path):
            with open(self.path) as f:
                saved = json.load(f)
            SCENARIO.choose(saved.get("scenario", ""), saved.get("scenario_at_edges", False))
            for name, ledger in self.ledgers().items():
                ledger.restore(saved.get(name, {}))
        self.save()

    def save(self):
        if not self.path:
            return
        # Read under the lock: of two saves, the one written last read last.
        with self.lock:
            with SCENARIO.lock:
                scenario = SCENARIO.enter
                at_edges = SCENARIO.enter_at_edges
            progress = {"scenario": scenario, "scenario_at_edges": at_edges}
            progress.update({name: ledger.snapshot() for name, ledger in self.ledgers().items()})
            tmp = self.path + ".tmp"
            with open(tmp, "w") as f:
                json.dump(progress, f)
            os.replace(tmp, self.path)


PROGRESS = OwnerProgress()


class CampaignPlace:
    """The campaign's place the server keeps: the owner enter's own until an
    apply batch finishes a campaign battle won, which moves it on to the next
    mission as the game does, and from the last mission the enter lists to
    the next stage's first; the next enters and partial updates carry it. A
    won mission's reward units join the owner's units, numbered from the
    units' base uid as the game numbers them, and the formation of the last
    campaign battle started is the campaign's formation, as a server keeps
    them; the next enters carry both. The tutorial's battles are campaign
    battles. A reset or another scenario goes back to the enter's own."""

    def __init__(self):
        self.lock = threading.Lock()
        self.reset()

    def reset(self):
        with self.lock:
            self.place = None
            self.formation = None
            self.units = []

    def snapshot(self):
        with self.lock:
            return {"place": self.place,
                    "formation": None if self.formation is None
                    else base64.b64encode(self.formation.SerializeToString()).decode(),
                    "units": [base64.b64encode(unit.SerializeToString()).decode() for unit in self.units]}

    def restore(self, saved):
        import attack_pb2
        import units_pb2
        with self.lock:
            self.place = tuple(saved["place"]) if saved.get("place") else None
            self.formation = None
            if saved.get("formation") is not None:
                self.formation = attack_pb2.Formation()
                self.formation.ParseFromString(base64.b64decode(saved["formation"]))
            self.units = []
            for text in saved.get("units", []):
                unit = units_pb2.Unit()
                unit.ParseFromString(base64.b64decode(text))
                self.units.append(unit)

    @staticmethod
    def campaign_actions(batch):
        return [action.campaign_actions for action in batch.actions
                if action.WhichOneof("action_category") == "campaign_actions"]

    def apply(self, batch):
        import attack_pb2
        import owner_pb2
        actions = self.campaign_actions(batch)
        if not actions:
            return
        enter = owner_pb2.OwnerEnterResponse()
        enter.ParseFromString(SCENARIO.answer_enter(None))
        missions = enter.campaign.missions
        with self.lock:
            stage, mission = self.place or (enter.campaign.campaign_info.current_stage,
                                            enter.campaign.campaign_info.current_mission)
            for action in actions:
                kind = action.WhichOneof("action")
                if kind == "campaign_attack_start":
                    self.formation = attack_pb2.Formation()
                    self.formation.CopyFrom(action.campaign_attack_start.formation)
                elif kind == "campaign_attack_finish" and action.campaign_attack_finish.result == attack_pb2.WIN:
                    if 1 <= mission <= len(missions):
                        self.reward_units(enter, missions[mission - 1].reward)
                    if mission >= len(missions):
                        stage, mission = stage + 1, 1
                    else:
                        mission += 1
                    self.place = (stage, mission)

    def reward_units(self, enter, reward):
        import units_pb2
        next_uid = max([enter.profile.units.base_uid] + [unit.unit_id + 1 for unit in self.units])
        for item in reward.reward_items:
            if item.HasField("unit_info"):
                unit = units_pb2.Unit(unit_id=next_uid)
                unit.unit_info.CopyFrom(item.unit_info)
                self.units.append(unit)
                next_uid += 1

    def fill(self, campaign):
        own_stage = campaign.campaign_info.current_stage
        with self.lock:
            if self.place is not None:
                campaign.campaign_info.current_stage, campaign.campaign_info.current_mission = self.place
            if self.formation is not None:
                campaign.formation.CopyFrom(self.formation)
        # The file's missions are those of the stage it names.
        if not campaign.missions or campaign.campaign_info.current_stage != own_stage:
            CampaignStages.lay_out(campaign)

    def fill_enter(self, enter):
        self.fill(enter.campaign)
        with self.lock:
            if self.units:
                enter.profile.units.units.extend(self.units)
                enter.profile.units.base_uid = max([enter.profile.units.base_uid] +
                                                   [unit.unit_id + 1 for unit in self.units])


CAMPAIGN = CampaignPlace()


class CampaignStages:
    """The missions of a campaign stage as the server lays them out where the
    owner file lists none for the stage its owner stands on: as many as the
    bundle's "campaign_missions_count" gives the stage's country (the country
    of the stage index by the "game" config's "campaign_difficulty_levels"),
    each an enemy squad of Germany's infantry, tanks and guns placed from
    slot 1, more and stronger units each mission and stage, for money; the
    last mission is a boss led by a heavy tank, which also pays gold."""

    ENEMY_TYPES = ("STG_44_SOLDIERS", "PANZER_IV", "LEFH_18")
    BOSS_TYPE = "TIGER"
    MAX_UNITS = 5

    @staticmethod
    def country_of_stage(stage_index):
        """The stage type (country + 1) of a zero-based stage index; 0 past the levels."""
        import campaign_pb2
        levels = bundle_config("game").get("campaign_difficulty_levels", [])
        for level in levels[1:]:
            count = level.get("stage_count", 0)
            if stage_index < count:
                start = level.get("start_from", {}).get("country", "").replace("_", "")
                for value in campaign_pb2.CampaignStageType.values():
                    if campaign_pb2.CampaignStageType.Name(value).lower().replace("_", "") == start:
                        return value + stage_index
                return 0
            stage_index -= count
        return 0

    @classmethod
    def lay_out(cls, campaign):
        counts = bundle_config("top_milestone_rewards").get("campaign_missions_count", [])
        stage = campaign.campaign_info.current_stage
        country = cls.country_of_stage(stage - 1) if stage > 0 else 0
        del campaign.missions[:]
        count = counts[country] if 0 < country < len(counts) else 0
        for index in range(count):
            mission = campaign.missions.add(is_boss=index == count - 1)
            mission.power_compensation.multiplier = 1
            size = min(1 + index // 2, cls.MAX_UNITS)
            for serial in range(size):
                name = cls.BOSS_TYPE if mission.is_boss and serial == 0 else \
                    cls.ENEMY_TYPES[(index + serial) % len(cls.ENEMY_TYPES)]
                uid = 40000 + 1000 * stage + 10 * index + serial
                entry = mission.units.equipped_units.add()
                PeriodicEvent.unit(entry.equipped_unit.unit, uid, name, 2 * stage + index)
                entry.unit_state.unit_id = uid
                entry.unit_state.unit_health = 100
                mission.units.formation.formation[serial + 1] = uid
            add_reward(mission.reward, {"reward_type": "resource", "resource_info": {
                "resource_type": "money", "count": 100 * stage * (index + 1)}})
            if mission.is_boss:
                add_reward(mission.reward, {"reward_type": "resource", "resource_info": {
                    "resource_type": "gold", "count": 10 * stage}})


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


class BaseCollects:
    """The base's generating buildings as the server keeps them, each with
    what it held at its last collect and when. A collect of all resources
    claims an amount from each building: it is accepted when every claim is
    within what that building produced since its last collect (at its
    level's "rph" an hour, with the owner's VIP and accelerator speed-ups,
    the accelerator a booster's receipt started here among them, up to its level's "capacity", as the client reads the war_base_buildings
    config the enters carry or the bundle's; a building holds at least what
    it held), a
    minute of slack on the clock, as the client's time stamps are the
    server clock it was given; an over-collect refuses its batch whole. An
    accepted one adds what it took to the owner's resources (experience to
    his level's) and leaves each building with the rest at the collect's
    time, which the next enters carry. Upgrades raise a building's level
    from their start, and a new building is numbered from the base's
    buildings_base_uid, as the client numbers them. A reset or another
    scenario goes back to the enter's own."""

    CLOCK_SLACK = 60
    # The VIP config's speed-up of a kind's production.
    VIP_SPEED_UPS = {"STEEL_PLANT": "generator_steel_speed_up", "AIRPORT": "generator_money_speed_up",
                     "OIL_PUMP": "generator_oil_speed_up", "SHOOTING_RANGE": "generator_unit_exp_speed_up",
                     "MILITARY_ACADEMY": "generator_commander_exp_speed_up"}
    # What a kind produces when the enter names nothing it holds.
    PRODUCES = {"HEADQUARTERS": "PLAYER_EXP", "STEEL_PLANT": "STEEL", "AIRPORT": "MONEY", "OIL_PUMP": "OIL",
                "SHOOTING_RANGE": "UNIT_EXP", "MILITARY_ACADEMY": "COMMANDER_EXP"}

    def __init__(self):
        self.lock = threading.Lock()
        self.reset()

    def reset(self):
        with self.lock:
            # By resource type what the collects added; by building id what
            # this server changed of it (base()); the next new building's id
            # (None until a batch adds one).
            self.collected = {}
            self.buildings = {}
            self.next_id = None

    @staticmethod
    def collects(batch):
        return [action for action in batch.actions if action.WhichOneof("action_category") == "war_base_actions"
                and action.war_base_actions.WhichOneof("action") == "collect_all_resources"]

    @classmethod
    def generating(cls, building):
        import war_base_pb2
        return war_base_pb2.BuildingType.Name(building.building_type) in cls.PRODUCES

    def base(self, enter):
        """By building id the generating buildings as they stand here, each
        {"kind", "level", "held", "last" collect, "resource" type,
        "upgraded" at (0 for no upgrade under way)}; the next new id."""
        import resources_pb2
        import war_base_pb2
        base = {}
        for building in enter.war_base.buildings:
            if self.generating(building):
                kind = war_base_pb2.BuildingType.Name(building.building_type)
                info = building.generator_info
                resource = info.resource.resource_type if info.HasField("resource") else \
                    resources_pb2.ResourceType.Value(self.PRODUCES[kind])
                base[building.id] = {"kind": kind, "level": building.level, "held": info.resource.amount,
                                     "last": info.last_mine_timestamp, "resource": int(resource),
                                     "upgraded": building.upgrade_process.finish_timestamp}
        with self.lock:
            base.update({uid: dict(entry) for uid, entry in self.buildings.items()})
            next_id = self.next_id if self.next_id is not None else enter.war_base.buildings_base_uid
        return base, next_id

    @classmethod
    def production(cls, enter, kind, level, now):
        """(per hour, capacity) of a building of that kind and level."""
        levels = entered_config("war_base_buildings").get(kind.lower(), [])
        config = levels[level] if 0 <= level < len(levels) else {}
        vip_level = enter.profile.vip_level.level
        abilities = entered_config("vip").get("abilities", {})

        def vip(name):
            values = abilities.get(name, [])
            return values[min(vip_level, len(values) - 1)] if values else 0
        speed_up = vip(cls.VIP_SPEED_UPS[kind]) if kind in cls.VIP_SPEED_UPS else 0
        if SHOP.accelerator_expiry(enter) > now:
            speed_up += entered_config("shop_accelerator").get("generator_speed_up", 0)
        per_hour = config.get("rph", 0) * (100 + speed_up) / 100
        capacity = config.get("capacity", 0) * (100 + vip("generator_capacity")) / 100
        return per_hour, capacity

    @classmethod
    def held_at(cls, enter, entry, stamp, slack=0):
        """What the building holds at `stamp`, as it produced since its last
        collect; an upgrade done by then counts its next level's production
        for all of it, so no rightful claim is short."""
        level = entry["level"] + (1 if entry["upgraded"] and entry["upgraded"] <= stamp + slack else 0)
        per_hour, capacity = cls.production(enter, entry["kind"], level, stamp)
        held, last = entry["held"], entry["last"]
        produced = held + max(0, stamp + slack - last) * per_hour / 3600 if last else capacity
        return max(held, min(capacity, produced))

    @classmethod
    def collected_at(cls, enter, entry, stamp, amount):
        """The building right after a collect of `amount` at `stamp`."""
        left = cls.held_at(enter, entry, stamp) - amount
        if entry["upgraded"] and entry["upgraded"] <= stamp:
            entry["level"], entry["upgraded"] = entry["level"] + 1, 0
        entry["held"], entry["last"] = max(0, int(left)), max(entry["last"], stamp)

    def run(self, batch, enter, base, next_id):
        """The base after the batch's war base actions, with what the
        collects took by resource type; None for an over-collect."""
        import resources_pb2
        import war_base_pb2
        taken = {}
        for action in batch.actions:
            if action.WhichOneof("action_category") != "war_base_actions":
                continue
            done = action.war_base_actions
            kind = done.WhichOneof("action")
            if kind in ("add_building", "add_building_instant"):
                name = war_base_pb2.BuildingType.Name(getattr(done, kind).building_type)
                if name in self.PRODUCES:
                    base[next_id] = {"kind": name, "level": 1, "held": 0, "last": action.time_stamp,
                                     "resource": int(resources_pb2.ResourceType.Value(self.PRODUCES[name])),
                                     "upgraded": 0}
                next_id += 1
            elif kind in ("upgrade_building_start", "upgrade_building_instant", "upgrade_building_finish_now"):
                entry = base.get(getattr(done, kind).building_id)
                if entry is None:
                    continue
                # What it made so far is kept; from now on it counts as the next level.
                self.collected_at(enter, entry, action.time_stamp, 0)
                if entry["upgraded"]:
                    entry["upgraded"] = action.time_stamp
                elif kind != "upgrade_building_finish_now":
                    entry["level"] += 1
            elif kind == "collect_all_resources":
                for uid, resource in done.collect_all_resources.resources_by_building_ids.items():
                    entry = base.get(uid)
                    if entry is None or int(resource.resource_type) != entry["resource"] \
                            or resource.amount > self.held_at(enter, entry, action.time_stamp, self.CLOCK_SLACK) + 1:
                        return None
                    self.collected_at(enter, entry, action.time_stamp, resource.amount)
                    taken[entry["resource"]] = taken.get(entry["resource"], 0) + resource.amount
        return base, next_id, taken

    def accept(self, batch):
        """Whether no collect of the batch claims more than was produced; changes nothing."""
        if not self.collects(batch):
            return True
        enter = owner_state()
        base, next_id = self.base(enter)
        return self.run(batch, enter, base, next_id) is not None

    def apply(self, batch):
        if not any(action.WhichOneof("action_category") == "war_base_actions" for action in batch.actions):
            return
        enter = owner_state()
        base, next_id = self.base(enter)
        result = self.run(batch, enter, base, next_id)
        if result is None:
            return
        base, next_id, taken = result
        with self.lock:
            self.buildings = base
            self.next_id = next_id
            for kind, amount in taken.items():
                self.collected[kind] = self.collected.get(kind, 0) + amount

    def fill(self, enter):
        import resources_pb2
        with self.lock:
            collected = dict(self.collected)
            buildings = {uid: dict(entry) for uid, entry in self.buildings.items()}
        for kind, amount in sorted(collected.items()):
            if kind == resources_pb2.PLAYER_EXP:
                enter.profile.player_level.exp += amount
                continue
            held = [entry for entry in enter.profile.resources if entry.resource_type == kind]
            if held:
                held[0].amount += amount
            else:
                enter.profile.resources.add(resource_type=kind, amount=amount)
        for building in enter.war_base.buildings:
            if building.id in buildings:
                entry = buildings[building.id]
                info = building.generator_info
                info.resource.resource_type = entry["resource"]
                info.resource.amount = entry["held"]
                info.last_mine_timestamp = entry["last"]

    def snapshot(self):
        with self.lock:
            return {"collected": {str(kind): amount for kind, amount in self.collected.items()},
                    "buildings": {str(uid): entry for uid, entry in self.buildings.items()},
                    "next_id": self.next_id}

    def restore(self, saved):
        with self.lock:
            self.collected = {int(kind): amount for kind, amount in saved.get("collected", {}).items()}
            self.buildings = {int(uid): dict(entry) for uid, entry in saved.get("buildings", {}).items()}
            self.next_id = saved.get("next_id")


BASE_COLLECTS = BaseCollects()


class SupplyChain:
    """The supply chain's collects as the server keeps them: a collect takes
    the first reward not collected once its time has come (a minute of
    slack on the clock) and starts the next one's waiting time, at least
    the minute the client waits; one with no reward ready is refused. The
    next enters carry the chain so. A reset or another scenario goes back to
    the enter's own."""

    CLOCK_SLACK = 60
    MIN_COOLDOWN = 60

    def __init__(self):
        self.lock = threading.Lock()
        self.reset()

    def reset(self):
        with self.lock:
            self.collects = []

    @staticmethod
    def collect_stamps(batch):
        return [action.time_stamp for action in batch.actions
                if action.WhichOneof("action_category") == "uncategorized_actions"
                and action.uncategorized_actions.WhichOneof("action") == "collect_supply_reward"]

    @classmethod
    def run(cls, supply, stamps):
        """The chain after collects at those times; None when one had no reward ready."""
        for stamp in stamps:
            items = list(supply.supply_items)
            current = next((index for index, item in enumerate(items) if not item.reward.is_collected), None)
            if current is None or stamp + cls.CLOCK_SLACK < items[current].collect_at:
                return None
            items[current].reward.is_collected = True
            items[current].reward.collected_at = stamp
            if current + 1 < len(items):
                following = items[current + 1]
                following.collect_at = stamp + max(following.cooldown, cls.MIN_COOLDOWN)
        return supply

    def accept(self, batch):
        stamps = self.collect_stamps(batch)
        if not stamps:
            return True
        import supply_pb2
        supply = supply_pb2.Supply()
        supply.CopyFrom(owner_state().supply)
        return self.run(supply, stamps) is not None

    def apply(self, batch):
        stamps = self.collect_stamps(batch)
        with self.lock:
            self.collects.extend(stamps)

    def fill(self, enter):
        with self.lock:
            stamps = list(self.collects)
        self.run(enter.supply, stamps)

    def snapshot(self):
        with self.lock:
            return {"collects": list(self.collects)}

    def restore(self, saved):
        with self.lock:
            self.collects = list(saved.get("collects", []))


SUPPLY = SupplyChain()

GAME_CONFIGS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "configs", "game")


def bundle_config(name):
    """A config of the bundle's game configs (data/configs/game), as the client reads it without a server's."""
    import plistlib
    with open(os.path.join(GAME_CONFIGS, name + ".plist"), "rb") as f:
        return plistlib.load(f)


def entered_config(name):
    """A game config as the entered client has it: the one every enter
    carries (POST /__ctl/enter_configs) when it parses, else the bundle's."""
    import plistlib
    with SCENARIO.lock:
        carried = SCENARIO.configs.get(name)
    if carried:
        try:
            return plistlib.loads(carried)
        except Exception:
            pass
    return bundle_config(name)


class AppliedBatches:
    """The apply batches the server applied, each by its actions' uids and
    time stamps, with the answer it got: a batch that comes again (a retry,
    or one whose answer was held or lost) is answered as before and applies
    nothing twice. A session is an enter, numbered as the enter arrives: each
    takes a base uid SESSION_UIDS past the one the enter before it took (and
    past every uid received of the latest session, held batches' included),
    so two devices of one account never number an action alike, and an enter
    answered late (held past its client's time-out while the player entered
    again) hands out an older session than the later enter's: only a later
    enter supersedes. A session leaves the client the room it asks before the
    uid's end (CLIENT_ROOM); where the next would not, the numbering starts
    over at the bottom of the uid space and forgets the uids applied before,
    which the new sessions may number anew. A batch it has not answered
    before is refused, as a server refuses it, when a later enter superseded
    the session it was made in (a uid outside the room of the latest session
    answered) or when one of its uids was applied in another batch; a
    retention ping carries uid 0 as the protocol has it and is never refused
    for it. Every batch answered is logged as an "apply" record with its
    uids, its actions as "category.action" and whether they took effect then
    ("applied"), with "refused" naming why not. All of it outlives a
    --restart (OwnerProgress), so a batch sent again to the server come back
    is answered as a repeat."""

    # The uids one session may number its actions with.
    SESSION_UIDS = 100000
    # The client refuses a base uid that leaves fewer uids than this before
    # the uid's end.
    CLIENT_ROOM = 1 << 20
    UID_END = 1 << 32
    # Where the numbering starts over; 0 is the retention pings'.
    FIRST_UID = 1

    def __init__(self):
        self.lock = threading.Lock()
        self.answers = {}
        self.reset_sessions()

    def reset_sessions(self):
        self.applied_uids = set()
        self.next_uid = 0
        self.arrivals = 0
        # (arrival, base uid) of the latest enter arrived and of the latest
        # arrived of those answered; None before the first.
        self.latest = None
        self.handed = None

    def reset(self):
        with self.lock:
            self.answers = {}
            self.reset_sessions()
        PROGRESS.save()

    @staticmethod
    def numbered(batch):
        """The uids of the batch's actions that carry one: every action but
        the retention pings."""
        return [action.uid for action in batch.actions if not is_ping(action)]

    def in_room(self, session, uid):
        return session[1] <= uid < session[1] + self.CLIENT_ROOM

    def receive(self, batch):
        with self.lock:
            uids = self.numbered(batch)
            # A superseded session's uids say nothing of where the next starts.
            if self.latest is not None:
                uids = [uid for uid in uids if self.in_room(self.latest, uid)]
            self.next_uid = max([self.next_uid] + [uid + 1 for uid in uids])
        PROGRESS.save()

    def numbered_enter(self, answer):
        """The enter's answer function, its session numbered now, as the
        enter arrives: the answer hands out that session whenever it is made."""
        own = SCENARIO.file_enter().action_base_uid
        with self.lock:
            base = max(own, self.next_uid) if self.latest is None \
                else max(self.next_uid, self.latest[1] + self.SESSION_UIDS)
            if base + self.CLIENT_ROOM >= self.UID_END:
                base = self.FIRST_UID
                self.applied_uids = set()
                self.next_uid = 0
            self.arrivals += 1
            session = (self.arrivals, base)
            self.latest = session
        PROGRESS.save()
        return lambda request: self.hand_out(answer(request), session)

    def hand_out(self, answer, session):
        import owner_pb2
        with self.lock:
            if self.handed is None or session[0] > self.handed[0]:
                self.handed = session
        PROGRESS.save()
        enter = owner_pb2.OwnerEnterResponse()
        enter.ParseFromString(answer)
        if enter.action_base_uid == session[1]:
            return answer
        enter.action_base_uid = session[1]
        return enter.SerializeToString()

    def refusal(self, uids):
        """Why a batch not answered before is refused; None when it is not."""
        if self.handed is not None and any(not self.in_room(self.handed, uid) for uid in uids):
            return SUPERSEDED
        if any(uid in self.applied_uids for uid in uids):
            return "uid applied"
        return None

    def apply(self, batch, apply):
        key = tuple((action.uid, action.time_stamp) for action in batch.actions)
        uids = [action.uid for action in batch.actions]
        numbered = self.numbered(batch)
        # Held under the lock: a retry arriving while the first copy is being
        # applied waits for its answer. Progress is saved only after it, as
        # saving reads this ledger.
        with self.lock:
            repeat = key in self.answers
            if repeat:
                refused, answer = self.answers[key]
            else:
                refused = self.refusal(numbered)
                answer = None if refused else apply()
                if isinstance(answer, str) or answer is None:
                    refused, answer = refused or answer or DECLINED, None
                self.answers[key] = (refused, answer)
                if refused is None:
                    self.applied_uids.update(numbered)
        PROGRESS.save()
        # A repeat is logged as neither applied nor refused: it was decided before.
        SERVER_STATE[0].record({"kind": "apply", "uids": uids, "actions": batch_action_names(batch),
                                "applied": not repeat and refused is None, "refused": None if repeat else refused})
        return refused, answer

    def snapshot(self):
        with self.lock:
            return {"answers": [[[list(pair) for pair in key], refused, None if answer is None
                                 else base64.b64encode(answer).decode()]
                                for key, (refused, answer) in self.answers.items()],
                    "applied_uids": sorted(self.applied_uids), "next_uid": self.next_uid,
                    "arrivals": self.arrivals, "latest": self.latest, "handed": self.handed}

    def restore(self, saved):
        with self.lock:
            self.answers = {tuple(tuple(pair) for pair in key): (refused, None if answer is None
                                                                 else base64.b64decode(answer))
                            for key, refused, answer in saved.get("answers", [])}
            self.applied_uids = set(saved.get("applied_uids", []))
            self.next_uid = saved.get("next_uid", 0)
            self.arrivals = saved.get("arrivals", 0)
            self.latest = tuple(saved["latest"]) if saved.get("latest") else None
            self.handed = tuple(saved["handed"]) if saved.get("handed") else None


APPLIED = AppliedBatches()


# Why a batch is refused, as the "apply" records name it, and the error the
# answer carries for it. A batch of a session a later enter superseded gets an
# error of its own: its client learns that another device took the session
# over, and must not enter again by itself to take it back.
SUPERSEDED = "superseded"
DECLINED = "declined"
OVER_COLLECT = "over-collect"
SESSION_TAKEN_OVER_CODE = 409
REFUSAL_ERRORS = {SUPERSEDED: (SESSION_TAKEN_OVER_CODE, "Session taken over",
                               "The account was entered on another device")}
DECLINED_ERROR = (282206, "Error", "Declined")


class Refusal:
    """An answer function's refusal: the request is answered with the
    reason's error (REFUSAL_ERRORS, DECLINED_ERROR for the others)."""

    def __init__(self, reason):
        self.reason = reason

    def error(self):
        return REFUSAL_ERRORS.get(self.reason, DECLINED_ERROR)


def is_ping(action):
    return action.WhichOneof("action_category") == "uncategorized_actions" \
        and action.uncategorized_actions.WhichOneof("action") == "send_ping"


def answer_apply_actions(request):
    import owner_pb2
    batch = owner_pb2.ApplyOwnerActionRequest()
    batch.ParseFromString(request.serialized_message)
    refused, answer = APPLIED.apply(batch, lambda: apply_batch(request, batch))
    return Refusal(refused) if refused else answer


def apply_batch(request, batch):
    """The batch applied to what the server keeps, or why it is refused."""
    import owner_pb2
    if not BASE_COLLECTS.accept(batch):
        return OVER_COLLECT
    if not SUMMONS.accept(batch) or not SETS.accept(batch) or not SUPPLY.accept(batch):
        return DECLINED
    FORMATIONS.apply(request)
    TUTORIAL.apply(batch)
    CAMPAIGN.apply(batch)
    MEMBERSHIP.apply(batch)
    MAILBOX.apply(batch)
    BEGINNERS_PRIZES.apply(batch)
    BASE_COLLECTS.apply(batch)
    SUPPLY.apply(batch)
    SUMMONS.apply(batch)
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
    return {OWNER_ENTER: lambda request: SAFES.apply_to_enter(SHOP.apply_to_enter(SCENARIO.answer_enter(request))),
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
    "/chain_offers/start_buy_chain_offer":
        ("chain_offers_pb2", "StartBuyChainOfferRequest", "StartBuyChainOfferResponse"),
    "/chain_offers/cancel_buy_chain_offer":
        ("chain_offers_pb2", "CancelBuyChainOfferRequest", "CancelBuyChainOfferResponse"),
    "/dollar_shops/start_buy_slot": ("dollar_shops_pb2", "StartBuyDollarSlotRequest", "StartBuyDollarSlotResponse"),
    "/dollar_shops/cancel_buy_slot":
        ("dollar_shops_pb2", "CancelBuyDollarSlotRequest", "CancelBuyDollarSlotResponse"),
}


def gold_pack_slots():
    """{product id: (gold, VIP points)} of the bundle's "shop_gold" packs."""
    return {slot.get("purchase_key", ""): (slot.get("gold", 0), slot.get("vip_points", 0))
            for slot in bundle_config("shop_gold").get("slots", [])}


class ShopLedger:
    """The purchase each seller started last (its path's folder: offers,
    personal_offers, chain_offers, dollar_shops), kept until cancelled or
    granted; a good receipt grants the started purchase of its product once per
    transaction, and every later owner enter shows the granted offer with one
    purchase fewer. A gold pack's receipt grants the pack (its gold, raised by
    the owner's bonus on the pack's first purchase, and its VIP points) once
    per transaction, into every later enter's resources, the bonus used up. A
    booster's receipt starts the accelerator for its period from the server's
    now, in every later enter's profile. A receipt checked again is answered
    as granted and grants nothing more."""

    # The accelerator's products and their periods.
    BOOSTERS = {"kru_booster_weekly099": 7 * 86400, "kru_booster_monthly299": 30 * 86400}

    def __init__(self):
        self.lock = threading.Lock()
        self.reset()

    def reset(self):
        with self.lock:
            self.started = {}
            self.transactions = set()
            self.granted = []
            self.packs = []
            self.booster = None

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
                elif seller in self.started and self.started[seller][0] == uid:
                    del self.started[seller]
        return getattr(module, answer_name)().SerializeToString()

    def grant(self, product_id, transaction_id):
        packs = gold_pack_slots()
        with self.lock:
            if transaction_id in self.transactions:
                return
            self.transactions.add(transaction_id)
            if product_id in packs:
                self.packs.append(product_id)
                return
            if product_id in self.BOOSTERS:
                self.booster = (product_id, SERVER_STATE[0].now() + self.BOOSTERS[product_id])
                return
            for seller, (uid, product) in list(self.started.items()):
                if product == product_id:
                    del self.started[seller]
                    self.granted.append(uid)
                    return

    @staticmethod
    def add_resource(owner, kind, amount):
        held = [entry for entry in owner.profile.resources if entry.resource_type == kind]
        if held:
            held[0].amount += amount
        elif amount:
            owner.profile.resources.add(resource_type=kind, amount=amount)

    def apply_packs(self, owner, bought):
        """The packs' gold and VIP points as the client counts them."""
        import resources_pb2
        slots = gold_pack_slots()
        for product in bought:
            gold, vip_points = slots[product]
            bonus = owner.gold_pack_bonuses.get(product, 1)
            if product in owner.gold_pack_bonuses:
                del owner.gold_pack_bonuses[product]
            self.add_resource(owner, resources_pb2.GOLD, min(max(gold * bonus, gold), 2 ** 32 - 1))
            self.add_resource(owner, resources_pb2.VIP_POINTS, vip_points)

    def accelerator_expiry(self, owner):
        """When the owner's accelerator ends: a booster's granted here runs
        in place of the one the owner state names."""
        with self.lock:
            booster = self.booster
        return booster[1] if booster else owner.profile.accelerator.expiry_timestamp

    def apply_to_enter(self, answer):
        import owner_pb2
        with self.lock:
            granted = list(self.granted)
            bought = list(self.packs)
            booster = self.booster
        if not granted and not bought and not booster:
            return answer
        owner = owner_pb2.OwnerEnterResponse()
        owner.ParseFromString(answer)
        for offer in owner.offers.offers:
            offer.available_count = max(0, offer.available_count - granted.count(offer.offer_id))
        self.apply_packs(owner, bought)
        if booster:
            owner.profile.accelerator.product_id, owner.profile.accelerator.expiry_timestamp = booster
            owner.profile.accelerator.is_canceled = False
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
    import inventory_pb2
    return inventory_pb2.EquipmentInfo(equip_type=1 + index % 12, tier=3, grade=0, faction=1 + index % 4)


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

SUMMONED_UNIT_TYPES = ("T_34", "PANZER_IV", "KV_1", "SU_76")


class Summons:
    """The units and commanders the owner's summons brought, kept as the rest
    of his progress: the later enters carry them, and so does the server come
    back after a crash (--restart), until a reset or another scenario. A unit
    fired (as a summon result's automatic firing fires its weak units) or
    spent as a promotion's donor, and a commander spent as one, is gone from
    them; a server judges those by what it holds, so a batch that fires or
    spends a summoned one already gone is declined whole. Summoned units are
    numbered from FIRST_UNIT_ID on and commanders from the owner state's
    commanders' base uid on, each kind past every id the owner state holds
    and every one summoned before, gone or not."""

    FIRST_UNIT_ID = 5001
    # Each kind: the enter's collection, its entries' id field, the
    # protocol message of one.
    KINDS = {"units": ("units", "unit_id", "units_pb2", "Unit"),
             "commanders": ("commanders", "commander_id", "commanders_pb2", "Commander")}

    def __init__(self):
        self.lock = threading.Lock()
        self.reset()

    def reset(self):
        with self.lock:
            self.held = {kind: {} for kind in self.KINDS}
            self.handed = {kind: set() for kind in self.KINDS}

    def snapshot(self):
        with self.lock:
            return {kind: {"held": [base64.b64encode(entry.SerializeToString()).decode()
                                    for entry in self.held[kind].values()],
                           "handed": sorted(self.handed[kind])} for kind in self.KINDS}

    def restore(self, saved):
        import importlib
        with self.lock:
            for kind, (_, id_field, module, message) in self.KINDS.items():
                kept = saved.get(kind, {})
                self.held[kind] = {}
                for text in kept.get("held", []):
                    entry = getattr(importlib.import_module(module), message)()
                    entry.ParseFromString(base64.b64decode(text))
                    self.held[kind][getattr(entry, id_field)] = entry
                self.handed[kind] = set(kept.get("handed", []))

    def take(self, kind, made, count):
        """`count` new entries of the kind, numbered past every id the owner
        state holds and every one summoned before, each filled by made(entry,
        index) and kept."""
        collection, id_field, _, _ = self.KINDS[kind]
        owned = getattr(scenario_enter().profile, collection)
        floor = self.FIRST_UNIT_ID if kind == "units" else owned.base_uid
        held = [getattr(entry, id_field) + 1 for entry in getattr(owned, collection)]
        entries = []
        with self.lock:
            next_id = max([floor] + held + [uid + 1 for uid in self.handed[kind]])
            for index in range(count):
                entry = made(next_id + index, index)
                self.held[kind][next_id + index] = entry
                self.handed[kind].add(next_id + index)
                entries.append(entry)
        PROGRESS.save()
        return entries

    def fill(self, enter):
        with self.lock:
            for kind, (collection, _, _, _) in self.KINDS.items():
                getattr(getattr(enter.profile, collection), collection).extend(self.held[kind].values())

    @staticmethod
    def spent(batch):
        """The ids of the batch's actions that fire or spend one, by kind, in order."""
        spent = []
        for action in batch.actions:
            category = action.WhichOneof("action_category")
            if category == "units_actions":
                inner = action.units_actions
                name = inner.WhichOneof("action")
                if name == "firing_unit":
                    spent.append(("units", inner.firing_unit.unit_id))
                elif name == "unit_fuse":
                    spent.extend(("units", uid) for uid in inner.unit_fuse.donor_unit_ids)
            elif category == "commander_actions" and action.commander_actions.WhichOneof("action") == "commander_fuse":
                spent.extend(("commanders", uid) for uid in action.commander_actions.commander_fuse.donor_commander_ids)
        return spent

    def accept(self, batch):
        """Whether every summoned one the batch fires or spends is still held."""
        spent = self.spent(batch)
        with self.lock:
            gone = set()
            for kind, uid in spent:
                if uid in self.handed[kind] and (uid not in self.held[kind] or (kind, uid) in gone):
                    return False
                gone.add((kind, uid))
        return True

    def apply(self, batch):
        with self.lock:
            for kind, uid in self.spent(batch):
                self.held[kind].pop(uid, None)


SUMMONS = Summons()


def answer_summon_units(request):
    """One common level-1 unit per unit asked for (at least one), the types in turn."""
    import owner_pb2
    import units_pb2
    asked = owner_pb2.SummonUnitsRequest()
    asked.ParseFromString(request.serialized_message)

    def made(unit_id, index):
        unit = units_pb2.Unit(unit_id=unit_id)
        unit.unit_info.unit_type = units_pb2.UnitType.Value(SUMMONED_UNIT_TYPES[index % len(SUMMONED_UNIT_TYPES)])
        unit.unit_info.unit_tier = units_pb2.COMMON_UNIT
        unit.unit_info.level = 1
        return unit

    return owner_pb2.SummonUnitsResponse(units=SUMMONS.take("units", made, max(1, asked.count))).SerializeToString()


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

    def snapshot(self):
        with self.lock:
            return {"applied": {str(kind): count for kind, count in self.applied.items()}}

    def restore(self, saved):
        with self.lock:
            self.applied = {int(kind): count for kind, count in saved.get("applied", {}).items()}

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


# --- quests: a new round of the owner state's daily, weekly and idle quests ---------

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


def fill_idle_quests(update, request):
    """A partial update asking for the idle quests that the chosen file leaves
    without them carries the owner state's, begun anew: no party away, no
    reward taken, renewed again at the next day's start after the server's
    now; with the state's idle quests safe. An owner without idle quests gets
    none."""
    import features_pb2
    import owner_pb2
    import rewards_pb2
    asked = owner_pb2.PartialUpdateRequest()
    asked.ParseFromString(request.serialized_message)
    if not SCENARIO.owner_dir or features_pb2.IDLE_QUESTS not in asked.features or update.HasField("idle_quests"):
        return
    owner = scenario_enter()
    if not owner.HasField("idle_quests"):
        return
    update.idle_quests.CopyFrom(owner.idle_quests)
    for quest in update.idle_quests.idle_quests:
        quest.finish_timestamp = 0
        del quest.unit_ids[:]
        quest.reward.is_collected = False
        quest.vip_reward.is_collected = False
    period = QUEST_PERIODS["daily_quests"]
    update.idle_quests.update_at = (SERVER_STATE[0].now() // period + 1) * period
    def idle_safes(safes):
        return [safe for safe in safes if safe.vip_safe_type == rewards_pb2.IDLE_QUESTS_VIP_SAFE]
    if not idle_safes(update.vip_safes):
        update.vip_safes.extend(idle_safes(owner.vip_safes))


# --- other players: their public profiles whole, as a server sends them ------------

# The folder's other player, whose squad (a profile's seven units) and
# commanders complete another player's profile.
ALIEN_PROFILE = "alien_profile.textproto"
PROFILE_UNITS = 7
# The language a stand-in player plays in, the lowest of his levels and how
# many there are, and the stages of the bundle's first difficulty past its
# two lessons, where he stands.
STAND_IN_LANGUAGE = "english"
STAND_IN_LEVELS = (8, 30)
FIRST_STAGE, LAST_STAGE = 3, 20


def stand_in(account_id):
    """Another player as the server knows him, the same in every answer
    that carries his id: his level, his campaign place (further on the
    higher his level) and the power of his base."""
    seed = int(hashlib.md5(account_id.encode("utf-8", "surrogateescape")).hexdigest()[:8], 16)
    level = STAND_IN_LEVELS[0] + seed % STAND_IN_LEVELS[1]
    # Past a stage's first mission: a campaign board's value of a later
    # stage's first mission reads as the stage before (campaign_place).
    return {"level": level,
            "stage": min(LAST_STAGE, FIRST_STAGE + (level - STAND_IN_LEVELS[0]) // 2), "mission": 2 + seed // 30 % 9,
            "war_base_power": 60 * level + seed // 7 % 100}


def stand_in_units(folder, level):
    """A stand-in player's units: the folder player's squad, each unit as
    many levels above its own as the player stands above the lowest level a
    stand-in plays at."""
    units = []
    for equipped in folder.equipped_units[:PROFILE_UNITS]:
        unit = type(equipped)()
        unit.CopyFrom(equipped)
        unit.unit.unit_info.level = max(1, unit.unit.unit_info.level + level - STAND_IN_LEVELS[0])
        units.append(unit)
    return units


# The configs' power tables (squad_power), by the configs the enters carry.
POWERS = {}


def powers():
    """The power tables of the configs the entered client has (entered_config)."""
    import squad_power
    with SCENARIO.lock:
        carried = SCENARIO.configs
    if POWERS.get("configs") is not carried:
        POWERS.update(configs=carried, tables=squad_power.Powers(entered_config))
    return POWERS["tables"]


def war_base_power(enter):
    """The owner's base power as the client sums it: each building's level's
    "building_power" (ten a level where its config names none), an upgrade
    done by now counted at its next level."""
    import war_base_pb2
    config = bundle_config("war_base_buildings")
    now = SERVER_STATE[0].now() if SERVER_STATE else int(time.time())
    power = 0
    for building in enter.war_base.buildings:
        level = building.level + (1 if 0 < building.upgrade_process.finish_timestamp <= now else 0)
        levels = config.get(war_base_pb2.BuildingType.Name(building.building_type).lower(), [])
        entry = levels[level] if 0 < level < len(levels) else {}
        power += entry.get("building_power", level * 10) if level else 0
    return power


def folder_player():
    """The folder's other player; nobody in a folder without him."""
    import alien_profile_pb2
    from google.protobuf import text_format
    path = os.path.join(SCENARIO.owner_dir or "", ALIEN_PROFILE)
    if not os.path.isfile(path):
        return alien_profile_pb2.AlienProfile()
    with open(path) as f:
        return text_format.Parse(f.read(), alien_profile_pb2.AlienProfile())


def owner_units(enter):
    """The owner's units as EquippedUnits, each wearing the equipment and
    medals his inventory has on it."""
    import attack_pb2
    inventory = enter.profile.inventory
    units = []
    for unit in enter.profile.units.units:
        equipped = attack_pb2.EquippedUnit(unit=unit)
        equipped.equipments.extend(piece for piece in inventory.equipments.equipments
                                   if piece.on_unit_id == unit.unit_id)
        equipped.medals.extend(medal for medal in inventory.medals.medals if medal.on_unit_id == unit.unit_id)
        units.append(equipped)
    return units


def owner_as_alien(enter):
    """The owner as others see him, from his state: name, language, level,
    server, avatar, campaign place, squad (wearing what it wears),
    commanders, his power as the game counts its own (squad_power) and
    alliance; a state without a player names it plainly."""
    import alien_profile_pb2
    info = enter.profile.player_info
    profile = alien_profile_pb2.AlienProfile(account_id=info.account_id or "owner", name=info.name or "Commander",
                                             language=info.settings.language, level=enter.profile.player_level.level,
                                             server=info.server)
    profile.avatar.pre_installed_avatar_num = info.avatar.pre_installed_avatar_num
    profile.war_base_power = war_base_power(enter)
    if enter.campaign.campaign_info.current_stage:
        profile.campaign_info.current_stage = enter.campaign.campaign_info.current_stage
        profile.campaign_info.current_mission = enter.campaign.campaign_info.current_mission
    units = owner_units(enter)
    profile.equipped_units.extend(units[:PROFILE_UNITS])
    profile.commanders.extend(enter.profile.commanders.commanders)
    profile.all_units_power = powers().own(units, profile.commanders)
    membership = MEMBERSHIP.current(enter)
    if membership.HasField("alliance"):
        profile.alliance_info.CopyFrom(membership)
    if SERVER_STATE:
        profile.update_timestamp = SERVER_STATE[0].now()
    return profile


def complete_profile(profile, enter, folder, squad=None):
    """A profile an answer carries keeps what it names and gets the rest a
    server sends: the owner's own entry from his state (owner_as_alien),
    another player a language, his server, his level, campaign place and
    base power as the server knows him (stand_in), his squad (that of the
    arena entry he stands for, else the folder player's at his level, with
    the folder's commanders) and an overall power: the one his board's value
    gives, else his squad's, as one who owns nothing more; an alliance only
    where the answer names one."""
    if enter.profile.player_info.account_id and profile.account_id == enter.profile.player_info.account_id:
        for field, value in owner_as_alien(enter).ListFields():
            if field.label == field.LABEL_REPEATED:
                if not getattr(profile, field.name):
                    getattr(profile, field.name).extend(value)
            elif field.message_type is not None:
                if not profile.HasField(field.name):
                    getattr(profile, field.name).CopyFrom(value)
            elif not getattr(profile, field.name):
                setattr(profile, field.name, value)
        return
    known = dict(stand_in(profile.account_id), **board_facts(profile.account_id))
    if not profile.language:
        profile.language = STAND_IN_LANGUAGE
    if not profile.server:
        profile.server = enter.profile.player_info.server or folder.server
    if not profile.level:
        profile.level = known["level"]
    if not profile.campaign_info.current_stage:
        profile.campaign_info.current_stage = known["stage"]
        profile.campaign_info.current_mission = known["mission"]
    if squad is not None:
        if not profile.equipped_units and not profile.commanders:
            profile.equipped_units.extend(entry.equipped_unit for entry in squad.equipped_units)
            profile.commanders.extend(squad.commanders)
        power = powers().squad(squad, profile)
    else:
        if not profile.equipped_units:
            profile.equipped_units.extend(stand_in_units(folder, profile.level))
        if not profile.commanders:
            profile.commanders.extend(folder.commanders)
        power = powers().profile(profile)
    profile.all_units_power = profile.all_units_power or known.get("all_units_power") or power
    profile.war_base_power = profile.war_base_power or known["war_base_power"]


# Message types by full name: whether an AlienProfile lies within one.
PROFILE_HOLDERS = {}


def holds_profiles(descriptor):
    name = descriptor.full_name
    if name not in PROFILE_HOLDERS:
        reached, waiting = set(), [descriptor]
        while waiting:
            current = waiting.pop()
            if current.full_name in reached:
                continue
            reached.add(current.full_name)
            waiting.extend(field.message_type for field in current.fields if field.message_type is not None)
        PROFILE_HOLDERS[name] = "proto_vantor.AlienProfile" in reached
    return PROFILE_HOLDERS[name]


def complete_profiles(message, enter):
    """Every AlienProfile the message carries, completed (complete_profile);
    a rating arena entry's with the squad it fights with."""
    found = []
    waiting = [(message, None)]
    while waiting:
        current, squad = waiting.pop()
        name = current.DESCRIPTOR.full_name
        if name == "proto_vantor.AlienProfile":
            found.append((current, squad))
            continue
        if name == "proto_vantor.rating_arena.Enemy":
            squad = current.units
        for field, value in current.ListFields():
            if field.message_type is None or not holds_profiles(field.message_type) \
                    or field.message_type.GetOptions().map_entry:
                continue
            waiting.extend((item, squad) for item in (value if field.label == field.LABEL_REPEATED else [value]))
    if found:
        folder = folder_player()
        for profile, squad in found:
            complete_profile(profile, enter, folder, squad)


def whole_members(answer_info):
    """The alliance info answer with its members whole, each a member of the
    answered alliance."""
    def answer(request):
        import owner_pb2
        result = owner_pb2.GetAllianceInfoResponse()
        result.ParseFromString(answer_info(request))
        for member in result.members:
            if result.HasField("alliance") and not member.alliance_info.HasField("alliance"):
                member.alliance_info.alliance.CopyFrom(result.alliance)
                member.alliance_info.account_id = member.alliance_info.account_id or member.account_id
        complete_profiles(result, scenario_enter())
        return result.SerializeToString()
    return answer


# --- tops and event ratings: the owner and some rivals of the owner folder -----------

RIVAL_NAMES = ("Wolf", "Falcon", "Badger", "Heron", "Otter")


def rivals():
    """The folder's other player under five names, strongest first, each a
    few hundred points behind the one before, in a language the game knows
    (the answers complete the rest, complete_profiles)."""
    import alien_profile_pb2
    template = folder_player()
    found = []
    for index, name in enumerate(RIVAL_NAMES):
        profile = alien_profile_pb2.AlienProfile(account_id="%s-%d" % (template.account_id, index + 1), name=name,
                                                 language=STAND_IN_LANGUAGE, avatar=template.avatar)
        found.append((profile, 2500 - 400 * index))
    return found


# The share of a player's units' power a power board of one part of them
# counts, in percent; the other boards count the whole.
PART_POWER_SHARES = {"AMERICA_UNITS_POWER": 25, "UNITED_KINGDOM_UNITS_POWER": 25, "USSR_UNITS_POWER": 25,
                     "GERMANY_UNITS_POWER": 25, "INFANTRY_POWER": 30, "TANKS_POWER": 40, "ARTILLERY_POWER": 30,
                     "EQUIPMENT_POWER": 20, "BEST_UNIT_POWER": 10, "TOTAL_COMMANDERS_POWER": 15,
                     "AMERICA_COMMANDERS_POWER": 4, "UNITED_KINGDOM_COMMANDERS_POWER": 4,
                     "USSR_COMMANDERS_POWER": 4, "GERMANY_COMMANDERS_POWER": 4}


def campaign_value(stage, mission):
    """A campaign board's value of a place, as the tops popup reads it back:
    the missions of the counted stages before it and the missions done."""
    counts = bundle_config("top_milestone_rewards").get("campaign_missions_count", [])
    return sum(counts[FIRST_STAGE:stage]) + max(mission, 1) - 1


def campaign_place(value):
    """The place a campaign board's value stands for, as the tops popup reads
    it: a value up to a stage's count is on that stage, so one of a later
    stage's first mission reads as the stage before, past its last."""
    counts = bundle_config("top_milestone_rewards").get("campaign_missions_count", [])
    for stage in range(FIRST_STAGE, len(counts)):
        if value <= counts[stage]:
            return stage, value + 1
        value -= counts[stage]
    return FIRST_STAGE, 1


def board_value(top_type, profile):
    """What a board shows for a player, from his profile."""
    import tops_pb2
    name = tops_pb2.TopType.Name(top_type)
    if name == "CAMPAIGN_PROGRESS":
        return campaign_value(profile.campaign_info.current_stage, profile.campaign_info.current_mission)
    if name == "WAR_BASE_POWER":
        return profile.war_base_power
    return profile.all_units_power * PART_POWER_SHARES.get(name, 100) // 100


def value_facts(top_type, value):
    """What a board's value says of the player it ranks."""
    import tops_pb2
    name = tops_pb2.TopType.Name(top_type)
    if name == "CAMPAIGN_PROGRESS":
        stage, mission = campaign_place(value)
        return {"stage": stage, "mission": mission}
    if name == "WAR_BASE_POWER":
        return {"war_base_power": value}
    if name == "SECOND_CAMPAIGN_PROGRESS":
        return {}
    return {"all_units_power": value * 100 // PART_POWER_SHARES.get(name, 100)}


# By owner file: by account id what the owner folder's boards say of him.
BOARD_FACTS = {}


def board_facts(account_id):
    """What the chosen owner's boards (top_info/<owner>_<kind>.textproto) say
    of a player by the values they give him, so that he is the same player
    on every board and wherever else he shows."""
    import owner_pb2
    from google.protobuf import text_format
    with SCENARIO.lock:
        owner = os.path.splitext(SCENARIO.enter)[0]
    if owner not in BOARD_FACTS:
        facts = {}
        folder = os.path.join(SCENARIO.owner_dir or "", "top_info")
        for name in sorted(os.listdir(folder)) if os.path.isdir(folder) else ():
            if not name.startswith(owner + "_") or not name.endswith(".textproto"):
                continue
            with open(os.path.join(folder, name)) as f:
                top = text_format.Parse(f.read(), owner_pb2.TopInfoResponse()).top
            for member in top.members:
                facts.setdefault(member.profile_info.account_id, {}).update(value_facts(top.top_type, member.value))
        BOARD_FACTS[owner] = facts
    return BOARD_FACTS[owner].get(account_id, {})


def scenario_enter():
    import owner_pb2
    enter = owner_pb2.OwnerEnterResponse()
    enter.ParseFromString(SCENARIO.answer_enter(None))
    return enter


TOP_MILESTONES_CONFIG = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "configs",
                                     "game", "top_milestone_rewards.plist")
# A milestone names its first reachers, as many as the units popup shows.
MILESTONE_MEMBERS = 5


def board_milestones(top):
    """The board's milestones of the bundle's config, lowest first, each
    reached by the members whose score is at it or above, the best first and
    a day apart before the server's now; none collected."""
    import plistlib
    import tops_pb2
    with open(TOP_MILESTONES_CONFIG, "rb") as f:
        values = plistlib.load(f).get("tops", {}).get(tops_pb2.TopType.Name(top.top_type).lower(), {})
    now = SERVER_STATE[0].now()
    for value in sorted(int(text) for text in values):
        milestone = top.milestones.add(value=value)
        reachers = [member for member in top.members if member.value >= value][:MILESTONE_MEMBERS]
        for days, member in enumerate(reachers, 1):
            milestone.members.add(alien_profile=member.profile_info, timestamp=now - 86400 * days)


def answer_top_info(request):
    """The asked top: the owner's own answer of that kind when the owner
    folder holds one (top_info/<owner>_<kind>.textproto), its rows' players
    where their values say, else the rivals, each scoring what his profile
    says (board_value), the owner listed at his place among them by his own
    state and the board's milestones."""
    import owner_pb2
    import tops_pb2
    asked = owner_pb2.TopInfoRequest()
    asked.ParseFromString(request.serialized_message)
    with SCENARIO.lock:
        owner = SCENARIO.enter
    own = os.path.join("top_info", "%s_%d.textproto" % (os.path.splitext(owner)[0], asked.top_type))
    answer = owner_pb2.TopInfoResponse()
    enter = scenario_enter()
    if SCENARIO.owner_dir and os.path.isfile(os.path.join(SCENARIO.owner_dir, own)):
        answer.ParseFromString(SCENARIO.message(own, owner_pb2.TopInfoResponse))
        complete_profiles(answer, enter)
        return answer.SerializeToString()
    answer.top.top_type = asked.top_type
    for profile, _ in rivals():
        answer.top.members.add(profile_info=profile)
    complete_profiles(answer, enter)
    for member in answer.top.members:
        member.value = board_value(asked.top_type, member.profile_info)
    ranked = sorted(answer.top.members, key=lambda member: -member.value)
    del answer.top.members[:]
    answer.top.members.extend(ranked)
    # The owner's own value where his state has it (his campaign place, his
    # powers), else one below the rivals'; he is listed at his place, ahead
    # of rivals of his value.
    own = owner_as_alien(enter)
    own_value = 300
    if asked.top_type == tops_pb2.CAMPAIGN_PROGRESS:
        if enter.campaign.campaign_info.current_stage >= FIRST_STAGE:
            own_value = campaign_value(enter.campaign.campaign_info.current_stage,
                                       enter.campaign.campaign_info.current_mission)
    elif asked.top_type != tops_pb2.SECOND_CAMPAIGN_PROGRESS:
        own_value = board_value(asked.top_type, own)
    answer.top.own_value = own_value
    answer.top.own_place = 1 + sum(1 for member in ranked if member.value > own_value)
    answer.top.own_yesterday_place = answer.top.own_place + 1
    if answer.top.own_place <= len(ranked):
        listed = list(answer.top.members)
        del answer.top.members[:]
        answer.top.members.extend(listed[:answer.top.own_place - 1])
        answer.top.members.add(value=own_value, profile_info=own)
        answer.top.members.extend(listed[answer.top.own_place - 1:])
    board_milestones(answer.top)
    return answer.SerializeToString()


def rating_answer(answer, own_points, enter):
    """The owner among the rivals by points, places from 1."""
    members = [(profile, points, False) for profile, points in rivals()] + [(owner_as_alien(enter), own_points, True)]
    members.sort(key=lambda member: -member[1])
    for place, (profile, points, own) in enumerate(members, 1):
        answer.players.add(profile=profile, points=points, place=place)
        if own:
            answer.player.CopyFrom(answer.players[-1])
    complete_profiles(answer, enter)
    return answer.SerializeToString()


RATING_ARENA_MEMBERS = 50


def answer_rating_arena_rating(request):
    """Fifty members of the owner's league, points falling by ten a place from
    the owner's points plus ten times his place, each with a squad of the
    owner's units (arena_squad); the owner is the member at his place when it
    is among the fifty, else he stands outside the list, with his own squad
    (own_entry)."""
    import rating_arena_pb2
    enter = scenario_enter()
    arena = enter.rating_arena
    own_place = arena.rating_place
    top_points = arena.league_points + 10 * own_place
    answer = rating_arena_pb2.GetRatingResponse()
    for place in range(1, RATING_ARENA_MEMBERS + 1):
        member = answer.players.add(place=place)
        if place == own_place:
            member.enemy.CopyFrom(own_entry(enter))
        else:
            member.enemy.profile.account_id = "ra-member-%d" % place
            member.enemy.profile.name = "Member %d" % place
            member.enemy.profile.level = 10 + place % 20
            member.enemy.league_points = max(top_points - 10 * place, 0)
            arena_squad(enter, member.enemy.units, place)
        member.points = member.enemy.league_points
    answer.player.enemy.CopyFrom(own_entry(enter))
    answer.player.points = arena.league_points
    answer.player.place = own_place
    complete_profiles(answer, enter)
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


# --- arenas: the single arena's field and the rating arena's enemy pools ---------------

# The field of a started single arena: the bundle's nine enemies, each a few
# levels around the owner and as many points as the owner starts with.
ARENA_ENEMY_NAMES = ("Hawk", "Viper", "Bear", "Lynx", "Raven", "Puma", "Cobra", "Bison", "Fox")
# What a won battle pays when the owner's arena names no reward of its own.
ARENA_BATTLE_REWARD = (("SINGLE_ARENA_CURRENCY", 10), ("MONEY", 500))
# The rating arena's pool, and the bundle's hour between free refreshes.
RATING_POOL_DIFFICULTIES = ("ENEMY_EASY",) * 5 + ("ENEMY_NORMAL", "ENEMY_NORMAL", "ENEMY_HARD", "ENEMY_ELITE",
                                                  "ENEMY_IMPOSSIBLE")
RATING_FREE_REFRESH_SECONDS = 3600


def arena_squad(enter, squad, index):
    """The owner's units as an enemy fights with them, levels shifted by the
    enemy's index (never below 1), ids of the enemy's own, wearing nothing."""
    import units_pb2
    owned = list(enter.profile.units.units) or [units_pb2.Unit(unit_info=units_pb2.UnitInfo(
        unit_type=units_pb2.T_34, unit_tier=units_pb2.COMMON_UNIT, level=1))]
    for slot, unit in enumerate(owned[:5], 1):
        uid = 1000 * (index + 1) + slot
        equipped = squad.equipped_units.add()
        equipped.equipped_unit.unit.CopyFrom(unit)
        equipped.equipped_unit.unit.unit_id = uid
        del equipped.equipped_unit.unit.dressed_equipment_ids[:]
        equipped.equipped_unit.unit.unit_info.level = max(1, unit.unit_info.level + index % 5 - 2)
        equipped.unit_state.unit_id = uid
        equipped.unit_state.unit_health = 100
        squad.formation.formation[slot] = uid


def own_entry(enter):
    """The owner as the rating arena lists him: his profile, league points
    and first units as he fights with them, wearing what they wear."""
    import rating_arena_pb2
    entry = rating_arena_pb2.Enemy(profile=owner_as_alien(enter), league_points=enter.rating_arena.league_points)
    for slot, equipped in enumerate(owner_units(enter)[:5], 1):
        unit = entry.units.equipped_units.add()
        unit.equipped_unit.CopyFrom(equipped)
        unit.unit_state.unit_id = equipped.unit.unit_id
        unit.unit_state.unit_health = 100
        entry.units.formation.formation[slot] = equipped.unit.unit_id
    return entry


def answer_start_single_arena(request):
    """The owner's arena started now in round 1 with the asked type and
    formation against the field above; season, league and rewards stay the
    owner's (a won battle pays ARENA_BATTLE_REWARD when he has none)."""
    import resources_pb2
    import rewards_pb2
    import single_arena_pb2
    asked = single_arena_pb2.StartSingleArenaRequest()
    asked.ParseFromString(request.serialized_message)
    enter = scenario_enter()
    answer = single_arena_pb2.StartSingleArenaResponse()
    arena = answer.single_arena
    arena.CopyFrom(enter.single_arena)
    del arena.arena_enemies[:]
    arena.arena_type = asked.arena_type
    arena.formation.CopyFrom(asked.formation)
    arena.is_active = True
    arena.arena_round = 1
    arena.arena_points = 0
    arena.arena_start_timestamp = SERVER_STATE[0].now()
    if not arena.HasField("battle_reward"):
        for kind, amount in ARENA_BATTLE_REWARD:
            item = arena.battle_reward.reward_items.add(reward_item_type=rewards_pb2.RESOURCE)
            item.resource_info.resource_type = resources_pb2.ResourceType.Value(kind)
            item.resource_info.amount = amount
    level = max(1, enter.profile.player_level.level)
    for index, name in enumerate(ARENA_ENEMY_NAMES):
        enemy = arena.arena_enemies.add(player_id="sa-enemy-%d" % (index + 1), name=name,
                                        level=max(1, level + index % 5 - 2), server="1", language="english",
                                        campaign_stage=enter.campaign.campaign_info.current_stage,
                                        campaign_mission=enter.campaign.campaign_info.current_mission,
                                        war_base_power=400)
        arena_squad(enter, enemy.units, index)
    fill_arena_powers(arena)
    return answer.SerializeToString()


def fill_arena_powers(arena):
    """A single arena's enemy whose overall power the owner state leaves out
    owns his squad alone: its power, which his row shows."""
    import alien_profile_pb2
    for enemy in arena.arena_enemies:
        enemy.all_units_power = enemy.all_units_power or powers().squad(enemy.units, alien_profile_pb2.AlienProfile())


class RatingPools:
    """Each refresh of the rating arena's pool brings the next pool: new
    opponents around the owner's league points, none attacked yet; a free
    one starts the cooldown again. Counted until a reset."""

    def __init__(self):
        self.lock = threading.Lock()
        self.refreshes = 0

    def reset(self):
        with self.lock:
            self.refreshes = 0

    def answer(self, request):
        import rating_arena_pb2
        import resources_pb2
        import rewards_pb2
        asked = rating_arena_pb2.RefreshEnemyPoolRequest()
        asked.ParseFromString(request.serialized_message)
        with self.lock:
            self.refreshes += 1
            refresh = self.refreshes
        enter = scenario_enter()
        own = enter.rating_arena
        now = SERVER_STATE[0].now()
        answer = rating_arena_pb2.RefreshEnemyPoolResponse()
        pool = answer.enemy_pool
        pool.free_refresh_timestamp = now + RATING_FREE_REFRESH_SECONDS if asked.is_free \
            else own.enemy_pool.free_refresh_timestamp
        for index, difficulty in enumerate(RATING_POOL_DIFFICULTIES):
            enemy = pool.enemies.add(league_points=max(0, own.league_points - 40 + 10 * index),
                                     difficulty=rating_arena_pb2.EnemyDifficulty.Value(difficulty))
            enemy.profile.account_id = "ra-pool-%d-%d" % (refresh, index + 1)
            enemy.profile.name = "Rival %d-%d" % (refresh, index + 1)
            enemy.profile.level = max(1, enter.profile.player_level.level + index - 5)
            arena_squad(enter, enemy.units, index)
            gold = enemy.reward.reward_items.add(reward_item_type=rewards_pb2.RESOURCE)
            gold.resource_info.resource_type = resources_pb2.GOLD
            gold.resource_info.amount = 20 + 10 * index
        pool.max_difficulty = pool.enemies[-1].difficulty
        complete_profiles(answer, enter)
        return answer.SerializeToString()


RATING_POOLS = RatingPools()

RESOURCES_ANSWERS.update({
    "/single_arena_attack/start_single_arena": answer_start_single_arena,
    "/rating_arena/refresh_enemy_pool": RATING_POOLS.answer,
})


# --- the tournaments: the beginners' tournament and its rating from the owner state ---

class BeginnersPrizes:
    """The beginners' prizes collected through apply batches since the last
    reset: a prize action takes the common prize (and the premium ones with
    the pass), a later one the premium ones; a bonus action the next bonus
    prize. The tournament answers show them over the owner state's flags."""

    def __init__(self):
        self.lock = threading.Lock()
        self.prizes = 0
        self.bonuses = 0

    def reset(self):
        with self.lock:
            self.prizes = 0
            self.bonuses = 0

    def snapshot(self):
        with self.lock:
            return {"prizes": self.prizes, "bonuses": self.bonuses}

    def restore(self, saved):
        with self.lock:
            self.prizes = saved.get("prizes", 0)
            self.bonuses = saved.get("bonuses", 0)

    def apply(self, batch):
        for action in batch.actions:
            if action.WhichOneof("action_category") != "uncategorized_actions":
                continue
            name = action.uncategorized_actions.WhichOneof("action")
            with self.lock:
                if name == "collect_beginner_tournament_prize":
                    self.prizes += 1
                elif name == "collect_beginner_bonus_prize":
                    self.bonuses += 1

    def fill(self, tournament):
        with self.lock:
            prizes, bonuses = self.prizes, self.bonuses
        if prizes and not tournament.is_common_collected:
            tournament.is_common_collected = True
            tournament.is_premium_collected = tournament.is_premium_collected or tournament.is_purchased
            prizes -= 1
        if prizes and tournament.is_purchased:
            tournament.is_premium_collected = True
        tournament.bonus_prize_collected += bonuses


BEGINNERS_PRIZES = BeginnersPrizes()


def owner_beginners_tournament():
    """The scenario owner's beginners' tournament with what was collected;
    the default (no tournament) when the owner state holds none."""
    tournament = scenario_enter().beginner_tournament
    if tournament.ListFields():
        BEGINNERS_PRIZES.fill(tournament)
    return tournament


def answer_beginners_tournament(request):
    return owner_beginners_tournament().SerializeToString()


def answer_beginners_rating(request):
    import beginner_tournament_pb2
    tournament = owner_beginners_tournament()
    answer = beginner_tournament_pb2.GetRatingResponse()
    if tournament.HasField("player"):
        answer.player.CopyFrom(tournament.player)
    answer.players.extend(tournament.players)
    if tournament.players:
        answer.leader_player.CopyFrom(min(tournament.players, key=lambda player: player.place))
    return answer.SerializeToString()


RESOURCES_ANSWERS.update({
    "/beginner_tournament/get_tournament": answer_beginners_tournament,
    "/beginner_tournament/get_rating": answer_beginners_rating,
})

# The port the server listens on, for the addresses it hands out.
SERVER_PORT = []
CHAMPIONS_BANNER = "champions_banner.png"


def banner_png(width=128, height=64):
    """A plain RGBA image of the banner's size, amber on dark: a dark amber,
    as the white captions the cards print over their banners must read."""
    import struct
    import zlib
    rows = b"".join(b"\x00" + b"".join(b"\x8a\x6a\x00\xff" if 8 <= y < height - 8 and 8 <= x < width - 8
                                        else b"\x30\x28\x20\xff" for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def served_banner(files_dir, name, width=128, height=64):
    """The address at which the files folder serves the picture `name`, a
    plain banner of the size given made the first time."""
    path = os.path.join(files_dir, name)
    if not os.path.isfile(path):
        os.makedirs(files_dir, exist_ok=True)
        with open(path + ".tmp", "wb") as f:
            f.write(banner_png(width, height))
        os.replace(path + ".tmp", path)
    return "https://127.0.0.1:%d%s%s" % (SERVER_PORT[0], FILES_PREFIX, name)


def fill_champions_banner(enter):
    """A champions event without a banner gets one served from the files
    folder, as the event's content carries it."""
    event = enter.champions_tournament
    files_dir = SERVER_STATE[0].files_dir if SERVER_STATE else None
    if not event.start_timestamp or event.content.banner_url.url or not files_dir or not SERVER_PORT:
        return
    event.content.banner_url.url = served_banner(files_dir, CHAMPIONS_BANNER)
    event.content.banner_url.format = "png"


# A VIP level the owner file gives no reward pays this much gold a level.
VIP_LEVEL_GOLD = 50


def fill_vip_level_rewards(enter):
    """The rewards of the VIP levels past the owner file's own, one for each
    level above 0 the bundle's VIP config has."""
    import resources_pb2
    import rewards_pb2
    rewards = enter.profile.vip_level.rewards
    for level in range(len(rewards) + 1, len(bundle_config("vip").get("levels", []))):
        item = rewards.add().reward_items.add(reward_item_type=rewards_pb2.RESOURCE)
        item.resource_info.resource_type = resources_pb2.GOLD
        item.resource_info.amount = VIP_LEVEL_GOLD * level


# --- the activity events: main prizes from the bundle's loot tables, summon event pictures ---

# The bundle's loot tables of the main prizes, as the client reads them too.
MAIN_PRIZE_CONFIG = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "configs",
                                 "game", "events_activity_event_main_prize.plist")
# A checkpoint's rewards by track, free first.
PRIZE_TRACKS = ("reward", "general_reward", "general_reward_2", "general_reward_3")


def proto_reward_item(item):
    """A reward item of the configs' form as the protocol carries it."""
    kind = item.get("reward_type")
    if kind == "resource":
        info = item["resource_info"]
        return "reward_item_type: RESOURCE resource_info { resource_type: %s amount: %d }" % (
            info["resource_type"].upper(), info["count"])
    if kind == "unit":
        info = item["unit_info"]
        return "reward_item_type: UNIT unit_info { unit_type: %s unit_tier: %s_UNIT level: 1 }" % (
            info["unit_type"].upper(), info["unit_tier"].upper())
    if kind == "commander":
        info = item["commander_info"]
        return "reward_item_type: COMMANDER commander_info { type: %s tier: %s_COMMANDER level: 1 }" % (
            info["type"].upper(), info["tier"].upper())
    raise ValueError("no protocol form for a %r reward" % kind)


def add_reward(reward, config_reward):
    """Appends a config reward (one item or a list of them) to a protocol reward."""
    import rewards_pb2
    from google.protobuf import text_format
    for item in config_reward if isinstance(config_reward, list) else [config_reward]:
        reward.reward_items.append(text_format.Parse(proto_reward_item(item), rewards_pb2.RewardItem()))


class MainPrizes:
    """The main prizes the server opened, by event path, level and track: each
    opens once, a repeat answers nothing, and later enters list it collected."""

    # An event's collected main prizes by track.
    COLLECTED = ("collected_main_prize", "collected_general_main_prize", "collected_general_2_main_prize",
                 "collected_general_3_main_prize")

    def __init__(self):
        self.lock = threading.Lock()
        self.opened = set()

    def reset(self):
        with self.lock:
            self.opened.clear()

    def snapshot(self):
        with self.lock:
            return {"opened": sorted(list(entry) for entry in self.opened)}

    def restore(self, saved):
        with self.lock:
            self.opened = {tuple(entry) for entry in saved.get("opened", [])}

    def fill(self, enter):
        events = {"activity_event": enter.activity_event,
                  "activity_event_summon": enter.activity_event_summon.activity_event_summon}
        with self.lock:
            opened = sorted(self.opened)
        for path, level, track in opened:
            collected = getattr(events[path], self.COLLECTED[track])
            if level not in collected:
                collected.append(level)

    def open(self, path, event, asked, answer):
        """Draws the prize of the asked level and track into the answer: as
        many draws as the chest's rewards_count, each picking a loot group by
        its chance (a limited group only while the player holds none of that
        prize's limited rewards, each limited or unique group once), the same
        draws for the same level and track."""
        import plistlib
        import random
        track = asked.general_reward_index + 1 if asked.is_general else 0
        if track >= len(PRIZE_TRACKS):
            return answer.SerializeToString()
        prize_type = self.prize_type(event, asked.level, track)
        names = {prize.type: prize.config_namespace for prize in event.possible_main_prizes}
        with open(MAIN_PRIZE_CONFIG, "rb") as f:
            chest = plistlib.load(f).get("events", {}).get(names.get(prize_type, ""))
        with self.lock:
            if not chest or (path, asked.level, track) in self.opened:
                return answer.SerializeToString()
            self.opened.add((path, asked.level, track))
        held = sum(prize.limited_rewards_count for prize in event.player_main_prizes
                   if prize.main_prize_type == prize_type)
        groups = [group for group in chest.get("loot_groups", [])
                  if group.get("rewards") and group.get("chance", 0) >= 0.001
                  and not (group.get("is_limited") and held)]
        draw = random.Random("%s/%d/%d" % (path, asked.level, track))
        for _ in range(chest.get("rewards_count", 0)):
            if not groups:
                break
            group = draw.choices(groups, weights=[group["chance"] for group in groups])[0]
            if group.get("is_limited") or group.get("is_unique"):
                groups.remove(group)
                target = answer.limited_reward if group.get("is_limited") else answer.unique_reward
            else:
                target = answer.reward
            add_reward(target, draw.choice(group["rewards"]))
        return answer.SerializeToString()

    @staticmethod
    def prize_type(event, level, track):
        """The main prize type at a 1-based level and track: the server's
        checkpoint's, or on the levels added past them every
        levels_between_main_prize levels; 0 where no main prize stands."""
        if 1 <= level <= len(event.checkpoints):
            reward = getattr(event.checkpoints[level - 1], PRIZE_TRACKS[track])
            return reward.main_prize_type if reward.is_main_prize else 0
        served = len(event.checkpoints)
        step = event.levels_between_main_prize[track] if track < len(event.levels_between_main_prize) else 0
        types = event.infinite_main_prizes_types
        if level > served and step and (level - served) % step == 0 and track < len(types):
            return types[track]
        return 0


MAIN_PRIZES = MainPrizes()


def answer_open_activity_event_prize(request):
    import activity_event_pb2
    asked = activity_event_pb2.OpenActivityEventPrizeRequest()
    asked.ParseFromString(request.serialized_message)
    return MAIN_PRIZES.open("activity_event", scenario_enter().activity_event, asked,
                           activity_event_pb2.OpenActivityEventPrizeResponse())


def answer_open_activity_event_summon_prize(request):
    import activity_event_summon_pb2
    asked = activity_event_summon_pb2.OpenActivityEventSummonPrizeRequest()
    asked.ParseFromString(request.serialized_message)
    return MAIN_PRIZES.open("activity_event_summon", scenario_enter().activity_event_summon.activity_event_summon,
                           asked, activity_event_summon_pb2.OpenActivityEventSummonPrizeResponse())


# The summon event's pictures by their field in the event's content: file
# name and size.
SUMMON_EVENT_IMAGES = {"banner_url": ("summon_event_banner.png", 128, 64),
                       "background_url": ("summon_event_background.png", 512, 256)}


def fill_summon_event_images(enter):
    """A summon event without pictures gets them served from the files
    folder, as its content carries them: the client shows the event only
    once both have come."""
    event = enter.summon_event
    files_dir = SERVER_STATE[0].files_dir if SERVER_STATE else None
    if not event.checkpoints or event.HasField("content") or not files_dir or not SERVER_PORT:
        return
    for field, (name, width, height) in SUMMON_EVENT_IMAGES.items():
        url = getattr(event.content, field)
        url.url = served_banner(files_dir, name, width, height)
        url.format = "png"


def fill_offer_backgrounds(enter):
    """An offer's background named by its file alone is served from the files
    folder at the size the offer gives it: the client shows the offer only
    once its background has come."""
    files_dir = SERVER_STATE[0].files_dir if SERVER_STATE else None
    if not files_dir or not SERVER_PORT:
        return
    for offer in enter.offers.offers:
        for content in [offer.content, *offer.content_list]:
            for background in content.localised_backgrounds:
                name = background.url
                if not name or "/" in name or ":" in name or name.startswith("."):
                    continue
                background.url = served_banner(files_dir, name, background.width or 128, background.height or 64)


RESOURCES_ANSWERS.update({
    "/activity_event/open_activity_event_prize": answer_open_activity_event_prize,
    "/activity_event_summon/open_activity_event_summon_prize": answer_open_activity_event_summon_prize,
})


# --- alliances and mail: the owner's membership and mailbox as his actions left them ---

class AllianceMembership:
    """The owner's alliance record (PlayerAllianceInfo) once a creation, a
    best-fitting answer or his actions changed it, else the scenario's; the
    ranks and dismissals his actions gave its members."""

    def __init__(self):
        self.lock = threading.Lock()
        self.reset()

    def reset(self):
        with self.lock:
            self.info = None
            self.ranks = {}
            self.kicked = set()
            self.edits = {}
            # Whether the owner's alliance was made here: its members are the owner alone.
            self.created = False

    def snapshot(self):
        with self.lock:
            return {"info": None if self.info is None else base64.b64encode(self.info).decode(),
                    "ranks": self.ranks, "kicked": sorted(self.kicked), "edits": self.edits,
                    "created": self.created}

    def restore(self, saved):
        with self.lock:
            self.info = None if saved.get("info") is None else base64.b64decode(saved["info"])
            self.ranks = dict(saved.get("ranks", {}))
            self.kicked = set(saved.get("kicked", []))
            self.edits = dict(saved.get("edits", {}))
            self.created = bool(saved.get("created", False))

    def current(self, enter):
        """The owner's alliance record: this server's or the enter file's."""
        import alliance_pb2
        info = alliance_pb2.PlayerAllianceInfo()
        with self.lock:
            if self.info is None:
                info.CopyFrom(enter.player_alliance_info)
            else:
                info.ParseFromString(self.info)
        return info

    def fill(self, enter):
        with self.lock:
            if self.info is None:
                return
            enter.player_alliance_info.ParseFromString(self.info)

    def _take(self, info, created=False):
        with self.lock:
            self.info = info.SerializeToString()
            self.ranks.clear()
            self.kicked.clear()
            self.edits.clear()
            self.created = created

    def _member_of(self, enter, alliance, member_type):
        import alliance_pb2
        info = alliance_pb2.PlayerAllianceInfo(account_id=enter.profile.player_info.account_id,
                                               joined_at=SERVER_STATE[0].now(), member_type=member_type)
        info.alliance.CopyFrom(alliance)
        return info

    def created_by(self, answer_create):
        """The create answer, whose new alliance the owner then leads."""
        def answer(request):
            import alliance_pb2
            body = answer_create(request)
            created = alliance_pb2.CreateAllianceResponse()
            created.ParseFromString(body)
            if created.HasField("alliance"):
                self._take(self._member_of(scenario_enter(), created.alliance, alliance_pb2.LEADER), created=True)
            return body
        return answer

    def answer_best_fitting(self, request):
        """The open listed alliance with a free place that asks the least
        power, the owner a member of it from now; no alliance when none
        fits, and the owner then in none."""
        import alliance_pb2
        enter = scenario_enter()
        fitting = sorted((alliance for alliance in listed_alliances()
                          if alliance.join_type == alliance_pb2.JOIN_OPEN
                          and alliance.member_count < alliance_limit("max_member_count", 50)),
                         key=lambda alliance: alliance.required_power_for_join)
        answer = alliance_pb2.GetBestFittingAllianceResponse()
        info = self.current(enter)
        info.ClearField("alliance")
        if fitting:
            answer.alliance.CopyFrom(fitting[0])
            answer.alliance.member_count += 1
            info = self._member_of(enter, answer.alliance, alliance_pb2.REGULAR_MEMBER)
        self._take(info)
        return answer.SerializeToString()

    def apply(self, batch):
        """The batch's alliance actions on the owner's record: a join of an
        open listed alliance with room (a request to another changes
        nothing until the alliance accepts), leaving, edits of the own
        alliance and the leader's changes to its members."""
        import alliance_pb2
        enter = None
        for action in batch.actions:
            if action.WhichOneof("action_category") != "alliance_actions":
                continue
            if enter is None:
                enter = scenario_enter()
            kind = action.alliance_actions.WhichOneof("action")
            done = getattr(action.alliance_actions, kind)
            info = self.current(enter)
            own = info.alliance if info.HasField("alliance") else None
            if kind == "join_alliance":
                for alliance in listed_alliances():
                    if alliance.internal_alliance_id == done.internal_alliance_id and own is None \
                            and alliance.join_type == alliance_pb2.JOIN_OPEN \
                            and alliance.member_count < alliance_limit("max_member_count", 50):
                        alliance.member_count += 1
                        self._take(self._member_of(enter, alliance, alliance_pb2.REGULAR_MEMBER))
                continue
            if own is None or own.internal_alliance_id != done.internal_alliance_id:
                continue
            if kind == "exit_alliance":
                info.ClearField("alliance")
                self._take(info)
                continue
            with self.lock:
                if kind == "edit_alliance":
                    field = {alliance_pb2.EDIT_TITLE: "title", alliance_pb2.EDIT_DESCRIPTION: "description",
                             alliance_pb2.EDIT_SOCIAL_LINK: "social_link",
                             alliance_pb2.EDIT_REQUIRED_POWER: "required_power_for_join",
                             alliance_pb2.EDIT_JOIN_TYPE: "join_type"}.get(done.action_type)
                    if field:
                        setattr(own, field, getattr(done, field))
                        self.edits[field] = getattr(done, field)
                elif kind == "kick_member":
                    self.kicked.add(done.kicked_member_id)
                    own.member_count = max(own.member_count - 1, 1)
                elif kind == "set_member_type":
                    self.ranks[done.target_member_id] = done.member_type
                elif kind == "set_leader":
                    self.ranks[done.target_member_id] = alliance_pb2.LEADER
                    info.member_type = alliance_pb2.VICE_LEADER
                self.info = info.SerializeToString()

    def members_of(self, answer_info):
        """The info answer with the owner's alliance as it stands here: its
        edits and member count over the answer's record, the owner among its
        members, dismissed members left out and changed ranks given."""
        def answer(request):
            import owner_pb2
            asked = owner_pb2.GetAllianceInfoRequest()
            asked.ParseFromString(request.serialized_message)
            enter = scenario_enter()
            info = self.current(enter)
            answer = owner_pb2.GetAllianceInfoResponse()
            with self.lock:
                changed, created = self.info is not None, self.created
                ranks, kicked, edits = dict(self.ranks), set(self.kicked), dict(self.edits)
            if not created:
                answer.ParseFromString(answer_info(request))
            if not info.HasField("alliance") or info.alliance.internal_alliance_id != asked.internal_alliance_id:
                return answer.SerializeToString()
            ranks[info.account_id] = info.member_type
            result = owner_pb2.GetAllianceInfoResponse()
            result.alliance.CopyFrom(answer.alliance if answer.HasField("alliance") else info.alliance)
            for field, value in edits.items():
                setattr(result.alliance, field, value)
            if changed:
                result.alliance.member_count = info.alliance.member_count
            for member in answer.members:
                if member.account_id not in kicked:
                    result.members.add().CopyFrom(member)
            if info.account_id not in (member.account_id for member in result.members):
                own = result.members.add(account_id=info.account_id, name=enter.profile.player_info.name,
                                         level=enter.profile.player_level.level,
                                         update_timestamp=SERVER_STATE[0].now())
                own.alliance_info.CopyFrom(info)
                own.alliance_info.ClearField("alliance")
            for member in result.members:
                if member.account_id in ranks:
                    member.alliance_info.member_type = ranks[member.account_id]
            return result.SerializeToString()
        return answer


def alliance_limit(key, default):
    """A value of the bundle's "alliance" config, as the client reads it."""
    import plistlib
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "configs", "game",
                        "alliance.plist")
    with open(path, "rb") as f:
        return plistlib.load(f).get(key, default)


class Mailbox:
    """The ids of the mails the owner read (or collected) and whether he
    removed the read ones; the enter's mailbox shows them so."""

    def __init__(self):
        self.lock = threading.Lock()
        self.reset()

    def reset(self):
        with self.lock:
            self.read = set()
            self.removed = set()

    def snapshot(self):
        with self.lock:
            return {"read": sorted(self.read), "removed": sorted(self.removed)}

    def restore(self, saved):
        with self.lock:
            self.read = set(saved.get("read", []))
            self.removed = set(saved.get("removed", []))

    def apply(self, batch):
        for action in batch.actions:
            if action.WhichOneof("action_category") != "mail_actions":
                continue
            mail = action.mail_actions
            kind = mail.WhichOneof("action")
            # The enter shows the mails read so far as read.
            shown = scenario_enter().mailbox.mails if kind == "remove_read_mails" else ()
            with self.lock:
                if kind == "read_mail":
                    self.read.add(mail.read_mail.mail_id)
                elif kind == "collect_reward_from_mails":
                    self.read.update(mail.collect_reward_from_mails.mail_ids)
                elif kind == "remove_read_mails":
                    self.removed.update(shown_mail.mail_id for shown_mail in shown if shown_mail.is_read)

    def fill(self, enter):
        # An owner without a mailbox is answered without one.
        if not enter.HasField("mailbox"):
            return
        with self.lock:
            read, removed = set(self.read), set(self.removed)
        import mail_pb2
        kept = mail_pb2.Mailbox()
        for mail in enter.mailbox.mails:
            if mail.mail_id not in removed:
                kept.mails.add().CopyFrom(mail)
                kept.mails[-1].is_read = mail.is_read or mail.mail_id in read
        enter.mailbox.CopyFrom(kept)


MEMBERSHIP = AllianceMembership()
MAILBOX = Mailbox()
RESOURCES_ANSWERS.update({
    "/alliances/get_best_fitting_alliance": MEMBERSHIP.answer_best_fitting,
    "/alliances/create_alliance": MEMBERSHIP.created_by(answer_create_alliance),
    "/owner/get_alliance_info": whole_members(MEMBERSHIP.members_of(answer_alliance_info)),
})


# --- the periodic event: a mission started on the owner state's event ------------------

class PeriodicEvent:
    """The periodic event as the server runs it. A mission start answers the
    owner state's event with the asked mission begun: on its first level, the
    marker on the start, the units fresh, three levels laid out for that
    mission (levels) and the owner's best multiplier when one was asked for.
    A start the server refuses (a mission running, the event over, a mission
    not unlocked or played today, a multiplier asked for and none owned) is
    declined. The started event stands for the scenario's until a reset or
    another scenario: later enters carry it as it began (the mission's owner
    actions are not folded in) and a second start is declined."""

    # Best first, as the client ranks them.
    MULTIPLIERS = ("EVENT_MULTIPLIER_EPIC", "EVENT_MULTIPLIER_RARE", "EVENT_MULTIPLIER_COMMON")
    # Germany's infantry, tank and artillery in turn; a boss leads in its heavy tank.
    ENEMY_TYPES = ("STG_44_SOLDIERS", "PANZER_IV", "LEFH_18")
    BOSS_TYPE = "TIGER"
    # The reinforcements of the first level's depot.
    DEPOT_TYPES = ("T_34", "USSR_INFANTRY")
    # By cell kind: the unit parameters its gains raise (for all units, of the
    # level's tier) and its share of the reward (event points and money).
    ENEMIES = {"ENEMY": (("HP", "DPS"), 1), "ENEMY_MINIBOSS": (("ARMOR", "HP"), 2),
               "ENEMY_BOSS": (("DPS", "ARMOR"), 3)}
    TIERS = ("RARE", "EPIC", "LEGENDARY")

    def __init__(self):
        self.lock = threading.Lock()
        self.started = None

    def reset(self):
        with self.lock:
            self.started = None

    def snapshot(self):
        with self.lock:
            return {"started": None if self.started is None
                    else [self.started[0], base64.b64encode(self.started[1]).decode()]}

    def restore(self, saved):
        with self.lock:
            started = saved.get("started")
            self.started = None if started is None else (started[0], base64.b64decode(started[1]))

    def fill(self, enter):
        """The started event in place of the scenario's, while that scenario stands."""
        with self.lock:
            started = self.started
        if started and started[0] == SCENARIO.enter:
            enter.event.ParseFromString(started[1])

    @staticmethod
    def unit(unit, uid, name, level):
        import units_pb2
        unit.unit_id = uid
        unit.unit_info.unit_type = units_pb2.UnitType.Value(name)
        unit.unit_info.unit_tier = units_pb2.RARE_UNIT
        unit.unit_info.level = level

    @staticmethod
    def point(level, x, y, kind):
        import event_pb2
        point = level.points.add(event_object_type=event_pb2.EventObjectType.Value(kind))
        point.position.x, point.position.y = x, y
        return point

    @classmethod
    def enemy(cls, point, mission, level, serial, count):
        """`count` units, stronger each mission and level; unit ids from 20000
        up, unique in the event."""
        import event_pb2
        import units_pb2
        kind = event_pb2.EventObjectType.Name(point.event_object_type)
        parameters, share = cls.ENEMIES[kind]
        info = point.enemy_info
        for index in range(count):
            uid = 20000 + 1000 * mission + 100 * level + 10 * serial + index
            entry = info.units.equipped_units.add()
            name = cls.BOSS_TYPE if kind == "ENEMY_BOSS" and index == 0 else \
                cls.ENEMY_TYPES[(serial + index) % len(cls.ENEMY_TYPES)]
            cls.unit(entry.equipped_unit.unit, uid, name, 2 * mission + 2 * level + 2)
            entry.unit_state.unit_id = uid
            entry.unit_state.unit_health = 100
        for parameter in parameters:
            info.gains.gains.add(gain_bonus_type=event_pb2.PARAMETERS, parameter=units_pb2.Parameter.Value(parameter),
                                 gain_tier=event_pb2.GainTier.Value(cls.TIERS[level]), gain_purpose=event_pb2.ALL)
        add_reward(info.reward, [{"reward_type": "resource", "resource_info": {
            "resource_type": kind, "count": count * mission * share * (level + 1)}}
            for kind, count in (("event_points", 10), ("money", 100))])
        # The enemy's stats as they are, with half the owner's researches.
        info.power_compensation.research_share = 0.5

    @classmethod
    def levels(cls, event, mission):
        """Three levels of nine cells in five columns: the start; a depot of
        two units (first level) or a hospital, and a hospital or repair shop;
        two enemies and a repair shop; an enemy and a mini boss; the boss.
        Each level's safe pays more event points than the one before."""
        del event.levels[:]
        for index in range(3):
            level = event.levels.add()
            cls.point(level, 1, 1, "EVENT_OBJECT_TYPE_NOT_SET")
            if index == 0:
                depot = cls.point(level, 2, 1, "REINFORCEMENT")
                for serial, name in enumerate(cls.DEPOT_TYPES):
                    cls.unit(depot.reinforcement_info.equipped_units.add().unit, 30000 + 1000 * mission + serial,
                             name, 2 * mission + 6)
            else:
                cls.point(level, 2, 1, "HOSPITAL").treatment_info.health_points = 30
            cls.point(level, 2, 2, "HOSPITAL" if index == 0 else "REPAIR_SHOP").treatment_info.health_points = 30
            cls.enemy(cls.point(level, 3, 1, "ENEMY"), mission, index, 0, 1)
            cls.enemy(cls.point(level, 3, 2, "ENEMY"), mission, index, 1, 2)
            cls.point(level, 3, 3, "REPAIR_SHOP").treatment_info.health_points = 20
            cls.enemy(cls.point(level, 4, 1, "ENEMY"), mission, index, 2, 2)
            cls.enemy(cls.point(level, 4, 2, "ENEMY_MINIBOSS"), mission, index, 3, 2)
            cls.enemy(cls.point(level, 5, 1, "ENEMY_BOSS"), mission, index, 4, 3)
            add_reward(level.reward, {"reward_type": "resource", "resource_info": {
                "resource_type": "event_points", "count": 50 * mission * (index + 1)}})

    def start_mission(self, request):
        import event_pb2
        import resources_pb2
        asked = event_pb2.EventStartMissionRequest()
        asked.ParseFromString(request.serialized_message)
        enter = scenario_enter()
        event = enter.event
        now = SERVER_STATE[0].now()
        owned = {item.resource_type: item.amount for item in enter.profile.resources}
        best = next((name for name in self.MULTIPLIERS if owned.get(resources_pb2.ResourceType.Value(name), 0) > 0),
                    None)
        over = now >= event.finish_timestamp
        if over or event.current_mission != 0 or not 1 <= asked.mission <= event.last_available_mission \
                or asked.mission in event.closed_missions or (asked.use_multiplier and not best):
            return None
        event.current_mission = asked.mission
        event.current_level = 1
        event.current_position.x, event.current_position.y = 1, 1
        for name in ("unit_states", "commander_states", "gains", "reinforcement_units", "reinforcement_inventory"):
            event.ClearField(name)
        if asked.use_multiplier:
            event.current_multiplier = resources_pb2.ResourceType.Value(best)
        else:
            event.ClearField("current_multiplier")
        self.levels(event, asked.mission)
        answer = event.SerializeToString()
        with self.lock:
            self.started = (SCENARIO.enter, answer)
        return answer


PERIODIC_EVENT = PeriodicEvent()
RESOURCES_ANSWERS.update({
    "/event/event_start_mission": PERIODIC_EVENT.start_mission,
})


# --- campaigns, replays and offers: the owner's soft shops, personal offers and campaigns ---

def owner_state():
    """The chosen owner's enter; an empty one without an owner folder."""
    import owner_pb2
    return scenario_enter() if SCENARIO.owner_dir else owner_pb2.OwnerEnterResponse()


class SoftShops:
    """The soft shops as the server renews them. Each shop the client shows
    is the owner state's, or laid out here (LAID_OUT) where the state holds
    none; when its update time has come it brings new goods (its slots
    turned on by one, every one on sale again, the paid refreshes counted
    anew) until the next SHOP_PERIOD boundary. A paid refresh answers the
    asked shop with its slots turned on by one, none sold, and its
    refreshes counted. The enters and the shops asked for later carry every
    renewal until a reset or another scenario."""

    SHOP_PERIOD = 6 * 3600
    # By shop type the goods of a shop the owner state lacks: (price, its
    # resource, what it gives, how many), a few of each on sale.
    LAID_OUT = {
        "MAIN_SHOP": ((500, "MONEY", "STEEL", 1000), (50, "GOLD", "UNIT_EXP", 500), (800, "MONEY", "OIL", 40),
                      (100, "GOLD", "RADIO", 5)),
        "FABRIC_SHOP": ((1000, "MONEY", "COMMON_UPGRADE_TOKEN", 10), (2000, "MONEY", "RARE_UPGRADE_TOKEN", 2),
                        (60, "GOLD", "FOLDERS", 3), (150, "GOLD", "FACTION_FOLDERS", 1)),
        "ARENA_SHOP": ((100, "SINGLE_ARENA_CURRENCY", "MONEY", 5000),
                       (150, "SINGLE_ARENA_CURRENCY", "GOLD_SINGLE_ARENA_TICKET", 1),
                       (80, "GOLD", "COMMON_SINGLE_ARENA_TICKET", 2)),
    }
    REFRESH_COSTS = (20, 40, 80)

    def __init__(self):
        self.lock = threading.Lock()
        self.reset()

    def reset(self):
        with self.lock:
            self.refreshed = {}

    def snapshot(self):
        with self.lock:
            return {"refreshed": {str(kind): base64.b64encode(shop.SerializeToString()).decode()
                                  for kind, shop in self.refreshed.items()}}

    def restore(self, saved):
        import shop_pb2
        with self.lock:
            self.refreshed = {}
            for kind, text in saved.get("refreshed", {}).items():
                shop = shop_pb2.Shop()
                shop.ParseFromString(base64.b64decode(text))
                self.refreshed[int(kind)] = shop

    @classmethod
    def lay_out(cls, shop_type, now):
        import resources_pb2
        import rewards_pb2
        import shop_pb2
        shop = shop_pb2.Shop(shop_type=shop_type, update_at=cls.next_update(now),
                             refreshers_costs=cls.REFRESH_COSTS)
        for index, (cost, price, kind, amount) in enumerate(cls.LAID_OUT[shop_pb2.ShopType.Name(shop_type)]):
            slot = shop.slots.add(index=index, cost=cost, resource_type=resources_pb2.ResourceType.Value(price),
                                  available_count=1 + index % 3)
            item = slot.reward.reward_items.add(reward_item_type=rewards_pb2.RESOURCE)
            item.resource_info.resource_type = resources_pb2.ResourceType.Value(kind)
            item.resource_info.amount = amount
        return shop

    @classmethod
    def next_update(cls, now):
        return (now // cls.SHOP_PERIOD + 1) * cls.SHOP_PERIOD

    @staticmethod
    def turned(shop, count):
        """The shop's slots turned on by `count`, each on sale again."""
        import shop_pb2
        answer = shop_pb2.Shop()
        answer.CopyFrom(shop)
        del answer.slots[:]
        slots = list(shop.slots)
        turn = count % len(slots) if slots else 0
        for number, slot in enumerate(slots[turn:] + slots[:turn]):
            fresh = answer.slots.add()
            fresh.CopyFrom(slot)
            fresh.index = number
            fresh.available_count = max(1, slot.available_count)
            fresh.reward.is_collected = False
        return answer

    def current(self, owner_shops, now):
        """By shop type every shop as it stands now, renewed where its time has come."""
        import shop_pb2
        shops = {shop.shop_type: shop for shop in owner_shops}
        for name in self.LAID_OUT:
            kind = shop_pb2.ShopType.Value(name)
            if kind not in shops:
                shops[kind] = self.lay_out(kind, now)
        with self.lock:
            shops.update(self.refreshed)
            for kind, shop in list(shops.items()):
                if shop.update_at and shop.update_at <= now:
                    renewed = self.turned(shop, 1)
                    renewed.update_at = self.next_update(now)
                    renewed.refreshers_count = 0
                    shops[kind] = self.refreshed[kind] = renewed
        return shops

    def refresh(self, request):
        import shop_pb2
        asked = shop_pb2.RefreshShopSlotsRequest()
        asked.ParseFromString(request.serialized_message)
        shop = self.current(owner_state().shops.shops, SERVER_STATE[0].now()).get(asked.shop_type)
        if shop is None:
            return shop_pb2.Shop(shop_type=asked.shop_type, refreshers_count=1).SerializeToString()
        answer = self.turned(shop, 1)
        answer.refreshers_count = shop.refreshers_count + 1
        with self.lock:
            self.refreshed[asked.shop_type] = answer
        return answer.SerializeToString()

    def fill(self, shops, now):
        """The shops message with every shop as it stands now, in shop type order."""
        current = self.current(list(shops.shops), now)
        del shops.shops[:]
        for kind in sorted(current):
            shops.shops.add().CopyFrom(current[kind])

    def shops(self, request):
        import shop_pb2
        return shop_pb2.Shops(shops=owner_state().shops.shops).SerializeToString()


def answer_get_personal_offers(request):
    """The owner state's personal offers as they stand."""
    import personal_offers_pb2
    answer = personal_offers_pb2.GetPersonalOffersResponse()
    answer.personal_offers.extend(owner_state().personal_offers.personal_offers)
    return answer.SerializeToString()


# A faction's period, the time between two ends.
FACTION_PERIOD = 86400


def fill_campaign_modes(update, request):
    """A partial update asking for the faction or the second campaign that the
    chosen file leaves without it carries the owner state's; a faction whose
    period has ended is in a new one, ending a whole number of periods later,
    with its attack available."""
    import features_pb2
    import owner_pb2
    asked = owner_pb2.PartialUpdateRequest()
    asked.ParseFromString(request.serialized_message)
    wanted = set(asked.features)
    if not SCENARIO.owner_dir or not wanted & {features_pb2.FACTION_CAMPAIGN, features_pb2.SECOND_CAMPAIGN}:
        return
    owner = scenario_enter()
    if features_pb2.SECOND_CAMPAIGN in wanted and not update.HasField("second_campaign") \
            and owner.HasField("second_campaign"):
        update.second_campaign.CopyFrom(owner.second_campaign)
    if features_pb2.FACTION_CAMPAIGN in wanted and not update.HasField("faction_campaign") \
            and owner.HasField("faction_campaign"):
        update.faction_campaign.CopyFrom(owner.faction_campaign)
        now = SERVER_STATE[0].now()
        for progress in update.faction_campaign.faction_progresses:
            if 0 < progress.faction_end_timestamp <= now:
                periods = (now - progress.faction_end_timestamp) // FACTION_PERIOD + 1
                progress.faction_end_timestamp += periods * FACTION_PERIOD
                progress.is_unlocked = True


SOFT_SHOPS = SoftShops()
RESOURCES_ANSWERS.update({
    "/shop/refresh_shop_slots": SOFT_SHOPS.refresh,
    "/shop/get_shops": SOFT_SHOPS.shops,
    "/personal_offers/get_personal_offers": answer_get_personal_offers,
})


# --- the owner's other requests: summons, medal sets, arsenals, name, sign-ins, reports ---

# Summoned commanders and medals: the kinds in turn, common, at level 1.
SUMMONED_COMMANDER_TYPES = ("G_ZHUKOV", "E_ROMMEL", "D_EISENHOWER", "B_MONTGOMERY")
SUMMONED_MEDAL_TYPES = ("TANK_ORDEN_ATK_1", "INFANTRY_ORDEN_DEF_1", "ARTA_ORDEN_ATK_1")


def summoned_commanders(count):
    import commanders_pb2
    import summon_pb2

    def made(commander_id, index):
        commander = commanders_pb2.Commander(commander_id=commander_id)
        commander.info.type = commanders_pb2.CommanderType.Value(
            SUMMONED_COMMANDER_TYPES[index % len(SUMMONED_COMMANDER_TYPES)])
        commander.info.tier = commanders_pb2.COMMON_COMMANDER
        commander.info.level = 1
        return commander

    commanders = SUMMONS.take("commanders", made, max(1, count))
    return summon_pb2.SummonCommandersResponse(commanders=commanders).SerializeToString()


def answer_summon_commanders(request):
    """One commander per commander asked for (at least one)."""
    import summon_pb2
    asked = summon_pb2.SummonCommandersRequest()
    asked.ParseFromString(request.serialized_message)
    return summoned_commanders(asked.count)


def answer_summon_commanders_by_dog_tags(request):
    """One commander for the dog tags paid: their price is the client's config."""
    return summoned_commanders(1)


def common_medals(count, answer):
    import inventory_pb2
    for index in range(count):
        kind = SUMMONED_MEDAL_TYPES[index % len(SUMMONED_MEDAL_TYPES)]
        answer.medals.add(medal_type=inventory_pb2.MedalType.Value(kind), tier=inventory_pb2.COMMON_MEDAL, grade=0)
    return answer.SerializeToString()


def answer_summon_medals(request):
    """One common medal per summon asked for, whatever the payment."""
    import summon_pb2
    asked = summon_pb2.SummonRequest()
    asked.ParseFromString(request.serialized_message)
    return common_medals(asked.count, summon_pb2.SummonMedalsResponse())


def answer_open_random_medal_set(request):
    """One common medal per random set opened."""
    import owner_pb2
    asked = owner_pb2.OpenRandomMedalSetRequest()
    asked.ParseFromString(request.serialized_message)
    return common_medals(asked.resource.amount, owner_pb2.OpenRandomMedalSetResponse())


def answer_summon_units_by_dog_tags(request):
    """One new common unit for the dog tags paid."""
    import owner_pb2
    units = owner_pb2.SummonUnitsResponse()
    units.ParseFromString(answer_summon_units(request))
    return owner_pb2.SummonUnitsByDogTagsResponse(units=units.units).SerializeToString()


def answer_collect_equipment_from_all_arsenals(request):
    """One piece per generating process of the owner's arsenals that has
    finished by the server's now, into the owner's equipment inventory: none
    for an owner whose file keeps no equipment inventory (names no base uid
    for it), whose arsenals only stand on the base."""
    import owner_pb2
    import war_base_pb2
    enter = scenario_enter()
    now = SERVER_STATE[0].now()
    finished = sum(1 for building in enter.war_base.buildings if building.building_type == war_base_pb2.ARSENAL
                   for process in building.arsenal_info.generating_processes if process.finish_timestamp <= now)
    if not SCENARIO.file_enter().profile.inventory.equipments.base_uid:
        finished = 0
    answer = owner_pb2.CollectEquipmentFromArsenalResponse()
    for index in range(finished):
        answer.equipment.add().CopyFrom(fixture_equipment(index))
    return answer.SerializeToString()


def answer_set_name(request):
    import owner_pb2
    return owner_pb2.OwnerSetNameResponse().SerializeToString()


def answer_update_install_info(request):
    """The attribution data kept: updated."""
    import owner_pb2
    return owner_pb2.UpdateAppsFlyerInstallInfoResponse(is_updated=True).SerializeToString()


def answer_report(request):
    """A report the client sends and expects nothing of."""
    return b""


RESOURCES_ANSWERS.update({
    "/summon/summon_commanders_by_dog_tags": answer_summon_commanders_by_dog_tags,
    "/summon/summon_medals": answer_summon_medals,
    "/owner/open_random_medal_set": answer_open_random_medal_set,
    "/owner/summon_units_by_dog_tags": answer_summon_units_by_dog_tags,
    "/owner/collect_equipment_from_all_arsenals": answer_collect_equipment_from_all_arsenals,
    "/owner/set_name": answer_set_name,
    "/owner/update_appsflyer_install_info": answer_update_install_info,
    "/inapppurchases/purchase_start": answer_report,
    "/inapppurchases/purchase_error": answer_report,
    "/push_notifications/register": answer_report,
    "/push_notifications/register_failed": answer_report,
})
for _path in ("summon_commanders_by_gold", "summon_commanders_by_folders", "summon_commanders_by_faction_folders",
              "summon_commanders_free", "summon_commanders_by_points", "summon_commanders_by_offer"):
    RESOURCES_ANSWERS["/summon/" + _path] = answer_summon_commanders
# The sign-in services beside the two of the engine's answers: none binds an
# account yet.
for _service in ("kongregate", "armorgames", "vk", "rambler", "fotostrana", "rbkgames", "forgamer", "dravik",
                 "webstore", "ok", "yandex", "telegram", "gamepush"):
    ENGINE_ANSWERS["credentials/%s/connect" % _service] = answer_service_connect
for _service in ("vk", "yandex"):
    ENGINE_ANSWERS["credentials/%s/check" % _service] = answer_service_check


# --- owner actions as the server reads them ----------------------------------------------

def apply_batch_of(request):
    """The request's ApplyOwnerActionRequest; None when it does not parse."""
    import owner_pb2
    batch = owner_pb2.ApplyOwnerActionRequest()
    try:
        batch.ParseFromString(request.serialized_message)
    except Exception:
        return None
    return batch


def owner_action_names(path, request):
    """The actions of an apply batch as "category.action", in order; None
    for any other path or a batch that does not parse."""
    if not path.endswith("/owner/apply_actions") or not SCENARIO.owner_dir:
        return None
    batch = apply_batch_of(request)
    return None if batch is None else batch_action_names(batch)


def batch_action_names(batch):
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

    def snapshot(self):
        with self.lock:
            return {"claimed": sorted(list(key) for key in self.claimed)}

    def restore(self, saved):
        with self.lock:
            self.claimed = {tuple(key) for key in saved.get("claimed", [])}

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
        if path.endswith(OWNER_ENTER):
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

def own_answer(suffix):
    """The answer function of a path (what follows the protocol mark); None
    for a path the server answers only with an empty result."""
    key = "/" + suffix.lstrip("/")
    return ENGINE_ANSWERS.get(suffix) or owner_answers().get(key) or shop_answers().get(key) \
        or RESOURCES_ANSWERS.get(key)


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
            self.state.follow_owner(SCENARIO.server_time())
            SHOP.reset()
            FORMATIONS.reset()
            TUTORIAL.reset()
            CAMPAIGN.reset()
            RATING_POOLS.reset()
            MEMBERSHIP.reset()
            MAILBOX.reset()
            REPLAYS.reset()
            SAFES.reset()
            VIDEOS.reset()
            SETS.reset()
            SUMMONS.reset()
            BASE_COLLECTS.reset()
            SUPPLY.reset()
            APPLIED.reset()
            BEGINNERS_PRIZES.reset()
            MAIN_PRIZES.reset()
            PERIODIC_EVENT.reset()
            SOFT_SHOPS.reset()
            PROGRESS.save()
        elif name == "scenario":
            if not SCENARIO.choose(data.get("name", ""), data.get("edges") is True):
                return self.send(400, b"unknown scenario", "text/plain")
            self.state.follow_owner(SCENARIO.server_time())
            FORMATIONS.reset()
            TUTORIAL.reset()
            CAMPAIGN.reset()
            MEMBERSHIP.reset()
            MAILBOX.reset()
            SETS.reset()
            SUMMONS.reset()
            BASE_COLLECTS.reset()
            SUPPLY.reset()
            APPLIED.reset()
            BEGINNERS_PRIZES.reset()
            SOFT_SHOPS.reset()
            PROGRESS.save()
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
        PROGRESS.save()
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
        answer = own_answer(path.split(PROTOCOL_MARK, 1)[1])
        entry["own_answer"] = answer is not None
        if answer and entry["signature_ok"] and path.endswith(OWNER_ENTER) and SCENARIO.owner_dir:
            answer = APPLIED.numbered_enter(answer)
        actions = owner_action_names(path, request)
        if actions is not None:
            entry["owner_actions"] = actions
            APPLIED.receive(apply_batch_of(request))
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
        if script and script.get("action") == "drop" and script.get("owner_answer") and answer \
                and entry["signature_ok"]:
            answer(request)  # done as the server would, its answer lost
            PROGRESS.save()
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
            result = answer(request) if answer else b""
            # What an answer changed outlives a crash right after it.
            PROGRESS.save()
            if result is None or isinstance(result, Refusal):
                response.status = False
                response.error.code, response.error.title, response.error.msg = \
                    result.error() if result else DECLINED_ERROR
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
    parser.add_argument("--files", help="the files the server serves (default: WORK/files)")
    parser.add_argument("--owner-dir", help="text-format owner states the owner answers come from")
    parser.add_argument("--content-dir",
                        default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures", "content"),
                        help="downloadable archives the server offers from its start, as a deployment offers "
                             "every pack its game can ask for (default: the tests' content folder)")
    parser.add_argument("--restart", action="store_true",
                        help="the same server come back: keep WORK's certificates, request log, "
                             "owner scenario, tutorial progress, collects and batches answered")
    args = parser.parse_args()
    args.files = args.files or os.path.join(args.work_dir, "files")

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
    state.follow_owner(SCENARIO.server_time())
    offer_content({}, args.files)
    server = Server(("127.0.0.1", args.port), state, context)
    port = server.server_address[1]
    SERVER_PORT.append(port)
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
