#!/usr/bin/env bash
# Runs a program under a private X server with a window manager, as the program runs on a
# desktop: there the window manager, not Qt alone, decides which window is active and where
# the keys go. Starts Xvfb on a free display and openbox on it, runs the program on Qt's xcb
# platform, and ends both afterwards.  Usage: under_x.sh PROGRAM [ARGUMENTS...]
set -uo pipefail
for tool in Xvfb openbox xdotool xprop; do
  if ! command -v "$tool" >/dev/null; then
    echo "under_x: $tool is missing (scripts/deps installs it)" >&2
    exit 1
  fi
done

work="$(mktemp -d)"
xvfb_pid="" wm_pid=""
finish() {
  # A test may have left the window manager held (SIGSTOP); it must run to end.
  [ -n "$wm_pid" ] && kill -CONT "$wm_pid" 2>/dev/null && kill "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT

# Xvfb picks a free display itself and writes its number once it takes connections.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 200); do
  [ -s "$work/display" ] && break
  sleep 0.05
done
if [ ! -s "$work/display" ]; then
  echo "under_x: Xvfb did not start" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$(head -n 1 "$work/display")"

# openbox with its default settings, its own files kept in the work folder; it is ready once
# it has announced itself on the root window.
HOME="$work" XDG_CONFIG_HOME="$work" XDG_CACHE_HOME="$work" openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
for _ in $(seq 200); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done
if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
  echo "under_x: openbox did not start" >&2
  cat "$work/openbox.log" >&2
  exit 1
fi

# The tests may hold the window manager still for a moment, as a busy machine does.
TAVO_X11_WM_PID="$wm_pid" QT_QPA_PLATFORM=xcb "$@"
