# The machine's cores go to the tests that keep one busy, and the tests that wait on the real
# clock (label realtime) run beside them, so that their minutes of waiting hold no core. ctest
# reads the cores there are from the build: run with -j above their number, it still runs only
# so many busy tests at once. Two more than the cores: a busy test still waits now and then, on
# its browser starting, on Wine or on the look test's paints, and the two beside it keep the
# cores busy meanwhile; more would only crowd them.
if(BUILD_TESTING)
  # The cores this run may use, as nproc counts them (and ./test's parallel level): a run held to
  # some of the machine's cores, by taskset or a container's CPU set, shares only those.
  execute_process(COMMAND nproc OUTPUT_VARIABLE machine_cores OUTPUT_STRIP_TRAILING_WHITESPACE
                  COMMAND_ERROR_IS_FATAL ANY)
  math(EXPR busy_tests "${machine_cores} + 2")
  file(WRITE ${CMAKE_BINARY_DIR}/cores.json
    "{\"version\": {\"major\": 1, \"minor\": 0}, "
    "\"local\": [{\"cores\": [{\"id\": \"all\", \"slots\": ${busy_tests}}]}]}\n")
  set(CTEST_RESOURCE_SPEC_FILE ${CMAKE_BINARY_DIR}/cores.json)
endif()

# For gtest_discover_tests' PROPERTIES, whose tests are named only when ctest starts.
set(keeps_a_core_busy RESOURCE_GROUPS cores:1)

# Marks every test of the calling directory that is not waiting on the real clock and names no
# share of its own; a directory calls it after its last test.
function(share_cores)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test IN LISTS tests)
    get_test_property(${test} LABELS labels)
    get_test_property(${test} RESOURCE_GROUPS groups)
    if(NOT "realtime" IN_LIST labels AND NOT groups)
      set_tests_properties(${test} PROPERTIES ${keeps_a_core_busy})
    endif()
  endforeach()
endfunction()
