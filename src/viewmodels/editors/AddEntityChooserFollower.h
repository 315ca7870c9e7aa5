#pragma once

#include "core/RecordAccessor.h"
#include "session/ComparableFollower.h"
#include "viewmodels/editors/AddEntityChooser.h"

#include <QObject>
#include <QString>
#include <QStringList>

class ProjectSession;
class Story;

// What an add-to-entity chooser offers, widget-free: its AddEntityChooser,
// following the tables its mode's candidates are read from (the scene's links
// of the kind and the objects of the kind, the types, the set-up's or
// pay-off's links and the objects) the same way for every change (an edit in
// any window, an undo or redo, a partner's batch): it reads the rows again
// and rowsChanged() tells the bar. A scene mode then chooses row 0 (the
// object just linked is offered no more); the others keep the row chosen
// where it is still listed, so that a new type the chooser stores itself is
// read with the change and stays chosen.
class AddEntityChooserFollower final : public QObject, public ComparableFollower
{
    Q_OBJECT

public:
    AddEntityChooserFollower(ProjectSession &session, Story &shown,
                             AddEntityChooserDelegate *delegate, QObject *parent = nullptr);
    ~AddEntityChooserFollower() override;

    AddEntityChooser &chooser() { return m_chooser; }
    const AddEntityChooser &chooser() const { return m_chooser; }

    // Sets the mode and follows the tables of its candidates (none: follows nothing).
    void setSelectingObjectType(int mode);
    // Reads the rows again, keeping a kind chosen by its place and a type or
    // object by its key where it is still listed.
    void reload();
    // Follows nothing more and lets the rows' records go.
    void stopFollowing();

    // The rows and the add button's state; the row chosen is the writer's.
    QStringList snapshot() const override;
    std::unique_ptr<QObject> buildOn(ProjectSession &session) const override;

    // The rows were read again after a change.
    Q_SIGNAL void rowsChanged();

private:
    void follow();
    void unfollow();

    ProjectSession &m_session;
    Story &m_shown;
    std::shared_ptr<Story> m_ownStory;         // a member story looked up on another session
    AddEntityChooser m_chooser;
    int m_subscription = 0;
};
