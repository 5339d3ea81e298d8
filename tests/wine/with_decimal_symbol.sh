#!/bin/sh
# Runs a Windows program under wine in the given prefix, whose regional settings get the given
# decimal symbol, as a Windows user may set one. Wine derives the regional settings from the Unix
# locale (LC_ALL) and keeps a user's symbol while that locale stays, so the symbol is set under the
# locale the program then runs in.
# Usage: with_decimal_symbol.sh PREFIX SYMBOL PROGRAM.exe [ARGUMENT...]
set -eu
prefix=$1
symbol=$2
shift 2
wine=/usr/lib/wine/wine64
export WINEPREFIX="$prefix" WINEDEBUG=-all,+debugstr  # as for the other window tests

# regedit reads a UTF-16 file with its byte order mark; the symbol need not be in any code page.
settings="$prefix.reg"
{
    printf '\377\376'
    printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Control Panel\\International]\r\n"sDecimal"="%s"\r\n' "$symbol" |
        iconv -f UTF-8 -t UTF-16LE
} >"$settings"
"$wine" regedit /S "$settings"
exec "$wine" "$@"
