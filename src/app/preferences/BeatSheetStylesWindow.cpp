#include "BeatSheetStylesWindow.h"

#include "app/preferences/BeatStyleRow.h"
#include "controls/ThemeAppliers.h"
#include "core/Database.h"
#include "master/MasterAct.h"
#include "master/MasterBeatBoardSection.h"
#include "master/MasterBeatSheetSection.h"
#include "master/MasterData.h"
#include "master/MasterOrdering.h"
#include "platform/LogSink.h"
#include "platform/StringTable.h"
#include "viewmodels/cardlists/StyleListModel.h"

#include <QHBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr qint64 kNewStylePages = 110;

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
    layout->addStretch();
    scroll->setWidget(rows);
    into->addWidget(scroll);
    return layout;
}

bool isLocked(const MasterBeatSheetStyle &style)
{
    return style.lockedFlag() == 1;
}

} // namespace

BeatSheetStylesWindow::BeatSheetStylesWindow(MasterData &master, QWidget *parent)
    : QDialog(parent), m_master(master), m_alert(PreferenceAlerts::modalOver(this))
{
    setObjectName(QStringLiteral("beatSheetStylesWindowController"));
    setWindowTitle(localizedString(QStringLiteral("MANAGEGLOBALPREFERENCES")));
    setWindowModality(Qt::ApplicationModal);
    resize(720, 640);
    auto *layout = new QVBoxLayout(this);
    auto *heading = new QLabel(localizedString(QStringLiteral("BEATSHEETSTYLES")), this);
    heading->setObjectName(QStringLiteral("lblHeading"));
    heading->setAlignment(Qt::AlignHCenter);
    layout->addWidget(heading);

    auto *top = new QHBoxLayout;
    m_cmbStyles = new ZYLComboBox(this);
    m_cmbStyles->setObjectName(QStringLiteral("cmbStyles"));
    m_cmbStyles->setDelegate(this);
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
    style->addWidget(m_txtTitle, 1);
    style->addWidget(m_txtPageCount);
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
    refreshStyles();
}

BeatSheetStylesWindow::~BeatSheetStylesWindow() = default;

void BeatSheetStylesWindow::refreshStyles()
{
    m_cmbStyles->clearItems();
    m_styles.release();
    if (!records<MasterBeatSheetStyle>(m_master).retainAll(m_styles))
        logLine("Error: %s", "the beat-sheet styles could not be read");
    MasterOrdering::sortByTitle(m_styles);
    QStringList titles;
    for (const std::shared_ptr<MasterBeatSheetStyle> &style : m_styles)
        titles << style->title();
    m_cmbStyles->setItems(titles);
    if (!m_styles.empty())
        showStyle(0);
}

QString BeatSheetStylesWindow::shownStyleUUID() const
{
    return m_shown >= 0 && std::size_t(m_shown) < m_styles.size()
               ? m_styles[std::size_t(m_shown)]->masterBeatSheetStyleUUID()
               : QString();
}

void BeatSheetStylesWindow::zylComboBoxSelectedItemAtIndex(ZYLComboBox *, int index)
{
    showStyle(index);
}

void BeatSheetStylesWindow::showStyle(int index)
{
    if (index < 0 || std::size_t(index) >= m_styles.size())
        return;
    m_shown = index;
    m_cmbStyles->setSelectedIndex(index);
    const MasterBeatSheetStyle &style = *m_styles[std::size_t(index)];
    m_txtTitle->setText(style.title());
    m_txtPageCount->setText(QString::number(style.defaultPageCount()));
    const PreferenceListScope scope = PreferenceListScope::ofMaster(m_master);
    m_beats = std::make_unique<StyleListModel>(scope, StyleListModel::List::Beats,
                                               style.masterBeatSheetStyleUUID());
    m_board = std::make_unique<StyleListModel>(scope, StyleListModel::List::ActsAndBoardBeats,
                                               style.masterBeatSheetStyleUUID());
    rebuildRows();
    setEnabled(!isLocked(style));
}

void BeatSheetStylesWindow::setEnabled(bool enabled)
{
    for (QWidget *control : std::initializer_list<QWidget *>{m_txtTitle, m_txtPageCount, m_cmdAddBeat,
                                                             m_cmdAddAct, m_cmdAddBoardBeat,
                                                             m_cmdCancel, m_cmdSave})
        control->setEnabled(enabled);
}

void BeatSheetStylesWindow::rebuildRows()
{
    for (BeatStyleRow *row : m_beatRows)
        row->deleteLater();
    for (BeatStyleRow *row : m_boardRows)
        row->deleteLater();
    m_beatRows.clear();
    m_boardRows.clear();
    m_failedControl = nullptr;
    if (!m_beats || !m_board)
        return;
    const bool locked = m_beats->isLocked();
    // Saved beats only: a beat not written yet cannot be linked to.
    QList<QPair<QString, QString>> startBeats;
    for (int i = 0; i < m_beats->rowCount(); ++i) {
        if (m_beats->row(i).saved)
            startBeats.append({m_beats->data(m_beats->index(i)).toString(), m_beats->uuidAt(i)});
    }
    for (int i = 0; i < m_beats->rowCount(); ++i) {
        auto *row = new BeatStyleRow(m_beats->row(i), locked, m_master, startBeats,
                                     m_beatList->parentWidget());
        m_beatList->insertWidget(m_beatList->count() - 1, row);
        m_beatRows.push_back(row);
    }
    for (int i = 0; i < m_board->rowCount(); ++i) {
        auto *row = new BeatStyleRow(m_board->row(i), locked, m_master, startBeats,
                                     m_boardList->parentWidget());
        m_boardList->insertWidget(m_boardList->count() - 1, row);
        m_boardRows.push_back(row);
    }
}

BeatSheetStyleChecks::Style BeatSheetStylesWindow::rowValues() const
{
    BeatSheetStyleChecks::Style style;
    style.pageCount = m_txtPageCount->text();
    for (const BeatStyleRow *row : m_beatRows)
        // A beat not written yet can be named by no selector.
        style.beats.push_back({row->isSaved() ? row->record()->uuid() : QString(),
                               row->titleField()->text(),
                               row->startingPageField()->text(), row->endingPageField()->text()});
    for (const BeatStyleRow *row : m_boardRows) {
        BeatSheetStyleChecks::BoardRow values;
        values.isAct = row->kind() == StyleListModel::RowKind::Act;
        if (values.isAct) {
            values.actTitle = row->actSelector()->currentText();
        } else {
            values.title = row->titleField()->text();
            values.startingPage = row->startingPageField()->text();
            values.endingPage = row->endingPageField()->text();
            values.startBeatUUID = row->startBeatUUID();
        }
        style.board.push_back(values);
    }
    return style;
}

void BeatSheetStylesWindow::message(const QString &text)
{
    if (m_alert)
        m_alert(QStringLiteral("messageOnly"), localizedString(QStringLiteral("BEATSHEETSTYLE")), text,
                {localizedString(QStringLiteral("OK"))}, [](int) {});
}

QString BeatSheetStylesWindow::addStyle()
{
    RecordList<MasterAct> acts;
    if (!records<MasterAct>(m_master).retainAll(acts) || acts.empty()) {
        message(localizedString(QStringLiteral("STYLENOACTS")));
        return {};
    }
    MasterOrdering::sortBySortOrder(acts);
    // The second act (the first after the teaser of the default acts), else the only one.
    const QString actUUID = acts[acts.size() > 1 ? 1 : 0]->masterActUUID();
    Transaction transaction(m_master.database());
    ChangeContext none;
    MasterBeatSheetStyle style;
    style.setTitle(localizedString(QStringLiteral("NEWBEATSHEETSTYLE")));
    style.setDefaultPageCount(kNewStylePages);
    MasterBeatSheetSection beat;
    MasterBeatBoardSection boardBeat;
    bool written = transaction.isActive() && style.insertIntoDatabase(m_master, true, none);
    if (written) {
        beat.setMasterBeatSheetStyleUUID(style.masterBeatSheetStyleUUID());
        beat.setStartingPageNumber(1);
        beat.setEndingPageNumber(1);
        beat.setSortOrder(1);
        written = beat.insertIntoDatabase(m_master, true, none);
    }
    if (written) {
        boardBeat.setMasterBeatSheetStyleUUID(style.masterBeatSheetStyleUUID());
        boardBeat.setMasterActUUID(actUUID);
        boardBeat.setStartOfMasterBeatSheetSectionUUID(beat.masterBeatSheetSectionUUID());
        boardBeat.setStartingPageNumber(1);
        boardBeat.setEndingPageNumber(1);
        boardBeat.setSortOrder(1);
        written = boardBeat.insertIntoDatabase(m_master, true, none);
    }
    if (!written || !transaction.commit()) {
        transaction.rollback();
        message(localizedString(QStringLiteral("STYLESAVEFAILED")));
        return {};
    }
    const QString uuid = style.masterBeatSheetStyleUUID();
    refreshStyles();
    for (std::size_t i = 0; i < m_styles.size(); ++i) {
        if (m_styles[i]->masterBeatSheetStyleUUID() == uuid)
            showStyle(int(i));
    }
    return uuid;
}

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
    if (!m_board)
        return;
    const StyleListModel::AddResult added = m_board->addBoardBeat();
    if (added == StyleListModel::AddResult::NoAct)
        message(localizedString(QStringLiteral("STYLEMUSTHAVEANACT")));
    else if (added == StyleListModel::AddResult::Added)
        rebuildRows();
}

bool BeatSheetStylesWindow::save()
{
    if (m_shown < 0 || !m_beats || m_beats->isLocked())
        return false;
    if (const std::optional<BeatSheetStyleChecks::Failure> failure =
            BeatSheetStyleChecks::firstFailure(rowValues())) {
        const std::vector<BeatStyleRow *> &rows =
            failure->list == BeatSheetStyleChecks::Failure::List::Board ? m_boardRows : m_beatRows;
        m_failedControl = failure->list != BeatSheetStyleChecks::Failure::List::Style
                                  && failure->row >= 0 && std::size_t(failure->row) < rows.size()
                              ? rows[std::size_t(failure->row)]->firstField()
                              : m_txtPageCount;
        m_failedControl->setFocus();
        message(failure->message);
        return false;
    }
    if (!writeStyle()) {
        // Nothing was kept: the rows are read back from the file.
        showStyle(m_shown);
        message(localizedString(QStringLiteral("STYLESAVEFAILED")));
        return false;
    }
    showStyle(m_shown);                 // the beats just written become start beats
    message(localizedString(QStringLiteral("CHANGESHAVEBEENSAVED")));
    return true;
}

bool BeatSheetStylesWindow::writeStyle()
{
    MasterBeatSheetStyle &style = *m_styles[std::size_t(m_shown)];
    const QString styleUUID = style.masterBeatSheetStyleUUID();
    std::vector<std::shared_ptr<BaseDatabaseObject>> written;
    Transaction transaction(m_master.database());
    ChangeContext none;
    auto store = [&](const BeatStyleRow &row, const std::shared_ptr<BaseDatabaseObject> &record) {
        written.push_back(record);
        // A row added here carries the UUID it is inserted under.
        return row.isSaved() ? record->save(none) : record->insertIntoDatabase(m_master, false, none);
    };
    bool ok = transaction.isActive();
    style.setTitle(m_txtTitle->text());
    style.setDefaultPageCount(BeatSheetStyleChecks::integerValue(m_txtPageCount->text()));
    ok = ok && style.save(none);
    for (BeatStyleRow *row : m_beatRows) {
        if (!ok)
            break;
        auto beat = std::static_pointer_cast<MasterBeatSheetSection>(row->record());
        beat->setMasterBeatSheetStyleUUID(styleUUID);
        beat->setTitle(row->titleField()->text());
        beat->setUserDescription(row->remindersField()->text());
        beat->setStartingPageNumber(BeatSheetStyleChecks::integerValue(row->startingPageField()->text()));
        beat->setEndingPageNumber(BeatSheetStyleChecks::integerValue(row->endingPageField()->text()));
        ok = store(*row, beat);
    }
    qint64 count = 0;
    for (BeatStyleRow *row : m_boardRows) {
        if (!ok)
            break;
        if (row->kind() != StyleListModel::RowKind::BoardBeat)
            continue;
        auto board = std::static_pointer_cast<MasterBeatBoardSection>(row->record());
        board->setMasterBeatSheetStyleUUID(styleUUID);
        board->setTitle(row->titleField()->text());
        board->setSortOrder(++count);
        board->setStartingPageNumber(BeatSheetStyleChecks::integerValue(row->startingPageField()->text()));
        board->setEndingPageNumber(BeatSheetStyleChecks::integerValue(row->endingPageField()->text()));
        board->setStartOfMasterBeatSheetSectionUUID(row->startBeatUUID());
        ok = store(*row, board);
    }
    if (ok && transaction.commit())
        return true;
    transaction.rollback();
    // The cached records take back what the file kept.
    style.loadForUUID(m_master, styleUUID);
    for (const std::shared_ptr<BaseDatabaseObject> &record : written)
        record->loadForUUID(m_master, record->uuid());
    return false;
}
