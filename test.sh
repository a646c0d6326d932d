#!/usr/bin/env bash
# Builds the Release and the sanitizer (ASan + UBSan) builds, runs every test in both, then checks
# the format and runs clang-tidy (scripts/lint.sh).
set -euo pipefail
cd "$(dirname "$0")"
scripts/prerequisites.sh --lint
jobs=$(nproc)
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRELVANE_WERROR=ON -DTRELVANE_TESTS=ON >/dev/null
cmake --build build/release -j "$jobs"
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
  -DTRELVANE_SANITIZE=ON -DTRELVANE_WERROR=ON -DTRELVANE_TESTS=ON >/dev/null
cmake --build build/sanitize -j "$jobs"
ctest --test-dir build/release --output-on-failure -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build/sanitize --output-on-failure -j "$jobs"
scripts/lint.sh --jobs "$jobs"
