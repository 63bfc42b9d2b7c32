#!/usr/bin/env bash
# Runs democontent in an empty folder, then a check of what it wrote, in that folder.
set -euo pipefail
DEMOCONTENT=$1
CHECK=$2
WORK_DIR=$3
rm -rf "$WORK_DIR" && mkdir -p "$WORK_DIR"
cd "$WORK_DIR"
"$DEMOCONTENT" > /dev/null || { echo "FAIL: democontent ended with $?" >&2; exit 1; }
"$CHECK"
