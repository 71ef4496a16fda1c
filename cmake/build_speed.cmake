# How long a whole build takes; nothing here changes what is built, checked or run.

# Each target compiles its sources in batches of sixteen, one compiler run a batch: the
# headers are read once a batch, which halves a whole build. Names at file scope, in
# anonymous namespaces too, therefore stay unique within a target. OFF builds file by file.
option(KORVANE_UNITY_BUILD "Compile each target's sources in batches" ON)
if(KORVANE_UNITY_BUILD)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE 16)
endif()

# lld (Debian: lld) links in a fraction of the default linker's time. Not in Release: its
# link-time optimisation needs GCC's linker plugin, which lld has not.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld KORVANE_HAVE_LLD)
if(KORVANE_HAVE_LLD)
  add_link_options($<$<NOT:$<CONFIG:Release>>:-fuse-ld=lld>)
endif()

# Debug info of files and lines only: a fifth less compiling, and stack traces, the
# sanitizers' too, still name their lines. CI builds this way.
option(KORVANE_LINE_TABLES_ONLY "Debug info of files and lines only (-g1)" OFF)
if(KORVANE_LINE_TABLES_ONLY)
  add_compile_options(-g1)
endif()
