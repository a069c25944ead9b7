#!/usr/bin/env bash
# Measures the real programs on the current X display, all in one run so that
# the figures can be compared as ratios: frames drawn per second in every
# scene of the viewer beside the rate its timer asks for; the lab's scene 7
# with and without its page pane beside the viewer's; and the time from
# start to the first frame, beside a bare toolkit window.
#   bench/programs.sh BUILD_DIR [SECONDS]
# SCENES=... measures only those scenes of the viewer; STARTS=N takes N start-up rounds;
# ONLY=startup skips the frame rates; ONLY=viewer measures the viewer's rates alone.
set -euo pipefail
declare -A rate
build=$1
seconds=${2:-5}
case ${ONLY:-} in
    "" | startup | viewer) ;;
    *) echo "ONLY takes startup or viewer, not \"$ONLY\"" >&2; exit 2 ;;
esac
counter="$build/bench/libswapCounter.so"
work=$(mktemp -d)
trap 'stopViewer; rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/lib/tooling.sh"

# rateOf FILE: frames per second between the two reports in FILE.
rateOf() {
    awk '$1 != "first" {n[++k] = $1; t[k] = $2} END {printf "%.1f", (n[2] - n[1]) / ((t[2] - t[1]) / 1e9)}' "$1"
}

# measure FILE: counts frames for the given seconds, once the program has settled.
measure() {
    sleep 1
    kill -USR1 "$viewerPid"
    sleep "$seconds"
    kill -USR1 "$viewerPid"
    sleep 0.3
}

# startCounted BINARY ARGS...: the program with its frames counted into
# $work/frames; the lab's in its scene pane, the toolkit's window 2.
startCounted() {
    rm -f "$work/frames"
    SWAP_COUNTER_WINDOW=$(counterWindowOf "$1") SWAP_COUNTER_FILE="$work/frames" \
        extraPreload=$counter startViewer "$@"
}
counterWindowOf() { [[ "$1" == *lab ]] && echo 2 || echo 1; }

if [[ "${ONLY:-}" != startup ]]; then
echo "Frames per second of the viewer, $seconds s a scene (the timer's rate in brackets):"
asked=(- 10 10 10 10 10 30.3 333.3)
for scene in ${SCENES:-1 2 3 4 5 6 7}; do
    startCounted "$build/matrix-transforms"
    chooseScene "$scene"
    measure
    viewerRate[scene]=$(rateOf "$work/frames")
    printf '  scene %d: %7s  (%s)\n' "$scene" "${viewerRate[scene]}" "${asked[scene]}"
    stopViewer
    sleep 0.3
done

fi

if [[ -z "${ONLY:-}" ]]; then
# The four take turns, round after round, so that a busy moment of a shared
# machine weighs on all of them; the median of each round's ratio is reported.
echo "Scene 7 in the lab beside the viewer, frames a second, 5 rounds of $seconds s each:"
# The rounds take the programs in turn: the viewer, the lab with its page and
# its outside view, with its page alone, with neither.
for round in 1 2 3 4 5; do
    startCounted "$build/matrix-transforms"
    chooseScene 7
    measure
    viewer=$(rateOf "$work/frames")
    stopViewer
    sleep 0.3
    for variant in all page none; do
        options=(--scene 7)
        case $variant in
            all) options+=(--outside) ;;
            page) options+=(--no-outside) ;;
            none) options+=(--no-matrices --no-outside) ;;
        esac
        startCounted "$build/matrix-transforms-lab" "${options[@]}" >/dev/null
        measure
        rate[$variant]=$(rateOf "$work/frames")
        stopViewer
        sleep 0.3
    done
    echo "$viewer ${rate[all]} ${rate[page]} ${rate[none]}" >>"$work/rounds"
    printf '  round %d: viewer %6s, lab with page and outside view %6s, page alone %6s, neither %6s\n' \
        "$round" "$viewer" "${rate[all]}" "${rate[page]}" "${rate[none]}"
done
awk '{all[NR] = $2 / $1; page[NR] = $3 / $1; none[NR] = $4 / $1}
     function median(a, n,   i, j, t) {
         for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) {t = a[i]; a[i] = a[j]; a[j] = t}
         return a[(n + 1) / 2]
     }
     END {printf "  median ratio to the viewer: %.3f with page and outside view, %.3f with the page alone, %.3f with neither\n",
                 median(all, NR), median(page, NR), median(none, NR)}' "$work/rounds"
fi

if [[ "${ONLY:-}" != viewer ]]; then
# Start-up: the programs take turns, one start each a round (bare, viewer,
# the plain program of the design, bare with a menu and a sphere, lab, then
# the next round), so that a busy
# moment of the machine weighs on all of them; the median of each.
rounds=${STARTS:-11}
echo "Start-up to the first frame, median of $rounds starts each, the programs taking turns:"
# startOnce BINARY ARGS...: microseconds from the start of the process to its first frame.
startOnce() {
    local start first
    rm -f "$work/frames"
    start=$(date +%s%N)
    SWAP_COUNTER_WINDOW=$(counterWindowOf "$1") SWAP_COUNTER_FILE="$work/frames" \
        extraPreload=$counter startProgram "$1" -geometry +0+0 "${@:2}"
    viewerPid=$programPid
    for _ in $(seq 1 300); do
        [[ -s "$work/frames" ]] && break
        sleep 0.005
    done
    first=$(awk '$1 == "first" {print $2}' "$work/frames")
    stopViewer
    wait 2>/dev/null || true
    echo $(((first - start) / 1000))
}
median() { printf '%s\n' "$@" | sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
bareTimes=() alikeTimes=() viewerTimes=() plainTimes=() labTimes=()
for round in $(seq 1 "$rounds"); do
    bareTimes+=("$(startOnce "$build/bench/bareWindow")")
    viewerTimes+=("$(startOnce "$build/matrix-transforms")")
    plainTimes+=("$(startOnce "$build/bench/plainViewer")")
    alikeTimes+=("$(startOnce "$build/bench/bareWindow" --menu-and-sphere)")
    labTimes+=("$(startOnce "$build/matrix-transforms-lab" --no-matrices)")
done
bare=$(median "${bareTimes[@]}")
alike=$(median "${alikeTimes[@]}")
viewer=$(median "${viewerTimes[@]}")
plain=$(median "${plainTimes[@]}")
lab=$(median "${labTimes[@]}")
awk -v b="$bare" -v a="$alike" -v v="$viewer" -v p="$plain" -v l="$lab" 'BEGIN {
    printf "  bare toolkit window              %6.1f ms\n", b / 1000
    printf "  viewer                           %6.1f ms  %.2f x the bare window, %.3f x the plain program\n", v / 1000, v / b, v / p
    printf "  the plain program of the design  %6.1f ms  %.2f x the bare window\n", p / 1000, p / b
    printf "  the bare window with a menu and a sphere %6.1f ms  %.2f x\n", a / 1000, a / b
    printf "  lab, without its page            %6.1f ms  %.2f x the bare window\n", l / 1000, l / b }'
fi
