#pragma once

#include <QString>

class QWidget;
struct SearchResultObject;

// What the full object view asks of the full view it shows one object in,
// whatever the kind: the frame of the story-world objects and the views of
// set-ups, pay-offs and beats. The pane is a QObject that also has the
// signals nameStored(const QString &uuid) and deleteRequested().
class FullObjectPane
{
public:
    virtual ~FullObjectPane() = default;

    virtual QWidget *view() const = 0;
    // Shows the object (the empty UUID shows none), storing the edit in
    // progress first.
    virtual void bind(const QString &uuid) = 0;
    // Ends the edit of the field that has one, storing it.
    virtual void endEditing() = 0;
    // Whether the pane may close now; a refusal is told to the user.
    virtual bool validate() = 0;
    // Reads the lists again (after a deletion from the trash).
    virtual void reloadList() = 0;
    // Stops following the session and lets the lists go.
    virtual void cleanHouse() = 0;
    virtual QString windowTitle() const = 0;
    // Puts the focus in the first field, as after an add.
    virtual void focusFirstField() = 0;
    // Whether a refused name keeps the pane (and the project window) open.
    virtual bool preventsClosing() const = 0;
    // A search hit on the object shown: selects the text in the field that
    // the hit's field code names, or shows the annotation that holds it and
    // asks for its editor with the text. False when the pane shows no such
    // field or annotation, or the field no longer holds the text.
    virtual bool selectText(const QString &, const SearchResultObject &) { return false; }
};
