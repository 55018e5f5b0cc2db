#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>
#include <QStringList>

class QWidget;

namespace quolmes {

// The accessibility interface of a widget that hosts a control (see ControlHost). It answers with
// the control's role, name, description, state, text, image and actions and lists the control's
// children, so that a screen reader finds the control where the host is, as it finds it on a form;
// the control's own widget, the same object to the reader, is not listed. A name or description
// that the program gives the host itself takes the place of the control's, as for any Qt widget.
class HostAccessible final : public QAccessibleWidget {
public:
    explicit HostAccessible(QWidget& host);
    ~HostAccessible() override;

    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text type) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    // The interface of the control's widget, or nullptr once the control is gone.
    QAccessibleInterface* Control() const;
};

} // namespace quolmes
