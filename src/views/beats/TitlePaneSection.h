#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <memory>

class SectionHost;
class TitleLoglineViewController;
class WindowEffects;

// The title section of a project window: the title and logline pane while
// the story shows its title section. The pane draws what its model holds;
// the section shows or lets the pane go as the window's effects tell.
class TitlePaneSection final : public QObject
{
    Q_OBJECT

public:
    explicit TitlePaneSection(SectionHost &host);
    ~TitlePaneSection() override;

    // Shows or lets the pane go when the story's row changes whether it is shown.
    void observe(WindowEffects &effects);

    // Builds the pane in container when the story shows its title section
    // (shown full size, or no section is and the title section is showing),
    // else lets it go; then zooms it.
    void configure(QWidget *container);
    // Lets the pane go, while the window's views are rebuilt.
    void removeControls();

    TitleLoglineViewController *pane() const { return m_pane.get(); }

    // The title field refused to end its edit.
    Q_SIGNAL void editRefused();
    // The pane's My Loglines button: the loglines menu is wanted at the
    // global position.
    Q_SIGNAL void loglinesMenuWanted(const QPoint &globalPosition);
    // An advice button of the pane: the advice window of the identifier.
    Q_SIGNAL void adviceWanted(const QString &identifier);

private:
    bool isShown() const;

    SectionHost &m_host;
    QPointer<QWidget> m_container;
    std::unique_ptr<TitleLoglineViewController> m_pane;
};
