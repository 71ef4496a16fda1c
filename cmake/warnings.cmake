# Strict warnings for our own targets; outside headers come in as SYSTEM includes.
add_library(korvane_warnings INTERFACE)
target_compile_options(korvane_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
  -Woverloaded-virtual -Wcast-align -Wunused -Wdouble-promotion
  -Wimplicit-fallthrough -Wformat=2)
# GCC 12 reports -Wrestrict falsely inside std::string inlined at -O2 and -O3 (GCC bug 105329).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(korvane_warnings INTERFACE -Wno-restrict)
endif()
if(KORVANE_WERROR)
  target_compile_options(korvane_warnings INTERFACE -Werror)
endif()

if(KORVANE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  # Not position-independent: UBSan's check records would otherwise take two million
  # relocations at every start, a tenth of a second in each of the many test processes.
  add_link_options(-fsanitize=address,undefined -no-pie)
endif()
