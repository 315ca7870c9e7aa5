/*
 * Converts an old project database into a new project file. convert() checks the paths, opens the
 * old file read-only and lets ProjectFileCreator build the new one, with a Conversion as its
 * completing step. Conversion reads the old tables in a fixed order through readOld(); earlier
 * steps leave key maps, beats, the board and script lines for later ones. Some rows get new keys
 * and are found through those maps, while others keep their old number in decimal as their key and
 * need none. The first failing step ends the run, and its text becomes the reported cause.
 */
#include "ProjectConversion.h"

#include "core/EntityType.h"
#include "core/Database.h"
#include "core/DateHelpers.h"
#include "core/RecordAccessor.h"
#include "core/Story.h"
#include "platform/LogSink.h"
#include "platform/StringTable.h"
#include "records/annotations/Attachment.h"
#include "records/annotations/EntityAttachment.h"
#include "records/annotations/EntityNote.h"
#include "records/beatsheets/Beat.h"
#include "records/beatsheets/BeatSheet.h"
#include "records/beatsheets/BeatSheetSection.h"
#include "records/beatsheets/BeatSheetStyle.h"
#include "records/board/Board.h"
#include "records/board/BoardEntity.h"
#include "records/board/BoardEntityPayoff.h"
#include "records/board/BoardEntitySetup.h"
#include "records/picklists/AttachmentType.h"
#include "records/picklists/CharacterType.h"
#include "records/picklists/ColorCode.h"
#include "records/picklists/EntityAttachmentType.h"
#include "records/picklists/EntityNoteType.h"
#include "records/picklists/NoteType.h"
#include "records/project/Genre.h"
#include "records/project/GreenlightChecklistQuestion.h"
#include "records/project/Logline.h"
#include "records/project/ProjectSettings.h"
#include "records/scenes/Note.h"
#include "records/scenes/SceneCard.h"
#include "records/scenes/SceneCardCharacter.h"
#include "records/scenes/ScriptVersion.h"
#include "records/scenes/ScriptVersionParagraph.h"
#include "records/setups/Payoff.h"
#include "records/setups/Setup.h"
#include "records/world/Character.h"
#include "records/world/SceneLocation.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <array>
#include <vector>

namespace {

// The entity numbers written beside an entity's key in notes, board entities and attachment links.
constexpr qint64 kCharacterEntity = entityCode(EntityType::Character);
constexpr qint64 kSceneLocationEntity = entityCode(EntityType::SceneLocation);
constexpr qint64 kSceneCardEntity = entityCode(EntityType::SceneCard);
// Only in this writing style does a paragraph's style follow its element type; in any other, every
// paragraph gets kProseParagraph.
constexpr qint64 kScreenplayWritingStyle = 1;
constexpr qint64 kProseParagraph = 100;
constexpr qint64 kCardWidth = 250;
constexpr qint64 kCardHeight = 175;
// Selected in place of a column that an old file may lack.
constexpr const char *kNoColumn = "NULL";

// The key of a row that keeps its old number: 17 becomes "17". The row and every reference to it
// must use this same form, or they no longer match.
QString decimal(qint64 id)
{
    return QString::number(id);
}

// An old ID that is 0 refers to nothing.
QString decimalOrEmpty(qint64 id)
{
    return id != 0 ? decimal(id) : QString();
}

// The key must name a style already present in the new file, because convertBeatSheet() fails when
// it finds none. Project types other than 2, 3 and 4 share the last one.
QString beatSheetStyleUUIDForProjectType(qint64 projectType)
{
    switch (projectType) {
    case 2:
        return QStringLiteral("6e9f73b6-0002-4a4d-855f-ee00447148d3");
    case 3:
        return QStringLiteral("6e9f73b6-0001-4a4d-855f-ee00447148d3");
    case 4:
        return QStringLiteral("6e9f73b6-0003-4a4d-855f-ee00447148d3");
    default:
        return QStringLiteral("6e9f73b6-fd37-4a4d-855f-ee00447148d3");
    }
}

qint64 paragraphStyleForElementType(const QString &elementType)
{
    static const QHash<QString, qint64> styles = {
        {QStringLiteral("Scene Heading"), 1},
        {QStringLiteral("Character"), 3},
        {QStringLiteral("DDL-Character"), 3},
        {QStringLiteral("DDR-Character"), 3},
        {QStringLiteral("Parenthetical"), 32},
        {QStringLiteral("DDL-Parenthetical"), 32},
        {QStringLiteral("DDR-Parenthetical"), 32},
        {QStringLiteral("Dialogue"), 31},
        {QStringLiteral("DDL-Dialogue"), 31},
        {QStringLiteral("DDR-Dialogue"), 31},
        {QStringLiteral("Transition"), 4},
    };
    // The match is exact, case included. A text that is not listed, an empty one too, gives style
    // 2.
    return styles.value(elementType, 2);
}

// The fill colours of the converted note and attachment types "1" to "10".
constexpr std::array<const char *, 10> kTypeFillColors = {
    "240|230|140|255", "152|251|152|255", "173|216|230|255", "255|192|203|255",
    "255|165|0|255",   "255|255|0|255",   "127|255|0|255",   "0|0|255|255",
    "255|0|255|255",   "255|140|0|255",
};

// The leading integer of a text, as SQLite reads a text as an integer: 0
// when it starts with none.
qint64 leadingInteger(const QString &text)
{
    // "12abc" gives 12 and " -3" gives -3. "abc", a lone sign and a number too large for 64 bits
    // give 0, because toLongLong() fails on them.
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    if (end < trimmed.size() && (trimmed[end] == QLatin1Char('-') || trimmed[end] == QLatin1Char('+')))
        ++end;
    // isDigit() accepts the digits of other scripts too; the limit of 128 keeps the scan to 0 to
    // 9.
    while (end < trimmed.size() && trimmed[end].isDigit() && trimmed[end].unicode() < 128)
        ++end;
    bool ok = false;
    const qint64 value = trimmed.left(end).toLongLong(&ok);
    return ok ? value : 0;
}

// Old IDs in decimal to the new keys of the rows they became; the first row
// of an ID counts.
class KeyMap
{
public:
    void add(qint64 oldID, const QString &uuid)
    {
        if (!m_keys.contains(oldID))
            m_keys.insert(oldID, uuid);
    }
    // An unknown number gives an empty key, so a reference to a row that was not converted is left
    // empty instead of failing the conversion.
    QString lookUp(qint64 oldID) const { return m_keys.value(oldID); }

private:
    QHash<qint64, QString> m_keys;
};

// One script part as readScripts() collects it, held until convertScript() writes it as a
// paragraph.
struct ScriptLine {
    QString text;
    QString elementType;
};

// One conversion into the project object of the new file, which is being
// built inside one transaction. Each step answers false at the first failure,
// with problem() telling the user why.
class Conversion
{
public:
    // The project, the old database and the progress handler are held by reference, so all three
    // must outlive this object.
    Conversion(Story &project, Database &old, qint64 projectType,
               const ProjectConversion::ProgressHandler &progress)
        : m_project(project), m_old(old), m_projectType(projectType), m_progress(progress)
    {
    }

    ~Conversion()
    {
        // Runs after a failure as well. A run that stopped before the beat sheet was inserted has
        // none to clean up.
        if (m_beatSheet)
            m_beatSheet->cleanHouse();
    }

    bool run()
    {
        // The order is a chain of needs. The screenplay row gives the page count and board size;
        // beats need the sheet's sections; scene cards need beats, locations, the board and the
        // scripts; set-ups and pay-offs need the cards' board entities; entity attachments need
        // all three key maps. Each && stops the run at the first false.
        return saveSetting(StorySettings::QMKGeneralNotesLayout, 2)
               && step("CONVERTINGSTORY") && convertScreenplay() && convertLoglines()
               && step("CONVERTINGBEATS") && convertBeatSheet() && convertBeats()
               && step("CONVERTINGCHARACTERS") && convertCharacters() && convertSceneLocations()
               && step("CONVERTINGSCENECARDS") && makeBoard() && readScripts()
               && convertSceneCards() && convertSceneCardCharacters() && convertColorCodes()
               && step("CONVERTINGSETUPS") && convertSetups() && convertPayoffs()
               && step("CONVERTINGNOTES") && convertNoteTypes() && convertNotes()
               && convertChecklist() && step("CONVERTINGATTACHMENTS")
               && convertAttachmentTypes() && convertAttachments() && convertEntityAttachments();
    }

    QString problem() const { return m_problem; }

private:
    // Reports the start of a stage and answers true, so that it can stand in the && chain of
    // run(). An empty handler is passed over, since calling an empty std::function throws.
    bool step(const char *labelKey)
    {
        if (m_progress)
            m_progress({QString::fromLatin1(labelKey), 0});
        return true;
    }

    // Answers false so that a caller can record the cause and stop in one return statement.
    bool fail(const QString &problem)
    {
        m_problem = problem;
        return false;
    }

    // A row of the table that the new file did not take.
    bool rowNotWritten(const QString &table, const QString &detail = QString())
    {
        // A caller that was given its own message, as blobFailed() is, passes it as detail;
        // otherwise the connection's failure text explains the row.
        return fail(localizedString(QStringLiteral("PROJECT_CONVERSION_ROW_NOT_WRITTEN")).arg(table)
                    + QStringLiteral(": ")
                    + (detail.isEmpty() ? m_project.connection()->failureText() : detail));
    }

    // The new project's own rows could not be read.
    bool listsNotRead()
    {
        return fail(localizedString(QStringLiteral("PROJECT_CONVERSION_NOT_READ"))
                    + QStringLiteral(": ") + m_project.connection()->failureText());
    }

    // Inserts a record of the new file: under a new key, or under the key set
    // beforehand.
    template <class T>
    bool insert(T &record, bool newKey)
    {
        if (record.insertIntoDatabase(m_project, newKey, m_none))
            return true;
        return rowNotWritten(record.tableInfo().name());
    }

    template <class T>
    std::shared_ptr<T> inserted(std::shared_ptr<T> record, bool newKey = true)
    {
        return insert(*record, newKey) ? record : nullptr;
    }

    // Type is deduced from the setting alone, so the value may be anything that converts to the
    // setting's value type, such as the plain 2 in run().
    template <SettingType Type>
    bool saveSetting(const StorySetting<Type> &setting,
                     const typename StorySetting<Type>::Value &value)
    {
        if (setting.write(m_project, m_project.storyUUID(), value, m_none, false))
            return true;
        return fail(localizedString(QStringLiteral("PROJECT_SETTINGS_NOT_WRITTEN")) + QStringLiteral(": ")
                    + m_project.connection()->failureText());
    }

    // An old table whose schema or rows could not be read.
    bool tableNotRead(const char *table, const QString &message)
    {
        // The log gets the bare database message; the user's text also names the table.
        logLine("Error: %s", qPrintable(message));
        return fail(localizedString(QStringLiteral("PROJECT_CONVERSION_TABLE_NOT_READ"))
                        .arg(QLatin1String(table))
                    + QStringLiteral(": ") + message);
    }

    // Reads every row of an old table's columns in the order SQLite returns
    // them (or that of orderBy) and hands each to convert, which answers
    // false to stop. Columns may name their table ("Table.Column"), as a join
    // in from needs; every column the query uses is among them. An old file
    // that lacks a table or column the query names gives no rows: the step
    // converts nothing and the conversion goes on (the main tables log it).
    // A schema or row that cannot be read fails the conversion.
    bool readOld(const char *table, std::initializer_list<const char *> columns,
                 const std::function<bool(const Statement &)> &convert,
                 const char *from = nullptr, const char *orderBy = nullptr)
    {
        // The callbacks read columns by position, so the order of the caller's list must match
        // their indexes. For "Logline" the query is "SELECT LoglineID, Logline, CurrentLoglineFlag
        // FROM Logline", and columnText(1) is the logline's text.
        QStringList names;
        for (const char *column : columns)
            names << QString::fromLatin1(column);
        QString sql = QStringLiteral("SELECT %1 FROM %2")
                          .arg(names.join(QStringLiteral(", ")),
                               QString::fromLatin1(from ? from : table));
        if (orderBy)
            sql += QStringLiteral(" ORDER BY ") + QString::fromLatin1(orderBy);
        Statement statement(m_old, sql);
        // A query that cannot be prepared has two meanings, and the old schema tells them apart.
        // If something named is missing, the step has nothing to convert and succeeds; if
        // everything is there, the error is real and ends the conversion.
        if (!statement.isValid()) {
            const QString prepareError = statement.prepareError();
            bool absent = false;
            if (!oldFileLacksAny(table, names, &absent))
                return tableNotRead(table, m_old.errorMessage());
            if (!absent)
                return tableNotRead(table, prepareError);
            if (logsAbsence(table))
                logLine("Error: %s", qPrintable(prepareError));
            return true;
        }
        while (statement.stepRow()) {
            // The callback has already recorded the cause, so none is added here; a second message
            // would replace it.
            if (!convert(statement))
                return false;
        }
        // stepRow() is false at the end of the rows and on an error alike. Without this test a
        // table that breaks off halfway would pass for a short one.
        if (statement.stepFailed())
            return tableNotRead(table, statement.errorMessage());
        return true;
    }

    // Whether the old file lacks one of the tables or columns named (a
    // column's table is its qualifier, else table). False when the old
    // file's schema cannot be read.
    bool oldFileLacksAny(const char *table, const QStringList &columns, bool *absent)
    {
        // Holds each table's columns after the first question: the script query names six columns
        // of two tables and reads the schema twice.
        QHash<QString, std::vector<QString>> columnsOfTable;
        for (const QString &name : columns) {
            // The literal NULL stands in the list for a column already known to be missing; looked
            // up as a name, it would make the whole table count as absent.
            if (name == QLatin1String(kNoColumn))
                continue;
            // "ScriptElement.ElementType" is looked up as ElementType in ScriptElement; a name
            // without a dot belongs to the table passed in.
            const qsizetype dot = name.indexOf(QLatin1Char('.'));
            const QString owner = dot < 0 ? QString::fromLatin1(table) : name.left(dot);
            const QString column = dot < 0 ? name : name.mid(dot + 1);
            auto known = columnsOfTable.find(owner);
            if (known == columnsOfTable.end()) {
                // A table that is not there has no columns.
                std::vector<QString> names;
                if (!m_old.columnNames(owner, names))
                    return false;
                known = columnsOfTable.insert(owner, std::move(names));
            }
            if (!holdsColumn(*known, column)) {
                *absent = true;
                return true;
            }
        }
        *absent = false;
        return true;
    }

    // The column to select from an old table: its name, or kNoColumn (read
    // as NULL) when the table lacks it. False when the schema cannot be read.
    bool columnOrNothing(const char *table, const char *column, const char *&selected)
    {
        std::vector<QString> names;
        if (!m_old.columnNames(QString::fromLatin1(table), names))
            return tableNotRead(table, m_old.errorMessage());
        // Selecting NULL in the column's place keeps the positions of the other columns, so the
        // callback's indexes hold either way.
        selected = holdsColumn(names, QString::fromLatin1(column)) ? column : kNoColumn;
        return true;
    }

    // Names of columns compare without regard to case, as SQLite compares them.
    static bool holdsColumn(const std::vector<QString> &names, const QString &column)
    {
        return std::any_of(names.begin(), names.end(), [&column](const QString &name) {
            return name.compare(column, Qt::CaseInsensitive) == 0;
        });
    }

    // The old tables whose absence is logged; the others are left out silently.
    static bool logsAbsence(const char *table)
    {
        static const char *const logged[] = {"Screenplay", "Logline",       "Beat",
                                             "Character",  "SceneLocation", "SceneCard"};
        // The names are compared by their characters, since == on two char pointers would compare
        // addresses.
        return std::any_of(std::begin(logged), std::end(logged),
                           [table](const char *name) { return qstrcmp(name, table) == 0; });
    }

    bool convertScreenplay()
    {
        return readOld(
            "Screenplay",
            {"ScreenplayTitle", "PageCount", "Genre", "CreateDate", "WindowState",
             "ParentWindowHeight", "ParentWindowWidth", "LogLineSplitterDistance",
             "GeneralNotesSplitterDistance", "BeatsSplitterDistance", "BoardSplitterDistance",
             "GeneralNotesHeight", "GeneralNotesWidth", "BoardWidth", "BoardHeight"},
            [this](const Statement &row) {
                Story &story = m_project;
                story.setTitle(row.columnText(0));
                // Kept for later steps: the page count for the beat sheet, the board size for the
                // board and its cards.
                m_pageCount = row.columnInteger(1);
                m_boardWidth = row.columnInteger(13);
                m_boardHeight = row.columnInteger(14);
                if (!matchGenre(row.columnText(2)))
                    return false;
                // A date that cannot be read leaves the project's creation time untouched.
                const QDateTime created = DateHelpers::dateFromSavedDateString(row.columnText(3));
                if (created.isValid())
                    story.setCreatedUTCDateTime(DateHelpers::stringForTransportingFromUTCDate(created));
                // The old window state is one integer whose decimal digits are separate flags:
                // 101111 is read as 1, 0, 1, 1, 1, 1. A value of five digits or fewer, such as
                // 11111 where a leading zero was lost, is replaced whole by the standard state,
                // which also keeps the six indexes below in range.
                QString state = decimal(row.columnInteger(4));
                if (state.size() <= 5)
                    state = QStringLiteral("101111");
                // A character that is no digit, such as a minus sign, counts as 0.
                const auto digit = [&state](int index) { return qint64(QString(state[index]).toInt()); };
                story.setParentWindowState(digit(0));
                story.setSectionInFullView(digit(1));
                story.setTitleSectionShowing(digit(2));
                story.setBeatSectionShowing(digit(3));
                story.setBlotboxSectionShowing(digit(4));
                story.setGeneralNotesSectionShowing(digit(5));
                story.setParentWindowHeight(row.columnInteger(5));
                story.setParentWindowWidth(row.columnInteger(6));
                // Old splitter positions are whole percentages, new ones fractions: 45 becomes
                // 0.45.
                const auto percentage = [&row](int column) {
                    return float(double(row.columnInteger(column)) / 100.0);
                };
                story.setLoglineSplitterPercentage(percentage(7));
                story.setGeneralNotesSplitterPercentage(percentage(8));
                story.setBeatsSplitterPercentage(percentage(9));
                story.setBoardSplitterPercentage(percentage(10));
                story.setGeneralNotesHeight(row.columnInteger(11));
                story.setGeneralNotesWidth(row.columnInteger(12));
                // The project's row exists already, so it is saved here and not inserted like the
                // other records.
                if (story.save(m_none))
                    return true;
                return rowNotWritten(story.tableInfo().name());
            });
    }

    // The first genre whose title in upper case is the old text; the genre is
    // left as it is when none is.
    bool matchGenre(const QString &oldGenre)
    {
        RecordList<Genre> genres;
        // A failed read of the genres ends the conversion, unlike a genre that merely has no
        // match.
        if (!records<Genre>(m_project).retainAll(genres))
            return listsNotRead();
        for (const std::shared_ptr<Genre> &genre : genres) {
            // Only the new title is put in upper case: an old "DRAMA" matches a genre titled
            // "Drama", while an old "Drama" matches none.
            if (genre->title().toUpper() == oldGenre) {
                m_project.setGenreUUID(genre->uuid());
                break;
            }
        }
        return true;
    }

    bool convertLoglines()
    {
        return readOld("Logline", {"LoglineID", "Logline", "CurrentLoglineFlag"},
                       [this](const Statement &row) {
                           Logline logline;
                           // The old number is the key, so the row is inserted with newKey false;
                           // true would ask for a new key instead of this one.
                           logline.setUUID(decimal(row.columnInteger(0)));
                           logline.setStoryUUID(m_project.storyUUID());
                           logline.setLogline(row.columnText(1));
                           logline.setCurrentLoglineFlag(row.columnInteger(2));
                           return insert(logline, false);
                       });
    }

    bool convertBeatSheet()
    {
        const QString styleUUID = beatSheetStyleUUIDForProjectType(m_projectType);
        const std::shared_ptr<BeatSheetStyle> style =
            records<BeatSheetStyle>(m_project).getForUUID(styleUUID);
        // The sheet takes its title and sections from the style, so nothing can be built without
        // it. A style that is not found ends the conversion just as a failed read does.
        if (!style)
            return listsNotRead();
        auto beatSheet = std::make_shared<BeatSheet>();
        beatSheet->setStoryUUID(m_project.storyUUID());
        beatSheet->setBeatSheetStyleUUID(styleUUID);
        beatSheet->setPageCount(m_pageCount);
        beatSheet->setTitle(style->title());
        if (!insert(*beatSheet, true))
            return false;
        m_beatSheet = beatSheet;
        // Configured before the later steps, which read the sections and acts from this object.
        if (!m_beatSheet->configureBeatSheet())
            return listsNotRead();
        // Records the converted sheet as the one last selected.
        return saveSetting(StorySettings::QMKLastSelectedBeatSheetUUID, m_beatSheet->uuid());
    }

    // The style's sections with the sort order, in sort order.
    std::vector<std::shared_ptr<BeatSheetSection>> sectionsWithSortOrder(qint64 sortOrder) const
    {
        // Several sections may share a sort order, so all are returned: convertBeats() takes the
        // first, while beatUUIDForBeatCardNumber() tries each in turn until one has a beat.
        std::vector<std::shared_ptr<BeatSheetSection>> found;
        for (const std::shared_ptr<BeatSheetSection> &section : m_beatSheet->beatSheetSections()) {
            if (section->sortOrder() == sortOrder)
                found.push_back(section);
        }
        return found;
    }

    bool convertBeats()
    {
        return readOld("Beat", {"BeatNumber", "Description"}, [this](const Statement &row) {
            auto beat = std::make_shared<Beat>();
            beat->setBeatSheetUUID(m_beatSheet->uuid());
            // A beat of no section of the style keeps neither section nor text.
            const auto sections = sectionsWithSortOrder(row.columnInteger(0));
            if (!sections.empty()) {
                beat->setBeatSheetSectionUUID(sections.front()->uuid());
                beat->setDescription(row.columnText(1));
            }
            if (!insert(*beat, true))
                return false;
            // Kept in memory so that scene cards can later find their beat by its section. A beat
            // without a section is stored too.
            m_beats.push_back(beat);
            return true;
        });
    }

    // A type of entity notes, made when first needed.
    bool noteType(QString &uuid, qint64 entityType, const char *titleKey)
    {
        // The uuid passed in is a member of the conversion and doubles as the mark that the type
        // exists. A project with no notes of a kind therefore gets no type for it.
        if (!uuid.isEmpty())
            return true;
        EntityNoteType type;
        type.setStoryUUID(m_project.storyUUID());
        type.setEntityType(entityType);
        type.setTitle(localizedString(QString::fromLatin1(titleKey)));
        // One past the highest sort order in the project, so the new type comes after those
        // already there.
        type.setSortOrder(EntityNoteType::maxEntityNoteTypeSortOrder(m_project) + 1);
        if (!insert(type, true))
            return false;
        // Set only after the insert has succeeded, so a filled key means that the row was written.
        uuid = type.uuid();
        return true;
    }

    // The owner is named by its entity type together with its key, which lets characters and
    // locations share this function.
    bool entityNote(qint64 entityType, const QString &entityUUID, const QString &typeUUID,
                    qint64 sortOrder, const QString &text)
    {
        EntityNote note;
        note.setEntityType(entityType);
        note.setEntityUUID(entityUUID);
        note.setEntityNoteTypeUUID(typeUUID);
        note.setSortOrder(sortOrder);
        note.setNote(text);
        return insert(note, true);
    }

    bool convertCharacters()
    {
        // Asked once before the rows are read; every converted character gets this same type.
        const QString characterType = CharacterType::firstCharacterTypeUUID(m_project);
        return readOld(
            "Character",
            {"CharacterID", "CharacterName", "Age", "Gender", "Description", "Wants", "Needs",
             "Notes", "NeedsFixing1", "NeedsFixing1Notes", "NeedsFixing2", "NeedsFixing2Notes",
             "NeedsFixing3", "NeedsFixing3Notes", "NeedsFixing4", "NeedsFixing4Notes",
             "NeedsFixing5", "NeedsFixing5Notes", "NeedsFixing6", "NeedsFixing6Notes"},
            [this, &characterType](const Statement &row) {
                Character character;
                character.setStoryUUID(m_project.storyUUID());
                character.setCharacterTypeUUID(characterType);
                character.setCharacterName(row.columnText(1));
                character.setAge(row.columnText(2));
                character.setGender(row.columnText(3));
                character.setDescription(row.columnText(4));
                character.setWants(row.columnText(5));
                character.setNeeds(row.columnText(6));
                // From column 8 on, texts and their notes alternate: the six texts are at 8, 10
                // and so on to 18, their notes at 9, 11 and so on to 19.
                character.setNeedsFixing1(row.columnText(8));
                character.setNeedsFixing2(row.columnText(10));
                character.setNeedsFixing3(row.columnText(12));
                character.setNeedsFixing4(row.columnText(14));
                character.setNeedsFixing5(row.columnText(16));
                character.setNeedsFixing6(row.columnText(18));
                if (!insert(character, true))
                    return false;
                // The character has its new key only after the insert, so the map is filled here.
                // Scene card members and attachments look it up later.
                m_characters.add(row.columnInteger(0), character.uuid());

                // The character is new: its notes are numbered from 1 here.
                qint64 sortOrder = 0;
                const QString notes = row.columnText(7);
                // noteType() must come first, because it fills the key that entityNote() is then
                // given; the && guarantees that order. The number rises only for a note about to
                // be written, so empty notes leave no gaps.
                if (!notes.isEmpty()
                    && !(noteType(m_characterNotesType, kCharacterEntity, "CONVERTEDNOTETYPE")
                         && entityNote(kCharacterEntity, character.uuid(), m_characterNotesType,
                                       ++sortOrder, notes)))
                    return false;
                static const char *const labels[] = {"FIRSTTHING", "SECONDTHING", "THIRDTHING",
                                                     "FOURTHTHING", "FIFTHTHING", "SIXTHTHING"};
                for (int n = 0; n < 6; ++n) {
                    // n from 0 to 5 reads columns 9, 11, 13, 15, 17 and 19, the notes beside the
                    // six texts set above.
                    const QString text = row.columnText(9 + 2 * n);
                    if (text.isEmpty())
                        continue;
                    if (!noteType(m_needsFixingType, kCharacterEntity, "NEEDSFIXINGNOTETYPE"))
                        return false;
                    // Both values go into one arg() call, which fills the places in a single pass.
                    // With two chained calls, a "%2" inside the first value would be taken for a
                    // place to fill.
                    const QString note = QStringLiteral("%1\n%2").arg(
                        localizedString(QString::fromLatin1(labels[n])), text);
                    if (!entityNote(kCharacterEntity, character.uuid(), m_needsFixingType,
                                    ++sortOrder, note))
                        return false;
                }
                return true;
            });
    }

    bool convertSceneLocations()
    {
        // Declared outside the callback so that the count runs on from row to row: the locations
        // are numbered from 1 in the order they are read.
        qint64 sortOrder = 0;
        return readOld(
            "SceneLocation", {"SceneLocationID", "Location", "Description", "Notes"},
            [this, &sortOrder](const Statement &row) {
                SceneLocation location;
                location.setStoryUUID(m_project.storyUUID());
                location.setTitle(row.columnText(1));
                location.setDescription(row.columnText(2));
                location.setSortOrder(++sortOrder);
                if (!insert(location, true))
                    return false;
                m_locations.add(row.columnInteger(0), location.uuid());
                const QString notes = row.columnText(3);
                // A location without notes is finished at this point. One with notes gets exactly
                // one, so its sort order is 1.
                return notes.isEmpty()
                       || (noteType(m_locationNotesType, kSceneLocationEntity, "CONVERTEDNOTETYPE")
                           && entityNote(kSceneLocationEntity, location.uuid(), m_locationNotesType,
                                         1, notes));
            });
    }

    // The board of the converted beat sheet, with its layout of act rows and
    // section columns at the old board's size.
    bool makeBoard()
    {
        auto board = std::make_shared<Board>();
        // The board belongs to the beat sheet, not to the story, and takes its title from there.
        board->setEntityUUID(m_beatSheet->uuid());
        board->setTitle(m_beatSheet->title());
        board->setBoardView(1);
        board->setBoardWidth(m_boardWidth);
        board->setBoardHeight(m_boardHeight);
        board->setActiveBoardFlag(1);
        board->setZoomPercentage(1.0f);
        if (!insert(*board, true))
            return false;
        m_board = board;
        for (const std::shared_ptr<Act> &act : m_beatSheet->acts()) {
            // The two lists are filled in step, so that one index means the same act in both; the
            // section lists below follow the same rule.
            m_board->acts.push_back(act);
            m_board->actsData.push_back({act->uuid(), 0, 0});
        }
        for (const std::shared_ptr<BeatBoardSection> &section : m_beatSheet->beatBoardSections()) {
            m_board->beatBoardSections.push_back(section);
            m_board->beatBoardSectionsData.push_back({section->uuid(), 0, 0});
        }
        // Runs once acts and sections are complete, and before placeCard() asks the board which
        // section lies at a position.
        m_board->calculateLayoutForBeatSheet(qsizetype(m_beatSheet->acts().size()));
        return true;
    }

    // The script parts of every old scene card, read once, each card's in
    // SortOrder.
    bool readScripts()
    {
        // The callback uses only the first three columns. The others are listed because the join
        // or the sorting needs them, so that a file lacking one is recognised as lacking it. The
        // LEFT JOIN keeps a part whose element row is gone.
        return readOld(
            "ScriptPart",
            {"ScriptPart.SceneCardID", "ScriptPart.ScriptText", "ScriptElement.ElementType",
             "ScriptPart.SortOrder", "ScriptPart.ElementTypeID", "ScriptElement.ScriptElementID"},
            [this](const Statement &row) {
                // Rows arrive sorted by card and then by SortOrder, with rowid deciding between
                // equals, so appending keeps each card's reading order.
                m_scripts[row.columnInteger(0)].push_back({row.columnText(1), row.columnText(2)});
                return true;
            },
            "ScriptPart LEFT JOIN ScriptElement"
            " ON ScriptElement.ScriptElementID = ScriptPart.ElementTypeID",
            "ScriptPart.SceneCardID, ScriptPart.SortOrder, ScriptPart.rowid");
    }

    // The converted beat of the first section with the sort order that one has.
    QString beatUUIDForBeatCardNumber(qint64 number) const
    {
        // A section that no old beat filled is passed over for the next with the same sort order.
        // With no match the result is empty, and the card belongs to no beat.
        for (const std::shared_ptr<BeatSheetSection> &section : sectionsWithSortOrder(number)) {
            for (const std::shared_ptr<Beat> &beat : m_beats) {
                if (beat->beatSheetSectionUUID() == section->uuid())
                    return beat->uuid();
            }
        }
        return QString();
    }

    static QString heldDateTime(const QString &stored)
    {
        // A stored text for which the helper gives no result becomes an empty date.
        return DateHelpers::dateStringForDisplayWithFormat(stored, DateHelpers::kHeldDateTimeFormat)
            .value_or(QString());
    }

    bool convertSceneCards()
    {
        return readOld(
            "SceneCard",
            {"SceneCardID", "Heading", "Description", "ColorLegend1ID", "ColorLegend2ID",
             "ColorLegend3ID", "ColorLegend4ID", "ColorLegend5ID", "ColorLegend6ID",
             "BeatCardNumber", "PercentageHorizontal", "PercentageVertical", "EmotionalChange",
             "Conflict", "SceneLocationID", "EmotionalChangeType", "StartDateTime",
             "EndDateTime"},
            [this](const Statement &row) {
                SceneCard card;
                card.setStoryUUID(m_project.storyUUID());
                card.setBeatUUID(beatUUIDForBeatCardNumber(row.columnInteger(9)));
                card.setSceneHeading(row.columnText(1));
                card.setDescription(row.columnText(2));
                card.setEmotionalChangeType(row.columnInteger(15));
                card.setEmotionalChange(row.columnText(12));
                card.setConflict(row.columnText(13));
                const qint64 location = row.columnInteger(14);
                // An old number of 0 or less means no location, and the field is left unset.
                if (location > 0)
                    card.setSceneLocationUUID(m_locations.lookUp(location));
                card.setStartDateTime(heldDateTime(row.columnText(16)));
                card.setEndDateTime(heldDateTime(row.columnText(17)));
                // The colour rows do not exist yet: convertColorCodes() writes them afterwards
                // under the same decimal keys. An old colour 3 is therefore "3" here and there,
                // and 0 becomes an empty reference.
                card.setColorCode1UUID(decimalOrEmpty(row.columnInteger(3)));
                card.setColorCode2UUID(decimalOrEmpty(row.columnInteger(4)));
                card.setColorCode3UUID(decimalOrEmpty(row.columnInteger(5)));
                card.setColorCode4UUID(decimalOrEmpty(row.columnInteger(6)));
                card.setColorCode5UUID(decimalOrEmpty(row.columnInteger(7)));
                card.setColorCode6UUID(decimalOrEmpty(row.columnInteger(8)));
                if (!insert(card, true))
                    return false;
                const qint64 oldID = row.columnInteger(0);
                // Members, set-ups, pay-offs and attachments find the new card through this entry.
                m_sceneCards.add(oldID, card.uuid());
                // A card without script parts gets an empty list here, and convertScript() still
                // gives it a script version.
                return placeCard(card.uuid(), row.columnReal(10), row.columnReal(11))
                       && convertScript(card.uuid(), m_scripts.value(oldID));
            });
    }

    bool placeCard(const QString &sceneCardUUID, double horizontal, double vertical)
    {
        // Both the stored fractions and the section look-up below use this corrected place, so
        // they agree on where the card lies.
        const ProjectConversion::CardPlace place = ProjectConversion::cardPlaceOnConvertedBoard(
            m_boardWidth, m_boardHeight, horizontal, vertical);
        BoardEntity entity;
        entity.setBoardUUID(m_board->uuid());
        entity.setEntityType(kSceneCardEntity);
        entity.setEntityUUID(sceneCardUUID);
        entity.setPercentageLeft(place.left);
        entity.setPercentageTop(place.top);
        entity.setWidth(kCardWidth);
        entity.setHeight(kCardHeight);
        entity.setOnBoardFlag(1);
        // The page for a card that hits no section; a hit replaces it below.
        entity.setPageNumber(1);
        // Fractions go back to board units for the look-up: on a board 1000 wide, 0.25 is x = 250.
        const qint64 x = qint64(float(m_boardWidth) * place.left);
        const qint64 y = qint64(float(m_boardHeight) * place.top);
        // The answer has the form "section|page": "abc|2" puts the card in section "abc" on page
        // 2. Without a bar the card keeps page 1 and no section.
        const QString hit = m_board->boardBeatAndPageNumberForPositionInNormalLayout(x, y);
        const qsizetype bar = hit.indexOf(QLatin1Char('|'));
        if (bar >= 0) {
            entity.setBeatBoardSectionUUID(hit.left(bar));
            entity.setPageNumber(leadingInteger(hit.mid(bar + 1)));
        }
        if (!insert(entity, true))
            return false;
        // Set-ups and pay-offs are linked to this board entity, not to the scene card itself,
        // hence the map from one key to the other.
        m_cardEntities.insert(sceneCardUUID, entity.uuid());
        return true;
    }

    bool convertScript(const QString &sceneCardUUID, const std::vector<ScriptLine> &lines)
    {
        // The version is inserted before its paragraphs, which carry its key.
        ScriptVersion version;
        version.setSceneCardUUID(sceneCardUUID);
        version.setActiveFlag(1);
        version.setTitle(localizedString(QStringLiteral("INITIALSCRIPTVERSION")));
        if (!insert(version, true))
            return false;
        const bool prose = m_project.writingStyle() != kScreenplayWritingStyle;
        qint64 sortOrder = 0;
        for (const ScriptLine &line : lines) {
            // Empty parts are dropped before counting, so the parts "A", "" and "B" become
            // paragraphs 1 and 2 with no gap.
            if (line.text.isEmpty())
                continue;
            ScriptVersionParagraph paragraph;
            paragraph.setScriptVersionUUID(version.uuid());
            paragraph.setSortOrder(++sortOrder);
            paragraph.setParagraphText(line.text);
            paragraph.setParagraphStyle(prose ? kProseParagraph
                                              : paragraphStyleForElementType(line.elementType));
            if (!insert(paragraph, true))
                return false;
        }
        return true;
    }

    bool convertSceneCardCharacters()
    {
        return readOld("SceneCardCharacter",
                       {"SceneCardCharacterID", "SceneCardID", "CharacterID", "Description"},
                       [this](const Statement &row) {
                           SceneCardCharacter member;
                           member.setUUID(decimal(row.columnInteger(0)));
                           // Both references go through the key maps, because cards and characters
                           // were given new keys. An old number that was not converted gives an
                           // empty reference, and the row is still written.
                           member.setSceneCardUUID(m_sceneCards.lookUp(row.columnInteger(1)));
                           member.setCharacterUUID(m_characters.lookUp(row.columnInteger(2)));
                           member.setDescription(row.columnText(3));
                           return insert(member, false);
                       });
    }

    // Removes the rows the master lists seeded into a table that the old
    // file's own rows replace.
    bool removeSeeded(const TableInfo &table)
    {
        // The whole table is emptied, so this must run before the first old row is inserted into
        // it.
        if (m_project.connection()->exec(QStringLiteral("DELETE FROM %1").arg(table.name())))
            return true;
        return rowNotWritten(table.name());
    }

    bool convertColorCodes()
    {
        // The seeded codes go first, whether or not the old file has any colour codes of its own.
        if (!removeSeeded(ColorCode::staticTableInfo()))
            return false;
        return readOld("ColorCode",
                       {"ColorCodeID", "Description", "RedValue", "GreenValue", "BlueValue"},
                       [this](const Statement &row) {
                           ColorCode code;
                           code.setUUID(decimal(row.columnInteger(0)));
                           code.setStoryUUID(m_project.storyUUID());
                           code.setTitle(row.columnText(1));
                           // Colours are stored as red, green, blue and alpha divided by bars:
                           // 255, 0 and 128 become "255|0|128|255". The old file gives no alpha,
                           // so full opacity is written.
                           code.setFillColor(QStringLiteral("%1|%2|%3|255")
                                                 .arg(row.columnInteger(2))
                                                 .arg(row.columnInteger(3))
                                                 .arg(row.columnInteger(4)));
                           return insert(code, false);
                       });
    }

    // The converted board's card of an old scene card; "" when the card was
    // not converted.
    QString cardEntityForOldSceneCard(qint64 oldID) const
    {
        // Two look-ups in a row: the old number gives the new scene card key, and that gives its
        // board entity. A card unknown to the first map yields an empty key, under which the
        // second holds nothing.
        return oldID > 0 ? m_cardEntities.value(m_sceneCards.lookUp(oldID)) : QString();
    }

    // Links a converted set-up or pay-off to the board card of its old scene
    // card; none when that card was not converted.
    template <class Link, class Setter>
    bool linkToCard(qint64 oldSceneCardID, const QString &uuid, Setter setTarget)
    {
        const QString entity = cardEntityForOldSceneCard(oldSceneCardID);
        // Only the link is left out; the set-up or pay-off itself has already been written and
        // stays.
        if (entity.isEmpty())
            return true;
        Link link;
        link.setBoardEntityUUID(entity);
        (link.*setTarget)(uuid);
        return insert(link, true);
    }

    bool convertSetups()
    {
        qint64 sortOrder = 0;
        return readOld("SceneSetup", {"SceneSetupID", "SceneSetup", "ScenePayoffID", "SceneCardID"},
                       [this, &sortOrder](const Statement &row) {
                           Setup setup;
                           setup.setUUID(decimal(row.columnInteger(0)));
                           setup.setStoryUUID(m_project.storyUUID());
                           setup.setTitle(localizedString(QStringLiteral("CONVERTEDSETUP")));
                           setup.setDescription(row.columnText(1));
                           // The pay-off's row follows only in convertPayoffs(), under the same
                           // decimal key, so the reference can be written ahead of it. An old 0
                           // means no pay-off.
                           setup.setPayoffUUID(decimalOrEmpty(row.columnInteger(2)));
                           setup.setSortOrder(++sortOrder);
                           // The set-up goes in first, and the link that carries its key is tried
                           // only when that succeeded.
                           return insert(setup, false)
                                  && linkToCard<BoardEntitySetup>(row.columnInteger(3), setup.uuid(),
                                                &BoardEntitySetup::setSetupUUID);
                       });
    }

    bool convertPayoffs()
    {
        // Pay-offs have their own count from 1, separate from that of the set-ups.
        qint64 sortOrder = 0;
        return readOld("ScenePayoff", {"ScenePayoffID", "ScenePayoff", "SceneCardID"},
                       [this, &sortOrder](const Statement &row) {
                           Payoff payoff;
                           payoff.setUUID(decimal(row.columnInteger(0)));
                           payoff.setStoryUUID(m_project.storyUUID());
                           payoff.setTitle(localizedString(QStringLiteral("CONVERTEDPAYOFF")));
                           payoff.setDescription(row.columnText(1));
                           payoff.setSortOrder(++sortOrder);
                           return insert(payoff, false)
                                  && linkToCard<BoardEntityPayoff>(row.columnInteger(2), payoff.uuid(),
                                                &BoardEntityPayoff::setPayoffUUID);
                       });
    }

    // The ten types "1" to "10" that the old colour numbers of notes and
    // attachments name, in place of the seeded ones.
    template <class Type>
    bool convertedTypes(const char *titleKey)
    {
        // The seeded types are removed before the new ones are inserted under the fixed keys "1"
        // to "10".
        if (!removeSeeded(Type::staticTableInfo()))
            return false;
        for (int n = 1; n <= 10; ++n) {
            Type type;
            type.setUUID(decimal(n));
            type.setStoryUUID(m_project.storyUUID());
            // Each type has its own string-table key: "CONVERTEDNOTETYPE" and n = 3 give
            // "CONVERTEDNOTETYPE3". The colour array starts at 0, hence n - 1 below.
            type.setTitle(localizedString(QString::fromLatin1(titleKey) + decimal(n)));
            type.setFillColor(QString::fromLatin1(kTypeFillColors[n - 1]));
            type.setTextColor(QStringLiteral("0|0|0|255"));
            type.setSortOrder(n);
            if (!insert(type, false))
                return false;
        }
        return true;
    }

    // The key without a number is a text of its own: it titles the type made for the notes of
    // characters and locations.
    bool convertNoteTypes() { return convertedTypes<NoteType>("CONVERTEDNOTETYPE"); }
    bool convertAttachmentTypes()
    {
        return convertedTypes<AttachmentType>("CONVERTEDATTACHMENTTYPE");
    }

    bool convertNotes()
    {
        qint64 sortOrder = 0;
        return readOld("StickyNote",
                       {"StickyNoteID", "Title", "PercentageHorizontal", "PercentageVertical",
                        "SizeWidth", "SizeHeight", "Color", "TextNote"},
                       [this, &sortOrder](const Statement &row) {
                           Note note;
                           note.setUUID(decimal(row.columnInteger(0)));
                           note.setStoryUUID(m_project.storyUUID());
                           // The old colour number is used directly as the type's key: colour 3
                           // refers to type "3", which convertNoteTypes() has written before this
                           // step.
                           note.setNoteTypeUUID(decimal(row.columnInteger(6)));
                           note.setTitle(row.columnText(1));
                           note.setNote(row.columnText(7));
                           note.setPercentageLeft(float(row.columnReal(2)));
                           note.setPercentageTop(float(row.columnReal(3)));
                           note.setWidth(row.columnInteger(4));
                           note.setHeight(row.columnInteger(5));
                           note.setFixedLayoutSortOrder(++sortOrder);
                           return insert(note, false);
                       });
    }

    bool convertChecklist()
    {
        return readOld("GreenlightChecklistQuestion", {"QuestionNumber", "Answer"},
                       [this](const Statement &row) {
                           GreenlightChecklistQuestion question;
                           question.setStoryUUID(m_project.storyUUID());
                           question.setQuestionNumber(row.columnInteger(0));
                           // The old answer is a text, the new one a number: "2" becomes 2, and an
                           // empty answer becomes 0.
                           question.setAnswer(leadingInteger(row.columnText(1)));
                           return insert(question, true);
                       });
    }

    bool blobFailed(const QString &message)
    {
        // Used where saving an attachment's bytes fails: those calls hand back their own message,
        // and the user reads it under the attachment table's name.
        return rowNotWritten(Attachment::staticTableInfo().name(), message);
    }

    bool convertAttachments()
    {
        // The thumbnail and the file are stored apart from the attachment's
        // row: an old file that lacks their columns still gives its
        // attachments, without those bytes.
        const char *thumbnail = nullptr;
        const char *object = nullptr;
        // Asked before the query is built. A missing column named in the list would make readOld()
        // treat the table as absent and convert no attachment at all.
        if (!columnOrNothing("AttachedObject", "Thumbnail", thumbnail)
            || !columnOrNothing("AttachedObject", "AttachedObject", object))
            return false;
        qint64 sortOrder = 0;
        return readOld(
            "AttachedObject",
            {"AttachedObjectID", "Title", "ObjectType", "FileName", "PercentageHorizontal",
             "PercentageVertical", "SizeHeight", "SizeWidth", "Color", "TextDescription",
             thumbnail, object},
            [this, &sortOrder](const Statement &row) {
                auto attachment = std::make_shared<Attachment>();
                attachment->setUUID(decimal(row.columnInteger(0)));
                attachment->setStoryUUID(m_project.storyUUID());
                // As with sticky notes, the old colour number is the key of one of the ten
                // converted types.
                attachment->setAttachmentTypeUUID(decimal(row.columnInteger(8)));
                attachment->setTitle(row.columnText(1));
                attachment->setDescription(row.columnText(9));
                attachment->setObjectType(row.columnInteger(2));
                attachment->setFileName(row.columnText(3));
                attachment->setPercentageLeft(float(row.columnReal(4)));
                attachment->setPercentageTop(float(row.columnReal(5)));
                // The old list has the height before the width, so width is column 7 and height
                // column 6.
                attachment->setWidth(row.columnInteger(7));
                attachment->setHeight(row.columnInteger(6));
                attachment->setFixedLayoutSortOrder(++sortOrder);
                // The attachment's row is written first; its thumbnail and file are saved only
                // once it is there.
                if (!insert(*attachment, false))
                    return false;
                QString message;
                // Columns 10 and 11 are the two that may have been replaced by NULL. Empty bytes
                // are not saved and are no error.
                const QByteArray thumbnail = row.columnBlob(10);
                if (!thumbnail.isEmpty() && !attachment->saveThumbnail(thumbnail, m_none, &message))
                    return blobFailed(message);
                const QByteArray object = row.columnBlob(11);
                if (!object.isEmpty() && !attachment->saveObjectFromData(object, m_none, &message))
                    return blobFailed(message);
                return true;
            });
    }

    // Describes one old table that ties attachments to their owners: its name, the column with the
    // owner's old number, and the map from that number to the owner's new key. The other fields
    // describe the attachment type made for it.
    struct AttachmentKind {
        const char *titleKey;
        qint64 entityType;
        qint64 sortOrder;
        const char *table;
        const char *ownerColumn;
        const KeyMap *owners;
    };

    bool convertEntityAttachments()
    {
        const AttachmentKind kinds[] = {
            {"CONVERTEDCHARACTEROBJECT", kCharacterEntity, 1, "CharacterObject", "CharacterID",
             &m_characters},
            {"CONVERTEDLOCATIONOBJECT", kSceneLocationEntity, 2, "SceneLocationObject",
             "SceneLocationID", &m_locations},
            {"CONVERTEDSCENEOBJECT", kSceneCardEntity, 3, "SceneCardObject", "SceneCardID",
             &m_sceneCards},
        };
        for (const AttachmentKind &kind : kinds) {
            // Each of the three kinds gets its type, even when the old file holds no links of that
            // kind.
            EntityAttachmentType type;
            type.setStoryUUID(m_project.storyUUID());
            type.setEntityType(kind.entityType);
            type.setTitle(localizedString(QString::fromLatin1(kind.titleKey)));
            type.setFillColor(QStringLiteral("255|255|255|255"));
            type.setTextColor(QStringLiteral("0|0|0|255"));
            type.setSortOrder(kind.sortOrder);
            if (!insert(type, true))
                return false;
            // Starts again for each kind, so every kind's links are numbered from 1.
            qint64 sortOrder = 0;
            const bool converted = readOld(
                kind.table, {kind.ownerColumn, "AttachedObjectID", "Description", "PrimaryDisplayFlag"},
                [&](const Statement &row) {
                    EntityAttachment link;
                    link.setEntityAttachmentTypeUUID(type.uuid());
                    link.setEntityType(kind.entityType);
                    // The owner was given a new key and needs its map, whereas the attachment kept
                    // its old number as its key and needs only the decimal form below.
                    link.setEntityUUID(kind.owners->lookUp(row.columnInteger(0)));
                    link.setAttachmentUUID(decimal(row.columnInteger(1)));
                    link.setDescription(row.columnText(2));
                    link.setPrimaryImageFlag(row.columnInteger(3));
                    link.setSortOrder(++sortOrder);
                    return insert(link, true);
                });
            if (!converted)
                return false;
        }
        return true;
    }

    Story &m_project;
    Database &m_old;
    const qint64 m_projectType;
    const ProjectConversion::ProgressHandler &m_progress;
    // Handed to every insert, save and setting written here; no step in this class sets anything
    // in it.
    ChangeContext m_none;
    QString m_problem;

    // These three stay 0 when the old file has no Screenplay row. cardPlaceOnConvertedBoard() then
    // leaves card positions as they are.
    qint64 m_pageCount = 0;
    qint64 m_boardWidth = 0;
    qint64 m_boardHeight = 0;
    // Null until the sheet's row has been inserted. Beats, the board and the section look-ups use
    // it without a test, so they must run after convertBeatSheet().
    std::shared_ptr<BeatSheet> m_beatSheet;
    std::vector<std::shared_ptr<Beat>> m_beats;
    std::shared_ptr<Board> m_board;
    // The three note types made on demand by noteType(); empty means not made yet.
    QString m_characterNotesType;
    QString m_needsFixingType;
    QString m_locationNotesType;
    // Filled as characters, locations and scene cards are inserted, for the later steps that meet
    // their old numbers.
    KeyMap m_characters;
    KeyMap m_locations;
    KeyMap m_sceneCards;
    QHash<QString, QString> m_cardEntities;         // scene card key to its board card's
    // Script lines by the old number of their scene card, not by its new key: they are read before
    // the cards are converted.
    QHash<qint64, std::vector<ScriptLine>> m_scripts;
};

// Logs the detail and builds the unsuccessful result, whose message is the general text followed
// by the detail in brackets.
ProjectConversion::Result failure(const QString &detail)
{
    logLine("Error: %s",
            qPrintable(QStringLiteral("the project was not converted: %1").arg(detail)));
    return {false, QString(),
            localizedString(QStringLiteral("PROJECT_FILE_NOT_CONVERTED")) + QStringLiteral(" (")
                + detail + QLatin1Char(')')};
}

} // namespace

ProjectConversion::Result ProjectConversion::convert(const Request &request,
                                                     const ProgressHandler &progress)
{
    if (request.path.isEmpty())
        return failure(localizedString(QStringLiteral("PROJECT_FILE_NO_PATH")));
    // Compared as absolute paths, so a relative and an absolute spelling of one file count as the
    // same. This comes before the test for an existing target, because replaceExisting must not
    // allow the old file to be replaced by its own conversion.
    if (QFileInfo(request.path).absoluteFilePath() == QFileInfo(request.oldPath).absoluteFilePath())
        return failure(localizedString(QStringLiteral("PROJECT_CONVERSION_SAME_FILE")));
    if (!request.replaceExisting && QFileInfo::exists(request.path))
        return failure(localizedString(QStringLiteral("PROJECT_CONVERSION_TARGET_EXISTS")));

    Database old;
    // Opened read-only, so the conversion cannot change the old project. The database's own
    // message goes to the log, while the user gets the text for the kind of failure.
    if (!old.open(request.oldPath, Database::Mode::ReadOnly)) {
        logLine("Error: %s", qPrintable(old.errorMessage()));
        return failure(localizedString(QStringLiteral("PROJECT_CONVERSION_OLD_FILE_NOT_OPENED"))
                       + QStringLiteral(": ") + localizedString(Database::messageKey(old.failure())));
    }

    // Lives outside the callback because the Conversion ends with it; this carries the failing
    // step's cause past create().
    QString problem;
    ProjectFileCreator::Request creation;
    creation.path = request.path;
    creation.replaceExisting = request.replaceExisting;
    creation.masterDataPath = request.masterDataPath;
    creation.storyFileType = 1;
    creation.projectType = request.projectType;
    creation.schemaCreated = request.schemaCreated;
    // Everything is captured by reference, which relies on create() running this step before it
    // returns. The false of a failed conversion is passed on to the creation.
    creation.completeProject = [&](Story &project, MasterData &) {
        Conversion conversion(project, old, request.projectType, progress);
        const bool converted = conversion.run();
        problem = conversion.problem();
        return converted;
    };
    Result result = ProjectFileCreator::create(creation, progress);
    // The outcome is already decided here, so a failure to close the old file is only logged and
    // does not alter the result.
    if (!old.close())
        logLine("Error: failed to close database with message '%s'.", qPrintable(old.errorMessage()));
    if (!result.ok) {
        // The creation's own message tells of the new file; a step of the
        // conversion tells its own cause.
        return failure(problem.isEmpty() ? result.message : problem);
    }
    return result;
}

bool ProjectConversion::convertInBackground(const Request &request, QObject *receiver,
                                            ProgressHandler progress, FinishedHandler finished)
{
    // The request is copied into the callable, because the work may still be running after this
    // function has returned and the caller's request is gone.
    return ProjectFileCreator::runInBackground(
        [request](const ProgressHandler &report) { return convert(request, report); }, receiver,
        std::move(progress), std::move(finished));
}

bool ProjectConversion::isOldProjectPath(const QString &path)
{
    // Only the part after the last dot counts, in any case: "Draft.v2.QMKSF" is an old project
    // path.
    return QFileInfo(path).suffix().compare(QStringLiteral("qmksf"), Qt::CaseInsensitive) == 0;
}

QString ProjectConversion::newPathForOldPath(const QString &oldPath)
{
    const QFileInfo old(oldPath);
    // completeBaseName() removes only the last suffix, so "Draft.v2.qmksf" becomes
    // "Draft.v2.qmkiv" in the same folder. A name without a suffix is kept whole: "Draft" becomes
    // "Draft.qmkiv".
    const QString base = old.suffix().isEmpty() ? old.fileName() : old.completeBaseName();
    return old.dir().filePath(base + QStringLiteral(".qmkiv"));
}

ProjectConversion::CardPlace ProjectConversion::cardPlaceOnConvertedBoard(qint64 boardWidth,
                                                                          qint64 boardHeight,
                                                                          double oldHorizontal,
                                                                          double oldVertical)
{
    CardPlace place{float(oldHorizontal), float(oldVertical)};
    // Fractions of a board without a width mean nothing and would divide by zero, so the old value
    // is then kept.
    if (boardWidth > 0) {
        // A card at exactly 0 is moved 5 units in from the edge: on a board 1290 wide that is 5 /
        // 1290, about 0.0039.
        if (place.left == 0.0f)
            place.left = float(5.0 / double(boardWidth));
        // Keeps the left edge at least 258 units from the right side. For a width of 1290 the
        // limit is 1032 / 1290 = 0.8, so 0.9 becomes 0.8 and 0.5 is kept.
        const float limit = float(boardWidth - 258) / float(boardWidth);
        if (place.left > limit)
            place.left = limit;
    }
    // The top gets the same 5 units, 0.005 on a board 1000 high, but no upper limit.
    if (boardHeight > 0 && place.top == 0.0f)
        place.top = float(5.0 / double(boardHeight));
    return place;
}
