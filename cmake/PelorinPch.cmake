# Precompiled headers: the Qt, standard library and test framework headers every source parses
# again otherwise, which costs most of a cold build. Each kind is compiled once, by an owner
# target, and every target of that kind reuses it (all build with the same flags: -fPIC from Qt,
# the same warnings and, in the sanitizer build, the same instrumentation). The headers in
# cmake/pch/ hold system headers only, so the layer rule stays whole.

set(PELORIN_PCH_DIR ${CMAKE_SOURCE_DIR}/cmake/pch)

# ccache caches objects built on a precompiled header only with these sloppiness settings; clang
# must also leave the headers' times out of the precompiled header, or no object would hit.
if(CCACHE_PROGRAM)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        ${CCACHE_PROGRAM})
endif()

# pelorin_pch_owner(<kind> <Qt and other link targets>): a library of no code that compiles the
# precompiled header cmake/pch/<kind>.h, named pelorin_pch_<kind>.
function(pelorin_pch_owner kind)
    string(TOLOWER ${kind} name)
    set(target pelorin_pch_${name})
    set(source ${CMAKE_BINARY_DIR}/pch/${name}.cpp)
    if(NOT EXISTS ${source})
        file(WRITE ${source} "// Only the precompiled header is built here.\n")
    endif()
    add_library(${target} STATIC ${source})
    set_target_properties(${target} PROPERTIES AUTOMOC OFF)
    target_link_libraries(${target} PRIVATE ${ARGN})
    target_precompile_headers(${target} PRIVATE ${PELORIN_PCH_DIR}/${kind}.h)
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        target_compile_options(${target} PRIVATE -Xclang -fno-pch-timestamp)
    endif()
endfunction()

# pelorin_use_pch(<target> <kind>): the target's sources start from the precompiled <kind> header.
function(pelorin_use_pch target kind)
    string(TOLOWER ${kind} name)
    target_precompile_headers(${target} REUSE_FROM pelorin_pch_${name})
endfunction()

# The kind of precompiled header for a layer that reaches Qt Core (1), Qt Gui (2) or the widgets (3).
set(PELORIN_PCH_LEVELS None Core Gui Widgets)
pelorin_pch_owner(Core Qt6::Core)
pelorin_pch_owner(Gui Qt6::Gui)
pelorin_pch_owner(Widgets Qt6::Widgets Qt6::PrintSupport)
