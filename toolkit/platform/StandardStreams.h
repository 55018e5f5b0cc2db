#pragma once

namespace quolmes {

// Opens /dev/null on each of the descriptors 0, 1 and 2 that is closed. Called first thing: a
// program started with one of them closed would otherwise give that number to the next file or
// connection it opens, so that a warning meant for the standard error would go into it. They are
// opened for reading only, so that a write to one still fails as it does on a closed descriptor:
// a program whose output was closed still learns that its output went nowhere.
void OpenMissingStandardStreams();

// Makes a write to a pipe that nobody reads any more fail with EPIPE instead of ending the program
// by SIGPIPE: started as "quolmes | true", the program says that it could not write its text, and
// a warning that Qt writes to a closed pipe as it starts does not end it before its window.
// Programs it starts get SIGPIPE back as they start.
void IgnoreBrokenPipes();

} // namespace quolmes
