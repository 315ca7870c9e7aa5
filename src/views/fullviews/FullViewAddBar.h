#pragma once

#include "controls/ZYLComboBox.h"
#include "viewmodels/fullviews/AddBarChoices.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class Board;
class CardListView;
class ProjectSession;
class QLabel;
class QToolButton;
class SectionHost;
class Story;

// The add bar above a full view's tab list: a caption, a combo box of what
// can be added (AddBarChoices) and an add button. The add button hands the
// chosen candidate on (addChosen); in the board modes there is no button and
// choosing a board, or the first one once the boards are read, shows it
// (boardChosen); without boards the bar says the object is on none. A title
// typed into a type mode's box that names no type is asked about and, on
// Yes, added last as one undo step (typeAdded).
class FullViewAddBar final : public QWidget, public ZYLComboBoxDelegate
{
    Q_OBJECT

public:
    // host answers the question about a new type; without one, typed titles
    // are not offered.
    FullViewAddBar(ProjectSession &session, Story &shownStory, SectionHost *host,
                   QWidget *parent);
    ~FullViewAddBar() override;

    // The bar's height at the story's zoom.
    static constexpr qreal kDesignedHeight = 30;
    int barHeight() const;

    // Shows what the mode offers for the owner's object (see AddBarChoices).
    void setMode(int mode, int entityType, const QString &uuid);
    int mode() const { return m_choices.mode(); }
    // Reads the candidates again, keeping the one chosen where it is still listed.
    void reload();
    const AddBarChoices &choices() const { return m_choices; }

    // The story's zoom changed: the texts scale, the bar keeps its width.
    void zoomPercentageChanged();
    // Colours the bar as a view of the entity type (1 character ... 8 beat).
    void themeChanged();

    // The controls, for the tests.
    ZYLComboBox *comboBox() const { return m_combo; }
    QToolButton *addButton() const { return m_add; }
    QLabel *notOnBoardsLabel() const { return m_notOnBoards; }
    // Presses the add button.
    void addItem();

    void zylComboBoxSelectedItemAtIndex(ZYLComboBox *box, int index) override;
    void zylComboBoxNewItemEntered(ZYLComboBox *box, const QString &typed) override;

    // The add button was pressed with the candidate of the mode chosen.
    Q_SIGNAL void addChosen(int mode, const QString &uuid);
    Q_SIGNAL void boardChosen(const std::shared_ptr<Board> &board);
    Q_SIGNAL void typeAdded(int mode, const QString &uuid);
    // A bar following a scene's link lists linked the chosen object: the
    // new link's key, and the list's display type (21 to 23).
    Q_SIGNAL void linkAdded(int mode, const QString &linkUUID);

    // Puts a bar above the list for the scene's link lists (display types 21
    // to 23 of a scene card): it follows the list's display type, takes the
    // top of the list's place and links the chosen object to the scene as
    // one undo step (linkAdded).
    static FullViewAddBar *followSceneLinks(CardListView &list);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showChoices(int selected);
    void layoutControls();
    void shareListPlace();
    qreal zoom() const;

    ProjectSession &m_session;
    Story &m_shown;
    SectionHost *m_host;
    AddBarChoices m_choices;
    QLabel *m_caption = nullptr;
    ZYLComboBox *m_combo = nullptr;
    QToolButton *m_add = nullptr;
    QLabel *m_notOnBoards = nullptr;
    qreal m_designedPointSize = 0;
    // The list whose place the bar shares (followSceneLinks): the frame its
    // owner gave it, the frame the bar left it, and whether the bar shows.
    QPointer<CardListView> m_list;
    QObject *m_watched = nullptr;
    QRect m_ownerFrame;
    QRect m_givenListFrame;
    bool m_sharing = false;
};
