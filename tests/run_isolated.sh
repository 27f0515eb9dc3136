#!/usr/bin/env bash
# CTest starts every test through this script: the test gets a fresh folder of its own for HOME, the
# XDG folders and TMPDIR, so it neither reads the player's settings nor leaves anything behind. It
# fails when the player's own game data (the skandor folders under the data and config homes CTest was
# started with) changed while it ran. The cache is left out: a demo run elsewhere on the account
# rewrites its pictures at any time. The folder is removed when the test passes and kept when it fails.
set -uo pipefail

IFS=: read -r -a account <<<"$(getent passwd "$EUID")"
passwd_home=${account[5]:-}
player_folders=()
for home in "${HOME:-}" "$passwd_home"; do
  [[ -n $home ]] || continue
  player_folders+=("$home/.local/share/skandor" "$home/.config/skandor")
done
for xdg in "${XDG_DATA_HOME:-}" "${XDG_CONFIG_HOME:-}"; do
  [[ $xdg == /* ]] && player_folders+=("$xdg/skandor")
done

# Every file of the player's folders with its checksum and size: a file made, removed or changed shows,
# a game saving the same settings again (another program on this account) does not.
# Folders that do not exist are left out without a process: this runs twice for each of some 500 tests.
snapshot() {
  local folder present=()
  for folder in "${player_folders[@]}"; do
    [[ -d $folder ]] && present+=("$folder")
  done
  [[ ${#present[@]} -gt 0 ]] || return 0
  find "${present[@]}" -type f -print0 2>/dev/null | sort -zu | xargs -0r cksum
}

own=$(mktemp -d "${TMPDIR:-/tmp}/skandor-test.XXXXXX") || exit 1
mkdir -m 700 "$own"/{home,data,config,cache,state,runtime,tmp} # the runtime folder must be private
before=$(snapshot)

HOME=$own/home XDG_DATA_HOME=$own/data XDG_CONFIG_HOME=$own/config XDG_CACHE_HOME=$own/cache \
  XDG_STATE_HOME=$own/state XDG_RUNTIME_DIR=$own/runtime TMPDIR=$own/tmp "$@"
status=$?

after=$(snapshot)
if [[ $before != "$after" ]]; then
  echo "run_isolated: the test wrote into the player's own folders:" >&2
  diff <(echo "$before") <(echo "$after") | grep '^[<>]' >&2
  status=1
fi
if [[ $status -eq 0 ]]; then
  rm -rf "$own"
else
  echo "run_isolated: the test's HOME, XDG folders and TMPDIR are kept in $own" >&2
fi
exit "$status"
