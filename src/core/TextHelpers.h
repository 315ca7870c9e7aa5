#pragma once

#include <QString>

// Text operations every layer uses: record keys, file names, cleaning, the tagged
// values of service replies and replace-all. Lengths and indexes count UTF-16
// code units, as QString does.
namespace TextHelpers {

// A new random (version 4) UUID: 36 lower-case characters, groups 8-4-4-4-12.
QString stringWithUUID();

// The user's temporary folder joined with a new UUID text, no extension.
QString pathWithUniqueNameForTemporaryFile();

// A file name from a title: ":" becomes "-"; "/", "?", "<", ">", "\", "*", "|",
// "^" and "%" are removed.
QString stringByStrippingIllegalFileNameCharacters(const QString &text);

// True when the path's extension, lower-cased, is jpg, tif, bmp, png, jpeg,
// gif, wmf or tiff.
bool stringIsImageFile(const QString &path);

// Without any apostrophe (U+0027) or right single quotation mark (U+2019).
QString stringByRemovingSingleQuotes(const QString &text);

// Every code unit equal to character replaced by the character with code ascii.
QString stringByReplacingHTMLCharacterWithASCII(const QString &text, char16_t character,
                                                char16_t ascii);

// Without one trailing (leading) blank, when there is one; further blanks stay.
QString stringByRemovingTrailingSpaces(const QString &text);
QString stringByRemovingLeadingSpaces(const QString &text);

// The text between the first "<tag>" and the first "</tag>" behind it, exact case;
// the empty text when either is missing.
QString valueForTag(const QString &text, const QString &tag);

// As valueForTag(), but searching from index on and ignoring letter case. The
// empty text also for an index outside the text.
QString getValueForTagStartingAtIndex(const QString &text, const QString &tag, qsizetype index);

// Every exact occurrence of search replaced by replacement (upper-cased when
// upperCaseMatch is set), searching on behind each inserted text. Unchanged when
// search is empty or does not occur, ignoring case.
QString stringReplaceWithStringUpperCaseMatch(const QString &text, const QString &search,
                                              const QString &replacement, bool upperCaseMatch);

// "&lt;", then "&gt;", then "&amp;" replaced by the characters they stand for.
QString stringByReplacingEscapes(const QString &text);

// The Unicode code point of a Windows-1252 byte from 128 to 159; 0 for the five
// bytes the code page leaves undefined and for every code outside 128 to 159.
quint32 convertFromWindows(qint32 code);

// count characters drawn at random from "~!@#$%^&*()_+"; empty for count <= 0.
QString randomSpecialCharactersOfLength(qint64 count);

} // namespace TextHelpers
