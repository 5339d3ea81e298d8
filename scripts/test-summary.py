#!/usr/bin/env python3
"""The table that ends scripts/test.sh, and its verdict.

Reads "PRESET BUILD TEST_STATUS" lines on standard input (BUILD is built or failed, TEST_STATUS
ctest's exit status, or - where no test ran), the stage times (name, start, length in seconds)
and each preset's JUnit report from ctest. Prints each preset's build, its tests passed, failed
and skipped, and its build and test times; exits 1 naming what failed, or 0.
"""
import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path


def stage_lengths(path):
    lengths = {}
    for line in Path(path).read_text().splitlines():
        parts = line.split()
        if len(parts) == 3:
            lengths[parts[0]] = int(parts[2])
    return lengths


def test_counts(report):
    """Passed, failed and skipped tests, and the names of the failed ones."""
    if not report.exists():
        return None
    passed, failed, skipped = 0, [], 0
    for case in ElementTree.parse(report).getroot().iter("testcase"):
        status = case.get("status", "")
        if case.find("failure") is not None or case.find("error") is not None or status == "fail":
            failed.append(case.get("name"))
        elif case.find("skipped") is not None or status in ("notrun", "disabled"):
            skipped += 1
        else:
            passed += 1
    return passed, failed, skipped


def minutes(seconds):
    return "-" if seconds is None else f"{seconds // 60}:{seconds % 60:02d}"


def main():
    lengths = stage_lengths(sys.argv[1])
    logs = Path(sys.argv[2])
    total = int(sys.argv[3])
    rows, faults = [], []
    for line in sys.stdin.read().splitlines():
        preset, build, status = line.split()
        counts = test_counts(logs / f"{preset}.junit.xml") if build == "built" else None
        if build != "built":
            faults.append(f"{preset}: the build failed (build/logs/{preset}.build.log)")
        elif counts is None:
            faults.append(f"{preset}: no test report (ctest's status {status})")
        else:
            for name in counts[1]:
                faults.append(f"{preset}: {name}")
            if status != "0" and not counts[1]:
                faults.append(f"{preset}: ctest's status {status}")
        passed, failed, skipped = ("-", "-", "-") if counts is None else (
            counts[0], len(counts[1]), counts[2])
        rows.append((preset, build, passed, failed, skipped,
                     minutes(lengths.get(f"build:{preset}")), minutes(lengths.get(f"test:{preset}"))))

    header = ("preset", "build", "passed", "failed", "skipped", "build m:s", "tests m:s")
    widths = [max(len(str(row[i])) for row in rows + [header]) for i in range(len(header))]
    print("\n== the test command ==")
    for row in [header] + rows:
        print("  ".join(str(cell).rjust(width) if i > 1 else str(cell).ljust(width)
                        for i, (cell, width) in enumerate(zip(row, widths))))
    for name in ("apt", "wait-for-qt-windows"):
        if name in lengths:
            print(f"{name}: {minutes(lengths[name])}")
    print(f"total: {minutes(total)}")
    if faults:
        print("\nFAILED:")
        for fault in faults:
            print(f"  {fault}")
        return 1
    print("\nall passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
