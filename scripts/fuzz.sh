#!/usr/bin/env bash
# Long fuzzing runs: builds the fuzz targets (clang, libFuzzer, ASan, UBSan),
# writes the seed corpus, then runs every target at once for SECONDS (default
# 3600) in libFuzzer's fork mode, the cores shared out among them. The corpus
# grows in build/fuzz/tests/fuzz/corpus/; anything found is written there too
# as NAME-crash-... (mend the fault, then keep the file in
# tests/fuzz/regressions/NAME/, which the normal builds replay). At the end it
# reports each target's executions and, with llvm-cov, the lines and branches
# of question/, window/ and the author's tool that the corpus reaches.
# Usage: scripts/fuzz.sh [SECONDS]   (FUZZ_JOBS=N: cores to use, default all)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-3600}
jobs=${FUZZ_JOBS:-$(nproc)}

scripts/deps.sh test
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
ctest --preset fuzz -R '^fuzz_seeds$' >/dev/null

root=$PWD
dir=$root/build/fuzz/tests/fuzz
targets=$(cd "$dir" && ls fuzz_* | grep -vx fuzz_seeds)
count=$(echo "$targets" | wc -w)
share=$(( jobs / count > 0 ? jobs / count : 1 ))
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

echo "Fuzzing $count targets for $seconds s, $share processes each; logs in $dir/*.log"
pids=()
for target in $targets; do
  name=${target#fuzz_}
  mkdir -p "$dir/corpus/$name"
  # A finding is kept and the run goes on; an input that runs 30 s is a hang
  # (the target's own options, those of the test command, may say less).
  mapfile -t options <"$dir/$name.options"
  "$dir/$target" -fork="$share" -max_total_time="$seconds" -timeout=30 "${options[@]}" \
    -ignore_crashes=1 -artifact_prefix="$dir/corpus/$name-" "$dir/corpus/$name" "$dir/seeds/$name" \
    >"$dir/$name.log" 2>&1 &
  pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done

for target in $targets; do
  name=${target#fuzz_}
  # Fork mode's last status line: "#EXECUTIONS: cov: EDGES ft: FEATURES corp: INPUTS ...".
  last=$(grep -E '^#[0-9]+: cov:' "$dir/$name.log" | tail -1 || true)
  echo "$name: ${last:-no status line (see $name.log)}"
  found=$(ls "$dir/corpus/$name"-* 2>/dev/null || true)
  if [ -n "$found" ]; then
    echo "$name: FOUND:" $found
    failed=1
  fi
done

# Coverage of the quiz's and the author's tool's own code by the corpus: the targets' replay programs
# built with clang's source-based coverage, run once over every input.
cov=$root/build/fuzz-coverage
flags="-fprofile-instr-generate -fcoverage-mapping"
cmake -S "$root" -B "$cov" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" >/dev/null
objects=()
for target in $targets; do
  name=${target#fuzz_}
  cmake --build "$cov" -j "$jobs" --target "fuzz_replay_$name" >/dev/null
  rm -f "$cov/$name.profraw"
  # The seeds too: fork mode keeps in the corpus only what the seeds did not reach already.
  LLVM_PROFILE_FILE="$cov/$name.profraw" "$cov/tests/fuzz/fuzz_replay_$name" "$dir/corpus/$name" "$dir/seeds/$name" \
    2>/dev/null | tail -1 | sed "s/^/$name: /"
  objects+=(-object "$cov/tests/fuzz/fuzz_replay_$name")
done
llvm-profdata merge -o "$cov/corpus.profdata" "$cov"/*.profraw
llvm-cov report "${objects[@]:1}" -instr-profile="$cov/corpus.profdata" \
  "$root/question" "$root/window" "$root/tools/vantorel-questions"
exit $failed
