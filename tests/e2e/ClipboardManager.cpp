// A minimal clipboard manager for the end-to-end tests, after the freedesktop clipboard-manager
// protocol: it owns the CLIPBOARD_MANAGER selection; asked to convert it to SAVE_TARGETS, it reads
// the clipboard as UTF8_STRING, writes what it read to SAVED_FILE, takes the clipboard over and
// serves that text until another program takes it, then answers the request. Called as
// clipboard_manager SAVED_FILE READY_FILE; it creates READY_FILE once it owns CLIPBOARD_MANAGER and
// runs until its display ends.

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

struct Free {
    void operator()(void* pointer) const { std::free(pointer); }
};
template <typename T>
using Reply = std::unique_ptr<T, Free>;

xcb_connection_t* connection = nullptr;
xcb_window_t window = XCB_NONE;

xcb_atom_t Atom(const char* name)
{
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

void Notify(const xcb_selection_request_event_t& request, xcb_atom_t property)
{
    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = property;
    xcb_send_event(connection, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&notify));
    xcb_flush(connection);
}

bool WriteFile(const char* path, const std::string& bytes)
{
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: clipboard_manager SAVED_FILE READY_FILE\n");
        return 2;
    }
    connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        std::fprintf(stderr, "clipboard_manager: cannot open the display\n");
        return 1;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    window = xcb_generate_id(connection);
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
        XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, XCB_CW_EVENT_MASK, &events);
    const xcb_atom_t manager = Atom("CLIPBOARD_MANAGER");
    const xcb_atom_t saveTargets = Atom("SAVE_TARGETS");
    const xcb_atom_t clipboard = Atom("CLIPBOARD");
    const xcb_atom_t utf8 = Atom("UTF8_STRING");
    const xcb_atom_t targets = Atom("TARGETS");
    const xcb_atom_t saved = Atom("E2E_SAVED");
    xcb_set_selection_owner(connection, window, manager, XCB_CURRENT_TIME);
    const Reply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, manager), nullptr));
    if (owner == nullptr || owner->owner != window || !WriteFile(argv[2], "")) {
        std::fprintf(stderr, "clipboard_manager: cannot own CLIPBOARD_MANAGER\n");
        return 1;
    }

    std::string text;
    bool holding = false;
    xcb_selection_request_event_t saving{};
    bool savePending = false;
    while (Reply<xcb_generic_event_t> event{xcb_wait_for_event(connection)}) {
        switch (event->response_type & 0x7F) {
        case XCB_SELECTION_REQUEST: {
            const auto& request = *reinterpret_cast<const xcb_selection_request_event_t*>(event.get());
            if (request.selection == manager && request.target == saveTargets && !savePending) {
                saving = request;
                savePending = true;
                xcb_convert_selection(connection, window, clipboard, utf8, saved, XCB_CURRENT_TIME);
                xcb_flush(connection);
            } else if (request.selection == clipboard && holding && request.target == targets) {
                const xcb_atom_t offered[] = {targets, utf8};
                xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, request.property,
                    XCB_ATOM_ATOM, 32, 2, offered);
                Notify(request, request.property);
            } else if (request.selection == clipboard && holding && request.target == utf8) {
                xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, request.property, utf8, 8,
                    static_cast<std::uint32_t>(text.size()), text.data());
                Notify(request, request.property);
            } else {
                Notify(request, XCB_NONE);
            }
            break;
        }
        case XCB_SELECTION_NOTIFY: {
            const auto& notify = *reinterpret_cast<const xcb_selection_notify_event_t*>(event.get());
            if (!savePending || notify.selection != clipboard)
                break;
            savePending = false;
            bool ok = false;
            if (notify.property != XCB_NONE) {
                const Reply<xcb_get_property_reply_t> value(xcb_get_property_reply(connection,
                    xcb_get_property(connection, 1, window, saved, XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 20), nullptr));
                if (value != nullptr && value->type == utf8) {
                    text.assign(static_cast<const char*>(xcb_get_property_value(value.get())),
                        static_cast<std::size_t>(xcb_get_property_value_length(value.get())));
                    ok = WriteFile(argv[1], text);
                }
            }
            if (ok) {
                xcb_set_selection_owner(connection, window, clipboard, XCB_CURRENT_TIME);
                holding = true;
            }
            Notify(saving, ok ? saving.property : xcb_atom_t{XCB_NONE});
            break;
        }
        case XCB_SELECTION_CLEAR:
            if (reinterpret_cast<const xcb_selection_clear_event_t*>(event.get())->selection == clipboard) {
                holding = false;
                text.clear();
            }
            break;
        default:
            break;
        }
    }
    return 0;
}
