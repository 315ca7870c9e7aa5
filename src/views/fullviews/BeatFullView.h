#pragma once

#include "viewmodels/fullviews/BeatFullViewPresenter.h"
#include "views/cardlists/PlainCardRow.h"
#include "views/cards/ObjectCardFactory.h"
#include "views/fullviews/ChooserHandlers.h"
#include "views/fullviews/FullObjectPane.h"
#include "views/notes/EditPopovers.h"

#include <QObject>

class AddEntityNoteViewController;
class CardListView;
class FieldTextEdit;
class MasterData;
class QLabel;
class QPushButton;
class QWidget;
class SectionHost;
class Story;

// The full view of one beat: the section's title with its pages, the beat's
// description, the story's current logline, the section's reminders and the
// beat's notes. Each ended edit is one undo step; a change of the reminders
// then asks whether to copy them to the master file, which is not undone.
// The logline field is disabled while the story has no current logline, the
// reminders field while the beat's section is missing, and all fields on a
// read-only file.
//
// The view's widgets go with view(); the view object is their last child.
class BeatFullView final : public QObject, public FullObjectPane
{
    Q_OBJECT

public:
    BeatFullView(SectionHost &host, ProjectSession &session, Story &shownStory, QWidget *parent);
    ~BeatFullView() override;

    // The application's master file, where reminders are copied to; none
    // until set (application-wide).
    static void setMasterData(MasterData *masterData);

    QWidget *view() const override { return m_root; }
    void bind(const QString &uuid) override;
    void endEditing() override;
    bool validate() override { return true; }
    void reloadList() override;
    void cleanHouse() override;
    QString windowTitle() const override { return m_presenter.windowTitle(); }
    void focusFirstField() override;
    bool preventsClosing() const override { return false; }
    // A hit on the beat's description selects the text in the beat field.
    bool selectText(const QString &text, const SearchResultObject &hit) override;

    BeatFullViewPresenter &presenter() { return m_presenter; }

    // The controls, for the window's tests.
    QLabel *titleLabel() const { return m_title; }
    QPushButton *adviceButton() const { return m_adviceBeat; }
    FieldTextEdit *beatField() const { return m_beat; }
    FieldTextEdit *loglineField() const { return m_logline; }
    FieldTextEdit *remindersField() const { return m_reminders; }
    CardListView *notesList() const { return m_notes; }
    // The chooser above the notes: a note of the chosen type is one step and
    // opens its editor; a double click on a note opens its editor too.
    AddEntityNoteViewController *noteChooser() const { return m_chooser; }
    EditPopovers &popovers() { return m_popovers; }

    // Never emitted: a beat has no name of its own; kept for the full object view.
    Q_SIGNAL void nameStored(const QString &uuid);
    Q_SIGNAL void deleteRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build(QWidget *parent);
    void layoutControls();
    void showRecord();
    // The section's title (its advice and the description's placeholder by
    // its place) and reminders.
    void showSection();
    void showLogline();
    void enableFields();
    void commitDescription();
    void commitLogline();
    void commitReminders();

    SectionHost &m_host;
    ProjectSession &m_session;
    Story &m_shownStory;
    BeatFullViewPresenter m_presenter;
    PlainCardFactory m_dividers;
    ObjectCardFactory m_cards{m_dividers};
    EditPopovers m_popovers;
    ChooserHandlers m_handlers;
    QWidget *m_root = nullptr;
    QLabel *m_title = nullptr;
    QPushButton *m_adviceBeat = nullptr;
    QLabel *m_beatLabel = nullptr;
    FieldTextEdit *m_beat = nullptr;
    QLabel *m_loglineLabel = nullptr;
    FieldTextEdit *m_logline = nullptr;
    QLabel *m_remindersLabel = nullptr;
    FieldTextEdit *m_reminders = nullptr;
    QLabel *m_notesLabel = nullptr;
    CardListView *m_notes = nullptr;
    AddEntityNoteViewController *m_chooser = nullptr;
    bool m_connected = false;
};
