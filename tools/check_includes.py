#!/usr/bin/env python3
"""Checks the include direction of the game folders.

- A game header (src/<folder>/**.h, for the game folders below) includes only
  its own folder, src/common and src/platform: the folders stay separable and
  a header's users never pull in another folder's headers.
- A game .cpp file includes another game folder's header only along an edge
  listed in tools/include_edges.txt, the one reviewed list of such edges;
  an edge listed there that the code no longer has is reported too, so the
  list stays exact.
- No game file includes a third-party header (SDL, Bullet, GL, JSON): the
  platform layer wraps them.

Exit status 0 when all hold, 1 with one line per problem otherwise.
"""
import os
import re
import sys

GAME = ("game_flow", "flight", "outcome", "ui", "world", "services", "autopilot")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
THIRD_PARTY = re.compile(r"^(SDL2?/|SDL[_.]|bullet/|bt[A-Z]|Bullet|btBullet|glad/|GL/|GLES|EGL/|nlohmann/|emscripten)")


def main():
    root = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    src = os.path.join(root, "src")
    list_path = os.path.join(root, "tools", "include_edges.txt")
    allowed = set()
    with open(list_path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            parts = [p.strip() for p in line.split("->")]
            if len(parts) != 2 or not all(parts):
                print(f"tools/include_edges.txt:{n}: expected 'FILE.cpp -> HEADER.h'")
                return 1
            allowed.add((parts[0], parts[1]))

    problems = []
    seen = set()
    for folder in GAME:
        for dirpath, _, names in os.walk(os.path.join(src, folder)):
            for name in sorted(names):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(dirpath, name)
                rel = os.path.relpath(path, src).replace(os.sep, "/")
                with open(path, encoding="utf-8") as f:
                    text = f.read()
                for kind, target in INCLUDE.findall(text):
                    if THIRD_PARTY.match(target):
                        problems.append(f"src/{rel}: includes third-party <{target}>; go through src/platform")
                        continue
                    if kind != '"':
                        continue
                    top = target.split("/", 1)[0]
                    if top not in GAME or top == folder:
                        continue
                    if name.endswith(".h"):
                        problems.append(f"src/{rel}: a game header includes another game folder's \"{target}\"")
                    elif (rel, target) in allowed:
                        seen.add((rel, target))
                    else:
                        problems.append(f"src/{rel}: includes \"{target}\", an edge not in tools/include_edges.txt")
    for rel, target in sorted(allowed - seen):
        problems.append(f"tools/include_edges.txt: '{rel} -> {target}' is listed but no longer included")
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
