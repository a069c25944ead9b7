# Installs the Debian packages given as arguments that are not installed yet.
# Sourced by the other scripts. When everything is present it touches no network.
ensurePackages() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    if [[ ${#missing[@]} -eq 0 ]]; then
        return 0
    fi
    if ! command -v apt-get >/dev/null 2>&1; then
        echo "Missing packages: ${missing[*]}. This script installs them with apt-get on Debian" \
             "or Ubuntu; on other systems see the README for building by hand." >&2
        return 1
    fi
    local sudo=()
    if [[ $(id -u) -ne 0 ]]; then
        sudo=(sudo)
    fi
    echo "Installing: ${missing[*]}" >&2
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >/dev/null
}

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
