#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Quillet need.
set -euo pipefail
packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-webengine-dev libgl-dev
    libjpeg62-turbo-dev libcurl4-openssl-dev libssl-dev openssl libzip-dev zlib1g-dev
    fonts-materialdesignicons-webfont fonts-dejavu-core
    googletest libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
    clang-14 libclang-rt-14-dev clang-format-14
    xvfb xauth zip unzip
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO="sudo"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
