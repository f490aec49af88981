/*
 * Runs a round trip through the X window manager and reports a window's frame hints, both over
 * Qt's own XCB connection. The constructor works only on X11: it interns the two frame-extents
 * atoms, keeps the probe window from makeFrameExtentsProbe and installs the object as a native
 * event filter. The destructor removes that filter before destroying the probe. run clears
 * answered, calls askFrameExtents and spins events until nativeEventFilter sees _NET_FRAME_EXTENTS
 * change on the probe. frameHints reads three properties of a widget's native window and renders
 * them as three report strings.
 */
#include "WindowManagerRoundTrip.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtTest/QTest>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <vector>
#include <xcb/xcb.h>

#include "support/FrameExtentsProbe.h"

namespace {

// Interns synchronously with only_if_exists 0, so an absent atom is created; a failed request
// yields XCB_ATOM_NONE. XCB allocates the reply with malloc, hence free, which also accepts null.
xcb_atom_t atom(xcb_connection_t *connection, const char *name) {
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_ATOM_NONE;
    std::free(reply);
    return atom;
}

// A window's property as 32-bit values; empty when it has none.
std::vector<uint32_t> property(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t name) {
    xcb_get_property_reply_t *reply =
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, name, XCB_ATOM_ANY, 0, 64), nullptr);
    std::vector<uint32_t> values;
    // A failed request, or a property of 8 or 16-bit format, gives an empty result.
    if (reply && reply->format == 32) {
        const auto *data = static_cast<const uint32_t *>(xcb_get_property_value(reply));
        // The length is in bytes, so three values arrive as 12 bytes and become 3 entries.
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

}  // namespace

WindowManagerRoundTrip::WindowManagerRoundTrip() {
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // Off X11 the connection stays null, which makes run return false and the destructor do
    // nothing.
    if (!x11)
        return;
    connection = x11->connection();
    root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    request = atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    frameExtents = atom(connection, "_NET_FRAME_EXTENTS");
    window = makeFrameExtentsProbe(connection, root);
    // Installed last, once window and frameExtents hold their ids, so the filter never compares
    // against unset values.
    QCoreApplication::instance()->installNativeEventFilter(this);
}

WindowManagerRoundTrip::~WindowManagerRoundTrip() {
    if (!connection)
        return;
    QCoreApplication::instance()->removeNativeEventFilter(this);
    xcb_destroy_window(connection, window);
    // Flushes so the destroy request is sent even if nothing else is written on the connection
    // afterwards.
    xcb_flush(connection);
}

bool WindowManagerRoundTrip::run(int hangMs) {
    if (!connection)
        return false;
    // Reset first so an answer left from an earlier run cannot end this wait.
    answered = false;
    askFrameExtents(connection, root, window, request);
    // qWaitFor processes events until the flag turns true and returns false after hangMs
    // milliseconds.
    return QTest::qWaitFor([this] { return answered; }, hangMs);
}

bool WindowManagerRoundTrip::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) {
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The mask clears the high bit that marks events sent with SendEvent, so those count too.
    if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
        const auto *change = static_cast<const xcb_property_notify_event_t *>(message);
        if (change->window == window && change->atom == frameExtents)
            answered = true;
    }
    // Never consumes the event, so Qt still handles each one.
    return false;
}

QStringList frameHints(QWidget *window, QWidget *owner) {
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return {QStringLiteral("asks=none"), QStringLiteral("offered=none"), QStringLiteral("owner=none")};
    xcb_connection_t *connection = x11->connection();
    // winId creates the native window if the widget has none yet.
    const xcb_window_t id = xcb_window_t(window->winId());
    // The Motif hints: flags, functions, decorations. Functions 8 and 16 minimise and maximise;
    // decorations 32 and 64 are their buttons.
    const std::vector<uint32_t> motif = property(connection, id, atom(connection, "_MOTIF_WM_HINTS"));
    QStringList asks;
    // Flag bit 1 makes the functions field count and bit 2 the decorations field; value 1 in
    // either field stands for all. For {3, 1, 32} the checks give minimise, maximise and
    // minimise-button but not maximise-button.
    if (motif.size() >= 3) {
        if ((motif[0] & 1) && (motif[1] & (1 | 8)))
            asks << QStringLiteral("minimise");
        if ((motif[0] & 1) && (motif[1] & (1 | 16)))
            asks << QStringLiteral("maximise");
        if ((motif[0] & 2) && (motif[2] & (1 | 32)))
            asks << QStringLiteral("minimise-button");
        if ((motif[0] & 2) && (motif[2] & (1 | 64)))
            asks << QStringLiteral("maximise-button");
    }
    QStringList offered;
    const std::vector<uint32_t> allowed = property(connection, id, atom(connection, "_NET_WM_ALLOWED_ACTIONS"));
    // Interns the action name on every call and looks for its atom among the allowed ones.
    const auto offers = [&](const char *action) {
        const xcb_atom_t a = atom(connection, action);
        return std::find(allowed.begin(), allowed.end(), a) != allowed.end();
    };
    if (offers("_NET_WM_ACTION_MINIMIZE"))
        offered << QStringLiteral("minimise");
    if (offers("_NET_WM_ACTION_MAXIMIZE_HORZ") || offers("_NET_WM_ACTION_MAXIMIZE_VERT"))
        offered << QStringLiteral("maximise");
    const std::vector<uint32_t> transientFor = property(connection, id, XCB_ATOM_WM_TRANSIENT_FOR);
    // Owned only when the property has a value, owner is given, and that first value equals
    // owner's native id.
    const bool owned = !transientFor.empty() && owner && transientFor[0] == uint32_t(owner->winId());
    // An empty list prints nothing, which keeps it apart from the none reported off X11.
    return {QStringLiteral("asks=") + (asks.isEmpty() ? QStringLiteral("nothing") : asks.join(QLatin1Char(','))),
            QStringLiteral("offered=") + (offered.isEmpty() ? QStringLiteral("nothing") : offered.join(QLatin1Char(','))),
            QStringLiteral("owner=") + (owned ? QStringLiteral("main") : QStringLiteral("none"))};
}
