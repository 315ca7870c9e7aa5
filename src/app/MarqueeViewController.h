#pragma once

#include "online/OnlineLists.h"

#include <QWidget>

#include <functional>

class QVBoxLayout;
class ServiceClient;
class UserDefaults;

// The message banner window ("The Inkwell"): the messages whose IDs are kept undeleted,
// newest first, each with its picture, its date in the user's short form, a Delete button
// (local only) and, for a message with a link, More Info, which records the click and opens
// the link in the browser.
class MarqueeViewController final : public QWidget
{
    Q_OBJECT

public:
    MarqueeViewController(ServiceClient &service, UserDefaults &defaults,
                          const QString &mediaStoreAddress, QWidget *parent = nullptr);

    void setLinkOpener(std::function<void(const QUrl &)> opener) { m_openLink = std::move(opener); }
    // Asks the service for messages newer than the highest ID seen, keeps their IDs in front
    // of the kept ones, then fetches every kept message. The table stays empty when the
    // service cannot be asked.
    void checkForNewMessages();
    void deleteMessage(qint64 id);
    void moreInfo(qint64 id);
    const std::vector<OnlineLists::BannerMessage> &messages() const { return m_messages; }

signals:
    void messagesShown();

private:
    void fetchMessages(const QList<qint64> &ids);
    void createCells();
    void loadPicture(const QString &name, class QLabel *label);

    ServiceClient &m_service;
    UserDefaults &m_defaults;
    QString m_mediaStoreAddress;
    std::function<void(const QUrl &)> m_openLink;
    std::vector<OnlineLists::BannerMessage> m_messages;
    QWidget *m_list = nullptr;
    QVBoxLayout *m_rows = nullptr;
};
