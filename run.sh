#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Every argument goes to the game
# (for example --headless --frames 120 --data-dir /tmp/torvane).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target torvane
exec ./build/release/app/torvane "$@"
