#!/usr/bin/env python3
"""Checks the project's layering.

1. Configures the tree afresh (product targets only) with `cmake --graphviz`
   and fails on any link edge between our own targets that the committed list
   of allowed edges does not hold.
2. Given a layers document, fails on any link edge, in the graph or in the
   list, that points up the layers: the document's table (its first table, one row a
   layer from the bottom, the layer's folders in backticks in its second
   column) orders them, and a target stands in the highest layer any of its
   sources is in (a folder holds what is below it, a file the sources of its
   stem; the longest match wins). A target none of whose sources is in a
   layer is a fault too.
3. Fails on any include in product code that reaches a header of a target
   its own target may not use (not itself, nor below it along allowed edges).
   A header belongs to the target of the source file beside it with the same
   stem, else to the target owning most sources of its folder or the nearest
   folder above.
4. Fails on any include of a module's `impl/` or `Internal/` folder from
   product code outside that module (a module's tests and benchmarks may look
   inside it).
"""
import argparse
import collections
import pathlib
import re
import subprocess
import sys

OWN_TARGET = re.compile(r"^(tolmar_|platform_|vantor|gs_protocol_proto$)")
# The precompiled standard and message headers libraries reuse: no layer.
SHARED_HEADERS = {"tolmar_product_headers", "vantor_product_headers", "vantor_owner_messages",
                  "vantor_user_actions_messages"}
PRODUCT_DIRS = ("TolmarEngine", "platform", "sources", "VantorApp")
PRIVATE_FOLDERS = ("impl", "Internal")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
CODE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inc")


def read_allowed(path):
    edges = set()
    for line in path.read_text().splitlines():
        line = line.split("#", 1)[0].strip()
        if line:
            source, target = (part.strip() for part in line.split("->"))
            edges.add((source, target))
    return edges


def read_layers(path):
    """The layers from the bottom, each a name and its folder or file paths."""
    layers = []
    for line in path.read_text(encoding="utf-8").splitlines():
        cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
        if not line.lstrip().startswith("|") or len(cells) < 2:
            if layers:
                break
            continue
        paths = [token.split("<", 1)[0].rstrip("/") for token in re.findall(r"`([^`]+)`", cells[1])]
        if paths:
            layers.append((cells[0], paths))
    return layers


class Layers:
    def __init__(self, layers):
        self.names = [name for name, _ in layers]
        self.entries = [(pathlib.PurePosixPath(entry), rank) for rank, (_, paths) in enumerate(layers)
                        for entry in paths]

    def rank_of(self, relative):
        """The layer of a source path relative to the tree, or None."""
        path = pathlib.PurePosixPath(relative)
        best, best_length = None, -1
        for entry, rank in self.entries:
            matches = (entry in path.parents or entry == path
                       or (entry.suffix and path.parent == entry.parent and path.stem == entry.stem))
            if matches and len(entry.parts) > best_length:
                best, best_length = rank, len(entry.parts)
        return best


def target_ranks(layers, sources, source_root, build_root):
    """The layer of each target by its sources; a generated source counts by
    its path below the build tree's first folder."""
    ranks = {}
    for target, paths in sources.items():
        found = []
        for path in paths:
            if path.is_relative_to(build_root):
                relative = pathlib.PurePosixPath(*path.relative_to(build_root).parts[1:])
            elif path.is_relative_to(source_root):
                relative = pathlib.PurePosixPath(path.relative_to(source_root).as_posix())
            else:
                continue
            rank = layers.rank_of(relative)
            if rank is not None:
                found.append(rank)
        ranks[target] = max(found) if found else None
    return ranks


def upward_edges(edges, ranks, layers):
    faults = []
    for source_name, target_name in sorted(edges):
        low, high = ranks.get(source_name), ranks.get(target_name)
        if low is not None and high is not None and low < high:
            faults.append(f"edge points up: {source_name} ({layers.names[low]}) -> "
                          f"{target_name} ({layers.names[high]})")
    return faults


def library_of(target):
    """A part of a library (`<library>.<part>`, its sources built apart) is
    the library."""
    return target.split(".", 1)[0]


def configure(cmake, source, work):
    """Graph edges between our targets, the target of each source, the
    sources of each target and the build tree."""
    work.mkdir(parents=True, exist_ok=True)
    dot = work / "targets.dot"
    dump = work / "sources.tsv"
    result = subprocess.run(
        [cmake, "-S", str(source), "-B", str(work / "tree"), "-G", "Ninja",
         "-DTOLMAR_TESTS=OFF", "-DTOLMAR_BENCH=OFF", "-DTOLMAR_FUZZ=OFF",
         f"-DTOLMAR_LAYERING_DUMP={dump}", f"--graphviz={dot}"],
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
    own_edges = set()
    for a, b in edges:
        source_name, target_name = library_of(names.get(a, "")), library_of(names.get(b, ""))
        if SHARED_HEADERS & {source_name, target_name} or source_name == target_name:
            continue
        if OWN_TARGET.match(source_name) and OWN_TARGET.match(target_name):
            own_edges.add((source_name, target_name))
    owners = {}
    sources = collections.defaultdict(list)
    for line in dump.read_text().splitlines():
        target, path = line.split("\t", 1)
        if OWN_TARGET.match(target):
            owners[pathlib.Path(path).resolve()] = library_of(target)
            if library_of(target) not in SHARED_HEADERS:
                sources[library_of(target)].append(pathlib.Path(path).resolve())
    return own_edges, owners, sources, (work / "tree").resolve()


class Ownership:
    def __init__(self, owners):
        self.owners = owners
        votes = collections.defaultdict(collections.Counter)
        for path, target in owners.items():
            votes[path.parent][target] += 1
        self.folders = {folder: counter.most_common(1)[0][0] for folder, counter in votes.items()}

    def target_of(self, path):
        if path in self.owners:
            return self.owners[path]
        for suffix in (".cpp", ".cc", ".c"):
            twin = path.with_suffix(suffix)
            if twin in self.owners:
                return self.owners[twin]
        for folder in [path.parent, *path.parent.parents]:
            if folder in self.folders:
                return self.folders[folder]
        return None


def reachable(edges):
    below = collections.defaultdict(set)
    for a, b in edges:
        below[a].add(b)
    closure = {}
    for start in list(below):
        seen, stack = set(), [start]
        while stack:
            for nxt in below[stack.pop()]:
                if nxt not in seen:
                    seen.add(nxt)
                    stack.append(nxt)
        closure[start] = seen
    return closure


def product_files(source):
    for top in PRODUCT_DIRS:
        for path in sorted((source / top).rglob("*")):
            if path.suffix in CODE_SUFFIXES and path.is_file():
                yield path


def check_includes(source, ownership, closure):
    faults = []
    for path in product_files(source):
        relative = path.relative_to(source).as_posix()
        own = ownership.target_of(path.resolve())
        for included in INCLUDE.findall(path.read_text(errors="replace")):
            parts = included.split("/")
            for index, part in enumerate(parts[:-1]):
                if part in PRIVATE_FOLDERS:
                    owner = "/".join(parts[:index]) + "/"
                    if not relative.startswith(owner):
                        faults.append(f"private include: {relative} includes {included}")
                    break
            header = (source / included).resolve()
            if not header.is_file() or own is None:
                continue
            other = ownership.target_of(header)
            if other and other != own and other not in closure.get(own, set()):
                faults.append(f"upward include: {relative} ({own}) includes {included} ({other})")
    return faults


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cmake", required=True)
    parser.add_argument("--source", required=True, type=pathlib.Path)
    parser.add_argument("--work", required=True, type=pathlib.Path)
    parser.add_argument("--allowed", required=True, type=pathlib.Path)
    parser.add_argument("--layers", type=pathlib.Path)
    args = parser.parse_args()
    source = args.source.resolve()

    allowed = read_allowed(args.allowed)
    layers = Layers(read_layers(args.layers)) if args.layers else None
    edges, owners, sources, build_root = configure(args.cmake, source, args.work)
    failed = False
    if not edges or not owners or (layers and not layers.names):
        print("layering: the configure reported none of our targets, or the document no layers")
        failed = True
    for source_name, target_name in sorted(edges - allowed):
        print(f"layering: edge not allowed: {source_name} -> {target_name}")
        failed = True
    if layers:
        ranks = target_ranks(layers, sources, source, build_root)
        for target in sorted(name for name, rank in ranks.items() if rank is None):
            print(f"layering: no layer holds the sources of {target}")
            failed = True
        for fault in upward_edges(edges | allowed, ranks, layers):
            print(f"layering: {fault}")
            failed = True
    for fault in check_includes(source, Ownership(owners), reachable(allowed)):
        print(f"layering: {fault}")
        failed = True
    for source_name, target_name in sorted(allowed - edges):
        print(f"layering: note: allowed edge no longer used: {source_name} -> {target_name}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
