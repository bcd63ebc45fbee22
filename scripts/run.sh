#!/usr/bin/env bash
# Installs what Quillet needs, builds it and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build
if [ -x build/quillet/app/quillet ]; then
    exec build/quillet/app/quillet "$@"
fi
exec build/quillet/cli/quillet-cli --help
