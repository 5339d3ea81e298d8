#!/bin/sh
# Runs a command as an unprivileged user (nobody), so that permissions bite: the tests run as root
# in CI, and root writes over read-only files and into read-only folders. Run by anyone else, the
# command runs as that user.
#
# Usage: as_unprivileged_user.sh COMMAND [ARGUMENTS...]
set -eu
if [ "$(id -u)" -ne 0 ]; then
    exec "$@"
fi
# The user's own home and runtime folders are not nobody's.
HOME=/tmp
export HOME
unset XDG_RUNTIME_DIR
exec setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"
