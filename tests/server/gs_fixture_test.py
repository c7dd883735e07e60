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

    gs_fixture_test.py --python-modules DIR [RequestPaths | ServerClock]"""

import argparse
import json
import os
import re
import secrets
import ssl
import subprocess
import sys
import tempfile
import time
import unittest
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
        port_file = os.path.join(self.work, "port")
        self.process = subprocess.Popen(
            ["/usr/bin/python3", os.path.join(ROOT, "tests/server/gs_fixture.py"), "--work-dir", self.work,
             "--python-modules", MODULES["dir"], "--port-file", port_file,
             "--owner-dir", os.path.join(ROOT, "tests/fixtures/owner")],
            env=dict(os.environ, GS_FIXTURE_SIGNING_KEY=self.key), stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 60
        while not (os.path.isfile(port_file) and os.path.getsize(port_file)):
            if self.process.poll() is not None or time.monotonic() > deadline:
                raise RuntimeError("the fixture server did not start")
            time.sleep(0.05)
        with open(port_file) as f:
            self.port = int(f.read())
        self.context = ssl.create_default_context(cafile=os.path.join(self.work, "certs", "ca.pem"))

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

    def envelope(self, path):
        import gs_fixture
        import gs_protocol_pb2
        request = gs_protocol_pb2.Request(serialized_message=b"")
        filled(request.client_info)
        request.signature = gs_fixture.expected_signature(self.key, "/" + path, request)
        return request.SerializeToString()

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


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--python-modules", required=True)
    args, rest = parser.parse_known_args()
    MODULES["dir"] = os.path.abspath(args.python_modules)
    sys.path[:0] = [MODULES["dir"], os.path.dirname(os.path.abspath(__file__))]
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
