#!/usr/bin/env bash
# The real lab on this test's own X display: its two windows, the matrices it
# prints for a scene chosen from the menu, the PNG files it saves, and its
# command line.
set -euo pipefail

lab=$1
work=$(mktemp -d)
cleanUp() {
    [[ -n "${labPid:-}" ]] && kill "$labPid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanUp EXIT

source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

source "$(dirname "${BASH_SOURCE[0]}")/../scripts/xDisplay/xViewer.sh"

# --- the command line, without a window -------------------------------------
check() {  # check STATUS WHAT ARGUMENTS...: the exit status, and a message for a bad one
    local expected=$1 what=$2 status=0
    shift 2
    (cd "$work" && runProgram "$lab" "$@" >"$work/out" 2>"$work/err") || status=$?
    if ((status != expected)); then
        fail "$what: status $status, not $expected ($(head -n1 "$work/err"))"
    elif ((expected == 2)) && ! { head -n1 "$work/err" | grep -q '^matrix-transforms-lab: ' &&
                                  grep -q '^usage: ' "$work/err"; }; then
        fail "$what: no one-line message and usage: $(head -n2 "$work/err")"
    else
        pass "$what: status $status"
    fi
}
check 0 "--help" --help
grep -q -- '--screenshot FILE' "$work/out" || fail "--help does not list the options"
check 0 "--version" --version
for bad in "--scene 0" "--scene 8" "--scene two" "--lang de" "--frames 5" "--frames 0 --screenshot x.png" \
           "--keys up,jump" "--bogus" "--paused -iconic" "--screenshot"; do
    # shellcheck disable=SC2086
    check 2 "$bad" $bad
done
check 2 "a screenshot into a missing folder" --screenshot "$work/missing/x.png"
[[ -z "$(ls -A "$work" | grep -v '^out$\|^err$')" ]] && pass "nothing is left behind" ||
    fail "files were left behind: $(ls "$work")"

# --- --screenshot -----------------------------------------------------------
check 0 "--screenshot" -geometry +0+0 --scene 3 --no-matrices --screenshot "$work/shot.png" --frames 3
if [[ "$(identify -format '%m %wx%h' "$work/shot.png" 2>/dev/null)" == "PNG 300x300" ]]; then
    pass "--screenshot writes a 300 x 300 PNG"
else
    fail "--screenshot wrote no 300 x 300 PNG: $(identify "$work/shot.png" 2>&1)"
fi
# Scene 3 at rest: the grey inner walls through the hole.
read -r r g b < <(convert "$work/shot.png" -crop 1x1+184+149 -depth 8 rgb:- | od -An -tu1)
((r > 40 && r == g && g == b)) && pass "the screenshot shows scene 3" ||
    fail "the screenshot does not show scene 3 ($r $g $b)"
check 0 "-geometry 400x250 is honoured" -geometry 400x250+0+0 --no-matrices --screenshot "$work/wide.png"
[[ "$(identify -format '%wx%h' "$work/wide.png" 2>/dev/null)" == "400x250" ]] &&
    pass "the screenshot is 400 x 250" || fail "the screenshot is $(identify -format '%wx%h' "$work/wide.png")"

# --- the two windows --------------------------------------------------------
sizeOf() { xwininfo -id "$1" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }

(cd "$work" && LD_PRELOAD="${MATRIX_TRANSFORMS_PRELOAD:-${LD_PRELOAD:-}}" \
    exec "$lab" -geometry +0+0 >"$work/stdout" 2>"$work/stderr") &
labPid=$!
window= matrices=
for _ in $(seq 1 100); do
    window=$(windowTitled 'Матричные преобразования' || true)
    matrices=$(windowTitled 'Матрицы' || true)
    [[ -n "$window" && -n "$matrices" ]] && xwininfo -id "$matrices" | grep -q IsViewable && break
    sleep 0.1
done
if [[ -n "$window" ]]; then pass "the scene window is titled Матричные преобразования"; else fail "no scene window"; fi
if [[ -n "$matrices" ]]; then pass "the matrix window is titled Матрицы"; else fail "no matrix window"; fi
[[ -n "$window" && -n "$matrices" ]] || finishChecks
[[ "$(sizeOf "$window")" == 300x300 ]] && pass "the scene window is 300 x 300" ||
    fail "the scene window is $(sizeOf "$window")"
[[ "$(sizeOf "$matrices")" == 700x600 ]] && pass "the matrix window is 700 x 600" ||
    fail "the matrix window is $(sizeOf "$matrices")"

# --- p: the matrices of the scene chosen from the menu ---------------------
if chooseScene 5; then
    sleep 0.5
    xdotool mousemove --window "$window" 150 150 key --window "$window" p
    sleep 0.5
    if grep -q '^Проекция — gluPerspective(45, 1, 1, 425)$' "$work/stdout" &&
       grep -q '^Луна — глубина стека 2$' "$work/stdout" &&
       grep -q '^  glTranslatef(105, 0, 0)$' "$work/stdout"; then
        pass "p prints scene 5's matrices"
    else
        fail "p does not print scene 5's matrices: $(head -c 600 "$work/stdout")"
    fi
else
    fail "the right button opened no menu"
fi

# --- s: the frame as drawn, equal to the window's picture -------------------
xdotool key --window "$window" space
sleep 0.4
xdotool key --window "$window" s
saved=
for _ in $(seq 1 30); do
    saved=$(grep -o '^scene5-[0-9]\{4\}\.png$' "$work/stdout" | tail -n1 || true)
    [[ -n "$saved" && -f "$work/$saved" ]] && break
    sleep 0.1
done
if [[ -n "$saved" && -f "$work/$saved" ]]; then
    pass "s saves $saved and prints its name"
    takeShot "rgb:$work/window.rgb"
    convert "$work/$saved" -depth 8 "rgb:$work/saved.rgb"
    if cmp -s "$work/window.rgb" "$work/saved.rgb"; then
        pass "the saved PNG equals the window's picture"
    else
        fail "the saved PNG differs from the window's picture"
    fi
else
    fail "s saved nothing: $(cat "$work/stdout" "$work/stderr" | tail -n3)"
fi

# --- m: the matrix window closes and comes back ----------------------------
xdotool key --window "$window" m
sleep 0.5
if windowTitled 'Матрицы' >/dev/null && xwininfo -id "$(windowTitled 'Матрицы')" | grep -q IsViewable; then
    fail "m does not close the matrix window"
else
    pass "m closes the matrix window"
fi
xdotool key --window "$window" m
sleep 0.5
windowTitled 'Матрицы' >/dev/null && pass "m opens it again" || fail "m does not open the matrix window again"
kill -0 "$labPid" 2>/dev/null && pass "the lab keeps running" || fail "the lab ended"

# --- closing: the matrix window alone, then the scene window ----------------
closeWindow "$(windowTitled 'Матрицы')"
sleep 0.5
kill -0 "$labPid" 2>/dev/null && pass "closing the matrix window leaves the lab running" ||
    fail "closing the matrix window ended the lab"
closeAndWait "$window" "$labPid"
if [[ "$endStatus" == 0 ]]; then
    pass "closing the scene window ends the lab with status 0"
    labPid=
else
    fail "closing the scene window: the lab ended with status $endStatus"
fi
[[ ! -s "$work/stderr" ]] && pass "nothing on stderr" || fail "stderr: $(head -n3 "$work/stderr")"

finishChecks
