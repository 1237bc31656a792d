# Helpers shared by every folder's CMakeLists.txt.

# -Wrestrict and -Wmaybe-uninitialized are off: at -O2 g++ 12 reports false overlaps inside
# libstdc++ string code and false uninitialised reads of std::optional (-Wuninitialized stays).
set(QUENLO_WARNINGS -Wall -Wextra -Wpedantic -Wsuggest-override -Wno-missing-field-initializers -Wno-restrict -Wno-maybe-uninitialized)

# quenlo_warnings(target): the project's own warning set (errors with QUENLO_WERROR).
function(quenlo_warnings target)
  target_compile_options(${target} PRIVATE ${QUENLO_WARNINGS})
  if(QUENLO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# quenlo_library(NAME DEPS ...): one library target for a whole source folder.
# Every .cpp under the folder belongs to it; headers are included as
# "folder/file.hpp" from src/.
function(quenlo_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(NOT sources)
    # A folder with headers only so far.
    add_library(quenlo_${name} INTERFACE)
    target_include_directories(quenlo_${name} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(quenlo_${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  # Headers are listed too, so Qt's moc finds every Q_OBJECT class.
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.hpp")
  add_library(quenlo_${name} STATIC ${sources} ${headers})
  target_include_directories(quenlo_${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(quenlo_${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  target_compile_definitions(quenlo_${name} PUBLIC
    QUENLO_VERSION="${PROJECT_VERSION}"
    $<$<CONFIG:Debug>:_GLIBCXX_ASSERTIONS>)
  set_target_properties(quenlo_${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  quenlo_warnings(quenlo_${name})
endfunction()

# quenlo_tests(NAME DEPS ...): the test binaries of one tests/ folder.
#   *_test.cpp      headless tests (Qt on the offscreen platform)
#   *_gui_test.cpp  label gui: need a display (run under Xvfb with a compositor)
#   *_bus_test.cpp  label bus: need a session bus (run under dbus-run-session)
#   *_alloc_test.cpp  headless, in a binary of their own that counts heap
#                     allocations (bench/support/allocations.hpp)
function(quenlo_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE all CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp")
  file(GLOB_RECURSE helpers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*_fixture.cpp")
  set(plain "")
  set(gui "")
  set(bus "")
  set(alloc "")
  foreach(file ${all})
    if(file MATCHES "_gui_test\\.cpp$")
      list(APPEND gui ${file})
    elseif(file MATCHES "_bus_test\\.cpp$")
      list(APPEND bus ${file})
    elseif(file MATCHES "_alloc_test\\.cpp$")
      list(APPEND alloc ${file})
    else()
      list(APPEND plain ${file})
    endif()
  endforeach()
  foreach(kind plain gui bus alloc)
    if(NOT ${kind})
      continue()
    endif()
    if(kind STREQUAL "plain")
      set(target test_${name})
    else()
      set(target test_${name}_${kind})
    endif()
    add_executable(${target} ${${kind}} ${helpers})
    target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/tests" "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
    target_compile_definitions(${target} PRIVATE
      QUENLO_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data"
      QUENLO_SHARE_DIR="${QUENLO_SHARE_DIR}"
      QUENLO_BINARY_DIR="${PROJECT_BINARY_DIR}")
    quenlo_warnings(${target})
    if(kind STREQUAL "alloc")
      target_sources(${target} PRIVATE "${PROJECT_SOURCE_DIR}/bench/support/allocations.cpp")
      target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/bench/support")
      target_compile_options(${target} PRIVATE -Wno-mismatched-new-delete)
    endif()
    if(kind STREQUAL "plain" OR kind STREQUAL "alloc")
      gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
        PROPERTIES LABELS "${name}" ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    elseif(kind STREQUAL "bus")
      # Bus tests draw nothing, so under the address sanitizer they unwind
      # every allocation fully: a leak inside a desktop service's library then
      # names that library (scripts/sanitizers/lsan.supp).
      gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
        PROPERTIES LABELS "${kind}" RESOURCE_LOCK "quenlo_${kind}"
        ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::fast_unwind_on_malloc=0")
    else()
      # Tests on the one display (or bus) would see each other's windows: they
      # take turns, while headless tests still run in parallel.
      gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
        PROPERTIES LABELS "${kind}" RESOURCE_LOCK "quenlo_${kind}")
    endif()
  endforeach()
endfunction()

# quenlo_benchmark(NAME [OWN_MAIN] SOURCES ... DEPS ...): one Google Benchmark
# binary; OWN_MAIN when its sources give main themselves.
function(quenlo_benchmark name)
  cmake_parse_arguments(ARG "OWN_MAIN" "" "SOURCES;DEPS" ${ARGN})
  add_executable(bench_${name} ${ARG_SOURCES} "${PROJECT_SOURCE_DIR}/bench/support/allocations.cpp")
  target_include_directories(bench_${name} PRIVATE "${PROJECT_SOURCE_DIR}/bench/support")
  if(ARG_OWN_MAIN)
    target_link_libraries(bench_${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  else()
    target_link_libraries(bench_${name} PRIVATE ${ARG_DEPS} benchmark::benchmark_main)
  endif()
  quenlo_warnings(bench_${name})
  # Benchmarks count allocations (bench/support/allocations.hpp) by replacing
  # operator new with malloc; g++ 12 then takes inlined deletes for mismatched frees.
  target_compile_options(bench_${name} PRIVATE -Wno-mismatched-new-delete)
endfunction()
