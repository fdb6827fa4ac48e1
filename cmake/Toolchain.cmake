if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR CMAKE_CXX_COMPILER_VERSION VERSION_LESS 19)
    message(FATAL_ERROR
        "Tovaria needs Clang 19 or later, not ${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION}: older compilers "
        "miscompile its coroutines. Run ./run, or install clang-19 and use 'cmake --preset release'.")
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_PCH_INSTANTIATE_TEMPLATES ON)

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_DEPEND=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

# The standard library of Debian 12 trips its own deprecation warnings under this compiler.
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -Wno-missing-designated-field-initializers
    -Wno-sign-compare -Wno-range-loop-construct -Wno-deprecated-declarations -gline-tables-only "SHELL:-Xclang -fno-pch-timestamp")
add_compile_definitions(GLM_FORCE_CTOR_INIT GLM_FORCE_LEFT_HANDED GLM_ENABLE_EXPERIMENTAL _GLIBCXX_ASSERTIONS)
add_link_options(-fuse-ld=mold)

# Engine and backend are where the time goes; the game's many small files build much faster with less optimisation.
option(TOVARIA_SANITIZE "Check addresses and undefined behaviour" OFF)
if(TOVARIA_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
    set(TOVARIA_HOT_CODE -O1)
    set(TOVARIA_COLD_CODE -O0)
else()
    set(TOVARIA_HOT_CODE -O2)
    set(TOVARIA_COLD_CODE -O1)
endif()

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
