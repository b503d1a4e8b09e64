#!/usr/bin/python3
"""Builds a fixture installation for the front drivers' tests:

    mkinst.py DIR [--no-xml] [--without NAME...] [--stage STAGE]

DIR/qv8/v2.40/{bin,kor/bin,kor-as/bin,olm/bin,dfp/qv8} with copies of the
staged qv8-cc, qv8-ar, deviceSupport.xml, qv8 and kor-as (from STAGE, by
default $QV_STAGE_DIR) and of the stand-in under the names of the programs
it stands for.  Programs are copied, not linked, since a program finds its
installation from its own resolved path.  --without leaves out any of
these by name (a program, "deviceSupport.xml" or "dfp")."""
import argparse
import os
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
STANDIN = os.path.join(HERE, "standins", "standin.py")

# (directory below the version directory, name, source: "stage" path or None
# for the stand-in)
ENTRIES = [
    ("bin", "qv8-cc", "bin/qv8-cc"),
    ("bin", "qv8-ar", "bin/qv8-ar"),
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


if __name__ == "__main__":
    main()
