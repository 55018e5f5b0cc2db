# cmake -DROOT=FOLDER -P CheckIncludes.cmake: fails, naming every offending line, when a header or
# source under FOLDER's toolkit/, controls/, qtcontrols/ or app/ includes a header of a later
# layer, a test double from outside toolkit/testing, or an internal header (*_p.h) of another part
# (the toolkit, the controls, their Qt widgets, the program), and when a public header includes an
# internal one.
if(NOT DEFINED ROOT)
  message(FATAL_ERROR "Give the source folder as -DROOT=FOLDER")
endif()

# The layers in the order they may use each other; the test doubles use the toolkit's layers, and
# nothing but themselves uses them.
set(layers base text graphics platform layout kernel widgets testing controls qtcontrols app)

# part_of(LAYER OUT): the part whose internal headers LAYER shares.
function(part_of layer out)
  if(layer STREQUAL "controls" OR layer STREQUAL "qtcontrols" OR layer STREQUAL "app")
    set(${out} ${layer} PARENT_SCOPE)
  else()
    set(${out} toolkit PARENT_SCOPE)
  endif()
endfunction()

file(GLOB_RECURSE files RELATIVE ${ROOT} LIST_DIRECTORIES false
  ${ROOT}/toolkit/*.h ${ROOT}/toolkit/*.cpp ${ROOT}/controls/*.h ${ROOT}/controls/*.cpp
  ${ROOT}/qtcontrols/*.h ${ROOT}/qtcontrols/*.cpp ${ROOT}/app/*.h ${ROOT}/app/*.cpp)
set(faults)
foreach(file ${files})
  if(file MATCHES "^toolkit/([a-z]+)/")
    set(layer ${CMAKE_MATCH_1})
  elseif(file MATCHES "^(controls|qtcontrols|app)/")
    set(layer ${CMAKE_MATCH_1})
  else()
    continue()
  endif()
  list(FIND layers ${layer} own)
  part_of(${layer} own_part)
  set(public OFF)
  if(file MATCHES "\\.h$" AND NOT file MATCHES "_p\\.h$")
    set(public ON)
  endif()

  file(STRINGS ${ROOT}/${file} lines)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"]quolmes/(toolkit/([a-z]+)|controls|qtcontrols|app)/([^>\"]+)[>\"]")
      continue()
    endif()
    set(included "quolmes/${CMAKE_MATCH_1}/${CMAKE_MATCH_3}")
    if(CMAKE_MATCH_2)
      set(target ${CMAKE_MATCH_2})
    else()
      set(target ${CMAKE_MATCH_1})
    endif()
    set(internal OFF)
    if(included MATCHES "_p\\.h$")
      set(internal ON)
    endif()
    list(FIND layers ${target} theirs)
    part_of(${target} their_part)

    if(theirs EQUAL -1)
      list(APPEND faults "${file}:${number} includes ${included} of no known layer")
    elseif(target STREQUAL "testing" AND NOT layer STREQUAL "testing")
      list(APPEND faults "${file}:${number} includes ${included}, a test double")
    elseif(theirs GREATER own)
      list(APPEND faults "${file}:${number} includes ${included} of the later layer ${target}")
    elseif(internal AND NOT their_part STREQUAL own_part)
      list(APPEND faults "${file}:${number} includes ${included}, internal to ${their_part}")
    elseif(internal AND public)
      list(APPEND faults "${file}:${number} is a public header and includes the internal ${included}")
    endif()
  endforeach()
endforeach()

# Each fault on a line of its own and unwrapped, so that it reads (and is matched) whole.
if(faults)
  list(JOIN faults "\n" report)
  message(NOTICE "${report}")
  list(LENGTH faults count)
  message(FATAL_ERROR "${count} includes break the layers")
endif()
