# Every outside library comes from a Debian package (scripts/install-deps.sh).
find_package(PkgConfig REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
find_package(Threads REQUIRED)

# tweeny is header-only and ships no CMake package on Debian.
find_path(TWEENY_INCLUDE_DIR tweeny/tweeny.h REQUIRED)
add_library(tweeny INTERFACE)
target_include_directories(tweeny SYSTEM INTERFACE ${TWEENY_INCLUDE_DIR})

if(KORVANE_TESTS)
  find_package(GTest REQUIRED)
endif()
if(KORVANE_BENCH)
  find_package(benchmark REQUIRED)
endif()

# Window, drawing, text and sound (mixed by engine/audio on SDL's own output).
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
# PNGs in the one layout the atlas packer writes are inflated with it (engine/render/png_reader).
pkg_check_modules(DEFLATE REQUIRED IMPORTED_TARGET libdeflate)
# Large pages are inflated a strip of rows at a time with zlib's streaming inflate.
find_package(ZLIB REQUIRED)
# PNGs of other kinds (palette, grey, interlaced...) are decoded with libpng, which FreeType
# loads anyway.
find_package(PNG REQUIRED)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
