#!/usr/bin/env bash
# Renders the manual pages as man shows them, and fails on any warning of groff or man. The
# English page must also render in the plain C locale (ASCII), where Cyrillic cannot be shown;
# lintian checks only the UTF-8 rendering.
# Usage: manual_page_test.sh ENGLISH_PAGE RUSSIAN_PAGE
set -euo pipefail
english=$1 russian=$2

failed=0
while read -r page locale; do
    errors=$(env -i PATH="$PATH" LANG="$locale" MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
    if [ -n "$errors" ]; then
        echo "$page in $locale:"
        echo "$errors"
        failed=1
    fi
done <<EOF_CASES
$english C
$english C.UTF-8
$russian C.UTF-8
EOF_CASES
exit $failed
