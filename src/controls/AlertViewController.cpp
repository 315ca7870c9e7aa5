/*
 * Builds an alert from a title, a message and three buttons, wraps it in a dialog window when
 * presented, and passes a click on to its receiver. The three present functions share
 * makeContainer(), whose window refuses to close until dismiss() unlocks it. Mouse clicks and the
 * Return key both end in alertPanelButtonClicked(), which either tells the delegate or dismisses
 * the alert, emits the signal and runs the callback. Dismissing a presented alert also schedules
 * its deletion.
 */
#include "AlertViewController.h"

#include "controls/ShellStyle.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <utility>

namespace {

// The window around an alert: it closes only when the alert dismisses it, so
// that Escape or the window's close button cannot leave a question unanswered.
class AlertContainer final : public QDialog
{
public:
    using QDialog::QDialog;
    void closeFromAlert()
    {
        // The flag has to be set before close(), which delivers the close event at once. For a
        // visible dialog QDialog::closeEvent() calls reject() in turn, so both overrides must find
        // it set.
        m_mayClose = true;
        close();
    }

protected:
    void reject() override
    {
        if (m_mayClose)
            QDialog::reject();
    }
    void closeEvent(QCloseEvent *event) override
    {
        if (m_mayClose)
            QDialog::closeEvent(event);
        else
            event->ignore();
    }

private:
    bool m_mayClose = false;
};

} // namespace

AlertViewController::AlertViewController(const QString &name, const QString &title,
                                         const QString &message, const QString &button1Caption,
                                         const QString &button2Caption,
                                         const QString &button3Caption, int defaultButton,
                                         int noButtonClickedAction, QWidget *parent)
    : QWidget(parent), m_alertName(name), m_noButtonClickedAction(noButtonClickedAction)
{
    setObjectName(QStringLiteral("AlertViewController"));
    ShellStyle::setWhiteBackground(this);
    setMinimumWidth(360);

    m_lblTitle = new QLabel(title, this);
    QFont bold = m_lblTitle->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.15);
    m_lblTitle->setFont(bold);
    m_lblMessage = new QLabel(message, this);
    m_lblMessage->setWordWrap(true);
    m_lblMessage->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_bxLine = new QFrame(this);
    m_bxLine->setFixedHeight(10);
    m_bxLine->setFrameShape(QFrame::NoFrame);
    m_bxLine->setStyleSheet(QStringLiteral("background: black; margin: 4px 0px;"));

    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    const QString captions[] = {button1Caption, button2Caption, button3Caption};
    // All three buttons are created, even for empty captions, so m_buttons holds no null entry
    // once the constructor is done and the other methods index it without a check.
    for (int i = 0; i < 3; ++i) {
        auto *button = new QPushButton(captions[i], this);
        button->setObjectName(QStringLiteral("cmdButton%1").arg(i + 1));
        // Inside a dialog an auto-default button becomes the default when it gets the focus; with
        // this off, Return stays with the button chosen by defaultButton.
        button->setAutoDefault(false);
        button->setVisible(!captions[i].isEmpty());
        const int number = i + 1;
        connect(button, &QPushButton::clicked, this,
                [this, number] { alertPanelButtonClicked(number); });
        buttonRow->addWidget(button);
        m_buttons[std::size_t(i)] = button;
    }
    // A value outside 1 to 3 leaves m_defaultButton at 0, which keyPressEvent() reads as no
    // default.
    if (defaultButton >= 1 && defaultButton <= 3) {
        m_defaultButton = defaultButton;
        m_buttons[std::size_t(defaultButton - 1)]->setDefault(true);
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->addWidget(m_lblTitle);
    layout->addWidget(m_bxLine);
    layout->addWidget(m_lblMessage, 1);
    layout->addLayout(buttonRow);
    // Lets the alert itself hold the focus that the present functions give it, so that Return
    // arrives in keyPressEvent().
    setFocusPolicy(Qt::StrongFocus);
}

AlertViewController::~AlertViewController() = default;

QString AlertViewController::title() const
{
    return m_lblTitle->text();
}

QString AlertViewController::message() const
{
    return m_lblMessage->text();
}

QString AlertViewController::buttonCaption(int button) const
{
    if (button < 1 || button > 3)
        return QString();
    return m_buttons[std::size_t(button - 1)]->text();
}

bool AlertViewController::buttonIsShown(int button) const
{
    if (button < 1 || button > 3)
        return false;
    // isHidden() reports the button's own state; isVisible() would also be false for a captioned
    // button while the alert's window is not shown.
    return !m_buttons[std::size_t(button - 1)]->isHidden();
}

void AlertViewController::updateMessage(const QString &message)
{
    m_lblMessage->setText(message);
    // Paints now instead of at the next pass of the event loop, so the text changes even while the
    // caller keeps working.
    m_lblMessage->repaint();
}

void AlertViewController::alertPanelButtonClicked(int button)
{
    m_noButtonClickedAction = 0;
    if (m_dismissed)
        return;
    // On this path the alert stays open and can report further clicks until dismiss() is called. A
    // modal alert skips the delegate even when one is set.
    if (m_delegate && !m_isModal) {
        m_delegate->alertViewControllerDidClickButton(this, button);
        return;
    }
    // The answer may dismiss or delete this alert; keep what it needs first.
    auto callback = std::exchange(m_answered, nullptr);
    // dismiss() clears m_answered, hence the exchange before it, and sets m_dismissed, which turns
    // away later clicks. It only schedules the deletion, so the signal can still be emitted
    // afterwards.
    dismiss();
    emit answered(button);
    if (callback)
        callback(button);
}

void AlertViewController::keyPressEvent(QKeyEvent *event)
{
    const bool isReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (isReturn && m_defaultButton != 0 && event->modifiers() == Qt::NoModifier) {
        // Goes through the button's clicked connection, the same path as the mouse. Default button
        // 2 clicks m_buttons[1]; the test for 0 above keeps the index from becoming -1.
        m_buttons[std::size_t(m_defaultButton - 1)]->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

QWidget *AlertViewController::makeContainer(QWidget *parent, Qt::WindowFlags flags)
{
    auto *container = new AlertContainer(parent, flags);
    container->setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    // Adding the alert to the layout makes the container its parent, so the container would delete
    // the alert along with itself unless dismiss() detaches it first.
    layout->addWidget(this);
    m_container = container;
    return container;
}

void AlertViewController::presentAsPopover(QWidget *anchor, const QRect &anchorRect)
{
    QWidget *window = anchor ? anchor->window() : nullptr;
    // A tool window rather than a Qt::Popup: a popup closes on any click outside.
    QWidget *popover = makeContainer(window, Qt::Tool | Qt::FramelessWindowHint);
    popover->setObjectName(QStringLiteral("AlertPopover"));
    popover->setStyleSheet(QStringLiteral("#AlertPopover { border: 1px solid #808080; }"));
    m_parentPopover = popover;
    // The popover is not shown yet, so it must be given its size before width() and height() are
    // used to place it.
    popover->adjustSize();
    // Centred below the anchor with a gap. An anchor at (100, 200) sized 50 by 20 and a popover
    // 300 by 120 give x = 124 - 150 = -26 and y = 219 + 4 = 223.
    QPoint place(anchorRect.center().x() - popover->width() / 2, anchorRect.bottom() + 4);
    if (const QScreen *screen = window ? window->screen() : nullptr) {
        const QRect free = screen->availableGeometry();
        // With a free area starting at 0, the x of -26 becomes 0. The inner max keeps the upper
        // bound from falling below the lower one, which std::clamp requires; a popover wider than
        // the screen starts at the left edge.
        place.setX(std::clamp(place.x(), free.left(), std::max(free.left(), free.right() - popover->width())));
        // If the free area ends at 300, 223 + 120 does not fit and the popover goes above the
        // anchor, at 200 - 120 - 4 = 76.
        if (place.y() + popover->height() > free.bottom())
            place.setY(anchorRect.top() - popover->height() - 4);
    }
    popover->move(place);
    popover->show();
    setFocus();
}

void AlertViewController::presentAsSheet(QWidget *window)
{
    QWidget *sheet = makeContainer(window ? window->window() : nullptr, Qt::Sheet | Qt::Dialog);
    sheet->setWindowModality(Qt::WindowModal);
    sheet->setWindowTitle(title());
    sheet->show();
    setFocus();
}

void AlertViewController::presentModally(std::function<void(int)> answered, QWidget *parent)
{
    // Set before the window shows, so that a click takes the callback path rather than the
    // delegate's. The call returns at once; the answer comes later through the callback.
    m_isModal = true;
    m_answered = std::move(answered);
    QWidget *window = makeContainer(parent, Qt::Dialog);
    window->setWindowModality(Qt::ApplicationModal);
    window->setWindowTitle(title());
    window->show();
    window->raise();
    window->activateWindow();
    setFocus();
}

void AlertViewController::dismiss()
{
    // Set even when there is no container, so an alert that was not presented stops answering too.
    m_dismissed = true;
    m_answered = nullptr;
    auto *container = static_cast<AlertContainer *>(m_container.data());
    if (!container)
        return;
    // The container deletes itself, and with it this alert, once closed; keep
    // the alert alive while the click that closes it is still being handled.
    setParent(nullptr);
    hide();
    container->closeFromAlert();
    // After setParent(nullptr) no parent owns the alert, so it has to delete itself, which happens
    // once control is back in the event loop.
    deleteLater();
}
