#!/usr/bin/env bash
# Installs the Debian packages Korvane builds and runs with, only those missing.
# As root it calls apt-get; otherwise it prints the one line to run.
# --fuzz adds what the fuzzing build needs (make fuzz): clang and its libFuzzer.
set -euo pipefail

packages=(
  cmake g++ make ninja-build pkg-config lld
  libsdl2-dev libsdl2-ttf-dev
  libbox2d-dev nlohmann-json3-dev libsqlite3-dev libtweeny-dev
  librsvg2-bin fonts-comfortaa libdeflate-dev zlib1g-dev libpng-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
)
fuzz_packages=(clang-14 libclang-rt-14-dev)

for arg in "$@"; do
  case "$arg" in
    --fuzz) packages+=("${fuzz_packages[@]}") ;;
    *) echo "usage: $0 [--fuzz]" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "Korvane needs these Debian packages; run:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq || echo "apt-get update failed; trying the install with the current lists" >&2
apt-get install -y -qq --no-install-recommends "${missing[@]}"
