#pragma once

#include "controls/BaseView.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <QWidget>

class QLabel;
class QProgressBar;

// The content of the progress window: a title, a message, the mascot picture
// centred at the top and a busy indicator.
class ProgressViewController final : public QWidget
{
    Q_OBJECT

public:
    ProgressViewController(const QString &name, const QString &title, const QString &message,
                           QWidget *parent = nullptr);

    QString alertName() const { return m_alertName; }
    QString message() const;
    QLabel *messageLabel() const { return m_lblMessage; }
    QLabel *picture() const { return m_picQuill; }
    bool isAnimating() const { return m_animating; }

    void startProgress();
    // Stops the indicator and repaints the window at once, so that its last
    // state is what the user sees while the window closes.
    void stopProgress();
    // Safe from any thread: the label is changed on the main thread.
    void updateMessage(const QString &message);

    // The picture's top-left corner in a view of viewSize: centred horizontally,
    // at the top.
    static QPoint pictureOrigin(const QSize &viewSize, const QSize &pictureSize);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setMessageNow(const QString &message);

    QString m_alertName;
    QLabel *m_lblTitle = nullptr;
    QLabel *m_lblMessage = nullptr;
    QLabel *m_picQuill = nullptr;
    QLabel *m_lblProgress = nullptr;
    QProgressBar *m_prgIndicator = nullptr;
    bool m_animating = false;
};

// The small window that shows a ProgressViewController in its message area.
class ProgressWindowController final : public QWidget
{
    Q_OBJECT

public:
    explicit ProgressWindowController(QWidget *parent = nullptr);
    QWidget *messageView() const { return m_messageView; }
    // Places the view in the message area, the picture at its top, and brings
    // the window to the front.
    void showProgressView(ProgressViewController *view);

private:
    QWidget *m_messageView = nullptr;
};

// The view that covers a project window while the project is set up, laid out,
// published or synchronised; the project window drives it. Its parts keep the
// frames they are given (the bar's width is the progress): the message above
// the mascot, which stands on the bar at its left end, and the busy indicator
// below, all at a fixed distance from the panel's bottom edge.
class PleaseWaitViewController final : public BaseView
{
    Q_OBJECT

public:
    explicit PleaseWaitViewController(QWidget *parent = nullptr);
    QLabel *lblMessage() const { return m_lblMessage; }
    QLabel *imgPicture() const { return m_imgPicture; }
    QLabel *lblProgressBar() const { return m_lblProgressBar; }
    QLabel *picQuill() const { return m_picQuill; }
    QProgressBar *progressIndicator() const { return m_progressIndicator; }

    // Stretches the bar across the panel and stands the mascot on it at its
    // middle, x = half the panel's width - (the mascot's width - 25), where it
    // stays as the panel's size changes: the panel of every work but a new
    // project's, whose bar grows with its steps instead.
    void spanProgressBar();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeSpanningBar();

    bool m_spanning = false;
    QLabel *m_lblMessage = nullptr;
    QLabel *m_imgPicture = nullptr;
    QLabel *m_lblProgressBar = nullptr;
    QLabel *m_picQuill = nullptr;
    QProgressBar *m_progressIndicator = nullptr;
};
