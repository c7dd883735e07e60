#!/usr/bin/env python3
"""Checks the project's layering.

1. Configures the tree afresh (product targets only) with `cmake --graphviz`
   and fails on any link edge between our own targets that the committed
   list of allowed edges does not hold.
2. Fails on any include of a module's `impl/` or `Internal/` folder from
   product code outside that module (a module's tests and benchmarks may look
   inside it).
"""
import argparse
import pathlib
import re
import subprocess
import sys

OWN_TARGET = re.compile(r"^(tolmar_|platform_|vantor|gs_protocol_proto$)")
PRODUCT_DIRS = ("TolmarEngine", "platform", "sources", "VantorApp")
PRIVATE_FOLDERS = ("impl", "Internal")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def read_allowed(path):
    edges = set()
    for line in path.read_text().splitlines():
        line = line.split("#", 1)[0].strip()
        if line:
            source, target = (part.strip() for part in line.split("->"))
            edges.add((source, target))
    return edges


def graph_edges(cmake, source, work):
    work.mkdir(parents=True, exist_ok=True)
    dot = work / "targets.dot"
    result = subprocess.run(
        [cmake, "-S", str(source), "-B", str(work / "tree"), "-G", "Ninja",
         "-DTOLMAR_TESTS=OFF", "-DTOLMAR_BENCH=OFF", "-DTOLMAR_FUZZ=OFF",
         f"--graphviz={dot}"],
        capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"layering: configure failed\n{result.stdout}\n{result.stderr}")
    names = {}
    edges = set()
    for line in dot.read_text().splitlines():
        node = re.match(r'\s*"(node\d+)"\s*\[\s*label\s*=\s*"([^"]+)"', line)
        if node:
            names[node.group(1)] = node.group(2)
            continue
        edge = re.match(r'\s*"(node\d+)"\s*->\s*"(node\d+)"', line)
        if edge:
            edges.add((edge.group(1), edge.group(2)))
    own = set()
    for a, b in edges:
        source_name, target_name = names.get(a, ""), names.get(b, "")
        if OWN_TARGET.match(source_name) and OWN_TARGET.match(target_name):
            own.add((source_name, target_name))
    return own


def private_includes(source):
    faults = []
    for top in PRODUCT_DIRS:
        for path in sorted((source / top).rglob("*")):
            if path.suffix not in (".h", ".hpp", ".cpp", ".cc", ".inc") or not path.is_file():
                continue
            relative = path.relative_to(source).as_posix()
            for included in INCLUDE.findall(path.read_text(errors="replace")):
                parts = included.split("/")
                for index, part in enumerate(parts[:-1]):
                    if part in PRIVATE_FOLDERS:
                        owner = "/".join(parts[:index]) + "/"
                        if not relative.startswith(owner):
                            faults.append(f"{relative} includes {included}")
                        break
    return faults


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cmake", required=True)
    parser.add_argument("--source", required=True, type=pathlib.Path)
    parser.add_argument("--work", required=True, type=pathlib.Path)
    parser.add_argument("--allowed", required=True, type=pathlib.Path)
    args = parser.parse_args()

    allowed = read_allowed(args.allowed)
    edges = graph_edges(args.cmake, args.source, args.work)
    failed = False
    for source_name, target_name in sorted(edges - allowed):
        print(f"layering: edge not allowed: {source_name} -> {target_name}")
        failed = True
    for fault in private_includes(args.source):
        print(f"layering: private include: {fault}")
        failed = True
    for source_name, target_name in sorted(allowed - edges):
        print(f"layering: note: allowed edge no longer used: {source_name} -> {target_name}")
    if not edges:
        print("layering: the graph holds none of our targets")
        failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
