#include "quolmes/toolkit/kernel/WindowManagerHints_p.h"

#include <QGuiApplication>
#include <QString>
#include <QWidget>

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace quolmes {

namespace {

// Qt's X11 connection while the window has a native window on X11, otherwise nullptr.
xcb_connection_t* X11ConnectionOf(const QWidget& window)
{
    if (window.internalWinId() == 0 || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

void SetProperty(xcb_connection_t* connection, const QWidget& window, xcb_atom_t property, xcb_atom_t type,
    std::uint8_t format, std::uint32_t length, const void* data)
{
    if (property == XCB_ATOM_NONE || type == XCB_ATOM_NONE)
        return;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.internalWinId()), property,
        type, format, length, data);
    xcb_flush(connection);
}

// The Motif window manager hints: which of the fields that follow hold, then the functions and the
// decorations the frame offers.
namespace motif {
constexpr std::uint32_t HintFunctions = 0x1;
constexpr std::uint32_t HintDecorations = 0x2;

constexpr std::uint32_t FunctionResize = 0x2;
constexpr std::uint32_t FunctionMove = 0x4;
constexpr std::uint32_t FunctionMinimize = 0x8;
constexpr std::uint32_t FunctionMaximize = 0x10;
constexpr std::uint32_t FunctionClose = 0x20;

constexpr std::uint32_t DecorationBorder = 0x2;
constexpr std::uint32_t DecorationResizeHandle = 0x4;
constexpr std::uint32_t DecorationTitle = 0x8;
constexpr std::uint32_t DecorationMenu = 0x10;
constexpr std::uint32_t DecorationMinimize = 0x20;
constexpr std::uint32_t DecorationMaximize = 0x40;
} // namespace motif

} // namespace

void SetExactWindowTitle(QWidget& window, const QString& title)
{
    window.setWindowTitle(title);
    xcb_connection_t* connection = X11ConnectionOf(window);
    if (connection == nullptr)
        return;
    // Qt writes the older WM_NAME from the title as given; only into the newer _NET_WM_NAME does it
    // put the application's name, so that is the one to write again.
    const QByteArray text = title.toUtf8();
    SetProperty(connection, window, Atom(connection, "_NET_WM_NAME"), Atom(connection, "UTF8_STRING"), 8,
        static_cast<std::uint32_t>(text.size()), text.constData());
}

void SetFrameFunctions(QWidget& window, const FrameFunctions& functions)
{
    xcb_connection_t* connection = X11ConnectionOf(window);
    if (connection == nullptr)
        return;
    using namespace motif;
    std::uint32_t offered = FunctionMove;
    std::uint32_t decorations = functions.titleBar ? DecorationBorder | DecorationTitle : 0;
    const auto offer = [&](bool wanted, std::uint32_t function, std::uint32_t decoration) {
        if (!wanted)
            return;
        offered |= function;
        if (functions.titleBar)
            decorations |= decoration;
    };
    offer(functions.systemMenu, FunctionClose, DecorationMenu);
    offer(functions.resize, FunctionResize, DecorationResizeHandle);
    offer(functions.minimize, FunctionMinimize, DecorationMinimize);
    offer(functions.maximize, FunctionMaximize, DecorationMaximize);
    // Flags, functions, decorations, input mode and status, as the hints' five fields.
    const std::array<std::uint32_t, 5> hints{HintFunctions | HintDecorations, offered, decorations, 0, 0};
    const xcb_atom_t property = Atom(connection, "_MOTIF_WM_HINTS");
    SetProperty(connection, window, property, property, 32, static_cast<std::uint32_t>(hints.size()), hints.data());
}

} // namespace quolmes
