#!/usr/bin/env bash
# The real lab on this test's own X display: its command line, its
# screenshots (also of a window it cannot show), its one window with the
# scene and page panes, the matrices it prints for a scene chosen from the
# menu, the PNG files it saves, and the keys that hide the page, fill the
# screen, size the text and scroll it.
set -euo pipefail

lab=$1
work=$(mktemp -d)
cleanUp() {
    [[ -n "${labPid:-}" ]] && kill "$labPid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanUp EXIT

source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

source "$(dirname "${BASH_SOURCE[0]}")/../scripts/lib/programs.sh"

# --- the command line, without a window -------------------------------------
# check STATUS WHAT ARGUMENTS...: the exit status; for status 2 a one-line
# message first, followed by the usage where the option itself was wrong.
check() {
    local expected=$1 what=$2 status=0
    shift 2
    # Bounded: a screenshot that never finishes fails here rather than hanging.
    (cd "$work" && runProgramWithin 30 "$lab" "$@" >"$work/out" 2>"$work/err") || status=$?
    if ((status != expected)); then
        fail "$what: status $status, not $expected ($(head -n1 "$work/err"))"
    elif ((expected == 2)) && ! head -n1 "$work/err" | grep -q '^matrix-transforms-lab: '; then
        fail "$what: no one-line message: $(head -n2 "$work/err")"
    else
        pass "$what: status $status"
    fi
}
withUsage() { grep -q '^usage: ' "$work/err"; }

check 0 "--help" --help
grep -q -- '--screenshot-window FILE' "$work/out" || fail "--help does not list the options"
check 0 "--version" --version
for bad in "--scene 0" "--scene 8" "--scene two" "--lang de" "--frames 5" "--frames -1 --screenshot x.png" \
           "--keys up,jump" "--bogus" "--paused -iconic" "--screenshot" \
           "-geometry 0x0" "-geometry 0x300" "-geometry 100" "-geometry 100x" \
           "-geometry 99999999x99999999" "--click 5" "--click 5,-1"; do
    # shellcheck disable=SC2086
    check 2 "$bad" $bad
    withUsage || fail "$bad: no usage after the message"
done
# A file that cannot be written: the option was right, so one line and no usage.
check 2 "a screenshot into a missing folder" --screenshot "$work/missing/x.png"
[[ $(wc -l <"$work/err") -eq 1 ]] && grep -q "cannot write $work/missing/x.png" "$work/err" &&
    pass "one line for the file, without the usage" || fail "the file's error: $(cat "$work/err")"
check 2 "a screenshot onto a folder" --screenshot "$work"
leftBehind=$(ls -A "$work" | grep -v '^out$\|^err$' || true)
[[ -z "$leftBehind" ]] && pass "nothing is left behind" || fail "files were left behind: $leftBehind"

# A click beyond the scene pane: one line, status 2, and no picture.
check 2 "--click beyond the pane" -geometry +0+0 --click 300,5 --screenshot-window "$work/click.png"
[[ ! -e "$work/click.png" ]] && grep -q 'lies outside the scene pane of 300 x 300' "$work/err" &&
    pass "said in one line, nothing written" || fail "--click beyond the pane: $(cat "$work/err")"
# The same in a lab that would go on running: it ends there, status 2.
check 2 "--click beyond the pane, no screenshot" -geometry +0+0 --click 400,10
grep -q 'lies outside the scene pane of 300 x 300' "$work/err" && pass "said in one line" ||
    fail "--click beyond the pane, running: $(cat "$work/err")"

# --- the screenshots ----------------------------------------------------------
check 0 "--screenshot" -geometry +0+0 --scene 3 --no-matrices --screenshot "$work/shot.png" --frames 2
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

# The whole window: the scene pane's frame on the left, the page beside it.
check 0 "--screenshot-window" -geometry +0+0 --scene 5 --frames 7 --screenshot-window "$work/window.png"
check 0 "--screenshot-window with the outside view" -geometry +0+0 --scene 5 --frames 7 --outside \
      --screenshot-window "$work/outside.png"
if [[ "$(identify -format '%wx%h' "$work/outside.png" 2>/dev/null)" == "800x600" ]]; then
    convert "$work/outside.png" -crop 300x300+0+0 +repage -depth 8 "rgb:$work/top.rgb"
    convert "$work/outside.png" -crop 300x300+0+300 +repage -format '%[fx:mean]' info: >"$work/below"
    cmp -s "$work/top.rgb" <(convert "$work/window.png" -crop 300x300+0+0 +repage -depth 8 rgb:-) &&
        awk '{exit !($1 > 0.05)}' "$work/below" &&
        pass "with --outside the window is 800 x 600: the same scene, the outside view under it" ||
        fail "the window with the outside view: scene or outside view wrong ($(cat "$work/below"))"
else
    fail "with --outside the window's picture is $(identify -format '%wx%h' "$work/outside.png" 2>&1)"
fi
# A click on the Earth at frame 21: the page shows its point's path.
check 0 "--click" -geometry +0+0 --scene 5 --paused --frames 21 --lang en --click 125,149 \
      --screenshot-window "$work/clicked.png"
[[ -s "$work/clicked.png" ]] && ! cmp -s "$work/clicked.png" "$work/window.png" &&
    pass "--click draws the page with the point followed" || fail "--click drew no other page"
check 0 "--screenshot of the same frame" -geometry +0+0 --scene 5 --frames 7 --screenshot "$work/scene.png"
if [[ "$(identify -format '%wx%h' "$work/window.png" 2>/dev/null)" == "800x300" ]]; then
    pass "the window's picture is 800 x 300"
    convert "$work/window.png" -crop 300x300+0+0 +repage -depth 8 "rgb:$work/left.rgb"
    convert "$work/scene.png" -depth 8 "rgb:$work/scene.rgb"
    cmp -s "$work/left.rgb" "$work/scene.rgb" && pass "its left is the scene's frame" ||
        fail "the window's scene pane differs from --screenshot of the same frame"
    inked=$(convert "$work/window.png" -crop 500x300+300+0 +repage -threshold 50% -format '%[fx:mean]' info:)
    awk -v m="$inked" 'BEGIN {exit !(m > 0.005)}' && pass "the page beside it holds text" ||
        fail "the page pane is empty ($inked)"
else
    fail "the window's picture is $(identify -format '%wx%h' "$work/window.png" 2>&1)"
fi

# A window the toolkit would never show: off the screen, a single pixel, iconic.
# The screenshot is drawn all the same, in bounded time.
check 0 "--screenshot of a window off the screen" -geometry 300x300+5000+5000 --no-matrices \
      --screenshot "$work/off.png"
[[ "$(identify -format '%wx%h' "$work/off.png" 2>/dev/null)" == 300x300 ]] &&
    pass "written off the screen too" || fail "nothing written off the screen"
check 0 "--screenshot of a 1 x 1 window" -geometry 1x1+0+0 --screenshot-window "$work/dot.png"
[[ "$(identify -format '%wx%h' "$work/dot.png" 2>/dev/null)" == 1x1 ]] &&
    pass "a 1 x 1 window gives a 1 x 1 picture" || fail "the 1 x 1 window's picture: $(identify "$work/dot.png" 2>&1)"
check 0 "--screenshot of an iconic window" -geometry +0+0 -iconic --no-matrices --screenshot "$work/icon.png"
[[ "$(identify -format '%wx%h' "$work/icon.png" 2>/dev/null)" == 300x300 ]] &&
    pass "an iconic window's screenshot is written" || fail "no screenshot of an iconic window"
rm -f "$work"/*.png "$work"/*.rgb

# --- the window and its panes -------------------------------------------------
sizeOf() { xwininfo -id "$1" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }
placeOf() { xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x "," y}'; }
viewable() { xwininfo -id "$1" | grep -q IsViewable; }
# The panes in the order the lab makes them (scene, page, outside view): the window's children.
panesOf() { xwininfo -id "$1" -children | awk '/^ +0x/ {print $1}' | tac; }
paneShot() { import -window "$1" -depth 8 "rgb:$2" 2>/dev/null; }
# paneIs PANE FILE same|other REFERENCE: the pane's picture, into FILE, is the
# same as REFERENCE or other than it; polled with within.
paneIs() {
    paneShot "$1" "$2"
    if cmp -s "$2" "$4"; then [[ $3 == same ]]; else [[ $3 == other ]]; fi
}
# paneSteady PANE FILE: the pane's picture, into FILE, stays the same for a
# third of a second: what was sent to it has all been drawn.
paneSteady() {
    paneShot "$1" "$2"
    sleep 0.3
    paneIs "$1" "$2.again" same "$2"
}
# paneDrawn PANE FILE: the pane's picture, into FILE, has been drawn: it holds
# more than one colour.
paneDrawn() {
    paneShot "$1" "$2"
    (($(convert -size "$(sizeOf "$1")" -depth 8 "rgb:$2" -format %k info:) > 1))
}
# waitForPanes WINDOW: sets children to its four panes once they have
# settled as a window of the default size has them: the scene and the page
# shown, the outside view and the help hidden. The toolkit maps every pane as it makes it
# and hides one only when its event loop first runs, so for a moment after the
# window shows all three are mapped.
panesSettled() {
    mapfile -t children < <(panesOf "$1")
    ((${#children[@]} == 4)) && viewable "${children[0]}" && viewable "${children[1]}" &&
        ! viewable "${children[2]}" && ! viewable "${children[3]}"
}
waitForPanes() { within 30 panesSettled "$1" || true; }

# startLab TITLE ARGUMENTS...: sets labPid and window, the one titled TITLE;
# the lab's output goes to $work/stdout and $work/stderr unless labOutput
# says closed, full (a pipe nobody reads) or gone (a pipe whose reader has
# gone after 100 bytes).
startLab() {
    local title=$1
    shift
    cd "$work"
    if [[ "${labOutput:-}" == closed ]]; then
        startProgram "$lab" -geometry +0+0 "$@" >&- 2>"$work/stderr"
    elif [[ "${labOutput:-}" == full ]]; then
        # A pipe this script holds open for reading and never reads.
        rm -f "$work/unread"
        mkfifo "$work/unread"
        exec {unread}<>"$work/unread"
        startProgram "$lab" -geometry +0+0 "$@" >"$work/unread" 2>"$work/stderr"
    elif [[ "${labOutput:-}" == gone ]]; then
        startProgram "$lab" -geometry +0+0 "$@" > >(exec head -c 100 >/dev/null 2>&1) \
            2>"$work/stderr"
    else
        startProgram "$lab" -geometry +0+0 "$@" >"$work/stdout" 2>"$work/stderr"
    fi
    cd - >/dev/null
    labPid=$programPid
    waitForWindow "$title" || window=
}
# --- without a Cyrillic face: the page transliterated, p still in Russian ------
if [[ "${2:-}" == --stroke-font ]]; then
    startLab 'Матричные преобразования — лаборатория' --scene 5 --paused
    [[ -n "$window" ]] || { fail "no lab window"; finishChecks; }
    waitForPanes "$window"
    # A key sent before the pane takes keys is lost: sent again until the page comes.
    printedWhole() { grep -q '^h, ? или F1 — все клавиши$' "$work/stdout"; }
    for _ in 1 2 3 4 5 6; do
        xdotool mousemove --window "${children[0]}" 150 150 key --window "${children[0]}" p
        within 5 printedWhole && break
    done
    # The last page printed, should a key have come twice.
    awk '/^5\) /{page = ""} {page = page $0 "\n"} END {printf "%s", page}' "$work/stdout" \
        >"$work/printed.txt"
    if grep -q '^Проекция — gluPerspective(45, 1, 1, 425)$' "$work/printed.txt" &&
       grep -q '^Луна — глубина стека 2$' "$work/printed.txt" &&
       iconv -f UTF-8 -t UTF-8 "$work/printed.txt" >/dev/null 2>&1; then
        pass "p prints the page in Russian, whole UTF-8, without a Cyrillic face"
    else
        fail "p without a Cyrillic face: $(head -c 400 "$work/stdout")"
    fi
    closeAndWait "$window" "$labPid"
    labPid=
    check 0 "the print read back by --chain" --chain "$work/printed.txt" --screenshot "$work/back.png"
    [[ ! -s "$work/stderr" ]] && pass "nothing on stderr" || fail "stderr: $(head -n3 "$work/stderr")"
    finishChecks
fi

startLab 'Матричные преобразования — лаборатория'
if [[ -n "$window" ]]; then
    pass "one window titled Матричные преобразования — лаборатория"
else
    fail "no lab window"
    finishChecks
fi
labWindow=$window
waitForPanes "$labWindow"
if ((${#children[@]} == 4)) && ! viewable "${children[2]}" && ! viewable "${children[3]}"; then
    pass "the window holds two panes, the outside view hidden at this size, and the help hidden"
else
    fail "the window holds ${#children[@]} panes"
    finishChecks
fi
scenePane=${children[0]} pagePane=${children[1]} outsidePane=${children[2]} helpPane=${children[3]}
[[ "$(sizeOf "$scenePane")" == 300x300 && "$(sizeOf "$pagePane")" == 500x300 ]] &&
    pass "the scene pane is 300 x 300, the page pane 500 x 300 beside it" ||
    fail "the panes are $(sizeOf "$scenePane") and $(sizeOf "$pagePane")"
others=0
for id in $(xwininfo -root -children | awk '/^ +0x/ {print $1}'); do
    [[ "$id" != "$labWindow" ]] && viewable "$id" && others=$((others + 1))
done
((others == 0)) && pass "no second top-level window" || fail "$others other top-level windows"

# --- p: the matrices of the scene chosen from the menu -------------------------
window=$scenePane
if chooseScene 5; then
    # p pressed until scene 5's page is printed: the menu's choice may take its while.
    printedScene5() { grep -q '^Проекция — gluPerspective(45, 1, 1, 425)$' "$work/stdout"; }
    xdotool mousemove --window "$scenePane" 150 150
    for _ in 1 2 3 4 5 6; do
        xdotool key --window "$scenePane" p
        within 5 printedScene5 && break
    done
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

# --- s: the frame as drawn, equal to the pane's picture and to --screenshot ----
# Space and s arrive in that order: s saves a frame that stays.
xdotool key --window "$scenePane" space s
savedFile() {
    saved=$(grep -o '^scene5-[0-9]\{4\}\.png$' "$work/stdout" | tail -n1 || true)
    [[ -n "$saved" && -f "$work/$saved" ]]
}
if within 20 savedFile; then
    pass "s saves $saved and prints its name"
    paneShot "$scenePane" "$work/pane.rgb"
    convert "$work/$saved" -depth 8 "rgb:$work/saved.rgb"
    cmp -s "$work/pane.rgb" "$work/saved.rgb" && pass "the saved PNG equals the pane's picture" ||
        fail "the saved PNG differs from the pane's picture"
    frame=${saved#scene5-}
    frame=$((10#${frame%.png}))
    (cd "$work" && runProgram "$lab" -geometry +0+0 --scene 5 --frames "$frame" --screenshot shot.png)
    cmp -s <(convert "$work/shot.png" -depth 8 rgb:-) "$work/saved.rgb" &&
        pass "s equals --screenshot --frames $frame" || fail "s differs from --screenshot --frames $frame"
    xdotool key --window "$scenePane" s
    savedAgain() { grep -q "^${saved%.png}-2.png$" "$work/stdout" && [[ -f "$work/${saved%.png}-2.png" ]]; }
    within 20 savedAgain &&
        pass "s again keeps the first file and saves ${saved%.png}-2.png" ||
        fail "s again: $(tail -n2 "$work/stdout")"
else
    fail "s saved nothing: $(cat "$work/stdout" "$work/stderr" | tail -n3)"
fi

# --- +, - and the wheel on the page -------------------------------------------
xdotool mousemove --window "$pagePane" 250 150
paneShot "$pagePane" "$work/page0.rgb"
xdotool key --window "$pagePane" plus
if within 20 paneIs "$pagePane" "$work/page1.rgb" other "$work/page0.rgb"; then
    xdotool key --window "$pagePane" minus
    within 20 paneIs "$pagePane" "$work/page2.rgb" same "$work/page0.rgb" &&
        pass "+ enlarges the page's text and - restores it" || fail "- does not restore the page"
else
    fail "+ does not enlarge the page's text"
fi
xdotool click --window "$pagePane" 5
if within 20 paneIs "$pagePane" "$work/page3.rgb" other "$work/page0.rgb"; then
    xdotool click --window "$pagePane" 4
    within 20 paneIs "$pagePane" "$work/page4.rgb" same "$work/page0.rgb" &&
        pass "the wheel scrolls the page down and back" || fail "the wheel does not scroll the page back"
else
    fail "the wheel does not scroll the page"
fi
# Ctrl and the wheel size the text as + and - do: up, the page that + gave.
xdotool mousemove --window "$pagePane" 250 150 keydown ctrl click 4 keyup ctrl
if within 20 paneIs "$pagePane" "$work/page5.rgb" same "$work/page1.rgb"; then
    xdotool keydown ctrl click 5 keyup ctrl
    within 20 paneIs "$pagePane" "$work/page6.rgb" same "$work/page0.rgb" &&
        pass "Ctrl and the wheel size the text as + and - do" || fail "Ctrl and the wheel down do not restore the text"
else
    fail "Ctrl and the wheel up do not enlarge the text as + does"
fi

# --- m: the page hidden and shown, the window in its place --------------------
place=$(placeOf "$labWindow")
xdotool key --window "$scenePane" m
pageHidden() {
    ! viewable "$pagePane" && [[ "$(sizeOf "$labWindow")" == 300x300 && "$(sizeOf "$scenePane")" == 300x300 ]]
}
within 20 pageHidden &&
    pass "m hides the page; the window shrinks to the scene" ||
    fail "after m: page $(viewable "$pagePane" && echo shown), window $(sizeOf "$labWindow")"
xdotool key --window "$scenePane" m
pageBack() { viewable "$pagePane" && [[ "$(sizeOf "$labWindow")" == 800x300 && "$(placeOf "$labWindow")" == "$place" ]]; }
within 20 pageBack &&
    pass "m shows it again, the window back at $place" ||
    fail "after m again: window $(sizeOf "$labWindow") at $(placeOf "$labWindow")"

# --- o: the outside view under the scene, turned by a drag ----------------------
xdotool key --window "$scenePane" o
outsideShown() {
    viewable "$outsidePane" && [[ "$(sizeOf "$labWindow")" == 800x600 && "$(sizeOf "$outsidePane")" == 300x300 &&
        "$(sizeOf "$scenePane")" == 300x300 && "$(placeOf "$labWindow")" == "$place" ]]
}
if within 20 outsideShown; then
    pass "o shows the outside view under the scene; the window grows to 800 x 600 in its place"
else
    fail "after o: outside $(sizeOf "$outsidePane"), window $(sizeOf "$labWindow") at $(placeOf "$labWindow")"
fi
# Still paused since s above: the scene pane's picture stays.
# Each as it settles: the outside view's first frames may come before the window's last size.
within 20 paneDrawn "$outsidePane" "$work/outside0.rgb" || fail "the outside view was not drawn"
within 20 paneSteady "$scenePane" "$work/scene0.rgb" || fail "the scene pane does not settle"
within 20 paneSteady "$outsidePane" "$work/outside0.rgb" || fail "the outside view does not settle"
xdotool mousemove --window "$outsidePane" 150 150 mousedown 1 mousemove --window "$outsidePane" 210 170 \
    sleep 0.2 mousemove --window "$outsidePane" 230 180 mouseup 1
if within 20 paneIs "$outsidePane" "$work/outside1.rgb" other "$work/outside0.rgb"; then
    paneShot "$scenePane" "$work/scene1.rgb"
    cmp -s "$work/scene0.rgb" "$work/scene1.rgb" &&
        pass "a drag turns the outside view and leaves the scene as it is" ||
        fail "a drag in the outside view changed the scene"
else
    fail "a drag in the outside view did not turn it"
fi
# The pointer's last moves drawn before Home: a key sent to the window may
# overtake the pointer's events on their way through the server.
within 20 paneSteady "$outsidePane" "$work/outside1.rgb" || fail "the outside view does not settle"
xdotool mousemove --window "$outsidePane" 150 150
within 20 paneSteady "$outsidePane" "$work/outside1.rgb" || fail "the outside view does not settle"
xdotool key --window "$outsidePane" Home
within 20 paneIs "$outsidePane" "$work/outside2.rgb" same "$work/outside0.rgb" && pass "Home turns it back" ||
    fail "Home does not turn it back: $(cmp -l "$work/outside0.rgb" "$work/outside2.rgb" 2>/dev/null | wc -l) bytes differ"
xdotool key --window "$scenePane" o
outsideHidden() { ! viewable "$outsidePane" && [[ "$(sizeOf "$labWindow")" == 800x300 ]]; }
within 20 outsideHidden &&
    pass "o again hides it; the window is 800 x 300 again" ||
    fail "after o again: window $(sizeOf "$labWindow")"

# --- f: full screen for a projector, and back ---------------------------------
screen=$(xwininfo -root | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
xdotool key --window "$scenePane" f
fullScreen() { [[ "$(sizeOf "$labWindow")" == "$screen" && "$(sizeOf "$scenePane")" != 300x300 ]]; }
within 20 fullScreen && pass "f fills the screen ($screen)" ||
    fail "f: the window is $(sizeOf "$labWindow"), the screen $screen"
sceneSize=$(sizeOf "$scenePane")
[[ "$sceneSize" != 300x300 ]] && viewable "$pagePane" && pass "the scene pane grows to $sceneSize, the page beside it" ||
    fail "full screen: scene pane $sceneSize"
xdotool key --window "$scenePane" f
windowBack() { [[ "$(sizeOf "$labWindow")" == 800x300 && "$(placeOf "$labWindow")" == "$place" ]]; }
within 20 windowBack &&
    pass "f again restores the size and the place" ||
    fail "after f again: $(sizeOf "$labWindow") at $(placeOf "$labWindow")"

# --- h: every key, over the whole window; the next key takes it away ----------
xdotool key --window "$scenePane" h
# Its own dark background where the scene and the page were, and text on it.
helpShown() {
    viewable "$helpPane" && [[ "$(sizeOf "$helpPane")" == 800x300 ]] || return 1
    paneShot "$helpPane" "$work/help.rgb"
    read -r r g b < <(head -c 3 "$work/help.rgb" | od -An -tu1)
    lit=$(convert -size 800x300 -depth 8 "rgb:$work/help.rgb" -threshold 50% -format '%[fx:mean]' info:)
    [[ "$r $g $b" == "20 22 30" ]] && awk -v m="$lit" 'BEGIN { exit !(m > 0.01) }'
}
within 20 helpShown && pass "h shows the help over the whole window" ||
    fail "after h: help $(viewable "$helpPane" && echo shown) $(sizeOf "$helpPane"), corner $r $g $b, lit $lit"
xdotool key --window "$helpPane" Escape
helpGone() { ! viewable "$helpPane"; }
within 20 helpGone && pass "Escape takes the help away" || fail "the help stays after Escape"
kill -0 "$labPid" 2>/dev/null && pass "the lab keeps running" || fail "the lab ended"

# --- closing the window ends the lab -------------------------------------------
closeAndWait "$labWindow" "$labPid"
if [[ "$endStatus" == 0 ]]; then
    pass "closing the window ends the lab with status 0"
    labPid=
else
    fail "closing the window: the lab ended with status $endStatus"
fi
[[ ! -s "$work/stderr" ]] && pass "nothing on stderr" || fail "stderr: $(head -n3 "$work/stderr")"

# --- Shift+Tab: the object before, as the real keyboard sends it ---------------
startLab 'Матричные преобразования — лаборатория' --scene 5 --paused
if [[ -n "$window" ]]; then
    waitForPanes "$window"
    tabPage=${children[1]}
    within 20 paneDrawn "${children[0]}" "$work/tabScene.rgb" || fail "the scene was not drawn"
    within 20 paneSteady "$tabPage" "$work/none.rgb" || fail "the page was not drawn"
    xdotool mousemove --window "$tabPage" 100 100 key --window "$tabPage" Tab
    within 20 paneIs "$tabPage" "$work/sun.rgb" other "$work/none.rgb"
    xdotool key --window "$tabPage" Tab
    within 20 paneIs "$tabPage" "$work/earth.rgb" other "$work/sun.rgb"
    xdotool key --window "$tabPage" shift+Tab
    within 20 paneIs "$tabPage" "$work/back.rgb" same "$work/sun.rgb" &&
        pass "Shift+Tab selects the object before, as Tab the next" ||
        fail "Shift+Tab: the page is not the Sun's again"
    closeAndWait "$window" "$labPid" && labPid=
else
    fail "no lab window for Shift+Tab"
fi

# --- editing: x on scene 1's two rotations, and x again; p's text as --chain ----
startLab 'Матричные преобразования — лаборатория' --paused --keys up,up,left
if [[ -n "$window" ]]; then
    waitForPanes "$window"
    editScene=${children[0]} editPage=${children[1]}
    within 20 paneDrawn "$editScene" "$work/edit0.rgb" || fail "the scene was not drawn"
    # Tab selects the nucleus's chain, Down its second call: glRotatef(rotationX, 1, 0, 0).
    xdotool mousemove --window "$editPage" 100 100 key --window "$editPage" Tab Down x
    within 20 paneIs "$editScene" "$work/edit1.rgb" other "$work/edit0.rgb" &&
        pass "x swaps the two rotations: the picture changes" || fail "x did not change the picture"
    xdotool key --window "$editPage" x
    within 20 paneIs "$editScene" "$work/edit2.rgb" same "$work/edit0.rgb" &&
        pass "x again restores it pixel for pixel" || fail "x again did not restore the picture"
    # The rotations swapped again; Electron 1's step out to its ring, 90, typed as 120.
    xdotool key --window "$editPage" x Tab Down Down Down Down 1 2 0 Return p
    # The page's last line ends what p prints.
    printedWhole() { grep -q '^h, ? или F1 — все клавиши$' "$work/stdout"; }
    within 20 printedWhole || fail "p printed no whole page"
    cp "$work/stdout" "$work/edits.txt"
    closeAndWait "$window" "$labPid" && labPid=
    # --keys up,up,left: rotationX -10, rotationY -5, now turned about Y first.
    grep -A1 -q '^  glRotatef(-5 /\* rotationY \*/, 0, 1, 0)$' "$work/edits.txt" &&
        grep -A1 '^  glRotatef(-5 /\* rotationY \*/, 0, 1, 0)$' "$work/edits.txt" |
            grep -q '^  glRotatef(-10 /\* rotationX \*/, 1, 0, 0)$' &&
        grep -q '^  glRotatef(0 /\* atomAngle \*/, 0, 1, 0)$' "$work/edits.txt" &&
        grep -q '^  glTranslatef(120 /\* было 90 \*/, 0, 0)$' "$work/edits.txt" &&
        pass "p prints the edited chain as the calls it issues" ||
        fail "p's edited chain: $(grep -m3 'gl' "$work/edits.txt")"
    startLab 'Матричные преобразования — лаборатория' --paused --keys up,up,left --chain "$work/edits.txt"
    if [[ -n "$window" ]]; then
        waitForPanes "$window"
        # Tab selects among the objects of a frame drawn: none before the first.
        within 20 paneDrawn "${children[0]}" "$work/chain.rgb" || fail "the scene was not drawn after --chain"
        # Electron 1 selected, as it was: p prints its point's path and what the pane shows of it.
        xdotool mousemove --window "${children[1]}" 100 100 key --window "${children[1]}" Tab Tab p
        within 20 printedWhole || fail "p printed no whole page after --chain"
        # The calls and headings alike; the rows' change marks depend on the frame
        # before, and the captions of a chain shown call by call on the selection.
        callsOf() { grep -v -e '^[ 0-9.*-]*$' -e '^    ' "$1"; }
        if diff <(callsOf "$work/edits.txt") <(callsOf "$work/stdout") >/dev/null; then
            pass "--chain with p's text starts with the same edits"
        else
            fail "--chain: $(diff <(callsOf "$work/edits.txt") <(callsOf "$work/stdout") | head -n8 | tr "\n" "|")"
        fi
        closeAndWait "$window" "$labPid" && labPid=
    else
        fail "--chain with p's text shows no window"
    fi
else
    fail "no lab window for editing"
fi
printf '1) x\nЯдро\n  glScalef(2, 2, 2)\n' >"$work/bad.chain"
check 2 "--chain with a call the chain has not" --chain "$work/bad.chain"
grep -q "bad.chain: line 3: glScalef is not a call of Nucleus's chain" "$work/err" &&
    [[ $(wc -l <"$work/err") -eq 1 ]] && pass "the bad line named in one line" ||
    fail "the bad line: $(head -n2 "$work/err")"
check 2 "--chain with a missing file" --chain "$work/missing.chain"
printf 'title: T\nexercise: a\nscene: 5\nask: matrix Mars\n' >"$work/bad.exercises"
check 2 "--exercises with an object the scene has not" --exercises "$work/bad.exercises"
grep -q "bad.exercises: line 4: \"Mars\" names nothing of scene 5" "$work/err" &&
    [[ $(wc -l <"$work/err") -eq 1 ]] && pass "the bad exercise line named in one line" ||
    fail "the bad exercise line: $(head -n2 "$work/err")"
check 2 "--exercises with a missing file" --exercises "$work/missing.exercises"
check 2 "--exercises with a folder" --exercises "$work"

# --- in English: the window's title -------------------------------------------
startLab 'Matrix transformations — lab' --lang en
if [[ -n "$window" ]]; then
    pass "in English the window is titled Matrix transformations — lab"
else
    fail "no window titled Matrix transformations — lab"
fi
[[ -n "$window" ]] && closeAndWait "$window" "$labPid" && labPid=

# --- started with its output closed, p cannot reach the window system ---------
labOutput=closed startLab 'Матричные преобразования — лаборатория'
if [[ -n "$window" ]]; then
    waitForPanes "$window"
    xdotool mousemove --window "${children[0]}" 150 150 key --window "${children[0]}" p m
    notViewable() { ! viewable "$1"; }
    within 20 notViewable "${children[1]}" && pass "with its output closed, p is harmless and keys still work" ||
        fail "with its output closed the lab stopped answering"
    closeAndWait "$window" "$labPid"
    [[ "$endStatus" == 0 ]] && { pass "and it ends with status 0"; labPid=; } ||
        fail "with its output closed: status $endStatus"
else
    fail "with its output closed the lab shows no window"
fi

# --- its output a pipe nobody reads, or whose reader has gone: p never stops it ---
for labOutput in full gone; do
    startLab 'Матричные преобразования — лаборатория'
    if [[ -z "$window" ]]; then
        fail "with its output a $labOutput pipe the lab shows no window"
        continue
    fi
    waitForPanes "$window"
    # Some 40 pages of 3 kB: more than a pipe holds.
    xdotool mousemove --window "${children[0]}" 150 150
    for _ in $(seq 1 40); do xdotool key --window "${children[0]}" p; done
    xdotool key --window "${children[0]}" m
    within 20 notViewable "${children[1]}" && pass "with its output a $labOutput pipe, p leaves the keys working" ||
        fail "with its output a $labOutput pipe the lab stopped answering"
    grep -q 'the page was not printed whole' "$work/stderr" &&
        pass "and a page it could not print is said in a line" ||
        fail "no line says the page was not printed: $(head -n2 "$work/stderr")"
    closeAndWait "$window" "$labPid"
    [[ "$endStatus" == 0 ]] && { pass "and it ends with status 0"; labPid=; } ||
        fail "with its output a $labOutput pipe: status $endStatus"
    [[ -n "${unread:-}" ]] && exec {unread}>&-
    unread=
done
labOutput=

finishChecks
