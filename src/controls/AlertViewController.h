#pragma once

#include <QPointer>
#include <QRect>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <array>
#include <functional>

class AlertViewController;
class QLabel;
class QPushButton;
class QFrame;

class AlertViewControllerDelegate
{
public:
    virtual ~AlertViewControllerDelegate() = default;
    // button is 1, 2 or 3, the place of the clicked caption.
    virtual void alertViewControllerDidClickButton(AlertViewController *alert, int button) = 0;
};

// A title, a message and up to three buttons: every message and question the
// application puts to the user. The name identifies the alert for look-ups
// ("messageOnly" for informational ones); nothing is decided by it.
//
// One alert shows in one of three ways: in a popover next to a control (a
// frameless window that stays open until a button is clicked), as a sheet on a
// window (window-modal), or in a modal window of its own. The code that raises
// an alert gives its answer with it: a click closes the alert, then emits
// answered(button) (connect it with the raiser as context, so that an answer
// never reaches a handler that is gone) and runs a modal alert's callback.
// A popover or sheet alert with a delegate instead tells the delegate the
// button number and leaves closing to it. No presentation runs a nested event
// loop.
class AlertViewController final : public QWidget
{
    Q_OBJECT

public:
    // An empty caption hides its button; defaultButton 1 to 3 takes the Return
    // key, any other value means none.
    AlertViewController(const QString &name, const QString &title, const QString &message,
                        const QString &button1Caption, const QString &button2Caption,
                        const QString &button3Caption, int defaultButton,
                        int noButtonClickedAction, QWidget *parent = nullptr);
    ~AlertViewController() override;

    void setDelegate(AlertViewControllerDelegate *delegate) { m_delegate = delegate; }
    AlertViewControllerDelegate *delegate() const { return m_delegate; }
    QString alertName() const { return m_alertName; }
    QString info() const { return m_info; }
    void setInfo(const QString &info) { m_info = info; }
    QVariant object() const { return m_object; }
    void setObject(const QVariant &object) { m_object = object; }
    bool isModal() const { return m_isModal; }
    void setIsModal(bool modal) { m_isModal = modal; }
    int noButtonClickedAction() const { return m_noButtonClickedAction; }
    void setNoButtonClickedAction(int action) { m_noButtonClickedAction = action; }
    // The popover showing this alert, when it shows in one.
    QWidget *parentPopover() const { return m_parentPopover; }

    QString title() const;
    QString message() const;
    // The visible buttons' captions, by number (empty for a hidden button).
    QString buttonCaption(int button) const;
    bool buttonIsShown(int button) const;
    // 0 when no button takes Return.
    int defaultButton() const { return m_defaultButton; }

    // Replaces the message while the alert is shown and repaints it at once.
    void updateMessage(const QString &message);

    // The action of all three buttons.
    void alertPanelButtonClicked(int button);

    // A frameless window next to anchorRect (global coordinates) of anchor's
    // window; it stays open until the delegate closes it.
    void presentAsPopover(QWidget *anchor, const QRect &anchorRect);
    // A window-modal dialog on window.
    void presentAsSheet(QWidget *window);
    // An application-modal window of its own; answered(button) runs once a button
    // is clicked, after the window has closed.
    void presentModally(std::function<void(int button)> answered, QWidget *parent = nullptr);
    // Closes the popover, sheet or modal window that shows the alert; a
    // dismissed alert answers nothing more.
    void dismiss();

signals:
    // The clicked button's number, after the alert has closed.
    void answered(int button);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *makeContainer(QWidget *parent, Qt::WindowFlags flags);

    QString m_alertName;
    QString m_info;
    QVariant m_object;
    bool m_isModal = false;
    bool m_dismissed = false;
    int m_noButtonClickedAction = 0;
    int m_defaultButton = 0;
    AlertViewControllerDelegate *m_delegate = nullptr;
    std::function<void(int)> m_answered;
    QPointer<QWidget> m_container;
    QPointer<QWidget> m_parentPopover;
    QLabel *m_lblTitle = nullptr;
    QLabel *m_lblMessage = nullptr;
    QFrame *m_bxLine = nullptr;
    std::array<QPushButton *, 3> m_buttons{};
};
