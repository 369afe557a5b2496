quelda_add_fuzzer(NAME registry_store SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/RegistryStoreFuzzer.cpp LIBS platform)
