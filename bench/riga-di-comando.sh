#!/usr/bin/env bash
# Times "velarco leggi 0x10 --simula" as a whole process, start to exit, over RUNS runs
# (default 30): wall, user and system time. Uses hyperfine when it is installed, else bash's
# own timing. Build first (scripts/build); VELARCO names another binary.
set -euo pipefail
cd "$(dirname "$0")/.."
velarco="${VELARCO:-build/velarco}"
runs="${1:-30}"
comando=("$velarco" leggi 0x10 --simula)

# Also the warm-up: a broken build stops here.
"${comando[@]}" >/dev/null

if command -v hyperfine >/dev/null; then
  exec hyperfine --shell=none --warmup 3 --runs "$runs" "${comando[*]}"
fi

echo "${comando[*]}: $runs runs (ms: mean, min, max)"
TIMEFORMAT='%3R %3U %3S'
for ((i = 0; i < runs; i++)); do
  { time "${comando[@]}" >/dev/null; } 2>&1
done | awk '
  { for (c = 1; c <= 3; c++) { v = $c * 1000; s[c] += v
      if (NR == 1 || v < lo[c]) lo[c] = v
      if (NR == 1 || v > hi[c]) hi[c] = v } }
  END { split("wall user sys", nome, " ")
        for (c = 1; c <= 3; c++)
          printf "%-5s %7.1f %7.1f %7.1f\n", nome[c], s[c] / NR, lo[c], hi[c] }'
