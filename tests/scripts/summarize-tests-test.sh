#!/bin/sh
# A long run must end with each failed test and its reason, where a reader finds them:
# runs ctest on a small project of tests that fail in each way a test of ours fails (a
# GoogleTest expectation, a sanitizer's report, a script's last words, a timeout) beside
# ones that pass or skip, and checks what scripts/summarize-tests says of it.
#   summarize-tests-test.sh SOURCE_TREE WORK_FOLDER
set -eu
top=$1
work=$2
rm -rf "$work"
mkdir -p "$work/project"
cat >"$work/project/CMakeLists.txt" <<'PROJECT'
cmake_minimum_required(VERSION 3.18)
project(summary NONE)
enable_testing()
add_test(NAME passes COMMAND sh -c "echo all is well")
add_test(NAME Window.AppearsInTime COMMAND sh -c "echo '[ RUN      ] Window.AppearsInTime'; echo 'Test.cpp:40: Failure'; echo 'Value of: window'; echo 'the program ended: cannot open the display'; echo '[  FAILED  ] Window.AppearsInTime (3 ms)'; exit 1")
add_test(NAME Decoder.Crashes COMMAND sh -c "echo '[ RUN      ] Decoder.Crashes'; echo '==1==ERROR: AddressSanitizer: heap-buffer-overflow on address 0x1'; echo 'READ of size 1'; echo '    #0 0x1 in Read'; echo '    #1 0x2 in main'; exit 1")
add_test(NAME rules COMMAND sh -c "echo checking; echo 'discmenu-aarch64: needs libjpeg.so.8'; exit 1")
add_test(NAME hangs COMMAND sh -c "echo waiting for a window; sleep 30")
set_tests_properties(hangs PROPERTIES TIMEOUT 1)
add_test(NAME skips COMMAND sh -c "echo skipped: no medium; exit 77")
set_tests_properties(skips PROPERTIES SKIP_RETURN_CODE 77)
PROJECT
cmake -S "$work/project" -B "$work/build" >/dev/null
(cd "$work/build" && ctest -j4 >ctest.log 2>&1) || true
status=0
"$top/scripts/summarize-tests" "$work/build" >"$work/summary" || status=$?
failures=0
expect() {
    if ! grep -qF -- "$1" "$work/summary"; then
        echo "the summary does not say: $1"
        failures=1
    fi
}
expect "- Window.AppearsInTime (Failed)"
expect "      Test.cpp:40: Failure"
expect "      the program ended: cannot open the display"
expect "- Decoder.Crashes (Failed)"
expect "      ==1==ERROR: AddressSanitizer: heap-buffer-overflow on address 0x1"
expect "- rules (Failed)"
expect "      discmenu-aarch64: needs libjpeg.so.8"
expect "- hangs (Timeout)"
expect "      waiting for a window"
for quiet in passes skips "[  FAILED  ]" "#1 0x2"; do
    if grep -qF -- "$quiet" "$work/summary"; then
        echo "the summary names what is no reason: $quiet"
        failures=1
    fi
done
[ "$status" -eq 1 ] || { echo "summarize-tests ended with $status for a run with failures"; failures=1; }

# A run in which everything passed ends with the totals.
cat >"$work/project/CMakeLists.txt" <<'PROJECT'
cmake_minimum_required(VERSION 3.18)
project(summary NONE)
enable_testing()
add_test(NAME passes COMMAND sh -c "echo all is well")
PROJECT
cmake -S "$work/project" -B "$work/build" >/dev/null
(cd "$work/build" && ctest >ctest.log 2>&1)
if ! "$top/scripts/summarize-tests" "$work/build" >"$work/summary" || ! grep -q '^100% tests passed' "$work/summary"; then
    echo "a run that passed is not summed up as such:"
    failures=1
fi
[ "$failures" -eq 0 ] || { echo "--- the summary:"; cat "$work/summary"; }
exit "$failures"
