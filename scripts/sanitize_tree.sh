# Sourced by test.sh and fuzz.sh: the sanitizer tree, built once for its
# tests and the fuzz targets. clang builds it (libFuzzer needs clang) in
# Debug under AddressSanitizer + UndefinedBehaviorSanitizer, the product
# and the fuzz targets at -O1, the test code at -O0 (tests/CMakeLists.txt),
# with line tables, all a sanitizer report needs. A tree configured with
# another compiler starts again: CMake keeps a tree's compiler.
sanitize_dir=build/sanitize
sanitize_options=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug
  -DKIV_SANITIZE=ON -DKIV_FUZZ=ON -DKIV_BUILD_BENCH=OFF
  "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" "-DCMAKE_C_FLAGS_DEBUG=-O1 -g1")
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
