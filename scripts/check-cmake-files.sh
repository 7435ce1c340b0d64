#!/usr/bin/env bash
# Checks that no CMake file of the project has been through a C++ formatter. clang-format takes a
# CMakeLists.txt for C++ when it is named on its command line (clang-format 14 reads no ignore
# file): it glues "# " to the word after it ("#The"), sets each command one indent deeper than the
# one before, and splits "${CMAKE_CURRENT_SOURCE_DIR}/.." into two include folders, the second
# "/..". Any of these stops the script with the file and the line.
# Usage: scripts/check-cmake-files.sh [FILE...]   (default: every CMake file of the project)
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -gt 0 ]; then
  files=("$@")
else
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files --cached --others --exclude-standard -- \
                           'CMakeLists.txt' '*/CMakeLists.txt' '*.cmake')
  else
    mapfile -t files < <(find . -path './build*' -prune -o \
                           \( -name CMakeLists.txt -o -name '*.cmake' \) -type f -print)
  fi
fi

# Each file is read as CMake statements: parentheses counted outside quotes and comments, so that
# only the first line of a statement is compared with the statement before it.
awk '
  function report(message) {
    printf "%s:%d: %s (a C++ formatter'"'"'s shape; CMake files are formatted by hand)\n", FILENAME, FNR, message
    found = 1
  }
  FNR == 1 { depth = 0; previousIndent = 0; previousOpensBlock = 1 }
  {
    line = $0
    if (depth == 0 && line ~ /^[ \t]*#[A-Za-z0-9(]/) report("a comment without a space after #")
    if (line ~ /[ \t]\/\.\.([ \t)]|$)/) report("the folder /.. (a path split at its slash)")
    # The line without its quoted texts and its comment.
    code = line
    gsub(/"([^"\\]|\\.)*"/, "\"\"", code)
    sub(/#.*/, "", code)
    if (depth == 0 && code ~ /[^ \t]/) {
      match(code, /^[ \t]*/)
      indent = RLENGTH
      if (indent > previousIndent && !previousOpensBlock)
        report("a command indented deeper than the command before it, which opens no block")
      command = code
      sub(/^[ \t]*/, "", command)
      sub(/[ \t(].*/, "", command)
      command = tolower(command)
      previousIndent = indent
      previousOpensBlock = (command ~ /^(if|elseif|else|foreach|while|function|macro|block)$/)
    }
    opened = gsub(/\(/, "(", code)
    closed = gsub(/\)/, ")", code)
    depth += opened - closed
    if (depth < 0) depth = 0
  }
  END { exit found }
' "${files[@]}"
