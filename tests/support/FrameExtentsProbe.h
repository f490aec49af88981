#pragma once
#include <xcb/xcb.h>

// A round trip through the window manager: it answers a request for the frame that a window never
// shown would get by writing that frame on the window (_NET_FRAME_EXTENTS), and it handles what
// reaches it in turn, so its answer comes after it handled every earlier event.

// A window never shown, so the window manager answers for it without taking it over; its maker
// hears of each change of its properties.
inline xcb_window_t makeFrameExtentsProbe(xcb_connection_t *c, xcb_window_t root) {
    const xcb_window_t window = xcb_generate_id(c);
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    xcb_flush(c);
    return window;
}

// Asks the window manager for the probe's frame; `request` is the atom _NET_REQUEST_FRAME_EXTENTS.
inline void askFrameExtents(xcb_connection_t *c, xcb_window_t root, xcb_window_t probe, xcb_atom_t request) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = probe;
    message.type = request;
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(c);
}
