#ifndef FORMLAYOUT_H
#define FORMLAYOUT_H

#include <QColor>
#include <QRect>

// The built-in layout of the animation window. Places and sizes are in twips
// (1/1440 inch), measured from the top left corner of the client area.
namespace FormLayout {

// Twips to one logical pixel (96 dots per inch); every number below divides.
inline constexpr int twipsPerPixel = 15;

struct Place
{
    int left;
    int top;
    int width;
    int height;
};

constexpr QRect toPixels(Place place)
{
    return QRect(place.left / twipsPerPixel, place.top / twipsPerPixel, place.width / twipsPerPixel,
        place.height / twipsPerPixel);
}

// The size of the font that the buttons and the one-line labels are laid out for.
inline constexpr int fontPixelSize = 12;
// The heading's size: 15.75 points at the layout's 96 dots per inch.
inline constexpr int headingPixelSize = 21;

// The colours that the layout fixes: the rate line's background, the
// heading's and the credit's text.
inline constexpr QRgb rateLineBackground = qRgb(255, 255, 192);
inline constexpr QRgb headingColor = qRgb(255, 0, 0);
inline constexpr QRgb creditColor = qRgb(0, 0, 255);

// The client area. Its stored place on the screen (3615, 3420) is not used:
// the window opens wherever the platform puts new windows.
inline constexpr Place clientArea { 0, 0, 9330, 5475 };

enum class Kind { PushButton, Label, Timer, PictureView };

struct Control
{
    Kind kind;
    const char *name; // the control's objectName
    Place place;
    int picture; // frame picture 1 to 7 of a picture view, else 0
    const char16_t *caption; // of a button or a label, else empty
};

// clang-format off
inline constexpr Control controls[] = {
    // kind              name         left  top   width height picture caption
    { Kind::PushButton,  "Command1",  { 5640, 4800,  975,  495 }, 0, u"放 慢" },
    { Kind::PushButton,  "Command2",  { 6960, 4800,  855,  495 }, 0, u"加 快" },
    { Kind::PushButton,  "Command3",  { 8160, 4800,  735,  495 }, 0, u"结 束" },
    { Kind::Label,       "Label1",    { 5520, 4440, 3615,  255 }, 0, u"" },
    { Kind::Label,       "Label2",    {  960, 4560, 3975,  375 }, 0, u"动 画 产 生 的 原 理" },
    { Kind::Label,       "Label3",    { 1800, 5040, 2775,  255 }, 0, u"Zindrel 动画原理演示" },
    { Kind::Timer,       "Timer1",    { 8520,  240,    0,    0 }, 0, u"" },

    // The large views, stacked in one place.
    { Kind::PictureView, "Image1(0)",  { 5520, 120, 3615, 4215 }, 1, u"" },
    { Kind::PictureView, "Image1(1)",  { 5520, 120, 3615, 4215 }, 2, u"" },
    { Kind::PictureView, "Image1(2)",  { 5520, 120, 3615, 4215 }, 3, u"" },
    { Kind::PictureView, "Image1(3)",  { 5520, 120, 3615, 4215 }, 4, u"" },
    { Kind::PictureView, "Image1(4)",  { 5520, 120, 3615, 4215 }, 5, u"" },
    { Kind::PictureView, "Image1(5)",  { 5520, 120, 3615, 4215 }, 6, u"" },
    { Kind::PictureView, "Image1(6)",  { 5520, 120, 3615, 4215 }, 5, u"" },
    { Kind::PictureView, "Image1(7)",  { 5520, 120, 3615, 4215 }, 7, u"" },
    { Kind::PictureView, "Image1(8)",  { 5520, 120, 3615, 4215 }, 5, u"" },
    { Kind::PictureView, "Image1(9)",  { 5520, 120, 3615, 4215 }, 6, u"" },
    { Kind::PictureView, "Image1(10)", { 5520, 120, 3615, 4215 }, 5, u"" },
    { Kind::PictureView, "Image1(11)", { 5520, 120, 3615, 4215 }, 7, u"" },
    { Kind::PictureView, "Image1(12)", { 5520, 120, 3615, 4215 }, 5, u"" },

    // The thumbnails, four columns by three rows.
    { Kind::PictureView, "Image2(0)",  {  120,  120, 1215, 1335 }, 1, u"" },
    { Kind::PictureView, "Image2(1)",  { 1440,  120, 1215, 1335 }, 2, u"" },
    { Kind::PictureView, "Image2(2)",  { 2760,  120, 1215, 1335 }, 3, u"" },
    { Kind::PictureView, "Image2(3)",  { 4080,  120, 1215, 1335 }, 4, u"" },
    { Kind::PictureView, "Image2(4)",  {  120, 1560, 1215, 1335 }, 5, u"" },
    { Kind::PictureView, "Image2(5)",  { 1440, 1560, 1215, 1335 }, 6, u"" },
    { Kind::PictureView, "Image2(6)",  { 2760, 1560, 1215, 1335 }, 5, u"" },
    { Kind::PictureView, "Image2(7)",  { 4080, 1560, 1215, 1335 }, 7, u"" },
    { Kind::PictureView, "Image2(8)",  {  120, 3000, 1215, 1335 }, 5, u"" },
    { Kind::PictureView, "Image2(9)",  { 1440, 3000, 1215, 1335 }, 6, u"" },
    { Kind::PictureView, "Image2(10)", { 2760, 3000, 1215, 1335 }, 5, u"" },
    { Kind::PictureView, "Image2(11)", { 4080, 3000, 1215, 1335 }, 7, u"" },
};
// clang-format on

} // namespace FormLayout

#endif // FORMLAYOUT_H
