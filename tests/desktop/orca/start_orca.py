"""Starts Orca as its own launcher does, with its arguments, but for two checks that do not fit a
test on a private display and bus:
- Orca refuses to start while another Orca of the same user runs, even one that reads another
  display and bus (a test run beside this one);
- Orca kills itself when a step of its start or end takes longer than 10 s, which a busy machine
  can take; the test's own deadlines watch Orca instead.

Usage: start_orca.py ORCA_LAUNCHER [ARGUMENT...]"""

import sys

launcher = sys.argv.pop(1)
with open(launcher, encoding="utf-8") as source:
    code = compile(source.read(), launcher, "exec")
# Run under another name: its definitions only, not its start.
namespace = {"__name__": "orca_launcher", "__file__": launcher}
exec(code, namespace)  # noqa: S102 - Debian's own launcher of Orca

from orca import settings  # noqa: E402 - importable once the launcher has set Orca's path

settings.timeoutTime = 0  # Orca's own "no hang checking"
namespace["otherOrcas"] = lambda: []
sys.exit(namespace["main"]())
