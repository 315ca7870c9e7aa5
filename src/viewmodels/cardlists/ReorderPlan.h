#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

// A same-list drop worked out on the rows alone, before anything is written.
//
// Each dropped object string moves its row in turn: the i-th string aims at
// drop row + i; a row moving up lands there, a row moving down lands just
// above the drop point. In lists under type dividers the moved row takes the
// type of the nearest divider above its new place. Rows named by no string,
// or by a string of another kind, stay.
struct ReorderItem {
    QString recordClass;        // "Character", ... ; "" for a fixed heading
    QString uuid;
    bool isTypeDivider = false; // uuid is then the type's key
};

struct ReorderPlan {
    std::vector<int> order;             // new row -> old row
    QHash<QString, QString> newTypes;   // moved record -> type it adopts
    bool moved = false;                 // whether any row changed place

    // kind: the record class the list reorders; adoptTypes: the list groups
    // its rows under type dividers.
    static ReorderPlan plan(const std::vector<ReorderItem> &rows, const QStringList &strings,
                            int dropRow, const QString &kind, bool adoptTypes);
};

// The new numbers of the stories of a group in their new order: the group
// keeps its smallest number as the first (1000000 for a group without
// stories) and counts on from it; sort orders count from 1. A chapter of a
// novel that still carries its default title ("<chapter word> <old number>")
// is retitled with its new number.
struct StoryNumbering {
    struct Story {
        qint64 storyNumber = 0;
        QString title;
    };
    struct Renumbered {
        qint64 storyNumber = 0;
        qint64 sortOrder = 0;
        QString title;
    };
    static std::vector<Renumbered> renumber(const std::vector<Story> &inNewOrder,
                                            bool novelByChapter, const QString &chapterWord);
};
