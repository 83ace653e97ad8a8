#ifndef ACCESSIBILITY_H
#define ACCESSIBILITY_H

// How the window's controls present themselves to screen readers where Qt's
// own presentation does not fit: the window as a window, the picture views as
// images, and the rate line as the window's status line.
namespace Accessibility {

// Makes Qt build those presentations; once per program is enough, and more
// often does no harm.
void install();

} // namespace Accessibility

#endif // ACCESSIBILITY_H
