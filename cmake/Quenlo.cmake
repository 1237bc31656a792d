# Helpers shared by every folder's CMakeLists.txt.

set(QUENLO_WARNINGS -Wall -Wextra -Wpedantic -Wsuggest-override -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # -Wrestrict and -Wmaybe-uninitialized are off: at -O2 g++ 12 reports false overlaps inside
  # libstdc++ string code and false uninitialised reads of std::optional (-Wuninitialized stays).
  list(APPEND QUENLO_WARNINGS -Wno-restrict -Wno-maybe-uninitialized)
elseif(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # libstdc++ 12's stable sort calls its own deprecated get_temporary_buffer, which clang
  # reports at every caller; g++ still reports the project's own deprecated calls.
  list(APPEND QUENLO_WARNINGS -Wno-deprecated-declarations)
endif()

if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # The text tables are arrays of a few hundred pairs, deeper than clang's default.
  add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:-fbracket-depth=1024>")
endif()

# quenlo_warnings(target): the project's own warning set (errors with QUENLO_WERROR).
function(quenlo_warnings target)
  target_compile_options(${target} PRIVATE ${QUENLO_WARNINGS})
  if(QUENLO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Precompiled headers: the standard, library and Qt headers most sources of a
# target include are parsed once per target instead of once per source. The
# standard set always; the others by name (quenlo_precompile).
option(QUENLO_PCH "Precompile the headers most sources include" ON)
set(QUENLO_PCH_std
  <algorithm> <array> <chrono> <cmath> <cstddef> <cstdint> <cstring> <expected> <filesystem>
  <functional> <map> <memory> <optional> <span> <string> <string_view> <unordered_map> <utility>
  <variant> <vector>)
set(QUENLO_PCH_json <fmt/format.h> <nlohmann/json.hpp>)
set(QUENLO_PCH_glm <glm/vec3.hpp> <glm/mat4x4.hpp> <glm/gtc/quaternion.hpp>)
set(QUENLO_PCH_qtcore <QObject> <QString> <QList> <QPointer> <QTimer>)
set(QUENLO_PCH_qtgui ${QUENLO_PCH_qtcore}
  <QColor> <QFont> <QImage> <QPainter> <QPainterPath> <QRectF> <QTransform> <QAccessible>)
set(QUENLO_PCH_widgets ${QUENLO_PCH_qtgui} <QWidget>)
set(QUENLO_PCH_gtest <gtest/gtest.h>)
# A target with fewer sources gains less than its precompiled header costs.
set(QUENLO_PCH_MIN_SOURCES 6)

# quenlo_precompile(TARGET [SET...]): precompile the standard headers and the
# named sets (json glm qtcore qtgui widgets gtest) for TARGET, when it has
# enough sources. A Qt set defines Qt's keywords before every source: no Qt
# set where sources include GLib's headers, which use "signals" as a name (the
# header ends with cmake/pch/quenlo_pch_after_qt.hpp, which drops "slots").
# Headers are named in angle brackets only, so the precompiled header's text
# is the same in every checkout.
function(quenlo_precompile target)
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  list(LENGTH sources count)
  if(QUENLO_PCH AND count GREATER_EQUAL QUENLO_PCH_MIN_SOURCES)
    quenlo_precompile_headers(${target} ${ARGN})
  elseif(NOT QUENLO_PCH AND ARGN MATCHES "^(qt|widgets)|;(qt|widgets)")
    # Qt's "slots" dropped all the same (cmake/pch/quenlo_qt_keywords.hpp).
    target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/cmake/pch")
    target_compile_options(${target} PRIVATE -include quenlo_qt_keywords.hpp)
  endif()
endfunction()

# quenlo_precompile_headers(TARGET [SET...]): as quenlo_precompile, whatever
# the number of sources.
function(quenlo_precompile_headers target)
  set(headers ${QUENLO_PCH_std})
  foreach(set ${ARGN})
    if(NOT DEFINED QUENLO_PCH_${set})
      message(FATAL_ERROR "quenlo_precompile: no header set named ${set}")
    endif()
    list(APPEND headers ${QUENLO_PCH_${set}})
  endforeach()
  list(REMOVE_DUPLICATES headers)
  if(headers MATCHES "<Q")
    list(APPEND headers <quenlo_pch_after_qt.hpp>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
  quenlo_precompiled_options(${target})
endfunction()

# The options of a target that uses a precompiled header. g++ must see it
# while the compiler cache preprocesses (-fpch-preprocess). From a
# precompiled header g++ 12 does not take the libstdc++ code it inlines for a
# system header's, and reports that code's false out-of-bounds accesses
# (std::string's operator+), which it keeps quiet about otherwise.
function(quenlo_precompiled_options target)
  target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/cmake/pch")
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -fpch-preprocess
      -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
  elseif(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # A clang precompiled header records its headers' times, and is refused
    # once they differ: as they do when the compiler cache hands it to
    # another clone, or after a checkout.
    target_compile_options(${target} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
  endif()
endfunction()

# quenlo_path_definitions(SOURCES DEFINITION...): each NAME="path" definition
# only on the sources that name NAME. Paths of this checkout then stay off
# every other command line, so a clone in another folder finds those objects
# (and the precompiled headers) in the compiler cache. The other sources get
# NAME defined as a name that says what to do: a source that starts naming
# NAME is seen at the next configure.
function(quenlo_path_definitions sources)
  foreach(source ${sources})
    file(STRINGS "${source}" lines REGEX "QUENLO_[A-Z_]+")
    foreach(definition ${ARGN})
      string(REGEX REPLACE "=.*" "" name "${definition}")
      if(NOT lines MATCHES "(^|[^A-Z_])${name}([^A-Z_]|$)")
        set(definition "${name}=${name}_needs_cmake_run_again")
      endif()
      set_property(SOURCE "${source}" APPEND PROPERTY COMPILE_DEFINITIONS "${definition}")
    endforeach()
  endforeach()
endfunction()

# quenlo_library(NAME DEPS ... [PRIVATE_DEPS ...] [PRECOMPILE SET...]): one
# library target for a whole source folder. Every .cpp under the folder
# belongs to it; headers are included as "folder/file.hpp" from src/.
# PRECOMPILE names the header sets beyond the standard one (quenlo_precompile).
function(quenlo_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS;PRECOMPILE" ${ARGN})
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
  quenlo_precompile(quenlo_${name} ${ARG_PRECOMPILE})
endfunction()

# quenlo_tests(NAME DEPS ... [PRECOMPILE SET...]): the test binaries of one
# tests/ folder. Its fixtures are compiled once for all of them; they share
# one precompiled header (GoogleTest, the standard set and the named sets).
#   *_test.cpp      headless tests (Qt on the offscreen platform)
#   *_gui_test.cpp  label gui: need a display (run under Xvfb with a compositor)
#   *_bus_test.cpp  label bus: need a session bus (run under dbus-run-session)
#   *_alloc_test.cpp  headless, in a binary of their own that counts heap
#                     allocations (bench/support/allocations.hpp)
function(quenlo_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRECOMPILE" ${ARGN})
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
  quenlo_path_definitions("${all};${helpers}"
    QUENLO_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data"
    QUENLO_SHARE_DIR="${QUENLO_SHARE_DIR}"
    QUENLO_BINARY_DIR="${PROJECT_BINARY_DIR}")
  # The folder's fixtures, compiled once for every binary of the folder.
  set(targets "")
  if(helpers)
    add_library(test_${name}_fixtures OBJECT ${helpers})
    quenlo_test_settings(test_${name}_fixtures ${ARG_DEPS})
    list(APPEND targets test_${name}_fixtures)
  endif()
  # One precompiled header for the folder: its fixtures own it, or else its
  # first binary.
  set(pch_owner "")
  list(LENGTH all sources)
  list(LENGTH helpers count)
  math(EXPR sources "${sources} + ${count}")
  if(QUENLO_PCH AND sources GREATER_EQUAL QUENLO_PCH_MIN_SOURCES AND targets)
    quenlo_precompile_headers(${targets} gtest ${ARG_PRECOMPILE})
    set(pch_owner ${targets})
  endif()
  foreach(kind plain gui bus alloc)
    if(NOT ${kind})
      continue()
    endif()
    if(kind STREQUAL "plain")
      set(target test_${name})
    else()
      set(target test_${name}_${kind})
    endif()
    add_executable(${target} ${${kind}})
    quenlo_test_settings(${target} ${ARG_DEPS})
    if(helpers)
      target_link_libraries(${target} PRIVATE test_${name}_fixtures)
    endif()
    if(pch_owner)
      quenlo_reuse_precompiled(${target} ${pch_owner})
    elseif(QUENLO_PCH AND sources GREATER_EQUAL QUENLO_PCH_MIN_SOURCES)
      quenlo_precompile_headers(${target} gtest ${ARG_PRECOMPILE})
      set(pch_owner ${target})
    endif()
    if(kind STREQUAL "alloc")
      target_link_libraries(${target} PRIVATE quenlo_allocations)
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

# quenlo_test_needs(TARGET PROGRAM...): the test TARGET runs the programs
# (executable targets): they are built before TARGET is linked, while its
# sources compile alongside them rather than after.
function(quenlo_test_needs target)
  foreach(program ${ARGN})
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "$<TARGET_FILE:${program}>")
  endforeach()
endfunction()

# quenlo_test_settings(TARGET DEPS...): what every test binary and fixture
# of a folder is compiled and linked with.
function(quenlo_test_settings target)
  target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/tests" "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${target} PRIVATE ${ARGN} GTest::gmock GTest::gtest_main)
  get_target_property(kind ${target} TYPE)
  if(TARGET quenlo_test_fonts AND NOT kind STREQUAL "OBJECT_LIBRARY")
    target_link_libraries(${target} PRIVATE quenlo_test_fonts)
  endif()
  quenlo_warnings(${target})
endfunction()

# quenlo_reuse_precompiled(TARGET OWNER): TARGET, compiled with the same
# options as OWNER, takes OWNER's precompiled header.
function(quenlo_reuse_precompiled target owner)
  target_precompile_headers(${target} REUSE_FROM ${owner})
  quenlo_precompiled_options(${target})
endfunction()

# The allocation counter of the benchmarks and the allocation tests
# (bench/support/allocations.hpp), compiled once for all of them. It
# replaces operator new with malloc; g++ 12 then takes inlined deletes for
# mismatched frees.
add_library(quenlo_allocations OBJECT EXCLUDE_FROM_ALL "${PROJECT_SOURCE_DIR}/bench/support/allocations.cpp")
target_include_directories(quenlo_allocations PUBLIC "${PROJECT_SOURCE_DIR}/bench/support")
quenlo_warnings(quenlo_allocations)
target_compile_options(quenlo_allocations PRIVATE -Wno-mismatched-new-delete)

# quenlo_benchmark(NAME [OWN_MAIN] SOURCES ... DEPS ...): one Google Benchmark
# binary; OWN_MAIN when its sources give main themselves.
function(quenlo_benchmark name)
  cmake_parse_arguments(ARG "OWN_MAIN" "" "SOURCES;DEPS" ${ARGN})
  # A benchmark left off the list would never build nor run, and nothing would say so.
  file(GLOB benches CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*_bench.cpp")
  foreach(bench ${benches})
    get_filename_component(file "${bench}" NAME)
    if(NOT file IN_LIST ARG_SOURCES)
      message(FATAL_ERROR "quenlo_benchmark(${name}): ${file} is not among its SOURCES")
    endif()
  endforeach()
  add_executable(bench_${name} ${ARG_SOURCES})
  target_link_libraries(bench_${name} PRIVATE quenlo_allocations)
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
