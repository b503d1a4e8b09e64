#!/usr/bin/env bash
# Sets the machine up (as build.sh does), then builds and runs every test:
# once on the optimised tree, once with AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
qv_setup
jobs=$(nproc)
status=0

qv_build build -DCMAKE_BUILD_TYPE=Release
echo "== tests (optimised build)"
(cd build && ctest -j "$jobs" --output-on-failure --timeout 300) || status=1

# Line tables only (-g1): the sanitizers' reports keep file and line, and
# the tree is a fifth smaller on disk.
qv_build build-san -DCMAKE_BUILD_TYPE=Debug -DQV_SANITIZE=ON -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
  -DCMAKE_C_FLAGS_DEBUG=-g1
echo "== tests (sanitizer build)"
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build-san && ctest -j "$jobs" --output-on-failure --timeout 600) || status=1

exit $status
