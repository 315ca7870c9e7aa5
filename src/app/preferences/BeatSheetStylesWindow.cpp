/*
 * Edits beat-sheet styles in a dialog: one style is shown at a time, with a list of beats and a
 * board list of acts and board beats. A Store hides whether the styles live in the master file or
 * in a project; the window talks to it by index into the list last read. Showing a style builds
 * two list models, and rebuildRows turns their rows into widgets. Saving passes the widgets' texts
 * through BeatSheetStyleChecks, writes them in one step and reads everything back. Since each
 * reread may reorder the styles, code that must stay on a style carries its UUID across, not its
 * index.
 */
#include "BeatSheetStylesWindow.h"

#include "app/preferences/BeatStyleActViewController.h"
#include "app/preferences/BeatStyleBeatBoardViewController.h"
#include "app/preferences/BeatStyleBeatViewController.h"
#include "app/preferences/BeatStyleRecords.h"
#include "app/preferences/PreferenceListWindow.h"
#include "controls/DragPayload.h"
#include "controls/ThemeAppliers.h"
#include "core/Database.h"
#include "platform/LogSink.h"
#include "platform/StringTable.h"
#include "session/ProjectSession.h"
#include "session/UndoableEdit.h"
#include "viewmodels/beats/BeatSheetStylesFollower.h"
#include "viewmodels/cardlists/StyleListModel.h"

#include <QApplication>
#include <QDrag>
#include <QHBoxLayout>
#include <QMimeData>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The page count given to a new style. Its first beat ends on page 1, so the checks refuse a save
// until the last beat ends on page 110 or the count is changed.
constexpr qint64 kNewStylePages = 110;

// The kinds that can stand before the first colon of a dragged row's text. The trash compares them
// exactly, and trashReceived tells beats from board rows by the ending of the kind, so a new kind
// has to fit that test as well.
const QStringList kRowKinds{QStringLiteral("MasterBeatSheetSection"),
                            QStringLiteral("MasterBeatBoardSection"),
                            QStringLiteral("BeatSheetSection"),
                            QStringLiteral("BeatBoardSection"), QStringLiteral("MasterAct"),
                            QStringLiteral("Act")};

// The object name is a fixed identifier, apart from the localized text on the button, so looking a
// button up does not depend on the language.
QPushButton *button(const QString &key, const char *name, QWidget *parent)
{
    auto *made = new QPushButton(localizedString(key), parent);
    made->setObjectName(QString::fromLatin1(name));
    return made;
}

// A scrolling panel whose rows are laid out top to bottom.
QVBoxLayout *panel(QWidget *parent, QLayout *into, const char *name)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setObjectName(QString::fromLatin1(name));
    scroll->setWidgetResizable(true);
    auto *rows = new QWidget(scroll);
    auto *layout = new QVBoxLayout(rows);
    layout->setContentsMargins(2, 2, 2, 2);
    // The stretch stays the last item and pushes the rows to the top. rebuildRows inserts in front
    // of it, at count() - 1; a row appended after it would sit at the bottom of the panel.
    layout->addStretch();
    scroll->setWidget(rows);
    into->addWidget(scroll);
    // Callers get the inner layout, not the scroll area: its parentWidget() is the widget that the
    // rows are created in.
    return layout;
}

// The save reads page fields with the same function as the checks, so the number checked is the
// number written: "12 pp" is checked and stored as 12.
qint64 pages(const QLineEdit *field)
{
    return BeatSheetStyleChecks::integerValue(field->text());
}

} // namespace

// The styles of the scope and the writes of the editor.
class BeatSheetStylesWindow::Store
{
public:
    // The window holds the store through this base class, so the destructor must be virtual for
    // the derived store's lists to be released.
    virtual ~Store() = default;
    // Reads the live styles, sorted by title; false when they could not be read.
    virtual bool readStyles() = 0;
    // Indexes run from 0 to count() - 1 over the styles of the last readStyles, and the accessors
    // do not check them. Reading again can shift them, for instance when a changed title sorts
    // elsewhere.
    virtual int count() const = 0;
    virtual QString uuidAt(int index) const = 0;
    virtual QString titleAt(int index) const = 0;
    virtual qint64 pageCountAt(int index) const = 0;
    virtual bool lockedAt(int index) const = 0;
    // The project's tables the styles and their rows are read from; none for
    // the master file's, whose writes are no steps of a project.
    virtual std::vector<int> followedTables() const = 0;
    // Writes a new style with its first beat and board beat: its UUID, or the
    // empty text with the message key of the failure.
    virtual QString addStyle(QString &failureKey) = 0;
    // Writes the style at index with the rows' values in one step; false with
    // nothing written.
    virtual bool write(int index, const QString &title, qint64 pageCount,
                       const std::vector<BeatStyleBeatViewController *> &beats,
                       const std::vector<BeatStyleRowViewController *> &board) = 0;
    // The row of a list row of the style at index, parented to parent.
    virtual BeatStyleRowViewController *makeRow(int index, const StyleListModel::Row &row,
                                                QWidget *parent) = 0;
};

namespace {

// One implementation for both homes of the styles. BeatStyleRecords supplies the record types and
// the setters whose names differ, and if constexpr picks the few steps that exist on one side
// only, so the branch not taken need not compile for the other side's records.
template <bool Master>
class StyleStore final : public BeatSheetStylesWindow::Store
{
    using Records = BeatStyleRecords<Master>;
    using Style = typename Records::Style;
    using Beat = typename Records::Beat;
    using ActRecord = typename Records::ActRecord;
    using BoardBeat = typename Records::BoardBeat;

public:
    // The scope must match the template argument: owner() dereferences the master for true and the
    // session for false, without a check. The window's constructor makes that choice.
    explicit StyleStore(const PreferenceListScope &scope) : m_scope(scope) {}

    bool readStyles() override
    {
        // The previous list is let go before the new one is read, so references handed out by
        // style() must not be held across this call.
        m_styles.release();
        const bool read = records<Style>(owner()).retainAll(m_styles);
        // Sorting happens even after a failed read, so whatever was read still has the order that
        // the selector shows.
        MasterOrdering::sortByTitle(m_styles);
        return read;
    }

    int count() const override { return int(m_styles.size()); }
    QString uuidAt(int index) const override { return style(index).uuid(); }
    QString titleAt(int index) const override { return style(index).title(); }
    qint64 pageCountAt(int index) const override { return style(index).defaultPageCount(); }
    bool lockedAt(int index) const override { return style(index).lockedFlag() == 1; }
    std::vector<int> followedTables() const override
    {
        if constexpr (Master)
            return {};
        else
            return {Style::kTableNumber, Beat::kTableNumber, BoardBeat::kTableNumber,
                    ActRecord::kTableNumber};
    }

    QString addStyle(QString &failureKey) override
    {
        RecordList<ActRecord> acts;
        // A board beat has to belong to an act, so without one nothing is written and the caller
        // gets a key to show.
        if (!Records::retainActs(owner(), acts) || acts.empty()) {
            failureKey = QStringLiteral("STYLENOACTS");
            return {};
        }
        // The master file's second act (the first after the teaser of the
        // default acts), else its only one; a project's first act.
        const std::size_t act = Master && acts.size() > 1 ? 1 : 0;
        const QString actUUID = acts[act]->uuid();
        // The records live outside the write step because the new style's UUID is returned after
        // the step has ended.
        Style style;
        Beat beat;
        BoardBeat boardBeat;
        const bool written = inOneStep("ADDBEATSHEETSTYLE", [&](ChangeContext &context) {
            style.setTitle(localizedString(QStringLiteral("NEWBEATSHEETSTYLE")));
            style.setDefaultPageCount(kNewStylePages);
            if constexpr (!Master)
                style.setStoryUUID(owner().storyUUID());
            // The style goes in first: the beat and the board beat both store its UUID. In the
            // same way the beat precedes the board beat, which names it as its start. Each failed
            // insert leaves the step at once, so it is never committed.
            if (!style.insertIntoDatabase(owner(), true, context))
                return false;
            Records::setStyleOf(beat, style.uuid());
            // Beat and board beat both cover page 1 to 1 and come first in their lists, which
            // gives the new style one beat that is already started by a board beat.
            beat.setStartingPageNumber(1);
            beat.setEndingPageNumber(1);
            beat.setSortOrder(1);
            if (!beat.insertIntoDatabase(owner(), true, context))
                return false;
            Records::setStyleOf(boardBeat, style.uuid());
            Records::setActOf(boardBeat, actUUID);
            Records::setStartOf(boardBeat, beat.uuid());
            boardBeat.setStartingPageNumber(1);
            boardBeat.setEndingPageNumber(1);
            boardBeat.setSortOrder(1);
            return boardBeat.insertIntoDatabase(owner(), true, context);
        });
        // Callers take an empty UUID as failure, so the key is set on each path that returns one.
        if (!written) {
            failureKey = QStringLiteral("STYLESAVEFAILED");
            return {};
        }
        return style.uuid();
    }

    // Copies the widgets' current texts into the cached records and stores them all in one step.
    // It does no checking of its own; save() runs firstFailure beforehand. The records are changed
    // before the outcome is known, which is why the failure path below loads them again.
    bool write(int index, const QString &title, qint64 pageCount,
               const std::vector<BeatStyleBeatViewController *> &beats,
               const std::vector<BeatStyleRowViewController *> &board) override
    {
        Style &shown = style(index);
        const QString styleUUID = shown.uuid();
        std::vector<std::shared_ptr<BaseDatabaseObject>> written;
        // Saves a row that exists already and inserts one that was added in the editor; both end
        // up in the written list.
        const auto store = [&](const BeatStyleRowViewController &row,
                               const std::shared_ptr<BaseDatabaseObject> &record,
                               ChangeContext &context) {
            // Noted before the attempt, so that the record whose write fails is loaded again along
            // with the earlier ones.
            written.push_back(record);
            // A row added in the editor carries the UUID it is inserted under.
            return row.isSaved() ? record->save(context)
                                 : record->insertIntoDatabase(owner(), false, context);
        };
        const bool ok = inOneStep("CHANGEBEATSHEETSTYLE", [&](ChangeContext &context) {
            shown.setTitle(title);
            shown.setDefaultPageCount(pageCount);
            if (!shown.save(context))
                return false;
            // Counts from 1 in list order: three beats get the sort orders 1, 2 and 3, whatever
            // they had before.
            qint64 position = 0;
            for (BeatStyleBeatViewController *row : beats) {
                // The cast is unchecked and relies on makeRow having given a beat row a record of
                // this store's own Beat type.
                auto beat = std::static_pointer_cast<Beat>(row->record());
                Records::setStyleOf(*beat, styleUUID);
                beat->setTitle(row->txtBeat()->text());
                beat->setUserDescription(row->txtReminders()->text());
                beat->setStartingPageNumber(pages(row->txtStartsOnPage()));
                beat->setEndingPageNumber(pages(row->txtEndsOnPage()));
                ++position;
                // A project's beats are numbered in list order; the master
                // file's keep their sort orders.
                if constexpr (!Master)
                    beat->setSortOrder(position);
                if (!store(*row, beat, context))
                    return false;
            }
            // Board beats have a numbering of their own that runs on across the acts: act, beat,
            // beat, act, beat gives the sort orders 1, 2 and 3.
            qint64 count = 0;
            for (BeatStyleRowViewController *row : board) {
                // Act rows have no title or page fields to store here and do not advance the
                // count. The check also guards the cast to a board beat row below.
                if (row->kind() != StyleListModel::RowKind::BoardBeat)
                    continue;
                auto *boardRow = static_cast<BeatStyleBeatBoardViewController *>(row);
                auto boardBeat = std::static_pointer_cast<BoardBeat>(row->record());
                Records::setStyleOf(*boardBeat, styleUUID);
                boardBeat->setTitle(boardRow->txtBeat()->text());
                boardBeat->setSortOrder(++count);
                boardBeat->setStartingPageNumber(pages(boardRow->txtStartsOnPage()));
                boardBeat->setEndingPageNumber(pages(boardRow->txtEndsOnPage()));
                // Stores the link that the selector shows now, the same value that the checks
                // compared with the beats' UUIDs.
                Records::setStartOf(*boardBeat, boardRow->linkedToMasterBeatUUID());
                if (!store(*row, boardBeat, context))
                    return false;
            }
            return true;
        });
        if (ok)
            return true;
        // The cached records take back what the file kept.
        shown.loadForUUID(owner(), styleUUID);
        for (const std::shared_ptr<BaseDatabaseObject> &record : written)
            record->loadForUUID(owner(), record->uuid());
        return false;
    }

    // Picks the controller for the row's kind and hands it the record through the setter for the
    // master file or the project. Only an act row needs the style itself, so index matters for
    // that kind alone.
    BeatStyleRowViewController *makeRow(int index, const StyleListModel::Row &row,
                                        QWidget *parent) override
    {
        switch (row.kind) {
        case StyleListModel::RowKind::Beat: {
            auto *made = new BeatStyleBeatViewController(owner(), false, parent);
            auto beat = std::static_pointer_cast<Beat>(row.record);
            if constexpr (Master)
                made->setMasterBeatSheetSection(beat);
            else
                made->setBeatSheetSection(beat);
            return made;
        }
        case StyleListModel::RowKind::Act: {
            auto *made = new BeatStyleActViewController(owner(), m_styles[std::size_t(index)],
                                                        false, parent);
            auto act = std::static_pointer_cast<ActRecord>(row.record);
            if constexpr (Master)
                made->setMasterAct(act);
            else
                made->setAct(act);
            return made;
        }
        case StyleListModel::RowKind::BoardBeat: {
            auto *made = new BeatStyleBeatBoardViewController(owner(), false, parent);
            auto boardBeat = std::static_pointer_cast<BoardBeat>(row.record);
            if constexpr (Master)
                made->setMasterBeatBoardSection(boardBeat);
            else
                made->setBeatBoardSection(boardBeat);
            return made;
        }
        }
        // Each kind handled above returns its own row. The caller uses the result without a null
        // check, so a new kind needs a case here before a list may hold it.
        return nullptr;
    }

private:
    typename Records::Owner &owner() const
    {
        if constexpr (Master)
            return *m_scope.master;
        else
            return m_scope.session->project();
    }

    // Hands out a non-const reference from a const method: the list holds pointers, and write()
    // changes the record behind one of them.
    Style &style(int index) const { return *m_styles[std::size_t(index)]; }

    // The writes of one user action, whole or not at all: in the master file
    // one transaction, in a project one undo step.
    template <class Write>
    bool inOneStep(const char *titleKey, Write write)
    {
        // The master file has no undo, so the title key goes unused here and the writes get an
        // empty context.
        if constexpr (Master) {
            Transaction transaction(m_scope.master->database());
            ChangeContext none;
            // The tests run from left to right: nothing is written unless the transaction began,
            // and nothing is committed unless each write succeeded. A failure of any of the three
            // ends in the rollback.
            if (transaction.isActive() && write(none) && transaction.commit())
                return true;
            transaction.rollback();
            return false;
        } else {
            UndoableEdit edit(*m_scope.session, localizedString(QString::fromLatin1(titleKey)));
            // Same order as for the master file: the writes run only in an active edit, and the
            // commit only after they succeeded. Otherwise the edit goes out of scope uncommitted.
            return edit.isActive() && write(edit.context()) && edit.commit();
        }
    }

    PreferenceListScope m_scope;
    RecordList<Style> m_styles;
};

} // namespace

// Builds the controls, then attaches the follower, then loads the styles. Loading comes last
// because showing a style fills the fields, the selector and both row panels, which must exist by
// then.
BeatSheetStylesWindow::BeatSheetStylesWindow(const PreferenceListScope &scope,
                                             const QString &heading, Story *thisStory,
                                             QWidget *parent)
    : QDialog(parent), m_scope(scope), m_alert(PreferenceAlerts::modalOver(this))
{
    // This choice fixes the record types for the window's whole life; past it the code deals with
    // the Store interface and asks for the scope only where texts and lists need it.
    if (scope.isMaster())
        m_store = std::make_unique<StyleStore<true>>(scope);
    else
        m_store = std::make_unique<StyleStore<false>>(scope);
    setObjectName(QStringLiteral("beatSheetStylesWindowController"));
    setWindowTitle(localizedString(scope.isMaster() ? QStringLiteral("MANAGEGLOBALPREFERENCES")
                                                    : QStringLiteral("MANAGEPROJECTPREFERENCES")));
    setWindowModality(Qt::ApplicationModal);
    resize(720, 640);
    auto *layout = new QVBoxLayout(this);
    auto *lblHeading = new QLabel(heading, this);
    lblHeading->setObjectName(QStringLiteral("lblHeading"));
    lblHeading->setAlignment(Qt::AlignHCenter);
    layout->addWidget(lblHeading);

    auto *top = new QHBoxLayout;
    m_cmbStyles = new ZYLComboBox(this);
    m_cmbStyles->setObjectName(QStringLiteral("cmbStyles"));
    // The window is the selector's delegate: a choice arrives in zylComboBoxSelectedItemAtIndex,
    // which shows that style.
    m_cmbStyles->setDelegate(this);
    m_cmbStyles->thisStory = thisStory;
    m_cmbStyles->numberOfItemsToShow = 5;
    m_cmbStyles->setCanAddNewItems(false);
    m_cmbStyles->setMinimumSize(240, 20);
    m_cmbStyles->configure();
    m_cmdAdd = button(QStringLiteral("ADDTHEMEBUTTON"), "cmdAdd", this);
    connect(m_cmdAdd, &QPushButton::clicked, this, [this] { addStyle(); });
    top->addWidget(m_cmbStyles, 1);
    top->addWidget(m_cmdAdd);
    layout->addLayout(top);

    auto *style = new QHBoxLayout;
    m_txtTitle = new QLineEdit(this);
    m_txtTitle->setObjectName(QStringLiteral("txtTitle"));
    m_txtPageCount = new QLineEdit(this);
    m_txtPageCount->setObjectName(QStringLiteral("txtPageCount"));
    m_txtPageCount->setMaximumWidth(60);
    m_imgTrash = PreferenceListWindow::makeTrash(this, this);
    style->addWidget(m_txtTitle, 1);
    style->addWidget(m_txtPageCount);
    style->addWidget(m_imgTrash);
    layout->addLayout(style);

    m_beatList = panel(this, layout, "vBeatSheet");
    auto *beatButtons = new QHBoxLayout;
    m_cmdAddBeat = button(QStringLiteral("ADDITEM"), "cmdAddBeat", this);
    connect(m_cmdAddBeat, &QPushButton::clicked, this, [this] { addBeat(); });
    beatButtons->addWidget(m_cmdAddBeat);
    beatButtons->addStretch();
    layout->addLayout(beatButtons);

    m_boardList = panel(this, layout, "vBoard");
    auto *boardButtons = new QHBoxLayout;
    m_cmdAddAct = button(QStringLiteral("ADDITEM"), "cmdAddAct", this);
    m_cmdAddBoardBeat = button(QStringLiteral("ADDITEM"), "cmdAddBoardBeat", this);
    connect(m_cmdAddAct, &QPushButton::clicked, this, [this] { addAct(); });
    connect(m_cmdAddBoardBeat, &QPushButton::clicked, this, [this] { addBoardBeat(); });
    boardButtons->addWidget(m_cmdAddAct);
    boardButtons->addWidget(m_cmdAddBoardBeat);
    boardButtons->addStretch();
    m_cmdCancel = button(QStringLiteral("CANCEL"), "cmdCancel", this);
    m_cmdSave = button(QStringLiteral("SAVE"), "cmdSave", this);
    connect(m_cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_cmdSave, &QPushButton::clicked, this, [this] { save(); });
    boardButtons->addWidget(m_cmdCancel);
    boardButtons->addWidget(m_cmdSave);
    layout->addLayout(boardButtons);
    ThemeAppliers::setThemeColorsForCustomView(this, 2);
    const std::vector<int> followed = m_store->followedTables();
    // The master store names no tables, so a window on the master file gets no follower and reads
    // again only after its own actions.
    if (m_scope.session && !followed.empty()) {
        // A style or its rows written anywhere (this window, another, an undo
        // or redo, a partner's batch): the styles are read again, on the
        // style shown if it is left.
        auto *follower = new BeatSheetStylesFollower(
            *m_scope.session, followed, [this](const QString &key) { return shows(key); }, this);
        connect(follower, &BeatSheetStylesFollower::stylesChanged, this, [this] {
            // The UUID is taken first because refreshStyles resets the shown index and goes to the
            // first style. If the style is gone, the lookup finds nothing and the first one stays.
            const QString shown = shownStyleUUID();
            refreshStyles();
            showStyleWithUUID(shown);
        });
    }
    refreshStyles();
}

// Defined here, where Store is a complete type, since destroying the owning pointer has to delete
// it.
BeatSheetStylesWindow::~BeatSheetStylesWindow() = default;

// Reads the styles again and shows the first. A caller that wants another one calls
// showStyleWithUUID afterwards.
void BeatSheetStylesWindow::refreshStyles()
{
    m_cmbStyles->clearItems();
    // The old index means nothing in the new list. With no styles left it stays at -1, and save
    // and the trash then do nothing.
    m_shown = -1;
    // A failed read is only logged; the selector is then filled with what the store holds.
    if (!m_store->readStyles())
        logLine("Error: %s", "the beat-sheet styles could not be read");
    QStringList titles;
    for (int i = 0; i < m_store->count(); ++i)
        titles << m_store->titleAt(i);
    m_cmbStyles->setItems(titles);
    if (m_store->count() > 0)
        showStyle(0);
}

int BeatSheetStylesWindow::styleCount() const
{
    return m_store->count();
}

// An index out of range gives an empty text, so shownStyleUUID can pass the -1 of "no style shown"
// without a test.
QString BeatSheetStylesWindow::styleUUIDAt(int index) const
{
    return index >= 0 && index < m_store->count() ? m_store->uuidAt(index) : QString();
}

QString BeatSheetStylesWindow::shownStyleUUID() const
{
    return styleUUIDAt(m_shown);
}

// True for the UUID of any listed style and of any row in the two lists of the style shown. Rows
// of the other styles are not looked at.
bool BeatSheetStylesWindow::shows(const QString &key) const
{
    for (int i = 0; i < m_store->count(); ++i) {
        if (m_store->uuidAt(i) == key)
            return true;
    }
    for (const StyleListModel *list : {m_beats.get(), m_board.get()}) {
        // Either list is null until a first style has been shown, hence the test inside the loop
        // condition.
        for (int i = 0; list && i < list->rowCount(); ++i) {
            if (list->uuidAt(i) == key)
                return true;
        }
    }
    return false;
}

// Returns false and leaves the display as it is when no style has the UUID, so callers can use it
// after a refresh without checking first.
bool BeatSheetStylesWindow::showStyleWithUUID(const QString &uuid)
{
    for (int i = 0; i < m_store->count(); ++i) {
        if (m_store->uuidAt(i) == uuid) {
            showStyle(i);
            return true;
        }
    }
    return false;
}

void BeatSheetStylesWindow::zylComboBoxSelectedItemAtIndex(ZYLComboBox *, int index)
{
    showStyle(index);
}

void BeatSheetStylesWindow::showStyle(int index)
{
    // The index can come straight from the selector, and the store's accessors do not check it.
    if (index < 0 || index >= m_store->count())
        return;
    // Set before the rows are rebuilt, since rebuildRows refuses to build without a shown style
    // and passes this index to makeRow.
    m_shown = index;
    m_cmbStyles->setSelectedIndex(index);
    m_txtTitle->setText(m_store->titleAt(index));
    m_txtPageCount->setText(QString::number(m_store->pageCountAt(index)));
    const QString uuid = m_store->uuidAt(index);
    // New models drop the lists of the style shown before. Both are made before rebuildRows, which
    // reads the two together.
    m_beats = std::make_unique<StyleListModel>(m_scope, StyleListModel::List::Beats, uuid);
    m_board = std::make_unique<StyleListModel>(m_scope, StyleListModel::List::ActsAndBoardBeats,
                                               uuid);
    rebuildRows();
    setEnabled(!m_store->lockedAt(index));
}

// Replaces QWidget's function of the same name for calls on this class: only the editing controls
// change. The style selector and the add button are left out, so a user can move on from a locked
// style.
void BeatSheetStylesWindow::setEnabled(bool enabled)
{
    for (QWidget *control : std::initializer_list<QWidget *>{m_txtTitle, m_txtPageCount, m_cmdAddBeat,
                                                             m_cmdAddAct, m_cmdAddBoardBeat,
                                                             m_cmdCancel, m_cmdSave})
        control->setEnabled(enabled);
    m_imgTrash->setHidden(!enabled);
}

// Throws away the row widgets and builds one for each row of the two models. The vectors end up in
// model order, and the drag code relies on that when it turns a widget's position into a model
// row.
void BeatSheetStylesWindow::rebuildRows()
{
    // The rows go with the event loop; hidden now, so that the new rows show alone.
    const auto retire = [](BeatStyleRowViewController *row) {
        row->view()->hide();
        row->view()->deleteLater();
    };
    std::for_each(m_beatRows.begin(), m_beatRows.end(), retire);
    std::for_each(m_boardRows.begin(), m_boardRows.end(), retire);
    // The pointers are dropped at once, because the controllers must not be reached through these
    // vectors once their views are due for deletion.
    m_beatRows.clear();
    m_boardRows.clear();
    // The control noted by a failed save may be a field of a row that is going away.
    m_failedControl = nullptr;
    if (!m_beats || !m_board || m_shown < 0)
        return;
    const auto made = [this](const StyleListModel::Row &row, QVBoxLayout *list) {
        BeatStyleRowViewController *controller = m_store->makeRow(m_shown, row, list->parentWidget());
        controller->setCanMove(row.canMove);
        controller->setSaved(row.saved);
        // The filter on each row's view is what lets eventFilter see presses and moves and start a
        // drag.
        controller->view()->installEventFilter(this);
        // Inserted before the trailing stretch: with two rows present count() is 3, so the next
        // row goes in at 2.
        list->insertWidget(list->count() - 1, controller->view());
        return controller;
    };
    // The beats model holds beats only, which is what makes this downcast valid. Board rows mix
    // two kinds and are kept under their base type.
    for (int i = 0; i < m_beats->rowCount(); ++i)
        m_beatRows.push_back(
            static_cast<BeatStyleBeatViewController *>(made(m_beats->row(i), m_beatList)));
    for (int i = 0; i < m_board->rowCount(); ++i)
        m_boardRows.push_back(made(m_board->row(i), m_boardList));
}

// Null when the index is past the end or the row is a board beat, so callers can use the result
// itself as the test of the kind. The cast is valid only after that test.
BeatStyleActViewController *BeatSheetStylesWindow::actRow(std::size_t index) const
{
    if (index >= m_boardRows.size() || m_boardRows[index]->kind() != StyleListModel::RowKind::Act)
        return nullptr;
    return static_cast<BeatStyleActViewController *>(m_boardRows[index]);
}

BeatStyleBeatBoardViewController *BeatSheetStylesWindow::boardBeatRow(std::size_t index) const
{
    if (index >= m_boardRows.size()
        || m_boardRows[index]->kind() != StyleListModel::RowKind::BoardBeat)
        return nullptr;
    return static_cast<BeatStyleBeatBoardViewController *>(m_boardRows[index]);
}

// Collects what the fields show now, not what the records hold, because edits reach the records
// only in the store's write.
BeatSheetStyleChecks::Style BeatSheetStylesWindow::rowValues() const
{
    BeatSheetStyleChecks::Style style;
    style.pageCount = m_txtPageCount->text();
    for (const BeatStyleBeatViewController *row : m_beatRows)
        // A beat not written yet can be named by no selector.
        style.beats.push_back({row->isSaved() ? row->record()->uuid() : QString(),
                               row->txtBeat()->text(), row->txtStartsOnPage()->text(),
                               row->txtEndsOnPage()->text()});
    for (std::size_t i = 0; i < m_boardRows.size(); ++i) {
        BeatSheetStyleChecks::BoardRow values;
        // The act's text and the board beat's fields fill different members; the checks look at
        // isAct to know which of them count.
        if (const BeatStyleActViewController *act = actRow(i)) {
            values.isAct = true;
            values.actTitle = act->shownActTitle();
        } else if (const BeatStyleBeatBoardViewController *boardBeat = boardBeatRow(i)) {
            values.title = boardBeat->txtBeat()->text();
            values.startingPage = boardBeat->txtStartsOnPage()->text();
            values.endingPage = boardBeat->txtEndsOnPage()->text();
            values.startBeatUUID = boardBeat->linkedToMasterBeatUUID();
        }
        // One entry is pushed for each board row, so the row number in a failure can be used as an
        // index into m_boardRows.
        style.board.push_back(values);
    }
    return style;
}

void BeatSheetStylesWindow::message(const QString &text)
{
    // Without an alert function the text is dropped quietly. The single button leaves nothing to
    // decide, so the answer is ignored.
    if (m_alert)
        m_alert(QStringLiteral("messageOnly"), localizedString(QStringLiteral("BEATSHEETSTYLE")), text,
                {localizedString(QStringLiteral("OK"))}, [](int) {});
}

QString BeatSheetStylesWindow::addStyle()
{
    QString failureKey;
    const QString uuid = m_store->addStyle(failureKey);
    if (uuid.isEmpty()) {
        message(localizedString(failureKey));
        return {};
    }
    // The new style takes its place by title, so it is found again by UUID instead of being
    // assumed last.
    refreshStyles();
    showStyleWithUUID(uuid);
    return uuid;
}

// Adds to the model only; nothing reaches the store before save(). Rows are rebuilt only if the
// model really added one.
void BeatSheetStylesWindow::addBeat()
{
    if (m_beats && m_beats->addBeat() == StyleListModel::AddResult::Added)
        rebuildRows();
}

void BeatSheetStylesWindow::addAct()
{
    if (m_board && m_board->addAct() == StyleListModel::AddResult::Added)
        rebuildRows();
}

void BeatSheetStylesWindow::addBoardBeat()
{
    // The board model does not exist before a style has been shown.
    if (!m_board)
        return;
    const StyleListModel::AddResult added = m_board->addBoardBeat();
    // A board beat belongs to an act, so with none in the list the user is told why; other
    // refusals pass without a message.
    if (added == StyleListModel::AddResult::NoAct)
        message(localizedString(QStringLiteral("STYLEMUSTHAVEANACT")));
    else if (added == StyleListModel::AddResult::Added)
        rebuildRows();
}

// The field that gets the focus when a check fails on this row: the title for beats and board
// beats, the act's selector or text field for acts.
QWidget *BeatSheetStylesWindow::firstField(const BeatStyleRowViewController &row) const
{
    switch (row.kind()) {
    case StyleListModel::RowKind::Beat:
        return static_cast<const BeatStyleBeatViewController &>(row).txtBeat();
    case StyleListModel::RowKind::BoardBeat:
        return static_cast<const BeatStyleBeatBoardViewController &>(row).txtBeat();
    case StyleListModel::RowKind::Act:
        break;
    }
    const auto &act = static_cast<const BeatStyleActViewController &>(row);
    // An act row without a selector offers its text field instead. The cast gives both branches of
    // the conditional one pointer type.
    return act.cmbActs() ? static_cast<QWidget *>(act.cmbActs()) : act.txtAct();
}

// Checks the shown values, writes them and reads everything back. True means written; a failed
// check leaves the rows as typed, so that the user can correct them.
bool BeatSheetStylesWindow::save()
{
    // The lock is tested here too, since disabled buttons do not stop a direct call.
    if (m_shown < 0 || m_store->lockedAt(m_shown))
        return false;
    if (const std::optional<BeatSheetStyleChecks::Failure> failure =
            BeatSheetStyleChecks::firstFailure(rowValues())) {
        const bool board = failure->list == BeatSheetStyleChecks::Failure::List::Board;
        const std::size_t rows = board ? m_boardRows.size() : m_beatRows.size();
        // A failure without a row has -1, which must be ruled out before the conversion to size_t
        // turns it into a huge number.
        const bool onRow = failure->list != BeatSheetStyleChecks::Failure::List::Style
                           && failure->row >= 0 && std::size_t(failure->row) < rows;
        // Failures about a list as a whole, such as a missing act, have no field of their own and
        // fall back to the page count.
        m_failedControl = !onRow ? m_txtPageCount
                          : board ? firstField(*m_boardRows[std::size_t(failure->row)])
                                  : firstField(*m_beatRows[std::size_t(failure->row)]);
        m_failedControl->setFocus();
        message(failure->message);
        return false;
    }
    const bool written = m_store->write(m_shown, m_txtTitle->text(), pages(m_txtPageCount),
                                        m_beatRows, m_boardRows);
    // The rows are read back from the file: after a failure what it kept, after
    // a success with the beats just written offered as start beats.
    const QString shown = shownStyleUUID();
    refreshStyles();
    showStyleWithUUID(shown);
    message(localizedString(written ? QStringLiteral("CHANGESHAVEBEENSAVED")
                                    : QStringLiteral("STYLESAVEFAILED")));
    return written;
}

// Brings the row widgets in line with the model after a deletion without rebuilding them, so the
// remaining rows keep what is typed in their fields. It only removes: a model row that has no
// widget gets none here.
template <class Row>
void BeatSheetStylesWindow::keepRowsOf(const StyleListModel &list, std::vector<Row *> &rows)
{
    std::vector<Row *> kept;
    for (int i = 0; i < list.rowCount(); ++i) {
        const StyleListModel::Row &row = list.row(i);
        // Rows match by kind and by the very same record object, not by equal contents, so two
        // rows with equal fields stay distinct.
        const auto same = [&row](const Row *shown) {
            return shown->kind() == row.kind && shown->record() == row.record;
        };
        if (const auto found = std::find_if(rows.begin(), rows.end(), same); found != rows.end())
            kept.push_back(*found);
    }
    // With rows A, B and C and B deleted from the model, kept holds A and C, and B's view is
    // hidden now and deleted later by the event loop.
    for (Row *row : rows) {
        if (std::find(kept.begin(), kept.end(), row) == kept.end()) {
            row->view()->hide();
            row->view()->deleteLater();
        }
    }
    rows = std::move(kept);
}

// Null when the list is missing or the model gives no drag text for the row. Otherwise the caller
// takes over the new object; eventFilter passes it on to a QDrag.
QMimeData *BeatSheetStylesWindow::beginRowDrag(bool beats, int row) const
{
    const StyleListModel *list = beats ? m_beats.get() : m_board.get();
    const QString text = list ? list->dragString(row) : QString();
    return text.isEmpty() ? nullptr : DragPayload::mimeDataForStrings({text});
}

// Looks only at the kind, the text before the first colon. Whether the row belongs to the style
// shown is settled in trashReceived.
bool BeatSheetStylesWindow::trashTakes(const QString &dragged) const
{
    return kRowKinds.contains(dragged.section(QLatin1Char(':'), 0, 0));
}

void BeatSheetStylesWindow::trashReceived(const QString &dragged)
{
    const QStringList parts = dragged.split(QLatin1Char(':'));
    // The text must have exactly three parts: the kind, the row's UUID and a last part that is not
    // read here. A locked style loses no rows even if a drop gets this far.
    if (parts.size() != 3 || !kRowKinds.contains(parts[0]) || m_shown < 0
        || m_store->lockedAt(m_shown))
        return;
    // The ending fits the beat kind of the master file and of a project alike; all other kinds are
    // looked up in the board list.
    const bool beats = parts[0].endsWith(QLatin1String("BeatSheetSection"));
    StyleListModel *list = beats ? m_beats.get() : m_board.get();
    if (!list)
        return;
    // Only a row this list shows now, named by its own kind: a project row
    // copied from the master file has the master row's UUID.
    int row = -1;
    for (int i = 0; i < list->rowCount() && row < 0; ++i) {
        if (list->uuidAt(i) == parts[1] && list->dragString(i).section(QLatin1Char(':'), 0, 0) == parts[0])
            row = i;
    }
    if (row < 0)
        return;
    const bool deleted = list->deleteRow(parts[1]);
    if (!deleted) {
        message(localizedString(QStringLiteral("STYLESAVEFAILED")));
        rebuildRows();                  // the list read itself back from the file
        return;
    }
    // The failed field may sit in the row just deleted, whose widget is about to go.
    m_failedControl = nullptr;
    if (beats)
        keepRowsOf(*list, m_beatRows);
    else
        keepRowsOf(*list, m_boardRows);
}

// Turns a press and a long enough move on a row into a drag. Events that start no drag go on to
// the base class, so the rows otherwise behave as usual.
bool BeatSheetStylesWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        // Kept in the row's own coordinates, as is the position of the move it is compared with.
        m_pressPos = static_cast<QMouseEvent *>(event)->position().toPoint();
        return QDialog::eventFilter(watched, event);
    }
    if (event->type() != QEvent::MouseMove)
        return QDialog::eventFilter(watched, event);
    auto *move = static_cast<QMouseEvent *>(event);
    // The distance is the sum of both directions: with a threshold of 10, a move by 4 and 3 gives
    // 7 and is no drag yet, while 8 and 4 give 12 and start one.
    if (!(move->buttons() & Qt::LeftButton)
        || (move->position().toPoint() - m_pressPos).manhattanLength()
               < QApplication::startDragDistance())
        return QDialog::eventFilter(watched, event);
    const auto isView = [watched](const BeatStyleRowViewController *row) {
        return row->view() == watched;
    };
    QMimeData *data = nullptr;
    if (const auto beat = std::find_if(m_beatRows.begin(), m_beatRows.end(), isView);
        beat != m_beatRows.end())
        data = beginRowDrag(true, int(beat - m_beatRows.begin()));
    else if (const auto board = std::find_if(m_boardRows.begin(), m_boardRows.end(), isView);
             board != m_boardRows.end())
        data = beginRowDrag(false, int(board - m_boardRows.begin()));
    // Covers a watched object that is no current row view as well as a row without a drag text.
    if (!data)
        return QDialog::eventFilter(watched, event);
    auto *drag = new QDrag(this);
    // The drag takes ownership of the data, so it is not deleted here.
    drag->setMimeData(data);
    drag->setPixmap(static_cast<QWidget *>(watched)->grab());
    // Returns only when the drag has ended, so a drop on the trash may already have changed the
    // row vectors. Nothing below uses the iterators found above.
    drag->exec(Qt::MoveAction);
    // The move was used up by the drag and is not passed on.
    return true;
}
