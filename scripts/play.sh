#!/usr/bin/env bash
# Builds the game with its default asset package and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPUZZLE_TESTS=OFF -DPUZZLE_BENCH=OFF
cmake --build build/release -j"$(nproc)"
exec build/release/apps/puzzle "$@"
