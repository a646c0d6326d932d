#!/usr/bin/env bash
# Installs the Debian packages the build needs when they are missing (as root), or names them.
set -euo pipefail
missing=()
# Tools count when their command exists, however they were installed.
for tool in g++:g++ cmake:cmake ninja:ninja-build pkg-config:pkg-config npm:npm; do
  command -v "${tool%%:*}" >/dev/null 2>&1 || missing+=("${tool#*:}")
done
for p in libyaml-dev libicu-dev libgtest-dev libgmock-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
  else
    echo "Missing Debian packages: ${missing[*]}" >&2
    echo "Install them with: sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
fi
