#pragma once

#include <array>

// Names of the pictures that zamdraw writes and the library serves from its resources,
// kept in one place so the two never drift apart.
namespace zam::assets::files {

inline constexpr char title[] = "title.bmp";
inline constexpr char leftTriangle[] = "left-triangle.png";
inline constexpr char rightTriangle[] = "right-triangle.png";
inline constexpr char bentArrow[] = "bent-arrow.png";
inline constexpr char surfacePointer[] = "surface-pointer.png";
inline constexpr char buttonPointer[] = "button-pointer.png";
inline constexpr char mapPointerBitmap[] = "map-pointer-bitmap.png";
inline constexpr char mapPointerMask[] = "map-pointer-mask.png";

// Sized pictures are named stem-N.png.
inline constexpr char gameIconStem[] = "zamroku";
inline constexpr char versionIconStem[] = "notepad";

inline constexpr std::array gameIconSizes{16, 32, 48, 64, 128, 256};
inline constexpr std::array versionIconSizes{16, 32};

} // namespace zam::assets::files
