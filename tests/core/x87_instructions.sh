#!/usr/bin/env bash
# Usage: x87_instructions.sh OBJDUMP LIBRARY none|some
# Disassembles LIBRARY and checks whether it holds x87 instructions. Every x87 mnemonic begins
# with "f" (fld, fstp, fmul, fadd, fdiv, fsqrt, fild, fistp, fucomi, fxch, fldcw, fnstcw, ...); no
# SSE or AVX mnemonic does, so the pattern looks only at the mnemonic column. fxsave and fxrstor
# save state and compute nothing.
set -euo pipefail
objdump=$1 library=$2 expected=$3
found=$("$objdump" -d --no-show-raw-insn "$library" |
    grep -E $'^ *[0-9a-f]+:\t+f[a-z0-9]*( |$)' | grep -vE $'\t(fxsave|fxrstor)' || true)
count=$(printf '%s' "$found" | grep -c . || true)
if [[ $expected == none && $count -ne 0 ]]; then
    echo "$library holds $count x87 instructions, for example:"
    printf '%s\n' "$found" | head -n 10
    exit 1
fi
if [[ $expected == some && $count -eq 0 ]]; then
    echo "$library holds no x87 instruction: the pattern finds nothing"
    exit 1
fi
echo "$library: $count x87 instructions"
