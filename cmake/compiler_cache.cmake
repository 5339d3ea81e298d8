# Every preset, cross builds included, compiles through ccache when the machine has it. The cache
# lives outside the clone, beside the Qt for Windows cache, so that a fresh clone on the same
# machine reuses what an earlier clone compiled:
# - base_dir is the clone, so that the paths ccache hashes are relative to it;
# - the folder a file is compiled in is not hashed: the debug information then names the first
#   clone's build folder, which no debugger of a later clone looks at (its paths are relative);
# - precompiled headers are reused only with pch_defines and time_macros allowed, and GCC's
#   -fpch-preprocess (harmless where no header is precompiled) shows ccache which header a
#   compile used.
option(TUNARA_COMPILER_CACHE "Compile through ccache when it is installed" ON)
find_program(TUNARA_CCACHE_PROGRAM ccache)
if(TUNARA_COMPILER_CACHE AND TUNARA_CCACHE_PROGRAM)
    if(DEFINED ENV{TUNARA_CCACHE_DIR})
        set(tunara_ccache_dir "$ENV{TUNARA_CCACHE_DIR}")
    elseif(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
        set(tunara_ccache_dir "$ENV{XDG_CACHE_HOME}/tunara/ccache")
    else()
        set(tunara_ccache_dir "$ENV{HOME}/.cache/tunara/ccache")
    endif()
    set(tunara_ccache_launcher
        ${CMAKE_COMMAND} -E env
        "CCACHE_DIR=${tunara_ccache_dir}"
        "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}"
        CCACHE_NOHASHDIR=1
        "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
        CCACHE_MAXSIZE=12G
        ${TUNARA_CCACHE_PROGRAM})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${tunara_ccache_launcher})
    set(CMAKE_C_COMPILER_LAUNCHER ${tunara_ccache_launcher})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fpch-preprocess>)
    endif()
    message(STATUS "Compiler cache: ${tunara_ccache_dir}")
endif()

# Qt6::Test puts the test's own source and build folders on every compile line of a target that
# uses it (for QFINDTESTDATA, which no test here uses). Absolute paths differ from clone to clone,
# and would keep every file of the window tests out of the cache: called where Qt6::Test has been
# found, this drops the two definitions.
function(tunara_qt_test_without_folders)
    get_target_property(definitions Qt6::Test INTERFACE_COMPILE_DEFINITIONS)
    list(FILTER definitions EXCLUDE REGEX "^QT_TESTCASE_(BUILD|SOURCE)DIR=")
    set_target_properties(Qt6::Test PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${definitions}")
endfunction()
