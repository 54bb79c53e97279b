#!/usr/bin/env bash
# Starts the Vuvaruv window with a virtual VO8105 radio attached as a numbered serial port.
# The radio keeps its memory in $VUVARUV_RADIO_IMAGE (default: radio.img in the user's
# Vuvaruv data folder), starting from a realistic image the first time, and stops when the
# window closes. Without build/bin/vuvaruv-radio the window starts alone.
set -euo pipefail
cd "$(dirname "$0")/.."

bin="${VUVARUV_BIN:-build/bin}"
if [ ! -x "$bin/vuvaruv" ]; then
  echo "start-gui.sh: $bin/vuvaruv is not built yet (run ./run.sh)" >&2
  exit 1
fi

# Without a display (a remote shell, a container) the window runs on a virtual one.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  if command -v xvfb-run >/dev/null; then
    echo "start-gui.sh: no display; running on a virtual one (xvfb-run)" >&2
    exec xvfb-run -a -s "-screen 0 1280x900x24" "$0" "$@"
  fi
fi

radio_pid=""
cleanup() {
  if [ -n "$radio_pid" ] && kill -0 "$radio_pid" 2>/dev/null; then
    kill "$radio_pid" 2>/dev/null || true
    wait "$radio_pid" 2>/dev/null || true
  fi
  [ -n "${radio_out:-}" ] && rm -f "$radio_out"
}
trap cleanup EXIT INT TERM

if [ -x "$bin/vuvaruv-radio" ]; then
  data_dir="${XDG_DATA_HOME:-$HOME/.local/share}/Vuvaruv"
  mkdir -p "$data_dir"
  image="${VUVARUV_RADIO_IMAGE:-$data_dir/radio.img}"
  radio_out="$(mktemp)"
  "$bin/vuvaruv-radio" --register --pace --image "$image" >"$radio_out" &
  radio_pid=$!
  # The radio prints its device and then its port ("COM2") once it is published.
  port=""
  for _ in $(seq 1 50); do
    port="$(grep -m1 '^COM[0-9]' "$radio_out" || true)"
    [ -n "$port" ] && break
    kill -0 "$radio_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ -n "$port" ]; then
    # The window links on the port stored in mysetup.ini: point it at the radio, in the copy
    # the window reads. That is the user's copy once there is one; before that the shipped
    # file when it may be written, else a user's copy made from it (as the window would).
    shipped="$bin/language/mysetup.ini"
    user_setup="${XDG_CONFIG_HOME:-$HOME/.config}/Vuvaruv/language/mysetup.ini"
    if [ -f "$user_setup" ]; then
      setup="$user_setup"
    elif [ -w "$bin/language" ] && { [ ! -e "$shipped" ] || [ -w "$shipped" ]; }; then
      setup="$shipped"
    else
      mkdir -p "$(dirname "$user_setup")"
      if [ -f "$shipped" ]; then cp "$shipped" "$user_setup"; fi
      setup="$user_setup"
    fi
    if [ -f "$setup" ] && grep -q '^comPort=' "$setup"; then
      sed -i "s/^comPort=.*/comPort=${port#COM}/" "$setup"
    elif [ -f "$setup" ] && grep -q '^\[language\]' "$setup"; then
      sed -i "/^\[language\]/a comPort=${port#COM}" "$setup"
    else
      printf '[language]\ncomPort=%s\n' "${port#COM}" >>"$setup"
    fi
    echo "start-gui.sh: virtual radio on $port ($(head -n1 "$radio_out")), memory in $image," \
      "port stored in $setup" >&2
  else
    echo "start-gui.sh: the virtual radio did not start; the window starts without it" >&2
  fi
fi

# Not exec: the trap stops the radio once the window has closed.
"$bin/vuvaruv" "$@"
