/*
 * Leads from a search hit to its text on screen. The select() overloads check the field, look for
 * the text and only then take the focus, so a failed search moves nothing; annotationEditor()
 * instead turns a hit on an annotation into a tab and an edit request for the caller to open.
 */
#include "views/common/SearchTextFields.h"

#include "records/SearchResultObject.h"
#include "viewmodels/common/SearchTextSelection.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace SearchTextFields {

namespace {

bool canSelectIn(const QWidget *field)
{
    // Visibility is asked relative to the window, so a field on a hidden page fails, while one in
    // a window not yet shown can pass.
    return field && field->isVisibleTo(field->window()) && field->isEnabled();
}

} // namespace

bool select(QLineEdit *field, const QString &text)
{
    if (!canSelectIn(field))
        return false;
    const auto found = SearchTextSelection::range(field->text(), text);
    if (!found)
        return false;
    field->setFocus();                  // before the selection: taking the focus may move it
    field->setSelection(int(found->first), int(found->second));
    return true;
}

bool select(QPlainTextEdit *field, const QString &text)
{
    if (!canSelectIn(field))
        return false;
    const auto found = SearchTextSelection::range(field->toPlainText(), text);
    if (!found)
        return false;
    field->setFocus();
    QTextCursor cursor(field->document());
    // The first setPosition() drops the anchor and the second moves only the cursor end. A match
    // at 4 of length 3 selects from 4 to 7.
    cursor.setPosition(int(found->first));
    cursor.setPosition(int(found->first + found->second), QTextCursor::KeepAnchor);
    field->setTextCursor(cursor);
    field->ensureCursorVisible();
    return true;
}

std::optional<std::pair<int, EditRequest>> annotationEditor(const QString &text,
                                                            const SearchResultObject &hit,
                                                            const AnnotationTabs &tabs)
{
    using Annotation = SearchTextSelection::Annotation;
    // This value is never returned: each case sets a tab or leaves the function.
    int tab = -1;
    EditRequest edit;
    switch (SearchTextSelection::annotationOfField(hit.searchField)) {
    case Annotation::Note: tab = tabs.note; edit.kind = EditRequest::Kind::EntityNote; break;
    case Annotation::Attachment:
        tab = tabs.attachment;
        edit.kind = EditRequest::Kind::Attachment;
        break;
    case Annotation::Fact: tab = tabs.fact; edit.kind = EditRequest::Kind::EntityFact; break;
    case Annotation::Tracking: tab = tabs.tracking; edit.kind = EditRequest::Kind::Tracking; break;
    case Annotation::None: return std::nullopt;
    }
    // The uuid is read through this pointer, so a hit without its annotation must stop here.
    if (!hit.subObject)
        return std::nullopt;
    edit.uuid = hit.subObject->uuid();
    edit.selectText = text;
    edit.searchField = hit.searchField;
    return std::pair{tab, edit};
}

} // namespace SearchTextFields
