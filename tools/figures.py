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
    return {path: path.read_text() for path in sorted(SRC.rglob("*")) if path.suffix in (".h", ".cpp", ".inc")}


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


# Comments, strings, characters and preprocessor lines, which the scan below must not read as code.
NOT_CODE = re.compile(r'//[^\n]*|/\*.*?\*/|R"(\w*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'|'
                      r'^[ \t]*#(?:[^\n\\]|\\.)*', re.S | re.M)
SCOPE = re.compile(r"(?:template\s*<.*>\s*)?(?:class|struct|union|enum|namespace|extern)\b", re.S)


def code_of(text):
    """The text with all but code blanked out, line breaks kept, so that offsets and line numbers stay."""
    return NOT_CODE.sub(lambda match: re.sub(r"[^\n]", " ", match[0]), text)


def closing_brace(code, opening):
    depth = 0
    for index in range(opening, len(code)):
        depth += {"{": 1, "}": -1}.get(code[index], 0)
        if depth == 0:
            return index
    return len(code)


def opens_function(head):
    """Whether the declaration before a brace at namespace or class scope is a function's: it has a parameter list,
    and no '=' outside brackets (which would make the brace a lambda's or an initializer's)."""
    head = re.sub(r"\boperator\s*[^\s(]+\s*\(", "operator(", head)
    depth = 0
    for char in head:
        depth += {"(": 1, "<": 1, "[": 1, ")": -1, ">": -1, "]": -1}.get(char, 0)
        if char == "=" and depth == 0:
            return False
    return "(" in head


def function_bodies(text):
    """(line, lines) of every function body at namespace or class scope: wrapped signatures, constructors with
    initializer lists and the bodies in headers included. A body's lambdas and blocks count as its own lines."""
    code = code_of(text)
    found = []

    def scan(start, end):
        statement = index = start
        while index < end:
            char = code[index]
            if char in ";}":
                statement = index + 1
            elif char == "{":
                closing = closing_brace(code, index)
                head = re.sub(r"^(?:public|protected|private)\s*:(?!:)", "", code[statement:index].strip()).strip()
                if SCOPE.match(head):
                    scan(index + 1, closing)
                elif opens_function(head):
                    found.append((code.count("\n", 0, index) + 1, code.count("\n", index, closing) - 1))
                index, statement = closing, closing + 1
            index += 1

    scan(0, len(code))
    return found


def long_functions(texts):
    """Function bodies of more than LONG lines, longest first."""
    found = [(lines, f"{path.relative_to(SRC)}:{line} {lines}") for path, text in texts.items()
             for line, lines in function_bodies(text) if lines > LONG]
    return [name for _, name in sorted(found, key=lambda item: -item[0])]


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
