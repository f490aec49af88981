# Run by CTest: CI's fuzz step (scripts/fuzz-check.sh) prints the same lines for the same stored
# inputs whatever folder holds them, in whatever order their files were made and whether or not
# the machine allows ptrace, and a stored input that fails fails the step and is named. A shell
# script stands in for the fuzz binaries.
#   cmake -DSOURCE=<checkout> -DWORK=<empty folder to use> -P FuzzCheckReplays.cmake
file(REMOVE_RECURSE "${WORK}")

# A build folder with the stand-in as fuzz_alpha and fuzz_beta, and a corpus folder beside it whose
# files are made in the order given.
function(make_layout dir)
    file(MAKE_DIRECTORY "${dir}/build/fuzz")
    foreach(target alpha beta)
        file(COPY_FILE "${SOURCE}/tests/tools/StandInFuzzTarget.sh" "${dir}/build/fuzz/fuzz_${target}")
        file(CHMOD "${dir}/build/fuzz/fuzz_${target}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
    endforeach()
    foreach(input ${ARGN})
        file(WRITE "${dir}/corpus/${input}" "${input}\n")
    endforeach()
endfunction()

function(run_check dir)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env "PELORIN_FUZZ_BUILD=${dir}/build"
                            "PELORIN_FUZZ_CORPUS=${dir}/corpus" ${ARGN}
                            bash "${SOURCE}/scripts/fuzz-check.sh" --no-build
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    set(status "${status}" PARENT_SCOPE)
    set(out "${out}" PARENT_SCOPE)
    if(err)
        message(STATUS "stderr of the step in ${dir}:\n${err}")
    endif()
endfunction()

function(expect_output dir expected)
    if(NOT status EQUAL 0 OR NOT out STREQUAL expected)
        message(FATAL_ERROR "In ${dir} the step exited ${status} and printed:\n${out}\nexpected exit 0 and:\n${expected}")
    endif()
endfunction()

set(inputs alpha/0a alpha/b7 alpha/f3 beta/11 beta/9c)
set(reversed ${inputs})
list(REVERSE reversed)
set(clean "fuzz_alpha: 3 stored inputs, no failure\nfuzz_beta: 2 stored inputs, no failure\n")

# The same inputs made forwards in one folder and backwards in another with a longer path.
make_layout("${WORK}/a" ${inputs})
make_layout("${WORK}/a-folder-with-a-longer-name/b" ${reversed})
run_check("${WORK}/a")
expect_output("${WORK}/a" "${clean}")
run_check("${WORK}/a-folder-with-a-longer-name/b")
expect_output("${WORK}/a-folder-with-a-longer-name/b" "${clean}")

# A machine that refuses LeakSanitizer gives the verdict one that allows it gives, whether an input
# leaks or not: leaks are checked on neither, so a leak passes on both.
function(expect_same_without_ptrace dir expected)
    run_check("${dir}")
    set(allowed "exit ${status}:\n${out}")
    run_check("${dir}" STAND_IN_REFUSES_PTRACE=1)
    set(refused "exit ${status}:\n${out}")
    if(NOT allowed STREQUAL refused)
        message(FATAL_ERROR "In ${dir} the verdict depends on ptrace. Where it is allowed the step gave "
                            "${allowed}\nwhere it is refused ${refused}")
    endif()
    expect_output("${dir}" "${expected}")
endfunction()
expect_same_without_ptrace("${WORK}/a" "${clean}")
file(WRITE "${WORK}/a/corpus/beta/5e" "LEAK\n")
expect_same_without_ptrace("${WORK}/a" "fuzz_alpha: 3 stored inputs, no failure\nfuzz_beta: 3 stored inputs, no failure\n")
file(REMOVE "${WORK}/a/corpus/beta/5e")

# A failing input fails the step, which names it; so does a failure at exit, which names no input.
set(failures
    "alpha/d1|CRASH|fuzz_alpha FAILED on the stored input alpha/d1\n"
    "beta/5e|EXIT|fuzz_beta FAILED after its 3 stored inputs ran (at exit)\n")
foreach(failure ${failures})
    string(REPLACE "|" ";" failure "${failure}")
    list(GET failure 0 input)
    list(GET failure 1 marker)
    list(GET failure 2 line)
    file(WRITE "${WORK}/a/corpus/${input}" "${marker}\n")
    run_check("${WORK}/a")
    string(FIND "${out}" "${line}" at)
    if(status EQUAL 0 OR at EQUAL -1)
        message(FATAL_ERROR "With ${input} holding ${marker} the step exited ${status} and printed:\n${out}\n"
                            "expected a failure and the line: ${line}")
    endif()
    file(REMOVE "${WORK}/a/corpus/${input}")
endforeach()
