#include "MarqueeViewController.h"

#include "online/ServiceClient.h"
#include "platform/StringTable.h"
#include "platform/UserDefaults.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QNetworkReply>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

MarqueeViewController::MarqueeViewController(ServiceClient &service, UserDefaults &defaults,
                                             const QString &mediaStoreAddress, QWidget *parent)
    : QWidget(parent, Qt::Window), m_service(service), m_defaults(defaults),
      m_mediaStoreAddress(mediaStoreAddress)
{
    setObjectName(QStringLiteral("MarqueeWindow"));
    setWindowTitle(localizedString(QStringLiteral("The Inkwell")));
    resize(480, 560);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    m_list = new QWidget(scroll);
    m_rows = new QVBoxLayout(m_list);
    m_rows->addStretch();
    scroll->setWidget(m_list);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
}

void MarqueeViewController::reload()
{
    const QString stored = m_defaults.stringForKey(UserDefaults::QMKUndeletedMarqueMessageIDs);
    const QList<qint64> ids = OnlineLists::mergeBannerIds(stored, {}, 0).ids;
    if (ids.isEmpty()) {
        m_messages.clear();
        createCells();
        return;
    }
    QStringList joined;
    for (qint64 id : ids)
        joined << QString::number(id);
    m_service.call(ServiceOperation::getMarqueeMessage,
                   {{QStringLiteral("QMKMarqueeMessageID"), joined.join(QLatin1Char(','))}}, this,
                   [this, ids](const ServiceReply &reply) {
        m_messages = OnlineLists::bannerMessages(reply, ids);
        createCells();
    });
}

void MarqueeViewController::createCells()
{
    while (m_rows->count() > 1) {
        // The layout item is no QObject; its cell widget goes through the event loop.
        const std::unique_ptr<QLayoutItem> item(m_rows->takeAt(0));
        if (item->widget())
            item->widget()->deleteLater();
    }
    for (const OnlineLists::BannerMessage &message : m_messages) {
        auto *cell = new QWidget(m_list);
        cell->setObjectName(QStringLiteral("MarqueeItem%1").arg(message.id));
        auto *text = new QLabel(QStringLiteral("<b>%1</b><br>%2<br><i>%3 %4</i>")
                                    .arg(message.title.toHtmlEscaped(), message.message.toHtmlEscaped(),
                                         message.sender.toHtmlEscaped(), message.date.toHtmlEscaped()),
                                cell);
        text->setTextFormat(Qt::RichText);
        text->setWordWrap(true);
        auto *picture = new QLabel(cell);
        auto *remove = new QPushButton(localizedString(QStringLiteral("Delete")), cell);
        const qint64 id = message.id;
        connect(remove, &QPushButton::clicked, this, [this, id] { deleteMessage(id); });
        auto *layout = new QHBoxLayout(cell);
        layout->addWidget(picture);
        layout->addWidget(text, 1);
        auto *buttons = new QVBoxLayout;
        buttons->addWidget(remove);
        if (OnlineLists::isOpenableLink(QUrl(message.link, QUrl::StrictMode))) {
            auto *more = new QPushButton(localizedString(QStringLiteral("More Info")), cell);
            connect(more, &QPushButton::clicked, this, [this, id] { moreInfo(id); });
            buttons->addWidget(more);
        }
        layout->addLayout(buttons);
        m_rows->insertWidget(m_rows->count() - 1, cell);
        loadPicture(message.imageName, picture);
    }
    emit messagesShown();
}

void MarqueeViewController::loadPicture(const QString &name, QLabel *label)
{
    const auto url = OnlineLists::mediaUrl(m_mediaStoreAddress, QStringLiteral("marqueeimages"), name);
    if (!url)
        return;
    QNetworkReply *reply = m_service.get(*url);
    if (!reply)
        return;
    reply->setParent(label);
    connect(reply, &QNetworkReply::finished, label, [reply, label] {
        reply->deleteLater();
        if (reply->error() != QNetworkReply::NoError)
            return;
        const QImage picture = OnlineLists::decodePicture(reply->readAll());
        if (!picture.isNull())
            label->setPixmap(QPixmap::fromImage(picture.scaled(96, 96, Qt::KeepAspectRatio,
                                                               Qt::SmoothTransformation)));
    });
}

void MarqueeViewController::deleteMessage(qint64 id)
{
    QList<qint64> ids = OnlineLists::mergeBannerIds(
                            m_defaults.stringForKey(UserDefaults::QMKUndeletedMarqueMessageIDs), {}, 0)
                            .ids;
    ids.removeAll(id);
    m_defaults.setObject(OnlineLists::bannerIdsText(ids), UserDefaults::QMKUndeletedMarqueMessageIDs);
    m_defaults.synchronize();
    std::erase_if(m_messages, [id](const OnlineLists::BannerMessage &m) { return m.id == id; });
    createCells();
}

void MarqueeViewController::moreInfo(qint64 id)
{
    const auto message = std::find_if(m_messages.begin(), m_messages.end(),
                                      [id](const OnlineLists::BannerMessage &m) { return m.id == id; });
    if (message == m_messages.end())
        return;
    const QUrl link(message->link, QUrl::StrictMode);
    if (!OnlineLists::isOpenableLink(link))
        return;
    m_service.call(ServiceOperation::recordLinkClick,
                   {{QStringLiteral("QMKMarqueeMessageID"), QString::number(id)}}, this,
                   [](const ServiceReply &) {});
    if (m_openLink)
        m_openLink(link);
}
