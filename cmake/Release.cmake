# What a release holds: the programs declared with quorvane_program(), the
# user's guide made from docs/ and the licence, one zip per architecture made
# by CPack.

# The shipped programs alone: what the release command builds.
add_custom_target(shipped)

# quorvane_program(<target> "<what it does, in one line>"): version
# information naming the exe, the manifest, the icon, and a place in the
# release archives.
function(quorvane_program target description)
  get_target_property(name ${target} OUTPUT_NAME)
  if(NOT name)
    set(name ${target})
  endif()
  set(QUORVANE_INTERNAL_NAME ${name})
  set(QUORVANE_FILE_NAME ${name}.exe)
  set(QUORVANE_FILE_DESCRIPTION "${description}")
  set(version_rc ${CMAKE_BINARY_DIR}/generated/${name}.VersionInfo.rc)
  configure_file(${PROJECT_SOURCE_DIR}/resources/VersionInfo.rc.in ${version_rc} @ONLY)
  set(res ${PROJECT_SOURCE_DIR}/resources)
  target_sources(${target} PRIVATE ${version_rc} ${res}/Manifest.rc ${res}/Icon.rc)
  # Stripped, beside the others at the top of the build folder.
  target_link_options(${target} PRIVATE -s)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  install(TARGETS ${target} RUNTIME DESTINATION .)
  add_dependencies(shipped ${target})
  set_property(GLOBAL APPEND PROPERTY QUORVANE_SHIPPED_PROGRAMS ${QUORVANE_FILE_NAME})
endfunction()

# generated/ShippedPrograms.h: the shipped exes' file names for the tests,
# written once every program has been declared.
function(quorvane_write_shipped_programs)
  get_property(programs GLOBAL PROPERTY QUORVANE_SHIPPED_PROGRAMS)
  list(JOIN programs "\", \"" QUORVANE_SHIPPED_PROGRAMS)
  set(QUORVANE_SHIPPED_PROGRAMS "\"${QUORVANE_SHIPPED_PROGRAMS}\"")
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/ShippedPrograms.h CONTENT
    "// Made by CMake: the exes the release ships (quorvane_program).\n#pragma once\n\n#define QUORVANE_SHIPPED_PROGRAMS @QUORVANE_SHIPPED_PROGRAMS@\n"
    @ONLY)
endfunction()
cmake_language(DEFER CALL quorvane_write_shipped_programs)

# The user's guide: the docs pages for users, in this order, made into one
# plain text at build time (never a copy kept by hand).
set(QUORVANE_GUIDE_PAGES download window list select act controls elements keys rules pointing record)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(guide_pages)
foreach(page ${QUORVANE_GUIDE_PAGES})
  list(APPEND guide_pages ${PROJECT_SOURCE_DIR}/docs/${page}.md)
endforeach()
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/generated/README.txt
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/resources/make-guide.py
    ${CMAKE_BINARY_DIR}/generated/README.txt ${QUORVANE_VERSION} "${QUORVANE_COPYRIGHT}" ${guide_pages}
  DEPENDS ${PROJECT_SOURCE_DIR}/resources/make-guide.py ${guide_pages}
  COMMENT "Making the user's guide README.txt from docs/"
  VERBATIM)
add_custom_target(guide ALL DEPENDS ${CMAKE_BINARY_DIR}/generated/README.txt)
add_dependencies(shipped guide)
# The licence as Windows users read it.
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${CMAKE_BINARY_DIR}/generated/LICENSE.txt
  @ONLY NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_BINARY_DIR}/generated/README.txt ${CMAKE_BINARY_DIR}/generated/LICENSE.txt
  DESTINATION .)

if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(QUORVANE_PLATFORM win64)
else()
  set(QUORVANE_PLATFORM win32)
endif()
# Each archive holds one folder of its own name: <prefix>-win32, <prefix>-win64.
set(QUORVANE_ARCHIVE_PREFIX ${PROJECT_NAME}-${QUORVANE_VERSION})
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${QUORVANE_VERSION})
set(CPACK_PACKAGE_FILE_NAME ${QUORVANE_ARCHIVE_PREFIX}-${QUORVANE_PLATFORM})
set(CPACK_VERBATIM_VARIABLES ON)
include(CPack)

# What the package manifests say besides the archives' addresses and sums,
# for cmake/Manifests.cmake. The manifests carry these values unquoted or in
# plain quotes, so the home page is held to the characters an address needs.
if(QUORVANE_HOMEPAGE AND NOT QUORVANE_HOMEPAGE MATCHES "^https?://[A-Za-z0-9.-]+(:[0-9]+)?(/[A-Za-z0-9._~!+,;=:@%/-]*)?$")
  message(FATAL_ERROR "QUORVANE_HOMEPAGE (${QUORVANE_HOMEPAGE}) must be an http:// or https:// address "
    "of letters, digits and -._~!+,;=:@%/ (percent-encode the rest)")
endif()
# The licence's SPDX identifier, and its holders as the publisher.
set(QUORVANE_LICENSE MIT)
string(REGEX REPLACE "^Copyright \\(c\\) [0-9, -]+ " "" QUORVANE_AUTHORS "${QUORVANE_COPYRIGHT}")
set(QUORVANE_PACKAGE_TAGS window-list window-title window-class automation utility)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/PackageFacts.cmake CONTENT [[
# Made by CMake (cmake/Release.cmake): what the package manifests say of this release.
set(QUORVANE_NAME [=[@PROJECT_NAME@]=])
set(QUORVANE_VERSION [=[@QUORVANE_VERSION@]=])
set(QUORVANE_DESCRIPTION [=[@PROJECT_DESCRIPTION@]=])
set(QUORVANE_HOMEPAGE [=[@QUORVANE_HOMEPAGE@]=])
set(QUORVANE_LICENSE [=[@QUORVANE_LICENSE@]=])
set(QUORVANE_AUTHORS [=[@QUORVANE_AUTHORS@]=])
set(QUORVANE_PACKAGE_TAGS [=[@QUORVANE_PACKAGE_TAGS@]=])
set(QUORVANE_ARCHIVE_PREFIX [=[@QUORVANE_ARCHIVE_PREFIX@]=])
]] @ONLY)
