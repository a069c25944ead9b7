#!/usr/bin/env bash
# Runs a command on a private Xvfb display of its own, so that tests running
# in parallel never share a screen, and stops that server afterwards. The
# screen is 1024 x 768 unless --screen WxHxD comes first (1920x1080x24).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/programs.sh"

screen=1024x768x24
if [[ "${1:-}" == --screen ]]; then
    screen=$2
    shift 2
fi

displayFile=$(mktemp)
trap 'rm -f "$displayFile"' EXIT

Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$displayFile" 2>/dev/null &
serverPid=$!
stopServer() {
    kill "$serverPid" 2>/dev/null || true
    wait "$serverPid" 2>/dev/null || true
    rm -f "$displayFile"
}
trap stopServer EXIT

# Xvfb writes the display number and a newline once it accepts clients; a
# read before the newline could see "1" of "12".
number=
for _ in $(seq 1 200); do
    if [[ $(tail -c1 "$displayFile" 2>/dev/null | od -An -tx1) == *0a* ]]; then
        number=$(head -n1 "$displayFile")
        break
    fi
    if ! kill -0 "$serverPid" 2>/dev/null; then
        echo "withXvfb: Xvfb did not start" >&2
        exit 1
    fi
    sleep 0.05
done
if [[ ! "$number" =~ ^[0-9]+$ ]]; then
    echo "withXvfb: Xvfb gave no display number" >&2
    exit 1
fi
for _ in $(seq 1 100); do
    xdpyinfo -display ":$number" >/dev/null 2>&1 && break
    sleep 0.05
done

set +e
# A program of the project's own gets its preload; a script decides for the programs it starts.
DISPLAY=":$number" runProgram "$@"
status=$?
set -e
exit "$status"
