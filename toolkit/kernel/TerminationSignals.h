#pragma once

namespace quolmes {

// Makes SIGTERM, SIGHUP and SIGINT end the application as a close of its main form does: through
// the message loop, with exit code 0, so that what the program does as it ends (keeping its copy
// on the clipboard) is done. A signal that the program was started with ignored (nohup, a
// background job of a shell) stays ignored. Call once the application object exists.
void TerminateOnSignals();

} // namespace quolmes
