#!/usr/bin/env bash
# Sets the machine up, builds the optimised tree, stages it and runs the
# main job as far as it works today.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
qv_setup
qv_build build -DCMAKE_BUILD_TYPE=Release
tools/selfcheck.sh build/stage/qv8/v2.40
tools/mainjob.sh build/stage/qv8/v2.40 build/job build/tools/ksim/ksim
echo "Results of the main job are in build/job"
