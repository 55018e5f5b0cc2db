#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>

#include <vector>

class TControl;

namespace quolmes {

class AnnouncementAccessible;
class ControlWidget;

// The accessibility interface of a control's widget. Its role, name and description are the
// control's answers; its children are the controls placed on it that are no decoration, in the
// order they were placed, followed by the Qt widgets the control hosts (a button's own push
// button). A label also offers its text, a graphic its image, and a control that acts as a button
// the "press" action, which clicks it.
class ControlAccessible final : public QAccessibleWidget,
                                public QAccessibleTextInterface,
                                public QAccessibleImageInterface {
public:
    explicit ControlAccessible(ControlWidget& widget);
    ~ControlAccessible() override;

    // The interface Qt made for the control's widget, or nullptr while it made none.
    static ControlAccessible* Of(const TControl& control);

    // The control, or nullptr once it is being destroyed.
    TControl* Control() const { return control_; }
    // Lets the control and its announcement go.
    void Detach();

    // The notification that speaks the control's announcements, made on first use.
    AnnouncementAccessible& Announcement();

    // The name and description as screen readers were last told them.
    const QString& AnnouncedName() const { return announcedName_; }
    void SetAnnouncedName(const QString& name) { announcedName_ = name; }
    const QString& AnnouncedDescription() const { return announcedDescription_; }
    void SetAnnouncedDescription(const QString& description) { announcedDescription_ = description; }

    bool isValid() const override;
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

    // The text of a label: its name, read-only, without selection or cursor.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // The image of a graphic: the control's rectangle as it is shown.
    QString imageDescription() const override;
    QSize imageSize() const override;
    QPoint imagePosition() const override;

private:
    std::vector<QAccessibleInterface*> Children() const;
    bool HasRole(int role) const;

    TControl* control_;
    // Qt's cache owns the announcement; it is known here by its id, 0 while there is none.
    QAccessible::Id announcement_ = 0;
    QString announcedName_;
    QString announcedDescription_;
};

} // namespace quolmes
