# plenivo_library(<name> SOURCES ... [DEPS ...] [PUBLIC_DEPS ...])
#   A static library whose headers are included by their path from the repository root
#   ("engine/core/world.h").
function(plenivo_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PUBLIC_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPS} ${ARG_DEPS})
endfunction()

# plenivo_test(<name> SOURCES ... DEPS ...)
#   One GoogleTest binary per library; cases are discovered so that ctest -j runs them in parallel.
function(plenivo_test name)
  if(NOT PLENIVO_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock Threads::Threads)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()

# plenivo_module(<name> [DEPS ...] [TEST_DEPS ...])
#   The usual folder: every .cpp beside this CMakeLists.txt goes into the library <name>, every
#   *_test.cpp into its test binary <name>_test.
function(plenivo_module name)
  cmake_parse_arguments(ARG "" "" "DEPS;TEST_DEPS" ${ARGN})
  file(GLOB all_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  set(lib_sources ${all_sources})
  if(test_sources)
    list(REMOVE_ITEM lib_sources ${test_sources})
  endif()
  plenivo_library(${name} SOURCES ${lib_sources} DEPS ${ARG_DEPS})
  if(test_sources)
    plenivo_test(${name}_test SOURCES ${test_sources} DEPS ${name} ${ARG_TEST_DEPS})
  endif()
endfunction()

# plenivo_game([DEPS ...])
#   One mini-game folder, games/<category>/<game>/: an object library game_<category>_<game> of its
#   .cpp files, linking the game kit. The folder names the category and the id; the registration
#   call (PLENIVO_GAME in games/common/registration.h) is compiled with both. Its *_test.cpp files
#   join the category's one test binary (games/CMakeLists.txt).
function(plenivo_game)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  get_filename_component(game ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  get_filename_component(parent ${CMAKE_CURRENT_SOURCE_DIR} DIRECTORY)
  get_filename_component(category ${parent} NAME)
  set(id ${category}_${game})
  file(GLOB all_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  set(lib_sources ${all_sources})
  if(test_sources)
    list(REMOVE_ITEM lib_sources ${test_sources})
  endif()
  add_library(game_${id} OBJECT ${lib_sources})
  target_link_libraries(game_${id} PUBLIC game_kit ${ARG_DEPS})
  target_compile_definitions(game_${id} PRIVATE PLENIVO_GAME_ID=${id} PLENIVO_GAME_FOLDER="${category}")
  set_property(GLOBAL APPEND PROPERTY PLENIVO_GAMES ${id})
  set_property(GLOBAL APPEND PROPERTY PLENIVO_GAME_CATEGORIES ${category})
  set_property(GLOBAL APPEND PROPERTY PLENIVO_GAMES_${category} ${id})
  set_property(GLOBAL APPEND PROPERTY PLENIVO_GAME_TESTS_${category} ${test_sources})
endfunction()
