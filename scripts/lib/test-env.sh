# Sourced by scripts/test and scripts/test-under-load (with $top set): the
# environment the suite runs in, its builds and the sanitizer runs.
# The functions chain their steps with && (callers may run them where
# errexit does not apply).

export QT_QPA_PLATFORM=offscreen
# Nothing a test starts may contact the real update server.
export LUMIVARK_UPDATE_URL=
# Nor DNS-SD: set, even empty, the RDMnet code makes no DNS-SD call.
export LUMIVARK_RDMNET_BROKER=
# Test builds skip debug info: it roughly doubles the compile time of the
# Qt-heavy test programs, and sanitizer reports still name file and line
# through the symbolizer.
# LV_TEST_BUILD_FLAGS replaces the optimisation (e.g.
# "-DCMAKE_BUILD_TYPE=RelWithDebInfo", the run command's type). Warnings
# are errors in every test build.
# The test programs' own sources build at -Og: it gives gcc's
# -Wmaybe-uninitialized and costs less than -O1 on the large test tables.
# -Og runs no value range pass: the test sources get no -Warray-bounds or
# -Wstringop-* (-ftree-vrp does not add it to -Og; -O1 -ftree-vrp would, at
# a fifth to a quarter more compile time of the test sources). The
# program's own code gets those warnings as errors in the run command's
# -O2 build (scripts/check-run, LV_RUN_WERROR).
export LV_BUILD_TYPE_FLAGS="${LV_TEST_BUILD_FLAGS:--DCMAKE_BUILD_TYPE= -DCMAKE_CXX_FLAGS=-O1 -DLV_TEST_CODE_FLAGS=-Og} -DLV_WERROR=ON -DLV_BUILD_TESTS=ON"
# Parallel compile and test jobs (LV_JOBS=3 on a shared machine).
export LV_JOBS=${LV_JOBS:-$(nproc)}
jobs=$LV_JOBS

# The thread stress tests and the main window polling end to end.
lv_tsan_labels="stress|net|netgui"
# The widget-free tests, run sanitized in the fuzz tree; the widget tests
# are the rest of the AddressSanitizer suite.
lv_asan_core_labels="core|net|stress"
lv_asan_gui_labels="gui|netgui"

lv_asan_env=(ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
  "LSAN_OPTIONS=suppressions=$top/tests/sanitizer/lsan.supp:print_suppressions=0"
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1)

lv_build_plain() {
  "$top/scripts/build" build-test
}

# lv_build_asan: the gcc AddressSanitizer + UndefinedBehaviorSanitizer
# tree (LV_TARGETS narrows it, as for every scripts/build tree).
lv_build_asan() {
  "$top/scripts/build" build-asan -DLV_SANITIZE=ON
}

# The clang tree with libFuzzer's hooks and ASan + UBSan on the project's
# code (cmake/LumivarkOptions.cmake). scripts/fuzz builds its fuzzer there
# and the sanitized widget-free tests share its libraries, so they cost
# only their own programs. -O1 with line tables, as libFuzzer's own guide
# builds; the test programs' own sources at -O0 (fastest to compile, and
# nothing of them is optimised away before the sanitizer sees it).
lv_configure_fuzz() {
  CC=clang CXX=clang++ cmake -S "$top" -B "$top/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE= \
    "-DCMAKE_CXX_FLAGS=-O1 -gline-tables-only" -DLV_TEST_CODE_FLAGS=-O0 \
    -DLV_FUZZ=ON -DLV_BUILD_GUI=OFF -DLV_WERROR=ON -DLV_BUILD_TESTS=ON >/dev/null
}

# lv_build_asan_core: the widget-free test programs in the fuzz tree.
lv_build_asan_core() {
  lv_configure_fuzz &&
  cmake --build "$top/build-fuzz" -j "$jobs" --target lv_tests_core lv_tests_net lv_tests_stress
}

lv_build_tsan() {
  CC=clang CXX=clang++ cmake -S "$top" -B "$top/build-tsan" -G Ninja -DCMAKE_BUILD_TYPE= \
    "-DCMAKE_CXX_FLAGS=-O1 -gline-tables-only" -DLV_TSAN=ON -DLV_WERROR=ON -DLV_BUILD_TESTS=ON >/dev/null &&
  cmake --build "$top/build-tsan" -j "$jobs" --target lv_tests_stress lv_tests_net lv_tests_netgui
}

# lv_require_labels DIR LABELS: fails unless every label of the
# alternation LABELS ("a|b") names at least one test of the tree DIR:
# --no-tests=error only fails a call that finds none at all, so a label
# renamed inside an alternation would otherwise drop its tests unnoticed.
lv_require_labels() {
  local dir=$1 label count
  local -a labels
  IFS='|' read -r -a labels <<<"$2"
  for label in "${labels[@]}"; do
    count=$(ctest --test-dir "$dir" --no-tests=error -N -L "^${label}\$" 2>/dev/null | sed -n 's/^Total Tests: *//p') || count=0
    if [ "${count:-0}" -eq 0 ]; then
      echo "no test has the label \"$label\" in $dir" >&2
      return 1
    fi
  done
}

# lv_ctest_plain [ctest options...]
lv_ctest_plain() {
  ctest --test-dir "$top/build-test" --no-tests=error --output-on-failure -j "$jobs" "$@"
}

# lv_ctest_asan [ctest options...]: every test of the AddressSanitizer +
# UndefinedBehaviorSanitizer build.
lv_ctest_asan() {
  env "${lv_asan_env[@]}" ctest --test-dir "$top/build-asan" --no-tests=error --output-on-failure -j "$jobs" "$@"
}

# lv_ctest_asan_core [ctest options...]: the widget-free tests of the fuzz
# tree, sanitized.
lv_ctest_asan_core() {
  lv_require_labels "$top/build-fuzz" "$lv_asan_core_labels" &&
  env "${lv_asan_env[@]}" ctest --test-dir "$top/build-fuzz" --no-tests=error --output-on-failure -j "$jobs" -L "$lv_asan_core_labels" "$@"
}

# lv_ctest_tsan [ctest options...]: the tests that bind UDP 6454 still run
# one at a time (their resource lock); the sweeps that bind nothing run
# beside them.
lv_ctest_tsan() {
  # Qt's own libraries are not instrumented: the suppression file names only
  # their internals (never the project's code), see the file. Functors handed
  # to other threads go through model/discovery/queuedcall.h, which tells the
  # sanitizer about the ordering Qt's event queue gives them.
  lv_require_labels "$top/build-tsan" "$lv_tsan_labels" &&
  TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:ignore_noninstrumented_modules=1:suppressions=$top/tests/sanitizer/tsan.supp \
    ctest --test-dir "$top/build-tsan" --no-tests=error --output-on-failure -j "$jobs" -L "$lv_tsan_labels" "$@"
}
