#!/usr/bin/env bash
# Builds trelvane (Release) into build/release and runs it on the example repository.
set -euo pipefail
cd "$(dirname "$0")"
scripts/prerequisites.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRELVANE_TESTS=OFF >/dev/null
cmake --build build/release
# The example has findings, so the check exits 1.
(cd examples && ../build/release/cli/trelvane check) || true
