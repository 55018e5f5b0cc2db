#pragma once

namespace quolmes {

// Makes SIGTERM, SIGHUP and SIGINT end the application as a close of its main form does, once the
// message loop runs: through the loop, with exit code 0, so that what the program does as it ends
// (keeping its copy on the clipboard) is done, and any burst of them ends it once. Until the loop
// first runs they keep their default action and end the program at once, as there is nothing to
// keep yet. A signal that the program was started with ignored (nohup, a background job of a
// shell) stays ignored. Call once the application object exists.
void TerminateOnSignals();

} // namespace quolmes
