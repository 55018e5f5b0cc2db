# Runs at install time: writes the desktop entry with the absolute paths of the installed program
# and of its share folder under the prefix being installed to. The caller sets
# QUOLMES_DESKTOP_TEMPLATE, and QUOLMES_DESKTOP_FILE, QUOLMES_PROGRAM_FILE and QUOLMES_SHARE_DIR
# relative to the prefix.
get_filename_component(prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)

# The Exec key takes a command line: a path with a character it reserves is quoted, and inside the
# quotes a quote, a backquote, a dollar sign and a backslash are escaped by a backslash.
set(program "${prefix}/${QUOLMES_PROGRAM_FILE}")
if(program MATCHES "[^A-Za-z0-9/._+-]")
  string(REGEX REPLACE "([\"`$\\])" "\\\\\\1" program "${program}")
  set(program "\"${program}\"")
endif()
# Both keys are strings of the entry, where a backslash is written twice; Exec also doubles a
# percent sign, which would otherwise start a field code.
string(REPLACE "\\" "\\\\" QUOLMES_EXEC "${program}")
string(REPLACE "%" "%%" QUOLMES_EXEC "${QUOLMES_EXEC}")
string(REPLACE "\\" "\\\\" QUOLMES_PATH "${prefix}/${QUOLMES_SHARE_DIR}")

set(entry "$ENV{DESTDIR}${prefix}/${QUOLMES_DESKTOP_FILE}")
message(STATUS "Installing: ${entry}")
configure_file("${QUOLMES_DESKTOP_TEMPLATE}" "${entry}" @ONLY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${entry}")
