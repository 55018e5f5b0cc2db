# Runs at install time: writes the desktop entry with the absolute paths of the installed program
# and of its share folder under the prefix being installed to. The caller sets
# QUOLMES_DESKTOP_TEMPLATE, and QUOLMES_DESKTOP_FILE, QUOLMES_PROGRAM_FILE and QUOLMES_SHARE_DIR
# relative to the prefix.
get_filename_component(prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)

# One argument of the Exec key's command line: an argument with a character the key reserves is
# quoted, and inside the quotes a quote, a backquote, a dollar sign and a backslash are escaped by a
# backslash.
function(quolmes_exec_argument argument result)
  if(argument MATCHES "[^A-Za-z0-9/._+-]")
    string(REGEX REPLACE "([\"`$\\])" "\\\\\\1" argument "${argument}")
    set(argument "\"${argument}\"")
  endif()
  set(${result} "${argument}" PARENT_SCOPE)
endfunction()

# The entry starts the program in the user's own quotations folder when it holds a quotes.txt, and
# in the share folder otherwise; the program decides, as the Exec key cannot read the environment.
quolmes_exec_argument("${prefix}/${QUOLMES_PROGRAM_FILE}" program)
quolmes_exec_argument("${prefix}/${QUOLMES_SHARE_DIR}" share)
# The key is a string of the entry, where a backslash is written twice; it also doubles a percent
# sign, which would otherwise start a field code.
string(REPLACE "\\" "\\\\" QUOLMES_EXEC "${program} --user-quotes-or ${share}")
string(REPLACE "%" "%%" QUOLMES_EXEC "${QUOLMES_EXEC}")

set(entry "$ENV{DESTDIR}${prefix}/${QUOLMES_DESKTOP_FILE}")
message(STATUS "Installing: ${entry}")
configure_file("${QUOLMES_DESKTOP_TEMPLATE}" "${entry}" @ONLY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${entry}")
