#pragma once

#include "document/Document.h"
#include "records/board/Board.h"
#include "viewmodels/boards/CurrentBoards.h"
#include "viewmodels/cardlists/CardListModel.h"
#include "views/boards/BoardViewController.h"
#include "views/beats/BeatSection.h"
#include "views/boards/BoardsSection.h"
#include "views/cardlists/CardListView.h"
#include "views/cards/CardViewController.h"
#include "views/cards/EntityNoteViewController.h"
#include "views/cards/SequenceCardViewController.h"
#include "views/fullviews/FullObjectPane.h"
#include "views/fullviews/FullObjectViewController.h"
#include "views/fullviews/FullViewWindow.h"
#include "views/fullviews/SceneFullView.h"
#include "views/fullviews/SceneFullViewWindow.h"
#include "views/fullviews/FullViewWindows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QTextEdit>
#include <QVariant>

#include <functional>
#include <string>
#include <vector>

// What the open views of a project window show, as data: the keys and texts
// of every row, card and slider item. A snapshot is compared with the one the
// same views give once built afresh from the file (viewsRebuilt).
namespace ViewSnapshots {

// The texts a widget shows: its visible labels, fields and buttons with text,
// and the texts a child paints in fields of its own, in child order.
inline QStringList shownTexts(const QWidget *root)
{
    QStringList texts;
    for (const QWidget *child : root->findChildren<QWidget *>()) {
        if (!child->isVisibleTo(root))
            continue;
        for (const QVariant &painted : child->property("paintedTexts").toList())
            texts << painted.toMap().value(QStringLiteral("text")).toString();
        if (const auto *label = qobject_cast<const QLabel *>(child); label && !label->text().isEmpty())
            texts << label->text();
        else if (const auto *field = qobject_cast<const QLineEdit *>(child))
            texts << field->text();
        else if (const auto *text = qobject_cast<const QTextEdit *>(child))
            texts << text->toPlainText();
        else if (const auto *button = qobject_cast<const QAbstractButton *>(child);
                 button && !button->text().isEmpty())
            texts << button->text();
    }
    return texts;
}

inline QStringList listRows(const QString &name, const CardListModel *model)
{
    QStringList lines;
    if (!model)
        return lines;
    for (const CardListRow &row : model->rows())
        lines << QStringLiteral("%1 %2:%3 %4").arg(name, row.recordClass, row.uuid,
                                                    CardListModel::titleOf(row));
    return lines;
}

inline QString cardKey(const CardViewController *card)
{
    if (const auto *label = qobject_cast<const EntityNoteViewController *>(card);
        label && label->boardLabel())
        return QStringLiteral("label:") + label->boardLabel()->uuid();
    if (const auto *sequence = qobject_cast<const SequenceCardViewController *>(card);
        sequence && sequence->boardSequence())
        return QStringLiteral("sequence:") + sequence->boardSequence()->uuid();
    return QStringLiteral("card:") + (card->boardEntity() ? card->boardEntity()->uuid() : QString());
}

// The window's board: its frame's column and band labels, its cards with
// their texts, and its holding area and board lists. (The beat strip shows
// the band at the scroll place, which a rebuild moves: it is left out.)
inline QStringList board(Document &document)
{
    QStringList lines;
    BoardsSection *section = document.sections().boardsSection;
    if (!section)
        return lines;
    if (BoardViewController *canvas = section->canvas()) {
        const BoardCanvasLayout::Frame &frame = canvas->frame();
        QStringList columns;
        for (const QString &story : frame.labelStoryUUIDs)
            columns << story;
        for (const BoardCanvasGeometry::BandRow &row : frame.rows) {
            for (const BoardCanvasGeometry::ColumnLabel &label : row.labels)
                columns << label.text;
        }
        for (const BoardCanvasLayout::BandLabel &band : frame.bandLabels)
            columns << band.text;
        lines << QStringLiteral("frame ") + columns.join(u'|');
        QStringList cards;
        for (const CardViewController *card : canvas->controls())
            cards << cardKey(card) + u' ' + shownTexts(card->view()).join(u'|');
        cards.sort();
        lines += cards;
    }
    // What the loaded boards hold, whether or not the canvas made their cards.
    if (CurrentBoards *boards = section->boards()) {
        QStringList held;
        for (const std::shared_ptr<Board> &loaded : boards->boards()) {
            for (const auto &entity : loaded->boardEntities)
                held << QStringLiteral("on %1 card %2").arg(loaded->uuid(), entity->uuid());
            for (const auto &entity : loaded->blotboxEntities)
                held << QStringLiteral("held %1 card %2").arg(loaded->uuid(), entity->uuid());
            for (const auto &sequence : loaded->boardSequences)
                held << QStringLiteral("on %1 sequence %2").arg(loaded->uuid(), sequence->uuid());
            for (const auto &sequence : loaded->blotboxSequences)
                held << QStringLiteral("held %1 sequence %2").arg(loaded->uuid(), sequence->uuid());
            for (const auto &label : loaded->boardLabels)
                held << QStringLiteral("on %1 label %2 %3")
                            .arg(loaded->uuid(), label->uuid(), label->description());
        }
        held.sort();
        lines += held;
    }
    if (section->holdingAreaList())
        lines += listRows(QStringLiteral("holding"), section->holdingAreaList()->model());
    if (section->boardList())
        lines += listRows(QStringLiteral("boardList"), section->boardList()->model());
    return lines;
}

inline QStringList fullView(Document &document, FullViewKind kind)
{
    QStringList lines;
    FullViewWindow *window = document.sections().fullViews ? document.sections().fullViews->window(kind) : nullptr;
    if (!window)
        return lines;
    if (FullObjectViewController *objects = window->objectView()) {
        for (const FullViewSlider::Card &card : objects->sliderItems())
            lines << QStringLiteral("slider %1 %2").arg(card.uuid, card.title);
    }
    for (const CardListView *list : window->findChildren<CardListView *>())
        lines += listRows(QStringLiteral("fullList"), list->model());
    return lines;
}

inline SceneFullView *sceneView(Document &document)
{
    SceneFullViewWindow *window =
        document.sections().fullViews ? document.sections().fullViews->sceneWindow() : nullptr;
    return window ? window->sceneView() : nullptr;
}

// Every view of the window: the beat section's list, the board, the open
// full views.
inline QStringList window(Document &document)
{
    QStringList lines;
    if (document.sections().beatSection && document.sections().beatSection->list())
        lines += listRows(QStringLiteral("beatList"), document.sections().beatSection->list()->model());
    lines += board(document);
    for (int kind = 1; kind <= 9; ++kind)
        lines += fullView(document, FullViewKind(kind));
    if (SceneFullView *scene = sceneView(document); scene && scene->list())
        lines += listRows(QStringLiteral("sceneList"), scene->list()->model());
    return lines;
}

// The lines of two snapshots that differ, for a failure's message: empty when
// they are equal.
inline std::string difference(const QStringList &shown, const QStringList &fresh)
{
    if (shown == fresh)
        return {};
    QStringList missing, stale;
    for (const QString &line : fresh) {
        if (!shown.contains(line))
            missing << line;
    }
    for (const QString &line : shown) {
        if (!fresh.contains(line))
            stale << line;
    }
    if (stale.isEmpty() && missing.isEmpty())
        return "the same lines in another order";
    return QStringLiteral("shown but gone: %1\nmissing: %2")
        .arg(stale.join(QStringLiteral("; ")), missing.join(QStringLiteral("; ")))
        .toStdString();
}

// Builds the window's views afresh from the file: the lists read again, the
// boards loaded anew, the full views' objects read again.
inline void rebuild(Document &document)
{
    if (document.sections().beatSection && document.sections().beatSection->list()
        && document.sections().beatSection->list()->model())
        document.sections().beatSection->list()->model()->reload();
    if (document.sections().boardsSection)
        document.sections().boardsSection->reload();
    for (int kind = 1; kind <= 9; ++kind) {
        FullViewWindow *window =
            document.sections().fullViews ? document.sections().fullViews->window(FullViewKind(kind)) : nullptr;
        if (!window)
            continue;
        if (FullObjectViewController *objects = window->objectView()) {
            objects->pane()->reloadList();
            objects->configure(objects->shownUUID());
        }
        for (CardListView *list : window->findChildren<CardListView *>()) {
            if (list->model())
                list->model()->reload();
        }
    }
    if (SceneFullView *scene = sceneView(document); scene && scene->list() && scene->list()->model())
        scene->list()->model()->reload();
    QApplication::processEvents();
}

} // namespace ViewSnapshots
