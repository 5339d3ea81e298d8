#!/usr/bin/env bash
# The source folders are floors, each including only from the floors below it:
#   app/  >  calculators/  >  plots/  >  documents/  >  widgets/  >  designs/  >  numbers/
# and the number core (numbers/, the calculators' arithmetic beside their windows, and the plots'
# figures, ticks, points and CSV) includes no Qt; no files use one another in a circle. Prints
# every include that breaks this and fails when there is one.
#
# Usage: floors_test.sh SOURCE_ROOT
set -uo pipefail
cd "$1" || exit 1

broken=0
# forbid FOLDER_OR_FILES... -- PATTERN WHY
forbid() {
    local files=() pattern why
    while [ "$1" != "--" ]; do
        files+=("$1")
        shift
    done
    pattern=$2
    why=$3
    local found
    # .ui files name their custom widgets' headers in <header> elements.
    found=$(grep -HnE "(^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]|<header>)($pattern)" \
        -r --include='*.h' --include='*.cpp' --include='*.ui' "${files[@]}" 2>/dev/null)
    if [ -n "$found" ]; then
        echo "$why:"
        echo "$found"
        broken=1
    fi
}

forbid numbers -- 'Q|app/|calculators/|plots/|documents/|widgets/|designs/' "numbers/ is the Qt-free core"
forbid plots -- 'app/|calculators/' "plots/ draws the calculators' figures, below their windows"
forbid documents -- 'app/|calculators/|plots/' "documents/ is the window side of a design, below the windows"
forbid widgets -- 'app/|calculators/|plots/|documents/' "widgets/ is what windows are made of, below them"
forbid designs -- 'app/|calculators/|plots/|documents/|widgets/' "designs/ is the file format, below the windows"
forbid calculators -- 'app/' "calculators/ lies below the application"
arithmetic=$(find calculators -maxdepth 1 \( -name '*.h' -o -name '*.cpp' \) ! -name 'unit*')
# shellcheck disable=SC2086
forbid $arithmetic -- 'Q' "the calculators' arithmetic belongs to the Qt-free core"
plot_data="plots/figure.h plots/axis_ticks.h plots/axis_ticks.cpp plots/sampling.h plots/sampling.cpp
           plots/plot_csv.h plots/plot_csv.cpp"
# shellcheck disable=SC2086
forbid $plot_data -- 'Q' "the plots' figures, ticks, points and CSV belong to the Qt-free core"

# No circle of files that use one another, within a floor too: a file (its header and its source
# together) never depends on itself through the files it includes.
circle=$(python3 - <<'PYTHON'
import pathlib, re, sys
include = re.compile(r'^\s*#\s*include\s*"([^"]+)\.h"', re.M)
uses = {}
headers = {}
for path in pathlib.Path('.').glob('*/**/*'):
    if path.suffix in ('.h', '.cpp') and path.parts[0] in (
            'app', 'calculators', 'plots', 'documents', 'widgets', 'designs', 'numbers'):
        unit = str(path.with_suffix(''))
        included = set(include.findall(path.read_text(encoding='utf-8'))) - {unit}
        uses.setdefault(unit, set()).update(included)
        if path.suffix == '.h':
            headers[unit] = included
# A source that reaches its own header through the one header that includes it (extended.h
# choosing its backend's header) uses nothing of that header's file.
for unit, used in uses.items():
    used -= {u for u in used if unit in headers.get(u, ()) and u not in headers.get(unit, ())}
state = {}
def visit(unit, trail):
    state[unit] = 'open'
    for used in sorted(uses.get(unit, ())):
        if state.get(used) == 'open':
            print(' -> '.join(trail[trail.index(used):] + [used]))
            sys.exit(0)
        if used not in state:
            visit(used, trail + [used])
    state[unit] = 'done'
for unit in sorted(uses):
    if unit not in state:
        visit(unit, [unit])
PYTHON
)
if [ -n "$circle" ]; then
    echo "files that use one another in a circle:"
    echo "$circle"
    broken=1
fi

[ "$broken" -eq 0 ] && echo "passed: every folder includes only from the floors below it, and no files use one another in a circle"
exit "$broken"
