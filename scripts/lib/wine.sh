# shellcheck shell=bash
# Private Wine desktops. A lane is one prefix with one display; global names, the registry and the
# mouse are shared inside a lane and nowhere else, so lanes can run tests side by side.
#
# Each target has prefixes of its own, 32-bit ones for x86 and 64-bit ones for x64, and is run by
# the Wine loader of its own width. The launcher on PATH is never used: it prefers the 32-bit
# loader whenever that is installed, whatever the prefix.

readonly wine_loaders=/usr/lib/wine
export WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d'
export LC_ALL=C.UTF-8

running_prefixes=()
running_displays=()
private_display=
wine_folder=
wine_loader=

# use_target PRESET: points the functions below at the preset's width of Windows. The loader is
# "$wine_loader"; it is also exported as WINELOADER, through which Wine starts its own programs.
use_target() {
  case $1 in
    x86*) export WINEARCH=win32 WINELOADER=$wine_loaders/wine ;;
    x64*) export WINEARCH=win64 WINELOADER=$wine_loaders/wine64 ;;
    *) die "unknown target $1" ;;
  esac
  wine_loader=$WINELOADER
  wine_folder=$root/build/wine/$WINEARCH
  [[ -x $wine_loader ]] || die "$wine_loader is missing: run scripts/setup"
  # An x86 run must not pass without having run x86, so a kernel that refuses 32-bit programs is
  # said at once.
  local other="; FLOWPANE_PRESETS=x64 before scripts/test, or FLOWPANE_TARGET=x64 before the demo,"
  other+=" the soak and the benchmarks, runs the other target alone"
  [[ $WINEARCH == win32 ]] || other=
  "$wine_loader" --version >/dev/null 2>&1 ||
    die "this machine cannot run $WINEARCH programs (${wine_loader##*/} does not start)$other"
}

# Ends the Wine servers and displays that this script started, and nothing else.
stop_desktops() {
  local prefix pid
  for prefix in "${running_prefixes[@]}"; do
    WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
  done
  for prefix in "${running_prefixes[@]}"; do
    WINEPREFIX=$prefix wineserver -w 2>/dev/null || true
  done
  for pid in "${running_displays[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  running_prefixes=()
  running_displays=()
}
trap stop_desktops EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Starts a private X server and points DISPLAY at it.
start_display() {
  local pipe number
  pipe=$(mktemp -u)
  mkfifo "$pipe"
  Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp -noreset 3>"$pipe" >/dev/null 2>&1 &
  running_displays+=($!)
  read -r number <"$pipe" || true
  rm -f "$pipe"
  [[ -n $number ]] || die "Xvfb did not start"
  export DISPLAY=:$number
  private_display=$DISPLAY
}

# Makes the prefix that all others are copied from, once. Needs a display.
make_template_prefix() {
  local template=$wine_folder/template
  # The mark goes by this recipe and by the loaders installed, so that a changed recipe is followed
  # afresh and a prefix made before the other width of Wine came is made again.
  local ready=$template/ready-$({
    declare -f make_template_prefix
    ls -l --time-style=+%s "$wine_loaders"
  } | cksum | cut -d ' ' -f 1)
  [[ ! -f $ready ]] || return 0
  say "creating the Wine prefix"
  rm -rf "$wine_folder"/{template,prefix-*}
  running_prefixes+=("$template")
  # Now and then a freshly booted prefix fails to start a program of its own, so the boot's
  # programs are let end first, and a failed attempt gets one more from scratch.
  local attempt
  for attempt in 1 2; do
    rm -rf "$template"
    mkdir -p "$template"
    if (
      export WINEPREFIX=$template
      "$wine_loader" wineboot --init && wineserver -w &&
        "$wine_loader" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 微软雅黑 \
          /d 'WenQuanYi Micro Hei' /f &&
        "$wine_loader" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 宋体 \
          /d 'WenQuanYi Micro Hei' /f &&
        "$wine_loader" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
          /v Tahoma /t REG_MULTI_SZ /d 'wqy-microhei.ttc,WenQuanYi Micro Hei' /f &&
        "$wine_loader" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f &&
        wineserver -k && wineserver -w
    ) >"$wine_folder/setup-$attempt.log" 2>&1; then
      touch "$ready"
      return 0
    fi
    WINEPREFIX=$template wineserver -k 2>/dev/null || true
  done
  die "Wine did not start: see $wine_folder/setup-1.log and setup-2.log"
}

# start_prefix NAME PRESET: boots a pristine prefix of the preset's width on DISPLAY and points
# WINEPREFIX at it.
start_prefix() {
  use_target "$2"
  make_template_prefix
  export WINEPREFIX=$wine_folder/prefix-$1
  # Hard links: the system files are never written to, and a real copy would be 700 MB.
  rm -rf "$WINEPREFIX"
  cp -al "$wine_folder/template" "$WINEPREFIX"
  cp --remove-destination "$wine_folder"/template/*.reg "$WINEPREFIX"
  # A private display has no window manager. Unless told so, Wine waits two seconds for one
  # whenever a window that was active is hidden.
  if [[ $DISPLAY == "$private_display" ]]; then
    printf '%s\n' '' '[Software\\Wine\\X11 Driver]' '"Managed"="N"' >>"$WINEPREFIX/user.reg"
  fi
  running_prefixes+=("$WINEPREFIX")
  wineserver --persistent >/dev/null 2>&1
  # Wine's services and desktop would otherwise be started by the first test, keep its output open
  # and make CTest wait for them. The keeper holds them until the server is ended.
  local ready=
  read -r ready < <("$wine_loader" "$root/build/$2/tests/support/desktop_keeper.exe" 2>/dev/null \
    </dev/null) || true
  [[ $ready == ready* ]] || die "the Wine desktop did not start"
}

# start_lanes COUNT PRESET: after this, scripts/lib/run-staged finds COUNT lanes to run in.
start_lanes() {
  local lane
  use_target "$2"
  mkdir -p "$wine_folder"
  exec {lanes_lock}>"$wine_folder/lanes.lock"
  flock --nonblock "$lanes_lock" || die "another run is using this checkout's Wine prefixes"
  export FLOWPANE_LANES_FOLDER=$wine_folder/lanes
  rm -rf "$FLOWPANE_LANES_FOLDER"
  for ((lane = 1; lane <= $1; lane++)); do
    start_display
    start_prefix "$lane" "$2"
    mkdir -p "$FLOWPANE_LANES_FOLDER/$lane"
    declare -p DISPLAY WINEPREFIX WINEARCH WINELOADER >"$FLOWPANE_LANES_FOLDER/$lane/environment"
  done
}
