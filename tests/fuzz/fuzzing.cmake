# The fuzzing configuration: the Qt-free libraries built with libFuzzer's coverage and the
# address and undefined-behaviour checks, and the harnesses of tests/fuzz; nothing else is built.
#   cmake -S . -B build/fuzz -G Ninja -DSTRATCORR_FUZZ=ON \
#         -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "STRATCORR_FUZZ needs clang: -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++")
endif()

set(fuzz_sanitize_flags -fsanitize=address,undefined,float-divide-by-zero
                        -fno-sanitize-recover=all -fno-omit-frame-pointer)
add_compile_options(-fsanitize=fuzzer-no-link ${fuzz_sanitize_flags})
add_compile_definitions(_GLIBCXX_ASSERTIONS)
add_link_options(${fuzz_sanitize_flags})

# Targets there are only built when a harness links them.
add_subdirectory(src EXCLUDE_FROM_ALL)
add_subdirectory(tools EXCLUDE_FROM_ALL)
add_subdirectory(tests/fuzz)
