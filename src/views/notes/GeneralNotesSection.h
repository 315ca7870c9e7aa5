#pragma once

#include "platform/MenuAnswers.h"
#include "views/notes/EditPopovers.h"
#include "views/notes/GeneralNotesBoard.h"
#include "views/notes/GreenlightChecklistViewController.h"

#include <QBrush>
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QSizeF>

#include <functional>
#include <memory>

#include <QScrollArea>
class SectionHost;

// The general notes section of a project window: the scroll area in the
// notes pane with the story's notes board, the board's size (the free
// board's size is kept in the story at 100 %), the layout menu, the editors
// over the window's content and the green-light checklist sheet. The board
// follows the notes changed by edits, undo and redo, and the editors' saves.
class GeneralNotesSection final : public QObject
{
    Q_OBJECT

public:
    // The theme's look of the board: its fill colour, and a picture that
    // tiles it instead when the theme has one.
    struct Theme {
        QColor fill;
        QBrush texture = Qt::NoBrush;
    };

    // The View menu's notes-board layouts, with their NotesBoardLayout codes.
    struct LayoutItem {
        MenuItem item;
        int code;
    };
    static constexpr LayoutItem kLayoutItems[] = {
        {MenuItem::mnuVNLSMyLayout, NotesBoardLayout::Free},
        {MenuItem::mnuVNLSNotesAttachments, NotesBoardLayout::NotesThenAttachments},
        {MenuItem::mnuVNLSAttachmentsNotes, NotesBoardLayout::AttachmentsThenNotes},
        {MenuItem::mnuVNLSAlternatingLayout, NotesBoardLayout::Alternating},
    };

    GeneralNotesSection(SectionHost &host, const QString &documentID);
    ~GeneralNotesSection() override;

    // Makes the scroll area in pane and the board when missing, then rebuilds
    // the board and shows it.
    void refreshView(QWidget *pane);
    // Sizes the board for a request of the board (zero: the stored size);
    // never smaller than the visible area. storeSize keeps the shown size
    // at 100 % in the story as the free board's size when it changed.
    void configureSize(const QSizeF &requested, bool storeSize);
    // The notes pane was resized: the board takes its stored size again.
    void paneResized();
    // Stores the layout code as one undo step; the board follows.
    void layoutSelected(int code);
    // Lets the board and the scroll area go (nothing the second time).
    void cleanHouse();

    // A search hit on a note or an attachment of the board: its editor opens
    // with the term selected in the hit's field. False, nothing opened, when
    // no card of the board shows the record.
    bool showObject(NotesBoardLayout::Kind kind, const QString &uuid, int searchField,
                    const QString &term);

    // Opens the green-light checklist sheet over the window; nullptr when the
    // answers could not be read.
    GreenlightChecklistViewController *openGreenlightChecklist();
    GreenlightChecklistViewController *checklist() const { return m_checklist; }

    // Colours the board from the theme (given by the window).
    std::function<Theme()> theme;
    void themeChanged();

    // A Story menu type entry: a general note of the type, or an attachment of
    // the type from a file the user chooses, centred on the visible part of
    // the board; the board makes it as one step and opens its editor. An
    // empty type, or no board, adds nothing.
    void addNoteOfType(const QString &typeUUID);
    void addAttachmentOfType(const QString &typeUUID);

    GeneralNotesBoard *board() const { return m_board; }
    QScrollArea *scrollArea() const { return m_scroll; }
    EditPopovers &popovers() { return m_popovers; }
    // The layout code on show (0 without a board).
    int layoutCode() const;

    // The layout shown changed: the window checks its menu item.
    Q_SIGNAL void layoutShown(int code);

private:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void installMenuAnswers();
    void openEditor(int kind, const QString &uuid, bool isNew);
    void chooseAttachmentFile(std::function<void(const QString &path)> chosen);
    // Where a note or attachment added from a menu goes on the board.
    QPointF menuAddPoint() const;

    SectionHost &m_host;
    EditPopovers m_popovers;
    QPointer<QScrollArea> m_scroll;
    QPointer<GeneralNotesBoard> m_board;
    QPointer<GreenlightChecklistViewController> m_checklist;
    MenuAnswers m_menuAnswers;
    QSizeF m_lastRequest;
    bool m_menuAdded = false;
};
