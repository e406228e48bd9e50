# Writes a release's package manifests (Scoop, winget, Chocolatey) from the
# templates in resources/manifests, and the licence they point to beside the
# archives. Run by make_release (scripts/packaging.sh) once the sums are made:
#   cmake -D FACTS=<a release build>/generated/PackageFacts.cmake -D DIST=<dist>
#         -D URL_BASE=<where the archives will be published> -P cmake/Manifests.cmake
# Each sum is read from DIST/SHA256SUMS as written there, so a manifest cannot
# name another than the archive's.
cmake_minimum_required(VERSION 3.20)

include(${FACTS})
get_filename_component(generated ${FACTS} DIRECTORY)
set(templates ${CMAKE_CURRENT_LIST_DIR}/../resources/manifests)
set(out ${DIST}/manifests)

if(NOT URL_BASE MATCHES "/$")
  string(APPEND URL_BASE /)
endif()
if(NOT QUORVANE_HOMEPAGE)
  set(QUORVANE_HOMEPAGE ${URL_BASE})
endif()
set(QUORVANE_LICENSE_URL ${URL_BASE}LICENSE.txt)
string(TOLOWER ${QUORVANE_NAME} QUORVANE_PACKAGE_ID)
set(QUORVANE_WINGET_ID ${QUORVANE_NAME}.${QUORVANE_NAME})
list(JOIN QUORVANE_PACKAGE_TAGS " " QUORVANE_CHOCOLATEY_TAGS)
list(JOIN QUORVANE_PACKAGE_TAGS "\n- " QUORVANE_WINGET_TAGS)
set(QUORVANE_WINGET_TAGS "- ${QUORVANE_WINGET_TAGS}")

# Scoop's autoupdate names the next release's archives by putting $version
# where this one's version stands, in the path only (a host may hold the same
# digits).
string(REGEX MATCH "^[a-z]+://[^/]*" origin ${URL_BASE})
string(LENGTH ${origin} origin_length)
string(SUBSTRING ${URL_BASE} ${origin_length} -1 path)
string(REPLACE ${QUORVANE_VERSION} "$version" path_any_version ${path})
string(REPLACE ${QUORVANE_VERSION} "$version" prefix_any_version ${QUORVANE_ARCHIVE_PREFIX})

file(STRINGS ${DIST}/SHA256SUMS sum_lines)
foreach(platform win32 win64)
  string(TOUPPER ${platform} p)
  set(folder ${QUORVANE_ARCHIVE_PREFIX}-${platform})
  set(sum)
  foreach(line IN LISTS sum_lines)
    if(line MATCHES "^([0-9a-f]+) [ *](.+)$" AND CMAKE_MATCH_2 STREQUAL "${folder}.zip")
      set(sum ${CMAKE_MATCH_1})
    endif()
  endforeach()
  if(NOT sum)
    message(FATAL_ERROR "${DIST}/SHA256SUMS has no sum for ${folder}.zip")
  endif()
  set(QUORVANE_FOLDER_${p} ${folder})
  set(QUORVANE_URL_${p} ${URL_BASE}${folder}.zip)
  set(QUORVANE_SHA256_${p} ${sum})
  set(QUORVANE_FOLDER_ANY_VERSION_${p} ${prefix_any_version}-${platform})
  set(QUORVANE_URL_ANY_VERSION_${p} ${origin}${path_any_version}${prefix_any_version}-${platform}.zip)
endforeach()

file(REMOVE_RECURSE ${out})
# manifest(TEMPLATE OUTPUT): resources/manifests/TEMPLATE.in, filled in, as
# manifests/OUTPUT.
function(manifest template output)
  configure_file(${templates}/${template}.in ${out}/${output} @ONLY)
endfunction()
manifest(scoop/app.json scoop/${QUORVANE_PACKAGE_ID}.json)
manifest(winget/version.yaml winget/${QUORVANE_WINGET_ID}.yaml)
manifest(winget/locale.yaml winget/${QUORVANE_WINGET_ID}.locale.en-US.yaml)
manifest(winget/installer.yaml winget/${QUORVANE_WINGET_ID}.installer.yaml)
manifest(chocolatey/package.xml chocolatey/${QUORVANE_PACKAGE_ID}.nuspec)
manifest(chocolatey/tools/chocolateyinstall.ps1 chocolatey/tools/chocolateyinstall.ps1)

# The licence as the archives hold it, published beside them.
configure_file(${generated}/LICENSE.txt ${DIST}/LICENSE.txt COPYONLY)
