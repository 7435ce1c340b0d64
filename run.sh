#!/usr/bin/env bash
# Installs what is missing, builds Orvanta in Release and starts the desktop window.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DORVANTA_BUILD_TESTS=OFF
cmake --build build --parallel "$(nproc)"
if [ -x build/bin/orvanta ]; then
  exec build/bin/orvanta "$@"
else
  exec build/bin/orvanta-cli --help
fi
