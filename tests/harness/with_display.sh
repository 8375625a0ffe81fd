#!/usr/bin/env bash
# Runs a test program on a private X server (Xvfb with Mesa's software renderer), so window and OpenGL tests
# see the same display everywhere. Without Xvfb, or when it does not start, the program runs as it is and its
# display tests skip with the reason.
set -u
if ! command -v Xvfb >/dev/null 2>&1; then
    echo "with_display: Xvfb is not installed; display tests will skip" >&2
    exec "$@"
fi
work="$(mktemp -d)"
# -displayfd lets the server pick a free display number itself, so parallel runs never collide. -noreset keeps the
# server up when its last client leaves: otherwise it resets then, and a test that opens its next window at that
# moment finds no display and skips.
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/log" &
server=$!
for _ in $(seq 200); do
    [[ -s "$work/display" ]] && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.05
done
if [[ ! -s "$work/display" ]]; then
    echo "with_display: Xvfb did not start ($(tail -n 1 "$work/log")); display tests will skip" >&2
    kill "$server" 2>/dev/null
    rm -rf "$work"
    unset DISPLAY
    exec "$@"
fi
export DISPLAY=":$(tr -d '\n' <"$work/display")"
export LIBGL_ALWAYS_SOFTWARE=1
# Under the leak checker (the sanitize preset sets LSAN_OPTIONS) Mesa's driver stays loaded for the whole run:
# it is unloaded with the last GL context, and what it still holds would then be reported at exit as leaks
# from an unknown module that no suppression can name.
driver="$(compgen -G '/usr/lib/*/dri/swrast_dri.so' | head -n 1)"
if [[ -n "${LSAN_OPTIONS:-}" && -n "$driver" ]]; then
    export LD_PRELOAD="$driver${LD_PRELOAD:+:$LD_PRELOAD}"
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
fi
"$@"
status=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
rm -rf "$work"
exit "$status"
