#pragma once

#include "controls/AlertViewController.h"
#include "controls/ZYLComboBox.h"
#include "viewmodels/editors/AddEntityChooserFollower.h"
#include "views/editors/AnchoredAlert.h"

#include <QObject>
#include <QPointer>
#include <QSizeF>

#include <memory>

class CustomView;
class ProjectSession;
class QLabel;
class QPushButton;
class Resizer;
class Story;

// The add-to-entity chooser of a full view: a one-row bar with a caption, a
// combo box of candidates, an add button and an info button over the
// widget-free AddEntityChooser, which its follower keeps up to date (the bar
// draws the rows it holds). The owner sets the mode, the objects it
// needs and the entity type last; the add button hands the chosen row to the
// delegate, a board mode tells it each board chosen. Names typed into a type
// list are asked about and stored as one undo step each. The bar keeps the
// width its owner gives it and follows the story's zoom in height.
class AddEntityNoteViewController final : public QObject, public ZYLComboBoxDelegate
{
    Q_OBJECT

public:
    AddEntityNoteViewController(ProjectSession &session, Story &shown, QWidget *parent,
                                AddEntityChooserDelegate *delegate);
    ~AddEntityNoteViewController() override;

    CustomView *view() const { return m_view; }
    AddEntityChooser &chooser() { return m_chooser; }
    AddEntityChooserFollower &follower() { return m_follower; }

    void setSelectingObjectType(int mode);
    void setEntityUUID(const QString &uuid) { m_chooser.setEntityUUID(uuid); }
    void setSceneCardUUID(const QString &uuid) { m_chooser.setSceneCardUUID(uuid); }
    // Fills the bar for the mode; call last.
    void setEntityType(int entityType);
    void zoomPercentageChanged();
    // Reads the rows again, keeping the chosen record where it is still listed.
    void reload();
    // Colours the bar for its entity type from the theme; the bar follows
    // the theme's changes itself until cleanHouse.
    void themeChanged();
    // Lets the rows' records go and ends the observations.
    void cleanHouse();

    ZYLComboBox *comboBox() const { return m_combo; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *infoButton() const { return m_info; }
    QLabel *caption() const { return m_caption; }
    QLabel *notOnBoardsLabel() const { return m_notOnBoards; }
    AlertViewController *alert() const { return m_alert.current(); }

    // The add button's action.
    void addItem();

    void zylComboBoxSelectedItemAtIndex(ZYLComboBox *box, int index) override;
    void zylComboBoxNewItemEntered(ZYLComboBox *box, const QString &text) override;

    // The info button: the advice of the key.
    Q_SIGNAL void infoRequested(const QString &key);

private:
    void showRows();
    void fitBoardRow();
    // The answer to the question whether to add the typed type.
    void newTypeAnswered(const QString &typed, int button);

    Story &m_shown;
    AddEntityChooserFollower m_follower;
    AddEntityChooser &m_chooser;
    CustomView *m_view = nullptr;
    QLabel *m_caption = nullptr;
    ZYLComboBox *m_combo = nullptr;
    QLabel *m_notOnBoards = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_info = nullptr;
    AnchoredAlert m_alert;
    std::unique_ptr<Resizer> m_resizer;
    QSizeF m_originalSize;
    bool m_skipIt = false;
};
