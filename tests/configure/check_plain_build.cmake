cmake_minimum_required(VERSION 3.25)

# Hides the programs that only tests run behind a folder of links to every
# other program on PATH, then configures the project three ways:
# - by default: configure succeeds, naming each missing program, and the
#   tests that need one are left out;
# - with ZINDREL_ALL_TESTS: configure stops;
# - with BUILD_TESTING off: no test is configured, and the program builds.

set(hidden Xvfb xdotool valgrind x86_64-w64-mingw32-windres desktop-file-validate appstreamcli)
set(left_out memcheck tst_e2e tst_windowsresources desktop_file_validate appstream_validate
    install_tree)

file(REMOVE_RECURSE "${WORK_DIR}")
set(bin "${WORK_DIR}/bin")
file(MAKE_DIRECTORY "${bin}")
string(REPLACE ":" ";" path_dirs "$ENV{PATH}")
foreach(dir IN LISTS path_dirs)
    # Names that start with a bracket would break the list: no build tool has one.
    file(GLOB programs LIST_DIRECTORIES false "${dir}/[A-Za-z0-9_]*")
    foreach(program IN LISTS programs)
        get_filename_component(name "${program}" NAME)
        if(NOT name IN_LIST hidden AND NOT EXISTS "${bin}/${name}")
            file(CREATE_LINK "${program}" "${bin}/${name}" SYMBOLIC)
        endif()
    endforeach()
endforeach()

set(failures)
macro(fail text)
    list(APPEND failures "${text}")
endmacro()

# Configures into WORK_DIR/<name> with the extra arguments; sets `result`
# and `output`.
function(configure name)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env "PATH=${bin}"
                ${CMAKE_COMMAND} -S "${SOURCE_DIR}" -B "${WORK_DIR}/${name}" -G "${GENERATOR}"
                "-DCMAKE_IGNORE_PATH=${path_dirs}" ${ARGN}
        RESULT_VARIABLE configure_result
        OUTPUT_VARIABLE configure_output ERROR_VARIABLE configure_output)
    set(result "${configure_result}" PARENT_SCOPE)
    set(output "${configure_output}" PARENT_SCOPE)
endfunction()

# The tests that a configured build folder holds.
function(list_tests dir)
    execute_process(COMMAND ${CMAKE_CTEST_COMMAND} -N --test-dir "${dir}"
        OUTPUT_VARIABLE listing RESULT_VARIABLE listed)
    string(REGEX MATCHALL "Test +#[0-9]+: [^\n]+" lines "${listing}")
    set(names)
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "Test +#[0-9]+: " "" line "${line}")
        list(APPEND names "${line}")
    endforeach()
    set(tests "${names}" PARENT_SCOPE)
endfunction()

configure(default)
if(NOT result EQUAL 0)
    fail("configure failed without the test programs:\n${output}")
else()
    foreach(program IN LISTS hidden)
        if(NOT output MATCHES "-- ${program} not found: leaving out ")
            fail("configure did not say that ${program} is missing")
        endif()
    endforeach()
    list_tests("${WORK_DIR}/default")
    foreach(test IN LISTS left_out)
        if(test IN_LIST tests)
            fail("${test} was configured without the program it runs")
        endif()
    endforeach()
    if(NOT tst_model IN_LIST tests)
        fail("the tests that need no other program were left out too")
    endif()
endif()

configure(all_tests -DZINDREL_ALL_TESTS=ON)
if(result EQUAL 0)
    fail("configure went on with ZINDREL_ALL_TESTS and the test programs missing")
elseif(NOT output MATCHES " not found: [^\n]+ need it")
    fail("configure stopped with ZINDREL_ALL_TESTS but named no missing program:\n${output}")
endif()

configure(no_tests -DBUILD_TESTING=OFF)
if(NOT result EQUAL 0)
    fail("configure failed with BUILD_TESTING off:\n${output}")
else()
    list_tests("${WORK_DIR}/no_tests")
    if(tests)
        fail("BUILD_TESTING off still configured tests: ${tests}")
    endif()
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env "PATH=${bin}"
                ${CMAKE_COMMAND} --build "${WORK_DIR}/no_tests" --target zindrel
        RESULT_VARIABLE built OUTPUT_VARIABLE build_output ERROR_VARIABLE build_output)
    if(NOT built EQUAL 0)
        fail("the program did not build without the test programs:\n${build_output}")
    endif()
endif()

if(failures)
    list(JOIN failures "\n" text)
    message(FATAL_ERROR "${text}")
endif()
message(STATUS "the program configures and builds without the programs that tests run")
