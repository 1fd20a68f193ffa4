// Reading and writing the tagged text form (<name>text</name>) of decks, saved games and plug-in files.
#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <string_view>

// An element of name N is "<N>", its text and "</N>". Writers emit lower-case names. The readers
// search plain text; there is no document tree.

// ---- Readers of element text ----

// Finds the first "<name>" in text and the first "</name>" after it, both matched with case.
// Returns true with out set to the text between them trimmed of blanks at both ends; false with
// out empty when either tag is missing.
bool GetTagText(std::string_view text, std::string_view name, std::string& out);

// Like GetTagText on a NUL-terminated buffer, but both tags are matched without regard to case
// and the closing tag is searched from the start of the buffer. Returns false (out empty) when
// either tag is missing; true otherwise, with out empty when the closing tag does not follow the
// opening tag.
bool GetTagTextFromBuffer(const char* buffer, std::string_view name, std::string& out);

// Reads an element whose opening tag may carry an attribute part ("<name attr=\"12\">"). The
// opening tag is matched without regard to case, the closing tag with case. With an attribute
// part, value becomes the text between its first and last double quote (empty with fewer than two);
// without one, value is left as it was. Returns true with out set to the untrimmed element text;
// false with out empty when a tag is missing.
bool GetTagTextAndAttribute(std::string_view text, std::string_view name, std::string& out, std::string& value);

// GetTagText and GetTagTextAndAttribute without a copy: out views the element text in text, not
// trimmed. False when a tag is missing.
bool FindTagText(std::string_view text, std::string_view name, std::string_view& out);
bool FindTagTextAfterAttribute(std::string_view text, std::string_view name, std::string_view& out);

// ---- Removers of what has been read ----

// Removes everything from the start of text through the first "</name>" (matched without regard
// to case). Returns false, removing nothing, when there is no such tag.
bool RemoveThroughClosingTag(std::string& text, std::string_view name);

// RemoveThroughClosingTag on a NUL-terminated buffer, in place.
bool RemoveThroughClosingTagFromBuffer(char* buffer, std::string_view name);

// ---- Stream readers ----
// The tag may be any marker text (for example the start of an opening tag up to an attribute's
// opening quote). Matching ignores case; NUL characters in the stream never take part in a match.

// Consumes the stream through the first occurrence of tag. Returns the number of characters read
// before the tag's last one (a tag of length L at the current position gives L - 1); -1 when the
// stream has already failed, tag is empty or the stream ends first.
int64_t SkipStreamToTag(std::istream& stream, std::string_view tag);

// SkipStreamToTag that also sets out (cleared first) to every character read before the tag. On
// -1, out holds everything read up to where the stream ended.
int64_t ReadStreamUntilTag(std::istream& stream, std::string& out, std::string_view tag);

// ---- Writers and escapes ----

// Appends "<name>value</name>" and an LF to out; value is written unchanged.
void AppendTagLine(std::string& out, std::string_view name, std::string_view value);

// Stores in holder a new NUL-terminated copy of text with < > & " ' replaced by &lt; &gt; &amp;
// &quot; &apos;, releasing the buffer holder had before. A null text gives an empty copy.
void EscapeXmlText(std::unique_ptr<char[]>& holder, const char* text);

// Appends text to out escaped as EscapeXmlText escapes it, without a buffer of its own. A null text
// appends nothing.
void AppendXmlEscaped(std::string& out, const char* text);

// Sets out to in with the five escapes (in any case) decoded in one left-to-right pass, so a
// decoded character is never decoded again; an ampersand that starts no escape stays as it is.
// Gives back exactly the text that EscapeXmlText was given. in and out may be the same string.
void UnescapeXmlText(std::string& out, std::string_view in);
// The same decoding into out, which has room for in.size() bytes (the decoded text is never
// longer) and may start at in's own first byte; returns the decoded length. No NUL is added.
size_t UnescapeXmlTextInto(char* out, std::string_view in);
