#pragma once

#include "controls/AlertViewController.h"
#include "controls/CustomTextField.h"
#include "controls/ShownAlert.h"
#include "controls/ZYLComboBox.h"
#include "viewmodels/beats/BeatSheetSelection.h"

#include <QObject>
#include <QPointer>
#include <QSizeF>

#include <functional>
#include <memory>

class CurrentBoards;
class CustomLabel;
class CustomView;
class ProjectSession;
class QPushButton;
class Resizer;
class Story;

// The beat-sheet selector at the top of the beat section's first tab: the
// beat sheets of a single story (the story groups of a series) in a combo
// box, with the selected one's count and description. Choosing another one
// tells the owner; typing a new title asks first, then renames; the count
// and the description are stored when their fields end editing. The
// questions and messages are popovers beside their control, answered by
// button, without a nested event loop.
class BeatSheetSelectorViewController final : public QObject,
                                              public ZYLComboBoxDelegate,
                                              public CustomTextFieldDelegate
{
    Q_OBJECT

public:
    // boards answers the boards on show when a page count changes.
    using LoadedBoards = std::function<CurrentBoards *()>;
    // selection is the list the section's follower holds: the selector draws
    // and edits it.
    BeatSheetSelectorViewController(ProjectSession &session, Story &shown,
                                    BeatSheetSelection &selection, QWidget *container,
                                    LoadedBoards boards);
    ~BeatSheetSelectorViewController() override;

    CustomView *view() const { return m_view; }
    ZYLComboBox *combo() const { return m_combo; }
    CustomTextField *txtPages() const { return m_txtPages; }
    CustomTextField *txtDescription() const { return m_txtDescription; }
    // The description's advice button; the new-project tour points at it.
    QPushButton *cmdAdviceBeatDescription() const { return m_cmdAdviceBeatDescription; }
    BeatSheetSelection &selection() { return m_selection; }
    // The question or message on show; nullptr when none is.
    AlertViewController *alert() const { return m_alert.current(); }

    // Shows the list and the selected record the selection holds.
    void refreshView();
    // The selected record's count and description into their fields.
    void refreshControl();
    // Fills the combo box again, selecting the record of the UUID.
    void refreshCombo(const QString &uuid);
    // Scales the pane for the story's zoom, keeping its width.
    void zoomPercentageChanged();
    void themeChanged();

    // The selected beat sheet or story group; empty for none.
    QString selectedUUID() const { return m_selection.selectedUUID(); }

    void zylComboBoxSelectedItemAtIndex(ZYLComboBox *box, int index) override;
    void zylComboBoxNewItemEntered(ZYLComboBox *box, const QString &text) override;
    void userClicked(CustomTextField *field) override;

    // The user chose another beat sheet or story group (the selection is stored).
    Q_SIGNAL void beatSheetChosen(const QString &beatSheetUUID);
    Q_SIGNAL void storyGroupChosen(const QString &storyGroupUUID);
    // A new page count was stored and laid out on the boards, or its edit
    // was rolled back: the boards on show are to be loaded again.
    Q_SIGNAL void pageCountChanged(const QString &beatSheetUUID);
    // The user confirmed more member stories for the group: the counts are
    // those the question named.
    // The advice button: the advice window of the identifier is wanted.
    Q_SIGNAL void adviceWanted(const QString &identifier);
    Q_SIGNAL void storyCountRaiseConfirmed(const QString &storyGroupUUID, qint64 oldCount,
                                           qint64 newCount);

private:
    void layoutForKind();
    void fitComboToItsRow();
    void countEditingFinished();
    void descriptionEditingFinished();
    // One alert at a time, beside a control; answered runs once it is closed.
    void showAlert(const QString &name, const QString &title, const QString &message,
                   const QString &button1, const QString &button2, QWidget *beside,
                   std::function<void(int button)> answered = {});
    // The answers to the rename question (button 2 is Yes) and to the raise
    // of a story count, for the record asked about.
    void renameAnswered(const QString &uuid, const QString &title, int button);
    void setFieldsShown(bool shown);

    ProjectSession &m_session;
    Story &m_shown;
    BeatSheetSelection &m_selection;
    LoadedBoards m_boards;
    QPointer<CustomView> m_view;
    CustomLabel *m_lblBeatSheetsLabel = nullptr;
    CustomLabel *m_lblPagesLabel = nullptr;
    CustomLabel *m_lblDescriptionLabel = nullptr;
    ZYLComboBox *m_combo = nullptr;
    CustomTextField *m_txtPages = nullptr;
    CustomTextField *m_txtDescription = nullptr;
    QPushButton *m_cmdAdviceBeatDescription = nullptr;
    std::unique_ptr<Resizer> m_resizer;
    QSizeF m_originalSize;

    ShownAlert m_alert;
};
