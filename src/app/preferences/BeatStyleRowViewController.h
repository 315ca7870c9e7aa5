#pragma once

#include "viewmodels/cardlists/StyleListModel.h"

#include <QObject>

#include <memory>

class BaseDatabaseObject;
class MasterData;
class QLabel;
class QLineEdit;
class QWidget;
class Story;
class ZYLComboBox;
class ZYLComboBoxDelegate;

// What the three rows of the beat-sheet style editor's lists share: the row's
// view, the store it was made with (the master file, or the project's current
// story), its presentation and whether it may be dragged.
//
// In the editing presentation (showingInList false) the fields can be edited
// and acts and start beats are chosen from selectors; the display presentation
// shows them as text. The fields keep the user's edits until the editor saves
// them: a row never writes.
class BeatStyleRowViewController : public QObject
{
    Q_OBJECT

public:
    ~BeatStyleRowViewController() override;

    QWidget *view() const { return m_view; }
    virtual StyleListModel::RowKind kind() const = 0;
    // The record shown; none before it is set.
    virtual std::shared_ptr<BaseDatabaseObject> record() const = 0;
    virtual void themeChanged() = 0;

    bool canMove() const { return m_canMove; }
    void setCanMove(bool canMove) { m_canMove = canMove; }
    bool showingInList() const { return m_showingInList; }
    // False for a row whose record was added in the editor and not written yet.
    bool isSaved() const { return m_saved; }
    void setSaved(bool saved) { m_saved = saved; }

    // A master row (made with the master file) or a project row.
    bool isMaster() const { return m_master != nullptr; }
    MasterData *masterData() const { return m_master; }
    Story *currentStory() const { return m_currentStory; }

protected:
    BeatStyleRowViewController(MasterData *master, Story *currentStory, bool showingInList,
                               QWidget *parent);

    QLineEdit *field(const char *name, bool pageField);
    // A selector of the row, told its choices by the row (the delegate).
    ZYLComboBox *selector(const char *name, int itemsShown, ZYLComboBoxDelegate *delegate);
    // Whether the style with the UUID is locked, looked up in the row's store.
    bool styleIsLocked(const QString &styleUUID) const;
    QLabel *label(const char *name, const char *textKey);
    // Single-page (10) or multi-page (11) colours over the beat colours (2), by
    // the page fields' values.
    void applyPageColors(const QLineEdit *starts, const QLineEdit *ends);

private:
    MasterData *m_master;
    Story *m_currentStory;
    bool m_showingInList;
    bool m_canMove = true;
    bool m_saved = true;
    QWidget *m_view;
};
