#pragma once

#include <QObject>

// What a control needs of the menu that a right click on it pops up: the toolkit's popup menu
// derives from this, so that every control can hold one below the layer that shows it.
class TCustomPopupMenu : public QObject {
    Q_OBJECT

public:
    explicit TCustomPopupMenu(QObject* owner)
        : QObject(owner)
    {
    }
    ~TCustomPopupMenu() override;

    // Shows the menu with its top-left corner at a point of the screen, in the coordinates of the
    // screen's pixels at 96 pixels per inch.
    virtual void Popup(int x, int y) = 0;
};
