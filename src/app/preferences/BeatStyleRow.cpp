/*
 * Builds one editor row as a widget whose fields depend on the row's kind, filling them once from
 * the record and never writing back. The constructor makes the fields for its kind and leaves the
 * other pointers null, so the accessors and the colouring can tell the kinds apart by them. Beats
 * and board beats share the page fields, whose values choose the colours; themeChanged runs at the
 * end of construction and again when a page edit ends.
 */
#include "BeatStyleRow.h"

#include "app/preferences/BeatSheetStyleChecks.h"
#include "controls/ThemeAppliers.h"
#include "master/MasterAct.h"
#include "master/MasterBeatBoardSection.h"
#include "master/MasterBeatSheetSection.h"
#include "master/MasterData.h"
#include "master/MasterOrdering.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>

BeatStyleRow::BeatStyleRow(const StyleListModel::Row &row, bool locked, MasterData &master,
                           const QList<QPair<QString, QString>> &beats, QWidget *parent)
    : QWidget(parent), m_kind(row.kind), m_record(row.record), m_saved(row.saved)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    if (m_kind == StyleListModel::RowKind::Beat) {
        // The cast is unchecked, so the row's kind must match the record's class. Beat and board
        // rows also need a record, as its values are read at once; only an act row copes without
        // one.
        auto beat = std::static_pointer_cast<MasterBeatSheetSection>(m_record);
        m_title = field(QStringLiteral("txtTitle"), beat->title(), locked);
        m_reminders = field(QStringLiteral("txtReminders"), beat->userDescription(), false);
        m_start = field(QStringLiteral("txtStartingPage"), QString::number(beat->startingPageNumber()), locked);
        m_end = field(QStringLiteral("txtEndingPage"), QString::number(beat->endingPageNumber()), locked);
        layout->addWidget(m_title, 2);
        layout->addWidget(m_reminders, 3);
    } else if (m_kind == StyleListModel::RowKind::Act) {
        m_act = new QComboBox(this);
        m_act->setObjectName(QStringLiteral("cmbAct"));
        m_act->setMaxVisibleItems(5);
        RecordList<MasterAct> acts;
        records<MasterAct>(master).retainAll(acts);
        MasterOrdering::sortBySortOrder(acts);
        const QString shown = m_record ? m_record->uuid() : QString();
        for (const std::shared_ptr<MasterAct> &act : acts)
            m_act->addItem(act->title(), act->masterActUUID());
        // An act row with no record, or whose act is not in the list, gets -1 from findData, which
        // leaves nothing chosen instead of the first act.
        m_act->setCurrentIndex(m_act->findData(shown));
        m_act->setEnabled(!locked);
        layout->addWidget(m_act, 1);
    } else {
        auto board = std::static_pointer_cast<MasterBeatBoardSection>(m_record);
        m_title = field(QStringLiteral("txtTitle"), board->title(), locked);
        m_start = field(QStringLiteral("txtStartingPage"), QString::number(board->startingPageNumber()), locked);
        m_end = field(QStringLiteral("txtEndingPage"), QString::number(board->endingPageNumber()), locked);
        m_startBeat = new QComboBox(this);
        m_startBeat->setObjectName(QStringLiteral("cmbStartBeat"));
        m_startBeat->setMaxVisibleItems(10);
        m_startBeat->addItem(QString(), QString());
        for (const auto &[title, uuid] : beats)
            m_startBeat->addItem(title, uuid);
        const int linked = m_startBeat->findData(board->startOfMasterBeatSheetSectionUUID());
        // Index 0 is the blank entry added first, so an unknown or missing link shows as no start
        // beat.
        m_startBeat->setCurrentIndex(linked < 0 ? 0 : linked);
        m_startBeat->setEnabled(!locked);
        layout->addWidget(m_title, 3);
        layout->addWidget(m_startBeat, 2);
    }
    if (m_start) {
        layout->addWidget(m_start);
        layout->addWidget(m_end);
        // editingFinished comes on Return or loss of focus, so half-typed page numbers don't
        // recolour the row.
        connect(m_start, &QLineEdit::editingFinished, this, &BeatStyleRow::themeChanged);
        connect(m_end, &QLineEdit::editingFinished, this, &BeatStyleRow::themeChanged);
    }
    themeChanged();
}

// The object name also decides the width: a name containing "Page" gets the narrow field.
QLineEdit *BeatStyleRow::field(const QString &name, const QString &text, bool readOnly)
{
    auto *edit = new QLineEdit(text, this);
    edit->setObjectName(name);
    edit->setReadOnly(readOnly);
    if (name.contains(QLatin1String("Page")))
        edit->setMaximumWidth(48);
    return edit;
}

QString BeatStyleRow::startBeatUUID() const
{
    return m_startBeat ? m_startBeat->currentData().toString() : QString();
}

QWidget *BeatStyleRow::firstField() const
{
    if (m_title)
        return m_title;
    return m_act;
}

void BeatStyleRow::themeChanged()
{
    if (m_kind == StyleListModel::RowKind::Act) {
        ThemeAppliers::setActColors(this);
        return;
    }
    ThemeAppliers::setThemeColorsForCustomView(this, 2);
    // Pages are compared as numbers, not text: 12 and 12 give theme 10, 12 and 14 give theme 11.
    const bool onePage = BeatSheetStyleChecks::integerValue(m_start->text())
                         == BeatSheetStyleChecks::integerValue(m_end->text());
    ThemeAppliers::setThemeColorsForCustomView(m_start, onePage ? 10 : 11);
    ThemeAppliers::setThemeColorsForCustomView(m_end, onePage ? 10 : 11);
}
