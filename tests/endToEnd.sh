#!/usr/bin/env bash
# The real viewer on this test's own X display: window size and title, the
# right-button menu and every scene it selects, and the arrow keys. The scenes
# are told apart by pixels their pictures must have, polled from screenshots.
set -euo pipefail

# endToEnd.sh VIEWER [--latin-menu] [--toolkit DIR] [--windows]
#   --latin-menu: the menu must show the transliterated labels in the
#   toolkit's Latin-1 font (a viewer built without its own menu font, or one
#   whose toolkit never calls the program's text routines);
#   --toolkit DIR: the viewer must be running the toolkit library in DIR;
#   --windows: VIEWER starts the Windows viewer under Wine, whose toolkit
#   draws the transliterated labels in its 8 x 13 font.
viewer=$1
shift
menuMode=own-font
toolkit=
windows=
while (($# > 0)); do
    case $1 in
        --latin-menu) menuMode=--latin-menu ;;
        --toolkit) toolkit=$2; shift ;;
        --windows) menuMode=--latin-menu; windows=1 ;;
    esac
    shift
done
work=$(mktemp -d)
cleanUp() {
    stopViewer
    rm -rf "$work"
}
trap cleanUp EXIT

source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

source "$(dirname "${BASH_SOURCE[0]}")/../scripts/lib/programs.sh"
if [[ -n "$toolkit" && ! -e "$toolkit/libglut.so.3.12" ]]; then
    # scripts/test could not build that toolkit; it says why in this file.
    echo "skipped: no toolkit in $toolkit: $(cat "$toolkit/../skipped" 2>/dev/null || echo "not built")"
    exit 77
fi
# What the viewer loads at start: none of the lab's libraries (PNG) or code,
# and no font library, which it opens when the menu first measures a label.
if [[ -z "$windows" ]] && command -v readelf >/dev/null && command -v nm >/dev/null; then
    needed=$(readelf -d "$viewer" | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p' | tr '\n' ' ')
    if grep -qE 'libasan|libubsan' <<<"$needed"; then
        pass "what the viewer loads at start not checked: a sanitized build names every library it links"
    elif grep -qE 'libpng|libfreetype|libfontconfig' <<<"$needed"; then
        fail "the viewer loads a library of the lab's or a font's at start: $needed"
    elif nm -C "$viewer" | grep -qE ' (onLabDisplay|composePage|encodePng)\('; then
        fail "the viewer holds the lab's code"
    else
        pass "the viewer loads only what it uses at start: $needed"
    fi
fi

startViewer "$viewer" || { echo "FAIL: the viewer opened no window" >&2; exit 1; }

# choose N: the scene from the menu; settle: lets the viewer read the input
# just sent (see nudgePointer).
if [[ -n "$windows" ]]; then
    # Wine shows or hides a window, then waits up to two seconds for a
    # window manager to confirm it, which on a bare X server never comes;
    # meanwhile it does not read the pointer.
    choose() { sleep 3; chooseSceneByClicks "$1"; }
    settle() { nudgePointer; }
else
    choose() { chooseScene "$1"; }
    settle() { :; }
fi

if [[ -n "$toolkit" ]]; then
    if grep -q "$toolkit/libglut" "/proc/$viewerPid/maps"; then
        pass "the viewer runs the toolkit in $toolkit"
    else
        fail "the viewer does not run the toolkit in $toolkit: $(grep -o '/[^ ]*libglut[^ ]*' "/proc/$viewerPid/maps" | head -n1)"
    fi
fi

# --- window -----------------------------------------------------------------
geometry=$(xwininfo -id "$window")
if grep -q 'Width: 300' <<<"$geometry" && grep -q 'Height: 300' <<<"$geometry"; then
    pass "the window is 300 x 300"
else
    fail "the window is not 300 x 300: $(grep -E 'Width|Height' <<<"$geometry" | tr -s ' \n' ' ')"
fi

# The title as bytes, whatever the locale the test runs in: UTF-8 in
# _NET_WM_NAME; for older window managers WM_NAME as compound text, which
# gives Cyrillic as ISO 8859-5 after the escape sequence ESC - L.
# A window can be mapped before its title is set again (under Wine the new
# title reaches the X server a moment later), so each property is read for
# up to five seconds until it holds the bytes expected.
# propertyBecomes WINDOW PROPERTY EXPECTED
propertyBecomes() {
    local _
    for _ in $(seq 1 50); do
        [[ "$(propertyHex "$1" "$2")" == "$3" ]] && return 0
        sleep 0.1
    done
    return 1
}
title='Матричные преобразования'
if propertyBecomes "$window" _NET_WM_NAME "UTF8_STRING $(hexOf "$title")"; then
    pass "the title is \"$title\" as UTF-8"
else
    fail "the title is not \"$title\": $(propertyHex "$window" _NET_WM_NAME)"
fi
compound="COMPOUND_TEXT 1b 2d 4c $(iconv -f UTF-8 -t ISO-8859-5 <<<"$title" | head -c -1 | od -An -tx1 |
                                    tr -s ' \n' ' ' | sed 's/^ //; s/ $//')"
# Wine converts WM_NAME through the locale it runs in: where that cannot hold
# Cyrillic (the POSIX locale, no locale at all) the old property reads "?",
# and only _NET_WM_NAME, which window managers read first, can be checked.
if [[ -n "$windows" && "$(locale charmap 2>/dev/null)" != UTF-8 ]]; then
    pass "WM_NAME not checked: the locale ($(locale charmap 2>/dev/null)) cannot hold the title"
elif propertyBecomes "$window" WM_NAME "$compound"; then
    pass "older window managers get the title as compound text"
else
    fail "WM_NAME does not hold the title as compound text: $(propertyHex "$window" WM_NAME)"
fi

# --- pixels -----------------------------------------------------------------
frame="$work/frame.rgb"
shoot() { takeShot "rgb:$frame"; }

# pixelAt X Y: red green blue of the last shot, with y counted from the bottom as in GL.
pixelAt() {
    local offset=$((((299 - $2) * 300 + $1) * 3))
    od -An -tu1 -j "$offset" -N3 "$frame"
}

# anyNear X Y HALF CLASS: whether a pixel of the class lies in the box.
anyNear() {
    local x y
    for ((y = $2 - $3; y <= $2 + $3; y++)); do
        for ((x = $1 - $3; x <= $1 + $3; x++)); do
            # shellcheck disable=SC2046
            if isClass "$4" $(pixelAt "$x" "$y"); then return 0; fi
        done
    done
    return 1
}

isClass() {
    local r=$2 g=$3 b=$4
    case $1 in
        yellow) ((r > 200 && g > 200 && b < 60)) ;;
        red) ((r > 150 && g < 40 && b < 40)) ;;
        black) ((r < 10 && g < 10 && b < 10)) ;;
        grey) ((r > 40 && r == g && g == b)) ;;
        darkBlue) ((r == 0 && g == 0 && b > 110 && b < 140)) ;;
        white) ((r > 200 && g > 200 && b > 200)) ;;
    esac
}

# What each scene's picture must show, whatever its animation is doing. These
# rules only tell the scenes apart: here the animation runs on its own timer,
# so a frame cannot be pinned to an angle. Where every body stands at a given
# view and animation angle (the hierarchy itself) is checked in-process, in
# placementTests.cpp, where the angles are set and the frame drawn on demand.
# The atom's rings are seen edge-on; scene 1's volume is mirrored, so ring 2
# (radius 70) runs up to the right there and up to the left in scene 4, while
# ring 3 with its electron never reaches 102 pixels from the centre.
looksLikeScene() {
    case $1 in
        1) anyNear 201 238 2 yellow && ! anyNear 98 240 1 yellow ;;
        2) anyNear 203 150 2 red && anyNear 150 150 2 black && anyNear 184 150 2 black ;;
        3) anyNear 184 150 1 grey && anyNear 150 150 2 black ;;
        4) anyNear 99 238 2 yellow && ! anyNear 202 240 1 yellow ;;
        5) anyNear 150 150 1 yellow && anyNear 5 5 0 black ;;
        6) anyNear 5 5 0 darkBlue && ! anyNearColumn 20 40 70 white ;;
        7) anyNear 5 5 0 darkBlue && anyNearColumn 20 40 70 white ;;
    esac
}

# anyNearColumn X Y0 Y1 CLASS: the grid of scene 7 crosses this column low on the screen.
anyNearColumn() {
    local y
    for ((y = $2; y <= $3; y++)); do
        # shellcheck disable=SC2046
        if isClass "$4" $(pixelAt "$1" "$y"); then return 0; fi
    done
    return 1
}

# waitForScene N: polls screenshots for up to ten seconds.
waitForScene() {
    local _
    for _ in $(seq 1 100); do
        shoot && looksLikeScene "$1" && return 0
        sleep 0.1
    done
    return 1
}

if waitForScene 1; then pass "scene 1 is shown at start"; else fail "scene 1 is not shown at start"; fi

# --- menu ---
menuHeight=0 menuWidth=0
for number in 2 3 4 5 6 7 1; do
    if ! choose "$number"; then
        fail "the right button opened no menu"
        continue
    fi
    if waitForScene "$number"; then
        pass "menu entry $number shows scene $number"
    else
        fail "menu entry $number does not show scene $number (centre pixel: $(pixelAt 150 150))"
    fi
done
# Seven entries of the toolkit's menu font, about 25 pixels each (16 in the
# Windows toolkit's 8 x 13 font).
entryLow=18
[[ -n "$windows" ]] && entryLow=14
if ((menuHeight == 0)); then
    fail "the menu never opened, so its size is unknown"
elif ((menuHeight > 7 * entryLow && menuHeight < 7 * 40)); then
    pass "the menu has seven entries"
else
    fail "the menu is $menuHeight pixels high, not seven entries"
fi
# The toolkit sizes the menu by the longest label as measured by
# glutBitmapLength. Its Latin-1 font would measure the UTF-8 bytes of
# "2) Брусок в ортогональной проекции" as 651 pixels; the program's font
# measures its 34 characters as about 340; the transliteration in the
# toolkit's font, 35 characters, about 300 (288 in the 8 x 13 font, where
# the UTF-8 bytes would take 8 pixels each, about 500).
if [[ -n "$windows" ]]; then
    # A fixed-width font: 35 characters of 8 pixels and the borders.
    low=284 high=296 what="the transliterated labels in the toolkit's 8 x 13 font"
elif [[ "$menuMode" == --latin-menu ]]; then
    low=280 high=320 what="the transliterated labels in the toolkit's font"
else
    low=320 high=380 what="the Cyrillic labels in the program's font"
fi
if ((menuWidth == 0)); then
    : # said above
elif ((menuWidth >= low && menuWidth <= high)); then
    pass "the menu is $menuWidth pixels wide: $what"
else
    fail "the menu is $menuWidth pixels wide, not $low to $high for $what"
fi

# --- arrow keys -------------------------------------------------------------
xdotool mousemove --window "$window" 150 150
xdotool windowfocus --sync "$window" 2>/dev/null || true
# The bar of scene 2 stands still: only the keys change its picture.
choose 2 && waitForScene 2 || fail "scene 2 could not be chosen for the arrow keys"
# steady: two shots half a second apart alike, into before.rgb: the light has
# caught up with the bar. shotIs same|other: the picture against before.rgb.
steady() {
    shoot
    cp "$frame" "$work/before.rgb"
    sleep 0.5
    shoot
    cmp -s "$frame" "$work/before.rgb"
}
shotIs() {
    shoot
    if cmp -s "$frame" "$work/before.rgb"; then [[ $1 == same ]]; else [[ $1 == other ]]; fi
}
within 20 steady || fail "scene 2's picture does not settle"
xdotool key --delay 50 Right Right Right Right Right Right Down Down
settle
if within 20 shotIs other; then
    pass "the arrow keys turn the bar"
else
    fail "the arrow keys do not turn the bar"
fi
# Turned back, the light has caught up after one more frame: the same picture.
xdotool key --delay 50 Left Left Left Left Left Left Up Up
settle
if within 20 shotIs same; then
    pass "turning back restores the picture"
else
    fail "turning back does not restore the picture"
fi

# In scene 7 the arrow keys walk the camera: half a grid spacing shifts the grid.
choose 7 && waitForScene 7 || fail "scene 7 could not be chosen for the arrow keys"
gridStrip() { for y in $(seq 10 2 90); do pixelAt 10 "$y"; done; }
shoot
before=$(gridStrip)
xdotool key --delay 30 Up Up Up Up Up
settle
gridMoved() { shoot && [[ "$(gridStrip)" != "$before" ]]; }
if within 20 gridMoved; then
    pass "the arrow keys walk the camera in scene 7"
else
    fail "the arrow keys do not move the camera in scene 7"
fi

# --- closing the window -----------------------------------------------------
closeAndWait "$window" "$viewerPid"
if [[ "$endStatus" == 0 ]]; then
    pass "closing the window ends the viewer with status 0"
    viewerPid=
else
    fail "closing the window: the viewer ended with status $endStatus"
fi

finishChecks
