#pragma once

#include <QImage>

#include <functional>

namespace quolmes {

// Makes the image of a bitmap for a size; a null image means the graphics system cannot supply it.
using BitmapImageAllocator = std::function<QImage(int width, int height)>;

// Replaces the allocator of every later bitmap image, so that a test can refuse images or watch them
// being made; an empty function puts the default back.
void SetBitmapImageAllocator(BitmapImageAllocator allocator);

} // namespace quolmes
