#!/usr/bin/env bash
# The program's windows on a real X server (Xvfb), checked from outside as a user meets them: with a window
# manager (openbox), every kind of modal window minimised (the window manager's iconify request) and
# brought back through the main window, the dialog or Alt+Tab, TRIALS times each from a freshly opened
# window (one kind a dialog that the window manager keeps with another window than the main one); the main
# window minimised alone; the main window un-maximised from its title bar (its whole frame on the screen)
# and maximised again, and placed by the user (within the screen, partly past its right edge, and on two
# monitors over both and across their seam), maximised and restored to that place; on monitors of unequal
# sizes and with a panel on one of two, un-maximised from start-up whole on the primary monitor's usable
# area, and a user's placement on either monitor kept through a maximise round trip; a click back into a plain text box and into a value box; and without a window manager, the main
# window covering the screen and the keyboard back in it when a modal window closes. Every state is awaited
# with a bounded poll; a user's action on a window's frame that the window manager plainly lost is done
# again. Exits 77 (skipped) with a line saying so only where no X server can be started.
#
# Usage: tests/desktop/desktop_tier.sh <desktop_driver> [trials per kind, default 10]
# TESSARON_DESKTOP_KINDS names the kinds of modal window to try (default: all of them).
set -uo pipefail

driver="$(realpath "$1")"
# The desktop panel the tier puts on a monitor, and the probe of a freshly started window manager, are built
# beside the driver.
panel="$(dirname "$driver")/desktop_panel"
probe="$(dirname "$driver")/desktop_probe"
trials="${2:-${TESSARON_DESKTOP_TRIALS:-10}}"
work="$(mktemp -d)"
failures=0
checks=0
xvfb_pid=""
wm_pid=""
driver_pid=""
panel_pid=""

if ! command -v Xvfb >/dev/null; then
  echo "desktop tier SKIPPED: no X server can be started here (Xvfb is not installed; scripts/install-deps.sh installs it)"
  exit 77
fi
for tool in openbox xdotool xprop xwininfo xdpyinfo xrandr; do
  command -v "$tool" >/dev/null || { echo "desktop tier: $tool is missing (scripts/install-deps.sh installs it)"; exit 1; }
done
for helper in "$panel" "$probe"; do
  [ -x "$helper" ] || { echo "desktop tier: $helper is missing (it is built with the X client library, libxcb1-dev)"; exit 1; }
done

stop_driver() {
  if [ -n "$driver_pid" ]; then
    kill "$driver_pid" 2>/dev/null
    wait "$driver_pid" 2>/dev/null
    driver_pid=""
  fi
}
stop_display() {
  stop_driver
  [ -n "$panel_pid" ] && { kill "$panel_pid" 2>/dev/null; wait "$panel_pid" 2>/dev/null; }
  [ -n "$wm_pid" ] && { kill "$wm_pid" 2>/dev/null; wait "$wm_pid" 2>/dev/null; }
  [ -n "$xvfb_pid" ] && { kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; }
  wm_pid=""
  panel_pid=""
  xvfb_pid=""
}
cleanup() {
  stop_display
  rm -rf "$work"
}
trap cleanup EXIT

now_ms() { date +%s%3N; }

# poll <seconds> <command...>: true as soon as the command succeeds, false when the time is up.
poll() {
  local limit=$(($(now_ms) + $1 * 1000))
  shift
  while true; do
    "$@" && return 0
    [ "$(now_ms)" -ge "$limit" ] && return 1
    sleep 0.05
  done
}
# holds <milliseconds> <command...>: the command keeps succeeding all that time (a state that stays).
holds() {
  local limit=$(($(now_ms) + $1))
  shift
  while [ "$(now_ms)" -lt "$limit" ]; do
    "$@" || return 1
    sleep 0.05
  done
  "$@"
}

# check <what> <command...>: counts a failure, with what failed, when the command fails.
check() {
  local what="$1"
  shift
  checks=$((checks + 1))
  if ! "$@"; then
    failures=$((failures + 1))
    echo "FAILED: $what"
    return 1
  fi
  return 0
}

# ---- the display ----
# start_display <with_wm (1 or 0)> [<width>x<height> <monitor>...]: a screen of that size (1600x1000 by
# default) shown by the monitors "name <width>x<height>+<x>+<y>" given (RandR monitors set with xrandr), the
# first of them the primary one.
start_display() {
  local with_wm="$1" size="${2:-1600x1000}"
  shift
  [ $# -gt 0 ] && shift
  : >"$work/display"
  # Without -noreset the server forgets the monitors set below when their X client disconnects.
  Xvfb -displayfd 3 -screen 0 "${size}x24" -noreset -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  if ! poll 20 test -s "$work/display"; then
    echo "desktop tier SKIPPED: no X server can be started here (Xvfb did not start)"
    exit 77
  fi
  DISPLAY=":$(head -1 "$work/display")"
  export DISPLAY
  # Xvfb may write its display number before it lets clients in: the window manager starts once the display
  # answers an X client.
  poll 20 xdpyinfo_answers || { echo "desktop tier: the display $DISPLAY does not answer"; exit 1; }
  local monitor name geometry width height x y output=screen primary='*'
  for monitor in "$@"; do
    read -r name geometry <<<"$monitor"
    IFS='x+' read -r width height x y <<<"$geometry"
    # The sizes in millimetres, at 96 dots an inch.
    xrandr --setmonitor "$primary$name" "$width/$((width * 265 / 1000))x$height/$((height * 265 / 1000))+$x+$y" \
      "$output" >/dev/null
    output=none primary=''
  done
  [ "$with_wm" = 1 ] && start_wm
}
monitor_count() { xrandr --listmonitors 2>/dev/null | sed -n 's/^Monitors: //p'; }
screen_width() { xwininfo -root | awk '/Width:/ { print $2 }'; }
xdpyinfo_answers() { xdpyinfo >/dev/null 2>&1; }
# The window manager, started again should it exit, never announce itself or never take a window, up to
# three times; its own output is printed when it fails for good. Just after it announces itself it may still
# let a window's map request go by, the window then unmapped for good: it has started once it has taken a
# probe window (mapped again until it does) and let it go.
start_wm() {
  local start
  for start in 1 2 3; do
    openbox >"$work/wm.log" 2>&1 &
    wm_pid=$!
    poll 20 wm_announced_or_gone
    wm_alive && wm_running && "$probe" 2>>"$work/wm.log" && return 0
    kill "$wm_pid" 2>/dev/null
    wait "$wm_pid" 2>/dev/null
    wm_pid=""
    echo "desktop tier: openbox start $start of 3 failed:"
    sed 's/^/  /' "$work/wm.log"
  done
  echo "desktop tier: openbox did not start"
  exit 1
}
wm_alive() { kill -0 "$wm_pid" 2>/dev/null; }
wm_announced_or_gone() { ! wm_alive || wm_running; }
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# ---- the program ----
start_driver() {
  coproc DRIVER { QT_QPA_PLATFORM=xcb exec "$driver" 2>>"$work/driver.log"; }
  driver_pid=$DRIVER_PID
  main_id=""
  poll 120 main_shown || { echo "desktop tier: the main window did not show"; tail -20 "$work/driver.log"; exit 1; }
}
# ask <command line>: the driver's one-line answer.
ask() {
  local reply=""
  echo "$*" >&"${DRIVER[1]}"
  read -r -t 30 reply <&"${DRIVER[0]}"
  echo "$reply"
}
# Start-up has settled when the splash window has gone: the main window is the program's only window.
only_main_window() { [ "$(ask windows)" = 1 ]; }
main_shown() {
  main_id="$(ask main)"
  [ -n "$main_id" ] && [ "$main_id" != 0 ] && viewable "$main_id"
}

# ---- what the X server and the window manager say ----
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable'; }
# The window manager's states of a window: WM_STATE's and _NET_WM_STATE's, on one line.
states() { xprop -id "$1" WM_STATE _NET_WM_STATE 2>/dev/null | tr '\n' ' '; }
iconic() { local s; s="$(states "$1")"; [[ $s == *"window state: Iconic"* && $s == *HIDDEN* ]]; }
shown() { local s; s="$(states "$1")"; [[ $s == *"window state: Normal"* && $s != *HIDDEN* ]]; }
maximised() { local s; s="$(states "$1")"; [[ $s == *MAXIMIZED_VERT* && $s == *MAXIMIZED_HORZ* ]]; }
active_id() { printf '%d' "$(xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | awk '{ print $NF }')" 2>/dev/null; }
is_active() { [ "$(active_id)" = "$1" ]; }
# The program's windows the window manager manages (its client list, by process id).
program_windows() {
  local id
  for id in $(xprop -root _NET_CLIENT_LIST 2>/dev/null | sed 's/.*# //; s/,/ /g'); do
    xprop -id "$id" _NET_WM_PID 2>/dev/null | grep -q "= $driver_pid\$" && printf '%d\n' "$id"
  done
}
# Every one of the program's windows of the trial ($windows, taken when its modal window showed).
all_iconic() {
  local id
  for id in $windows; do iconic "$id" || return 1; done
}
all_shown() {
  local id
  for id in $windows; do shown "$id" || return 1; done
}
# above <upper> <lower>: the window manager stacks the first above the second.
above() {
  local order
  order="$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,/ /g')"
  local position=0 upper=-1 lower=-1 id
  for id in $order; do
    [ "$(printf '%d' "$id")" = "$1" ] && upper=$position
    [ "$(printf '%d' "$id")" = "$2" ] && lower=$position
    position=$((position + 1))
  done
  [ "$upper" -gt "$lower" ] && [ "$lower" -ge 0 ]
}
frame_place() { xwininfo -id "$1" | awk '/Absolute upper-left|Width:|Height:/ { printf "%s ", $NF }'; }

modal_answers() { # the modal window that answers now is shown and active
  modal_id="$(ask modal)"
  [ -n "$modal_id" ] && [ "$modal_id" != 0 ] && shown "$modal_id" && is_active "$modal_id"
}
no_modal() { [ "$(ask modal)" = 0 ]; }
# The main window in the state the trials expect ($main_state: maximised or normal).
main_state_kept() { if [ "$main_state" = maximised ]; then maximised "$main_id"; else ! maximised "$main_id"; fi; }
all_back() { # every window shown, the modal one on top and active, the main window as it was, where it was
  all_shown && is_active "$modal_id" && above "$modal_id" "$main_id" && main_state_kept &&
    [ "$(frame_place "$main_id")" = "$main_place" ]
}
# What a failed check leaves to read: each window of the trial's state and place, and the active window.
describe_windows() {
  local id
  for id in $windows; do echo "  window $id: $(states "$id")place $(frame_place "$id")"; done
  echo "  active window $(active_id), modal window $modal_id, main window $main_id (expected at $main_place)"
}
transient_for() { printf '%d' "$(xprop -id "$1" WM_TRANSIENT_FOR 2>/dev/null | awk '/window id/ { print $NF }')" 2>/dev/null; }

# ---- with a window manager: minimising modal windows ----
minimise_trial() { # kind trial
  local kind="$1" trial="$2" how under_id="$main_id"
  local label="$kind, trial $trial"
  [ "$(ask open "$kind")" = "opened $kind" ] || { check "$label: the driver opens it" false; return; }
  check "$label: the modal window shows, active" poll 15 modal_answers || return
  windows="$(program_windows)"
  if [ "$kind" = over-window ]; then
    # The window manager keeps the dialog with that window alone: the main window goes and comes back
    # with it only through the program's own handling.
    under_id="$(ask target)"
    check "$label: the dialog belongs to the window it is shown over, not to the main window" \
      [ "$(transient_for "$modal_id")" = "$under_id" ]
  fi
  xdotool windowminimize "$modal_id"
  check "$label: minimising the modal window minimises every window of the program" poll 10 all_iconic &&
    check "$label: and they stay minimised" holds 400 all_iconic &&
    check "$label: the main window keeps its $main_state state" main_state_kept || describe_windows
  case $((trial % 3)) in
    0) how="the main window activated"; xdotool windowactivate "$main_id" ;;
    1) how="the dialog activated"; xdotool windowactivate "$modal_id" ;;
    2) how="Alt+Tab"; xdotool key alt+Tab ;;
  esac
  check "$label: $how brings all back, the modal window on top and active, the main window as it was" \
    poll 10 all_back &&
    check "$label: and they stay so" holds 400 all_back || describe_windows
  local round
  for round in 1 2 3; do
    no_modal && break
    ask close >/dev/null
    poll 10 no_modal_or_other
  done
  check "$label: the modal window closes" poll 10 no_modal &&
    check "$label: the window it was shown over is active again" poll 10 is_active "$under_id"
  # What a failed trial left minimised comes back for the next one.
  all_shown || { xdotool windowactivate "$main_id"; poll 10 shown "$main_id"; }
}
no_modal_or_other() { local now; now="$(ask modal)"; [ "$now" != "$modal_id" ]; }

main_alone_trial() {
  xdotool windowminimize "$main_id"
  check "main window alone: it minimises" poll 10 iconic "$main_id" &&
    check "main window alone: it stays minimised" holds 400 iconic "$main_id"
  xdotool windowactivate "$main_id"
  check "main window alone: it comes back maximised and active" poll 10 main_back
}
main_back() { shown "$main_id" && is_active "$main_id" && maximised "$main_id"; }

# ---- with a window manager: the main window un-maximised and maximised again from its frame ----
numbers() { sed 's/.*= //; s/,/ /g'; }
# The whole frame of a window (its place and the window manager's frame extents) within the work area.
frame_in_work_area() {
  local x y w h left right top bottom wx wy ww wh
  read -r x y w h <<<"$(frame_place "$1")"
  read -r left right top bottom <<<"$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | numbers)"
  read -r wx wy ww wh _ <<<"$(xprop -root _NET_WORKAREA 2>/dev/null | numbers)"
  [ -n "$bottom" ] && [ -n "$wh" ] && [ $((x - left)) -ge "$wx" ] && [ $((y - top)) -ge "$wy" ] &&
    [ $((x + w + right)) -le $((wx + ww)) ] && [ $((y + h + bottom)) -le $((wy + wh)) ]
}
unmaximised_in_work_area() { ! maximised "$main_id" && frame_in_work_area "$main_id"; }
maximised_where_it_was() { maximised "$main_id" && [ "$(frame_place "$main_id")" = "$maximised_place" ]; }
# A double click on the middle of the part of a window's title bar (the frame's top extent above the window)
# that lies on the screen. Its clicks go out at once, with no pause between them, so that however busy the
# machine they reach the window manager within its double-click time.
double_click_title_bar() {
  local x y w h top left right screen
  read -r x y w h <<<"$(frame_place "$1")"
  read -r _ _ top _ <<<"$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | numbers)"
  left=$((x < 0 ? 0 : x))
  right=$((x + w)) screen="$(screen_width)"
  right=$((right > screen ? screen : right))
  xdotool mousemove $(((left + right) / 2)) $((y - ${top:-0} / 2)) mousedown 1 mouseup 1 mousedown 1 mouseup 1
}
# wm_shows <state...>: the window manager shows the state once it has handled everything that reached it
# before now (the user's actions sent so far among them), or, should it not answer, within ten seconds.
wm_shows() { if "$probe" sync; then "$@"; else poll 10 "$@"; fi; }
# again_until <action...> -- <state...>: the action, done again (three times in all at most) while the window
# manager, having handled it, does not show the state: it plainly lost the action. A state that has come is
# never acted on again; the checks that follow judge what the program made of it.
again_until() {
  local action=()
  while [ "$1" != -- ]; do
    action+=("$1")
    shift
  done
  shift
  for _ in 1 2 3; do
    "${action[@]}"
    wm_shows "$@" && return 0
  done
  return 1
}
# The main window maximised, or restored, with a double click on its title bar, double clicked again should
# the window manager have taken the double click for two single clicks.
maximise_from_title_bar() { again_until double_click_title_bar "$main_id" -- maximised "$main_id"; }
restore_from_title_bar() { again_until double_click_title_bar "$main_id" -- not_maximised; }
not_maximised() { ! maximised "$main_id"; }
offers_maximise() { xprop -id "$main_id" _NET_WM_ALLOWED_ACTIONS 2>/dev/null | grep -q MAXIMIZE_HORZ; }
unmaximise_checks() {
  local trial maximised_place="$main_place"
  # The window manager's animation of the last restore has ended: the title bar is where it stays.
  poll 10 maximised_where_it_was
  restore_from_title_bar
  check "un-maximised: its whole frame, title bar included, lies within the screen's work area" \
    poll 10 unmaximised_in_work_area &&
    check "un-maximised: and stays so" holds 600 unmaximised_in_work_area &&
    check "un-maximised: its frame offers to maximise it" offers_maximise
  # A minimised modal window takes the un-maximised main window with it and brings it back as it was.
  main_state=normal
  main_place="$(frame_place "$main_id")"
  for trial in 1 2 3; do minimise_trial about "$trial"; done
  maximise_from_title_bar
  check "re-maximised from its title bar: it is maximised again, where it was" poll 10 maximised_where_it_was &&
    check "re-maximised: and stays so" holds 400 maximised_where_it_was
  main_state=maximised
  main_place="$maximised_place"
}

# ---- with a window manager: the user's own placement through a maximise round trip ----
placed_at() { [ "$(frame_place "$main_id")" = "$1" ]; }
restored_to_user_place() { ! maximised "$main_id" && placed_at "$user_place"; }
# The main window placed by the user at each place (moved there, then dragged by its title bar to the right:
# past the screen's edge is where the window manager places no window by itself), maximised and restored from
# its title bar: it comes back to that place and size and stays there.
user_placement_checks() { # the main window maximised at $main_place; places: "x y width height drag"...
  local place drag width height user_place maximised_place="$main_place"
  restore_from_title_bar
  # The program fits an un-maximised window over its monitor for a few seconds after it learns of the state
  # change, however late a busy machine lets it learn of it, and a quick maximise round trip may reach it as
  # no change at all: the user places the window once it has stayed put for longer than that.
  poll 10 unmaximised_in_work_area && settled 3500
  for place in "$@"; do
    read -r _ _ width height drag <<<"$place"
    # shellcheck disable=SC2086
    xdotool windowsize "$main_id" "$width" "$height" windowmove "$main_id" ${place% * * *}
    poll 10 sized "$width" "$height"
    # The title bar is held where it is once the window manager has put the window at that place.
    [ "$drag" -gt 0 ] && { poll 10 placed_at "${place% *} " && settled; drag_right_until_there "$drag"; }
    settled
    user_place="$(frame_place "$main_id")"
    check "placed by the user at $user_place: the window manager takes the size $width x $height" \
      sized "$width" "$height"
    # Where the user put it is not the program's to change, however near a panel of another monitor.
    [ "$drag" -gt 0 ] || check "placed by the user at $user_place: it stays where the user put it" \
      placed_at "${place% *} "
    # On which monitor the window manager maximises a window over two is its own choice.
    check "placed by the user at $user_place: it maximises from its title bar" maximise_from_title_bar &&
      settled
    restore_from_title_bar
    check "placed by the user at $user_place: restored, it comes back there with its size" \
      poll 10 restored_to_user_place &&
      check "placed by the user at $user_place: and stays there" holds 800 restored_to_user_place ||
      echo "  the main window at $(frame_place "$main_id")"
  done
  maximise_from_title_bar && settled
}
drag_title_bar() { # window dx: the title bar held near its left end and dragged dx to the right, in steps
  local x y w h top
  read -r x y w h <<<"$(frame_place "$1")"
  read -r _ _ top _ <<<"$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | numbers)"
  x=$((x + 60))
  y=$((y - ${top:-0} / 2))
  xdotool mousemove "$x" "$y" mousedown 1 sleep 0.1 mousemove $((x + 20)) "$y" sleep 0.1 \
    mousemove $((x + $2 / 2)) "$y" sleep 0.1 mousemove $((x + $2)) "$y" sleep 0.1 mouseup 1
}
# drag_right_until_there <dx>: the main window dragged by its title bar dx to the right, until it is there.
# Dragged again by as much should the window manager have plainly lost the drag (the window still where it
# was); a drag that moved it elsewhere is not repeated.
drag_right_until_there() {
  local before x y w h
  before="$(frame_place "$main_id")"
  read -r x y w h <<<"$before"
  for _ in 1 2 3; do
    drag_title_bar "$main_id" "$1"
    wm_shows placed_at "$((x + $1)) $y $w $h " && return 0
    placed_at "$before" || return 1
  done
  return 1
}
settled() { # [milliseconds]: the main window stays where the window manager and the program have put it
  local place
  for _ in 1 2 3 4 5; do
    place="$(frame_place "$main_id")"
    holds "${1:-300}" placed_at "$place" && return 0
  done
  return 1
}
sized() { local _x _y w h; read -r _x _y w h <<<"$(frame_place "$main_id")"; [ "$w $h" = "$1 $2" ]; }

# ---- with a window manager: start-up's placement on monitors of unequal sizes, and with a panel ----
# The main window's whole frame lies within the area "x y width height".
frame_within() {
  local x y w h left right top bottom ax ay aw ah
  read -r x y w h <<<"$(frame_place "$main_id")"
  read -r left right top bottom <<<"$(xprop -id "$main_id" _NET_FRAME_EXTENTS 2>/dev/null | numbers)"
  read -r ax ay aw ah <<<"$1"
  [ -n "$bottom" ] && [ $((x - left)) -ge "$ax" ] && [ $((y - top)) -ge "$ay" ] &&
    [ $((x + w + right)) -le $((ax + aw)) ] && [ $((y + h + bottom)) -le $((ay + ah)) ]
}
# The main window's frame is the area "x y width height".
frame_is() {
  local x y w h left right top bottom
  read -r x y w h <<<"$(frame_place "$main_id")"
  read -r left right top bottom <<<"$(xprop -id "$main_id" _NET_FRAME_EXTENTS 2>/dev/null | numbers)"
  [ -n "$bottom" ] && [ "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))" = "$1" ]
}
unmaximised_within() { ! maximised "$main_id" && frame_within "$1"; }
# The panel says its window id once the window manager manages it, or ends saying why it does not.
panel_answered() { [ -s "$work/panel" ] || ! kill -0 "$panel_pid" 2>/dev/null; }
panel_left_out() { # the work area "x y w h" openbox publishes: the panel managed, the work area without it
  poll 40 panel_answered
  [ -s "$work/panel" ] || { echo "  the panel is not managed: $(cat "$work/panel.log")"; return 1; }
  poll 10 work_area_is "$1"
}
work_area_is() { [ "$(xprop -root _NET_WORKAREA 2>/dev/null | numbers | awk '{ print $1, $2, $3, $4 }')" = "$1" ]; }
frame_extents() { xprop -id "$main_id" _NET_FRAME_EXTENTS 2>/dev/null | sed 's/.*= //'; }
# layout_checks <layout> <the primary monitor's usable area "x y w h"> <a user's place "x y w h drag">...:
# un-maximised from start-up, the main window's frame lies whole on the primary monitor's usable area, as
# large as that area; maximised again, then placed by the user at each place, it keeps that place through a
# maximise round trip.
layout_checks() {
  local layout="$1" area="$2"
  check "$layout: the display has two monitors" [ "$(monitor_count)" = 2 ] &&
    check "$layout: start-up settles" poll 60 only_main_window &&
    check "$layout: the program sees both monitors" [ "$(ask screens)" = 2 ] &&
    check "$layout: the main window starts maximised and active" poll 15 main_back || return
  main_place="$(frame_place "$main_id")"
  settled
  restore_from_title_bar
  check "$layout: un-maximised from start-up, its whole frame lies on the primary monitor's usable area" \
    poll 10 unmaximised_within "$area" &&
    check "$layout: un-maximised from start-up, and stays so" holds 600 unmaximised_within "$area" &&
    check "$layout: un-maximised from start-up, its frame covers that area" frame_is "$area" ||
    echo "  the main window at $(frame_place "$main_id")with the frame extents $(frame_extents)"
  check "$layout: maximised again from its title bar" maximise_from_title_bar && settled
  main_place="$(frame_place "$main_id")"
  shift 2
  user_placement_checks "$@"
}

# ---- with a window manager: a click back into a text box ----
click_at() { # box n
  # The window manager may still be placing the boxes' window where the program asked for it: the click
  # waits until the pointer at the box's character lies over that window.
  check "a click into the $1 box finds its window there" poll 15 pointer_at "$1" "$2" && xdotool click 1
}
# The window manager's frame around a window (the window itself where none reparented it).
frame_of() { printf '%d' "$(xwininfo -id "$1" -children 2>/dev/null | awk '/Parent window id/ { print $4 }')"; }
pointer_at() { # box n: the pointer moved to the box's character n, over the boxes' window
  local place under
  place="$(ask where "$1" "$2")"
  # shellcheck disable=SC2086
  xdotool mousemove $place
  under="$(xdotool getmouselocation --shell | sed -n 's/^WINDOW=//p')"
  [ "$under" = "$boxes_id" ] || [ "$under" = "$(frame_of "$boxes_id")" ]
}
text_is() { [ "$(ask text "$1")" = "[$2]" ]; }
away_and_back() { # box n: another window becomes active, then a click at the box's character n
  xdotool windowactivate "$elsewhere_id"
  poll 10 is_active "$elsewhere_id"
  click_at "$1" "$2"
  poll 10 is_active "$boxes_id"
}
text_box_checks() {
  local reply
  reply="$(ask boxes)"
  read -r _ boxes_id elsewhere_id <<<"$reply"
  check "text boxes: the window shows, active" poll 15 is_active "$boxes_id" || return
  click_at plain 0
  xdotool type --delay 20 "900.00000"
  check "plain box: typed text" poll 15 text_is plain "900.00000"
  # "90" selected, then another window, then a click after "900.0" and a 7.
  xdotool key Home shift+Right shift+Right
  away_and_back plain 5
  xdotool type --delay 20 "7"
  check "plain box: a click back places the caret where it is (900.070000)" poll 15 text_is plain "900.070000"
  click_at value 0
  xdotool type --delay 20 "900"
  check "value box: typed text" poll 15 text_is value "900"
  away_and_back value 1
  xdotool type --delay 20 "700"
  check "value box: a click back selects the whole text (700)" poll 15 text_is value "700"
}

# ---- without a window manager: the keyboard after a modal window ----
no_wm_checks() {
  local round
  check "no window manager: start-up settles, the main window is the program's only window" \
    poll 60 only_main_window || return
  check "no window manager: the main window covers the screen" [ "$(frame_place "$main_id")" = "0 0 1600 1000 " ]
  for round in 1 2 3; do
    xdotool key alt+h
    poll 15 popup_is "&Help" || { check "no window manager, round $round: Alt+H opens the Help menu" false; return; }
    xdotool key Return
    check "no window manager, round $round: About opens" poll 15 modal_shown_bare || return
    xdotool key Return
    check "no window manager, round $round: Enter closes About" poll 10 no_modal || return
    xdotool key alt+f
    check "no window manager, round $round: Alt+F opens the File menu" poll 15 popup_is "&File" || return
    xdotool key Escape
    poll 15 popup_is none
  done
}
popup_is() { [ "$(ask popup)" = "$1" ]; }
modal_shown_bare() { modal_id="$(ask modal)"; [ -n "$modal_id" ] && [ "$modal_id" != 0 ] && viewable "$modal_id"; }

quit_checks() {
  local driver_status
  ask quit >/dev/null
  wait "$driver_pid" 2>/dev/null
  driver_status=$?
  driver_pid=""
  check "the program ends cleanly (status $driver_status)" [ "$driver_status" = 0 ]
  stop_display
}

# ---- the run ----
started=$(now_ms)
start_display 0
start_driver
no_wm_checks
stop_display

start_display 1
start_driver
check "start-up settles: the main window is the program's only window" poll 60 only_main_window
check "the main window starts maximised and active" poll 15 main_back
main_place="$(frame_place "$main_id")"
main_state=maximised
for kind in ${TESSARON_DESKTOP_KINDS:-about edit select msgbox file edit-msgbox over-window}; do
  kind_started=$(now_ms)
  for trial in $(seq 1 "$trials"); do minimise_trial "$kind" "$trial"; done
  [ "$kind" = over-window ] && ask hide-target >/dev/null
  echo "$kind: $trials minimise trials ($((($(now_ms) - kind_started) / 1000)) s)"
done
main_alone_trial
unmaximise_checks
# Within the screen, and partly past its right edge.
user_placement_checks "200 150 900 500 0" "700 100 800 600 800"
text_box_checks
quit_checks

# Two monitors side by side: the main window spread over both, and across their seam.
start_display 1 3200x1000 "left 1600x1000+0+0" "right 1600x1000+1600+0"
start_driver
check "two monitors: the display has them" [ "$(monitor_count)" = 2 ] &&
  check "two monitors: start-up settles" poll 60 only_main_window &&
  check "two monitors: the program sees both" [ "$(ask screens)" = 2 ] &&
  check "two monitors: the main window starts maximised and active" poll 15 main_back &&
  main_place="$(frame_place "$main_id")" &&
  user_placement_checks "50 100 3000 800 0" "1000 150 800 600 0"
quit_checks

# Monitors of unequal sizes and a panel: a smaller primary monitor below a larger one (a laptop under a
# screen), a shorter primary monitor beside a taller one with their bottoms aligned, and a panel (a dock
# window with a strut) at the top of the primary of two monitors side by side.
start_display 1 1920x2104 "laptop 1280x1024+0+1080" "upper 1920x1080+0+0"
start_driver
layout_checks "a smaller primary below a larger monitor" "0 1080 1280 1024" "300 800 900 600 0"
quit_checks
start_display 1 4480x1440 "shorter 1920x1080+2560+360" "taller 2560x1440+0+0"
start_driver
layout_checks "a shorter primary beside a taller monitor" "2560 360 1920 1080" "2200 600 800 600 0"
quit_checks
start_display 1 3200x1000 "left 1600x1000+0+0" "right 1600x1000+1600+0"
"$panel" 0 0 1600 30 top >"$work/panel" 2>"$work/panel.log" &
panel_pid=$!
check "a panel on the primary of two monitors: the window manager leaves it out of the work area" \
  panel_left_out "0 30 3200 970"
start_driver
# Across the seam, and at the top edge of the other monitor, where the panel's rows are the window's.
layout_checks "a panel on the primary of two monitors" "0 30 1600 970" "1000 150 800 600 0" "2000 20 800 600 0"
quit_checks
# A panel at the foot of a shorter monitor left of the taller primary: openbox's one work area for the desktop
# cuts the primary's lower rows off too, and its maximised window covers the primary whole. A window low on the
# primary, its title bar below the panel's top, keeps its place.
start_display 1 4480x1440 "taller 2560x1440+1920+0" "shorter 1920x1080+0+0"
"$panel" 0 1054 1920 26 bottom >"$work/panel" 2>"$work/panel.log" &
panel_pid=$!
check "a panel on a shorter monitor beside the taller primary: the window manager leaves it out of the work area" \
  panel_left_out "0 0 4480 1054"
start_driver
layout_checks "a panel on a shorter monitor beside the taller primary" "1920 0 2560 1440" "2100 1211 900 200 0"
quit_checks

# Every maximise and un-maximise above, by the user and by the window manager, painted without a complaint.
no_paint_warnings() { ! grep -E "QWidget::repaint|QWidget::paintEngine|QPainter::" "$work/driver.log"; }
check "no Qt painting warning at any window-state change" no_paint_warnings

echo "desktop tier: $((checks - failures)) of $checks checks held, $failures failed ($(((($(now_ms) - started)) / 1000)) s)"
if [ "$failures" -gt 0 ]; then
  echo "driver's error output (last lines):"
  tail -20 "$work/driver.log"
  [ -n "${TESSARON_DESKTOP_LOG:-}" ] && cp "$work/driver.log" "$TESSARON_DESKTOP_LOG"
  exit 1
fi
exit 0
