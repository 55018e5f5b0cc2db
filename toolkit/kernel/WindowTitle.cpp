#include "quolmes/toolkit/kernel/WindowTitle_p.h"

#include <QGuiApplication>
#include <QString>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace quolmes {

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

void SetProperty(
    xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type, const QByteArray& value)
{
    if (property == XCB_ATOM_NONE || type == XCB_ATOM_NONE)
        return;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, type, 8,
        static_cast<std::uint32_t>(value.size()), value.constData());
}

} // namespace

void SetExactWindowTitle(QWidget& window, const QString& title)
{
    window.setWindowTitle(title);
    if (!window.testAttribute(Qt::WA_WState_Created))
        return;
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr)
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    // Qt writes the older WM_NAME from the title as given; only into the newer _NET_WM_NAME does it
    // put the application's name, so that is the one to write again.
    SetProperty(connection, id, Atom(connection, "_NET_WM_NAME"), Atom(connection, "UTF8_STRING"), title.toUtf8());
    xcb_flush(connection);
}

} // namespace quolmes
