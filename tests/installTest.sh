#!/usr/bin/env bash
# cmake --install into an empty folder, then the installed programs run from
# there: the viewer opens its window and ends with status 0 when it is
# closed; the lab answers --version and draws a screenshot; the desktop
# entries, icons, software-centre metadata and manual pages are where
# desktops, software centres and man look for them, and valid; the README
# has its pictures and the scenes' source beside it.
#   installTest.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'stopViewer; rm -rf "$prefix"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/lib/programs.sh"
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

cmake --install "$build" --prefix "$prefix" >/dev/null
files=(bin/matrix-transforms bin/matrix-transforms-lab
       share/metainfo/org.matrix_transforms.Viewer.metainfo.xml
       share/metainfo/org.matrix_transforms.Lab.metainfo.xml
       share/doc/matrix-transforms/README.md share/doc/matrix-transforms/copyright
       share/doc/matrix-transforms/changelog.gz share/doc/matrix-transforms/docs/scene1.png
       share/doc/matrix-transforms/scenes/solarSystem.cpp)
for program in matrix-transforms matrix-transforms-lab; do
    files+=("share/applications/$program.desktop" "share/man/man1/$program.1.gz")
done
for file in "${files[@]}"; do
    [[ -e "$prefix/$file" ]] && pass "installed $file" || fail "$file was not installed"
done
desktop-file-validate "$prefix"/share/applications/*.desktop && pass "the desktop entries are valid" ||
    fail "desktop-file-validate found faults"
faults=$(metainfoFaults "$prefix"/share/metainfo/*.xml) && pass "the software-centre metadata is valid" ||
    fail "appstreamcli found faults: $(head -n3 <<<"$faults" | tr '\n' ' ')"
# Each desktop entry's icon, at every size, of that size.
for entry in "$prefix"/share/applications/*.desktop; do
    icon=$(sed -n 's/^Icon=//p' "$entry")
    sizes=
    for size in 16 32 48 64 128 256; do
        file="$prefix/share/icons/hicolor/${size}x$size/apps/$icon.png"
        [[ "$(identify -format '%m %w %h' "$file" 2>/dev/null)" == "PNG $size $size" ]] && sizes+=" $size"
    done
    [[ "$sizes" == " 16 32 48 64 128 256" ]] && pass "the icon $icon is there at every size" ||
        fail "the icon $icon is there only at${sizes:- no} size"
done
# The manual pages as man shows them, with no warning of groff's.
for program in matrix-transforms matrix-transforms-lab; do
    page="$prefix/share/man/man1/$program.1.gz"
    shown=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>"$prefix/man.log") || true
    if [[ "$shown" == *"$program"* && ! -s "$prefix/man.log" ]]; then
        pass "man shows $program(1) without a warning"
    else
        fail "man $program(1): $(head -n3 "$prefix/man.log" | tr '\n' ' ')"
    fi
done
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
