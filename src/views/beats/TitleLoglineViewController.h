#pragma once

#include "controls/CustomTextField.h"
#include "controls/ZYLComboBox.h"
#include "viewmodels/beats/TitleLogline.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSizeF>

#include <memory>

class CustomLabel;
class CustomView;
class ProjectSession;
class QPushButton;
class Resizer;
class Story;
struct SearchResultObject;

// The title and logline pane: the title, genre and current logline of the
// story a window shows. Leaving a field stores it and a genre pick stores the
// genre, each as one undo step; an empty title keeps its field in editing.
// The root view is a child of the container, inset by 4 points, following its
// size.
class TitleLoglineViewController final : public QObject,
                                         public ZYLComboBoxDelegate,
                                         public CustomTextFieldDelegate
{
    Q_OBJECT

public:
    TitleLoglineViewController(ProjectSession &session, Story &shown, QWidget *container);
    ~TitleLoglineViewController() override;

    CustomView *view() const { return m_view; }
    CustomTextField *txtTitle() const { return m_txtTitle; }
    CustomTextField *txtLogline() const { return m_txtLogline; }
    ZYLComboBox *cmbGenre() const { return m_genreCombo; }
    CustomLabel *lblTitle() const { return m_lblTitle; }
    CustomLabel *lblGenre() const { return m_lblGenre; }
    CustomLabel *lblLogline() const { return m_lblLogline; }
    QPushButton *cmdMyLoglines() const { return m_cmdMyLoglines; }
    QPushButton *cmdAdviceTitle() const { return m_cmdAdviceTitle; }
    QPushButton *cmdAdviceGenre() const { return m_cmdAdviceGenre; }
    QPushButton *cmdAdviceLogline() const { return m_cmdAdviceLogline; }
    TitleLogline &model() { return m_model; }

    // Shows the title, genres, genre and current logline the model holds; a
    // field holding typing not stored yet keeps it. The model tells when they changed.
    void showStoredValues();
    void showCurrentLogline();
    // A search hit on the logline (code 1): the logline field selects the
    // text. False for another code, for a hit on a logline that is not the
    // current one (the field shows another text) and when the field does not
    // hold the text.
    bool selectText(const QString &text, const SearchResultObject &hit);
    // Scales the pane for the story's zoom; the pane keeps its size.
    void zoomPercentageChanged();
    void themeChanged();
    // Gives the records back; the owner lets the controller go afterwards.
    void cleanHouse();

    void zylComboBoxSelectedItemAtIndex(ZYLComboBox *box, int index) override;
    // A click on a field that is not being edited starts its edit.
    void userClicked(CustomTextField *field) override;

    // The title field refused to end its edit (it is empty).
    Q_SIGNAL void editRefused();
    // The My Loglines button, once the pane's edits have ended: the loglines
    // menu is wanted with its first item at the global position (the
    // button's left edge, 6 points below it).
    Q_SIGNAL void loglinesMenuWanted(const QPoint &globalPosition);
    // An advice button: the advice window of the identifier is wanted.
    Q_SIGNAL void adviceWanted(const QString &identifier);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutControls();
    void myLoglines();
    void titleEditingFinished();
    void loglineEditingFinished();
    float zoom() const;

    Story &m_shown;
    TitleLogline m_model;
    QPointer<CustomView> m_view;
    CustomLabel *m_lblTitle = nullptr;
    CustomLabel *m_lblGenre = nullptr;
    CustomLabel *m_lblLogline = nullptr;
    CustomTextField *m_txtTitle = nullptr;
    CustomTextField *m_txtLogline = nullptr;
    ZYLComboBox *m_genreCombo = nullptr;
    QPushButton *m_cmdMyLoglines = nullptr;
    QPushButton *m_cmdAdviceTitle = nullptr;
    QPushButton *m_cmdAdviceGenre = nullptr;
    QPushButton *m_cmdAdviceLogline = nullptr;
    std::unique_ptr<Resizer> m_resizer;
    bool m_zooming = false;         // the resizer is zooming the pane: no layout of its own
    QSizeF m_originalSize;
};
