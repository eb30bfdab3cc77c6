#!/bin/sh
# Runs a test program in a D-Bus session of its own, with a runtime folder of its own: the
# accessibility bus puts its socket there, so that runs side by side (parallel tests, other
# sessions of the same user) never share one.
#
# On a loaded machine the accessibility bus's own registry now and then hangs as it starts
# (at-spi2-registryd: "Couldn't register with accessibility bus"), and nothing on that bus
# answers for the rest of the session. A failed run therefore gets one more try in a fresh
# session; a fault of the program fails both.
set -u
run() {
    runtime="$(mktemp -d)"
    XDG_RUNTIME_DIR="$runtime" dbus-run-session -- "$@"
    status=$?
    rm -rf "$runtime"
    return "$status"
}
run "$@" && exit 0
echo "private-session.sh: failed; once more in a fresh session" >&2
run "$@"
