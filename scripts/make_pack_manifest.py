#!/usr/bin/env python3
"""Writes assets/packs/manifest.json: every file of every pack folder with its SHA-256 and size.

Run it after changing a pack; the game loads only files whose hash matches the manifest.
"""
import hashlib
import json
import os
import sys

PACKS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "packs")


def pack_files(folder):
    files = []
    for root, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(root, name)
            with open(path, "rb") as data:
                digest = hashlib.sha256(data.read()).hexdigest()
            files.append({"path": os.path.relpath(path, folder).replace(os.sep, "/"), "sha256": digest,
                          "size": os.path.getsize(path)})
    return sorted(files, key=lambda f: f["path"])


def main():
    packs = []
    for name in sorted(os.listdir(PACKS)):
        folder = os.path.join(PACKS, name)
        if os.path.isdir(folder):
            packs.append({"name": name, "files": pack_files(folder)})
    with open(os.path.join(PACKS, "manifest.json"), "w", encoding="utf-8") as out:
        json.dump({"packs": packs}, out, indent=1)
        out.write("\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
