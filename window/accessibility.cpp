#include "accessibility.h"

#include <QAccessibleWidget>
#include <QLabel>

namespace Accessibility {

namespace {

// The rate line is the window's status line, and presents itself as one: a
// screen reader's command that reads a window's status bar finds it without
// a search. Its name is its text, as a label's is; each new text is sent as
// a change of that name (QLabel::setText).
class RateLine : public QAccessibleWidget
{
public:
    explicit RateLine(QLabel *label)
        : QAccessibleWidget(label, QAccessible::StatusBar)
    { }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const QLabel *>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *factory(const QString &className, QObject *object)
{
    // A top-level QWidget reads as a mere container; the program's window
    // reads as a window, under its title.
    if (className == u"Form1")
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    // A picture view shows one picture and nothing else: an image, whose
    // name says which frame it is.
    if (className == u"PictureView")
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Graphic);
    if (className == u"QLabel" && object->objectName() == u"Label1")
        return new RateLine(static_cast<QLabel *>(object));
    return nullptr;
}

} // namespace

void install()
{
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace Accessibility
