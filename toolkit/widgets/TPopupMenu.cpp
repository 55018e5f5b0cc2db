#include "quolmes/toolkit/widgets/TPopupMenu.h"

#include "quolmes/toolkit/base/ComponentClasses.h"
#include "quolmes/toolkit/kernel/ErrorGuard.h"
#include "quolmes/toolkit/text/ProgramText_p.h"

#include <QMenu>
#include <QPointer>

using namespace quolmes;

TMenuItem::TMenuItem(QObject* owner)
    : QObject(owner)
{
}

TMenuItem::~TMenuItem() = default;

void TMenuItem::SetCaption(std::string_view caption)
{
    caption_ = QByteArray(caption.data(), static_cast<qsizetype>(caption.size()));
}

void TMenuItem::Click()
{
    emit OnClick(this);
}

TPopupMenu::TPopupMenu(QObject* owner)
    : TCustomPopupMenu(owner)
{
}

TPopupMenu::~TPopupMenu() = default;

int TPopupMenu::Count() const
{
    return static_cast<int>(findChildren<TMenuItem*>(Qt::FindDirectChildrenOnly).size());
}

TMenuItem* TPopupMenu::Items(int index) const
{
    return findChildren<TMenuItem*>(Qt::FindDirectChildrenOnly).at(index);
}

void TPopupMenu::Add(TMenuItem* item)
{
    item->setParent(this);
}

void TPopupMenu::Popup(int x, int y)
{
    // Built afresh at every showing, so that it shows the items as they are now.
    menu_ = std::make_unique<QMenu>();
    for (TMenuItem* item : findChildren<TMenuItem*>(Qt::FindDirectChildrenOnly)) {
        QAction* action = menu_->addAction(DecodeProgramText(item->Caption()));
        const QPointer<TMenuItem> chosen = item;
        QObject::connect(action, &QAction::triggered, this, [chosen] {
            if (chosen != nullptr)
                Guard([chosen] { chosen->Click(); });
        });
    }
    menu_->popup(QPoint(x, y));
}

QMenu* TPopupMenu::Shown() const
{
    return menu_ != nullptr && menu_->isVisible() ? menu_.get() : nullptr;
}

void quolmes::RegisterPopupMenuClasses()
{
    ComponentClasses::Register<TPopupMenu>("TPopupMenu");
    ComponentClasses::Register<TMenuItem>("TMenuItem");
}
