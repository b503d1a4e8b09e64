#!/usr/bin/python3
"""Builds a fixture installation for the front drivers' tests:

    mkinst.py DIR [--no-xml] [--without NAME...] [--stage STAGE]
              [--devices NAME,...] [--no-docs]

DIR/qv8/v2.40/{bin,kor/bin,kor-as/bin,olm/bin,dfp/qv8} with copies of the
staged qv8-cc, qv8-ar, deviceSupport.xml, qv8 and kor-as (from STAGE, by
default $QV_STAGE_DIR) and of the stand-in under the names of the programs
it stands for.  Programs are copied, not linked, since a program finds its
installation from its own resolved path.  --without leaves out any of
these by name (a program, "deviceSupport.xml" or "dfp").  --devices writes
the device list with the given names instead of copying the staged one
(names of the 18-series under KOR18, names beginning "az" under OLM, the
rest under KOR); docs/readme.txt and docs/user_guide.txt are written unless
--no-docs is given."""
import argparse
import os
import shutil
import sys
from xml.sax.saxutils import quoteattr

HERE = os.path.dirname(os.path.abspath(__file__))
STANDIN = os.path.join(HERE, "standins", "standin.py")

# (directory below the version directory, name, source: "stage" path or None
# for the stand-in)
ENTRIES = [
    ("bin", "qv8-cc", "bin/qv8-cc"),
    ("bin", "qv8-ar", "bin/qv8-ar"),
    ("bin", "qvaudit", "bin/qvaudit"),
    ("bin", "deviceSupport.xml", "bin/deviceSupport.xml"),
    ("kor/bin", "qv8", "kor/bin/qv8"),
    ("kor-as/bin", "kor-as", "kor-as/bin/kor-as"),
    ("kor/bin", "korc18", None),
    ("kor/bin", "korc", None),
    ("kor/bin", "korc18d", None),
    ("kor/bin", "korcd", None),
    ("kor/bin", "qvarc", None),
    ("olm/bin", "olm-gcc", None),
    ("olm/bin", "olm-ar", None),
]


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("dir")
    p.add_argument("--no-xml", action="store_true")
    p.add_argument("--without", nargs="+", default=[], metavar="NAME")
    p.add_argument("--stage", default=os.environ.get("QV_STAGE_DIR"))
    p.add_argument("--devices")
    p.add_argument("--no-docs", action="store_true")
    a = p.parse_args()
    if not a.stage:
        sys.exit("mkinst.py: no staged tree (--stage or QV_STAGE_DIR)")
    without = set(a.without)
    if a.no_xml:
        without.add("deviceSupport.xml")
    ver = os.path.join(a.dir, "qv8", "v2.40")
    for d in ("bin", "kor/bin", "kor-as/bin", "olm/bin"):
        os.makedirs(os.path.join(ver, d), exist_ok=True)
    if "dfp" not in without:
        os.makedirs(os.path.join(ver, "dfp", "qv8"), exist_ok=True)
    for d, name, src in ENTRIES:
        if name in without:
            continue
        dst = os.path.join(ver, d, name)
        shutil.copyfile(os.path.join(a.stage, src) if src else STANDIN, dst)
        if name != "deviceSupport.xml":
            os.chmod(dst, 0o755)
    if a.devices is not None and "deviceSupport.xml" not in without:
        write_devices(os.path.join(ver, "bin", "deviceSupport.xml"), a.devices.split(","))
    if not a.no_docs:
        os.makedirs(os.path.join(ver, "docs"), exist_ok=True)
        for name in ("readme.txt", "user_guide.txt"):
            with open(os.path.join(ver, "docs", name), "w") as f:
                f.write(name + " of the fixture installation\n")


def write_devices(path, names):
    families = {"KOR": [], "KOR18": [], "OLM": []}
    for n in names:
        low = n.lower()
        fam = "OLM" if low.startswith("az") else "KOR18" if low.startswith("18") else "KOR"
        families[fam].append(n)
    with open(path, "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<deviceSupport>\n')
        for fam, devs in families.items():
            f.write('  <family name="%s">\n' % fam)
            for d in devs:
                f.write("    <device name=%s/>\n" % quoteattr(d))
            f.write("  </family>\n")
        f.write("</deviceSupport>\n")


if __name__ == "__main__":
    main()
