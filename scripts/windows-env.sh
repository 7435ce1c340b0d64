# Settings shared by the Windows scripts (windows-build.sh, windows-tests.sh, windows-package.sh,
# windows-installer-test.sh); sourced, not run.

# Wine: a prefix of its own (never the user's ~/.wine; WINEPREFIX, when set, names it), no debug
# channels, no dialogs offering Mono or Gecko. The prefix is made when missing.
#   orvanta_wine_env <default prefix folder>
orvanta_wine_env() {
  export WINEPREFIX="${WINEPREFIX:-$1}"
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="
  export WINEARCH=win64
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "Creating the Wine prefix $WINEPREFIX"
    DISPLAY='' wineboot --init
    wineserver --wait
  fi
}

# Windows finds the Qt DLLs, and the MinGW runtime DLLs they load (libstdc++, libgcc,
# winpthread), through WINEPATH, in Windows's notation (the host's / is drive Z:).
#   orvanta_wine_qt_path <Qt for Windows folder>
orvanta_wine_qt_path() {
  local qt="$1" gcc dir path=""
  gcc="$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")"
  for dir in "$qt/bin" "$gcc" /usr/x86_64-w64-mingw32/lib; do
    path="${path:+$path;}Z:${dir//\//\\}"
  done
  export WINEPATH="$path"
}

# An X display for Windows programs that open real windows under Wine (the Windows platform
# plugin; Wine draws its windows through X): Xvfb on a free display number from 90 on, ended when
# the calling script ends (its EXIT trap calls orvanta_xvfb_stop). Sets DISPLAY and
# orvanta_xvfb_pid.
#   orvanta_xvfb_start [screen size, default 1280x1024]
orvanta_xvfb_start() {
  local n
  for n in $(seq 90 130); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
      Xvfb ":$n" -screen 0 "${1:-1280x1024}x24" -nolisten tcp >/dev/null 2>&1 &
      orvanta_xvfb_pid=$!
      # Ready when its socket is there.
      local _
      for _ in $(seq 1 50); do
        [ -e "/tmp/.X11-unix/X$n" ] && break
        sleep 0.1
      done
      if [ -e "/tmp/.X11-unix/X$n" ] && kill -0 "$orvanta_xvfb_pid" 2>/dev/null; then
        export DISPLAY=":$n"
        return 0
      fi
      # Another caller took the number at the same moment: the next one.
      kill "$orvanta_xvfb_pid" 2>/dev/null || true
    fi
  done
  echo "No free X display number for Xvfb" >&2
  return 1
}

orvanta_xvfb_stop() {
  if [ -n "${orvanta_xvfb_pid:-}" ]; then
    kill "$orvanta_xvfb_pid" 2>/dev/null || true
    orvanta_xvfb_pid=""
  fi
}
