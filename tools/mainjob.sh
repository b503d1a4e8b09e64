#!/usr/bin/env bash
# The main job, as far as the staged programs go today: a C source is
# preprocessed and translated to p-code (the code generator cannot select
# code yet); a mid-range program is assembled, linked and turned into a hex
# image, which the simulator runs when it is built; a hex image is
# post-processed (fill, checksum, log). Usage: mainjob.sh STAGE OUTDIR [KSIM]
set -euo pipefail
stage=$1
out=$2
ksim=${3:-}
src=$(cd "$(dirname "$0")/mainjob" && pwd)
bin=$(cd "$stage/kor/bin" && pwd)
mkdir -p "$out"
status=0
have() { [ -x "$bin/$1" ]; }
step() { # step NAME RESULT COMMAND...: runs a step, says what it made
  local name=$1 result=$2
  shift 2
  if "$@"; then
    echo "$name: $result"
  else
    echo "$name failed"
    status=1
  fi
}

# C: preprocessor and front end.
if have qvpre; then
  step qvpre "$out/count.pre" "$bin/qvpre" -D_KOR14 -I"$src" "$src/count.c" "$out/count.pre"
  step qvpre "$out/blink.pre" "$bin/qvpre" -D_KOR14 -I"$src" "$src/blink.c" "$out/blink.pre"
fi
if have qvfront && [ -f "$out/count.pre" ]; then
  step qvfront "$out/count.p1" "$bin/qvfront" "$out/count.pre" "$out/count.p1"
fi
# Assembly: assembler, linker, object-to-hex, simulator.
if have qvasm; then
  step qvasm "$out/blink.obj" bash -c "cd '$out' && '$bin/qvasm' --chip=16T494 -oblink.obj '$src/blink.as'"
fi
if have qvbind && [ -f "$out/blink.obj" ]; then
  step qvbind "$out/blink.lnk (map $out/blink.map, symbols $out/blink.sym)" \
    "$bin/qvbind" -Ptext=0 -H+"$out/blink.sym" -M"$out/blink.map" -O"$out/blink.lnk" "$out/blink.obj"
fi
if have qvimage && [ -f "$out/blink.lnk" ]; then
  step qvimage "$out/blink-image.hex" "$bin/qvimage" "$out/blink.lnk" "$out/blink-image.hex"
fi
if [ -n "$ksim" ] && [ -x "$ksim" ] && [ -f "$out/blink.lnk" ]; then
  # Ten rounds of the loop leave bit 3 of PORTB as it started.
  step ksim "blink ran to its end" "$ksim" --core m14 --chip "$(dirname "$0")/ksim/tests/chips/m14.ini" \
    --device KM14A --obj "$out/blink.lnk" --sym "$out/blink.sym" --stop-at _done --expect 0x20=0
fi

# Hex post-processing.
if have qvmerge; then
  step qvmerge "$out/blink.hex (log $out/blink.hxl)" "$bin/qvmerge" "$src/boot.hex" \
    -FILL=w2:0x3FFF@0:0x7FD -CK=0-7FD@7FEw2g1 -O"$out/blink.hex" -LOGFILE="$out/blink.hxl"
fi
exit $status
