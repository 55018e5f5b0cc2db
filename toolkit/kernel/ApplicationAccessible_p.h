#pragma once

#include <QAccessibleObject>

#include <vector>

namespace quolmes {

// The application at the root of the accessibility tree. Qt's own lists every top-level window,
// hidden ones too, so a form that is created hidden (or hidden after a modal showing) would stay in
// the tree; this one lists only the windows that are shown.
class ApplicationAccessible final : public QAccessibleApplication {
public:
    ApplicationAccessible();
    ~ApplicationAccessible() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

private:
    std::vector<QAccessibleInterface*> ShownWindows() const;
};

} // namespace quolmes
