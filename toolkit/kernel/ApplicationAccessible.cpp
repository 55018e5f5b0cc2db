#include "quolmes/toolkit/kernel/ApplicationAccessible_p.h"

#include <QGuiApplication>
#include <QWindow>

#include <algorithm>

namespace quolmes {

ApplicationAccessible::ApplicationAccessible() = default;

ApplicationAccessible::~ApplicationAccessible() = default;

int ApplicationAccessible::childCount() const
{
    return static_cast<int>(ShownWindows().size());
}

QAccessibleInterface* ApplicationAccessible::child(int index) const
{
    const std::vector<QAccessibleInterface*> windows = ShownWindows();
    if (index < 0 || index >= static_cast<int>(windows.size()))
        return nullptr;
    return windows[static_cast<std::size_t>(index)];
}

int ApplicationAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const std::vector<QAccessibleInterface*> windows = ShownWindows();
    const auto found = std::find(windows.begin(), windows.end(), child);
    return found == windows.end() ? -1 : static_cast<int>(found - windows.begin());
}

std::vector<QAccessibleInterface*> ApplicationAccessible::ShownWindows() const
{
    std::vector<QAccessibleInterface*> windows;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (!window->isVisible() || window->type() == Qt::Popup || window->type() == Qt::Desktop)
            continue;
        QAccessibleInterface* root = window->accessibleRoot();
        if (root != nullptr && root->object() != nullptr)
            windows.push_back(root);
    }
    return windows;
}

} // namespace quolmes
