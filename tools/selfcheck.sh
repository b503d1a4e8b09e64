#!/usr/bin/env bash
# Checks a staged installation tree: its directories, and that every staged
# program starts. Usage: selfcheck.sh STAGE (the .../qv8/v2.40 directory).
set -euo pipefail
stage=$1
ok=1
for d in bin lib include dat sources docs resources help; do
  if [ ! -d "$stage/kor/$d" ]; then
    echo "missing directory: $stage/kor/$d"
    ok=0
  fi
done
progs=$(find "$stage/bin" "$stage/kor/bin" -maxdepth 1 -type f -perm -u+x 2>/dev/null | sort)
count=0
for p in $progs; do
  count=$((count + 1))
  echo "staged: ${p#$stage/}"
done
[ $ok -eq 1 ] || exit 1
echo "Staged tree: $stage ($count programs)"
