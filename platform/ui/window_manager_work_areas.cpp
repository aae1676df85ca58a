#include "platform/ui/window_manager_work_areas.h"

#include <QtGui/qtgui-config.h>

#if QT_CONFIG(xcb) && defined(TESSARON_X_WORK_AREAS)
#include <QByteArray>
#include <QGuiApplication>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#endif

namespace ui {

namespace {

// Where an X display can place a window: at 16-bit signed coordinates, with 16-bit unsigned sizes.
constexpr qint64 kLeastCoordinate = -0x8000;
constexpr qint64 kGreatestCoordinate = 0x7fff;
constexpr quint32 kGreatestSize = 0xffff;

bool holdsCardinals(const RootProperty& property)
{
    return property.type == kCardinalType && property.format == 32;
}

// The rectangle stored as x, y, width and height from items[first] on. No area where the property ends
// before its height, or where it reaches past where an X display can place a window.
QRect rectangleAt(const std::vector<quint32>& items, size_t first)
{
    if (first >= items.size() || items.size() - first < 4)
        return {};
    // The coordinates are signed: a work area may begin left of or above the desktop's origin.
    const qint64 x = static_cast<qint32>(items[first]);
    const qint64 y = static_cast<qint32>(items[first + 1]);
    const quint32 width = items[first + 2];
    const quint32 height = items[first + 3];
    if (width == 0 || height == 0 || width > kGreatestSize || height > kGreatestSize)
        return {};
    if (x < kLeastCoordinate || y < kLeastCoordinate || x + width - 1 > kGreatestCoordinate ||
        y + height - 1 > kGreatestCoordinate)
        return {};
    return QRect(int(x), int(y), int(width), int(height));
}

} // namespace

std::optional<quint32> currentDesktop(const RootProperty& netCurrentDesktop)
{
    // A window manager that keeps no desktops publishes no current one: its one desktop is the first.
    if (netCurrentDesktop.type == kNoPropertyType)
        return 0;
    if (!holdsCardinals(netCurrentDesktop) || netCurrentDesktop.items.empty())
        return std::nullopt;
    return netCurrentDesktop.items.front();
}

WorkAreas workAreasFrom(const RootProperty& netCurrentDesktop, const RootProperty& netWorkArea,
                        const RootProperty& monitorWorkAreas)
{
    // Each desktop has areas of its own: where the current one is told wrongly, none of them is known to
    // apply.
    const std::optional<quint32> desktop = currentDesktop(netCurrentDesktop);
    if (!desktop)
        return {};
    WorkAreas areas;
    if (holdsCardinals(netWorkArea))
        areas.desktop = rectangleAt(netWorkArea.items, size_t(*desktop) * 4);
    // The monitors' areas are matched to the monitors by place: a list cut short would leave the later
    // monitors to other sources silently.
    if (holdsCardinals(monitorWorkAreas) && !monitorWorkAreas.cutShort) {
        for (size_t at = 0; at + 4 <= monitorWorkAreas.items.size(); at += 4)
            areas.perMonitor.append(rectangleAt(monitorWorkAreas.items, at));
    }
    return areas;
}

#if QT_CONFIG(xcb) && defined(TESSARON_X_WORK_AREAS)

static_assert(kNoPropertyType == XCB_ATOM_NONE && kCardinalType == XCB_ATOM_CARDINAL);

namespace {

// How many items of a property are read: far more than there are desktops or monitors.
constexpr uint32_t kItemsRead = 4096;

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

// The root window's property `name` as the server returns it; not there where the server does not know
// the name.
RootProperty rootProperty(xcb_connection_t* connection, xcb_window_t root, const QByteArray& name)
{
    const xcb_atom_t atom = existingAtom(connection, name);
    if (atom == XCB_ATOM_NONE)
        return {};
    const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, atom, XCB_ATOM_CARDINAL, 0, kItemsRead), nullptr));
    if (!reply)
        return {};
    RootProperty property;
    property.type = reply->type;
    property.format = reply->format;
    property.cutShort = reply->bytes_after > 0;
    if (reply->format == 32) {
        const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
        property.items.assign(values, values + xcb_get_property_value_length(reply.get()) / 4);
    }
    return property;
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
    const RootProperty current = rootProperty(connection, screen->root, "_NET_CURRENT_DESKTOP");
    const std::optional<quint32> desktop = currentDesktop(current);
    const RootProperty monitors =
        desktop ? rootProperty(connection, screen->root, "_GTK_WORKAREAS_D" + QByteArray::number(*desktop))
                : RootProperty{};
    return workAreasFrom(current, rootProperty(connection, screen->root, "_NET_WORKAREA"), monitors);
}

#else

WorkAreas windowManagerWorkAreas()
{
    return {};
}

#endif

} // namespace ui
