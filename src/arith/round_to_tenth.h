#pragma once
namespace se {

// Adds 0.05 (single precision), writes the sum with seven significant
// digits, cuts it one character after the point and reads it back.
float roundToTenth(float x);

}  // namespace se
