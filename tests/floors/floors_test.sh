#!/usr/bin/env bash
# The source folders are floors, each including only from the floors below it:
#   app/  >  calculators/  >  plots/  >  widgets/  >  designs/  >  numbers/
# and the number core (numbers/, the calculators' arithmetic beside their windows, and the plots'
# figures, ticks, points and CSV) includes no Qt. Prints every include that breaks this and fails when there is one.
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

forbid numbers -- 'Q|app/|calculators/|plots/|widgets/|designs/' "numbers/ is the Qt-free core"
forbid plots -- 'app/|calculators/' "plots/ draws the calculators' figures, below their windows"
forbid widgets -- 'app/|calculators/|plots/' "widgets/ is what windows are made of, below them"
forbid designs -- 'app/|calculators/|plots/|widgets/' "designs/ is the file format, below the windows"
forbid calculators -- 'app/' "calculators/ lies below the application"
arithmetic=$(find calculators -maxdepth 1 \( -name '*.h' -o -name '*.cpp' \) ! -name 'unit*')
# shellcheck disable=SC2086
forbid $arithmetic -- 'Q' "the calculators' arithmetic belongs to the Qt-free core"
plot_data="plots/figure.h plots/axis_ticks.h plots/axis_ticks.cpp plots/sampling.h plots/sampling.cpp
           plots/plot_csv.h plots/plot_csv.cpp"
# shellcheck disable=SC2086
forbid $plot_data -- 'Q' "the plots' figures, ticks, points and CSV belong to the Qt-free core"

[ "$broken" -eq 0 ] && echo "passed: every folder includes only from the floors below it"
exit "$broken"
