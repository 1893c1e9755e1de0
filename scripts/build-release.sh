#!/usr/bin/env bash
# Builds the release programs (the command line, the desktop program, the benchmarks; no
# tests unless -DSPRUCER_TESTS=ON is given) with profile-guided optimisation, into BUILD
# (build-rel): an instrumented sprucer is built in BUILD-train and run over the training
# corpus and the example project (scripts/pgo-train.sh), then BUILD is built from what that
# run recorded.
#   scripts/build-release.sh [BUILD] [cmake options...]
# Run it again after changing the code: the profiles of edited sources no longer apply.
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"
build=${1:-build-rel}
shift || true
train="$build-train"
data="$(realpath -m "$build")/pgo-data"
jobs=$(nproc 2>/dev/null || echo 2)

rm -rf "$data"
cmake -S . -B "$train" -DCMAKE_BUILD_TYPE=Release -DSPRUCER_PGO=GENERATE \
  -DSPRUCER_PGO_DATA="$data" -DSPRUCER_TESTS=OFF -DSPRUCER_BENCH=OFF -DSPRUCER_GUI=OFF \
  >/dev/null
cmake --build "$train" -j"$jobs" --target sprucer
bash scripts/pgo-train.sh "$train/bin/sprucer"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSPRUCER_PGO=USE -DSPRUCER_PGO_DATA="$data" \
  -DSPRUCER_TESTS=OFF "$@" >/dev/null
cmake --build "$build" -j"$jobs"
echo "Release programs: $(realpath "$build")/bin"
