quelda_add_fuzzer(NAME picture_cache SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/PictureCacheFuzzer.cpp LIBS platform)
