#!/usr/bin/env bash
# Checks that the tracked C++ sources follow .clang-format, changing nothing: prints each file
# clang-format would change and a count, and exits 1 if there is any, 0 when all are formatted, 2
# when it cannot check (no clang-format, not a git checkout, a file it cannot read).
#
#   scripts/format_check.sh [FILE...]   the given files, or every tracked *.cpp and *.h
#   scripts/format_check.sh --fix       formats every tracked *.cpp and *.h in place
#
# CLANG_FORMAT names the program (default: clang-format). The style is written for clang-format 14
# (Debian 12's), which CI runs; other versions lay some code out differently. NEON_JOBS caps the
# parallel runs.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

tool="${CLANG_FORMAT:-clang-format}"
if ! command -v "$tool" >/dev/null 2>&1; then
    echo "format_check: $tool is not installed (scripts/setup.sh installs it)" >&2
    exit 2
fi
jobs="${NEON_JOBS:-$(nproc 2>/dev/null || echo 4)}"

fix=0
if [ "${1:-}" = "--fix" ]; then
    fix=1
    shift
fi

files=()
if [ $# -gt 0 ]; then
    files=("$@")
else
    if ! listed="$(git ls-files -- '*.cpp' '*.h')"; then
        echo "format_check: cannot list the tracked files (not a git checkout?)" >&2
        exit 2
    fi
    mapfile -t files <<<"$listed"
    if [ -z "$listed" ]; then
        echo "format_check: no tracked C++ files found" >&2
        exit 2
    fi
fi

if [ "$fix" -eq 1 ]; then
    printf '%s\0' "${files[@]}" | xargs -0 -P "$jobs" -n 40 "$tool" -i --style=file
    echo "format_check: ${#files[@]} files formatted"
    exit 0
fi

# One line per file, written whole so that parallel runs do not mix: "changes FILE" where the file
# would change, "fails FILE: WHY" where clang-format could not check it.
report="$(printf '%s\0' "${files[@]}" | xargs -0 -P "$jobs" -n 1 sh -c '
    out="$("$0" --dry-run -Werror --ferror-limit=1 --style=file "$1" 2>&1)" && exit 0
    case "$out" in
        *"code should be clang-formatted"*) echo "changes $1" ;;
        *) echo "fails $1: $(printf "%s\n" "$out" | head -n 1)" ;;
    esac' "$tool" || true)"
failed="$(grep '^fails ' <<<"$report" | sed 's/^fails //' | LC_ALL=C sort || true)"
flagged="$(grep '^changes ' <<<"$report" | sed 's/^changes //' | LC_ALL=C sort || true)"
if [ -n "$failed" ]; then
    echo "format_check: $tool could not check:" >&2
    sed 's/^/  /' <<<"$failed" >&2
    exit 2
fi
count=0
if [ -n "$flagged" ]; then
    count="$(wc -l <<<"$flagged")"
    sed 's/^/format_check: not formatted: /' <<<"$flagged"
fi
echo "format_check: ${#files[@]} files checked, $count not formatted"
if [ "$count" -gt 0 ]; then
    echo "format_check: scripts/format_check.sh --fix formats them (clang-format -i --style=file)"
    exit 1
fi
