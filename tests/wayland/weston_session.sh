#!/usr/bin/env bash
# Runs a command as the only client of a private weston compositor with one 1920×1080 output, its
# socket in a private runtime folder, ended with the command. The command sees a Wayland session
# and no X display, and Qt takes its Wayland platform.
#
# The headless backend has no seat: no keyboard, no pointer, and so no clipboard, which Wayland
# ties to a seat. With --seat the compositor runs instead on a private Xvfb display through its X11
# backend, which gives it a seat with a keyboard and a pointer (the command still sees no X
# display).
#
# Usage: weston_session.sh [--seat] COMMAND [ARGUMENT...]; exits with the command's status, or 77
# (skipped) when weston (or, with --seat, Xvfb) is not installed.
set -uo pipefail

with_seat=no
if [ "${1:-}" = "--seat" ]; then
    with_seat=yes
    shift
fi
for tool in weston $([ "$with_seat" = yes ] && echo Xvfb); do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is not installed"
        exit 77
    fi
done

runtime=$(mktemp -d "${TMPDIR:-/tmp}/tunara-wayland-XXXXXX")  # mode 0700, as the protocol asks
weston_pid=""
xvfb_pid=""
finish() {
    for pid in $weston_pid $xvfb_pid; do
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    rm -rf "$runtime"
}
trap finish EXIT

backend=(--backend=headless-backend.so)
if [ "$with_seat" = yes ]; then
    # Xvfb picks a free display itself and writes its number once it accepts clients; it never
    # resets, which would drop a client still in its connection setup (desktop_session.py).
    Xvfb -displayfd 1 -noreset -screen 0 1920x1080x24 -nolisten tcp >"$runtime/display" 2>/dev/null &
    xvfb_pid=$!
    for _ in $(seq 300); do
        [ -s "$runtime/display" ] && break
        sleep 0.1
    done
    if [ ! -s "$runtime/display" ]; then
        echo "FAILED: Xvfb did not start" >&2
        exit 1
    fi
    backend=(--backend=x11-backend.so --use-pixman)
    export DISPLAY=":$(head -n 1 "$runtime/display")"
fi

socket=tunara-test
XDG_RUNTIME_DIR="$runtime" weston "${backend[@]}" --socket="$socket" \
    --width=1920 --height=1080 --idle-time=0 --no-config --log="$runtime/weston.log" &
weston_pid=$!
for _ in $(seq 300); do
    [ -S "$runtime/$socket" ] && break
    if ! kill -0 "$weston_pid" 2>/dev/null; then
        cat "$runtime/weston.log" >&2
        echo "FAILED: weston did not start" >&2
        exit 1
    fi
    sleep 0.1
done
if [ ! -S "$runtime/$socket" ]; then
    echo "FAILED: weston opened no socket" >&2
    exit 1
fi

run_command() {
    env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" XDG_SESSION_TYPE=wayland \
        QT_QPA_PLATFORM=wayland "$@" 2>"$runtime/stderr"
    status=$?
    cat "$runtime/stderr" >&2
}

# Qt 6.4's Wayland client can destroy a window's frame callback twice, from the main thread and
# from the thread that receives the callback, when a window is hidden as the callback arrives;
# libwayland then aborts on this assertion. It is Qt's race, not the program's (seen once in 60
# runs of the monkey test under a sanitizer on a loaded machine): the command runs once more, and
# a second abort fails it.
qt_frame_callback_race="wl_proxy_unref: Assertion \`proxy->refcount > 0' failed"
run_command "$@"
if [ "$status" -ne 0 ] && grep -qF "$qt_frame_callback_race" "$runtime/stderr"; then
    echo "--- Qt's Wayland frame-callback race ended the run (libwayland: $qt_frame_callback_race); running it once more ---" >&2
    run_command "$@"
fi
if [ "$status" -ne 0 ] && [ -s "$runtime/weston.log" ]; then
    echo "--- weston's log ---" >&2
    tail -n 20 "$runtime/weston.log" >&2
fi
exit "$status"
