#!/usr/bin/env bash
# Installs the Debian packages of scripts/packages.txt that are missing (as root or via sudo).
#
#   scripts/setup.sh [--dry-run] [--check] [EXTRA_PACKAGE...]
#
#   --dry-run  print the commands it would run, change nothing
#   --check    exit 1 if something is missing, install nothing
#   EXTRA_PACKAGE  also require these (handy to try the install path with a missing package)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
list="$here/packages.txt"
dry_run=0
check_only=0
extra=()
for arg in "$@"; do
    case "$arg" in
        --dry-run) dry_run=1 ;;
        --check) check_only=1 ;;
        -h | --help)
            awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "${BASH_SOURCE[0]}"
            exit 0
            ;;
        -*)
            echo "setup: unknown option $arg" >&2
            exit 2
            ;;
        *) extra+=("$arg") ;;
    esac
done

mapfile -t wanted < <(sed -e 's/#.*//' -e 's/[[:space:]]//g' "$list" | grep -v '^$')
wanted+=("${extra[@]}")

if ! command -v dpkg >/dev/null 2>&1; then
    echo "setup: this is not a Debian system (no dpkg); make sure these are installed: ${wanted[*]}" >&2
    exit 0
fi

# "dpkg -s" also succeeds for packages removed with their configuration kept, so the status
# line must say "install ok installed".
is_installed() {
    dpkg -s "$1" 2>/dev/null | grep -q '^Status: install ok installed$'
}

missing=()
for package in "${wanted[@]}"; do
    is_installed "$package" || missing+=("$package")
done

if [ "${#missing[@]}" -eq 0 ]; then
    echo "setup: all ${#wanted[@]} packages are installed"
    exit 0
fi
echo "setup: missing packages: ${missing[*]}"
if [ "$check_only" -eq 1 ]; then
    exit 1
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
        as_root=(sudo)
    elif [ "$dry_run" -eq 0 ]; then
        echo "setup: installing needs root; run as root or install sudo, or install by hand: ${missing[*]}" >&2
        exit 1
    fi
fi

run() {
    if [ "$dry_run" -eq 1 ]; then
        echo "would run: $*"
    else
        echo "+ $*"
        "$@" </dev/null
    fi
}

# The package lists are refreshed once, and only because something has to be installed.
run "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
run "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"

if [ "$dry_run" -eq 0 ]; then
    still_missing=()
    for package in "${missing[@]}"; do
        is_installed "$package" || still_missing+=("$package")
    done
    if [ "${#still_missing[@]}" -gt 0 ]; then
        echo "setup: could not install: ${still_missing[*]}" >&2
        exit 1
    fi
fi
