# Fetches the source of Debian's freeglut package, for the toolkit builds
# that the tests need (one linked with -Bsymbolic-functions, one for Windows).
# Sourced by the scripts that build them.
#
# apt gets a source list of this script's own, derived from the machine's
# configured Debian sources, and keeps its lists in the build tree: the
# system's apt configuration is left as it is, no mirror is named here, and
# apt verifies the release files' signatures and every file's checksum as it
# always does.

# privateSources FOLDER: the machine's package sources as source-package
# sources ("deb" becomes "deb-src"): FOLDER/private.sources for the deb822
# files, FOLDER/private.list for the one-line ones.
privateSources() {
    local folder=$1 file line
    : >"$folder/private.sources"
    : >"$folder/private.list"
    for file in /etc/apt/sources.list.d/*.sources; do
        [[ -f "$file" ]] || continue
        sed -E 's/^Types:.*/Types: deb-src/' "$file" >>"$folder/private.sources"
        printf '\n' >>"$folder/private.sources"
    done
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [[ -f "$file" ]] || continue
        while IFS= read -r line; do
            [[ "$line" =~ ^deb[[:space:]] ]] && printf 'deb-src%s\n' "${line#deb}" >>"$folder/private.list"
        done <"$file"
    done
}

# fetchSource CACHE PACKAGE: unpacks Debian's source of PACKAGE in
# CACHE/source (once) and sets sourceDir to its folder.
fetchSource() {
    local cache=$1 package=$2
    sourceDir=$(ls -d "$cache/source/$package"-[0-9]*/ 2>/dev/null | head -n1 || true)
    if [[ -n "$sourceDir" ]]; then
        sourceDir=${sourceDir%/}
        return 0
    fi
    mkdir -p "$cache/apt/lists/partial" "$cache/apt/parts" "$cache/source"
    mkdir -p "$cache/apt/cache/archives/partial"
    local options=(-o Dir::Etc::SourceList="$cache/apt/private.list"
                   -o Dir::Etc::SourceParts="$cache/apt/parts"
                   -o Dir::State::Lists="$cache/apt/lists"
                   -o Dir::Cache="$cache/apt/cache"
                   -o Debug::NoLocking=1 -qq)
    # As root, apt would hand the download to its unprivileged user, who may
    # not enter the build tree.
    [[ $(id -u) -eq 0 ]] && options+=(-o APT::Sandbox::User=root)
    if [[ ! -e "$cache/apt/updated" ]]; then
        privateSources "$cache/apt/parts"
        mv "$cache/apt/parts/private.list" "$cache/apt/private.list"
        apt-get "${options[@]}" update
        touch "$cache/apt/updated"
    fi
    echo "Fetching Debian's $package source package" >&2
    # The newest version first; where a mirror lacks its files (a security
    # update not mirrored yet), the next one.
    local version fetched=
    for version in $(apt-cache "${options[@]}" showsrc "$package" | awk '/^Version:/ {print $2}' |
                     sort -Vru); do
        if (cd "$cache/source" && apt-get "${options[@]}" source "$package=$version" >/dev/null 2>&1); then
            fetched=$version
            break
        fi
    done
    [[ -n "$fetched" ]] || { echo "Could not fetch the source of $package" >&2; return 1; }
    sourceDir=$(ls -d "$cache/source/$package"-[0-9]*/ | head -n1)
    sourceDir=${sourceDir%/}
}

# fetchFreeglutSource CACHE: the same for freeglut; sets freeglutSource.
fetchFreeglutSource() {
    fetchSource "$1" freeglut
    freeglutSource=$sourceDir
}
