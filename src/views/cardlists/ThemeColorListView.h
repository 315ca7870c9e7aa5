#pragma once

#include "viewmodels/cardlists/ThemeColorListModel.h"

#include <QScrollArea>

#include <vector>

class EntityNoteViewController;
class QLabel;
class QPushButton;

// The theme manager's list of one theme's colours over a ThemeColorListModel,
// which it owns: the dividers as note-card headings, each colour row its title
// and a colour well. A well opens a colour dialog; the chosen colour is stored at
// once. Rows cannot be selected or dragged.
class ThemeColorListView final : public QScrollArea
{
    Q_OBJECT

public:
    ThemeColorListView(ThemeColorListModel *model, QWidget *parent);

    ThemeColorListModel *model() const { return m_model; }
    int rowCount() const { return int(m_titles.size()); }
    QLabel *titleLabel(int row) const { return m_titles[std::size_t(row)]; }
    // The colour row's well, none for a divider.
    QPushButton *well(int row) const { return m_wells[std::size_t(row)]; }
    // The divider row's card, none for a colour row.
    EntityNoteViewController *divider(int row) const { return m_dividers[std::size_t(row)]; }

    // What the colour dialog of the row's well does when a colour is chosen.
    void pickColor(int row, const QColor &color);

private:
    void buildRows();
    void showColors();
    void openColorDialog(int row);

    ThemeColorListModel *m_model;
    std::vector<QLabel *> m_titles;
    std::vector<QPushButton *> m_wells;
    std::vector<EntityNoteViewController *> m_dividers;
};
