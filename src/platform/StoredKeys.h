#pragma once

#include <QString>

// Texts stored as string-table keys. Earlier builds stored a key where the
// table had no text for it yet (a type's title "SUPPORTINGCHARACTER", a
// starter card's "INTERNAL"); such a key is read as its text.
namespace StoredKeys {

// stored as the user sees it: each line that is a key of the table (four or
// more capitals and digits) becomes its text; every other line stays as it is.
QString textOf(const QString &stored);

} // namespace StoredKeys
