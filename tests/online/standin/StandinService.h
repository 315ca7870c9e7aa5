#pragma once

#include "BlobEngine.h"
#include "core/Database.h"
#include "online/ServiceOperation.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The account service stand-in's answers: every operation of the client's table over the
// stand-in's own SQLite file. Requests come in as envelopes, replies go out as envelopes with
// the scrambled result text in the operation's result element. Only for tests and the demo.
class StandinService
{
public:
    // Opens (creating) the data file; seed "tests" or "demo" fills an empty file.
    bool open(const QString &path, const QString &seed, const QString &baseAddress);

    // The reply envelope for a request envelope; empty for a request it cannot read.
    QByteArray answerEnvelope(const QByteArray &request);

    // The unscrambled result text of operation for its unscrambled items (the code first).
    QString answer(ServiceOperation operation, const QStringList &items);

    // The blob store engine that published files, batches and update files pass through;
    // without one the sharing operations fail.
    void setBlobEngine(BlobEngine *engine) { m_blobs = engine; }
    // The version getCurrentAppVersion reports from now on.
    bool setLatestVersion(const QString &version);
    // Update files holding any record are stored without their last characters, as a
    // transfer cut short leaves them.
    void setTruncateUpdateFiles(bool truncate) { m_truncateUpdateFiles = truncate; }
    void setLoseUpdateAnswers(bool lose) { m_loseUpdateAnswers = lose; }

private:
    bool createTables();
    bool seed(const QString &kind);
    QString accountAnswer(ServiceOperation operation, const QStringList &items);
    // Publishing, batches, update files, projects, invitations and partners.
    QString sharingAnswer(ServiceOperation operation, const QStringList &items);
    bool createSharingTables();
    bool isWriter(const QString &story, const QString &member);
    // Every invited partner of the story may take it once its owner has published since.
    bool grantInvited(const QString &story, const QString &member);
    QString signedAddress(const QString &container, const QString &blob);
    QString updateFileText(const QString &story, qint64 after, const QString &container,
                           qint64 *last, bool *othersIncluded, bool *ok);
    QString listAnswer(const QString &sql, int columns, const QString &recordSeparator,
                       const QString &fieldSeparator, const SqlValues &values = {});
    std::vector<QStringList> rows(const QString &sql, int columns, const SqlValues &values = {});

    Database m_database;
    QString m_baseAddress;
    BlobEngine *m_blobs = nullptr;
    bool m_truncateUpdateFiles = false;
    bool m_loseUpdateAnswers = false;
};
