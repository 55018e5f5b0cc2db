# The layers of the source and the rules between them. Each layer is a folder and a library (the
# program's folder holds a few); a layer links exactly the layers whose headers its sources include,
# and the build refuses a source that breaks a rule: the compiler finds no header of a layer that
# is not linked, and no internal header of another part, and CheckLayers.cmake, which the build runs
# on every change, names each break.
#
# One row a layer, in the order they may use each other: its name | its folder | the part whose
# internal headers (named *_p.h) it shares | the layers it links | the Qt modules it links. A layer's
# folder holds its files but those of a layer in a folder below it. A layer
# includes headers of these layers and Qt modules only; the Qt meta-object macros are QtCore's.
set(QUOLMES_LAYERS
  "base     | toolkit/base     | toolkit  |                                            | Core"
  "text     | toolkit/text     | toolkit  | base                                       | Core"
  "graphics | toolkit/graphics | toolkit  | base text                                  | Core Gui"
  "platform | toolkit/platform | toolkit  | text                                       | Core Gui"
  "layout   | toolkit/layout   | toolkit  | base                                       | Core"
  "kernel   | toolkit/kernel   | toolkit  | base text graphics platform layout         | Core Gui Widgets"
  "widgets  | toolkit/widgets  | toolkit  | base text graphics layout kernel           | Core Gui Widgets"
  "testing  | toolkit/testing  | toolkit  | text graphics                              | Core Gui"
  "controls | controls         | controls | base graphics kernel widgets               | Core"
  "qtcontrols | qtcontrols     | qtcontrols | base text graphics kernel controls       | Core Gui Widgets"
  "designer | qtcontrols/designer | qtcontrols | qtcontrols                           | Core Gui Widgets UiPlugin"
  "app      | app              | app      | base text graphics platform kernel widgets controls | Core")

# quolmes_layer_rule(LAYER PREFIX): LAYER's row as PREFIX_FOLDER, PREFIX_PART, PREFIX_LINKS (a list),
# PREFIX_QT (a list) and PREFIX_INDEX, its place in the order; PREFIX_INDEX is -1 when no row names
# LAYER.
function(quolmes_layer_rule layer prefix)
  set(index 0)
  foreach(row IN LISTS QUOLMES_LAYERS)
    string(REPLACE "|" ";" fields "${row}")
    list(GET fields 0 name)
    string(STRIP "${name}" name)
    if(name STREQUAL layer)
      list(GET fields 1 folder)
      list(GET fields 2 part)
      list(GET fields 3 links)
      list(GET fields 4 qt)
      string(STRIP "${folder}" folder)
      string(STRIP "${part}" part)
      string(REGEX MATCHALL "[^ ]+" links "${links}")
      string(REGEX MATCHALL "[^ ]+" qt "${qt}")
      set(${prefix}_FOLDER ${folder} PARENT_SCOPE)
      set(${prefix}_PART ${part} PARENT_SCOPE)
      set(${prefix}_LINKS ${links} PARENT_SCOPE)
      set(${prefix}_QT ${qt} PARENT_SCOPE)
      set(${prefix}_INDEX ${index} PARENT_SCOPE)
      return()
    endif()
    math(EXPR index "${index} + 1")
  endforeach()
  set(${prefix}_INDEX -1 PARENT_SCOPE)
endfunction()

# quolmes_layer_names(OUT): the names of the layers, in their order.
function(quolmes_layer_names out)
  set(names)
  foreach(row IN LISTS QUOLMES_LAYERS)
    string(REGEX REPLACE "\\|.*" "" name "${row}")
    string(STRIP "${name}" name)
    list(APPEND names ${name})
  endforeach()
  set(${out} ${names} PARENT_SCOPE)
endfunction()

# quolmes_layer_target(LAYER OUT): the library of LAYER, quolmes_toolkit_NAME for a layer of the
# toolkit and quolmes_NAME for the others.
function(quolmes_layer_target layer out)
  quolmes_layer_rule(${layer} rule)
  string(REPLACE "/" "_" target "quolmes_${rule_FOLDER}")
  set(${out} ${target} PARENT_SCOPE)
endfunction()

# quolmes_layer_check(): the build's check of the layer rules on every header and source of the
# layers, run again whenever one of them changes. Every layer's library waits for it. Sets
# QUOLMES_QT_HEADERS to Qt's include folder, which holds a folder per module.
function(quolmes_layer_check)
  get_target_property(qt_core_dirs Qt6::Core INTERFACE_INCLUDE_DIRECTORIES)
  foreach(dir ${qt_core_dirs})
    if(dir MATCHES "/QtCore$")
      get_filename_component(qt_headers ${dir} DIRECTORY)
    endif()
  endforeach()
  if(NOT qt_headers)
    message(FATAL_ERROR "Qt's include folder is not among Qt6::Core's: ${qt_core_dirs}")
  endif()
  set(QUOLMES_QT_HEADERS ${qt_headers} PARENT_SCOPE)

  set(sources)
  foreach(row IN LISTS QUOLMES_LAYERS)
    string(REGEX REPLACE "\\|.*" "" name "${row}")
    string(STRIP "${name}" name)
    quolmes_layer_rule(${name} rule)
    file(GLOB_RECURSE layer_sources CONFIGURE_DEPENDS
      ${PROJECT_SOURCE_DIR}/${rule_FOLDER}/*.h ${PROJECT_SOURCE_DIR}/${rule_FOLDER}/*.cpp)
    list(APPEND sources ${layer_sources})
  endforeach()
  set(stamp ${PROJECT_BINARY_DIR}/layers.checked)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -DQT_HEADERS=${qt_headers}
      -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${sources} ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake ${PROJECT_SOURCE_DIR}/cmake/QuolmesLayers.cmake
    COMMENT "Checking the layer rules"
    VERBATIM)
  add_custom_target(quolmes_layer_check ALL DEPENDS ${stamp})
endfunction()

# quolmes_layer_links(TARGET LAYER): TARGET links the libraries and Qt modules of LAYER's row and
# waits for the check of the layer rules.
function(quolmes_layer_links target layer)
  quolmes_layer_rule(${layer} rule)
  foreach(used ${rule_LINKS})
    quolmes_layer_target(${used} used_target)
    target_link_libraries(${target} PUBLIC ${used_target})
  endforeach()
  list(TRANSFORM rule_QT PREPEND Qt6:: OUTPUT_VARIABLE qt_modules)
  target_link_libraries(${target} PUBLIC ${qt_modules})
  add_dependencies(${target} quolmes_layer_check)
endfunction()

# quolmes_header_root(FOLDER HEADERS ROOT): a fresh include root ROOT that holds each of HEADERS (names
# in FOLDER, a path under the source tree) as quolmes/FOLDER/HEADER, a link to the source, so that
# the compiler reports and a debugger shows the source itself.
function(quolmes_header_root folder headers root)
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root}/quolmes/${folder})
  foreach(header ${headers})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder}/${header} ${root}/quolmes/${folder}/${header} SYMBOLIC)
  endforeach()
endfunction()

# quolmes_layer(TARGET LAYER [PUBLIC_HEADERS HEADERS...]): makes the library TARGET the layer LAYER.
# It links what LAYER's row names. Its public headers, the HEADERS listed, reach every user of
# TARGET as quolmes/FOLDER/HEADER and are what an installation holds of the layer. Its internal
# headers (the *_p.h of its folder) reach, by the same path, the library itself and what links
# TARGET_internal: the layers of its part that link it, and the tests.
function(quolmes_layer target layer)
  cmake_parse_arguments(ARG "" "" "PUBLIC_HEADERS" ${ARGN})
  quolmes_layer_rule(${layer} rule)
  if(rule_INDEX EQUAL -1)
    message(FATAL_ERROR "No row of QUOLMES_LAYERS names the layer ${layer}")
  endif()
  set(folder ${rule_FOLDER})

  set(public_root ${PROJECT_BINARY_DIR}/include/${target})
  quolmes_header_root(${folder} "${ARG_PUBLIC_HEADERS}" ${public_root})
  target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${public_root}>)
  list(TRANSFORM ARG_PUBLIC_HEADERS PREPEND ${PROJECT_SOURCE_DIR}/${folder}/ OUTPUT_VARIABLE installed)
  set_target_properties(${target} PROPERTIES QUOLMES_FOLDER ${folder} QUOLMES_PUBLIC_HEADERS "${installed}")

  file(GLOB internal_headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/${folder}
    ${PROJECT_SOURCE_DIR}/${folder}/*_p.h)
  set(internal_root ${PROJECT_BINARY_DIR}/include-internal/${target})
  quolmes_header_root(${folder} "${internal_headers}" ${internal_root})
  target_include_directories(${target} PRIVATE ${internal_root})
  add_library(${target}_internal INTERFACE)
  target_include_directories(${target}_internal INTERFACE ${internal_root})
  target_link_libraries(${target}_internal INTERFACE ${target})

  quolmes_layer_links(${target} ${layer})
  foreach(used ${rule_LINKS})
    quolmes_layer_rule(${used} used_rule)
    if(used_rule_PART STREQUAL rule_PART)
      quolmes_layer_target(${used} used_target)
      target_link_libraries(${target} PRIVATE $<BUILD_INTERFACE:${used_target}_internal>)
      target_link_libraries(${target}_internal INTERFACE ${used_target}_internal)
    endif()
  endforeach()
endfunction()
