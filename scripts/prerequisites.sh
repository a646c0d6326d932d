#!/usr/bin/env bash
# Installs the Debian packages the build needs when they are missing (as root), or names them.
# With --lint, also the clang-format, clang-tidy and clang of scripts/lint.sh.
set -euo pipefail
source "$(dirname "$0")/lint-tools.sh"
missing=()
# Tools count when their command exists, however they were installed.
for tool in g++:g++ cmake:cmake ninja:ninja-build pkg-config:pkg-config npm:npm; do
  command -v "${tool%%:*}" >/dev/null 2>&1 || missing+=("${tool#*:}")
done
for p in libyaml-dev libicu-dev libgtest-dev libgmock-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# Each lint package is named as its command. They are installed without the packages they only
# recommend (llvm-N-dev and its kin, some 400 MB that the lint does not use).
lint_missing=()
if [ "${1:-}" = --lint ]; then
  for tool in clang-format clang-tidy clang; do
    command -v "$tool-$LINT_LLVM_VERSION" >/dev/null 2>&1 || lint_missing+=("$tool-$LINT_LLVM_VERSION")
  done
fi
if [ $((${#missing[@]} + ${#lint_missing[@]})) -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    apt-get update -qq
    if [ ${#missing[@]} -gt 0 ]; then
      DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
    fi
    if [ ${#lint_missing[@]} -gt 0 ]; then
      DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${lint_missing[@]}"
    fi
  else
    all=("${missing[@]}" "${lint_missing[@]}")
    echo "Missing Debian packages: ${all[*]}" >&2
    echo "Install them with: sudo apt-get install ${all[*]}" >&2
    exit 1
  fi
fi
