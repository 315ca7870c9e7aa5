#pragma once

#include "core/RecordAccessor.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class Board;
class ProjectSession;
class Story;

// What the add bar of a full view's tab offers, widget-free. The mode is what
// the bar chooses from:
//   4   relationship types          9  note types of the entity type
//   19  fact topics of the type     20 tracking types of the type
//   21  characters not in the scene 22 things not in the scene
//   23  relationships not in the scene
//   29 to 34  the boards of the shown story that show the object (of entity
//             type mode - 28); 35 the boards the scene card lies on.
// The candidates are held (one count each) in the order the bar shows them.
// The type modes take a typed title that names no live type: it is added
// last, as one undo step.
class AddBarChoices
{
public:
    AddBarChoices(ProjectSession &session, Story &shownStory);
    ~AddBarChoices();
    AddBarChoices(const AddBarChoices &) = delete;
    AddBarChoices &operator=(const AddBarChoices &) = delete;

    static bool hasBar(int mode) { return offersTypes(mode) || isSceneMode(mode) || isBoardMode(mode); }
    static bool offersTypes(int mode) { return mode == 4 || mode == 9 || mode == 19 || mode == 20; }
    static bool isSceneMode(int mode) { return mode >= 21 && mode <= 23; }
    static bool isBoardMode(int mode) { return mode >= 29 && mode <= 35; }
    // The caption before the combo box, "" for the note types (the bar's own).
    static QString captionKey(int mode);
    // The question asked before a typed type is added, and its undo title.
    static QString questionTitleKey(int mode);
    static QString questionMessageKey(int mode);
    static QString addedUndoKey(int mode);

    // Sets what the bar offers and reads it. entityType is the owner's (1 to
    // 8); uuid the object the board modes list boards for, or the scene card
    // of the scene modes. False when the candidates could not be read (the
    // list is then empty).
    bool setMode(int mode, int entityType, const QString &uuid);
    bool reload();
    int mode() const { return m_mode; }
    int entityType() const { return m_entityType; }
    QString objectUUID() const { return m_uuid; }

    const QStringList &titles() const { return m_titles; }
    int count() const { return int(m_titles.size()); }
    QString uuidAt(int index) const;
    int indexOf(const QString &uuid) const;
    // The board at index in the board modes; nullptr otherwise.
    std::shared_ptr<Board> boardAt(int index) const;

    // Whether a live type of the mode (of the entity type) has the title,
    // without regard to case.
    bool typeExists(const QString &title) const;
    // Adds a type titled as typed after every type of its table (highest
    // sort order + 1), of the bar's entity type where the table has one, as
    // one undo step; the list is read again. The new type's key; "" for
    // another mode, an empty or existing title, or when the file took no
    // write.
    QString addType(const QString &title);

    // A board's row: in a single story the beat sheet's title, and the
    // board's after a slash unless they are the same; elsewhere the board's.
    static QString boardRowText(bool singleStory, const QString &beatSheetTitle,
                                const QString &boardTitle);

private:
    void clear();

    ProjectSession &m_session;
    Story &m_shown;
    int m_mode = 0;
    int m_entityType = 0;
    QString m_uuid;
    QStringList m_titles;
    QStringList m_keys;
    // The retained list of the candidates: it gives their counts back when it goes.
    std::shared_ptr<void> m_held;
    std::vector<std::shared_ptr<Board>> m_boards;
};
