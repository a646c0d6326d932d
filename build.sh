#!/usr/bin/env bash
# Builds trelvane (Release) into build/release and runs it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/prerequisites.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRELVANE_TESTS=OFF >/dev/null
cmake --build build/release
if [ -x build/release/cli/trelvane ]; then
  (cd examples && ../build/release/cli/trelvane check) || true
else
  echo "Built the library; the trelvane command is not part of the build yet."
fi
