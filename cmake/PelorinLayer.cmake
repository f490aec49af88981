# Each folder of src/ is a layer: a static library whose headers are reachable as "folder/File.h"
# only from itself and from the layers that link it. A layer's include root holds nothing but a
# link to its own folder, so including a higher layer's header fails to compile.

set(PELORIN_LAYER_ROOTS ${CMAKE_BINARY_DIR}/layers)

# pelorin_layer(<target> FOLDER <folder under src> [SOURCES files...] [OWN_HEADERS_ONLY]
#               LINKS <targets and Qt modules>)
# Without SOURCES the layer takes every .cpp and .h of its folder (not of subfolders).
# OWN_HEADERS_ONLY links only the layer's listed headers into its include root instead of the
# whole folder: a widget-free layer that shares its folder with a widget layer then cannot
# include the widget layer's headers either.
function(pelorin_layer target)
    cmake_parse_arguments(L "OWN_HEADERS_ONLY" "FOLDER" "SOURCES;LINKS" ${ARGN})
    set(root ${PELORIN_LAYER_ROOTS}/${target})
    set(link ${root}/${L_FOLDER})
    get_filename_component(linkParent ${link} DIRECTORY)
    file(MAKE_DIRECTORY ${linkParent})
    if(L_OWN_HEADERS_ONLY)
        # A folder of links, one a header, made afresh so a header that left the layer goes too.
        if(IS_SYMLINK ${link})
            file(REMOVE ${link})
        endif()
        file(MAKE_DIRECTORY ${link})
        file(GLOB oldLinks ${link}/*)
        foreach(old ${oldLinks})
            if(IS_SYMLINK ${old})
                file(REMOVE ${old})
            endif()
        endforeach()
        foreach(source ${L_SOURCES})
            if(source MATCHES "\\.h$")
                get_filename_component(name ${source} NAME)
                file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${L_FOLDER}/${name} ${link}/${name} SYMBOLIC)
            endif()
        endforeach()
    elseif(NOT EXISTS ${link})
        file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${L_FOLDER} ${link} SYMBOLIC)
    endif()
    if(NOT L_SOURCES)
        file(GLOB L_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    endif()
    add_library(${target} STATIC ${L_SOURCES})
    target_include_directories(${target} PUBLIC ${root})
    target_link_libraries(${target} PUBLIC ${L_LINKS})
    target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()
