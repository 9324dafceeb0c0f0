#!/usr/bin/env python3
"""Prints the tree's structural figures: wide constructors, long functions, folders that include each other both ways,
and the SEES entries of the modules. Run it from anywhere; it reads src/ beside tools/. With -v it names what it counts."""

import re
import sys
from pathlib import Path

SRC = Path(__file__).resolve().parents[1] / "src"
WIDE = 10
LONG = 40


def sources():
    return {path: path.read_text() for path in sorted(SRC.rglob("*")) if path.suffix in (".h", ".cpp")}


def top_level_parameters(text):
    """The number of parameters of a parameter list, by its commas outside brackets."""
    depth, count = 0, 1 if text.strip() else 0
    for char in text:
        if char in "(<[{":
            depth += 1
        elif char in ")>]}":
            depth -= 1
        elif char == "," and depth == 0:
            count += 1
    return count


def wide_constructors(texts):
    """Constructors that the container makes (LW_INJECT) with WIDE or more dependencies."""
    found = []
    for path, text in texts.items():
        for match in re.finditer(r"LW_INJECT\(\s*(\w+)\(", text):
            start, depth = match.end(), 1
            for end in range(start, len(text)):
                depth += {"(": 1, ")": -1}.get(text[end], 0)
                if depth == 0:
                    break
            count = top_level_parameters(text[start:end])
            if count >= WIDE:
                found.append(f"{path.relative_to(SRC)} {match[1]} {count}")
    return found


def long_functions(texts):
    """Function bodies in sources that open at the end of a line at column 0 and close with a lone '}' there."""
    found = []
    for path, text in texts.items():
        if path.suffix != ".cpp":
            continue
        lines = text.splitlines()
        start = None
        for number, line in enumerate(lines):
            if start is None and line and not line[0].isspace() and line.rstrip().endswith("{") \
                    and "(" in line + (lines[number - 1] if number else "") \
                    and not re.match(r"(namespace|class|struct|enum|union|extern)\b", line):
                start = number
            elif start is not None and line == "}":
                if number - start - 1 > LONG:
                    found.append(f"{path.relative_to(SRC)}:{start + 1} {number - start - 1}")
                start = None
    return found


def folders_both_ways(texts):
    """Pairs of folders each of which includes a header of the other."""
    edges = set()
    for path, text in texts.items():
        folder = path.parent.relative_to(SRC)
        for header in re.findall(r'^#include "(.+)"', text, re.MULTILINE):
            other = Path(header).parent
            if (SRC / header).exists() and other != folder:
                edges.add((folder, other))
    return sorted(f"{a} <-> {b}" for a, b in edges if (b, a) in edges and str(a) < str(b))


def sees_entries():
    found = []
    for path in sorted(SRC.rglob("CMakeLists.txt")):
        match = re.search(r"\bSEES\s([a-z0-9_\s]+)", path.read_text())
        if match:
            found += [f"{path.parent.relative_to(SRC)} sees {name}" for name in match[1].split()]
    return found


def main():
    texts = sources()
    figures = {f"constructors with {WIDE} or more dependencies": wide_constructors(texts),
               f"functions over {LONG} lines": long_functions(texts),
               "folders including each other both ways": folders_both_ways(texts),
               "SEES entries": sees_entries()}
    for name, items in figures.items():
        print(f"{len(items):5}  {name}")
        if "-v" in sys.argv:
            for item in items:
                print(f"         {item}")


if __name__ == "__main__":
    main()
