#pragma once

#include "views/common/PopoverEditor.h"

#include <QString>

#include <optional>
#include <utility>

class QLineEdit;
class QPlainTextEdit;
struct SearchResultObject;

// Selecting a shown search hit's text in a view's field: the field takes the
// keyboard focus and selects the first occurrence of the text, ignoring case
// (SearchTextSelection::range). A field that does not hold the text (empty
// text, or edited since the search) is left as it is. False then, and for a
// missing, hidden or disabled field.
namespace SearchTextFields {

bool select(QLineEdit *field, const QString &text);
bool select(QPlainTextEdit *field, const QString &text);

// Where a full view lists each family of its object's annotations.
struct AnnotationTabs {
    int note;
    int attachment;
    int fact;
    int tracking;
};

// The tab that lists the annotation a hit names (its sub object) and the
// request for that annotation's editor with the text to select; none for the
// codes of other fields and for a hit without its annotation.
std::optional<std::pair<int, EditRequest>> annotationEditor(const QString &text,
                                                            const SearchResultObject &hit,
                                                            const AnnotationTabs &tabs);

} // namespace SearchTextFields
