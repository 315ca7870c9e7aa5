#pragma once

#include <QString>

// Reversible scrambling of text into letters and digits by fixed tables, without
// a key: request values of the account service, change batches and the signed-in
// user's stored values. It hides text from a casual look; it is no encryption.
// The tables are described in docs/SCRAMBLER.md; our service peer must use the
// same ones.
namespace TextScrambler {

// The scrambled text; the empty text for the empty text. Every UTF-16 text comes
// back unchanged from stringWithDecryption(), lone surrogates and control
// characters included.
QString stringWithEncryption(const QString &text);

// The text that was scrambled. Characters that scrambling never writes are
// skipped, and a code cut short at the end is dropped.
QString stringWithDecryption(const QString &scrambled);

} // namespace TextScrambler
