#include "platform/ui/window_manager_work_areas.h"

#include <QGuiApplication>
#include <QtGui/qtgui-config.h>

#if QT_CONFIG(xcb) && defined(TESSARON_X_WORK_AREAS)
#include <QByteArray>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <vector>
#endif

namespace ui {

#if QT_CONFIG(xcb) && defined(TESSARON_X_WORK_AREAS)

namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

xcb_atom_t existingAtom(xcb_connection_t* connection, const QByteArray& name)
{
    const ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, static_cast<uint16_t>(name.size()), name.constData()),
        nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The root window's 32-bit cardinal property `name`; empty where it is not there.
std::vector<uint32_t> cardinals(xcb_connection_t* connection, xcb_window_t root, const QByteArray& name)
{
    const xcb_atom_t atom = existingAtom(connection, name);
    if (atom == XCB_ATOM_NONE)
        return {};
    const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, atom, XCB_ATOM_CARDINAL, 0, 4096), nullptr));
    if (!reply || reply->format != 32)
        return {};
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return std::vector<uint32_t>(values, values + xcb_get_property_value_length(reply.get()) / 4);
}

// Rectangles stored as x, y, width and height, from the `first`th on; a rectangle cut short is no area.
QList<QRect> rectangles(const std::vector<uint32_t>& values, size_t first = 0, size_t count = SIZE_MAX)
{
    QList<QRect> areas;
    for (size_t at = first * 4; at + 4 <= values.size() && size_t(areas.size()) < count; at += 4) {
        // The coordinates are signed on the desktop; widths and heights past any desktop are nonsense.
        const auto x = static_cast<int32_t>(values[at]);
        const auto y = static_cast<int32_t>(values[at + 1]);
        if (values[at + 2] > 0xffff || values[at + 3] > 0xffff)
            areas.append(QRect());
        else
            areas.append(QRect(x, y, int(values[at + 2]), int(values[at + 3])));
    }
    return areas;
}

} // namespace

WorkAreas windowManagerWorkAreas()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (connection == nullptr || xcb_connection_has_error(connection))
        return {};
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (screen == nullptr)
        return {};
    const std::vector<uint32_t> current = cardinals(connection, screen->root, "_NET_CURRENT_DESKTOP");
    const uint32_t desktop = current.empty() ? 0 : current.front();
    WorkAreas areas;
    const QList<QRect> desktops =
        rectangles(cardinals(connection, screen->root, "_NET_WORKAREA"), desktop, 1);
    if (!desktops.isEmpty())
        areas.desktop = desktops.front();
    areas.perMonitor =
        rectangles(cardinals(connection, screen->root, "_GTK_WORKAREAS_D" + QByteArray::number(desktop)));
    return areas;
}

#else

WorkAreas windowManagerWorkAreas()
{
    return {};
}

#endif

} // namespace ui
