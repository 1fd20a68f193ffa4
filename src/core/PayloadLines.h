// Payload lines: the text part of program messages, one value per LF-ended line.
#pragma once

#include <string>

// Senders append values in a fixed order and receivers take them off the front in the same
// order. Nothing frames a value but its LF, so the writers never let a value hold a line end.

// ---- Writers ----

// Appends the decimal text of value and an LF.
void AppendIntLine(std::string& payload, int value);
// Appends the "%f" text of x made compact (CompactFloatText) and an LF.
void AppendFloatLine(std::string& payload, float x);
// Appends text and an LF; each CR or LF inside text is written as a space. A null text is empty.
void AppendTextLine(std::string& payload, const char* text);
// Appends text and an LF; each CR or LF inside text is written as a space.
void AppendStringLine(std::string& payload, const std::string& text);
// Appends the one character c and an LF; a CR or LF is written as a space.
void AppendCharacterLine(std::string& payload, char c);
// Appends the decimal text of value without a line end (for building texts, not payloads).
void AppendInt(std::string& text, int value);

// Shortens the "%f" text of a float: drops the trailing zeros after the decimal point, then a
// leading 0 before the point (also after a minus sign): 1.500000 -> 1.5, 2.000000 -> 2.,
// 0.250000 -> .25, -0.500000 -> -.5, 0.000000 -> ".".
void CompactFloatText(std::string& text);

// ---- Readers ----
// Each takes the first line off the front of payload. They return false on success and true when
// payload holds no complete line, leaving payload and the output unchanged. A CR before the LF is
// not part of the value.

// Reads the line's integer value by the C runtime's conversion (0 for a line that is no number).
bool ReadIntLine(int& value, std::string& payload);
// Reads the line's value by TextToFloat.
bool ReadFloatLine(float& value, std::string& payload);
// Reads the line's text without its line end.
bool ReadTextLine(std::string& out, std::string& payload);
// Reads a line of exactly one character into c. A line of another length is still removed, c is
// left unchanged and the result is true.
bool ReadCharacterLine(char& c, std::string& payload);
// Like ReadIntLine with delimiter in place of the LF: the text before the first delimiter is
// converted and removed together with the delimiter.
bool ReadIntUntilCharacter(int& value, std::string& payload, char delimiter);
