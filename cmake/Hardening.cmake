# Debian's hardening for the builds that are packaged (the package and ci
# presets): the flags dpkg-buildflags gives with every hardening feature on
# (fortified libc calls, the strong stack protector, a read-only relocation
# table bound at start), and the stack clash protection and control-flow
# protection (CET) that Debian 12's dpkg does not give yet but its g++ takes.
# The program is not marked as ready for CET (IBT and shadow stacks): the
# linker marks it only when every object it links says it is, and Debian
# 12's glibc start files (Scrt1.o, crti.o, crtn.o) carry no such note and
# their _start has no endbr64, so a mark forced with -z ibt -z shstk would
# claim what is not true, and under enforced IBT the program would not start.
# hardening-check's "Control flow integrity" then says no, and stays so until
# Debian's start files are built for it. Position-independent
# executables are Debian's compiler's default, so dpkg-buildflags gives no
# flag for them (it lists them as built in), and lintian's check of the
# package sees that they are.
#
# The ci preset keeps its build type's optimisation and debug information, so
# -O and -g are left out there; so is -ffile-prefix-map, which names the
# checkout and would keep the compiler cache from sharing objects between
# clones. The package preset (QUENLO_DEBIAN_BUILDFLAGS) takes dpkg-buildflags'
# -O2 -g as a Debian package is built, and maps the checkout to "." and its
# build folder to "./build/package" so that its debug symbols name no build
# machine's folder, nor the folder of another build the compiler cache kept
# an object from (make install's build/install). Fortified calls are
# checked only in optimised code: both presets optimise.
option(QUENLO_HARDENING "Build with Debian's hardening flags (dpkg-buildflags)" OFF)
option(QUENLO_DEBIAN_BUILDFLAGS "Take dpkg-buildflags' optimisation and debug flags too" OFF)
if(NOT QUENLO_HARDENING)
  return()
endif()

find_program(DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)

# quenlo_buildflags(KIND OUT): the flags of KIND (CPPFLAGS, CXXFLAGS, CFLAGS,
# LDFLAGS) as a list, without those the build type owns (unless
# QUENLO_DEBIAN_BUILDFLAGS) and with the checkout's own prefix map.
function(quenlo_buildflags kind out)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
      "${DPKG_BUILDFLAGS}" --get ${kind}
    OUTPUT_VARIABLE text
    OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${text}")
  list(FILTER flags EXCLUDE REGEX "^-f(file|debug|macro)-prefix-map=.*$")
  if(QUENLO_DEBIAN_BUILDFLAGS)
    if(NOT kind STREQUAL "LDFLAGS" AND NOT kind STREQUAL "CPPFLAGS")
      # The build folder by the package's name, whichever folder compiled
      # an object: the compiler cache hands objects between build folders.
      list(APPEND flags "-ffile-prefix-map=${PROJECT_SOURCE_DIR}=."
        "-ffile-prefix-map=${PROJECT_BINARY_DIR}=./build/package")
    endif()
  else()
    list(FILTER flags EXCLUDE REGEX "^-(g.*|O.*)$")
  endif()
  set(${out} "${flags}" PARENT_SCOPE)
endfunction()

quenlo_buildflags(CPPFLAGS QUENLO_HARDENING_CPPFLAGS)
quenlo_buildflags(CFLAGS QUENLO_HARDENING_CFLAGS)
quenlo_buildflags(CXXFLAGS QUENLO_HARDENING_CXXFLAGS)
quenlo_buildflags(LDFLAGS QUENLO_HARDENING_LDFLAGS)
foreach(flag -fstack-clash-protection -fcf-protection)
  foreach(kind CFLAGS CXXFLAGS)
    if(NOT flag IN_LIST QUENLO_HARDENING_${kind})
      list(APPEND QUENLO_HARDENING_${kind} ${flag})
    endif()
  endforeach()
endforeach()
if(QUENLO_DEBIAN_BUILDFLAGS AND NOT QUENLO_HARDENING_CXXFLAGS MATCHES "(^|;)-g(;|$)")
  message(FATAL_ERROR "dpkg-buildflags gave no -g: the package would have no debug symbols")
endif()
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
