# Run by CTest: the charset tables in the source (src/platform/charsets/EncodingTables.inc) are, byte for
# byte, what tools/encoding_tables.py writes from the index files in the checkout, the tool run
# as a fresh clone runs it: without arguments, from another folder.
#   cmake -DPYTHON=python3 -DSOURCE=<checkout> -DOUTPUT=<file to write> -P EncodingTablesGenerated.cmake
execute_process(COMMAND "${PYTHON}" "${SOURCE}/tools/encoding_tables.py"
                OUTPUT_FILE "${OUTPUT}" RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "tools/encoding_tables.py failed (${status}):\n${errors}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUTPUT}" "${SOURCE}/src/platform/charsets/EncodingTables.inc"
                RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
    message(FATAL_ERROR "src/platform/charsets/EncodingTables.inc is not what tools/encoding_tables.py writes (${OUTPUT}):\n"
                        "  python3 tools/encoding_tables.py > src/platform/charsets/EncodingTables.inc")
endif()
