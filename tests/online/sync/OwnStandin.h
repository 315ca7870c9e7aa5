#pragma once

#include "Standin.h"

#include "online/ServiceEndpoint.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

// A stand-in of the test's own over a data folder of its own, beside the shared blob store
// engine, so that it can be stopped mid-flow or started again with a failure hook. Started
// again, it listens on the port it had, so that a client made before keeps reaching it.
class OwnStandin
{
public:
    // arguments go with every start (a latest version, say).
    explicit OwnStandin(QString data, QStringList arguments = {})
        : m_data(std::move(data)), m_arguments(std::move(arguments))
    {
        QDir().mkpath(m_data);
    }
    ~OwnStandin() { stop(); }

    // Starts it (stopping a running one) and returns a client of it.
    std::unique_ptr<ServiceClient> start(const QStringList &hooks = {})
    {
        stop();
        const QDir shared = QFileInfo(Standin::caCertificate()).dir();
        m_process.setProgram(qEnvironmentVariable("QM_STANDIN_PROGRAM"));
        QStringList arguments{"--data", m_data, "--cert", shared.filePath("server.pem"), "--key",
                              shared.filePath("server.key"), "--port-file",
                              QDir(m_data).filePath("port"), "--blob-port-file",
                              shared.filePath("blobstore/port"), "--blob-ca",
                              shared.filePath("ca.pem")};
        if (!m_port.isEmpty())
            arguments << "--port" << m_port;
        m_process.setArguments(arguments + m_arguments + hooks);
        m_process.start();
        // A sanitized stand-in can take well over ten seconds to come up on a loaded machine.
        QString port;
        QDeadlineTimer deadline(std::chrono::minutes(5));
        while (port.isEmpty() && !deadline.hasExpired()
               && m_process.waitForReadyRead(int(deadline.remainingTime())))
            port = QString::fromLatin1(m_process.readAllStandardOutput().trimmed());
        EXPECT_FALSE(port.isEmpty()) << "the stand-in did not start";
        m_port = port;
        return client();
    }
    // A client of it, which reaches it over later starts too.
    std::unique_ptr<ServiceClient> client() const
    {
        return std::make_unique<ServiceClient>(ServiceEndpoint::fromAddress(address()),
                                               Standin::caCertificate());
    }
    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.kill();
        m_process.waitForFinished(10000);
    }
    // "https://127.0.0.1:<port>" once started.
    QString address() const { return QStringLiteral("https://127.0.0.1:") + m_port; }

private:
    QString m_data;
    QStringList m_arguments;
    QString m_port;
    QProcess m_process;
};
