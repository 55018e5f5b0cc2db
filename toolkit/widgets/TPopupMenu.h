#pragma once

#include "quolmes/toolkit/kernel/TCustomPopupMenu.h"

#include <QByteArray>

#include <memory>
#include <string_view>

class QMenu;

// An entry of a popup menu: a caption, whose "&" marks the access key as on a button, and OnClick.
class TMenuItem : public QObject {
    Q_OBJECT
    Q_PROPERTY(QByteArray Caption READ Caption WRITE SetCaptionBytes)

public:
    explicit TMenuItem(QObject* owner);
    ~TMenuItem() override;

    QByteArray Caption() const { return caption_; }
    void SetCaption(std::string_view caption);

    // Chooses the entry from the program: raises OnClick.
    void Click();

signals:
    void OnClick(QObject* Sender);

private:
    void SetCaptionBytes(const QByteArray& caption) { caption_ = caption; }

    QByteArray caption_;
};

// A menu that pops up where a control is right-clicked, when it is the control's PopupMenu. Its
// entries are the TMenuItem objects it holds, in the order they were placed on it; a stored layout
// places the items it nests in the menu there.
class TPopupMenu : public TCustomPopupMenu {
    Q_OBJECT

public:
    explicit TPopupMenu(QObject* owner);
    ~TPopupMenu() override;

    int Count() const;
    TMenuItem* Items(int index) const;
    // Places the item at the end of the menu, which then frees it.
    void Add(TMenuItem* item);

    void Popup(int x, int y) override;

    // The menu on the screen while it is popped up, else nullptr.
    QMenu* Shown() const;

private:
    std::unique_ptr<QMenu> menu_;
};

namespace quolmes {

// Makes TPopupMenu and TMenuItem known to stored layouts.
void RegisterPopupMenuClasses();

} // namespace quolmes
