#!/usr/bin/env bash
# Installs what is missing, builds ZEL from scratch three ways and runs every test:
#   build/       release with debug info: all tests
#   build-san/   AddressSanitizer + UBSan: all tests, on a Spanish desktop (LANG=es_ES.UTF-8,
#                decimal comma); any report fails the run
#   build-fuzz/  clang libFuzzer targets of the file readers, each run briefly
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZEL_SANITIZE=ON
cmake --build build-san -j "$jobs"
(
  # No LC_* variable overrides LANG here, as on a Spanish desktop. Without the
  # locale the C library would fall back to C unnoticed: the pass refuses to run.
  for variable in $(compgen -e | grep '^LC_' || true); do unset "$variable"; done
  export LANG=es_ES.UTF-8
  if [ "$(locale decimal_point 2>/dev/null)" != "," ]; then
    echo "test.sh: LANG=es_ES.UTF-8 no da coma decimal: falta el locale es_ES.UTF-8" >&2
    exit 1
  fi
  ctest --test-dir build-san --output-on-failure -j "$jobs"
)

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZEL_FUZZ=ON -DZEL_FUZZ_SECONDS="${ZEL_FUZZ_SECONDS:-60}"
cmake --build build-fuzz -j "$jobs"
ctest --test-dir build-fuzz --output-on-failure -j "$jobs"
