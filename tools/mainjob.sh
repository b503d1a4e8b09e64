#!/usr/bin/env bash
# The main job: a C program (sum.c) is compiled by the compiler driver korc
# for the chip 16T494 with no other option to a hex image that the
# simulator runs, printing the value it computed beside the expected one;
# the same program also goes through the passes by hand (qvpre, qvfront,
# qvgen, qvasm with the start-up stub, qvbind, qvimage) on a test chip;
# other C sources are preprocessed and translated to p-code;
# a mid-range assembly program is assembled, linked and run; a hex image is
# post-processed (fill, checksum, log).
# Usage: mainjob.sh STAGE OUTDIR [KSIM [MDTOOL]]; MDTOOL (the test tool that
# writes a fresh metadata file) defaults to the one beside KSIM's build tree.
set -euo pipefail
stage=$1
out=$2
ksim=${3:-}
mdtool=${4:-}
if [ -z "$mdtool" ] && [ -n "$ksim" ]; then
  mdtool=$(dirname "$ksim")/../../codegen/tests/support/mdtool
fi
abspath() { # the absolute path of an existing file, or the word itself
  if [ -e "$1" ]; then echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; else echo "$1"; fi
}
[ -n "$ksim" ] && ksim=$(abspath "$ksim")
[ -n "$mdtool" ] && mdtool=$(abspath "$mdtool")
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

# The value of a one-byte C object after a ksim run: ram_value SYMBOL
# reads the JSON dump on the standard input ("missing" when the program
# has no such object, "?" when the dump cannot be read).
ram_value() {
  python3 -c 'import json, sys
t = sys.stdin.read()
d = json.loads(t[t.index("{"):])
a = d["symbols"].get(sys.argv[1])
print(d["ram"].get("0x%X" % a, "?") if a is not None else "missing")' "$1" || echo "?"
}

# C to a running hex image through the compiler driver, as a user builds
# it: the driver writes and links the start-up code, links the helper and
# C libraries, and writes the hex, symbol and map files. After main the
# program starts again, so ksim runs it for a number of steps.
if have korc && [ -n "$ksim" ] && [ -x "$ksim" ]; then
  k=$out/korc
  mkdir -p "$k"
  rm -f "$k/sum.hex"
  if (cd "$k" && "$bin/korc" --chip=16T494 -Msum.map "$src/sum.c" >korc.log 2>&1); then
    echo "korc: $k/sum.hex (map $k/sum.map, symbols $k/sum.sym)"
    # The step limit ends the run (ksim's status 2).
    (cd "$k" && "$ksim" --core m14 --chip "$bin/../dat/korc.ini" --device 16T494 --hex sum.hex \
      --sym sum.sym --max-steps 20000 --dump json >ksim.json 2>/dev/null) || true
    v=$(ram_value _r <"$k/ksim.json")
    step "ksim sum.c" "r = $v (expected 7)" test "$v" = 7
  else
    echo "korc sum.c failed:"
    cat "$k/korc.log"
    status=1
  fi
else
  echo "korc sum.c: not run (korc or the simulator is missing)"
fi

# C to a running hex image on the one-bank test chip K14M1, the passes run
# by hand.
top=$(cd "$(dirname "$0")/.." && pwd)
chips=$top/codegen/tests/chips
stub=$top/codegen/tests/startup/startup14.as
cprog=true
for p in qvpre qvfront qvgen qvasm qvbind qvimage; do have $p || cprog=false; done
[ -n "$ksim" ] && [ -x "$ksim" ] && [ -x "$mdtool" ] && [ -f "$stub" ] || cprog=false
if $cprog; then
  c=$out/c
  mkdir -p "$c"
  rm -f "$c/sum.hex"
  chain=ok
  bash -c "set -e; cd '$c'
    '$bin/qvpre' -D_KOR14 '$src/sum.c' sum.pre
    '$bin/qvfront' sum.pre sum.p1
    '$mdtool' new sum.md
    '$bin/qvgen' -C'$chips/k14m.ini' \$(cat '$chips/k14m1.pms') --md=sum.md --runtime=init --runtime=clear --cgen_inc='$chips' sum.p1 sum.as
    '$bin/qvasm' -C'$chips/k14m.ini' --chip=K14M1 -osum.obj sum.as
    '$bin/qvasm' -C'$chips/k14m.ini' --chip=K14M1 -ostartup.obj '$stub'
    '$bin/qvbind' \$(cat '$chips/k14m1.lnk') -Preset_vec=0 -H+sum.sym -Msum.map -Osum.lnk startup.obj sum.obj
    '$bin/qvimage' sum.lnk sum.hex" || chain=failed
  if [ $chain = ok ]; then
    echo "sum.c: $c/sum.hex"
    v=$(cd "$c" && "$ksim" --core m14 --chip "$chips/k14m.ini" --device K14M1 --hex sum.hex \
      --sym sum.sym --dump json 2>/dev/null | ram_value _r)
    step "ksim sum.c by hand" "r = $v (expected 7)" test "$v" = 7
  else
    echo "sum.c failed"
    status=1
  fi
else
  echo "sum.c: not run (a program, the simulator, mdtool or the start-up stub is missing)"
fi

# Hex post-processing.
if have qvmerge; then
  step qvmerge "$out/blink.hex (log $out/blink.hxl)" "$bin/qvmerge" "$src/boot.hex" \
    -FILL=w2:0x3FFF@0:0x7FD -CK=0-7FD@7FEw2g1 -O"$out/blink.hex" -LOGFILE="$out/blink.hxl"
fi
exit $status
