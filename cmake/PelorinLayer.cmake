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
    # Eight sources compile as one, which builds the layer in a fraction of the time (much of a
    # source's compile is the Qt headers and templates it shares with the others). What a source
    # keeps to itself (its unnamed namespace, its statics) must be named apart from the rest of
    # its layer; a namespace it opens file-wide reaches the sources compiled after it.
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    # The layer's sources start from the precompiled Qt headers of the highest Qt module it reaches:
    # Core, Gui or Widgets (set on the target for the layers above).
    set(level 0)
    foreach(link ${L_LINKS})
        set(linkLevel 0)
        if(link STREQUAL "Qt6::Core")
            set(linkLevel 1)
        elseif(link STREQUAL "Qt6::Gui")
            set(linkLevel 2)
        elseif(link MATCHES "^Qt6::")
            set(linkLevel 3)
        elseif(TARGET ${link})
            get_target_property(linkLevel ${link} PELORIN_QT_LEVEL)
            if(NOT linkLevel)
                set(linkLevel 0)
            endif()
        endif()
        if(linkLevel GREATER level)
            set(level ${linkLevel})
        endif()
    endforeach()
    set_target_properties(${target} PROPERTIES PELORIN_QT_LEVEL ${level})
    if(level GREATER 0)
        list(GET PELORIN_PCH_LEVELS ${level} kind)
        pelorin_use_pch(${target} ${kind})
    endif()
endfunction()
