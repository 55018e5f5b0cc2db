# Each layer (a folder of toolkit/, controls/) is a library whose include root holds its own folder
# only, as quolmes/FOLDER, the path an installation gives it. A source finds the headers of the
# layers its library links and no others, so the build refuses an upward include.

# quolmes_layer_root(TARGET FOLDER): gives TARGET an include root that holds FOLDER (a path under
# the source tree, such as toolkit/base) as quolmes/FOLDER, the path an installation gives it, and
# sets QUOLMES_LAYER_ROOT to it for the layer's file set of public headers.
function(quolmes_layer_root target folder)
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  get_filename_component(parent ${root}/quolmes/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/quolmes/${folder} SYMBOLIC)
  target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${root}>)
  set(QUOLMES_LAYER_ROOT ${root} PARENT_SCOPE)
endfunction()

# quolmes_public_headers(TARGET FOLDER HEADERS...): the headers of FOLDER that a consumer may
# include, installed with TARGET under include/quolmes/FOLDER.
function(quolmes_public_headers target folder)
  quolmes_layer_root(${target} ${folder})
  list(TRANSFORM ARGN PREPEND ${QUOLMES_LAYER_ROOT}/quolmes/${folder}/)
  target_sources(${target} PUBLIC FILE_SET HEADERS BASE_DIRS ${QUOLMES_LAYER_ROOT} FILES ${ARGN})
  # moc finds each header beside its source already; by this second path it would compile it twice.
  set_source_files_properties(${ARGN} PROPERTIES SKIP_AUTOMOC ON)
endfunction()
