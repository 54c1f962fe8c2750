#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Usage: tests/style/shellcheck.sh SOURCE-DIR
# Runs shellcheck on every shell script of the project. A shell script is a
# file whose first line starts a shell (#! ... sh, bash, dash) or, for one
# that is sourced and not run, that declares its shell to shellcheck (a
# "shellcheck shell=..." directive in its first lines); so a new script is
# covered as soon as it is added to git.
set -euo pipefail
cd "$1"

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t candidates < <(git ls-files)
else
    mapfile -t candidates < <(find . -path ./build -prune -o -type f -print)
fi
scripts=()
for file in "${candidates[@]}"; do
    [[ -f $file ]] || continue
    if head -n 1 -- "$file" | grep -qE '^#!.*[/ ](ba|da)?sh([[:space:]]|$)' \
        || head -n 5 -- "$file" | grep -qE '^# shellcheck shell='; then
        scripts+=("$file")
    fi
done
((${#scripts[@]})) || { echo "no shell scripts found" >&2; exit 1; }
echo "checking ${#scripts[@]} scripts"
shellcheck -- "${scripts[@]}"
