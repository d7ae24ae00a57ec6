# One static library per source folder, so that each folder builds on its own and
# its dependencies are written down once.
#   kp_module(NAME DIR folder [EXCLUDE subfolders...] [INCLUDES dirs...] [DEPS targets...])
function(kp_module name)
  cmake_parse_arguments(M "" "DIR" "EXCLUDE;INCLUDES;DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${M_DIR}/*.cpp ${M_DIR}/*.c)
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
  foreach(ex ${M_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "^${M_DIR}/${ex}/")
  endforeach()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${M_INCLUDES})
    target_link_libraries(${name} PUBLIC ${M_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR} ${M_INCLUDES})
    target_link_libraries(${name} INTERFACE ${M_DEPS})
  endif()
endfunction()

# One test program per folder under tests/ that holds *_test.cpp files: every .cpp in it.
#   kp_test_dir(folder DEPS targets...)
function(kp_test_dir dir)
  cmake_parse_arguments(T "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/tests ${dir})
  string(REPLACE "/" "_" tname "test_${rel}")
  add_executable(${tname} ${srcs})
  target_link_libraries(${tname} PRIVATE ${T_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${tname} PRIVATE
    KP_SOURCE_DIR="${PROJECT_SOURCE_DIR}" KP_BINARY_DIR="${PROJECT_BINARY_DIR}")
  set_target_properties(${tname} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
  # The environment goes through `cmake -E env`: gtest_discover_tests passes a list-valued ENVIRONMENT
  # property on as separate words, so only its first entry would reach the tests.
  set_target_properties(${tname} PROPERTIES CROSSCOMPILING_EMULATOR "${CMAKE_COMMAND};-E;env;${KP_TEST_ENV}")
  gtest_discover_tests(${tname}
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    DISCOVERY_MODE PRE_TEST)
endfunction()

# One command per folder of `parent`: NAME/*.cpp builds ${PROJECT_BINARY_DIR}/OUTDIR/NAME (target
# PREFIX + NAME), linked to LINK. A folder with a CMakeLists.txt of its own builds itself, in NAME.build
# beside the place where the program NAME goes.
#   kp_command_folders(parent OUTDIR dir [PREFIX p] LINK targets...)
function(kp_command_folders parent)
  cmake_parse_arguments(C "" "OUTDIR;PREFIX" "LINK" ${ARGN})
  file(GLOB dirs LIST_DIRECTORIES true CONFIGURE_DEPENDS ${parent}/*)
  foreach(dir ${dirs})
    if(NOT IS_DIRECTORY ${dir})
      continue()
    endif()
    get_filename_component(name ${dir} NAME)
    if(EXISTS ${dir}/CMakeLists.txt)
      add_subdirectory(${dir} ${CMAKE_CURRENT_BINARY_DIR}/${name}.build)
      continue()
    endif()
    file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
    if(srcs)
      set(target ${C_PREFIX}${name})
      add_executable(${target} ${srcs})
      target_link_libraries(${target} PRIVATE ${C_LINK})
      set_target_properties(${target} PROPERTIES OUTPUT_NAME ${name} RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/${C_OUTDIR})
    endif()
  endforeach()
endfunction()
