#!/usr/bin/env python3
"""Writes every model of the game into content/models/: the characters, the clip library and the
props. Run from anywhere: python3 tools/art/make_models.py. The output is deterministic."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import characters  # noqa: E402
import props  # noqa: E402


def main():
    root = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
    folder = os.path.join(root, "content", "models")
    os.makedirs(folder, exist_ok=True)
    for look in characters.CAST:
        count = characters.write_character(folder, look)
        print(f"{look.name}: {count} vertices")
    print("clips:", ", ".join(characters.write_clips(folder)))
    print("props:", ", ".join(props.write_props(folder)))


if __name__ == "__main__":
    main()
