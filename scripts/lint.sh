#!/usr/bin/env bash
# Checks that every tracked C++ file is formatted as .clang-format says, and runs clang-tidy (as
# .clang-tidy says) over every translation unit the build compiles; fails on an unformatted file or
# on any finding.
#
#   scripts/lint.sh [--skip-format] [--skip-tests-tidy] [--jobs N]
#   scripts/lint.sh --fix          formats every tracked C++ file in place, and nothing else
#
# --skip-format leaves the format check out; --skip-tests-tidy leaves the translation units and the
# headers under tests/ out of the clang-tidy run.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lint-tools.sh
clang_format=clang-format-$LINT_LLVM_VERSION
clang_tidy=clang-tidy-$LINT_LLVM_VERSION

fix=false
check_format=true
tidy_tests=true
jobs=$(nproc)
while [ $# -gt 0 ]; do
  case "$1" in
    --fix) fix=true ;;
    --skip-format) check_format=false ;;
    --skip-tests-tidy) tidy_tests=false ;;
    --jobs) jobs=$2; shift ;;
    *) echo "usage: scripts/lint.sh [--fix | [--skip-format] [--skip-tests-tidy] [--jobs N]]" >&2; exit 2 ;;
  esac
  shift
done

for tool in "$clang_format" "$clang_tidy" "clang++-$LINT_LLVM_VERSION" python3; do
  command -v "$tool" >/dev/null || { echo "$tool is missing; scripts/prerequisites.sh installs it" >&2; exit 2; }
done

# The tracked C++ sources; third-party code and the benchmark corpus are not tracked.
tracked_sources() { git ls-files -z -- '*.cpp' '*.hpp'; }

if $fix; then
  tracked_sources | xargs -0 -r -P "$jobs" -n 16 "$clang_format" -i
  exit 0
fi

status=0

# One clang-format run over all files (one per file would cost a second or more per hundred files
# in start-up alone); the first violation of each file names it.
if $check_format; then
  if ! report=$(tracked_sources | xargs -0 -r "$clang_format" --dry-run -Werror --ferror-limit=1 2>&1); then
    unformatted=$(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted \[-Wclang-format-violations\]$/\1/p' \
      <<<"$report" | sort -u)
    if [ -n "$unformatted" ]; then
      echo "Not formatted as .clang-format says ($clang_format; scripts/lint.sh --fix formats them):" >&2
      sed 's/^/  /' <<<"$unformatted" >&2
    else
      printf '%s\n%s failed\n' "$report" "$clang_format" >&2
    fi
    status=1
  fi
fi

# The compile commands of a configure of its own, never built: clang, so that clang-tidy reads its
# own compiler's flags and the fuzz targets configure; Release with its flags emptied, so that the
# benchmarks configure and the assertions stay in as the checked builds compile them.
build=build/lint
CC=clang-$LINT_LLVM_VERSION CXX=clang++-$LINT_LLVM_VERSION cmake -S . -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE= \
  -DTRELVANE_TESTS=ON -DTRELVANE_BENCH=ON -DTRELVANE_FUZZ=ON >/dev/null

dirs="core|cli|bench|fuzz"
$tidy_tests && dirs="$dirs|tests"
root=$(pwd -P)
# Every translation unit of the project's directories, each once, and the headers whose findings
# count: the project's own, below this checkout.
mapfile -t units < <(python3 - "$build/compile_commands.json" "$root" "$dirs" <<'EOF'
import json, os, re, sys
commands, root, dirs = sys.argv[1:]
pattern = re.compile(re.escape(root) + "/(" + dirs + ")/.*\\.cpp$")
units = {os.path.normpath(os.path.join(c["directory"], c["file"])) for c in json.load(open(commands))}
print("\n".join(sorted(u for u in units if pattern.match(u))))
EOF
)
if [ ${#units[@]} -eq 0 ]; then
  echo "no translation unit of $dirs in $build/compile_commands.json" >&2
  exit 2
fi
header_filter=$(python3 -c 'import re, sys; print("^" + re.escape(sys.argv[1]) + "/(" + sys.argv[2] + ")/")' "$root" "$dirs")

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# One log per unit, named by its position, so that the report keeps the units' order; a unit that
# clang-tidy fails on (a finding, or code it cannot compile) is listed in "failed".
for i in "${!units[@]}"; do printf '%05d\0%s\0' "$i" "${units[$i]}"; done |
  xargs -0 -r -P "$jobs" -n 2 sh -c \
    '"$0" -p "$1" --quiet --header-filter="$2" "$5" >"$3/$4.log" 2>&1 || echo "$5" >>"$3/failed"' \
    "$clang_tidy" "$build" "$header_filter" "$out"

# A header's finding shows in every unit that includes it: each diagnostic (with its notes) is
# reported once. clang-tidy's own tallies are dropped; anything else it says is kept.
awk '
  FNR == 1 { shown = 1 }
  /^[0-9]+ (warning|error)s?( and [0-9]+ errors?)? (generated|treated as errors)\.$/ { next }
  /^Suppressed [0-9]+ warnings|^Use -header-filter=/ { next }
  /^[^ ]+:[0-9]+:[0-9]+: (warning|error): / { shown = !($0 in seen); seen[$0] = 1; count += shown }
  /^Error while processing/ { print; next }
  shown { print }
  END { if (count) printf "clang-tidy: %d finding%s\n", count, count == 1 ? "" : "s" }
' "$out"/*.log >&2
if [ -s "$out/failed" ]; then
  echo "clang-tidy failed on $(wc -l <"$out/failed") of ${#units[@]} translation units" >&2
  status=1
fi
if [ $status -eq 0 ]; then
  format_note=", format not checked"
  $check_format && format_note=", every tracked file formatted"
  echo "lint: clang-tidy found nothing in ${#units[@]} translation units$format_note"
fi
exit $status
