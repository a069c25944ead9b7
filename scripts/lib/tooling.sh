# The project's shell library, sourced by every script and end-to-end test:
# the packages each command needs and how they are installed; Debian source
# packages fetched for the toolkit builds; configuring and building by the
# presets of CMakePresets.json; starting the project's programs (with what
# is preloaded into them), finding their windows and driving them on an X
# display; and the GL driver.
#
# Nothing here runs when it is sourced; it only defines.

toolingRoot=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# --- packages -------------------------------------------------------------

# What building the viewer needs.
buildPackages=(cmake make g++ pkg-config libgl-dev libglu1-mesa-dev freeglut3-dev libx11-dev
               libfreetype-dev libfontconfig-dev libpng-dev fonts-dejavu-core)

# What running the real viewer on a private X display and reading its pixels needs.
displayPackages=(xvfb xauth libgl1-mesa-dri x11-utils xdotool imagemagick)

# What building Debian's freeglut from its source package needs, for the
# toolkit builds the tests run against.
toolkitBuildPackages=(dpkg-dev libxi-dev libxxf86vm-dev libxext-dev)

# What the tests and benchmarks need besides.
testPackages=(libgtest-dev libbenchmark-dev desktop-file-utils "${displayPackages[@]}"
              "${toolkitBuildPackages[@]}")

# What cross-building the programs for Windows and running them under Wine
# needs, besides a private X display.
windowsPackages=(cmake make g++ dpkg-dev libx11-dev g++-mingw-w64-x86-64-posix
                 libz-mingw-w64-dev wine64 zip unzip)

# aptGet ARGUMENTS...: apt-get, through sudo when not root, without
# questions. Where another apt holds its lock (a fresh machine's automatic
# updates at boot, say) it waits up to five minutes, saying so, then tries again.
aptGet() {
    local sudo=() output status waited=0 holder
    [[ $(id -u) -ne 0 ]] && sudo=(sudo)
    holder=$(lslocks -n -o COMMAND,PID,PATH 2>/dev/null |
             awk '$3 ~ /^\/var\/lib\/(dpkg\/lock|apt\/lists\/lock)/ {print $1 " (process " $2 ")"; exit}' || true)
    [[ -n "$holder" ]] &&
        echo "apt is busy with $holder: waiting for its lock (up to 5 minutes)" >&2
    while true; do
        status=0
        output=$("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 \
                 "$@" 2>&1) || status=$?
        ((status == 0)) && return 0
        if grep -q 'Could not get lock\|Unable to lock\|Unable to acquire' <<<"$output" &&
           ((waited < 300)); then
            ((waited == 0)) && [[ -z "$holder" ]] &&
                echo "Another apt-get is running: waiting for its lock (up to 5 minutes)" >&2
            sleep 5
            waited=$((waited + 5))
            continue
        fi
        printf '%s\n' "$output" >&2
        return "$status"
    done
}

# ensurePackages PACKAGES...: installs those not installed yet. When
# everything is present it touches no network.
ensurePackages() {
    local missing=() package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    ((${#missing[@]} == 0)) && return 0
    if ! command -v apt-get >/dev/null 2>&1; then
        echo "Missing packages: ${missing[*]}. This script installs them with apt-get on Debian" \
             "or Ubuntu; on other systems see the README for building by hand." >&2
        return 1
    fi
    echo "Installing: ${missing[*]}" >&2
    aptGet update -qq
    aptGet install -y -qq --no-install-recommends "${missing[@]}"
}

# What building the viewer for the web needs.
webPackages=(cmake make emscripten)

# What testing the web build in a real browser needs, besides Node.js and npm
# (see ensureNode). The browser draws WebGL through Mesa by EGL, which Debian 13
# no longer installs with GL itself; it keeps its sandbox for every user but
# root, and where it cannot make user namespaces (in a chroot, say) that needs
# the sandbox helper.
browserPackages=(chromium chromium-sandbox libegl1 libegl-mesa0)

# aptCanInstall PACKAGE: whether it is installed or apt has it to install.
# The outputs are read whole before they are searched: grep -q stops at its
# first match, and under pipefail the writer's SIGPIPE would read as "no".
aptCanInstall() {
    local status policy
    status=$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null || true)
    [[ "$status" == *'install ok installed'* ]] && return 0
    policy=$(apt-cache policy "$1" 2>/dev/null || true)
    [[ "$policy" =~ Candidate:\ [^\(] ]]
}

# ensureNode: node and npm on PATH; from Debian's packages where either is
# missing (a Node.js from elsewhere brings its own npm).
ensureNode() {
    local missing=()
    command -v node >/dev/null 2>&1 || missing+=(nodejs)
    command -v npm >/dev/null 2>&1 || missing+=(npm)
    ((${#missing[@]} == 0)) || ensurePackages "${missing[@]}"
}

# ensureBrowserTestModules: the browser tests' npm packages in
# tests/web/node_modules, exactly as its lock file pins them (npm checks each
# against the lock file's hash; no package's install scripts run). Installed
# again only when the lock file changes.
ensureBrowserTestModules() {
    local folder="$toolingRoot/tests/web"
    if cmp -s "$folder/package-lock.json" "$folder/node_modules/.installed-lock.json" 2>/dev/null; then
        return 0
    fi
    echo "Installing the browser tests' npm packages (tests/web/package-lock.json)" >&2
    (cd "$folder" && npm ci --no-audit --no-fund --ignore-scripts --loglevel=error >/dev/null)
    cp "$folder/package-lock.json" "$folder/node_modules/.installed-lock.json"
}

# --- Debian source packages ---------------------------------------------------
# apt gets a source list of the library's own, derived from the machine's
# configured Debian sources, and keeps its lists in the build tree: the
# system's apt configuration is left as it is, no mirror is named here, and
# apt verifies the release files' signatures and every file's checksum as it
# always does.

# privateSources FOLDER: the machine's package sources as source-package
# sources ("deb" becomes "deb-src") in FOLDER/private.list and, for deb822
# files, FOLDER/parts/private.sources. On Debian each source also serves the
# other suites of its mirror, so that a source package that one suite's
# mirror lacks may come from another suite's revision.
privateSources() {
    local folder=$1 file line sibling=()
    mkdir -p "$folder/parts"
    : >"$folder/private.list"
    : >"$folder/parts/private.sources"
    grep -qs '^ID=debian' /etc/os-release && sibling=(oldstable stable testing unstable)
    for file in /etc/apt/sources.list.d/*.sources; do
        [[ -f "$file" ]] || continue
        sed -E 's/^Types:.*/Types: deb-src/' "$file" >>"$folder/parts/private.sources"
        printf '\n' >>"$folder/parts/private.sources"
        if ((${#sibling[@]} > 0)); then
            sed -E -e 's/^Types:.*/Types: deb-src/' -e "s/^Suites:.*/Suites: ${sibling[*]}/" \
                -e 's/^Components:.*/Components: main/' "$file" >>"$folder/parts/private.sources"
            printf '\n' >>"$folder/parts/private.sources"
        fi
    done
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [[ -f "$file" ]] || continue
        while IFS= read -r line; do
            [[ "$line" =~ ^deb[[:space:]]+((\[[^]]*\][[:space:]]+)?[^[:space:]]+)[[:space:]]+([^[:space:]]+) ]] ||
                continue
            printf 'deb-src%s\n' "${line#deb}" >>"$folder/private.list"
            local suite
            for suite in "${sibling[@]}"; do
                printf 'deb-src %s %s main\n' "${BASH_REMATCH[1]}" "$suite" >>"$folder/private.list"
            done
        done <"$file"
    done
    # Each sibling once, however many suites of one mirror named it.
    awk '!seen[$0]++' "$folder/private.list" >"$folder/private.list.unique"
    mv "$folder/private.list.unique" "$folder/private.list"
}

# fetchSource CACHE PACKAGE [UPSTREAM]: unpacks Debian's source of PACKAGE in
# CACHE/source (once) and sets sourceDir to its folder. With UPSTREAM, only
# a revision of that upstream version will do. On failure sourceProblem
# holds apt's own reason, in one line.
fetchSource() {
    local cache=$1 package=$2 upstream=${3:-}
    sourceProblem=
    local pattern="$package-${upstream:-}"
    [[ -n "$upstream" ]] || pattern="$package-[0-9]"
    # shellcheck disable=SC2086  # the pattern is a glob
    sourceDir=$(ls -d "$cache/source/"$pattern*/ 2>/dev/null | head -n1 || true)
    if [[ -n "$sourceDir" ]]; then
        sourceDir=${sourceDir%/}
        return 0
    fi
    mkdir -p "$cache/apt/lists/partial" "$cache/source" "$cache/apt/cache/archives/partial"
    local options=(-o Dir::Etc::SourceList="$cache/apt/private.list"
                   -o Dir::Etc::SourceParts="$cache/apt/parts"
                   -o Dir::State::Lists="$cache/apt/lists"
                   -o Dir::Cache="$cache/apt/cache"
                   -o Debug::NoLocking=1 -qq)
    # As root, apt would hand the download to its unprivileged user, who may
    # not enter the build tree.
    [[ $(id -u) -eq 0 ]] && options+=(-o APT::Sandbox::User=root)
    if [[ ! -e "$cache/apt/updated" ]]; then
        privateSources "$cache/apt"
        # A suite the mirror does not carry is only a warning; the rest serve.
        apt-get "${options[@]}" update >"$cache/apt/update.log" 2>&1 || true
        touch "$cache/apt/updated"
    fi
    echo "Fetching Debian's $package source package${upstream:+ (upstream $upstream)}" >&2
    # The newest version first; where a mirror lacks its files (a security
    # update not mirrored yet), the next one.
    local version fetched= tried= listed log="$cache/apt/source.log"
    : >"$log"
    listed=$(apt-cache "${options[@]}" showsrc "$package" 2>/dev/null | awk '/^Version:/ {print $2}' | sort -Vru)
    for version in $listed; do
        local bare=${version#*:}
        [[ -n "$upstream" && "${bare%-*}" != "$upstream" ]] && continue
        tried=1
        if (cd "$cache/source" && apt-get "${options[@]}" source "$package=$version" >>"$log" 2>&1); then
            fetched=$version
            break
        fi
    done
    if [[ -z "$fetched" ]]; then
        # apt's own words where it tried; else what the mirror lists.
        if [[ -n "$tried" ]]; then
            sourceProblem=$(grep -h '^E: ' "$log" | grep -v 'Failed to fetch some archives' | tail -n1)
        elif [[ -n "$listed" ]]; then
            sourceProblem="the sources list no $package $upstream, only $(echo $listed | tr ' ' ',')"
        else
            sourceProblem=$(grep -h '^E: ' "$cache/apt/update.log" 2>/dev/null | head -n1)
            sourceProblem="apt lists no source of $package${sourceProblem:+ ($sourceProblem)}"
        fi
        return 1
    fi
    # shellcheck disable=SC2086
    sourceDir=$(ls -d "$cache/source/"$pattern*/ | head -n1)
    sourceDir=${sourceDir%/}
}

# installedUpstream PACKAGE: the upstream part of the installed version ("3.4.0").
installedUpstream() {
    local version
    version=$(dpkg-query -W -f='${Version}' "$1" 2>/dev/null) || return 1
    version=${version#*:}
    printf '%s' "${version%-*}"
}

# --- building ---------------------------------------------------------------

# quietly LOG COMMAND...: runs a build step of someone else's code, whose
# warnings are not ours to mend, into LOG; shows LOG if the step fails.
quietly() {
    local log=$1
    shift
    "$@" >>"$log" 2>&1 || { cat "$log" >&2; echo "failed: $*" >&2; return 1; }
}

# buildPreset PRESET [BUILD OPTIONS...]: configures the preset of
# CMakePresets.json (quietly) and builds it, for example
# buildPreset release --target matrix-transforms.
buildPreset() {
    local preset=$1
    shift
    cmake --preset "$preset" -S "$toolingRoot" >/dev/null
    (cd "$toolingRoot" && cmake --build --preset "$preset" --parallel "$(nproc)" "$@")
}

# buildWeb [BUILD OPTIONS...]: the web preset; the page in build/web/site.
# Debian's emscripten runs its JavaScript optimizer on Debian's Node.js
# modules (acorn), where a Node.js from elsewhere does not look by itself.
buildWeb() {
    NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH} buildPreset web "$@"
}

# buildPresetQuietly LOG PRESET [BUILD OPTIONS...]: the same with every line
# of output in LOG, shown only if the build fails.
buildPresetQuietly() {
    local log=$1
    shift
    : >"$log"
    quietly "$log" buildPreset "$@"
}

# presetFolder PRESET: where the preset builds.
presetFolder() {
    case $1 in
        latin-menu) echo "$toolingRoot/build/test-latin-menu" ;;
        windows) echo "$toolingRoot/build/windows/project" ;;
        *) echo "$toolingRoot/build/$1" ;;
    esac
}

# --- the GL driver ----------------------------------------------------------

# glDriver: the file of Mesa's software rasteriser, or nothing.
glDriver() {
    ls /usr/lib/*/dri/swrast_dri.so /usr/lib/dri/swrast_dri.so 2>/dev/null | head -n1 || true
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
