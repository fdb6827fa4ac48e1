# The .cpp files below the given folders.
function(tovaria_sources result)
    list(TRANSFORM ARGN APPEND /*.cpp OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# A library of everything below the given folders, or below the current one.
function(tovaria_library name)
    set(folders ${ARGN})
    if(NOT folders)
        set(folders ${CMAKE_CURRENT_SOURCE_DIR})
    endif()
    tovaria_sources(sources ${folders})
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_compile_options(${name} PRIVATE ${TOVARIA_HOT_CODE})
endfunction()

# Links libraries by their pkg-config names.
function(tovaria_use_packages target visibility)
    foreach(package ${ARGN})
        if(NOT TARGET PkgConfig::${package})
            pkg_check_modules(${package} REQUIRED QUIET IMPORTED_TARGET GLOBAL ${package})
        endif()
        target_link_libraries(${target} ${visibility} PkgConfig::${package})
    endforeach()
endfunction()

# The program <area>_tests, whose tests carry the area as their label unless given another.
function(tovaria_tests area)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "LABEL" "FOLDERS;LINK")
    if(NOT arg_LABEL)
        set(arg_LABEL ${area})
    endif()
    tovaria_sources(sources ${arg_FOLDERS})
    if(NOT sources)
        return()
    endif()
    add_executable(${area}_tests ${sources})
    target_link_libraries(${area}_tests PRIVATE test_main ${arg_LINK})
    gtest_discover_tests(${area}_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
        PROPERTIES LABELS ${arg_LABEL} TIMEOUT 600)
endfunction()
