#ifndef XCONNECTION_H
#define XCONNECTION_H

#include <QImage>
#include <QSize>
#include <QString>

// A plain Xlib client connection that looks at another program's windows and
// talks to them the way a window manager would.
class XConnection
{
public:
    using Window = unsigned long;

    XConnection() = default;
    ~XConnection();
    XConnection(const XConnection &) = delete;
    XConnection &operator=(const XConnection &) = delete;

    bool open(const QByteArray &displayName);
    void close();

    // The viewable top-level window that the process `pid` has mapped, or 0.
    Window viewableWindowOf(qint64 pid);

    QString netWmName(Window window);
    QString wmName(Window window);
    QSize size(Window window);
    // The window's icon picture of the given size from _NET_WM_ICON, or null.
    QImage netWmIcon(Window window, const QSize &size);
    // The window's contents as 24-bit RGB; null when the window isn't viewable.
    QImage grab(Window window);

    bool acceptsDeleteWindow(Window window);
    // Sends WM_DELETE_WINDOW, as a window manager does for the close button.
    bool sendDeleteWindow(Window window);

private:
    struct _XDisplay *m_display = nullptr;
};

#endif // XCONNECTION_H
