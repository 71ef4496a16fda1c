# libFuzzer builds (make fuzz): clang, coverage for the fuzzer, AddressSanitizer and UBSan
# on all our code. clang 14 cannot put coverage and UBSan together on some coroutines
# ("Cannot represent a difference across sections"); korvane_fuzz_asan_only() builds those
# files with AddressSanitizer (and coverage) only.
option(KORVANE_FUZZ "Build the libFuzzer harnesses of fuzz/ (clang only)" OFF)

if(KORVANE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "KORVANE_FUZZ needs clang (configure with CXX=clang++-14)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# Sources of a target, relative to the top folder, that get no UBSan in fuzzing builds.
function(korvane_fuzz_asan_only target)
  if(NOT KORVANE_FUZZ)
    return()
  endif()
  list(TRANSFORM ARGN PREPEND ${PROJECT_SOURCE_DIR}/)
  set_source_files_properties(${ARGN} TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS -fno-sanitize=undefined)
endfunction()
