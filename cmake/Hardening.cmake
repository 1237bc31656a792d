# Debian's hardening for the builds that are packaged (the package and ci
# presets): the flags dpkg-buildflags gives with every hardening feature on
# (fortified libc calls, the strong stack protector, a read-only relocation
# table bound at start). Position-independent executables are Debian's
# compiler's default, so dpkg-buildflags gives no flag for them (it lists them
# as built in), and lintian's check of the package sees that they are.
#
# The build type keeps its own optimisation and debug information, so -O and
# -g are left out; so is -ffile-prefix-map, which names the checkout and would
# keep the compiler cache from sharing objects between clones. Fortified calls
# are checked only in optimised code: both presets optimise.
option(QUENLO_HARDENING "Build with Debian's hardening flags (dpkg-buildflags)" OFF)
if(NOT QUENLO_HARDENING)
  return()
endif()

find_program(DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)

# quenlo_buildflags(KIND OUT): the flags of KIND (CPPFLAGS, CXXFLAGS, CFLAGS,
# LDFLAGS) as a list, without those the build type owns.
function(quenlo_buildflags kind out)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
      "${DPKG_BUILDFLAGS}" --get ${kind}
    OUTPUT_VARIABLE text
    OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${text}")
  list(FILTER flags EXCLUDE REGEX "^-(g.*|O.*|f(file|debug|macro)-prefix-map=.*)$")
  set(${out} "${flags}" PARENT_SCOPE)
endfunction()

quenlo_buildflags(CPPFLAGS QUENLO_HARDENING_CPPFLAGS)
quenlo_buildflags(CFLAGS QUENLO_HARDENING_CFLAGS)
quenlo_buildflags(CXXFLAGS QUENLO_HARDENING_CXXFLAGS)
quenlo_buildflags(LDFLAGS QUENLO_HARDENING_LDFLAGS)
# A dpkg without these would build an unhardened package without a word.
if(NOT QUENLO_HARDENING_CPPFLAGS MATCHES "_FORTIFY_SOURCE" OR NOT QUENLO_HARDENING_LDFLAGS MATCHES "now")
  message(FATAL_ERROR "dpkg-buildflags gave no fortify or bindnow flags: "
    "${QUENLO_HARDENING_CPPFLAGS} ${QUENLO_HARDENING_LDFLAGS}")
endif()
message(STATUS "Hardening: ${QUENLO_HARDENING_CPPFLAGS} ${QUENLO_HARDENING_CXXFLAGS} "
  "${QUENLO_HARDENING_LDFLAGS}")

add_compile_options(${QUENLO_HARDENING_CPPFLAGS})
foreach(flag ${QUENLO_HARDENING_CFLAGS})
  add_compile_options("$<$<COMPILE_LANGUAGE:C>:${flag}>")
endforeach()
foreach(flag ${QUENLO_HARDENING_CXXFLAGS})
  add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:${flag}>")
endforeach()
add_link_options(${QUENLO_HARDENING_LDFLAGS})
