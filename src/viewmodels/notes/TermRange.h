#pragma once

#include <QString>

#include <optional>
#include <utility>

// The first place of a search term in a text, ignoring case, as a start and
// a length in the text itself. The term is looked for in the text as it
// stands, so the range is right also where changing the case would change a
// text's length ("ß" upper-cases to "SS"). std::nullopt for an empty term or
// one the text does not hold.
std::optional<std::pair<qsizetype, qsizetype>> termRange(const QString &text, const QString &term);
