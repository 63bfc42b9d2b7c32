#!/usr/bin/env bash
# Runs scripts/fuzz in a folder of its own over stand-in fuzz programs: one that ends
# cleanly, one whose log is cut before any figure, and one that crashes with a sanitizer
# report. The summary must give every target its line, name both findings and exit 1.
set -euo pipefail
FUZZ=$1
WORK_DIR=$2

fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$WORK_DIR" && mkdir -p "$WORK_DIR/scripts" "$WORK_DIR/fuzzers" "$WORK_DIR/seeds"
cp "$FUZZ" "$WORK_DIR/scripts/fuzz"
: > "$WORK_DIR/seeds/seed"

# stand_in NAME BODY: a fuzz program that runs BODY with $prefix set to its
# -artifact_prefix, beside its manifest.
stand_in() {
    cat > "$WORK_DIR/fuzzers/$1" <<PROGRAM
#!/usr/bin/env bash
for option in "\$@"; do
    case \$option in -artifact_prefix=*) prefix=\${option#-artifact_prefix=} ;; esac
done
$2
PROGRAM
    chmod +x "$WORK_DIR/fuzzers/$1"
    printf 'corpus=%s\ndict=\n' "$WORK_DIR/seeds" > "$WORK_DIR/fuzzers/$1.target"
}
stand_in fuzz_clean 'echo "#2 INITED cov: 10 ft: 12"; echo "#900 DONE cov: 41 ft: 57"
echo "stat::number_of_executed_units: 900"'
stand_in fuzz_cut 'echo "INFO: Seed: 1"; exit 77'
stand_in fuzz_crash 'echo "#5 NEW cov: 3 ft: 4"; echo "==9==ERROR: AddressSanitizer: heap-buffer-overflow"
: > "${prefix}crash-1"; exit 1'

status=0
summary=$(cd "$WORK_DIR" && KADRO_FUZZERS=fuzzers scripts/fuzz 1 clean cut crash 2>&1) || status=$?
[ "$status" = 1 ] || fail "exit status $status, not 1:
$summary"
line() { grep -E "^$1 " <<<"$summary" || fail "no line for $1:
$summary"; }
line fuzz_clean | grep -Eq '^fuzz_clean +900 +41 +57 +-$' || fail "clean target: $(line fuzz_clean)"
line fuzz_cut | grep -Eq '^fuzz_cut +\? +\? +\? +exit status 77; input in ' || fail "cut log: $(line fuzz_cut)"
line fuzz_crash | grep -q 'ERROR: AddressSanitizer: heap-buffer-overflow; input in ' ||
    fail "crash: $(line fuzz_crash)"
echo "fuzz summary: every target has its line and both findings are named"
