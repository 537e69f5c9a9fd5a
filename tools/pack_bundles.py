#!/usr/bin/env python3
"""Packs folders of content into asset bundles, with a manifest each and one main manifest.

    tools/pack_bundles.py OUT MAIN_VERSION NAME:FOLDER:VERSION:ORDER...

Each folder is laid out as content/ is (scenes/, templates/, sprites/, sounds/). It becomes the zip
OUT/NAME, with its templates first (the first is the bundle's main template), and OUT/NAME.manifest,
whose first line carries VERSION; OUT/main.manifest lists every bundle with its ORDER (for the
level map, the place of the bundle's level). Output is the same bytes for the same input, so a
bundle changes only when its content does. Links and files other than regular ones are refused.
"""
import sys
import zipfile
from pathlib import Path

# The label the version follows on a manifest's first line: 21 characters.
VERSION_LABEL = "ManifestFileVersion: "


def entries(folder):
    names = []
    for path in sorted(folder.rglob("*")):
        if path.is_symlink() or not (path.is_file() or path.is_dir()):
            raise SystemExit(f"{path}: only plain files and folders go into a bundle")
        if path.is_file():
            names.append(path.relative_to(folder).as_posix())
    return sorted(names, key=lambda name: (not name.startswith("templates/"), name))


def pack(folder, archive):
    names = entries(folder)
    with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED) as bundle:
        for name in names:
            info = zipfile.ZipInfo(name, date_time=(1980, 1, 1, 0, 0, 0))
            info.create_system = 3
            info.external_attr = 0o100644 << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            bundle.writestr(info, (folder / name).read_bytes())
    return names


def main():
    if len(sys.argv) < 4:
        raise SystemExit(__doc__)
    out, main_version = Path(sys.argv[1]), int(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    listed = ["Bundles: %d" % (len(sys.argv) - 3), "Packed by: pack_bundles", "Entries:"]
    for index, bundle in enumerate(sys.argv[3:]):
        name, folder, version, order = bundle.split(":")
        names = pack(Path(folder), out / name)
        manifest = [VERSION_LABEL + str(int(version)), "Archive: " + name, "Entries: %d" % len(names)]
        manifest += ["- " + entry for entry in names]
        (out / (name + ".manifest")).write_text("\n".join(manifest) + "\n")
        listed += ["Bundle: %d" % index, "Name: " + name, "Version: %d" % int(version), "Order: %d" % int(order)]
    (out / "main.manifest").write_text("\n".join([VERSION_LABEL + str(main_version)] + listed) + "\n")


if __name__ == "__main__":
    main()
