# Sourced by the recording tests after they set `here`: strict mode, a scratch folder `dir` that
# goes on exit (a test that starts more redefines `cleanup`), `fail` and `need`.
set -eu
dir=$(mktemp -d)
cleanup() { rm -rf "$dir"; }
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
need() { command -v "$1" >/dev/null || fail "$1 is missing: scripts/install-deps installs it"; }
