# The tally of a shell test: pass and fail print a line each and count it;
# finishChecks prints the totals and exits non-zero after any failure.
# Sourced by the end-to-end tests.
failures=0
passes=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
pass() {
    echo "ok: $*"
    passes=$((passes + 1))
}
finishChecks() {
    echo "$passes passed, $failures failed"
    exit $((failures > 0))
}
