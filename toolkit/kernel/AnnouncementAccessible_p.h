#pragma once

#include <QAccessibleInterface>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace quolmes {

// What a screen reader hears when a control announces its changes: an object of role notification
// that speaks its text as it becomes showing. Its parent is the application, which does not list
// it among its children, so the tree a screen reader walks stays as it is, and the reader speaks it
// on its own, without the names of the window around the control. Qt's cache of interfaces owns it
// once it is announced; it knows the control only by its widget, so it says nothing once the widget
// is gone.
class AnnouncementAccessible final : public QAccessibleInterface {
public:
    explicit AnnouncementAccessible(QWidget& source);

    void SetText(const QString& text) { text_ = text; }

    bool isValid() const override;
    QObject* object() const override;
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QString text(QAccessible::Text type) const override;
    void setText(QAccessible::Text type, const QString& text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

private:
    QAccessibleInterface* Source() const;

    QPointer<QWidget> source_;
    QString text_;
};

} // namespace quolmes
