#!/usr/bin/env bash
# The compiler launcher of the web builds (scripts/web): a plain compile by emcc or em++ runs clang with
# the flags emcc itself adds, asked of emcc once per build folder (and again on each scripts/web run for
# the game's). emcc's own start costs more than compiling a small file, and the web builds compile
# about 700. Anything emcc treats itself (its settings, exceptions, threads, debug info, LTO) and every
# link still go through emcc.
#   compile-launcher.sh EMCC ARGS...
set -euo pipefail
emcc=$1
shift
compile=0 exceptions=0
for arg; do
  case $arg in
    -c) compile=1 ;;
    -fexceptions) exceptions=1 ;;
    -s | -s[A-Z]* | -pthread | -flto* | -fwasm-exceptions | -fno-exceptions | -g* | --*) exec "$emcc" "$@" ;;
  esac
done
[[ $compile == 1 ]] || exec "$emcc" "$@"

# What emcc adds: its clang's folder, then its compile flags (which differ with exceptions on).
flags=CMakeFiles/emcc-flags.$exceptions
if [[ ! -s $flags ]]; then
  mkdir -p CMakeFiles
  tmp=$(mktemp "$flags.XXXXXX")
  extra=()
  [[ $exceptions == 1 ]] && extra=(-fexceptions)
  { "$(dirname "$(command -v "$emcc")")/em-config" LLVM_ROOT && "$emcc" --cflags "${extra[@]}"; } >"$tmp"
  mv "$tmp" "$flags" # whole or not at all: compiles run side by side
fi
{ read -r root && read -r cflags; } <"$flags"
clang=$root/clang
[[ $(basename "$emcc") == em++* ]] && clang=$root/clang++
# shellcheck disable=SC2086 # the flags are emcc's word list
exec "$clang" $cflags "$@"
