#pragma once
// The shadow that framed pop-ups cast one row down and two columns right.

namespace se {

// On the monochrome display kind "3" a shadow is drawn with this shade
// character (code page 437's medium shade), elsewhere with blanks.
constexpr char MonoShadowChar = static_cast<char>(177);

}  // namespace se
