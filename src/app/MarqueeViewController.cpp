/*
 * Shows the kept banner messages as rows of a scrolling list and keeps their IDs in the user
 * defaults. A check runs in two service calls: the first brings new IDs, which are merged with the
 * stored ones, and the second fetches the messages for the merged list. The replies fill
 * m_messages, and createCells() rebuilds the rows from it after each change, so the list on screen
 * is never edited in place. Pictures arrive later, each into the label of its own row.
 */
#include "MarqueeViewController.h"

#include "online/ServiceClient.h"
#include "platform/StringTable.h"
#include "platform/UserDefaults.h"

#include <QHBoxLayout>
#include <QDate>
#include <QLabel>
#include <QLocale>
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
    // This stretch stays the last layout item for good: it pushes the rows to the top, and
    // createCells() relies on it when it clears and inserts rows.
    m_rows->addStretch();
    scroll->setWidget(m_list);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
}

void MarqueeViewController::checkForNewMessages()
{
    // The list is emptied before the service is asked, so a failed call leaves no old rows behind.
    // This also emits messagesShown once for the empty list.
    m_messages.clear();
    createCells();
    // Merging with an empty list serves here as the parser that turns the stored text into IDs.
    const QList<qint64> stored = OnlineLists::mergeBannerIds(
        m_defaults.stringForKey(UserDefaults::QMKUndeletedMarqueMessageIDs), {}, 0).ids;
    const qint64 highest = m_defaults.integerForKey(UserDefaults::QMKLastMarqueeMessageID);
    m_service.call(ServiceOperation::newMarqueeMessages,
                   {{QStringLiteral("QMKLastMarqueeMessageID"), QString::number(highest)}}, this,
                   [this, stored, highest](const ServiceReply &reply) {
        if (!reply.isSuccess())
            return;
        const QList<qint64> found = OnlineLists::newBannerIds(reply);
        QList<qint64> ids = stored;
        // With nothing new the defaults stay untouched, but the stored IDs are still fetched
        // below, since m_messages was cleared at the start.
        if (!found.isEmpty()) {
            const OnlineLists::BannerIds merged = OnlineLists::mergeBannerIds(
                OnlineLists::bannerIdsText(stored), found, highest);
            ids = merged.ids;
            // The new highest ID and the merged list are set together before the one
            // synchronize(). If only the highest were kept, the next check would ask past messages
            // whose IDs had not been stored.
            m_defaults.setInteger(merged.highest, UserDefaults::QMKLastMarqueeMessageID);
            m_defaults.setObject(OnlineLists::bannerIdsText(ids),
                                 UserDefaults::QMKUndeletedMarqueMessageIDs);
            m_defaults.synchronize();
        }
        fetchMessages(ids);
    });
}

void MarqueeViewController::fetchMessages(const QList<qint64> &ids)
{
    // No IDs means no request: the list is shown empty straight away.
    if (ids.isEmpty()) {
        m_messages.clear();
        createCells();
        return;
    }
    QStringList joined;
    for (qint64 id : ids)
        joined << QString::number(id);
    // All messages are asked for in one call, with the IDs joined by commas: 12, 9 and 4 go out as
    // "12,9,4". The same list goes to bannerMessages() along with the reply.
    m_service.call(ServiceOperation::getMarqueeMessage,
                   {{QStringLiteral("QMKMarqueeMessageID"), joined.join(QLatin1Char(','))}}, this,
                   [this, ids](const ServiceReply &reply) {
        m_messages = OnlineLists::bannerMessages(reply, ids);
        createCells();
    });
}

// Rebuilds all rows from m_messages and emits messagesShown at the end, also when there are none.
// The signal does not wait for the pictures.
void MarqueeViewController::createCells()
{
    // Stops at one item, which is the trailing stretch. With three rows the count goes 4, 3, 2, 1.
    // The widgets are not deleted on the spot because a click on a row's own Delete button leads
    // here, while that button is still emitting its signal.
    while (m_rows->count() > 1) {
        // The layout item is no QObject; its cell widget goes through the event loop.
        const std::unique_ptr<QLayoutItem> item(m_rows->takeAt(0));
        if (item->widget())
            item->widget()->deleteLater();
    }
    for (const OnlineLists::BannerMessage &message : m_messages) {
        auto *cell = new QWidget(m_list);
        cell->setObjectName(QStringLiteral("MarqueeItem%1").arg(message.id));
        const auto label = [cell](const char *name, const QString &text) {
            auto *field = new QLabel(text, cell);
            field->setObjectName(QLatin1String(name));
            // The text comes from the service, so it is shown literally; otherwise QLabel could
            // take it for rich text and interpret its tags.
            field->setTextFormat(Qt::PlainText);
            field->setWordWrap(true);
            return field;
        };
        QLabel *title = label("lblTitle", message.title);
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        // The service sends the date as month/day/year; a date that does not read stays empty.
        const QDate sent = QDate::fromString(message.date, QStringLiteral("M/d/yyyy"));
        auto *text = new QVBoxLayout;
        text->addWidget(title);
        text->addWidget(label("lblMessage", message.message));
        text->addWidget(label("lblFrom", message.sender));
        text->addWidget(label("lblDate", sent.isValid() ? QLocale().toString(sent, QLocale::ShortFormat)
                                                        : QString()));
        auto *picture = new QLabel(cell);
        picture->setObjectName(QStringLiteral("imgImage"));
        auto *remove = new QPushButton(localizedString(QStringLiteral("Delete")), cell);
        // The handlers capture the ID by value, since the loop's message reference does not
        // outlive a change of m_messages.
        const qint64 id = message.id;
        connect(remove, &QPushButton::clicked, this, [this, id] { deleteMessage(id); });
        auto *layout = new QHBoxLayout(cell);
        layout->addWidget(picture);
        layout->addLayout(text, 1);
        auto *buttons = new QVBoxLayout;
        buttons->addWidget(remove);
        // A message whose link does not pass the test gets no More Info button.
        if (OnlineLists::isOpenableLink(QUrl(message.link, QUrl::StrictMode))) {
            auto *more = new QPushButton(localizedString(QStringLiteral("More Info")), cell);
            connect(more, &QPushButton::clicked, this, [this, id] { moreInfo(id); });
            buttons->addWidget(more);
        }
        layout->addLayout(buttons);
        // The index count() - 1 is the stretch's place, so the row lands just above it and the
        // rows keep the order of m_messages.
        m_rows->insertWidget(m_rows->count() - 1, cell);
        loadPicture(message.imageName, picture);
    }
    emit messagesShown();
}

// Fills the label once the download ends. With no usable address, no reply, a network error or
// data that does not decode, the label just stays blank.
void MarqueeViewController::loadPicture(const QString &name, QLabel *label)
{
    const auto url = OnlineLists::mediaUrl(m_mediaStoreAddress, QStringLiteral("marqueeimages"), name);
    if (!url)
        return;
    QNetworkReply *reply = m_service.get(*url);
    if (!reply)
        return;
    // The reply becomes a child of the label and the label is the connection's context, so
    // rebuilding the list during a download removes both and the handler cannot touch a deleted
    // label.
    reply->setParent(label);
    connect(reply, &QNetworkReply::finished, label, [reply, label] {
        // The reply is the sender of this signal, so it is deleted later; its data can still be
        // read below.
        reply->deleteLater();
        if (reply->error() != QNetworkReply::NoError)
            return;
        const QImage picture = OnlineLists::decodePicture(reply->readAll());
        // The picture is fitted into 96 by 96 with its shape kept: 192 by 48 becomes 96 by 24.
        // Smaller ones are enlarged.
        if (!picture.isNull())
            label->setPixmap(QPixmap::fromImage(picture.scaled(96, 96, Qt::KeepAspectRatio,
                                                               Qt::SmoothTransformation)));
    });
}

void MarqueeViewController::deleteMessage(qint64 id)
{
    // Works on the stored text, not on m_messages, so IDs whose messages were not shown are kept.
    // The highest seen ID is left alone, which keeps a deleted message from counting as new again.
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
    // An ID that is no longer in the list is ignored.
    if (message == m_messages.end())
        return;
    const QUrl link(message->link, QUrl::StrictMode);
    // Tested again because this method is public and can be called for a message that has no
    // button.
    if (!OnlineLists::isOpenableLink(link))
        return;
    // The reply is ignored: the link opens without waiting for the click to be recorded.
    m_service.call(ServiceOperation::recordLinkClick,
                   {{QStringLiteral("QMKMarqueeMessageID"), QString::number(id)}}, this,
                   [](const ServiceReply &) {});
    if (m_openLink)
        m_openLink(link);
}
