#pragma once

#include "core/RecordAccessor.h"
#include "records/annotations/Attachment.h"
#include "records/picklists/AttachmentType.h"
#include "records/picklists/NoteType.h"
#include "records/scenes/Note.h"
#include "viewmodels/notes/NotesBoardLayout.h"
#include "viewmodels/notes/NotesColumnMove.h"
#include "viewmodels/notes/NotePlacement.h"

#include <QByteArray>
#include <QHash>
#include <QPointF>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>

class ProjectSession;
class Story;

// The records of one story's general notes board and the edits made on it.
// Each edit is one undo step on the session; every board of the project
// follows the rows it writes. The board holds the story's
// live notes and attachments (in fixed-layout order for the column layouts),
// and the types in sort order.
class NotesBoard
{
public:
    NotesBoard(ProjectSession &session, Story &shown);
    ~NotesBoard();

    // Reads the records and the settings again; false when a read failed (the
    // lists are then empty and the board shows nothing).
    bool reload();
    void cleanHouse();

    int layoutCode() const { return m_code; }
    float zoom() const;
    qint64 noteColumnWidth() const { return m_noteWidth; }
    qint64 attachmentColumnWidth() const { return m_attachmentWidth; }
    const RecordList<Note> &notes() const { return m_notes; }
    const RecordList<Attachment> &attachments() const { return m_attachments; }
    const RecordList<NoteType> &noteTypes() const { return m_noteTypes; }
    const RecordList<AttachmentType> &attachmentTypes() const { return m_attachmentTypes; }
    std::shared_ptr<NoteType> noteType(const QString &uuid) const;
    std::shared_ptr<AttachmentType> attachmentType(const QString &uuid) const;
    QString lastNoteType() const;
    // The free-board size stored in the story (points at 100 %).
    QSize storedSize() const;

    // The column layout's input for the records held (cardHeight left to the view).
    NotesBoardLayout::ColumnInput columnInput() const;

    // Stores a new layout code ("GENERALNOTESLAYOUT"). False when the story has
    // no layout setting or the save failed.
    bool setLayout(int code);
    // Stores the free-board size at 100 % without undo (a view setting).
    bool storeBoardSize(const QSize &size);

    // Adds a note ("ADDEDNOTE") of the placement's type at its top left on a
    // board of size board, titled by the key ("NEWNOTE" or "DROPPEDNOTE"),
    // with text; it goes last in its column. Answers its key, "" on failure.
    QString addNote(const NotePlacement::NewNote &note, const QSizeF &board,
                    const QString &titleKey, const QString &text);
    // Adds an attachment from a file or from image data ("ADDEDATTACHMENT") at
    // the location (fractions of the board), of the type (empty: the one the
    // project gives a new attachment); with lastInColumn it goes after the
    // attachments of its type, else first. Answers its key; "" on failure,
    // with errorMessage set when the file or data could not be taken.
    QString addAttachmentFromFile(const QString &path, const QPointF &location,
                                  const QString &typeUUID, bool lastInColumn,
                                  QString *errorMessage = nullptr);
    QString addAttachmentFromImage(const QByteArray &data, const QPointF &location,
                                   const QString &typeUUID, bool lastInColumn,
                                   QString *errorMessage = nullptr);

    // Stores a free-layout card's fractions ("MOVE") or size at 100 % ("RESIZE").
    // False when nothing changed or the save failed.
    bool storeFractions(NotesBoardLayout::Kind kind, const QString &uuid, const QPointF &fractions);
    bool storeSize(NotesBoardLayout::Kind kind, const QString &uuid, const QSize &size);

    // Stores the orders and the moved card's type of a column move
    // ("MOVEDNOTE" or "MOVEDATTACHMENT"): held names the record of each card
    // of the move, in order, by its index in notes() (attachments()). False
    // when nothing changed or a save failed (then nothing is stored).
    bool storeColumnMove(NotesBoardLayout::Kind kind, const std::vector<qsizetype> &held,
                         const NotesColumnMove::Result &move);

    // The type and fixed-layout order of a held note or attachment; nothing
    // when the board holds no record of the key.
    struct Placement {
        QString typeUUID;
        qint64 order = 0;
    };
    std::optional<Placement> placementOf(NotesBoardLayout::Kind kind, const QString &uuid) const;
    // The same of the held note (attachment) at index in notes() (attachments()).
    Placement placementAt(NotesBoardLayout::Kind kind, qsizetype index) const;

    // The number of held notes (attachments) of the type, for the order of a new one.
    qint64 countOfType(NotesBoardLayout::Kind kind, const QString &typeUUID) const;

private:
    QString addAttachment(const std::function<std::shared_ptr<Attachment>(ChangeContext &)> &make,
                          const QString &typeUUID, bool lastInColumn);
    template <class Record>
    bool storeValues(const QString &uuid, const QString &titleKey,
                     const std::function<void(Record &)> &set);
    // storeValues on the note or the attachment of the key.
    template <class Set>
    bool storeEither(NotesBoardLayout::Kind kind, const QString &uuid, const QString &titleKey,
                     Set set);

    ProjectSession &m_session;
    Story &m_shown;
    RecordList<Note> m_notes;
    RecordList<Attachment> m_attachments;
    RecordList<NoteType> m_noteTypes;
    RecordList<AttachmentType> m_attachmentTypes;
    QHash<QString, qsizetype> m_noteIndex;          // key -> position in m_notes
    QHash<QString, qsizetype> m_attachmentIndex;
    int m_code = 0;
    qint64 m_noteWidth = 250;
    qint64 m_attachmentWidth = 250;
};
