#pragma once

#include "DocumentFixture.h"
#include "TestSupport.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "app/preferences/BeatSheetStylesWindow.h"
#include "app/preferences/PreferenceListWindow.h"
#include "app/preferences/Preferences.h"
#include "master/MasterData.h"
#include "platform/StringTable.h"
#include "viewmodels/cardlists/PreferenceListModel.h"
#include "views/cardlists/PreferenceListView.h"
#include "document/Document.h"
#include "document/DocumentController.h"
#include "document/EpisodeWindows.h"
#include "document/MainWindowController.h"
#include "records/board/Board.h"
#include "viewmodels/boards/BoardsFollower.h"
#include "viewmodels/boards/CurrentBoards.h"
#include "viewmodels/cardlists/CardListModel.h"
#include "views/boards/BeatStrip.h"
#include "views/boards/BoardToolbar.h"
#include "views/boards/BoardViewController.h"
#include "views/beats/BeatSection.h"
#include "TabStripClicks.h"
#include "views/common/BeatSectionTabViewController.h"
#include "views/boards/BoardsSection.h"
#include "views/cardlists/CardListView.h"
#include "views/common/CardRowWidget.h"
#include "views/cards/CardViewController.h"
#include "views/cards/ColourCodeStrip.h"
#include "views/cards/EntityNoteViewController.h"
#include "views/cards/PaintedCardTexts.h"
#include "views/cards/SequenceCardViewController.h"
#include "views/fullviews/FullObjectPane.h"
#include "views/fullviews/FullObjectViewController.h"
#include "views/fullviews/FullViewFrame.h"
#include "views/fullviews/FullViewSlider.h"
#include "views/fullviews/FullViewSliderItem.h"
#include "views/fullviews/FullViewWindow.h"
#include "views/fullviews/SceneFullView.h"
#include "views/fullviews/SceneFullViewWindow.h"
#include "views/fullviews/FullViewWindows.h"
#include "views/notes/GeneralNotesSection.h"
#include "views/notes/GreenlightChecklistViewController.h"
#include "controls/CustomImageView.h"
#include "controls/CustomView.h"
#include "controls/ZYLComboBox.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEnterEvent>
#include <QFile>
#include <QMap>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QToolBar>
#include <QTabBar>
#include <QTest>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QStringList>
#include <QTextEdit>
#include <QVariant>

#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// What the open views of a project window show, as data: the keys and texts
// of every row, card and slider item. A snapshot is compared with the one the
// same views give once built afresh from the file (viewsRebuilt).
namespace ViewSnapshots {

// The lines of the cards a list shows start with this; their keys end at a tab.
inline const QString kListCard = QStringLiteral("listcard");

// A picture as data: its size and a hash of its bits.
inline QString pictureKey(const QImage &picture)
{
    const QByteArray bits = picture.isNull()
                                ? QByteArray()
                                : QByteArray(reinterpret_cast<const char *>(picture.constBits()),
                                             picture.sizeInBytes());
    return QStringLiteral("%1x%2 %3").arg(picture.width()).arg(picture.height()).arg(qHash(bits));
}

// The texts a widget shows: its visible labels (and their pictures), fields
// and buttons with text, and the texts a child paints in fields of its own,
// in child order; the widgets under one of skipped are left out.
inline QStringList shownTexts(const QWidget *root, const std::vector<const QWidget *> &skipped = {})
{
    QStringList texts;
    // An open editor, in the window or in one of its own, is no view of the
    // rows: it is left out with the skipped.
    const auto under = [&skipped, root](const QWidget *child) {
        for (const QWidget *at = child; at && at != root; at = at->parentWidget()) {
            if (at->inherits("PopoverEditor")
                || std::find(skipped.begin(), skipped.end(), at) != skipped.end())
                return true;
        }
        return false;
    };
    for (const QWidget *child : root->findChildren<QWidget *>()) {
        if (!child->isVisibleTo(root) || child->window() != root->window() || under(child))
            continue;
        for (const QVariant &painted : child->property("paintedTexts").toList())
            texts << painted.toMap().value(QStringLiteral("text")).toString();
        if (const auto *picture = qobject_cast<const CustomImageView *>(child))
            texts << QStringLiteral("picture ") + pictureKey(picture->image());
        // A chooser's rows, and a combo box's, are what it offers.
        if (const auto *chooser = qobject_cast<const ZYLComboBox *>(child))
            texts << QStringLiteral("rows ") + chooser->items().join(u'|');
        else if (const auto *combo = qobject_cast<const QComboBox *>(child)) {
            QStringList rows;
            for (int row = 0; row < combo->count(); ++row)
                rows << combo->itemText(row);
            texts << QStringLiteral("rows ") + rows.join(u'|') + QStringLiteral(" at ") + combo->currentText();
        }
        if (const auto *label = qobject_cast<const QLabel *>(child); label && !label->pixmap().isNull())
            texts << QStringLiteral("picture ") + pictureKey(label->pixmap().toImage());
        if (const auto *label = qobject_cast<const QLabel *>(child); label && !label->text().isEmpty())
            texts << label->text();
        else if (const auto *field = qobject_cast<const QLineEdit *>(child))
            texts << field->text();
        else if (const auto *text = qobject_cast<const QTextEdit *>(child))
            texts << text->toPlainText();
        else if (const auto *plain = qobject_cast<const QPlainTextEdit *>(child))
            texts << plain->toPlainText();
        else if (const auto *button = qobject_cast<const QAbstractButton *>(child);
                 button && !button->text().isEmpty())
            texts << button->text();
    }
    return texts;
}

// The colours a card draws, as data, in child order: each drawn view's fill,
// border, dot or top stripe and edge lines, a colour-code strip's slots,
// each painted field's colours and each label's text colour (of the active
// colour group, whichever window is active).
inline QString cardColours(const QWidget *card)
{
    QStringList colours;
    const auto name = [](const QColor &colour) {
        return colour.isValid() ? colour.name(QColor::HexArgb) : QStringLiteral("-");
    };
    std::vector<const QWidget *> drawn{card};
    for (const QWidget *child : card->findChildren<QWidget *>()) {
        if (child->isVisibleTo(card))
            drawn.push_back(child);
    }
    for (const QWidget *widget : drawn) {
        if (const auto *view = qobject_cast<const CustomView *>(widget)) {
            // As painted: a view not painted yet draws the default colours of an unset one.
            DrawPlan::State state = view->drawState(QRectF());
            DrawPlan::storeDefaults(state);
            QStringList parts{QStringLiteral("fill ") + name(state.backgroundColor),
                              QStringLiteral("border ") + name(state.borderColor)};
            // A dot hidden by clearing its colour (a card's decorations stay once
            // added) paints nothing, as a card that never drew one.
            if ((state.drawsIndicator || state.drawsIndicatorLine) && state.indicatorColor.alpha() > 0)
                parts << QStringLiteral("indicator ") + name(state.indicatorColor);
            if (state.drawsLeftEdge)
                parts << QStringLiteral("left ") + name(state.leftEdgeColor);
            if (state.drawsRightEdge)
                parts << QStringLiteral("right ") + name(state.rightEdgeColor);
            if (state.drawsBottomLine)
                parts << QStringLiteral("bottom ") + name(state.bottomLineColor);
            if (state.fancyBorderColor.isValid())
                parts << QStringLiteral("fancy ") + name(state.fancyBorderColor);
            colours << parts.join(u' ');
        } else if (const auto *strip = qobject_cast<const ColourCodeStrip *>(widget)) {
            QStringList codes;
            for (int slot = 0; slot < ColourCodeStrip::kSlots; ++slot)
                codes << name(strip->fillOf(slot));
            colours << QStringLiteral("codes ") + codes.join(u',');
        }
        if (const auto *painted = qobject_cast<const PaintedCardTexts *>(widget)) {
            for (int field = 0; field < painted->fieldCount(); ++field) {
                if (painted->shownText(field).isEmpty())
                    continue;
                const QPalette fill = painted->fill(field);
                colours << QStringLiteral("%1 %2 on %3")
                               .arg(painted->name(field), name(fill.color(QPalette::Active, QPalette::WindowText)),
                                    name(fill.color(QPalette::Active, QPalette::Window)));
            }
        } else if (const auto *label = qobject_cast<const QLabel *>(widget); label && !label->text().isEmpty()) {
            colours << QStringLiteral("text ") + name(label->palette().color(QPalette::Active, QPalette::WindowText));
        }
    }
    return QStringLiteral("colours ") + colours.join(u'|');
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
            cards << cardKey(card) + u' ' + shownTexts(card->view()).join(u'|') + u' ' + cardColours(card->view());
        cards.sort();
        lines += cards;
    }
    // What the loaded boards hold, whether or not the canvas made their cards.
    if (CurrentBoards *boards = section->boards())
        lines += BoardsFollower::heldLines(*boards);
    // The holding area's rows while it is open (a closed one may keep its
    // list, at no size).
    if (CardListView *holding = section->holdingAreaList();
        holding && holding->isVisible() && holding->width() > 0 && holding->height() > 0)
        lines += listRows(QStringLiteral("holding"), holding->model());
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

// The general notes board while it shows: its layout, and each card by its
// record with its place and texts (the column headings are the window's
// texts). In a column layout a card's place is its column and its rank in
// it: a card moved into an empty column stands 8 px lower than the layout
// puts a column's first card (NotesColumnMove's top of 36 against 28), which
// only the free layout's exact places would show.
inline QStringList notesBoard(Document &document)
{
    QStringList lines;
    GeneralNotesSection *section = document.sections().notesSection;
    GeneralNotesBoard *board = section ? section->board() : nullptr;
    if (!board || !board->view() || !board->view()->isVisible())
        return lines;
    lines << QStringLiteral("notes layout %1").arg(section->layoutCode());
    const bool free = section->layoutCode() == NotesBoardLayout::Free;
    for (const NoteViewController *card : board->cards()) {
        const QRect at = card->view()->geometry();
        int top = at.y();
        if (!free) {
            top = 0;
            for (const NoteViewController *other : board->cards()) {
                const QRect there = other->view()->geometry();
                top += there.x() == at.x() && there.y() < at.y() ? 1 : 0;
            }
        }
        lines << QStringLiteral("notes %1 %2 %3,%4 %5x%6 %7")
                     .arg(card->kind() == NotesBoardLayout::Kind::Note ? QStringLiteral("note")
                                                                       : QStringLiteral("attachment"),
                          card->uuid())
                     .arg(at.x())
                     .arg(free ? QString::number(top) : QStringLiteral("#%1").arg(top))
                     .arg(at.width())
                     .arg(at.height())
                     .arg(shownTexts(card->view()).join(u'|') + u' ' + cardColours(card->view()));
    }
    lines.sort();
    return lines;
}

// Every view of the window: the beat section's list, the board, the open
// full views.
inline QStringList window(Document &document)
{
    QStringList lines;
    if (document.sections().beatSection && document.sections().beatSection->list())
        lines += listRows(QStringLiteral("beatList"), document.sections().beatSection->list()->model());
    lines += board(document);
    lines += notesBoard(document);
    for (int kind = 1; kind <= 9; ++kind)
        lines += fullView(document, FullViewKind(kind));
    if (SceneFullView *scene = sceneView(document); scene && scene->list())
        lines += listRows(QStringLiteral("sceneList"), scene->list()->model());
    return lines;
}

// The lines of two snapshots that differ, for a failure's message: empty when
// they are equal.
inline QString listCardKey(const QString &line)
{
    return line.startsWith(kListCard) ? line.left(line.indexOf(u'\t')) : QString();
}

inline std::string difference(const QStringList &shownLines, const QStringList &freshLines)
{
    if (shownLines == freshLines)
        return {};
    // A list's card that only one side made is no difference.
    QSet<QString> shownCards, freshCards;
    for (const QString &line : shownLines)
        shownCards.insert(listCardKey(line));
    for (const QString &line : freshLines)
        freshCards.insert(listCardKey(line));
    QStringList shown, fresh;
    for (const QString &line : shownLines) {
        const QString key = listCardKey(line);
        if (key.isEmpty() || freshCards.contains(key))
            shown << line;
    }
    for (const QString &line : freshLines) {
        const QString key = listCardKey(line);
        if (key.isEmpty() || shownCards.contains(key))
            fresh << line;
    }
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
    if (stale.isEmpty() && missing.isEmpty()) {
        // The lines shown more or fewer times than afresh; else where the orders part.
        QStringList counts;
        for (const QString &line : QSet<QString>(shown.begin(), shown.end())) {
            if (shown.count(line) != fresh.count(line))
                counts << QStringLiteral("%1 (%2 times, afresh %3)").arg(line).arg(shown.count(line)).arg(fresh.count(line));
        }
        counts.sort();
        qsizetype at = 0;
        while (at < shown.size() && at < fresh.size() && shown[at] == fresh[at])
            ++at;
        return (counts.isEmpty() ? QStringLiteral("the same lines in another order, from: %1\nafresh: %2")
                                       .arg(shown.mid(at, 3).join(QStringLiteral("; ")),
                                            fresh.mid(at, 3).join(QStringLiteral("; ")))
                                 : QStringLiteral("shown another number of times: ") + counts.join(QStringLiteral("; ")))
            .toStdString();
    }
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

// The places of the canvas's cards, by their keys.
inline QStringList cardPlaces(Document &document)
{
    QStringList places;
    BoardsSection *section = document.sections().boardsSection;
    BoardViewController *canvas = section ? section->canvas() : nullptr;
    if (!canvas)
        return places;
    for (const CardViewController *card : canvas->controls()) {
        const QRect at = card->view()->geometry();
        places << QStringLiteral("place %1 %2,%3 %4x%5 %6")
                      .arg(cardKey(card))
                      .arg(at.x())
                      .arg(at.y())
                      .arg(at.width())
                      .arg(at.height())
                      .arg(card->view()->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"));
    }
    places.sort();
    return places;
}

// A slider card's picture and colours, as data.
inline QString sliderPicture(const FullViewSlider::Card &card)
{
    return QStringLiteral("%1 fill %2 theme %3")
        .arg(pictureKey(card.picture))
        .arg(card.fill.isValid() ? card.fill.name(QColor::HexArgb) : QString())
        .arg(card.themeType);
}

// The entries of a menu and its submenus as the writer meets them: the menu
// opened (what its owner sets on aboutToShow runs), then each entry's text
// and whether it is shown, enabled and checked; an enabled submenu is opened
// in turn, a disabled one read as it stands.
inline void menuEntries(QMenu *menu, const QString &path, QStringList &lines, bool open = true)
{
    if (!menu)
        return;
    if (open)
        menu->popup(QPoint(0, 0));
    for (QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        const QString entry = path + u'>' + action->text();
        lines << QStringLiteral("menu %1%2%3%4")
                     .arg(entry, action->isVisible() ? QString() : QStringLiteral(" (hidden)"),
                          action->isEnabled() ? QString() : QStringLiteral(" (disabled)"),
                          action->isChecked() ? QStringLiteral(" (checked)") : QString());
        if (action->menu() && action->isVisible())
            menuEntries(action->menu(), entry, lines, open && action->isEnabled());
    }
    if (open)
        menu->hide();
}

// The Story menu (the key window's) as it opens: its beat sheets, story
// groups and stories, the types to add, the blank beat sheets and the other
// loglines.
inline QStringList storyMenus()
{
    QStringList lines;
    menuEntries(AppDelegate::shared()->menus().submenu(MenuItem::mnuStory), QStringLiteral("Story"), lines);
    return lines;
}

inline std::vector<const QWidget *> listsOf(const QWidget *window)
{
    std::vector<const QWidget *> lists;
    for (const CardListView *list : window->findChildren<CardListView *>())
        lists.push_back(list);
    return lists;
}

// The texts of the cards a window's lists show, each by its list and row
// key. A list makes cards only for the rows it scrolls to, which a window
// opened afresh need not share: difference() compares the cards both show.
inline QStringList listCards(const QString &prefix, const QWidget *window)
{
    QStringList lines;
    for (const CardListView *list : window->findChildren<CardListView *>()) {
        if (!list->isVisibleTo(window) || !list->model())
            continue;
        const std::vector<CardListRow> &rows = list->model()->rows();
        for (int row = 0; row < int(rows.size()); ++row) {
            // A divider's title is its row's (listRows).
            CardRowWidget *card = rows[std::size_t(row)].isDivider() ? nullptr : list->rowWidget(row);
            if (!card || !card->widget() || !card->widget()->isVisible())
                continue;
            lines << QStringLiteral("%1 %2 %3 %4 %5:%6\t%7")
                         .arg(kListCard, prefix, list->objectName())
                         .arg(list->model()->displayType())
                         .arg(rows[std::size_t(row)].recordClass, rows[std::size_t(row)].uuid,
                              shownTexts(card->widget()).join(u'|') + u' ' + cardColours(card->widget()));
        }
    }
    lines.sort();
    return lines;
}

// The project's pick-list windows and style editor open over the window:
// each list's rows in order, the style shown, and every text each shows.
inline QStringList preferenceWindows(Document &document)
{
    QStringList lines;
    QWidget *main = document.mainWindowController();
    if (!main)
        return lines;
    const auto texts = [&lines](const QString &prefix, const QWidget *window) {
        QStringList shown = shownTexts(window);
        shown.sort();
        for (const QString &text : shown)
            lines << prefix + text;
    };
    for (const PreferenceListWindow *open : main->findChildren<PreferenceListWindow *>()) {
        const PreferenceListModel *model = open->list() ? open->list()->model() : nullptr;
        if (!open->isVisible() || !model)
            continue;
        const QString prefix = QStringLiteral("picklist %1 ").arg(open->listType());
        for (int row = 0; row < model->rowCount(); ++row)
            lines << prefix + QStringLiteral("row %1 %2").arg(model->uuidAt(row), model->titleAt(row));
        texts(prefix + QStringLiteral("text "), open);
    }
    for (const BeatSheetStylesWindow *styles : main->findChildren<BeatSheetStylesWindow *>()) {
        if (!styles->isVisible())
            continue;
        lines << QStringLiteral("styles shows ") + styles->shownStyleUUID();
        texts(QStringLiteral("styles text "), styles);
    }
    return lines;
}

// The green-light list open over the window; nullptr when none is.
inline GreenlightChecklistViewController *greenlightList(Document &document)
{
    QWidget *main = document.mainWindowController();
    for (GreenlightChecklistViewController *sheet :
         main ? main->findChildren<GreenlightChecklistViewController *>() : QList<GreenlightChecklistViewController *>()) {
        if (sheet->view() && sheet->view()->isVisible())
            return sheet;
    }
    return nullptr;
}

// The green-light list while it shows: its topic, each question's text and
// whether its box is ticked.
inline QStringList greenlightLines(Document &document)
{
    QStringList lines;
    GreenlightChecklistViewController *sheet = greenlightList(document);
    if (!sheet)
        return lines;
    lines << QStringLiteral("greenlight topic %1 %2").arg(sheet->answers().topicNumber()).arg(sheet->topicLabel()->text());
    for (int row = 1; row <= GreenlightTopics::kMaximumRows; ++row) {
        if (sheet->checkBox(row)->isVisible())
            lines << QStringLiteral("greenlight %1 %2 %3")
                         .arg(row)
                         .arg(sheet->checkBox(row)->isChecked() ? QStringLiteral("ticked") : QStringLiteral("open"),
                              sheet->questionLabel(row)->text());
    }
    return lines;
}

// Opens over fresh the pick-list windows and the style editor open over
// shown, the editor on the style it shows. Preferences holds one style
// editor, shown's: fresh's is made here, and must go before fresh closes.
inline std::unique_ptr<BeatSheetStylesWindow> openTheSameWindows(DocumentFixture &fixture, Document &shown,
                                                                 Document &fresh)
{
    std::unique_ptr<BeatSheetStylesWindow> styles;
    QWidget *main = shown.mainWindowController();
    MasterData *master = fixture.app().masterData();
    if (!main || !fresh.session() || !master)
        return styles;
    for (const PreferenceListWindow *open : main->findChildren<PreferenceListWindow *>()) {
        if (open->isVisible())
            fixture.controller().preferences().manageProjectList(open->listType(), *fresh.session(),
                                                                 fresh.mainWindowController());
    }
    // The green-light list opens on the topic the story remembers.
    if (greenlightList(shown) && fresh.sections().notesSection)
        fresh.sections().notesSection->openGreenlightChecklist();
    for (const BeatSheetStylesWindow *open : main->findChildren<BeatSheetStylesWindow *>()) {
        if (!open->isVisible() || !fresh.thisStory())
            continue;
        styles = std::make_unique<BeatSheetStylesWindow>(
            PreferenceListScope::ofProject(*fresh.session(), *master),
            localizedString(QStringLiteral("BEATSHEETSTYLES")), fresh.thisStory(), fresh.mainWindowController());
        styles->show();
        styles->showStyleWithUUID(open->shownStyleUUID());
    }
    QApplication::processEvents();
    return styles;
}

// Every view of the window, exactly: window(), the places of the board's
// cards, the slider cards' pictures, the tab shown of each full view and the
// scene view, and every text each top-level window shows (the canvas's cards
// are the board's lines).
inline QStringList exact(Document &document)
{
    QStringList lines = window(document);
    lines += cardPlaces(document);
    lines += preferenceWindows(document);
    lines += greenlightLines(document);
    // The canvas's cards are the board's lines; the beat strip shows the band
    // at the scroll place, which opening the file afresh moves.
    std::vector<const QWidget *> skipped;
    if (BoardsSection *section = document.sections().boardsSection) {
        if (section->canvas())
            skipped.push_back(section->canvas()->view());
        if (const QWidget *strip = section->beatStrip())
            skipped.push_back(strip);
    }
    // The board's toolbar shows what the key window's validation allows, not
    // rows; its Add Sequence and Add Label menus the types, as the writer
    // opens them from its buttons.
    if (BoardsSection *section = document.sections().boardsSection; section && section->toolbar()) {
        skipped.push_back(section->toolbar()->view());
        menuEntries(section->toolbar()->subMenuForSequenceTypes(), QStringLiteral("board Add Sequence"), lines);
        menuEntries(section->toolbar()->subMenuForBoardLabelTypes(), QStringLiteral("board Add Label"), lines);
    }
    // A list makes the cards of the rows it scrolls to: its rows are its lines.
    if (QWidget *main = document.mainWindowController()) {
        for (const CardListView *list : main->findChildren<CardListView *>())
            skipped.push_back(list);
    }
    if (BeatSection *beats = document.sections().beatSection)
        lines << QStringLiteral("beat tab %1").arg(beats->tabStrip() ? beats->tabStrip()->boardEntityType() : -1);
    // Texts in widget order, which a window built afresh need not share: sorted.
    const auto texts = [&lines](const QString &prefix, const QStringList &shown) {
        QStringList sorted = shown;
        sorted.sort();
        for (const QString &text : sorted)
            lines << prefix + text;
    };
    if (QWidget *main = document.mainWindowController())
        texts(QStringLiteral("main text "), shownTexts(main, skipped));
    for (int kind = 1; kind <= 9; ++kind) {
        FullViewWindow *open = document.sections().fullViews
                                   ? document.sections().fullViews->window(FullViewKind(kind))
                                   : nullptr;
        if (!open)
            continue;
        if (FullObjectViewController *objects = open->objectView()) {
            lines << QStringLiteral("full %1 shows %2").arg(kind).arg(objects->shownUUID());
            for (const FullViewSlider::Card &card : objects->sliderItems())
                lines << QStringLiteral("full %1 slider picture %2 %3").arg(kind).arg(card.uuid, sliderPicture(card));
            if (FullViewFrame *frame = objects->fullView(); frame && frame->tabStrip())
                lines << QStringLiteral("full %1 tab %2").arg(kind).arg(frame->tabStrip()->currentSectionSelected());
        }
        lines << QStringLiteral("full %1 title %2").arg(kind).arg(open->windowTitle());
        texts(QStringLiteral("full %1 text ").arg(kind), shownTexts(open, listsOf(open)));
        lines += listCards(QStringLiteral("full %1").arg(kind), open);
    }
    if (SceneFullView *scene = sceneView(document)) {
        lines << QStringLiteral("scene shows ") + scene->boundUUID();
        // The window's slider, in its order: each scene's heading and picture.
        if (const SceneFullViewWindow *open = document.sections().fullViews->sceneWindow()) {
            for (FullViewSliderItem *item : open->sliderItems()) {
                lines << QStringLiteral("scene slider %1 %2 picture %3")
                             .arg(item->uuid(), item->title(), pictureKey(item->picture()));
                if (item->hover().card())
                    lines << QStringLiteral("scene hover ") + item->uuid();
            }
        }
        if (scene->tabStrip())
            lines << QStringLiteral("scene tab %1").arg(scene->tabStrip()->currentSectionSelected());
        if (QWidget *open = scene->view() ? scene->view()->window() : nullptr) {
            lines << QStringLiteral("scene title ") + open->windowTitle();
            texts(QStringLiteral("scene text "), shownTexts(open, listsOf(open)));
            lines += listCards(QStringLiteral("scene"), open);
        }
    }
    if (QWidget *main = document.mainWindowController())
        lines += listCards(QStringLiteral("main"), main);
    return lines;
}

// The project file as it stands, copied by SQLite (whatever its journal
// holds) to copy.
inline bool copyProject(const QString &from, const QString &copy)
{
    QFile::remove(copy);
    sqlite3 *source = nullptr;
    sqlite3 *target = nullptr;
    bool copied = false;
    if (sqlite3_open_v2(from.toUtf8().constData(), &source, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK
        && sqlite3_open(copy.toUtf8().constData(), &target) == SQLITE_OK) {
        if (sqlite3_backup *backup = sqlite3_backup_init(target, "main", source, "main")) {
            copied = sqlite3_backup_step(backup, -1) == SQLITE_DONE;
            copied = sqlite3_backup_finish(backup) == SQLITE_OK && copied;
        }
    }
    sqlite3_close(source);
    sqlite3_close(target);
    return copied;
}

// The mouse comes to rest on a slider card of the scene window: its hover
// card shows.
inline void hover(QWidget *item)
{
    const QPointF at(5, 5);
    QEnterEvent enter(at, item->mapTo(item->window(), at), item->mapToGlobal(at));
    QApplication::sendEvent(item, &enter);
}

// Opens in fresh the views open in shown: each full view on the object it
// shows at the tab it shows, the scene view on its card.
inline void openTheSameViews(Document &shown, Document &fresh)
{
    FullViewWindows *views = shown.sections().fullViews;
    FullViewWindows *freshViews = fresh.sections().fullViews;
    if (!views || !freshViews)
        return;
    for (int kind = 1; kind <= 9; ++kind) {
        FullViewWindow *open = views->window(FullViewKind(kind));
        FullObjectViewController *objects = open ? open->objectView() : nullptr;
        if (!objects || !freshViews->open(FullViewKind(kind), objects->shownUUID()))
            continue;
        FullViewWindow *freshOpen = freshViews->window(FullViewKind(kind));
        FullObjectViewController *freshObjects = freshOpen ? freshOpen->objectView() : nullptr;
        if (freshObjects && objects->fullView() && freshObjects->fullView())
            clickTab(freshObjects->fullView()->tabStrip(),
                     objects->fullView()->tabStrip()->currentSectionSelected());
    }
    if (SceneFullView *scene = sceneView(shown)) {
        freshViews->open(FullViewKind::SceneCard, scene->boundUUID());
        if (SceneFullView *freshScene = sceneView(fresh); freshScene && scene->tabStrip())
            clickTab(freshScene->tabStrip(), scene->tabStrip()->currentSectionSelected());
        // The slider card the mouse rests on, the same.
        SceneFullViewWindow *freshWindow = freshViews->sceneWindow();
        for (FullViewSliderItem *item : views->sceneWindow()->sliderItems()) {
            for (FullViewSliderItem *freshItem : freshWindow ? freshWindow->sliderItems()
                                                             : std::vector<FullViewSliderItem *>()) {
                if (item->hover().card() && freshItem->uuid() == item->uuid())
                    hover(freshItem);
            }
        }
    }
    QApplication::processEvents();
}

// Makes the document's window the active one and its document the key one,
// as a click in it does.
inline void makeKey(Document &document)
{
    if (MainWindowController *window = document.mainWindowController()) {
        window->activateWindow();
        // A window manager may keep the focus elsewhere: the key document is set below all the same.
        [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(window, 1000);
    }
    document.windowBecameKey();
}

// Which of the windows is the active one: "main", "episode", "full K" (a full
// view of kind K), "scene" or "other". The Story menu shows what the active
// window offers.
inline QString activeWindow(Document &document, Document *episode)
{
    const QWidget *active = QApplication::activeWindow();
    if (active && active == document.mainWindowController())
        return QStringLiteral("main");
    if (active && episode && active == episode->mainWindowController())
        return QStringLiteral("episode");
    if (FullViewWindows *views = document.sections().fullViews) {
        for (int kind = 1; kind <= 9; ++kind) {
            if (active && active == views->window(FullViewKind(kind)))
                return QStringLiteral("full %1").arg(kind);
        }
        if (active && active == views->sceneWindow())
            return QStringLiteral("scene");
    }
    return QStringLiteral("other");
}

// Makes the window activeWindow() named the active one, as a click in it does.
inline void activate(Document &document, Document *episode, const QString &name)
{
    QWidget *window = nullptr;
    if (name == QLatin1String("episode") && episode) {
        makeKey(*episode);
        return;
    }
    if (FullViewWindows *views = document.sections().fullViews) {
        if (name.startsWith(QLatin1String("full ")))
            window = views->window(FullViewKind(name.mid(5).toInt()));
        else if (name == QLatin1String("scene"))
            window = views->sceneWindow();
    }
    if (!window)
        return;
    window->activateWindow();
    [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(window, 1000);
    QApplication::processEvents();
}

// The exact snapshot of a project window and the episode window it opened
// (none: nullptr), with the Story menu of the key one of them.
inline QStringList everyWindow(Document &document, Document *episode)
{
    QStringList lines = exact(document);
    if (episode) {
        for (const QString &line : exact(*episode))
            lines << QStringLiteral("episode ") + line;
    }
    const Document *key = document.controller().keyDocument();
    lines << QStringLiteral("key %1").arg(key == &document  ? QStringLiteral("project")
                                          : key == episode ? QStringLiteral("episode")
                                                           : QStringLiteral("other"));
    lines += storyMenus();
    return lines;
}

// The texts of the cards the beat section's list has made, by row: a list
// makes the cards of the rows it scrolls to, so only the rows made in both
// of two windows compare.
inline QMap<QString, QString> beatCards(Document &document)
{
    QMap<QString, QString> cards;
    CardListView *list = document.sections().beatSection ? document.sections().beatSection->list() : nullptr;
    if (!list || !list->model())
        return cards;
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        CardRowWidget *shown = list->rowWidget(row);
        if (!shown || !shown->widget())
            continue;
        const CardListRow &listed = list->model()->row(row);
        QStringList texts;
        for (const QVariant &painted : shown->widget()->property("paintedTexts").toList())
            texts << painted.toMap().value(QStringLiteral("text")).toString();
        cards.insert(listed.recordClass + u':' + listed.uuid,
                     (texts + shownTexts(shown->widget())).join(u'|') + u' ' + cardColours(shown->widget()));
    }
    return cards;
}

// What every window shows when the project is opened afresh: the file as it
// stands copied and opened in a new project object, the same views and
// episode window opened in it as in shown, its snapshot taken and the copy
// closed again; shown (the project window, not its episode's) is the key
// window once more.
inline QStringList afresh(DocumentFixture &fixture, const QString &file, Document &shown,
                          Document *episode, QMap<QString, QString> *cards = nullptr)
{
    const QString active = activeWindow(shown, episode);
    static int copies = 0;
    const QString copy = fixture.path(QStringLiteral("afresh-%1.qmkiv").arg(++copies));
    if (!copyProject(file, copy))
        return {QStringLiteral("the file could not be copied")};
    // Windows opened only to be read: their please-wait panels settle at
    // once (the writer's windows, made before, slide as ever).
    struct SettledPanels {
        SettledPanels() { PleaseWaitPanel::settleAtOnce(true); }
        ~SettledPanels() { PleaseWaitPanel::settleAtOnce(false); }
    } settled;
    Document *fresh = fixture.open(copy);
    if (!fresh)
        return {QStringLiteral("the copy did not open")};
    fresh->windowBecameKey();
    openTheSameViews(shown, *fresh);
    std::unique_ptr<BeatSheetStylesWindow> freshStyles = openTheSameWindows(fixture, shown, *fresh);
    Document *freshEpisode = nullptr;
    if (episode && episode->thisStory()) {
        freshEpisode = fresh->episodes().open(episode->thisStory()->uuid());
        if (freshEpisode)
            openTheSameViews(*episode, *freshEpisode);
    }
    fixture.settle();       // the episode window laid out behind its panel
    makeKey(*fresh);
    activate(*fresh, freshEpisode, active);
    QStringList lines = everyWindow(*fresh, freshEpisode);
    if (cards)
        *cards = beatCards(*fresh);
    freshStyles.reset();
    if (fresh->mainWindowController())
        fresh->mainWindowController()->closeCurrentProject();
    fixture.settle();
    QFile::remove(copy);
    makeKey(shown);
    QApplication::processEvents();
    return lines;
}

// Every open window, the project window's lists, cards and board among them,
// shows what the same windows show on the file opened afresh: what an
// editor's Done or any other step wrote reached each of them. The project
// window is made the key one first, as afresh leaves it, with its toolbar
// laid out; the window that was active is active again after.
inline void expectEveryWindowShowsTheFile(DocumentFixture &fixture, const QString &file,
                                          Document &document, const std::string &step = {})
{
    const QPointer<QWidget> active = QApplication::activeWindow();
    fixture.settle();
    makeKey(document);
    if (MainWindowController *main = document.mainWindowController()) {
        spinUntil([main] {
            const QList<QAction *> items = main->tbMainToolbar()->actions();
            QWidget *first = items.isEmpty() ? nullptr : main->tbMainToolbar()->widgetForAction(items.first());
            return first && first->isVisible();
        }, 2000);
    }
    const QStringList shown = everyWindow(document, nullptr);
    const QMap<QString, QString> cards = beatCards(document);
    QMap<QString, QString> freshCards;
    EXPECT_EQ(difference(shown, afresh(fixture, file, document, nullptr, &freshCards)), "") << step;
    for (auto card = cards.begin(); card != cards.end(); ++card) {
        if (freshCards.contains(card.key())) {
            EXPECT_EQ(card.value().toStdString(), freshCards.value(card.key()).toStdString())
                << step << ": " << card.key().toStdString();
        }
    }
    if (active && active != document.mainWindowController()) {
        active->activateWindow();
        [[maybe_unused]] const bool again = QTest::qWaitForWindowActive(active, 1000);
    }
}

} // namespace ViewSnapshots
