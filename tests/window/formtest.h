/*
 * Shared helpers for the window tests. They look up the form's controls by name, list which large
 * views are shown, fire the timer, and turn widget geometry from pixels into twips. The other
 * window tests call them with a Form1 and compare what they return.
 */
#ifndef FORMTEST_H
#define FORMTEST_H

#include "animation_window.h"
#include "intervaltimer.h"

#include <QLabel>
#include <QList>
#include <QTest>

// Helpers shared by the window's tests: controls by name, places in twips.
namespace FormTest {

// 15 twips a pixel: a 265-pixel width becomes 3975 twips.
inline constexpr int twipsPerPixel = 15;

template<typename T = QWidget> T *control(const Form1 &form, const QString &name)
{
    // Only direct children of the form are searched, so a control nested inside another widget is
    // not found.
    T *object = form.findChild<T *>(name, Qt::FindDirectChildrenOnly);
    // A missing control aborts the whole test run rather than failing one test.
    if (!object)
        qFatal("no control %s", qPrintable(name));
    return object;
}

inline QWidget *image1(const Form1 &form, int index)
{
    return control(form, QStringLiteral("Image1(%1)").arg(index));
}

inline QWidget *image2(const Form1 &form, int index)
{
    return control(form, QStringLiteral("Image2(%1)").arg(index));
}

inline IntervalTimer *timer1(const Form1 &form)
{
    return control<IntervalTimer>(form, QStringLiteral("Timer1"));
}

inline QString label1Text(const Form1 &form)
{
    return control<QLabel>(form, QStringLiteral("Label1"))->text();
}

// Indices of the large views that are not hidden.
inline QList<int> shownLargeViews(const Form1 &form)
{
    QList<int> shown;
    // Large views are Image1(0) to Image1(12), 13 in all. isHidden is used so the list is correct
    // before the window is shown.
    for (int i = 0; i <= 12; ++i) {
        if (!image1(form, i)->isHidden())
            shown.append(i);
    }
    return shown;
}

inline void tick(const Form1 &form)
{
    // Emits the timer's signal directly, so a tick happens at once whatever the interval and
    // whether or not the timer runs.
    emit timer1(form)->timer();
}

inline QRect twips(const QWidget *widget)
{
    const QRect r = widget->geometry();
    return QRect(r.x() * twipsPerPixel, r.y() * twipsPerPixel, r.width() * twipsPerPixel,
        r.height() * twipsPerPixel);
}

} // namespace FormTest

#endif // FORMTEST_H
