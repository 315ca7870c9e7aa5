#pragma once

#include "controls/AlertViewController.h"
#include "controls/CustomView.h"
#include "controls/Resizer.h"
#include "controls/ShownAlert.h"
#include "controls/TrashDropDelegate.h"
#include "document/search/SearchFind.h"
#include "records/SearchResultObject.h"

#include <QPointer>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class ProjectSession;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SearchResultsView;
class Story;

// The project-wide find-and-replace window of one project window: the
// criteria and replacement fields, the kind and field-group boxes, the
// boxes searched by themselves, the buttons and the list of hits. Its rules
// and work are widget-free (SearchWindowRules, SearchFind, ReplaceAll); the
// window holds the hits only in its list, so list rows and hits never part.
//
// Controls are found by their object names: "txtCriteria", "txtReplaceWith",
// the boxes "chkCharacters" ... "chkGeneralNotes" (kind boxes carry the
// property "tag" 1, field groups 2), "cmdFind", "cmdReplaceAll",
// "cmdSelectAll", "cmdClearAll", "cmdClearResults", "imgTrash".
class SearchWindow final : public CustomView, public TrashDropDelegate
{
    Q_OBJECT

public:
    // Shows a hit in the project window, with the criteria as typed.
    using ShowHit = std::function<void(const SearchResultObject &, const QString &)>;

    // The window searches project (the project object), shown (the story the
    // project window shows) and the scene cards of the board with boardUUID.
    SearchWindow(ProjectSession &session, Story &project, Story &shown, const QString &boardUUID);
    ~SearchWindow() override;

    void setShowHit(ShowHit showHit) { m_showHit = std::move(showHit); }

    SearchFind::Options options() const;
    int hitCount() const;
    SearchResults hits() const;
    SearchResultsView *results() const { return m_results; }
    CustomImageView *trash() const { return m_trash; }
    // The alert on show (the empty-criteria message or the Replace All question).
    AlertViewController *alert() const { return m_alert.current(); }
    // The size the window was designed at, before the zoom.
    static QSizeF designedSize();

    // The buttons' actions.
    void find();
    void replaceAll();
    void selectAll();
    void clearAll();
    void clearResults();

    // The trash takes only hits dragged from this window's own list, and only
    // a row the list has. source is the drag's source widget.
    bool trashAcceptsDrag(const QObject *source, const QString &dropped) const;
    // Drops the hit the string names from the list; false when refused.
    bool dropOnTrash(const QObject *source, const QString &dropped);

    // Empties the list and closes the window: for its project window closing.
    void closeNow();

    // The trash takes a hit of the list dragged from the list itself.
    bool trashTakes(const QString &dropped) const override;
    void trashReceived(const QString &dropped) override;

    Q_SIGNAL void closed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void build();
    void configure();
    void applyTheme();
    void applyZoom();
    void enableFindButton();
    void checkReplaceAllButton();
    // One alert at a time, beside anchor. Any answer disables Replace All,
    // after answered (when given) has run.
    void showAlert(AlertViewController *alert, QWidget *anchor,
                   std::function<void(int button)> answered = {});
    void replaceAllAnswered(int button);

    ProjectSession &m_session;
    Story &m_project;
    Story &m_shown;
    QString m_boardUUID;
    ShowHit m_showHit;

    QLabel *m_heading = nullptr;
    CustomView *m_searchFor = nullptr;
    CustomView *m_searchEntities = nullptr;
    CustomView *m_alsoSearchIn = nullptr;
    CustomView *m_found = nullptr;
    QLineEdit *m_criteria = nullptr;
    QLineEdit *m_replaceWith = nullptr;
    QPushButton *m_find = nullptr;
    QPushButton *m_replaceAll = nullptr;
    CustomImageView *m_trash = nullptr;
    SearchResultsView *m_results = nullptr;
    std::vector<std::pair<QCheckBox *, bool SearchFind::Options::*>> m_boxes;

    struct Zoomed {
        QWidget *view;
        std::unique_ptr<Resizer> resizer;
        QSizeF designed;
    };
    std::vector<Zoomed> m_zoomed;
    ShownAlert m_alert;
    bool m_dragFromOwnList = false;
};
