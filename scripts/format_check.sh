#!/usr/bin/env bash
# Checks that the tracked C++ sources follow .clang-format, changing nothing: prints each file
# clang-format would change (with its first differences) and a count, and exits 1 if any.
#
#   scripts/format_check.sh [FILE...]   the given files, or every tracked *.cpp and *.h
#
# CLANG_FORMAT names the program (default: clang-format).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

tool="${CLANG_FORMAT:-clang-format}"
if ! command -v "$tool" >/dev/null 2>&1; then
    echo "format_check: $tool is not installed (scripts/setup.sh installs it)" >&2
    exit 2
fi

files=()
if [ $# -gt 0 ]; then
    files=("$@")
else
    mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
fi

flagged=0
for f in "${files[@]}"; do
    if ! out="$("$tool" --dry-run -Werror --style=file "$f" 2>&1)"; then
        flagged=$((flagged + 1))
        head -n 6 <<<"$out"
    fi
done
echo "format_check: ${#files[@]} files checked, $flagged not formatted"
[ "$flagged" -eq 0 ]
