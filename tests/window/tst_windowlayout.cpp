/*
 * Checks the Form1 window with Qt Test: its fixed layout, compared in twips through the FormTest
 * control() and twips() helpers; the captions, fonts and colours of its labels and buttons; the
 * pictures its PictureView controls show and paint; and the contrast of its painted text and lines
 * under several palettes. Most slots read the shared m_form. Slots that change the application
 * font or palette, or resize the window, build their own Form1 so that m_form keeps its default
 * state. Row-driven slots get their control names from the matching _data slot.
 */
#include "animation_window.h"
#include "formtest.h"
#include "framepictures.h"
#include "pictureview.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <cmath>

using namespace FormTest;

// The window's built-in layout and the looks of its controls.
class tst_WindowLayout : public QObject
{
    Q_OBJECT

private slots:
    void window();
    void insideClientArea_data();
    void insideClientArea();
    void noOverlaps();
    void largeViewsStacked();
    void rateLineUnderLargeView();
    void thumbnailGrid();
    void buttonsInRow();
    void bottomsLineUp_data();
    void bottomsLineUp();
    void captions_data();
    void captions();
    void rateLine();
    void heading();
    void creditLine();
    void captionsFitWithLargerDesktopFont_data();
    void captionsFitWithLargerDesktopFont();
    void focusOnlyOnButtons();
    void pictures();
    void viewPaintsStretchedPicture_data();
    void viewPaintsStretchedPicture();
    void viewPaintsEveryPixel_data();
    void viewPaintsEveryPixel();
    void viewsShareScaledPictures();
    void resizingMovesNoControl();
    void readableInEveryScheme_data();
    void readableInEveryScheme();

private:
    // Built once with the test object and only read; slots that change the font, palette or size
    // build their own Form1 instead.
    Form1 m_form;
};

// Names of the 31 placed controls: three buttons, three labels, the thirteen large views Image1(0)
// to Image1(12) and the twelve thumbnails Image2(0) to Image2(11). The timer is not among them.
static QStringList layoutControlNames()
{
    QStringList names
        = { QStringLiteral("Command1"), QStringLiteral("Command2"), QStringLiteral("Command3"),
              QStringLiteral("Label1"), QStringLiteral("Label2"), QStringLiteral("Label3") };
    for (int i = 0; i <= 12; ++i)
        names << QStringLiteral("Image1(%1)").arg(i);
    for (int i = 0; i <= 11; ++i)
        names << QStringLiteral("Image2(%1)").arg(i);
    return names;
}

void tst_WindowLayout::window()
{
    QCOMPARE(m_form.windowTitle(), QStringLiteral("Zindrel"));
    // 9330 by 5475 is the window size in twips, the unit in which every place below is compared.
    QCOMPARE(m_form.size(), QSize(9330 / twipsPerPixel, 5475 / twipsPerPixel));
    QVERIFY(!m_form.windowIcon().isNull());
    QVERIFY(m_form.windowIcon().availableSizes().contains(QSize(32, 32)));
    // Every control is a direct child: 25 views, 3 buttons, 3 labels and the timer.
    QCOMPARE(m_form.findChildren<QObject *>(QString(), Qt::FindDirectChildrenOnly).size(), 32);
}

void tst_WindowLayout::insideClientArea_data()
{
    QTest::addColumn<QString>("name");
    for (const QString &name : layoutControlNames())
        QTest::newRow(qPrintable(name)) << name;
}

// The layout leaves 120 twips free at the left and top, 195 at the right and
// 180 at the bottom.
void tst_WindowLayout::insideClientArea()
{
    QFETCH(QString, name);
    const QRect place = twips(control(m_form, name));
    QVERIFY(place.left() >= 120);
    QVERIFY(place.top() >= 120);
    // x() + width() is the first column past the control; QRect::right() would be one less. The
    // limit 9135 is 9330 minus the 195 twip right margin.
    QVERIFY(place.x() + place.width() <= 9330 - 195);
    // Likewise 5295, which is 5475 minus 180, is the lowest bottom edge allowed.
    QVERIFY(place.y() + place.height() <= 5475 - 180);
}

void tst_WindowLayout::noOverlaps()
{
    QRect all;
    const QStringList names = layoutControlNames();
    for (const QString &a : names) {
        all |= twips(control(m_form, a));
        for (const QString &b : names) {
            // The thirteen Image1 views share one rectangle (see largeViewsStacked), so pairs of
            // them are skipped; every other ordered pair is checked, each pair twice.
            if (a == b || (a.startsWith(u"Image1") && b.startsWith(u"Image1")))
                continue;
            // QRect::intersects is false for rectangles that only touch edge to edge, so
            // neighbours placed flush pass.
            QVERIFY2(!twips(control(m_form, a)).intersects(twips(control(m_form, b))),
                qPrintable(a + QStringLiteral(" overlaps ") + b));
        }
    }
    // The free margins are taken up exactly.
    QCOMPARE(all, QRect(120, 120, 9330 - 195 - 120, 5475 - 180 - 120));
}

void tst_WindowLayout::largeViewsStacked()
{
    const QRect large = twips(image1(m_form, 0));
    // Its right edge, 5520 + 3615 = 9135, meets the right margin, and its bottom is 120 + 4215 =
    // 4335.
    QCOMPARE(large, QRect(5520, 120, 3615, 4215));
    for (int i = 1; i <= 12; ++i)
        QCOMPARE(twips(image1(m_form, i)), large);
}

void tst_WindowLayout::rateLineUnderLargeView()
{
    const QRect large = twips(image1(m_form, 0));
    const QRect label = twips(control(m_form, QStringLiteral("Label1")));
    QCOMPARE(label.left(), large.left());
    QCOMPARE(label.width(), large.width());
    // With the large view's bottom at 4335, the rate line starts at 4440.
    QCOMPARE(label.top(), large.top() + large.height() + 105);
}

void tst_WindowLayout::thumbnailGrid()
{
    const QRect large = twips(image1(m_form, 0));
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            // Thumbnails fill row by row, four to a row, at index row * 4 + column, so row 2,
            // column 3 is Image2(11).
            const QRect thumb = twips(image2(m_form, row * 4 + column));
            QCOMPARE(thumb.size(), QSize(1215, 1335));
            if (column > 0) {
                const QRect left = twips(image2(m_form, row * 4 + column - 1));
                QCOMPARE(thumb.top(), left.top());
                QCOMPARE(thumb.left() - (left.left() + left.width()), 105);
            }
            if (row > 0) {
                const QRect above = twips(image2(m_form, (row - 1) * 4 + column));
                QCOMPARE(thumb.left(), above.left());
                QCOMPARE(thumb.top() - (above.top() + above.height()), 105);
            }
        }
    }
    const QRect topLeft = twips(image2(m_form, 0));
    const QRect bottomRight = twips(image2(m_form, 11));
    QCOMPARE(topLeft.topLeft(), QPoint(120, 120));
    QCOMPARE(topLeft.top(), large.top());
    // Three rows of 1335 plus two gaps of 105 from top 120 give a bottom of 4335, the large view's
    // bottom; four columns of 1215 plus three gaps from left 120 end at 5295, leaving the 225 gap
    // to 5520.
    QCOMPARE(bottomRight.top() + bottomRight.height(), large.top() + large.height());
    QCOMPARE(large.left() - (bottomRight.left() + bottomRight.width()), 225);
}

void tst_WindowLayout::buttonsInRow()
{
    const QRect slower = twips(control(m_form, QStringLiteral("Command1")));
    const QRect faster = twips(control(m_form, QStringLiteral("Command2")));
    const QRect quit = twips(control(m_form, QStringLiteral("Command3")));
    // Top 4800 plus the height 495 puts each button's bottom at 5295.
    QCOMPARE(slower.top(), 4800);
    QCOMPARE(slower.width(), 975);
    for (const auto &[left, right] : { std::pair(slower, faster), std::pair(faster, quit) }) {
        QCOMPARE(right.top(), left.top());
        QCOMPARE(right.height(), 495);
        // Each button is 120 twips narrower than the one to its left: 975, 855, then 735 wide,
        // with 345 between them.
        QCOMPARE(right.width(), left.width() - 120);
        QCOMPARE(right.left() - (left.left() + left.width()), 345);
    }
}

void tst_WindowLayout::bottomsLineUp_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : { "Command1", "Command2", "Command3", "Label3" })
        QTest::newRow(name) << QString::fromLatin1(name);
}

void tst_WindowLayout::bottomsLineUp()
{
    QFETCH(QString, name);
    const QRect place = twips(control(m_form, name));
    // 5295 is 5475 minus the 180 twip bottom margin, the lowest edge allowed, and the buttons and
    // the credit line share it.
    QCOMPARE(place.top() + place.height(), 5295);
}

void tst_WindowLayout::captions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::newRow("slower") << QStringLiteral("Command1") << QStringLiteral("放 慢");
    QTest::newRow("faster") << QStringLiteral("Command2") << QStringLiteral("加 快");
    QTest::newRow("quit") << QStringLiteral("Command3") << QStringLiteral("结 束");
    QTest::newRow("heading") << QStringLiteral("Label2") << QStringLiteral("动 画 产 生 的 原 理");
}

// Chinese characters with one ordinary space between each two.
void tst_WindowLayout::captions()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QWidget *widget = control(m_form, name);
    // Buttons and labels each have text() in different classes, so the widget is tried as a
    // QPushButton first and otherwise read as a QLabel.
    const QString text = qobject_cast<QPushButton *>(widget)
        ? static_cast<QPushButton *>(widget)->text()
        : qobject_cast<QLabel *>(widget)->text();
    QCOMPARE(text, caption);
    for (int i = 0; i < text.size(); ++i) {
        // Odd positions hold the spaces and even positions the Han characters: "放 慢" has Han at 0
        // and 2 and the space at 1.
        if (i % 2)
            QCOMPARE(text.at(i), QChar(u' '));
        else
            QVERIFY(text.at(i).script() == QChar::Script_Han);
    }
    if (auto *button = qobject_cast<QPushButton *>(widget)) {
        QVERIFY(!button->isDefault());
        QVERIFY(!button->autoDefault());
        QVERIFY(button->isEnabled());
    }
}

void tst_WindowLayout::rateLine()
{
    auto *label = control<QLabel>(m_form, QStringLiteral("Label1"));
    QCOMPARE(label->frameShape(), QFrame::Box);
    QCOMPARE(label->frameShadow(), QFrame::Plain);
    QCOMPARE(label->lineWidth(), 1);
    QCOMPARE(label->alignment(), Qt::AlignCenter);
    QCOMPARE(label->font(), m_form.font());

    // Light yellow over the whole rectangle inside a line in the text colour.
    const QImage image = label->grab().toImage();
    const QColor line = label->palette().color(QPalette::WindowText);
    // The top-left and bottom-right pixels lie on the one-pixel box line, drawn in the palette's
    // WindowText colour.
    for (const QPoint &corner : { QPoint(0, 0), QPoint(image.width() - 1, image.height() - 1) })
        QCOMPARE(image.pixelColor(corner), line);
    // (2, 2) is inside the box line, so it samples the fill; the opposite inner corner is checked
    // the same way.
    QCOMPARE(image.pixelColor(2, 2), QColor(255, 255, 192));
    QCOMPARE(image.pixelColor(image.width() - 3, image.height() - 3), QColor(255, 255, 192));

    // The longest rate text stays on its one line.
    const int longest = label->fontMetrics().horizontalAdvance(rateText(32700));
    QVERIFY2(longest <= label->contentsRect().width(), qPrintable(QString::number(longest)));
    QVERIFY(label->fontMetrics().height() <= label->contentsRect().height());
}

void tst_WindowLayout::heading()
{
    auto *label = control<QLabel>(m_form, QStringLiteral("Label2"));
    const QFont font = label->font();
    QCOMPARE(font.family(), QStringLiteral("楷体_GB2312"));
    QCOMPARE(font.pixelSize(), 21);
    QCOMPARE(font.weight(), QFont::Bold);
    QVERIFY(!font.italic());
    QVERIFY(!font.underline());
    QVERIFY(!font.strikeOut());
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QCOMPARE(label->frameShape(), QFrame::NoFrame);
    QVERIFY(!label->autoFillBackground());

    // Where the face is missing, one of the window's Kai stand-ins takes its
    // place at the same size and weight.
    const QFontInfo info(font);
    // The exact family is only required where it is installed; otherwise the family QFontInfo
    // resolves must be one of the listed Kai faces.
    if (!QFontDatabase::hasFamily(QStringLiteral("楷体_GB2312"))) {
        const QStringList standIns = { QStringLiteral("KaiTi"), QStringLiteral("AR PL UKai CN"),
            QStringLiteral("STKaiti") };
        QVERIFY2(standIns.contains(info.family()), qPrintable(info.family()));
    }
    // The 21 pixel size must hold for whichever face was picked.
    QCOMPARE(info.pixelSize(), 21);
    QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->width());

    // The other captions keep their 12 pixels beside it, whatever the font DPI.
    for (const char *name : { "Command1", "Command2", "Command3", "Label1", "Label3" }) {
        const QWidget *caption = control(m_form, QString::fromLatin1(name));
        QCOMPARE(QFontInfo(caption->font()).pixelSize(), 12);
    }
}

void tst_WindowLayout::creditLine()
{
    auto *label = control<QLabel>(m_form, QStringLiteral("Label3"));
    QVERIFY(!label->text().isEmpty());
    // No line break: the credit must fit one line, checked below against the label's own width and
    // height.
    QVERIFY(!label->text().contains(u'\n'));
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QCOMPARE(label->font(), m_form.font());
    QCOMPARE(label->frameShape(), QFrame::NoFrame);
    QVERIFY(!label->autoFillBackground());
    QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->width());
    QVERIFY(label->fontMetrics().height() <= label->height());
}

void tst_WindowLayout::captionsFitWithLargerDesktopFont_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    // The longest rate text, at the slowest rate.
    QTest::newRow("Label1") << QStringLiteral("Label1") << rateText(32700);
    // An empty caption column tells the test to read the control's own text property at run time.
    for (const char *name : { "Label3", "Command1", "Command2", "Command3" })
        QTest::newRow(name) << QString::fromLatin1(name) << QString();
}

// Desktops often prefer a font larger than the one the layout is measured for:
// the one-line captions still fit their controls.
void tst_WindowLayout::captionsFitWithLargerDesktopFont()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);

    const QFont desktopFont = QApplication::font();
    QFont larger = desktopFont;
    larger.setPointSize(13);
    // The font is set before Form1 is built so the new form's controls start with it.
    QApplication::setFont(larger);
    // The guard restores the desktop font when the slot returns, including the early return of a
    // failing QVERIFY, so later slots see the usual font.
    const auto restore = qScopeGuard([&] { QApplication::setFont(desktopFont); });

    Form1 form;
    auto *widget = control<QWidget>(form, name);
    if (caption.isEmpty())
        caption = widget->property("text").toString();
    QVERIFY(!caption.isEmpty());
    // Labels are QFrames, so their contents rect leaves out the frame line; buttons are measured
    // on their whole rect.
    const QRect room = qobject_cast<QFrame *>(widget)
        ? qobject_cast<QFrame *>(widget)->contentsRect()
        : widget->rect();
    QVERIFY(widget->fontMetrics().horizontalAdvance(caption) <= room.width());
    QVERIFY(widget->fontMetrics().height() <= room.height());
}

void tst_WindowLayout::focusOnlyOnButtons()
{
    for (const QString &name : layoutControlNames()) {
        const bool button = name.startsWith(u"Command");
        // Exactly the three Command buttons accept focus; every label and view has Qt::NoFocus.
        QCOMPARE(control(m_form, name)->focusPolicy() != Qt::NoFocus, button);
    }
}

// Views that share an index show the same picture; the large views show the
// seven pictures in the order of their first appearance.
void tst_WindowLayout::pictures()
{
    QList<int> large;
    for (int i = 0; i <= 12; ++i)
        large << control<PictureView>(m_form, QStringLiteral("Image1(%1)").arg(i))->picture();
    // Pictures 5, 6 and 7 repeat from index 4 on, and the last large view, Image1(12), has no
    // matching thumbnail.
    QCOMPARE(large, QList<int>({ 1, 2, 3, 4, 5, 6, 5, 7, 5, 6, 5, 7, 5 }));
    for (int i = 0; i <= 11; ++i)
        QCOMPARE(control<PictureView>(m_form, QStringLiteral("Image2(%1)").arg(i))->picture(),
            large.at(i));
}

void tst_WindowLayout::viewPaintsStretchedPicture_data()
{
    QTest::addColumn<QString>("name");
    for (int i = 0; i <= 12; ++i)
        QTest::newRow(qPrintable(QStringLiteral("Image1(%1)").arg(i)))
            << QStringLiteral("Image1(%1)").arg(i);
    for (int i = 0; i <= 11; ++i)
        QTest::newRow(qPrintable(QStringLiteral("Image2(%1)").arg(i)))
            << QStringLiteral("Image2(%1)").arg(i);
}

// The picture fills the view inside a one-pixel line, each axis stretched on its own.
void tst_WindowLayout::viewPaintsStretchedPicture()
{
    QFETCH(QString, name);
    auto *view = control<PictureView>(m_form, name);
    const QImage painted = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The whole outer ring of the grab must be in the WindowText colour, one pixel wide on every
    // side.
    const QColor line = view->palette().color(QPalette::WindowText);
    for (int x = 0; x < painted.width(); ++x) {
        QCOMPARE(painted.pixelColor(x, 0), line);
        QCOMPARE(painted.pixelColor(x, painted.height() - 1), line);
    }
    for (int y = 0; y < painted.height(); ++y) {
        QCOMPARE(painted.pixelColor(0, y), line);
        QCOMPARE(painted.pixelColor(painted.width() - 1, y), line);
    }

    // The picture gets the view's size less the line on each side, so a 100 by 50 view leaves 98
    // by 48.
    const QSize inner = view->size() - QSize(2, 2);
    // The reference is the picture file scaled with the same smooth transformation that ignores
    // aspect ratio; QCOMPARE on images needs every pixel equal, so the view must scale the same
    // way.
    const QImage expected = QImage(FramePictures::path(view->picture()))
                                .scaled(inner, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                .convertToFormat(QImage::Format_RGB32);
    // copy(1, 1, ...) cuts the picture out from inside the line.
    QCOMPARE(painted.copy(1, 1, inner.width(), inner.height()), expected);
}

void tst_WindowLayout::viewPaintsEveryPixel_data()
{
    // Reuses the same 25 view rows.
    viewPaintsStretchedPicture_data();
}

// The views paint opaquely, so a device pixel that neither the line nor the
// picture covers would show whatever was there before. Also run with a
// fractional QT_SCALE_FACTOR, where rounding leaves such pixels most easily.
void tst_WindowLayout::viewPaintsEveryPixel()
{
    QFETCH(QString, name);
    auto *view = control<PictureView>(m_form, name);
    const qreal ratio = view->devicePixelRatioF();
    // The image is sized in device pixels, so a 100 by 50 view at ratio 1.5 gives 150 by 75, and
    // it is given the same ratio so render() paints in logical coordinates.
    QImage painted((QSizeF(view->size()) * ratio).toSize(), QImage::Format_RGB32);
    painted.setDevicePixelRatio(ratio);
    const QColor unpainted(Qt::magenta);
    // Magenta marks pixels that render() leaves untouched; any left after rendering fails the row.
    painted.fill(unpainted);
    // An empty QRegion renders the whole widget, and passing only DrawChildren leaves out
    // DrawWindowBackground, so the view's own painting alone must cover each pixel.
    view->render(&painted, QPoint(), QRegion(), QWidget::DrawChildren);

    for (int y = 0; y < painted.height(); ++y) {
        for (int x = 0; x < painted.width(); ++x) {
            if (painted.pixelColor(x, y) == unpainted)
                QFAIL(qPrintable(
                    QStringLiteral("device pixel (%1, %2) left unpainted").arg(x).arg(y)));
        }
    }
}

void tst_WindowLayout::viewsShareScaledPictures()
{
    const auto pixmapOf = [this](const QString &name) {
        return control<PictureView>(m_form, name)->pixmap();
    };
    // Image1(4) shows picture 5, as do Image1(6), (8), (10) and (12) per the list in pictures();
    // equal cacheKey values mean they hold one shared pixmap.
    const qint64 five = pixmapOf(QStringLiteral("Image1(4)")).cacheKey();
    for (int i : { 6, 8, 10, 12 })
        QCOMPARE(pixmapOf(QStringLiteral("Image1(%1)").arg(i)).cacheKey(), five);
    QCOMPARE(pixmapOf(QStringLiteral("Image2(6)")).cacheKey(),
        pixmapOf(QStringLiteral("Image2(10)")).cacheKey());
    // Image2(4) also shows picture 5, but at thumbnail size, so its pixmap must differ from the
    // large views' one.
    QVERIFY(pixmapOf(QStringLiteral("Image2(4)")).cacheKey() != five);
}

void tst_WindowLayout::resizingMovesNoControl()
{
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QList<QRect> before;
    for (const QString &name : layoutControlNames())
        before << control(form, name)->geometry();
    for (const QSize &size : { QSize(900, 600), QSize(300, 200) }) {
        // Both a larger and a smaller size; QTRY_COMPARE waits for the window system to apply the
        // resize before the places are read again.
        form.resize(size);
        QTRY_COMPARE(form.size(), size);
        QList<QRect> after;
        for (const QString &name : layoutControlNames())
            after << control(form, name)->geometry();
        // Geometry is compared in pixels, so a layout that stretched or shrank any control would
        // fail here.
        QCOMPARE(after, before);
    }
}

namespace {

// WCAG 2 relative luminance and contrast ratio.
qreal luminance(const QColor &color)
{
    const auto linear = [](qreal c) {
        // Turns an sRGB channel in 0..1 into linear light: 0.5 gives ((0.5 + 0.055) / 1.055)^2.4,
        // about 0.214.
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF())
        + 0.0722 * linear(color.blueF());
}

qreal contrast(const QColor &a, const QColor &b)
{
    const qreal la = luminance(a);
    const qreal lb = luminance(b);
    // Lighter over darker, each plus 0.05, so the ratio runs from 1 for equal colours to 21 for
    // white on black: (1 + 0.05) / (0 + 0.05).
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The strongest contrast of any pixel in the rectangle against the ground:
// that of the text's fully covered pixels.
qreal inkContrast(const QImage &shot, const QRect &rect, const QColor &ground)
{
    // Starts at 1, the ratio of the ground with itself, so an area with no ink reports 1.
    qreal strongest = 1;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x)
            strongest = std::max(strongest, contrast(shot.pixelColor(x, y), ground));
    }
    return strongest;
}

QPalette darkPalette()
{
    // Colours of a dark desktop theme such as Adwaita's.
    QPalette dark(QColor(53, 53, 53));
    // A QPalette built from one colour derives its other roles from it; only the three text roles
    // and Base are then set by hand, light text over dark.
    for (QPalette::ColorRole role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
        dark.setColor(role, QColor(240, 240, 240));
    dark.setColor(QPalette::Base, QColor(45, 45, 45));
    return dark;
}

} // namespace

void tst_WindowLayout::readableInEveryScheme_data()
{
    QTest::addColumn<QPalette>("atStart");
    QTest::addColumn<QPalette>("whileShown");
    const QPalette desktop = QApplication::palette();
    QPalette greyText = desktop;
    greyText.setColor(QPalette::WindowText, QColor(150, 150, 150));
    // Each row gives the palette in force before the form is built and the one applied after it is
    // shown, so the two mixed rows switch schemes on a live window.
    QTest::newRow("default") << desktop << desktop;
    QTest::newRow("dark") << darkPalette() << darkPalette();
    QTest::newRow("dark while shown") << desktop << darkPalette();
    QTest::newRow("default after dark") << darkPalette() << desktop;
    QTest::newRow("light with grey text") << greyText << greyText;
}

// Measured on the window as painted: the rate text at 4.5:1 on its yellow, the
// credit at 4.5:1 and the large bold heading at 3:1 on the window, and the
// views' lines at 3:1 against the window and the picture inside them. Where
// the desktop's palette allows it, the window keeps that palette.
void tst_WindowLayout::readableInEveryScheme()
{
    QFETCH(QPalette, atStart);
    QFETCH(QPalette, whileShown);
    const QPalette desktop = QApplication::palette();
    // Restores the desktop palette on every exit so later rows and slots start from it; desktop is
    // read before the first setPalette.
    const auto restore = qScopeGuard([&] { QApplication::setPalette(desktop); });
    QApplication::setPalette(atStart);
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QApplication::setPalette(whileShown);
    // The window hears of the change from a posted event.
    QCoreApplication::processEvents();
    const QImage shot = form.grab().toImage();
    const auto placeOf = [&form](const char *name) {
        return control(form, QString::fromLatin1(name))->geometry();
    };
    // (2, 2) lies in the 120 twip left and top margin, where only the window background is
    // painted.
    const QColor window = shot.pixelColor(2, 2);

    const QRect rateLine = placeOf("Label1");
    // Two pixels in from the label's corner is inside its box line, on the yellow fill.
    const QColor yellow = shot.pixelColor(rateLine.topLeft() + QPoint(2, 2));
    QCOMPARE(yellow, QColor(255, 255, 192));
    // Shrinking by one pixel on each side leaves the box line out, so only the text is measured
    // against the yellow.
    const qreal rateText = inkContrast(shot, rateLine.adjusted(1, 1, -1, -1), yellow);
    const qreal heading = inkContrast(shot, placeOf("Label2"), window);
    const qreal credit = inkContrast(shot, placeOf("Label3"), window);
    qDebug("rate text %.2f, heading %.2f, credit %.2f", rateText, heading, credit);
    QVERIFY2(rateText >= 4.5, qPrintable(QString::number(rateText)));
    QVERIFY2(heading >= 3, qPrintable(QString::number(heading)));
    QVERIFY2(credit >= 4.5, qPrintable(QString::number(credit)));

    for (const char *name : { "Image1(0)", "Image2(0)", "Image2(11)" }) {
        const QRect view = placeOf(name);
        const QColor line = shot.pixelColor(view.topLeft());
        // The views' lines are checked against three neighbours: the window just outside, the
        // pixel just inside the line, and a point on the picture near the top right.
        const QColor outside = shot.pixelColor(view.topLeft() - QPoint(1, 1));
        const QColor margin = shot.pixelColor(view.topLeft() + QPoint(1, 1));
        const QColor ground = shot.pixelColor(view.topRight() + QPoint(-6, 8));
        QCOMPARE(outside, window);
        // The picture sample must have red above 250 and blue below 230, which no grey or white
        // pixel can meet, since those have blue equal to red.
        QVERIFY2(ground.red() > 250 && ground.blue() < 230, qPrintable(ground.name()));
        for (const QColor &behind : { outside, margin, ground }) {
            const qreal lines = contrast(line, behind);
            QVERIFY2(lines >= 3,
                qPrintable(
                    QStringLiteral("%1: %2 against %3")
                        .arg(QString::fromLatin1(name), QString::number(lines), behind.name())));
        }
    }

    // Only rows that end on the desktop palette, "default" and "default after dark", check that
    // the window's own palette still has the desktop's Window colour.
    if (whileShown == desktop)
        QCOMPARE(form.palette().color(QPalette::Window), desktop.color(QPalette::Window));
}

// QTEST_MAIN creates a QApplication, which the widgets and the QApplication font and palette calls
// need.
QTEST_MAIN(tst_WindowLayout)
#include "tst_windowlayout.moc"
