#ifndef FRAMEPICTURES_H
#define FRAMEPICTURES_H

#include <QString>

// The frame pictures and the window icon built into the program.
namespace FramePictures {

inline constexpr int count = 7;
inline constexpr int width = 197;
inline constexpr int height = 261;

// Resource path of frame picture n (1 to count): a 24-bit BMP file.
QString path(int n);

// What frame picture n (1 to count) shows, in a few words for screen readers.
QString description(int n);

// Resource path of the window icon: a 32 x 32, 8-bit ICO file.
QString iconPath();

} // namespace FramePictures

#endif // FRAMEPICTURES_H
