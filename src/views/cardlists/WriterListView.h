#pragma once

#include "viewmodels/cardlists/WriterListModel.h"

#include <QScrollArea>

#include <vector>

class BeatViewController;
class QMimeData;
class Story;

// The writing-partner window's list over a WriterListModel, which it owns:
// the sections' headings and one writer card (the beat-style card bound to
// the writer) per writer. Writer cards of the owner's list drag as their
// writer strings, which the window's trash reads.
class WriterListView final : public QScrollArea
{
    Q_OBJECT

public:
    WriterListView(WriterListModel *model, Story &shownStory, QWidget *parent);
    ~WriterListView() override;

    WriterListModel *model() const { return m_model; }
    int rowCount() const { return int(m_rows.size()); }
    // The row's widget: a heading label or a writer card's view.
    QWidget *rowWidget(int row) const { return m_rows[std::size_t(row)]; }
    // The writer card of the row, none for a heading.
    BeatViewController *card(int row) const { return m_cards[std::size_t(row)]; }

    // The mime data of a drag of the row, none for a row that offers none.
    QMimeData *beginRowDrag(int row) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuildRows();

    WriterListModel *m_model;
    Story &m_shown;
    std::vector<QWidget *> m_rows;
    std::vector<BeatViewController *> m_cards;
    QPoint m_pressPos;
};
