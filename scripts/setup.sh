#!/usr/bin/env bash
# Sets up Sprucer from nothing on a Debian machine and runs one job:
#   scripts/setup.sh run    install what is missing, build, spruce the example project
#   scripts/setup.sh test   install what is missing, build with sanitizers, run every test
#   scripts/setup.sh release  install what is missing, build the optimised release programs
# Safe to run again: installed packages are skipped and the build is incremental.
set -euo pipefail

mode=${1:-run}
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"

packages=(
  build-essential cmake pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libhunspell-dev hunspell-en-us
  xvfb xauth
)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

jobs=$(nproc 2>/dev/null || echo 2)

case "$mode" in
  run)
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build build -j"$jobs"
    if [ -x scripts/spruce-example.sh ]; then
      bash scripts/spruce-example.sh
    else
      build/bin/sprucer --version
    fi
    ;;
  test)
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSPRUCER_SANITIZE=ON -DSPRUCER_WERROR=ON >/dev/null
    cmake --build build -j"$jobs"
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    export QT_QPA_PLATFORM=offscreen
    ctest --test-dir build --output-on-failure -j"$jobs"
    ;;
  release)
    bash scripts/build-release.sh build-rel
    ;;
  *)
    echo "usage: scripts/setup.sh run|test|release" >&2
    exit 2
    ;;
esac
