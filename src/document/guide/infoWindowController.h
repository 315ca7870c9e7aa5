#pragma once

#include <QString>
#include <QWidget>

class infoViewController;

// An information window of a project window: a free-floating window about
// one part of the method, named by the identifier of the advice button that
// asked for it. It never closes by itself: its close button asks its content,
// which asks the owner, and the owner closes it.
class infoWindowController final : public QWidget
{
    Q_OBJECT

public:
    explicit infoWindowController(const QString &identifier);

    QString identifier() const { return m_identifier; }
    infoViewController *contentViewController() const { return m_content; }

    // Closes the window for its owner.
    void closeWindow();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QString m_identifier;
    infoViewController *m_content;
    bool m_closing = false;
};
