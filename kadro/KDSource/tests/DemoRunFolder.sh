# Sourced by the virtual-display tests, with the test's arguments KADRO DEMOCONTENT
# WORK_DIR: lays out a fresh run folder of the demo content in WORK_DIR (the driver and
# sound libraries beside it) and enters it. SCRIPTS is the project's scripts folder.
KADRO=$1
DEMOCONTENT=$2
WORK_DIR=$3
SCRIPTS=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../../scripts" && pwd)
rm -rf "$WORK_DIR" && mkdir -p "$WORK_DIR" && cd "$WORK_DIR"
cp "$(dirname "$KADRO")"/fxraster.so "$(dirname "$KADRO")"/dsound.so .
"$DEMOCONTENT" > /dev/null
