/*
 * Wraps one Xlib display connection for end-to-end tests that inspect another process's windows.
 * It finds that process's viewable top-level window by _NET_WM_PID, reads its titles, size and
 * icon, captures its pixels, and asks it to close through WM_DELETE_WINDOW. Every method other
 * than open and close passes m_display straight to Xlib, so open must have returned true first.
 * close, also run by open and by the destructor, ends the connection. Properties are read through
 * WindowProperty, which frees Xlib's buffer on scope exit; every other Xlib allocation is freed in
 * the method that took it.
 */
#include "xconnection.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// Errors, such as grabbing a window that has gone, are the caller's to see in
// the results; Xlib's default handler would end the test.
int ignoreError(Display *, XErrorEvent *)
{
    // Returning 0 lets the failed request's own return value report the error, which is what
    // viewableWindowOf, size and grab check.
    return 0;
}

// One window property as Xlib hands it over (32-bit items as longs), freed
// with the object; data is null where the window has no such property.
struct WindowProperty
{
    // Reads from offset 0 without deleting the property; length counts 32-bit units, so 1024
    // allows up to 4096 bytes of an 8-bit string. When the call fails, data is forced to null so
    // that neither the destructor nor a caller touches a buffer.
    WindowProperty(Display *display, ::Window window, Atom property, Atom wanted, long length)
    {
        if (XGetWindowProperty(display, window, property, 0, length, False, wanted, &type, &format,
                &items, &after, &data)
            != Success)
            data = nullptr;
    }
    ~WindowProperty()
    {
        if (data)
            XFree(data);
    }
    Q_DISABLE_COPY_MOVE(WindowProperty)

    Atom type = 0;
    // Bits per item as Xlib reports them: 8, 16 or 32, and 0 when the window has no such property.
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
};

} // namespace

XConnection::~XConnection()
{
    close();
}

bool XConnection::open(const QByteArray &displayName)
{
    // Closing first lets open be called again without leaking the earlier connection.
    close();
    // The handler is process-wide and installed before connecting, so no error on this display can
    // end the test run.
    XSetErrorHandler(ignoreError);
    m_display = XOpenDisplay(displayName.constData());
    return m_display;
}

void XConnection::close()
{
    if (m_display)
        XCloseDisplay(m_display);
    m_display = nullptr;
}

XConnection::Window XConnection::viewableWindowOf(qint64 pid)
{
    // Interning with False creates the atom if the server lacks it; the lookup below then simply
    // finds no property.
    const Atom netWmPid = XInternAtom(m_display, "_NET_WM_PID", False);
    ::Window root = 0;
    ::Window parent = 0;
    ::Window *children = nullptr;
    unsigned int count = 0;
    // Only direct children of the root, the top-level windows, are searched; XQueryTree lists them
    // bottom to top in stacking order, and the first viewable match wins.
    if (!XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count))
        return 0;

    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(m_display, children[i], &attributes)
            || attributes.map_state != IsViewable)
            continue;
        // One item is enough, since _NET_WM_PID holds a single CARDINAL.
        const WindowProperty property(m_display, children[i], netWmPid, XA_CARDINAL, 1);
        // Xlib returns format-32 data as C longs, so the value is read as unsigned long even where
        // long is 64 bits.
        if (property.data && property.format == 32 && property.items == 1
            && qint64(*reinterpret_cast<const unsigned long *>(property.data)) == pid)
            found = children[i];
    }
    if (children)
        XFree(children);
    return found;
}

QString XConnection::netWmName(Window window)
{
    const Atom netWmName = XInternAtom(m_display, "_NET_WM_NAME", False);
    const Atom utf8String = XInternAtom(m_display, "UTF8_STRING", False);
    // A title longer than 1024 units, 4096 bytes, comes back cut at that length.
    const WindowProperty property(m_display, window, netWmName, utf8String, 1024);
    if (!property.data || property.type != utf8String || property.format != 8)
        return {};
    // For format 8, items is the byte count, so the text needs no terminator.
    return QString::fromUtf8(
        reinterpret_cast<const char *>(property.data), qsizetype(property.items));
}

QString XConnection::wmName(Window window)
{
    XTextProperty property;
    QString name;
    // WM_NAME can be in any encoding; Xutf8TextPropertyToTextList converts it, and a positive
    // result (unconvertible characters) still counts as success, giving a partly converted title.
    if (XGetWMName(m_display, window, &property) && property.value) {
        char **list = nullptr;
        int count = 0;
        if (Xutf8TextPropertyToTextList(m_display, &property, &list, &count) >= Success && list) {
            if (count > 0)
                name = QString::fromUtf8(list[0]);
            XFreeStringList(list);
        }
        XFree(property.value);
    }
    return name;
}

QSize XConnection::size(Window window)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(m_display, window, &attributes))
        return {};
    return QSize(attributes.width, attributes.height);
}

QImage XConnection::netWmIcon(Window window, const QSize &size)
{
    const Atom netWmIcon = XInternAtom(m_display, "_NET_WM_ICON", False);
    // 1 << 20 units allows 1,048,576 values, about 4 MiB of icon data as stored on the server.
    const WindowProperty property(m_display, window, netWmIcon, XA_CARDINAL, 1 << 20);
    QImage icon;
    if (!property.data || property.format != 32)
        return icon;
    // Pictures one after another: width, height, then ARGB pixels, row by row.
    // Xlib hands 32-bit items over as longs.
    const auto *values = reinterpret_cast<const unsigned long *>(property.data);
    const unsigned long items = property.items;
    unsigned long at = 0;
    // Stops once the wanted size is found or when fewer than two values remain for a header.
    while (at + 2 <= items && icon.isNull()) {
        const unsigned long width = values[at];
        const unsigned long height = values[at + 1];
        at += 2;
        // For a lone 16x16 icon, items is 258: after the header, at is 2, and 256 values must
        // remain, which they do; a shorter property ends the search.
        if (width * height > items - at)
            break;
        // Only an exact size match is taken; a larger or smaller icon is skipped without scaling.
        if (QSize(int(width), int(height)) == size) {
            icon = QImage(size, QImage::Format_ARGB32);
            for (int y = 0; y < size.height(); ++y) {
                for (int x = 0; x < size.width(); ++x)
                    icon.setPixel(x, y, QRgb(values[at + unsigned(y * size.width() + x)]));
            }
        }
        // Skips this picture's pixels so the next header is read, whether or not it was copied.
        at += width * height;
    }
    return icon;
}

QImage XConnection::grab(Window window)
{
    // A window that no longer exists gives an empty size, so no image is requested.
    const QSize windowSize = size(window);
    if (windowSize.isEmpty())
        return {};
    XImage *image = XGetImage(m_display, window, 0, 0, unsigned(windowSize.width()),
        unsigned(windowSize.height()), AllPlanes, ZPixmap);
    if (!image)
        return {};
    QImage result;
    // Only the common 24-bit layout, red in the high byte and blue in the low byte, is converted;
    // any other visual leaves the result null.
    if (image->red_mask == 0xff0000 && image->green_mask == 0xff00 && image->blue_mask == 0xff) {
        result = QImage(windowSize, QImage::Format_RGB32);
        for (int y = 0; y < windowSize.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
            for (int x = 0; x < windowSize.width(); ++x)
                line[x] = 0xff000000u | QRgb(XGetPixel(image, x, y));
        }
    }
    XDestroyImage(image);
    return result;
}

bool XConnection::acceptsDeleteWindow(Window window)
{
    const Atom deleteWindow = XInternAtom(m_display, "WM_DELETE_WINDOW", False);
    Atom *protocols = nullptr;
    int count = 0;
    bool accepts = false;
    if (XGetWMProtocols(m_display, window, &protocols, &count)) {
        for (int i = 0; i < count; ++i)
            accepts = accepts || protocols[i] == deleteWindow;
        XFree(protocols);
    }
    return accepts;
}

bool XConnection::sendDeleteWindow(Window window)
{
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    // ICCCM places the protocol atom in l[0] and a timestamp in l[1].
    event.xclient.data.l[0] = long(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With no event mask and no propagation, the event goes to the client that created the window.
    // A nonzero status means only that the request was formed, not that the client acted on it.
    const Status sent = XSendEvent(m_display, window, False, NoEventMask, &event);
    // Without the flush the event could stay in Xlib's output buffer, since nothing else here
    // sends requests.
    XFlush(m_display);
    return sent;
}
