# The scripts' shell library of the programs themselves, sourced by
# tooling.sh beside it and by the end-to-end tests: the GL driver, starting
# the project's programs (with what is preloaded into them), finding their
# windows and driving them on an X display, waiting by time.
#
# Nothing here runs when it is sourced; it only defines.

# --- the GL driver ----------------------------------------------------------

# glDriver: the file of Mesa's software rasteriser, or nothing.
glDriver() {
    ls /usr/lib/*/dri/swrast_dri.so /usr/lib/dri/swrast_dri.so 2>/dev/null | head -n1 || true
}

# --- waiting by time -------------------------------------------------------

# within SECONDS COMMAND...: runs COMMAND every tenth of a second until it
# succeeds, for up to SECONDS; fails if it never does. A loaded machine may
# take its while to answer, and the wait ends as soon as it has.
within() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

# --- the project's programs -------------------------------------------------

# What is preloaded into the project's programs, and only into them: the GL
# driver of a sanitized run (MATRIX_TRANSFORMS_PRELOAD, see scripts/test) and
# what a caller adds in extraPreload (the benchmarks' frame counter).
programPreload() {
    local list=${MATRIX_TRANSFORMS_PRELOAD:-}
    [[ -n "${extraPreload:-}" ]] && list=${list:+$list:}$extraPreload
    printf '%s' "$list"
}

# isProgram FILE: whether FILE is a program (an ELF file), not a script.
isProgram() { [[ "$(head -c4 "$1" 2>/dev/null)" == $'\x7fELF' ]]; }

# runProgram COMMAND...: runs it, a project program with its preload.
runProgram() {
    if isProgram "$1"; then
        LD_PRELOAD=$(programPreload) "$@"
    else
        "$@"
    fi
}

# runProgramWithin SECONDS BINARY ARGUMENTS...: runProgram, ended after that
# long (status 124) should it not end by itself.
runProgramWithin() {
    timeout "$1" env LD_PRELOAD="$(programPreload)" "${@:2}"
}

# startProgram BINARY ARGUMENTS...: runs it in the background and sets
# programPid to the program's own process (a simple command: $! is the
# program, not a subshell). Redirections given to the call apply to it.
startProgram() {
    if isProgram "$1"; then
        LD_PRELOAD=$(programPreload) "$@" &
    else
        "$@" &
    fi
    programPid=$!
}

# topWindows: the viewable top-level windows of the display, but the
# toolkit's menus and the windows of a pixel or two that Wine adds.
topWindows() {
    local candidate
    for candidate in $(xwininfo -root -children |
                       awk '/^ +0x/ && !/"freeglut menu"/ && !/ [0-9]x[0-9]\+/ {print $1}'); do
        xwininfo -id "$candidate" 2>/dev/null | grep -q 'IsViewable' && echo "$candidate"
    done
}

# waitForWindow [TITLE]: sets window to the program's top-level window (the
# one whose _NET_WM_NAME is the UTF-8 TITLE, where given) once it can be seen,
# within VIEWER_START_SECONDS (10 by default); fails if none appears.
waitForWindow() {
    local _
    window=
    for _ in $(seq 1 $((${VIEWER_START_SECONDS:-10} * 10))); do
        if [[ -n "${1:-}" ]]; then
            window=$(windowTitled "$1" || true)
            [[ -n "$window" ]] && xwininfo -id "$window" | grep -q IsViewable && return 0
        else
            window=$(topWindows | head -n1)
            [[ -n "$window" ]] && return 0
        fi
        sleep 0.1
    done
    window=
    return 1
}

# startViewer BINARY [ARGUMENTS...]: starts a project program placed at +0+0
# (with no window manager the toolkit would put it at -1,-1) and finds its
# window; sets viewerPid and window.
startViewer() {
    startProgram "$1" -geometry +0+0 "${@:2}"
    viewerPid=$programPid
    waitForWindow
}

stopViewer() {
    [[ -n "${viewerPid:-}" ]] && kill "$viewerPid" 2>/dev/null || true
    viewerPid=
}

menuWindow() { xdotool search --onlyvisible --name '^freeglut menu$' 2>/dev/null | head -n1; }

# openMenu: presses the right button in the window's centre and waits for the
# menu; sets menu, menuX, menuY, menuWidth, menuHeight.
openMenu() {
    local _ info
    # The pointer settles before the press: a toolkit that places the menu
    # where it last saw the pointer (freeglut on Windows, under Wine) would
    # otherwise open it where the pointer was before.
    xdotool mousemove --window "$window" 150 150
    sleep 0.2
    xdotool mousedown 3
    menu=
    for _ in $(seq 1 50); do
        menu=$(menuWindow || true)
        [[ -n "$menu" ]] && break
        sleep 0.1
    done
    [[ -n "$menu" ]] || { xdotool mouseup 3; return 1; }
    info=$(xwininfo -id "$menu")
    menuX=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
    menuY=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
    menuWidth=$(awk '/Width:/ {print $2}' <<<"$info")
    menuHeight=$(awk '/Height:/ {print $2}' <<<"$info")
}

# pointAtEntry N: moves onto menu entry N of seven, so that it is highlighted.
pointAtEntry() {
    local y=$((menuY + (2 * $1 - 1) * menuHeight / 14))
    xdotool mousemove $((menuX + 20)) "$y"
    sleep 0.2
    xdotool mousemove $((menuX + 21)) "$y"
    sleep 0.2
}

# chooseScene N: opens the menu and releases the button on entry N.
chooseScene() {
    openMenu || return 1
    pointAtEntry "$1"
    xdotool mouseup 3
}

# Under Wine an X event can wait unread until the next one arrives, and
# freeglut's Windows menu takes a drag from the right button unreliably
# there. nudgePointer moves the pointer a pixel and back, so that what came
# before is read; chooseSceneByClicks opens the menu with the right button,
# lets go outside it (the menu stays open), then clicks entry N with the left.
nudgePointer() {
    sleep 0.3
    xdotool mousemove_relative 1 1
    sleep 0.3
    xdotool mousemove_relative -- -1 -1
}
chooseSceneByClicks() {
    openMenu || return 1
    xdotool mousemove --window "$window" 10 10
    sleep 0.3
    xdotool mouseup 3
    nudgePointer
    pointAtEntry "$1"
    xdotool click 1
    nudgePointer
}

# takeShot FILE: the window's pixels, as raw RGB (or any format ImageMagick
# knows from the file's prefix or ending).
takeShot() { import -window "$window" -depth 8 "$1" 2>/dev/null; }

# Window titles compared as bytes, whatever the caller's locale: xprop prints
# a property's bytes in hexadecimal with the 8x format.
# hexOf TEXT: the bytes of TEXT as "d0 9c ...".
hexOf() { printf '%s' "$1" | od -An -tx1 | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }
# propertyHex WINDOW PROPERTY: the property's bytes the same way, and its type first.
propertyHex() {
    xprop -id "$1" -f "$2" 8x "$2" 2>/dev/null |
        sed -n "s/^$2(\([A-Z0-9_]*\)) = /\1 /p" | sed 's/0x//g; s/,//g'
}
# windowTitled TITLE: the top-level window whose _NET_WM_NAME holds the UTF-8 TITLE.
windowTitled() {
    local want candidate
    want="UTF8_STRING $(hexOf "$1")"
    for candidate in $(xwininfo -root -children | awk '/^ +0x/ {print $1}'); do
        [[ "$(propertyHex "$candidate" _NET_WM_NAME)" == "$want" ]] && { echo "$candidate"; return 0; }
    done
    return 1
}

# closeWindow WINDOW: asks the program to close the window, as a window
# manager does (WM_DELETE_WINDOW), so that it can end as it would for a user.
# The tool is built by CMake with the tests (closeWindowTool names it).
closeWindow() { "${closeWindowTool:?the closeWindow tool}" "$1"; }

# closeAndWait WINDOW PID: closes the window and waits up to ten seconds for
# the program to end; sets endStatus to its exit status, or "running".
closeAndWait() {
    local _
    closeWindow "$1"
    for _ in $(seq 1 100); do
        if ! kill -0 "$2" 2>/dev/null; then
            endStatus=0
            wait "$2" || endStatus=$?
            return 0
        fi
        sleep 0.1
    done
    endStatus=running
}

# --- what is installed with the programs -----------------------------------

# metainfoFaults FILE...: appstreamcli's errors and warnings for the
# software-centre metadata, printed, and a failing status where there are
# any. One warning is expected and let through: the programs have no
# homepage to name yet (AppStream 1.0 warns where none is given).
metainfoFaults() {
    local report faults
    report=$(appstreamcli validate --no-net "$@" 2>&1 || true)
    faults=$(grep -E '^[EW]: ' <<<"$report" | grep -v ': url-homepage-missing$' || true)
    [[ "$report" == *"Validation "* ]] || faults=$report
    [[ -z "$faults" ]] || { printf '%s\n' "$faults"; return 1; }
}
