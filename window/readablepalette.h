#ifndef READABLEPALETTE_H
#define READABLEPALETTE_H

#include <QPalette>

// The layout fixes some colours and leaves the rest to the desktop's palette:
// the rate line's light yellow under the palette's text colour, the red
// heading and the blue credit on the palette's window colour. Those fixed
// colours are meant for a light window.
namespace ReadablePalette {

// Whether everything that the window draws reads under the palette, in WCAG 2
// contrast ratios: text at 4.5:1 against what lies behind it, the large bold
// heading at 3:1, and the views' lines at 3:1 against the window and the
// pictures' pale ground.
bool isReadable(const QPalette &palette);

// The light palette that a window of this kind shows on every Windows
// desktop: black text on light grey, white fields.
QPalette light();

} // namespace ReadablePalette

#endif // READABLEPALETTE_H
