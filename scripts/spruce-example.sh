#!/usr/bin/env bash
# Spruces the example project with its own profile. The spruced files and their run logs
# go into examples/SPRUCBACK/; the sources stay as they are.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"
build/bin/sprucer --profile examples/sprucer.ini --yes examples/INVOICES.VBP
echo
echo "Spruced files and run logs (*.LOG): $top/examples/SPRUCBACK/"
echo "Compare, for example: diff examples/UTIL.BAS examples/SPRUCBACK/UTIL.BAS"
