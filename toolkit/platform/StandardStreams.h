#pragma once

namespace quolmes {

// Opens /dev/null on each of the descriptors 0, 1 and 2 that is closed. Called first thing: a
// program started with one of them closed would otherwise give that number to the next file or
// connection it opens, so that a warning meant for the standard error would go into it. They are
// opened for reading only, so that a write to one still fails as it does on a closed descriptor:
// a program whose output was closed still learns that its output went nowhere.
void OpenMissingStandardStreams();

} // namespace quolmes
