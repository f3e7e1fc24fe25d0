#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running Velmora need.
# Idempotent: when everything is present it only asks dpkg and returns.
set -euo pipefail

packages=(
  cmake ninja-build clang libclang-rt-14-dev pkg-config
  libsdl2-dev libsdl2-ttf-dev libbullet-dev libssl-dev zlib1g-dev
  nlohmann-json3-dev libglm-dev libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-noto-core fonts-noto-cjk
  xvfb xauth
  # OpenGL in software (llvmpipe) through EGL, so the window and screenshots work without a GPU
  libgl1-mesa-dri libegl-mesa0
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}" >&2
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    sudo="sudo"
  else
    echo "setup: these packages are missing and this user cannot install them (not root, no sudo):" >&2
    echo "  ${missing[*]}" >&2
    exit 1
  fi
fi

export DEBIAN_FRONTEND=noninteractive
if ! $sudo apt-get install -y --no-install-recommends "${missing[@]}" >/tmp/velmora-setup.log 2>&1; then
  # A fresh machine often has stale package lists; refresh once and try again.
  $sudo apt-get update >>/tmp/velmora-setup.log 2>&1 || true
  if ! $sudo apt-get install -y --no-install-recommends "${missing[@]}" >>/tmp/velmora-setup.log 2>&1; then
    echo "setup: apt-get could not install: ${missing[*]}" >&2
    echo "setup: see /tmp/velmora-setup.log for apt's own message" >&2
    tail -n 20 /tmp/velmora-setup.log >&2
    exit 1
  fi
fi
echo "setup: done" >&2
