#!/usr/bin/env bash
# Runs a command on a private Xvfb display of its own, so that tests running
# in parallel never share a screen, and stops that server afterwards.
set -euo pipefail

displayFile=$(mktemp)
trap 'rm -f "$displayFile"' EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$displayFile" 2>/dev/null &
serverPid=$!
stopServer() {
    kill "$serverPid" 2>/dev/null || true
    wait "$serverPid" 2>/dev/null || true
    rm -f "$displayFile"
}
trap stopServer EXIT

for _ in $(seq 1 200); do
    if [[ -s "$displayFile" ]] && grep -q '^[0-9]' "$displayFile"; then break; fi
    if ! kill -0 "$serverPid" 2>/dev/null; then
        echo "withXvfb: Xvfb did not start" >&2
        exit 1
    fi
    sleep 0.05
done
number=$(head -n1 "$displayFile")
if [[ -z "$number" ]]; then
    echo "withXvfb: Xvfb gave no display number" >&2
    exit 1
fi

set +e
DISPLAY=":$number" "$@"
status=$?
set -e
exit "$status"
