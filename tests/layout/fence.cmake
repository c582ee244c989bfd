# The layers' include fence, checked on what the compiler actually read.
#
# tavo_library() in CMakeLists.txt writes build/layout/fence.cmake: for every library its
# objects, the folders under src/ it may include from (its own and those of everything it
# stands on) and the Qt modules it stands on. This script reads Ninja's record of the
# headers each of those objects was compiled from (`ninja -t deps`) and fails, naming the
# source and the header, on a header of the source tree outside those folders and on a Qt
# header of a module the library does not stand on (a widget, GUI or chart header below
# the UI layer). The include roots refuse most wrong includes by finding no such file;
# this catches the ones they cannot: `#include "../main_window/x.h"` written in the store,
# or `<QtWidgets/QWidget>` found through Qt Core's include folder.
#
#   cmake -DFENCE=<build>/layout/fence.cmake -P fence.cmake
#     checks every object of every library (the CTest case Layout.Includes).
#   cmake -DFENCE=... -DPROBE_TARGET=<target> -DPROBE_OBJECT=<object> -DPROBE_LAYER=<library>
#         -DPROBE_HEADER=<header> -DPROBE_ALLOWED=yes|no -P fence.cmake
#     one layout probe: tests/layout/probe.cpp including <header>, built against <library>.

cmake_minimum_required(VERSION 3.25)

if(NOT EXISTS "${FENCE}")
  message(FATAL_ERROR "No fence file at '${FENCE}': configure the build first.")
endif()
include("${FENCE}")
if(NOT IS_DIRECTORY "${TAVO_FENCE_QT_HEADERS}/QtCore")
  message(FATAL_ERROR "The fence names no Qt include folder ('${TAVO_FENCE_QT_HEADERS}'): reconfigure the build.")
endif()
if(NOT TAVO_FENCE_GENERATOR MATCHES "Ninja")
  message(FATAL_ERROR "The include fence reads Ninja's record of each object's headers; "
                      "this build uses '${TAVO_FENCE_GENERATOR}'. Configure with -G Ninja.")
endif()

function(fence_regex out text)
  string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" escaped "${text}")
  set(${out} "${escaped}" PARENT_SCOPE)
endfunction()

set(src_dir "${TAVO_FENCE_SOURCE_DIR}")
set(bin_dir "${TAVO_FENCE_BINARY_DIR}")
file(REAL_PATH "${src_dir}" src_real)
file(REAL_PATH "${bin_dir}" bin_real)
fence_regex(src_re "${src_dir}")
fence_regex(bin_re "${bin_dir}")
fence_regex(src_real_re "${src_real}")
fence_regex(bin_real_re "${bin_real}")
fence_regex(qt_re "${TAVO_FENCE_QT_HEADERS}")

# Where a header named in Ninja's record lies, as "ok" (allowed or not ours to judge),
# "src|<path under the source tree>" or "qt|<module>". Ninja folds `dir/..` by the text,
# so a `../` taken through an include root's link (build/layout/<lib>/store/..) comes out
# as build/layout/<lib>/<rest>; the roots mirror src/, so that is src/<rest>.
function(fence_place lib path out)
  # Ninja records a header relative to the build folder when the compiler was given it so
  # (a compiler cache that rewrites paths under its base folder does): judge it in place.
  if(NOT IS_ABSOLUTE "${path}")
    cmake_path(ABSOLUTE_PATH path BASE_DIRECTORY "${bin_dir}" NORMALIZE)
  endif()
  if(path MATCHES "^${qt_re}/([^/]+)/")
    if(CMAKE_MATCH_1 IN_LIST TAVO_FENCE_QT_${lib})
      set(${out} "ok" PARENT_SCOPE)
    else()
      set(${out} "qt|${CMAKE_MATCH_1}" PARENT_SCOPE)
    endif()
    return()
  endif()
  if(path MATCHES "^${bin_re}/layout/[^/]+/(.+)$")
    set(path "${src_dir}/src/${CMAKE_MATCH_1}")
  elseif(NOT path MATCHES "^(${src_re}|${src_real_re})/")
    set(${out} "ok" PARENT_SCOPE)  # the system's, the compiler's or a third party's
    return()
  endif()
  if(EXISTS "${path}")
    file(REAL_PATH "${path}" path)
  endif()
  if(path MATCHES "^(${bin_re}|${bin_real_re})/")
    set(${out} "ok" PARENT_SCOPE)  # made by the build (moc)
    return()
  endif()
  if(NOT path MATCHES "^(${src_re}|${src_real_re})/(.*)$")
    set(${out} "ok" PARENT_SCOPE)
    return()
  endif()
  set(relative "${CMAKE_MATCH_2}")
  foreach(dir IN LISTS TAVO_FENCE_DIRS_${lib})
    string(FIND "${relative}" "src/${dir}/" at)
    if(at EQUAL 0)
      set(${out} "ok" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "src|${relative}" PARENT_SCOPE)
endfunction()

# Reads Ninja's record for <objects> (paths under the build folder), judged by <lib>'s
# fence. Sets <out_breaches> to one line per breach and <out_headers> to every header
# judged outside (full paths for Qt's, paths under the source tree for ours).
function(fence_check lib objects out_breaches out_headers)
  execute_process(COMMAND "${TAVO_FENCE_NINJA}" -C "${bin_dir}" -t deps ${objects}
                  OUTPUT_VARIABLE record ERROR_VARIABLE error RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "ninja -t deps failed for ${lib}: ${error}")
  endif()
  string(REPLACE ";" "\\;" record "${record}")
  string(REPLACE "\n" ";" lines "${record}")
  list(APPEND lines "<end>")
  set(breaches)
  set(headers)
  set(modules)
  set(source)
  set(object)
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^    (.+)$")
      # One object ends: one line per header of ours, one per Qt module (its first header
      # in the order read, the one included by name, and how many more came with it).
      foreach(module IN LISTS modules)
        math(EXPR more "${count_${module}} - 1")
        set(also "")
        if(more GREATER 0)
          set(also " (and ${more} more of ${module})")
        endif()
        list(APPEND breaches
             "${lib}: ${source} includes ${first_${module}}${also}: Qt module ${module}, which ${lib} does not stand on")
        unset(count_${module})
      endforeach()
      set(modules)
      set(object)
      if(line MATCHES "^(.+): #deps [0-9]+")
        set(object "${CMAKE_MATCH_1}")
        set(source)
      elseif(line MATCHES "^(.+): deps not found")
        list(APPEND breaches "${lib}: no record of what ${CMAKE_MATCH_1} includes: build it first")
      endif()
      continue()
    endif()
    set(path "${CMAKE_MATCH_1}")
    if(NOT source)
      # The first is the object's own source file.
      string(REGEX REPLACE "^(${src_re}|${bin_re})/" "" source "${path}")
      continue()
    endif()
    # Judged once per header and library: most headers are read by every object.
    get_property(place GLOBAL PROPERTY "fence|${lib}|${path}")
    if(NOT place)
      fence_place(${lib} "${path}" place)
      set_property(GLOBAL PROPERTY "fence|${lib}|${path}" "${place}")
    endif()
    if(place MATCHES "^src\\|(.*)$")
      list(APPEND breaches "${lib}: ${source} includes ${CMAKE_MATCH_1}, outside the folders ${lib} may include")
      list(APPEND headers "${CMAKE_MATCH_1}")
    elseif(place MATCHES "^qt\\|(.*)$")
      set(module ${CMAKE_MATCH_1})
      if(NOT DEFINED count_${module})
        set(count_${module} 0)
        string(REGEX REPLACE "^${qt_re}/" "" first_${module} "${path}")
        list(APPEND modules ${module})
      endif()
      math(EXPR count_${module} "${count_${module}} + 1")
      list(APPEND headers "${path}")
    endif()
  endforeach()
  set(${out_breaches} "${breaches}" PARENT_SCOPE)
  set(${out_headers} "${headers}" PARENT_SCOPE)
endfunction()

function(fence_reach_text lib out)
  list(TRANSFORM TAVO_FENCE_DIRS_${lib} PREPEND "src/" OUTPUT_VARIABLE dirs)
  string(JOIN ", " dirs ${dirs})
  string(JOIN ", " modules ${TAVO_FENCE_QT_${lib}})
  set(${out} "${lib} may include ${dirs} and, of Qt, ${modules}" PARENT_SCOPE)
endfunction()

function(fence_relative out objects)
  set(relative)
  foreach(object IN LISTS objects)
    cmake_path(NORMAL_PATH object)
    string(REGEX REPLACE "^(${bin_re}|${bin_real_re})/" "" object "${object}")
    list(APPEND relative "${object}")
  endforeach()
  set(${out} "${relative}" PARENT_SCOPE)
endfunction()

function(fence_all)
  set(report)
  set(reaches)
  set(object_count 0)
  foreach(lib IN LISTS TAVO_FENCE_LIBRARIES)
    fence_relative(objects "${TAVO_FENCE_OBJECTS_${lib}}")
    list(LENGTH objects count)
    math(EXPR object_count "${object_count} + ${count}")
    if(count EQUAL 0)
      continue()
    endif()
    fence_check(${lib} "${objects}" breaches headers)
    if(breaches)
      list(APPEND report ${breaches})
      fence_reach_text(${lib} reach)
      list(APPEND reaches "${reach}")
    endif()
  endforeach()
  list(LENGTH TAVO_FENCE_LIBRARIES library_count)
  if(object_count EQUAL 0)
    message(FATAL_ERROR "The fence names no objects: nothing was checked.")
  endif()
  if(report)
    list(JOIN report "\n  " report)
    list(JOIN reaches "\n  " reaches)
    message(FATAL_ERROR "The include fence is broken:\n  ${report}\nWhat they may include:\n  ${reaches}\n"
                        "Move the code to the layer it belongs to (docs/ARCHITECTURE.md).")
  endif()
  message(STATUS "${object_count} objects of ${library_count} libraries include only what their layer may.")
endfunction()

function(fence_probe)
  set(header "${PROBE_HEADER}")
  set(where)
  if(header MATCHES "^<(.+)>$")
    set(name "${CMAKE_MATCH_1}")
    file(GLOB where "${TAVO_FENCE_QT_HEADERS}/${name}" "${TAVO_FENCE_QT_HEADERS}/*/${name}")
  else()
    set(name "${header}")
    if(EXISTS "${src_dir}/src/${name}" AND NOT IS_DIRECTORY "${src_dir}/src/${name}")
      file(REAL_PATH "${src_dir}/src/${name}" found)
      string(REGEX REPLACE "^(${src_real_re})/" "" where "${found}")
    endif()
  endif()
  if(NOT where)
    message(FATAL_ERROR "The probe names a header that is gone: ${header} is in neither src/ "
                        "nor Qt's include folders. Name one that exists, or drop the probe.")
  endif()

  execute_process(COMMAND "${CMAKE_COMMAND}" --build "${bin_dir}" --target ${PROBE_TARGET}
                  OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    string(FIND "${output}" "${name}: No such file or directory" gcc_missing)
    string(FIND "${output}" "'${name}' file not found" clang_missing)
    if(PROBE_ALLOWED STREQUAL "yes")
      message(FATAL_ERROR "${PROBE_LAYER} may include ${header}, but the probe did not compile:\n${output}")
    elseif(gcc_missing GREATER -1 OR clang_missing GREATER -1)
      message(STATUS "${PROBE_LAYER} cannot include ${header}: the compiler finds no such file.")
      return()
    endif()
    message(FATAL_ERROR "The probe failed to compile, but not because ${header} was out of reach "
                        "(the compiler found it): pick a header that compiles at ${PROBE_LAYER} "
                        "so the probe tests the fence.\n${output}")
  endif()

  fence_relative(object "${PROBE_OBJECT}")
  fence_check(${PROBE_LAYER} "${object}" breaches headers)
  fence_reach_text(${PROBE_LAYER} reach)
  list(JOIN breaches "\n  " breaches_text)
  if(PROBE_ALLOWED STREQUAL "yes")
    if(breaches)
      message(FATAL_ERROR "${PROBE_LAYER} may include ${header}, but the fence check flags the probe:\n"
                          "  ${breaches_text}\n${reach}")
    endif()
    message(STATUS "${PROBE_LAYER} includes ${header}, and the fence check agrees.")
    return()
  endif()
  foreach(path IN LISTS where)
    if(path IN_LIST headers)
      message(STATUS "${PROBE_LAYER} reaches ${header} through the compiler, and the fence check "
                     "flags it:\n  ${breaches_text}")
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "The fence has a gap: ${PROBE_LAYER} compiled an include of ${header}, and "
                      "the fence check does not flag it.\n${reach}")
endfunction()

if(DEFINED PROBE_TARGET)
  fence_probe()
else()
  fence_all()
endif()
