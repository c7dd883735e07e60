"""A program that aborts before it lists its tests is one failing ctest entry
named after it, and the other programs' suites still run: ctest reads a test
folder that lists two stand-in programs the way the build's test folders do."""
import argparse
import os
import shutil
import stat
import subprocess
import sys
import xml.etree.ElementTree as tree

LISTS = "#!/bin/sh\nprintf 'Alpha.\\n  one\\nBeta.  # TypeParam = int\\n  two\\n'\n"
ABORTS = "#!/bin/sh\necho 'duplicate registration of popup Stand' >&2\nkill -ABRT $$\n"


def program(work, name, text):
    path = os.path.join(work, name)
    with open(path, "w") as out:
        out.write(text)
    os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)
    return path


def listing(work, executable, label):
    base = os.path.join(work, os.path.basename(executable))
    return (f'set(TOLMAR_SUITES_EXECUTABLE [==[{executable}]==])\n'
            f'set(TOLMAR_SUITES_FILE [==[{base}_suites.cmake]==])\n'
            f'set(TOLMAR_SUITES_PREFIX [==[{os.path.basename(executable)}:]==])\n'
            'set(TOLMAR_SUITES_SUFFIX "")\n'
            f'set(TOLMAR_SUITES_WORKING_DIR [==[{work}]==])\n'
            f'set(TOLMAR_SUITES_LABEL {label})\n'
            'set(TOLMAR_SUITES_ENVIRONMENT "")\n'
            f'include([==[{ARGS.script}]==])\n'
            f'include([==[{base}_suites.cmake]==] OPTIONAL)\n')


def ctest(work, *extra):
    return subprocess.run([ARGS.ctest, *extra], cwd=work, capture_output=True, text=True)


def fail(message, run):
    print(message, run.stdout, run.stderr, sep="\n")
    sys.exit(1)


parser = argparse.ArgumentParser()
parser.add_argument("--ctest", required=True)
parser.add_argument("--script", required=True)
parser.add_argument("--work", required=True)
ARGS = parser.parse_args()

shutil.rmtree(ARGS.work, ignore_errors=True)
os.makedirs(ARGS.work)
lists = program(ARGS.work, "lists_tests", LISTS)
aborts = program(ARGS.work, "aborts_tests", ABORTS)
with open(os.path.join(ARGS.work, "CTestTestfile.cmake"), "w") as out:
    out.write(listing(ARGS.work, lists, "unit") + listing(ARGS.work, aborts, "integration"))

for attempt in ("first", "second"):
    listed = ctest(ARGS.work, "-N")
    names = sorted(line.split(": ", 1)[1] for line in listed.stdout.splitlines() if "Test #" in line)
    expected = ["aborts_tests", "lists_tests:Alpha+Beta"]
    if listed.returncode != 0 or names != expected:
        fail(f"{attempt} listing: {names}, expected {expected}", listed)
    junit = os.path.join(ARGS.work, "results.xml")
    run = ctest(ARGS.work, "--output-on-failure", "--output-junit", junit)
    outcomes = {case.get("name"): case.get("status") for case in tree.parse(junit).iter("testcase")}
    if run.returncode == 0 or outcomes != {"aborts_tests": "fail", "lists_tests:Alpha+Beta": "run"} \
            or "duplicate registration of popup Stand" not in run.stdout:
        fail(f"{attempt} run: {outcomes}; only aborts_tests should fail, showing why", run)
    # Nothing of a failed listing is kept: the next ctest lists the program again.
    if os.path.exists(os.path.join(ARGS.work, "aborts_tests_suites.cmake")):
        fail("a failed listing left its list behind", run)
print("suites_listing: the aborting program is one failing entry; the other program's suites ran")
