#!/usr/bin/env bash
# The demonstration: run the program on the shipped demo project.
set -euo pipefail
build=${1:-build}
"$build/bin/morvask7" -? </dev/null
