#pragma once

#include "master/RecentProjectLists.h"

#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <functional>
#include <vector>

class MasterData;
class ProjectWindowOpener;
class QFrame;
class QLabel;
class QTimer;
class QToolButton;

// A title on the start page that tells the page when the pointer enters it.
class StartPageButton final : public QPushButton
{
    Q_OBJECT

public:
    using QPushButton::QPushButton;
    std::function<void(StartPageButton *)> onEntered;
    int tag = 0;

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    // A link-like title: the text in the page's blue, left-aligned, underlined
    // under the pointer.
    void paintEvent(QPaintEvent *event) override;
};

// The start page shown in an empty window: nine buttons that start a new project
// of one kind, the Open button, and the favourite and other recent projects as
// rows of clickable titles, with a favourite button beside the row under the
// pointer that moves its project between the two lists.
//
// Every choice goes to the project window through its ProjectWindowOpener; with
// none installed the buttons and rows open nothing. The page keeps its own two
// lists, filled by the same rules as the File menu's, and reloads them when the
// recent list is cleared ("ClearedRecentList") and after each favourite toggle.
class OpenProjectOptionsViewController final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kHideFavoriteMilliseconds = 1500;

    OpenProjectOptionsViewController(MasterData &store, QWidget *parent = nullptr);
    ~OpenProjectOptionsViewController() override;

    void setDelegate(ProjectWindowOpener *delegate) { m_delegate = delegate; }
    ProjectWindowOpener *delegate() const { return m_delegate; }
    // Runs after a favourite toggle, so that the File menu lists follow.
    void setFilesChanged(std::function<void()> filesChanged) { m_filesChanged = std::move(filesChanged); }

    const RecentProjectLists &lists() const { return m_lists; }

    void refreshView();
    void newProject(const QString &buttonName);
    void openProject();
    void pinnedProjectClicked(int tag);
    void otherProjectClicked(int tag);
    void customButtonMouseEntered(StartPageButton *row);
    void favoriteButtonClicked();
    void hideFavorite();

    // For tests and the window: the page's parts by outlet name.
    QWidget *outlet(const QString &name) const;
    // The rows on show, favourites first, in list order.
    std::vector<StartPageButton *> rows() const
    {
        return {m_rows.begin(), m_rows.begin() + std::ptrdiff_t(m_rowsShown)};
    }
    QToolButton *favoriteButton() const { return m_cmdFavorite; }
    int favoriteTag() const;

private:
    void buildFixedLayout();
    void place(QWidget *widget, const QRect &bottomLeftFrame);
    // Shows the row at index (made when it is the next one) for the file.
    void showRow(std::size_t index, const MasterRecentlyOpenedFile &file, const QRect &frame,
                 int tag);
    void openRow(const std::shared_ptr<MasterRecentlyOpenedFile> &file);

    RecentProjectLists m_lists;
    ProjectWindowOpener *m_delegate = nullptr;
    std::function<void()> m_filesChanged;
    int m_notificationToken = 0;

    std::vector<StartPageButton *> m_newProjectButtons;
    StartPageButton *m_cmdOpenProject = nullptr;
    QFrame *m_lineMovieDivider = nullptr;
    QFrame *m_lineTVDivider = nullptr;
    QLabel *m_lblGetStarted = nullptr;
    QLabel *m_lblBackToWork = nullptr;
    QLabel *m_lblOtherRecentProjects = nullptr;
    QToolButton *m_cmdFavorite = nullptr;
    QRect m_otherHeadingFrame;          // bottom-left frames as laid out
    QRect m_openProjectFrame;
    int m_backToWorkY = 0;
    std::vector<StartPageButton *> m_rows;     // made so far; the first m_rowsShown on show
    std::size_t m_rowsShown = 0;
    QPointer<QTimer> m_timer;
};
