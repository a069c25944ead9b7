#!/usr/bin/env bash
# cmake --install into an empty folder, then the installed programs run from
# there: the viewer opens its window and ends with status 0 when it is
# closed; the lab answers --version and draws a screenshot; the desktop
# entries are where desktops look for them, and valid.
#   installTest.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'stopViewer; rm -rf "$prefix"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/support/programs.sh"
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/matrix-transforms bin/matrix-transforms-lab \
            share/applications/matrix-transforms.desktop \
            share/applications/matrix-transforms-lab.desktop; do
    [[ -e "$prefix/$file" ]] && pass "installed $file" || fail "$file was not installed"
done
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix"/share/applications/*.desktop && pass "the desktop entries are valid" ||
        fail "desktop-file-validate found faults"
fi
[[ "$("$prefix/bin/matrix-transforms-lab" --version)" == matrix-transforms-lab* ]] &&
    pass "the installed lab answers --version" || fail "the installed lab does not answer --version"
(cd "$prefix" && runProgram bin/matrix-transforms-lab --no-matrices --screenshot shot.png) &&
    [[ -s "$prefix/shot.png" ]] && pass "the installed lab draws a screenshot" ||
    fail "the installed lab drew no screenshot"
if startViewer "$prefix/bin/matrix-transforms"; then
    pass "the installed viewer opens its window"
    closeAndWait "$window" "$viewerPid"
    [[ "$endStatus" == 0 ]] && pass "it ends with status 0" || fail "it ended with $endStatus"
    viewerPid=
else
    fail "the installed viewer opened no window"
fi
finishChecks
