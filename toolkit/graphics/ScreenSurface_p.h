#pragma once

namespace quolmes {

class Surface;

// The surface that measures text when no paint is running, as a control does that sizes itself to
// its text. It draws nothing. By default it measures with the Qt fonts; a test can put another
// surface in its place.
Surface& ScreenSurface();

// Makes surface the screen surface and returns the one before; nullptr puts the default back. The
// caller keeps the surface alive while it is in place.
Surface* SetScreenSurface(Surface* surface);

} // namespace quolmes
