#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

class AppDelegate;
class Document;
class DocumentController;

// The home of a window benchmark, in a temporary folder: a master data file,
// the user defaults that name it, and a new movie project of the given file
// name as the creation code makes it.
class BenchHome
{
public:
    explicit BenchHome(const QString &projectName);

    QString defaultsPath() const { return m_dir.filePath(QStringLiteral("Quillmark.ini")); }
    QString dataFolder() const { return m_dir.filePath(QStringLiteral("data")); }
    QString project() const { return m_dir.filePath(m_projectName); }
    // Runs the statements on the project file before any window opens it.
    void executeOnProject(const QString &sql) const;

private:
    QTemporaryDir m_dir;
    QString m_projectName;
};

// Runs the event loop until every window's please-wait work is done, or the
// limit has passed.
void settleDocuments(DocumentController &controller, int limitMilliseconds);

// The application launched on a home's user defaults and master folder, with the project's
// window open and its please-wait work done. printMessages sends the window's messages to
// stderr; otherwise they are dropped.
struct BenchWindow {
    BenchWindow(const QString &defaultsPath, const QString &dataFolder, const QString &projectPath,
                bool printMessages = false);
    ~BenchWindow();

    std::unique_ptr<AppDelegate> app;
    std::unique_ptr<DocumentController> controller;
    Document *document = nullptr;   // nullptr when the project did not open
};
