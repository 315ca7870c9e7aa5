/*
 * Loads a story's notes, attachments and layout settings into lists, and writes edits of them back
 * through the session. reload must run first, since the constructor reads nothing, and again after
 * an edit, since the edits do not add to or re-sort the lists. The types, the sorting and the key
 * indexes are filled for column layouts alone. The undoable edits share one path: open an
 * UndoableEdit, save records with its context, then commit; an early return leaves the edit
 * uncommitted.
 */
#include "viewmodels/notes/NotesBoard.h"

#include "core/Story.h"
#include "master/MasterOrdering.h"
#include "platform/StringTable.h"
#include "records/project/ProjectSettings.h"
#include "records/project/Setting.h"
#include "session/UndoableEdit.h"

using NotesBoardLayout::Kind;

namespace {

const IntegerSetting &kLayout = StorySettings::QMKGeneralNotesLayout;

// A column width the project keeps; its default for none or one below 1.
qint64 widthSetting(Story &project, const IntegerSetting &setting)
{
    // A missing width reads as 0 here, so missing, zero and negative values share the one
    // fallback.
    const qint64 width = setting.read(project).value_or(0);
    return width > 0 ? width : setting.defaultValue();
}

// Scans the list in order and answers a null pointer when no record has the key, so callers can
// test the result directly.
template <class List>
auto findByKey(const List &list, const QString &uuid) -> typename List::value_type
{
    for (const auto &record : list) {
        if (record->uuid() == uuid)
            return record;
    }
    return nullptr;
}

// These two overloads let saveInColumn serve both record classes, whose type setters have
// different names.
void setTypeOf(Note &note, const QString &type)
{
    note.setNoteTypeUUID(type);
}

void setTypeOf(Attachment &attachment, const QString &type)
{
    attachment.setAttachmentTypeUUID(type);
}

// Saves a card's type and order after a column move.
template <class Record>
bool saveInColumn(Record &record, const NotesColumnMove::Card &card, ChangeContext &context)
{
    // Type and order go out in one save, so a card that changes column cannot be stored with its
    // new type and its old order.
    setTypeOf(record, card.typeUUID);
    record.setFixedLayoutSortOrder(card.order);
    return record.save(context);
}

} // namespace

// Keeps references to the session and the story, so both must outlive the board. The lists stay
// empty until reload.
NotesBoard::NotesBoard(ProjectSession &session, Story &shown) : m_session(session), m_shown(shown)
{
}

NotesBoard::~NotesBoard()
{
    cleanHouse();
}

// The indexes hold positions in the lists, so they are emptied together with them; a leftover
// entry would point past the end. The layout code and the widths are left as they are, and reload
// resets the code itself when a read fails.
void NotesBoard::cleanHouse()
{
    m_noteIndex.clear();
    m_attachmentIndex.clear();
    m_notes.release();
    m_attachments.release();
    m_noteTypes.release();
    m_attachmentTypes.release();
}

bool NotesBoard::reload()
{
    cleanHouse();
    Story &project = m_session.project();
    const QString story = m_shown.storyUUID();
    bool ok = true;
    // A story without the setting gets code 0. That is kept apart from a failed read, which clears
    // ok and is acted on below, once the widths are read.
    m_code = int(kLayout.read(project, story, &ok).value_or(0));
    m_noteWidth = widthSetting(project, StorySettings::QMKNotesColumnWidth);
    m_attachmentWidth = widthSetting(project, StorySettings::QMKAttachmentsColumnWidth);
    // The tests stop at the first failure, and whatever an earlier read had already put into a
    // list is dropped, so the board is never left half loaded.
    if (!ok || !Note::retainNotesForStoryUUIDIntoItems(project, story, m_notes)
        || !Attachment::retainAttachmentsForStoryUUIDIntoItems(project, story, m_attachments)) {
        cleanHouse();
        m_code = 0;
        return false;
    }
    // Outside the column layouts the work ends here: the type lists and indexes remain empty, so
    // placementOf finds nothing and noteType has to look in the project.
    if (!NotesBoardLayout::isColumnLayout(m_code))
        return true;
    Note::sortByFixedLayoutSortOrder(m_notes);
    m_attachments.sort([](const std::shared_ptr<Attachment> &a,
                          const std::shared_ptr<Attachment> &b) {
        // Equal orders are settled by key, so that cards sharing an order come out the same way at
        // each reload.
        if (a->fixedLayoutSortOrder() != b->fixedLayoutSortOrder())
            return a->fixedLayoutSortOrder() < b->fixedLayoutSortOrder();
        return a->uuid() < b->uuid();
    });
    if (!records<NoteType>(project).retainAll(m_noteTypes)
        || !records<AttachmentType>(project).retainAll(m_attachmentTypes)) {
        cleanHouse();
        m_code = 0;
        return false;
    }
    MasterOrdering::sortBySortOrder(m_noteTypes);
    MasterOrdering::sortBySortOrder(m_attachmentTypes);
    // The positions are taken only after the sorts above; sorting a list later without rebuilding
    // its index would make placementOf answer for the wrong record.
    for (qsizetype i = 0; i < qsizetype(m_notes.size()); ++i)
        m_noteIndex.insert(m_notes[i]->noteUUID(), i);
    for (qsizetype i = 0; i < qsizetype(m_attachments.size()); ++i)
        m_attachmentIndex.insert(m_attachments[i]->attachmentUUID(), i);
    return true;
}

// Looks the key up in the index of its kind, then reads the record through placementAt. It answers
// from the records held, not from the database.
std::optional<NotesBoard::Placement> NotesBoard::placementOf(Kind kind, const QString &uuid) const
{
    const QHash<QString, qsizetype> &index = kind == Kind::Note ? m_noteIndex : m_attachmentIndex;
    const auto found = index.constFind(uuid);
    if (found == index.constEnd())
        return std::nullopt;
    return placementAt(kind, *found);
}

// The index is not checked here, so the caller must pass one from 0 to one below the size of the
// list.
NotesBoard::Placement NotesBoard::placementAt(Kind kind, qsizetype index) const
{
    if (kind == Kind::Note) {
        const std::shared_ptr<Note> &note = m_notes[index];
        return Placement{note->noteTypeUUID(), note->fixedLayoutSortOrder()};
    }
    const std::shared_ptr<Attachment> &attachment = m_attachments[index];
    return Placement{attachment->attachmentTypeUUID(), attachment->fixedLayoutSortOrder()};
}

// The story's value is used as a factor, where 0.5 shows cards at half size. Zero or less becomes
// 1, which keeps later divisions by the zoom valid.
float NotesBoard::zoom() const
{
    const float zoom = float(m_shown.zoomPercentage());
    return zoom > 0 ? zoom : 1.0f;
}

std::shared_ptr<NoteType> NotesBoard::noteType(const QString &uuid) const
{
    if (uuid.isEmpty())
        return nullptr;
    // The held list is tried first and spares a lookup; the project is asked for types not held,
    // as happens when the layout has no columns.
    if (auto held = findByKey(m_noteTypes, uuid))
        return held;
    return records<NoteType>(m_session.project()).getForUUID(uuid);
}

std::shared_ptr<AttachmentType> NotesBoard::attachmentType(const QString &uuid) const
{
    if (uuid.isEmpty())
        return nullptr;
    // Works as noteType does: held types first, then the project.
    if (auto held = findByKey(m_attachmentTypes, uuid))
        return held;
    return records<AttachmentType>(m_session.project()).getForUUID(uuid);
}

QString NotesBoard::lastNoteType() const
{
    return NoteType::getLastNoteTypeUUID(m_session.project());
}

QSize NotesBoard::storedSize() const
{
    return QSize(int(m_shown.generalNotesWidth()), int(m_shown.generalNotesHeight()));
}

// The card type lists follow the order of the held records, so entry i of noteCardTypes belongs to
// m_notes[i], and likewise for attachments. Sorting or filtering one side alone would break that
// match.
NotesBoardLayout::ColumnInput NotesBoard::columnInput() const
{
    NotesBoardLayout::ColumnInput input;
    input.code = m_code;
    input.zoom = zoom();
    input.noteColumnWidth = m_noteWidth;
    input.attachmentColumnWidth = m_attachmentWidth;
    for (const std::shared_ptr<NoteType> &type : m_noteTypes)
        input.noteTypes << type->noteTypeUUID();
    for (const std::shared_ptr<AttachmentType> &type : m_attachmentTypes)
        input.attachmentTypes << type->attachmentTypeUUID();
    for (const std::shared_ptr<Note> &note : m_notes)
        input.noteCardTypes << note->noteTypeUUID();
    for (const std::shared_ptr<Attachment> &attachment : m_attachments)
        input.attachmentCardTypes << attachment->attachmentTypeUUID();
    return input;
}

bool NotesBoard::setLayout(int code)
{
    Story &project = m_session.project();
    bool ok = true;
    // The story must already have the setting; without it nothing is written and no undo step is
    // opened.
    if (!Setting::getSettingForStoryUUID(project, kLayout.key(), m_shown.storyUUID(), &ok))
        return false;
    UndoableEdit edit(m_session, localizedString(QStringLiteral("GENERALNOTESLAYOUT")));
    if (!edit.isActive()
        || !kLayout.write(project, m_shown.storyUUID(), code, edit.context(), false))
        return false;
    // m_code still holds the old layout after the commit and changes at the next reload.
    return edit.commit();
}

bool NotesBoard::storeBoardSize(const QSize &size)
{
    m_shown.setGeneralNotesWidth(size.width());
    m_shown.setGeneralNotesHeight(size.height());
    // A context that belongs to no UndoableEdit keeps this save out of the undo steps.
    ChangeContext none;
    return m_shown.save(none);
}

qint64 NotesBoard::countOfType(Kind kind, const QString &typeUUID) const
{
    // Each comparison adds 0 or 1. The count covers held records only, so a card added since the
    // last reload is not in it.
    qint64 count = 0;
    if (kind == Kind::Note) {
        for (const std::shared_ptr<Note> &note : m_notes)
            count += note->noteTypeUUID() == typeUUID;
    } else {
        for (const std::shared_ptr<Attachment> &attachment : m_attachments)
            count += attachment->attachmentTypeUUID() == typeUUID;
    }
    return count;
}

QString NotesBoard::addNote(const NotePlacement::NewNote &placement, const QSizeF &board,
                            const QString &titleKey, const QString &text)
{
    UndoableEdit edit(m_session, localizedString(QStringLiteral("ADDEDNOTE")));
    if (!edit.isActive())
        return QString();
    auto note = std::make_shared<Note>();
    note->setStoryUUID(m_shown.storyUUID());
    note->setNoteTypeUUID(placement.typeUUID);
    note->setTitle(localizedString(titleKey));
    note->setNote(text);
    // The place is stored as fractions of the board, while width and height below are stored in
    // points at 100 %.
    const QPointF fractions = NotePlacement::storedFractions(placement.topLeft, board);
    note->setPercentageLeft(fractions.x());
    note->setPercentageTop(fractions.y());
    note->setWidth(placement.width);
    note->setHeight(placement.height);
    // With three held notes of the type the new one gets order 4, unless the placement names an
    // order. The count is taken before the note exists, so it does not count itself.
    note->setFixedLayoutSortOrder(placement.fixedLayoutSortOrder.value_or(
        countOfType(Kind::Note, placement.typeUUID) + 1));
    if (!note->insertIntoDatabase(m_session.project(), true, edit.context()))
        return QString();
    return edit.commit() ? note->noteUUID() : QString();
}

// Shared by the file and image variants, which differ only in make. make runs inside the open
// edit, so creating the attachment and giving it a type are undone together.
QString NotesBoard::addAttachment(
    const std::function<std::shared_ptr<Attachment>(ChangeContext &)> &make,
    const QString &typeUUID, bool lastInColumn)
{
    UndoableEdit edit(m_session, localizedString(QStringLiteral("ADDEDATTACHMENT")));
    if (!edit.isActive())
        return QString();
    const std::shared_ptr<Attachment> attachment = make(edit.context());
    if (!attachment)
        return QString();
    // Without a type the attachment stays as make left it, and lastInColumn has no effect. With
    // one, a second save in the same edit writes the type and, if asked for, the order.
    if (!typeUUID.isEmpty()) {
        if (lastInColumn)
            attachment->setFixedLayoutSortOrder(countOfType(Kind::Attachment, typeUUID) + 1);
        attachment->setAttachmentTypeUUID(typeUUID);
        if (!attachment->save(edit.context()))
            return QString();
    }
    return edit.commit() ? attachment->attachmentUUID() : QString();
}

QString NotesBoard::addAttachmentFromFile(const QString &path, const QPointF &location,
                                          const QString &typeUUID, bool lastInColumn,
                                          QString *errorMessage)
{
    // The lambda captures by reference, which holds because addAttachment calls it before
    // returning and does not keep it.
    return addAttachment(
        [&](ChangeContext &context) {
            return Attachment::createAttachmentFromFileAtLocationCurrentStoryThisStory(
                path, location, m_session.project(), m_shown, context, errorMessage);
        },
        typeUUID, lastInColumn);
}

QString NotesBoard::addAttachmentFromImage(const QByteArray &data, const QPointF &location,
                                           const QString &typeUUID, bool lastInColumn,
                                           QString *errorMessage)
{
    return addAttachment(
        [&](ChangeContext &context) {
            return Attachment::createAttachmentFromTIFFAtLocationCurrentStoryThisStory(
                data, location, m_session.project(), m_shown, context, errorMessage);
        },
        typeUUID, lastInColumn);
}

template <class Record>
bool NotesBoard::storeValues(const QString &uuid, const QString &titleKey,
                             const std::function<void(Record &)> &set)
{
    // The record is fetched by its key and not taken from the held lists, so an unknown key ends
    // here, before an edit is opened.
    const Retained<Record> record = records<Record>(m_session.project()).retainForUUID(uuid);
    if (!record)
        return false;
    UndoableEdit edit(m_session, localizedString(titleKey));
    if (!edit.isActive())
        return false;
    set(*record);
    // An empty undo text after the save means that no value changed; returning before the commit
    // avoids an empty undo step.
    if (!record->save(edit.context()) || edit.undoText().isEmpty())
        return false;
    return edit.commit();
}

template <class Set>
bool NotesBoard::storeEither(Kind kind, const QString &uuid, const QString &titleKey, Set set)
{
    // Both branches are compiled for any set, so it must accept a Note and an Attachment alike;
    // the callers pass lambdas with an auto parameter.
    if (kind == Kind::Note)
        return storeValues<Note>(uuid, titleKey, set);
    return storeValues<Attachment>(uuid, titleKey, set);
}

bool NotesBoard::storeFractions(Kind kind, const QString &uuid, const QPointF &fractions)
{
    return storeEither(kind, uuid, QStringLiteral("MOVE"), [&](auto &record) {
        record.setPercentageLeft(fractions.x());
        record.setPercentageTop(fractions.y());
    });
}

bool NotesBoard::storeSize(Kind kind, const QString &uuid, const QSize &size)
{
    return storeEither(kind, uuid, QStringLiteral("RESIZE"), [&](auto &record) {
        record.setWidth(size.width());
        record.setHeight(size.height());
    });
}

// held[i] belongs to move.cards[i]: with held {4, 2}, m_notes[4] takes the type and order of the
// first card and m_notes[2] those of the second. The indexes are those of the lists the move was
// worked out from, so no reload may come in between.
bool NotesBoard::storeColumnMove(Kind kind, const std::vector<qsizetype> &held,
                                 const NotesColumnMove::Result &move)
{
    if (!move.accepted || held.size() != move.cards.size())
        return false;
    const bool note = kind == Kind::Note;
    const qsizetype count = qsizetype(note ? m_notes.size() : m_attachments.size());
    // All indexes are checked before the edit opens, so a bad one cannot stop the move halfway.
    // Cards of the other kind are passed over here and in the saving loop, so their index may be
    // anything.
    for (size_t i = 0; i < held.size(); ++i) {
        if (move.cards[i].kind == kind && (held[i] < 0 || held[i] >= count))
            return false;
    }
    UndoableEdit edit(m_session,
                      localizedString(note ? QStringLiteral("MOVEDNOTE")
                                           : QStringLiteral("MOVEDATTACHMENT")));
    if (!edit.isActive())
        return false;
    for (size_t i = 0; i < held.size(); ++i) {
        const NotesColumnMove::Card &card = move.cards[i];
        if (card.kind != kind)
            continue;
        const bool saved = note ? saveInColumn(*m_notes[held[i]], card, edit.context())
                                : saveInColumn(*m_attachments[held[i]], card, edit.context());
        if (!saved)
            return false;
    }
    // Checked once after all the saves, since some cards of a move may keep their order while
    // others change.
    if (edit.undoText().isEmpty())
        return false;
    return edit.commit();
}
