#pragma once

#include <QByteArray>
#include <QImage>

#include <optional>

namespace quolmes {

// Reads the common kind of icon file without Qt's image plugin: one entry, an uncompressed bitmap
// of 1, 4, 8 or 24 bits per pixel with its transparency mask. Loading the plugin costs the program's start-up
// more than the decoding itself. The image is the plugin's to the pixel, in the format
// ARGB32_Premultiplied; nothing means the file is of another kind or doubtful, and the plugin is
// to read it.
std::optional<QImage> ReadPlainIcon(const QByteArray& file);

} // namespace quolmes
