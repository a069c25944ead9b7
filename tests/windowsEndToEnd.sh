#!/usr/bin/env bash
# The Windows programs under Wine on this test's own X display: the viewer
# through the same end-to-end test as on Linux, and the lab's screenshot,
# which writes its file the Windows way.
set -euo pipefail

# windowsEndToEnd.sh FOLDER WINEPREFIX
#   FOLDER holds matrix-transforms.exe, matrix-transforms-lab.exe and the
#   DLLs they need; WINEPREFIX is made if it is not there.
# windowsEndToEnd.sh --package ZIP
#   the package, unpacked alone with a new, empty prefix, so that a DLL it
#   lacks cannot be found elsewhere; skipped (77) where there is no ZIP.
# Nothing but a private display and that prefix is used, and where the system
# lets the test make a network namespace of its own (as root) no network at all.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
if [[ -z "${windowsTestInside:-}" ]]; then
    offline=()
    unshare --net true 2>/dev/null && offline=(unshare --net)
    export windowsTestInside=1
    exec "${offline[@]}" "$here/../scripts/lib/withXvfb.sh" bash "$0" "$@"
fi
unpacked=
if [[ "$1" == --package ]]; then
    if [[ ! -f "${2:-}" ]]; then
        echo "skipped: no package at ${2:-?} (scripts/windows --package writes it)"
        exit 77
    fi
    unpacked=$(mktemp -d)
    unzip -q "$2" -d "$unpacked/files"
    set -- "$unpacked/files/matrix-transforms" "$unpacked/wineprefix"
fi
folder=$(cd "$1" && pwd)
mkdir -p "$2"
WINEPREFIX=$(cd "$2" && pwd)  # Wine takes only an absolute path
export WINEPREFIX
export WINEDEBUG=-all
# No download or install of Wine's .NET and browser engines.
export WINEDLLOVERRIDES="mscoree,mshtml="
wine=${WINE:-/usr/lib/wine/wine64}
work=$(mktemp -d)
cleanUp() {
    "$(dirname "$wine")/wineserver" -k 2>/dev/null || true
    rm -rf "$work" ${unpacked:+"$unpacked"}
}
trap cleanUp EXIT

source "$here/checks.sh"

if [[ ! -e "$WINEPREFIX/system.reg" ]]; then
    "$wine" wineboot --init >/dev/null 2>&1
    "$(dirname "$wine")/wineserver" --wait
fi

# The viewer, started as a user would: the executable, from its own folder.
launcher="$work/matrix-transforms"
cat >"$launcher" <<EOF
#!/usr/bin/env bash
# freeglut on Windows takes DISPLAY, which Wine passes on, for a device
# name, warns that there is no such device and keeps the screen size the
# system gave it; that warning is all it prints here.
cd "$folder" && exec "$wine" ./matrix-transforms.exe "\$@" 2>/dev/null
EOF
chmod +x "$launcher"
# Wine takes some seconds to start a program in a fresh prefix.
export VIEWER_START_SECONDS=60
bash "$here/endToEnd.sh" "$launcher" --windows || status=$?
[[ "${status:-0}" == 0 ]] && pass "the Windows viewer passes the end-to-end test" ||
    fail "the Windows viewer fails the end-to-end test"

# The lab's --screenshot: a 300 x 300 PNG of scene 1, written beside nothing.
shot="$work/scene 1.png"
if (cd "$folder" && "$wine" ./matrix-transforms-lab.exe --screenshot "Z:$shot" >/dev/null 2>&1); then
    pass "the Windows lab writes a screenshot and ends with status 0"
else
    fail "the Windows lab's --screenshot failed"
fi
if [[ "$(identify -format '%m %w %h' "$shot" 2>/dev/null)" == "PNG 300 300" ]]; then
    pass "the screenshot is a 300 x 300 PNG"
else
    fail "the screenshot is not a 300 x 300 PNG: $(identify "$shot" 2>&1 | head -n1)"
fi
# The nucleus, red, just above and below the centre, where the rings seen
# edge-on (yellow lines through the centre) leave it uncovered.
nucleus=$(convert "$shot" -format '%[pixel:p{150,140}] %[pixel:p{150,160}]' info: 2>/dev/null || true)
if [[ "$nucleus" == "srgb(255,0,0) srgb(255,0,0)" ]]; then
    pass "the screenshot shows the nucleus in the centre"
else
    fail "the screenshot shows no red nucleus in the centre: $nucleus"
fi
leftovers=$(find "$work" -maxdepth 1 -name '.mt-*' | wc -l)
if ((leftovers == 0)); then
    pass "no temporary file is left beside the screenshot"
else
    fail "$leftovers temporary files are left beside the screenshot"
fi
# A folder that is not there: a one-line message, status 2, nothing written.
if (cd "$folder" && "$wine" ./matrix-transforms-lab.exe --screenshot 'Z:/no/such/folder/x.png' \
        >/dev/null 2>"$work/error.txt"); then
    fail "a screenshot into a missing folder succeeded"
else
    code=$?
    if [[ $code == 2 ]] && grep -q '^matrix-transforms-lab: cannot write' "$work/error.txt"; then
        pass "a screenshot into a missing folder is refused with status 2 and a message"
    else
        fail "a screenshot into a missing folder: status $code, $(head -n1 "$work/error.txt")"
    fi
fi

finishChecks
