#include "animation_window.h"

#include "accessibility.h"
#include "commandbutton.h"
#include "formlayout.h"
#include "framepictures.h"
#include "intervaltimer.h"
#include "pictureview.h"
#include "readablepalette.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtNumeric>

namespace {

QString captionOf(const FormLayout::Control &control)
{
    return QStringView(control.caption).toString();
}

QString nameOf(const FormLayout::Control &control)
{
    return QString::fromLatin1(control.name);
}

// The heading's face is often missing outside Simplified Chinese Windows:
// stand in a Kai face of the same style.
void substituteHeadingFont()
{
    QFont::insertSubstitutions(QStringLiteral("楷体_GB2312"),
        { QStringLiteral("KaiTi"), QStringLiteral("AR PL UKai CN"), QStringLiteral("STKaiti") });
}

// What a screen reader says of a frame view: the frame's number in the cycle
// and what its picture shows. The large views add that they play the animation.
QString accessibleNameOf(const FormLayout::Control &control)
{
    const QString name = nameOf(control); // "Image1(3)", "Image2(11)"
    const QStringView index = QStringView(name).sliced(name.indexOf(u'(') + 1).chopped(1);
    const QString frame = QStringLiteral("第%1帧：%2")
                              .arg(index.toInt() + 1)
                              .arg(FramePictures::description(control.picture));
    return name.startsWith(u"Image1") ? QStringLiteral("动画，") + frame : frame;
}

template<typename T> T *childNamed(const QObject *parent, const QString &name)
{
    T *child = parent->findChild<T *>(name, Qt::FindDirectChildrenOnly);
    Q_ASSERT(child);
    return child;
}

void setTextColor(QLabel *label, const QColor &color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

} // namespace

Form1::Form1(QWidget *parent)
    : QWidget(parent)
{
    Accessibility::install();
    buildControls();
    form1Load();

    // Scale now only the pictures of the first appearance: the thumbnails and
    // Image1(0). The large views that Load hid follow after the first paint.
    QList<PictureView *> shown;
    for (PictureView *view : findChildren<PictureView *>(Qt::FindDirectChildrenOnly)) {
        if (!view->isHidden())
            shown.append(view);
    }
    PictureView::preparePixmaps(shown);
}

// The window's first paint, and its first paint on a screen of another pixel
// ratio, let the hidden large views prepare their pictures as soon as it is
// on screen, long before a tick can show one.
void Form1::paintEvent(QPaintEvent *)
{
    if (m_preparedRatio == devicePixelRatioF())
        return;
    m_preparedRatio = devicePixelRatioF();
    QTimer::singleShot(0, this, &Form1::prepareAllPictures);
}

// A desktop that changes its colour scheme while the window is open changes
// the application's palette.
bool Form1::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::ApplicationPaletteChange)
        followDesktopPalette();
    return handled;
}

// The window takes the desktop's palette where the colours that the layout
// fixes read on it, and otherwise a light one: the red and the blue cannot
// be read on a dark window, and the rate line's yellow needs dark text.
void Form1::followDesktopPalette()
{
    if (ReadablePalette::isReadable(QApplication::palette(this)))
        setPalette(QPalette());
    else
        setPalette(ReadablePalette::light());
}

void Form1::prepareAllPictures()
{
    PictureView::preparePixmaps(findChildren<PictureView *>(Qt::FindDirectChildrenOnly));
}

void Form1::buildControls()
{
    setWindowTitle(QStringLiteral("Zindrel"));
    setWindowIcon(QIcon(FramePictures::iconPath()));
    // The window keeps the platform's default frame: where it can be resized,
    // the controls stay where the layout puts them.
    resize(FormLayout::toPixels(FormLayout::clientArea).size());
    followDesktopPalette();
    // The layout is measured for a 12-pixel font (9 points at 96 dots per
    // inch): keep the desktop's face but set that size, whatever size or
    // font DPI the desktop prefers, so that the one-line captions fit their
    // controls and keep the layout's proportions.
    QFont controlsFont = font();
    controlsFont.setPixelSize(FormLayout::fontPixelSize);
    setFont(controlsFont);

    for (const FormLayout::Control &control : FormLayout::controls) {
        const QRect geometry = FormLayout::toPixels(control.place);
        QObject *object = nullptr;
        switch (control.kind) {
        case FormLayout::Kind::PushButton: {
            auto *button = new CommandButton(captionOf(control), this);
            button->setGeometry(geometry);
            object = button;
            break;
        }
        case FormLayout::Kind::Label: {
            auto *label = new QLabel(captionOf(control), this);
            label->setTextFormat(Qt::PlainText);
            label->setGeometry(geometry);
            object = label;
            break;
        }
        case FormLayout::Kind::Timer:
            // Never drawn; its place in the layout has no effect.
            object = new IntervalTimer(this);
            break;
        case FormLayout::Kind::PictureView: {
            auto *view = new PictureView(control.picture, geometry, this);
            view->setAccessibleName(accessibleNameOf(control));
            object = view;
            break;
        }
        }
        object->setObjectName(nameOf(control));
    }

    // What the handlers reach: the buttons, Timer1 and Label1 by name, the
    // large views by index. The other controls stay as built.
    m_command1 = childNamed<QPushButton>(this, QStringLiteral("Command1"));
    m_command2 = childNamed<QPushButton>(this, QStringLiteral("Command2"));
    m_command3 = childNamed<QPushButton>(this, QStringLiteral("Command3"));
    m_label1 = childNamed<QLabel>(this, QStringLiteral("Label1"));
    m_timer1 = childNamed<IntervalTimer>(this, QStringLiteral("Timer1"));
    for (std::size_t i = 0; i < m_image1.size(); ++i)
        m_image1[i] = childNamed<PictureView>(this, QStringLiteral("Image1(%1)").arg(i));
    // Each opaque child costs a region union whenever a frame change makes the
    // window recount them. The thumbnails are painted only when the window is,
    // so the background beneath them may as well be too.
    for (int i = 0; i <= 11; ++i) {
        childNamed<PictureView>(this, QStringLiteral("Image2(%1)").arg(i))
            ->setAttribute(Qt::WA_OpaquePaintEvent, false);
    }

    // The rate line: centred on light yellow inside a single-line border.
    m_label1->setAutoFillBackground(true);
    QPalette palette = m_label1->palette();
    palette.setColor(QPalette::Window, QColor(FormLayout::rateLineBackground));
    m_label1->setPalette(palette);
    m_label1->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_label1->setLineWidth(1);
    m_label1->setAlignment(Qt::AlignCenter);

    // The heading: red, bold Kai.
    substituteHeadingFont();
    QFont heading(QStringLiteral("楷体_GB2312"));
    // In pixels like the other captions, so that a font DPI other than 96
    // changes neither.
    heading.setPixelSize(FormLayout::headingPixelSize);
    heading.setWeight(QFont::Bold);
    // Unhinted: hinting a Kai face makes FreeType's auto-hinter sample glyphs
    // from all over the font file first, reading some 3 MiB of it and
    // delaying the first paint, for brush strokes that gain nothing from grid
    // fitting at this size.
    heading.setHintingPreference(QFont::PreferNoHinting);
    auto *label2 = childNamed<QLabel>(this, QStringLiteral("Label2"));
    label2->setFont(heading);
    setTextColor(label2, QColor(FormLayout::headingColor));

    // The credit line: blue.
    setTextColor(
        childNamed<QLabel>(this, QStringLiteral("Label3")), QColor(FormLayout::creditColor));

    // Tab order: the buttons, left to right; the labels and views never take the focus.
    setTabOrder(m_command1, m_command2);
    setTabOrder(m_command2, m_command3);
    m_command1->setFocus();

    connect(m_timer1, &IntervalTimer::timer, this, &Form1::timer1Timer);
    connect(m_command1, &QPushButton::clicked, this, &Form1::command1Click);
    connect(m_command2, &QPushButton::clicked, this, &Form1::command2Click);
    connect(m_command3, &QPushButton::clicked, this, &Form1::command3Click);
}

PictureView *Form1::image1(qint16 index) const
{
    Q_ASSERT(index >= 0 && std::size_t(index) < m_image1.size());
    return m_image1[std::size_t(index)];
}

// Load: the start-up state, set before the window is first shown.
void Form1::form1Load()
{
    for (qint16 i = 1; i <= 12; ++i)
        image1(i)->hide();
    m_nextFrame = 1;
    m_frameInterval = 2000;
    m_timer1->setInterval(m_frameInterval);
    m_label1->setText(rateText(m_frameInterval));
}

// One tick: the next large view becomes the only visible one.
void Form1::timer1Timer()
{
    for (qint16 i = 0; i <= 12; ++i)
        image1(i)->hide();
    image1(m_nextFrame)->show();
    m_nextFrame = qint16(m_nextFrame + 1);
    if (m_nextFrame > 12)
        m_nextFrame = 0;
}

// Slower: 100 ms more per frame. At the slowest rate that 16-bit values hold
// the press changes nothing.
void Form1::command1Click()
{
    qint16 sum;
    if (qAddOverflow(m_frameInterval, qint16(100), &sum))
        return;
    m_frameInterval = sum;
    m_timer1->setInterval(m_frameInterval);
    m_label1->setText(rateText(m_frameInterval));
}

// Faster: 100 ms less per frame, never below 100.
void Form1::command2Click()
{
    qint16 difference;
    if (qSubOverflow(m_frameInterval, qint16(100), &difference))
        return;
    m_frameInterval = difference;
    if (m_frameInterval == 0)
        m_frameInterval = 100;
    m_timer1->setInterval(m_frameInterval);
    m_label1->setText(rateText(m_frameInterval));
}

// Quit.
void Form1::command3Click()
{
    endProgram();
}

// Ends the program at once. The event loop finishes the pass it is in before
// it returns, so the handlers are cut off first: a tick or a click that is
// already waiting reaches nothing.
void Form1::endProgram()
{
    m_timer1->disconnect(this);
    m_command1->disconnect(this);
    m_command2->disconnect(this);
    m_command3->disconnect(this);
    QCoreApplication::exit(0);
}
