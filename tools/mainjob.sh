#!/usr/bin/env bash
# The main job, as far as the staged programs go today: preprocesses a C
# source, assembles a mid-range program, and post-processes a hex image
# (fill, checksum, log). Usage: mainjob.sh STAGE OUTDIR
set -euo pipefail
stage=$1
out=$2
src=$(cd "$(dirname "$0")/mainjob" && pwd)
bin=$(cd "$stage/kor/bin" && pwd)
mkdir -p "$out"
status=0

if [ -x "$bin/qvpre" ]; then
  if "$bin/qvpre" -D_KOR14 -I"$src" "$src/blink.c" "$out/blink.pre"; then
    echo "preprocessed: $out/blink.pre"
  else
    echo "qvpre failed"; status=1
  fi
fi

if [ -x "$bin/qvasm" ]; then
  if (cd "$out" && "$bin/qvasm" --chip=16T494 -oblink.obj "$src/blink.as"); then
    echo "assembled: $out/blink.obj"
  else
    echo "qvasm failed"; status=1
  fi
fi

if [ -x "$bin/qvmerge" ]; then
  if "$bin/qvmerge" "$src/boot.hex" -FILL=w2:0x3FFF@0:0x7FD -CK=0-7FD@7FEw2g1 \
       -O"$out/blink.hex" -LOGFILE="$out/blink.hxl"; then
    echo "hex image: $out/blink.hex (log $out/blink.hxl)"
  else
    echo "qvmerge failed"; status=1
  fi
fi
exit $status
