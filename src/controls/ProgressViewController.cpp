#include "ProgressViewController.h"

#include "controls/ShellStyle.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QProgressBar>
#include <QThread>
#include <QVBoxLayout>

namespace {

constexpr int kPictureSize = 64;

// The mascot: a quill drawn in the application's brown.
QPixmap mascotPixmap()
{
    QPixmap pixmap(kPictureSize, kPictureSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath vane;
    vane.moveTo(14, 58);
    vane.cubicTo(18, 30, 34, 10, 56, 6);
    vane.cubicTo(52, 26, 38, 46, 14, 58);
    painter.fillPath(vane, QColor(205, 133, 63));
    painter.setPen(QPen(QColor(50, 50, 50), 2));
    painter.drawLine(QPointF(10, 62), QPointF(50, 14));
    return pixmap;
}

QProgressBar *busyIndicator(QWidget *parent)
{
    auto *bar = new QProgressBar(parent);
    bar->setRange(0, 1);
    bar->setValue(0);
    bar->setTextVisible(false);
    bar->setFixedHeight(10);
    return bar;
}

} // namespace

ProgressViewController::ProgressViewController(const QString &name, const QString &title,
                                               const QString &message, QWidget *parent)
    : QWidget(parent), m_alertName(name)
{
    ShellStyle::setWhiteBackground(this);

    m_picQuill = new QLabel(this);
    m_picQuill->setPixmap(mascotPixmap());
    m_picQuill->setFixedSize(kPictureSize, kPictureSize);
    m_lblTitle = new QLabel(title, this);
    QFont bold = m_lblTitle->font();
    bold.setBold(true);
    m_lblTitle->setFont(bold);
    m_lblTitle->setAlignment(Qt::AlignHCenter);
    m_lblMessage = new QLabel(message, this);
    m_lblMessage->setWordWrap(true);
    m_lblMessage->setAlignment(Qt::AlignHCenter);
    m_lblProgress = new QLabel(this);
    m_prgIndicator = busyIndicator(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, kPictureSize + 8, 20, 16);
    layout->addWidget(m_lblTitle);
    layout->addWidget(m_lblMessage, 1);
    layout->addWidget(m_lblProgress);
    layout->addWidget(m_prgIndicator);
}

QString ProgressViewController::message() const
{
    return m_lblMessage->text();
}

void ProgressViewController::startProgress()
{
    m_animating = true;
    m_prgIndicator->setRange(0, 0);     // a bar without range runs as a busy indicator
}

void ProgressViewController::stopProgress()
{
    m_animating = false;
    m_prgIndicator->setRange(0, 1);
    m_prgIndicator->setValue(1);
    if (QWidget *top = window())
        top->repaint();
}

void ProgressViewController::updateMessage(const QString &message)
{
    if (QThread::currentThread() == thread()) {
        setMessageNow(message);
        return;
    }
    QPointer<ProgressViewController> guard(this);
    QMetaObject::invokeMethod(
        qApp, [guard, message] {
            if (guard)
                guard->setMessageNow(message);
        },
        Qt::QueuedConnection);
}

void ProgressViewController::setMessageNow(const QString &message)
{
    m_lblMessage->setText(message);
    m_lblMessage->repaint();
}

QPoint ProgressViewController::pictureOrigin(const QSize &viewSize, const QSize &pictureSize)
{
    return QPoint(viewSize.width() / 2 - pictureSize.width() / 2, 0);
}

void ProgressViewController::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_picQuill->move(pictureOrigin(size(), m_picQuill->size()));
}

ProgressWindowController::ProgressWindowController(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("ProgressWindowController"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(420, 260);
    m_messageView = new QWidget(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_messageView);
    auto *inner = new QVBoxLayout(m_messageView);
    inner->setContentsMargins(0, 0, 0, 0);
}

void ProgressWindowController::showProgressView(ProgressViewController *view)
{
    m_messageView->layout()->addWidget(view);
    setWindowTitle(QCoreApplication::applicationName());
    show();
    raise();
    activateWindow();
}

PleaseWaitViewController::PleaseWaitViewController(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    m_lblMessage = new QLabel(this);
    m_lblMessage->setAlignment(Qt::AlignHCenter);
    m_lblMessage->setWordWrap(true);
    m_imgPicture = new QLabel(this);
    m_imgPicture->setAlignment(Qt::AlignHCenter);
    m_lblProgressBar = new QLabel(this);
    m_lblProgressBar->setAutoFillBackground(true);
    m_lblProgressBar->setFixedHeight(6);
    m_picQuill = new QLabel(this);
    m_picQuill->setPixmap(mascotPixmap());
    m_picQuill->setFixedSize(kPictureSize, kPictureSize);
    m_progressIndicator = busyIndicator(this);

    auto *layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(m_imgPicture);
    layout->addWidget(m_lblMessage);
    layout->addWidget(m_picQuill, 0, Qt::AlignLeft);
    layout->addWidget(m_lblProgressBar);
    layout->addWidget(m_progressIndicator);
    layout->addStretch();
}
