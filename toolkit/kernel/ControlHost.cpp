#include "quolmes/toolkit/kernel/ControlHost.h"

#include "quolmes/toolkit/kernel/ControlWidget_p.h"
#include "quolmes/toolkit/kernel/TControl.h"

#include <QEvent>
#include <QHash>
#include <QWidget>

#include <utility>

namespace quolmes {

namespace {

QHash<const QObject*, ControlHost*>& Hosts()
{
    static QHash<const QObject*, ControlHost*> hosts;
    return hosts;
}

} // namespace

ControlHost::ControlHost(std::unique_ptr<TControl> control, QWidget& host)
    : control_(std::move(control))
    , host_(host)
{
    control_->SetParent(nullptr);
    Hosts().insert(&host_, this);
    control_->Widget()->setParent(&host_);
    // The host starts at the control's size; from then on the control follows the host.
    host_.resize(control_->Width(), control_->Height());
    control_->SetBounds(0, 0, host_.width(), host_.height());
    // With its widget on the host, a top-level control shows inside the host rather than as a
    // window of its own.
    control_->SetTopLevel(true);
    host_.installEventFilter(this);
}

ControlHost::~ControlHost()
{
    host_.removeEventFilter(this);
    Hosts().remove(&host_);
    control_.reset();
}

QWidget& ControlHost::Widget() const
{
    return *control_->Widget();
}

void ControlHost::SetPointerHandled(std::function<void()> handled)
{
    control_->Widget()->PointerHandled = std::move(handled);
}

ControlHost* ControlHost::Of(const QObject* host)
{
    return Hosts().value(host, nullptr);
}

ControlHost* ControlHost::Hosting(const TControl& control)
{
    ControlHost* host = Of(control.Widget()->parentWidget());
    return host != nullptr && host->control_.get() == &control ? host : nullptr;
}

bool ControlHost::eventFilter(QObject* watched, QEvent* event)
{
    // A hidden host is resized without an event, and gets it once it is shown or drawn.
    if (watched == &host_ && event->type() == QEvent::Resize)
        control_->SetBounds(0, 0, host_.width(), host_.height());
    return QObject::eventFilter(watched, event);
}

} // namespace quolmes
