# Drives the real viewer on the current X display: start it, find its window,
# open the right-button menu and choose an entry, take a shot of the window.
# Sourced by the end-to-end test and the screenshot script.

# runProgram BINARY [ARGS...]: runs one of the project's programs, with the
# libraries MATRIX_TRANSFORMS_PRELOAD names preloaded into it alone (a
# sanitized run keeps the GL driver loaded that way; see scripts/test).
runProgram() {
    if [[ -n "${MATRIX_TRANSFORMS_PRELOAD:-}" ]]; then
        LD_PRELOAD="$MATRIX_TRANSFORMS_PRELOAD" "$@"
    else
        "$@"
    fi
}

# startViewer BINARY [ARGS...]: sets viewerPid and window. Placed at +0+0:
# with no window manager the toolkit would put it at -1,-1.
startViewer() {
    # A simple command, so that $! is the program itself, not a subshell.
    LD_PRELOAD="${MATRIX_TRANSFORMS_PRELOAD:-${LD_PRELOAD:-}}" "$1" -geometry +0+0 "${@:2}" &
    viewerPid=$!
    window=
    local _ candidate
    for _ in $(seq 1 $((${VIEWER_START_SECONDS:-10} * 10))); do
        # The toolkit's menu is a top-level window too, unmapped until opened;
        # Wine adds windows of a pixel or two of its own.
        for candidate in $(xwininfo -root -children |
                           awk '/^ +0x/ && !/"freeglut menu"/ && !/ [0-9]x[0-9]\+/ {print $1}'); do
            if xwininfo -id "$candidate" | grep -q 'IsViewable'; then
                window=$candidate
                return 0
            fi
        done
        sleep 0.1
    done
    return 1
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
