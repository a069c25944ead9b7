# The scripts' shell library: the packages each command needs and how they
# are installed; Debian source packages fetched for the toolkit builds;
# configuring and building by the presets of CMakePresets.json. What the
# tests use too (starting the programs, driving their windows on an X
# display) is programs.sh beside it, sourced here.
#
# Nothing here runs when it is sourced; it only defines.

toolingRoot=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$toolingRoot/scripts/lib/programs.sh"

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
testPackages=(libgtest-dev libbenchmark-dev desktop-file-utils appstream man-db "${displayPackages[@]}"
              "${toolkitBuildPackages[@]}")

# What making the Debian package needs besides the build's: dpkg-shlibdeps,
# which finds the package's dependencies, and file, with which CPack finds
# the programs among the files.
packagePackages=(dpkg-dev file)

# commandPackages COMMAND: what COMMAND (run, web, test or package, as
# scripts/COMMAND) installs where none of it is installed: for scripts/fresh,
# which measures what each costs on a fresh system.
commandPackages() {
    case $1 in
        run) echo "${buildPackages[@]}" ;;
        web) echo "${webPackages[@]}" nodejs ;;
        package) echo "${buildPackages[@]}" "${packagePackages[@]}" ;;
        test) echo "${buildPackages[@]}" "${testPackages[@]}" "${webPackages[@]}" nodejs npm \
                   "${browserPackages[@]}" "${firefoxPackages[@]}" ;;
    esac
}

# What cross-building the programs for Windows and running them under Wine
# needs, besides a private X display.
windowsPackages=(cmake make g++ dpkg-dev libx11-dev g++-mingw-w64-x86-64-posix
                 libz-mingw-w64-dev wine64 unzip)

# aptGet ARGUMENTS...: apt-get, through sudo when not root (sudo asks for
# the user's password where it needs one, and refuses a user it does not
# know, in its own words), without questions. Where another apt holds its lock (a fresh machine's automatic
# updates at boot, say) it waits up to five minutes, saying so, then tries again.
aptGet() {
    local sudo=() output status waited=0 holder
    if [[ $(id -u) -ne 0 ]]; then
        if ! command -v sudo >/dev/null 2>&1; then
            echo "Installing packages needs root, and this system has no sudo: run the command" \
                 "as root once (it installs what is missing), or, as root, apt-get install sudo" \
                 "and adduser $(id -un) sudo, then log in again." >&2
            return 1
        fi
        sudo=(sudo)
    fi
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
    aptGet update -qq || return 1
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

# The second browser the tests run in: Debian's Firefox ESR.
firefoxPackages=(firefox-esr)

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

# ensureNode: node on PATH, from Debian's package where it is missing: the
# web build and its server need no more.
ensureNode() {
    command -v node >/dev/null 2>&1 || ensurePackages nodejs
}

# ensureNpm: node and npm, for the browser tests' module (a Node.js from
# elsewhere brings its own npm).
ensureNpm() {
    ensureNode
    command -v npm >/dev/null 2>&1 || ensurePackages npm
}

# ensureBrowserTestModules: the browser module's npm packages in
# tests/support/node_modules, exactly as its lock file pins them (npm checks each
# against the lock file's hash; no package's install scripts run). Installed
# again only when the lock file changes.
ensureBrowserTestModules() {
    local folder="$toolingRoot/tests/support"
    if cmp -s "$folder/package-lock.json" "$folder/node_modules/.installed-lock.json" 2>/dev/null; then
        return 0
    fi
    echo "Installing the browser tests' npm packages (tests/support/package-lock.json)" >&2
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
    (cd "$toolingRoot" && cmake --preset "$preset" >/dev/null &&
        cmake --build --preset "$preset" --parallel "$(nproc)" "$@")
}

# buildWeb [BUILD OPTIONS...]: the web preset; the page in build/web/site
# (the tree the test preset's browser tests build and use too).
buildWeb() { buildPreset web "$@"; }

# buildPresetQuietly LOG PRESET [BUILD OPTIONS...]: the same with every line
# of output in LOG, shown only if the build fails.
buildPresetQuietly() {
    local log=$1
    shift
    mkdir -p "$(dirname "$log")"
    : >"$log"
    quietly "$log" buildPreset "$@"
}

# presetFolder PRESET: where the preset builds.
presetFolder() {
    case $1 in
        windows) echo "$toolingRoot/build/windows/project" ;;
        *) echo "$toolingRoot/build/$1" ;;
    esac
}
