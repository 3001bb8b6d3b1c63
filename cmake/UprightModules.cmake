# Targets are made from folders, so adding a source file never means editing this build.

set(UPRIGHT_ENGINE_MODULES "" CACHE INTERNAL "")

# A component registers once, next to its class (UPRIGHT_COMPONENT), from a static initialiser, and many are
# named only in templates; a static library drops object files nothing refers to. So programs take the game
# library whole (only programs link it, so it is never linked twice), and each engine module keeps its types
# linked through one list of UPRIGHT_LINK_COMPONENT in a function its system calls (ComponentRegistry.h).
set(UPRIGHT_GAME_WHOLE "$<LINK_LIBRARY:WHOLE_ARCHIVE,upright_game>")

# upright_engine_backend(MODULE FOLDER LIBS...): engine/MODULE/FOLDER/*.cpp becomes engine_MODULE_FOLDER, the
# only target that sees LIBS: they are linked PRIVATE, so their headers reach no other target and a game file
# that includes them does not build. The module links the backend; the backend stands on the module. Call it
# before upright_engine_module(MODULE ...).
function(upright_engine_backend module folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/engine/${module}/${folder}/*.cpp)
  set(target engine_${module}_${folder})
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
  target_link_libraries(${target} PUBLIC engine_${module} PRIVATE ${ARGN})
  set_property(GLOBAL APPEND PROPERTY UPRIGHT_BACKENDS_${module} ${folder})
  set_property(GLOBAL PROPERTY UPRIGHT_BACKEND_LIBS_${module}_${folder} ${ARGN})
endfunction()

# upright_engine_module(NAME DEPS...): engine/NAME/*.cpp, less its backend folders, becomes the static
# library engine_NAME.
function(upright_engine_module name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/engine/${name}/*.cpp)
  get_property(backends GLOBAL PROPERTY UPRIGHT_BACKENDS_${name})
  foreach(backend ${backends})
    list(FILTER sources EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/engine/${name}/${backend}/")
  endforeach()
  set(target engine_${name})
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${target} PUBLIC ${ARGN})
    foreach(backend ${backends})
      target_link_libraries(${target} PRIVATE engine_${name}_${backend})
    endforeach()
    target_compile_definitions(${target} PUBLIC UPRIGHT_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${target} INTERFACE ${ARGN})
    target_compile_definitions(${target} INTERFACE UPRIGHT_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  endif()
  set(UPRIGHT_ENGINE_MODULES ${UPRIGHT_ENGINE_MODULES} ${target} CACHE INTERNAL "")
endfunction()

# The game is one library over the whole engine.
function(upright_game_library)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/game/*.cpp)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/BuildInfo.h.in ${PROJECT_BINARY_DIR}/generated/upright/BuildInfo.h)
  if(sources)
    add_library(upright_game STATIC ${sources})
    target_include_directories(upright_game PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(upright_game PUBLIC upright_engine)
  else()
    add_library(upright_game INTERFACE)
    target_include_directories(upright_game INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(upright_game INTERFACE upright_engine)
  endif()
endfunction()

# apps/NAME/*.cpp becomes the executable NAME; tools/NAME/*.cpp likewise. When such a folder holds more than
# its main.cpp, the other files also form the library NAME-parts, so benchmarks can drive what the program
# drives (the headless level runs of upright-sim).
function(upright_apps)
  foreach(root apps tools)
    file(GLOB dirs LIST_DIRECTORIES true ${PROJECT_SOURCE_DIR}/${root}/*)
    foreach(dir ${dirs})
      if(IS_DIRECTORY ${dir})
        get_filename_component(name ${dir} NAME)
        file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
        set(parts ${sources})
        list(FILTER parts EXCLUDE REGEX "/main\\.cpp$")
        list(LENGTH sources source_count)
        list(LENGTH parts part_count)
        if(part_count GREATER 0 AND part_count LESS source_count)
          add_library(${name}-parts STATIC ${parts})
          target_link_libraries(${name}-parts PUBLIC upright_engine CLI11::CLI11)
          add_executable(${name} ${dir}/main.cpp)
          target_link_libraries(${name} PRIVATE ${name}-parts ${UPRIGHT_GAME_WHOLE} upright_engine CLI11::CLI11)
        elseif(sources)
          add_executable(${name} ${sources})
          target_link_libraries(${name} PRIVATE ${UPRIGHT_GAME_WHOLE} upright_engine CLI11::CLI11)
        endif()
      endif()
    endforeach()
  endforeach()
endfunction()

# tests/support is shared by every test program; tests/engine/X, tests/game/X and tests/apps/X are one program
# each (an app's tests link its parts library).
function(upright_tests)
  file(GLOB_RECURSE support CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/support/*.cpp)
  # Chooses the physics backend at start-up; compiled into each test and benchmark program, as a static
  # library would drop it.
  set(chosen_backends ${PROJECT_SOURCE_DIR}/tests/support/ChosenBackends.cpp)
  list(REMOVE_ITEM support ${chosen_backends})
  add_library(test_support STATIC ${support})
  target_include_directories(test_support PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(test_support PUBLIC engine_core GTest::gtest GTest::gmock)
  target_compile_definitions(test_support PUBLIC UPRIGHT_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
  # Headers in the system folder are found by every compile, so the seal of the backends is checked here too.
  add_test(NAME backends_sealed COMMAND ${PROJECT_SOURCE_DIR}/scripts/check-sealed-backends.sh)
  set_tests_properties(backends_sealed PROPERTIES LABELS engine PASS_REGULAR_EXPRESSION "backends sealed")

  foreach(side engine game apps)
    file(GLOB dirs LIST_DIRECTORIES true ${PROJECT_SOURCE_DIR}/tests/${side}/*)
    foreach(dir ${dirs})
      if(IS_DIRECTORY ${dir})
        get_filename_component(name ${dir} NAME)
        file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
        if(sources)
          set(target test_${side}_${name})
          add_executable(${target} ${sources} ${chosen_backends})
          if(side STREQUAL "engine")
            target_link_libraries(${target} PRIVATE engine_${name} upright_engine)
            # The tests of a backend (tests/engine/NAME/BACKEND/) may use its library, to make and read data.
            get_property(backends GLOBAL PROPERTY UPRIGHT_BACKENDS_${name})
            foreach(backend ${backends})
              if(IS_DIRECTORY ${dir}/${backend})
                get_property(libs GLOBAL PROPERTY UPRIGHT_BACKEND_LIBS_${name}_${backend})
                target_link_libraries(${target} PRIVATE ${libs})
              endif()
            endforeach()
          elseif(side STREQUAL "apps")
            target_link_libraries(${target} PRIVATE ${name}-parts ${UPRIGHT_GAME_WHOLE})
          else()
            target_link_libraries(${target} PRIVATE ${UPRIGHT_GAME_WHOLE})
          endif()
          target_link_libraries(${target} PRIVATE test_support GTest::gtest_main)
          if(TARGET httplib::httplib)
            target_link_libraries(${target} PRIVATE httplib::httplib)
          endif()
          gtest_discover_tests(${target} DISCOVERY_TIMEOUT 120 PROPERTIES LABELS ${side}
                               WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
        endif()
      endif()
    endforeach()
  endforeach()
  # The headless game boots clean: the managers initialise, the configuration reads, nothing logs an error.
  if(TARGET upright-sim)
    add_test(NAME upright_sim_boot COMMAND upright-sim --frames 5 --low-memory-at-frame 2)
    set_tests_properties(upright_sim_boot PROPERTIES LABELS game
                         ENVIRONMENT "UPRIGHT_DATA_DIR=${PROJECT_BINARY_DIR}/test-data/upright-sim"
                         PASS_REGULAR_EXPRESSION "GameStart: boot done.*GameStart: low memory.*GameStart: application exit"
                         FAIL_REGULAR_EXPRESSION "\\[(error|exception)\\]")
  endif()
  # Once levels are proven (content and the committed proofs), replays are checked: a replay is deterministic
  # (the same level, taps and seed print the same bytes, and the taps kick), and every stored proof still
  # wins from a fresh start, so no change to rooms, props or physics breaks a level unnoticed.
  if(TARGET upright-sim AND EXISTS ${PROJECT_SOURCE_DIR}/tools/verifier/solutions.json)
    add_test(NAME upright_sim_replay_deterministic
             COMMAND sh -c "a=$($<TARGET_FILE:upright-sim> --level 0 --taps 0.5,1.6,1.9 --seed 7) && \
                            b=$($<TARGET_FILE:upright-sim> --level 0 --taps 0.5,1.6,1.9 --seed 7) && \
                            [ \"$a\" = \"$b\" ] && echo \"$a\" | grep -q '\"inAir\":true' && echo \"$a\" | tail -n 1")
    set_tests_properties(upright_sim_replay_deterministic PROPERTIES LABELS game
                         PASS_REGULAR_EXPRESSION "\"result\":\"(won|lost|undecided)\",\"kicks\":[1-9]")
    # The verifier's children fork from one booted world: a level played so prints the same bytes as from a
    # fresh start, taps as given and one draw of the joint proof alike.
    add_test(NAME upright_sim_warm_start_plays_as_fresh
             COMMAND sh -c "t=0.24,0.86,2.11,2.31,3.57,4.17,5.45,5.99,7.25,7.95,9.13,9.87,11.29,11.81 && \
                            s=$<TARGET_FILE:upright-sim> && \
                            a=$($s --level 0 --taps $t --seed 7) && b=$($s --level 0 --taps $t --seed 7 --warm-start) && \
                            c=$($s --level 0 --taps $t --seed 7 --joint-draw 3) && \
                            d=$($s --level 0 --taps $t --seed 7 --joint-draw 3 --warm-start) && \
                            [ \"$a\" = \"$b\" ] && [ \"$c\" = \"$d\" ] && [ \"$a\" != \"$c\" ] && echo same")
    set_tests_properties(upright_sim_warm_start_plays_as_fresh PROPERTIES LABELS game PASS_REGULAR_EXPRESSION "^same")
    add_test(NAME upright_sim_solutions COMMAND upright-sim --check-solutions)
    set_tests_properties(upright_sim_solutions PROPERTIES LABELS game TIMEOUT 600)
  endif()
  # The committed content is what its generator writes: regenerated into a temporary folder, every file must
  # match, so no hand edit or forgotten regeneration goes unnoticed.
  add_test(NAME content_generated COMMAND python3 ${PROJECT_SOURCE_DIR}/tools/rooms/make_rooms.py --compare)
  # It runs one process for minutes: started first, so it does not hold the suite's end, with room to spare on
  # a slow machine.
  set_tests_properties(content_generated PROPERTIES LABELS game TIMEOUT 1500 COST 10000
                       PASS_REGULAR_EXPRESSION "generated files match the committed ones")
  # tests/apps/X/test_*.py drive the built programs from outside (the window on a private Xvfb, real X input).
  file(GLOB app_tests CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/apps/*/test_*.py)
  foreach(test ${app_tests})
    get_filename_component(name ${test} NAME_WE)
    add_test(NAME apps_${name} COMMAND python3 ${test} --build-dir ${PROJECT_BINARY_DIR})
    set_tests_properties(apps_${name} PROPERTIES LABELS apps TIMEOUT 600)
    # Playing the window times kicks in game time: it gets the machine to itself.
    if(name MATCHES "^test_window_play")
      set_tests_properties(apps_${name} PROPERTIES RUN_SERIAL TRUE)
    endif()
  endforeach()
endfunction()

# bench/*.cpp: one Google Benchmark program each.
function(upright_benchmarks)
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/bench/*.cpp)
  foreach(source ${sources})
    get_filename_component(name ${source} NAME_WE)
    add_executable(bench_${name} ${source} ${PROJECT_SOURCE_DIR}/tests/support/ChosenBackends.cpp)
    if(TARGET upright-sim-parts)
      target_link_libraries(bench_${name} PRIVATE upright-sim-parts)
    endif()
    target_link_libraries(bench_${name} PRIVATE ${UPRIGHT_GAME_WHOLE} upright_engine benchmark::benchmark_main)
  endforeach()
endfunction()

# fuzz/NAME.cpp: one libFuzzer program each, over the whole game like the other programs.
function(upright_fuzz_targets)
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/fuzz/*.cpp)
  foreach(source ${sources})
    get_filename_component(name ${source} NAME_WE)
    add_executable(${name} ${source})
    # Readers of upright-sim (its solutions file, its play scripts) are fuzzed from its parts library.
    if(TARGET upright-sim-parts)
      target_link_libraries(${name} PRIVATE upright-sim-parts)
    endif()
    target_link_libraries(${name} PRIVATE ${UPRIGHT_GAME_WHOLE} upright_engine)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  endforeach()
endfunction()
