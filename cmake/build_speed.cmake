# How long a whole build takes; nothing here changes what is built, checked or run.

# Each target compiles its sources in batches of eight, one compiler run a batch: the
# headers are read once a batch, which halves a whole build. Names at file scope, in
# anonymous namespaces too, therefore stay unique within a target. OFF builds file by file.
option(KORVANE_UNITY_BUILD "Compile each target's sources in batches" ON)
if(KORVANE_UNITY_BUILD)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)
endif()
