#!/usr/bin/env python3
"""Checks the layering of the source tree from its #include lines.

A folder may include from its own layer and from the layers below it, never from a layer above; libpq and
libcurl headers stay inside the folders that wrap them, and only in their sources, so that no header hands them
on. Run by CTest; prints every breach and fails when there is one.

Usage: layering.py <source root>
"""
import os
import re
import sys

# The layers, lowest first. A folder may include from any folder of a lower or equal rank. "library/*" is every
# area of the library not named before it (stock, lists, contractors, users, goods, documents...): they stand
# side by side, each above parameters.
LAYERS = [
    ("platform/foundation", 1),
    ("platform/system", 2),
    ("platform/database", 3),
    ("platform/net", 4),
    ("platform/widgets", 5),
    ("platform/testing", 6),
    ("library/base", 11),
    ("library/common", 12),
    ("library/parameters", 13),
    ("library/*", 14),
    ("exporters/service_engine", 21),
    ("exporters/shared_window", 22),
    ("exporters/store_window", 23),
    ("exporters/head_office", 23),
]

# A folder's tests sit above the whole tree's test support.
TEST_SUPPORT = "platform/testing"

# Outside libraries that only the folders wrapping them may include, and only from their sources (.cpp).
# The test support creates and drops the test databases itself, which the product's connection cannot do.
WRAPPED = [
    (re.compile(r"^(libpq-fe\.h|libpq/|postgres_ext\.h|pg_config)"), "libpq", {"platform/database", "platform/testing"}),
    (re.compile(r"^curl/"), "libcurl", {"platform/net"}),
]

ROOTS = ("platform", "library", "exporters")
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


def layer_of(path):
    """The (folder, rank) of a path under the source root, or None for a folder the table does not know."""
    for folder, rank in LAYERS:
        if folder.endswith("/*"):
            area = folder[:-1]
            if path.startswith(area) and "/" in path[len(area):]:
                return path[: len(area) + path[len(area):].index("/")], rank
        elif path == folder or path.startswith(folder + "/"):
            return folder, rank
    return None


def source_files(root):
    for top in ROOTS:
        for directory, _, names in os.walk(os.path.join(root, top)):
            for name in sorted(names):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(directory, name), root).replace(os.sep, "/")


def check(root):
    breaches = []
    for path in source_files(root):
        own = layer_of(path)
        if own is None:
            breaches.append(f"{path}: its folder has no place in the layer table")
            continue
        is_test = "/tests/" in path
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                bracket, target = m.groups()
                where = f"{path}:{number}"
                for pattern, library, allowed in WRAPPED:
                    if pattern.match(target):
                        if own[0] not in allowed:
                            breaches.append(f"{where}: includes <{target}> of {library} outside {', '.join(sorted(allowed))}")
                        elif not path.endswith(".cpp"):
                            breaches.append(f"{where}: a header includes <{target}> of {library}, handing it on")
                if bracket != '"' or not target.startswith(tuple(r + "/" for r in ROOTS)):
                    continue
                included = layer_of(target)
                if included is None:
                    breaches.append(f"{where}: includes {target}, whose folder has no place in the layer table")
                elif included[1] > own[1] and not (is_test and included[0] == TEST_SUPPORT):
                    breaches.append(f"{where}: {own[0]} includes {target} from {included[0]}, a layer above it")
    return breaches


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    breaches = check(sys.argv[1])
    for breach in breaches:
        print(breach)
    if breaches:
        print(f"{len(breaches)} layering breach(es)")
        return 1
    print("layering: every include goes to its own layer or one below")
    return 0


if __name__ == "__main__":
    sys.exit(main())
