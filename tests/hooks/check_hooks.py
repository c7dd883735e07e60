#!/usr/bin/env python3
"""Checks that the product installs the hooks its libraries offer.

Lower code reaches upper code only through hooks installed at start, and a
hook nobody installs silently does the plain thing. This reads the sources:

1. Every free function or static member declared in a header of
   `sources/` or `TolmarEngine/` whose name is `set...Hooks`,
   `set...Builder`, `set...Opener` or `install...` is a setter.
2. A setter is installed by the product when product code (`sources/`,
   `TolmarEngine/`, `VantorApp/`) outside its own declaration calls it, or
   takes its address, with arguments that are not an empty reset (`{}`,
   `nullptr`, `false`). Calls in tests and benchmarks do not count, nor do
   those of the platform stand-ins.
3. A call names the setter whose scope is the call's qualifier looked up
   from the namespaces and class the call stands in (or a `using
   namespace` of its file); a call no such lookup resolves names the one
   setter of that name whose scope ends with its qualifier, if only one
   does.

It fails on a setter nobody installs that the list of exceptions does not
name, and on an entry of that list that is no setter or that the product
installs after all, so the list stays short and true.
"""
import argparse
import pathlib
import re
import sys

# The names by which a library lets a higher layer give it hooks, builders,
# openers, readers, checks and handlers.
SETTER = re.compile(r"^(set\w*(Hooks?|Builder|Opener|Reads?|Checks?|Source|Handler|Collector|Destroyer|Journal"
                    r"|Factory|Dialog|Due|Queue|Callback|Answer)|install\w*)$")
HEADER_DIRS = ("sources", "TolmarEngine")
PRODUCT_DIRS = ("sources", "TolmarEngine", "VantorApp")
HEADER_SUFFIXES = (".h", ".hpp")
CODE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".mm", ".inc")
RESETS = {"{}", "nullptr", "NULL", "false", "std::nullopt"}
# Words that may stand before a call but never before a declared name.
NOT_TYPES = {"return", "else", "do", "throw", "case", "co_return", "new", "delete", "and", "or", "not"}
IDENT = re.compile(r"[A-Za-z_]\w*")


def strip_code(text):
    """The text with comments, string and character literals blanked (kept
    the same length, new lines kept) and preprocessor lines dropped."""
    out = []
    i, n = 0, len(text)
    at_line_start = True
    while i < n:
        c = text[i]
        if at_line_start and c == "#":
            end = i
            while end < n and (text[end] != "\n" or text[end - 1] == "\\"):
                end += 1
            out.append(re.sub(r"[^\n]", " ", text[i:end]))
            i = end
            continue
        if c == "\n":
            at_line_start = True
            out.append(c)
            i += 1
            continue
        if not c.isspace():
            at_line_start = False
        if text.startswith("//", i):
            end = text.find("\n", i)
            end = n if end < 0 else end
            out.append(" " * (end - i))
            i = end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append(re.sub(r"[^\n]", " ", text[i:end]))
            i = end
        elif c == 'R' and text.startswith('R"', i):
            delim_end = text.find("(", i + 2)
            delim = text[i + 2:delim_end]
            end = text.find(")" + delim + '"', delim_end)
            end = n if end < 0 else end + len(delim) + 2
            out.append(re.sub(r"[^\n]", " ", text[i:end]))
            i = end
        elif c in "\"'" and not (c == "'" and i > 0 and text[i - 1].isalnum()):
            end = i + 1
            while end < n and text[end] != c:
                end += 2 if text[end] == "\\" else 1
            end = min(end + 1, n)
            out.append(c + " " * (end - i - 2) + c if end - i >= 2 else " " * (end - i))
            i = end
        else:
            out.append(c)
            i += 1
    return "".join(out)


class Scope:
    def __init__(self, kind, name=""):
        self.kind = kind  # "namespace", "class" or "block"
        self.name = name


def opener(chunk):
    """What a `{` after `chunk` (the text since the last `;`, `{` or `}`)
    opens: a namespace, a class or any other block, with its name."""
    text = " ".join(chunk.split())
    found = re.search(r"\bnamespace\s*([\w:]*)\s*$", text)
    if found:
        return Scope("namespace", found.group(1))
    found = re.search(r"\b(?:class|struct|union)\s+(?:alignas\([^)]*\)\s*)?(\w+)(?:\s+final)?\s*(?::[^{]*)?$",
                      text)
    if found and not re.search(r"\benum\s+(?:class|struct)\s+\w+", text):
        return Scope("class", found.group(1))
    return Scope("block", "")


def qualifier_of_definition(chunk):
    """The qualifier of a function defined after `chunk` (`A::B` of
    `void A::B::f(...)`), or None."""
    text = " ".join(chunk.split())
    found = re.search(r"((?:\w+::)+)~?\w+\s*\([^()]*(?:\([^()]*\)[^()]*)*\)[^()]*$", text)
    if not found:
        return None
    return [part for part in found.group(1).split("::") if part]


def qualified(scopes):
    parts = []
    for scope in scopes:
        if scope.kind in ("namespace", "class") and scope.name:
            parts.extend(part for part in scope.name.split("::") if part)
    return parts


class Setter:
    def __init__(self, scope, name, path, line):
        self.scope = scope
        self.name = name
        self.path = path
        self.line = line
        self.installers = []

    @property
    def full(self):
        return "::".join(self.scope + [self.name])


def walk(text, on_chunk):
    """Calls on_chunk(chunk, chunk_start, scopes) for each stretch between
    braces and semicolons, with the scopes open around it, and returns
    nothing. A chunk before `{` is passed before the scope opens."""
    scopes = []
    start = 0
    depth_paren = 0
    for index, c in enumerate(text):
        if c == "(":
            depth_paren += 1
        elif c == ")":
            depth_paren = max(0, depth_paren - 1)
        elif c in ";{}" and (depth_paren == 0 or c != ";"):
            chunk = text[start:index]
            on_chunk(chunk, start, scopes, c)
            if c == "{":
                scope = opener(chunk) if depth_paren == 0 else Scope("block")
                if scope.kind == "block":
                    definition = qualifier_of_definition(chunk) if depth_paren == 0 else None
                    scope.definition = definition
                scopes.append(scope)
            elif c == "}" and scopes:
                scopes.pop()
            start = index + 1


def find_setters(source):
    setters = []
    for top in HEADER_DIRS:
        for path in sorted((source / top).rglob("*")):
            if path.suffix not in HEADER_SUFFIXES or not path.is_file():
                continue
            text = strip_code(path.read_text(errors="replace"))
            relative = path.relative_to(source).as_posix()

            def on_chunk(chunk, start, scopes, _end, relative=relative, text=text):
                if any(scope.kind == "block" for scope in scopes):
                    return
                in_class = bool(scopes) and scopes[-1].kind == "class"
                for found in re.finditer(r"(?<![\w:~])(\w+)\s*\(", chunk):
                    name = found.group(1)
                    if not SETTER.match(name):
                        continue
                    before = chunk[:found.start()]
                    words = IDENT.findall(before)
                    if not words or words[-1] in NOT_TYPES or re.search(r"[=(,]\s*$", before):
                        continue
                    if in_class and "static" not in words:
                        continue
                    scope = qualified(scopes)
                    # A `testing` namespace is a test's seam by convention.
                    if "testing" in scope:
                        continue
                    line = text.count("\n", 0, start + found.start()) + 1
                    setters.append(Setter(scope, name, relative, line))
                    break

            walk(text, on_chunk)
    return setters


def arguments(text, open_index):
    """The text between the parenthesis at open_index and its match."""
    depth = 0
    for index in range(open_index, len(text)):
        if text[index] in "([{":
            depth += 1
        elif text[index] in ")]}":
            depth -= 1
            if depth == 0:
                return text[open_index + 1:index]
    return text[open_index + 1:]


def is_reset(args):
    parts, depth, current = [], 0, ""
    for c in args:
        if c in "([{<":
            depth += 1
        elif c in ")]}>":
            depth -= 1
        if c == "," and depth == 0:
            parts.append(current)
            current = ""
        else:
            current += c
    parts.append(current)
    parts = ["".join(part.split()) for part in parts]
    return args.strip() != "" and all(part in RESETS for part in parts)


def lookup_contexts(scopes, usings):
    """The scopes a call looks its qualifier up from, innermost first."""
    names = qualified(scopes)
    contexts = [names[:length] for length in range(len(names), -1, -1)]
    for scope in reversed(scopes):
        definition = getattr(scope, "definition", None)
        if definition:
            outer = qualified([s for s in scopes if s.kind != "block"])
            for length in range(len(outer), -1, -1):
                contexts.insert(0, outer[:length] + definition)
            break
    contexts.extend(usings)
    return contexts


def find_installs(source, setters):
    by_name = {}
    for setter in setters:
        by_name.setdefault(setter.name, []).append(setter)
    call = re.compile(r"(?<![\w:])((?:\w+::)*)(" + "|".join(sorted(map(re.escape, by_name))) + r")\b(\s*\()?")
    for top in PRODUCT_DIRS:
        for path in sorted((source / top).rglob("*")):
            if path.suffix not in CODE_SUFFIXES or not path.is_file():
                continue
            text = strip_code(path.read_text(errors="replace"))
            relative = path.relative_to(source).as_posix()
            usings = [[part for part in found.split("::") if part]
                      for found in re.findall(r"\busing\s+namespace\s+([\w:]+)\s*;", text)]
            aliases = {alias: [part for part in target.split("::") if part]
                       for alias, target in re.findall(r"\bnamespace\s+(\w+)\s*=\s*([\w:]+)\s*;", text)}

            def on_chunk(chunk, start, scopes, _end, relative=relative, text=text, usings=usings,
                         aliases=aliases):
                for found in call.finditer(chunk):
                    if not names_setter(chunk[:found.start()].rstrip(), found.group(3) is not None):
                        continue
                    if found.group(3) and is_reset(arguments(text, start + found.end() - 1)):
                        continue
                    qualifier = [part for part in found.group(1).split("::") if part]
                    if qualifier and qualifier[0] in aliases:
                        qualifier = aliases[qualifier[0]] + qualifier[1:]
                    line = text.count("\n", 0, start + found.start()) + 1
                    for setter in resolve(by_name[found.group(2)], qualifier, lookup_contexts(scopes, usings)):
                        setter.installers.append(f"{relative}:{line}")

            walk(text, on_chunk)


def names_setter(tail, called):
    """Whether a name after `tail` (the code before it in its statement) is
    a call or a use of the function, rather than its declaration or a
    member of an object."""
    if tail.endswith(".") or tail.endswith("->"):
        return False
    if re.search(r"(^|[=(,{?:!|])\s*&$", tail):
        return True
    if not called:
        return bool(re.search(r"(^|[=(,{?:])$", tail))
    last_word = re.search(r"(\w+)$", tail)
    if last_word:
        return last_word.group(1) in NOT_TYPES
    return not (tail.endswith(">") or tail.endswith("*") or (tail.endswith("&") and not tail.endswith("&&")))


def resolve(candidates, qualifier, contexts):
    for context in contexts:
        matched = [setter for setter in candidates if setter.scope == context + qualifier]
        if matched:
            return matched
    ending = [setter for setter in candidates
              if not qualifier or setter.scope[len(setter.scope) - len(qualifier):] == qualifier]
    return ending if len(ending) == 1 else []


def read_exceptions(path):
    entries = {}
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        name, _, reason = line.partition(" ")
        if not reason.strip():
            sys.exit(f"hooks: {path.name}:{number}: {name} gives no reason")
        entries[name] = reason.strip()
    return entries


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True, type=pathlib.Path)
    parser.add_argument("--exceptions", required=True, type=pathlib.Path)
    args = parser.parse_args()
    source = args.source.resolve()
    setters = find_setters(source)
    find_installs(source, setters)
    exceptions = read_exceptions(args.exceptions)
    failed = False
    if not setters:
        print("hooks: no setter found; is --source the checkout?")
        failed = True
    known = {setter.full for setter in setters}
    for setter in sorted(setters, key=lambda each: each.full):
        if setter.installers and setter.full in exceptions:
            print(f"hooks: listed as left to a platform or a test, but installed by "
                  f"{setter.installers[0]}: {setter.full}")
            failed = True
        elif not setter.installers and setter.full not in exceptions:
            print(f"hooks: no product code installs {setter.full} ({setter.path}:{setter.line})")
            failed = True
    for name in sorted(set(exceptions) - known):
        print(f"hooks: listed but no setter: {name}")
        failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
