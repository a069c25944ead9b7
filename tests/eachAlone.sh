#!/usr/bin/env bash
# Runs every test of the given GoogleTest binaries on its own, so that no test
# can pass only because another ran before it.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/../scripts/xDisplay/xViewer.sh"

failures=0
runs=0
for binary in "$@"; do
    suite=
    while IFS= read -r line; do
        if [[ "$line" =~ ^([A-Za-z0-9_]+)\.$ ]]; then
            suite=${BASH_REMATCH[1]}
        elif [[ "$line" =~ ^\ \ ([A-Za-z0-9_]+) ]]; then
            name="$suite.${BASH_REMATCH[1]}"
            runs=$((runs + 1))
            if ! output=$(GTEST_SHUFFLE=0 runProgram "$binary" --gtest_filter="$name" 2>&1); then
                echo "FAIL alone: $(basename "$binary") $name" >&2
                tail -n 20 <<<"$output" >&2
                failures=$((failures + 1))
            fi
        fi
    done < <(runProgram "$binary" --gtest_list_tests)
done
echo "$runs tests run alone, $failures failed"
exit $((failures > 0))
