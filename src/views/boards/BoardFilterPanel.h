#pragma once

#include "viewmodels/boards/BoardFilter.h"

#include <QObject>

#include <array>

class Board;
class ProjectSession;
class QCheckBox;
class QDialog;
class QLabel;
class QListWidget;
class QPushButton;
class Story;

// The board filter sheet: for each of the seven kinds a list of check boxes
// with All and None, Show everything and Hide everything, whether labels
// show, Apply and Close. The ticks live in a BoardFilter until Apply writes
// them in one undo step; Close writes nothing. In story-group projects the
// scene-colour list is not shown. The controller is the dialog's child.
class BoardFilterPanel final : public QObject
{
    Q_OBJECT

public:
    BoardFilterPanel(ProjectSession &session, Story &shown, Board &board, QWidget *window);

    QDialog *view() const { return m_dialog; }
    const BoardFilter &filter() const { return m_filter; }
    // The list of a kind (1 characters to 7 scene colours).
    QListWidget *list(int kind) const { return m_lists[std::size_t(kind - 1)]; }
    QPushButton *allButton(int kind) const { return m_all[std::size_t(kind - 1)]; }
    QPushButton *noneButton(int kind) const { return m_none[std::size_t(kind - 1)]; }
    QPushButton *cmdShowEverything() const { return m_showEverything; }
    QPushButton *cmdHideEverything() const { return m_hideEverything; }
    QCheckBox *chkShowLabels() const { return m_showLabels; }
    QPushButton *cmdApply() const { return m_apply; }
    QPushButton *cmdClose() const { return m_close; }
    bool sceneColoursShown() const { return m_sceneColoursShown; }

    // Apply (refresh: the board is to be drawn again) or Close (nothing changed).
    Q_SIGNAL void doneFiltering(BoardFilterPanel *panel, bool refresh);

private:
    void showTicks();
    void apply();

    ProjectSession &m_session;
    Board &m_board;
    BoardFilter m_filter;
    bool m_sceneColoursShown = true;
    double m_zoom = 1.0;
    QDialog *m_dialog = nullptr;
    std::array<QListWidget *, BoardFilter::kKinds> m_lists{};
    std::array<QPushButton *, BoardFilter::kKinds> m_all{};
    std::array<QPushButton *, BoardFilter::kKinds> m_none{};
    QPushButton *m_showEverything = nullptr;
    QPushButton *m_hideEverything = nullptr;
    QCheckBox *m_showLabels = nullptr;
    QPushButton *m_apply = nullptr;
    QPushButton *m_close = nullptr;
};
