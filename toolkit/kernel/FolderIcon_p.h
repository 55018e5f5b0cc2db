#pragma once

#include <QIcon>
#include <QSize>

class QString;

namespace quolmes {

// An icon made of the pictures in one folder, one size a file, each read only when a size it
// serves is first asked for. It offers as available only the size its windows need, so that the
// window system, which takes every available size, reads just that one file; any other size is
// still drawn from the closest larger file, or the largest when none is larger.
QIcon FolderIcon(const QString& folder, const QSize& windowSize);

} // namespace quolmes
