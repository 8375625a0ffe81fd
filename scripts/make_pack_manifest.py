#!/usr/bin/env python3
"""Builds the asset packs: each folder assets/packs/<name>/ becomes <name>.pack (a tar of its files) in the output
folder, and assets/packs/manifest.json lists every pack with the SHA-256 and size of its archive and of each file.

The build runs it (CMake target torvane_packs); run it by hand after changing a pack when no build follows. The
archives are the same bytes on every machine (sorted entries, no owners, no times), so the manifest changes only
when a pack's files do, and the file is rewritten only then. The game installs a downloaded pack only when the
archive's hash matches, and loads only files whose hash matches.

usage: make_pack_manifest.py [--out FOLDER]   (default: no archives, the manifest alone)
"""
import argparse
import hashlib
import io
import json
import os
import sys
import tarfile

PACKS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "packs")
MANIFEST = "manifest.json"
# Packs the game fetches when it asks for them; every other pack is installed with the app.
ON_DEMAND_PREFIXES = ("car_hd_assets", "hd_assets", "megaskins_", "multiplayer", "extra_")


def pack_files(folder):
    files = []
    for root, dirs, names in os.walk(folder):
        dirs.sort()
        for name in names:
            path = os.path.join(root, name)
            with open(path, "rb") as data:
                digest = hashlib.sha256(data.read()).hexdigest()
            files.append({"path": os.path.relpath(path, folder).replace(os.sep, "/"), "sha256": digest,
                          "size": os.path.getsize(path)})
    return sorted(files, key=lambda f: f["path"])


def pack_archive(folder, files):
    """The pack's files as a tar: regular files only, in path order, with no owner, mode 0644 and time 0."""
    out = io.BytesIO()
    with tarfile.open(fileobj=out, mode="w", format=tarfile.USTAR_FORMAT) as tar:
        for entry in files:
            info = tarfile.TarInfo(entry["path"])
            info.size = entry["size"]
            info.mode = 0o644
            info.mtime = 0
            info.uid = info.gid = 0
            info.uname = info.gname = ""
            with open(os.path.join(folder, entry["path"]), "rb") as data:
                tar.addfile(info, data)
    return out.getvalue()


def write_if_changed(path, data):
    try:
        with open(path, "rb") as current:
            if current.read() == data:
                return
    except FileNotFoundError:
        pass
    with open(path + ".tmp", "wb") as out:
        out.write(data)
    os.replace(path + ".tmp", path)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", help="the folder the <name>.pack archives are written to")
    parser.add_argument("--stamp", help="a file touched when the packs are built")
    args = parser.parse_args()
    if args.out:
        os.makedirs(args.out, exist_ok=True)
    packs = []
    for name in sorted(os.listdir(PACKS)):
        folder = os.path.join(PACKS, name)
        if not os.path.isdir(folder):
            continue
        mode = "OnDemand" if name.startswith(ON_DEMAND_PREFIXES) else "InstallTime"
        files = pack_files(folder)
        archive = pack_archive(folder, files)
        if args.out:
            write_if_changed(os.path.join(args.out, name + ".pack"), archive)
        packs.append({"name": name, "deliveryMode": mode, "size": len(archive),
                      "sha256": hashlib.sha256(archive).hexdigest(), "files": files})
    text = json.dumps({"packs": packs}, indent=1) + "\n"
    write_if_changed(os.path.join(PACKS, MANIFEST), text.encode("utf-8"))
    if args.stamp:
        with open(args.stamp, "w", encoding="utf-8") as stamp:
            stamp.write("\n".join(p["name"] for p in packs) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
