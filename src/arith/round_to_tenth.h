#pragma once
namespace se {

// Adds 0.05 (single precision), writes the sum with seven significant
// digits, cuts it one character after the point and reads it back.
float roundToTenth(float x);

// The last three steps of roundToTenth on a sum that already holds the 0.05:
// the sum's seven-significant-digit text cut one character after the point,
// read back in single precision. The distance conversion adds the 0.05 to an
// unrounded product itself and then cuts with this.
float cutAfterFirstDecimal(float sum);

}  // namespace se
