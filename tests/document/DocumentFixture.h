#pragma once

#include "TestSupport.h"

#include "app/ProjectWindowOpener.h"
#include "core/ChangeContext.h"
#include "views/common/ProjectDialogs.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class AppDelegate;
class Document;
class DocumentController;
class UserDefaults;

// File panels that answer from a script: each call takes the next answer (the
// empty text cancels) and records what it was asked.
class ScriptedDialogs final : public ProjectDialogs
{
public:
    void chooseSavePath(QWidget *window, const QString &title, const QString &folder,
                        const QString &proposedName, const QString &extension,
                        Chosen chosen) override;
    void chooseOpenPath(QWidget *window, const QString &title, const QString &folder,
                        const QString &extension, Chosen chosen) override;

    QStringList answers;
    QStringList folders;            // the start folder of each call
    QStringList proposedNames;      // of the save panels
    QStringList titles;
    QStringList extensions;
};

// A launched application with a master data file and a document controller
// whose panels and alerts are scripted. Project files come from the creation
// code: each kind is made once per test program and copied per test.
class DocumentFixture
{
public:
    DocumentFixture();
    // prepare sets user defaults before the application starts (the online settings, say).
    explicit DocumentFixture(const std::function<void(UserDefaults &)> &prepare);
    ~DocumentFixture();

    AppDelegate &app() const { return *m_app; }
    DocumentController &controller() const { return *m_controller; }
    ScriptedDialogs &dialogs() const { return *m_dialogs; }

    // A project file of the kind at home/<name>.qmkiv; sql runs on it first.
    QString projectFile(ProjectKind kind, const QString &name, const QString &sql = {});
    // The same as a new project window makes it: with its first logline and
    // its first beat sheet, board and starter cards or its first story group.
    QString completedProjectFile(ProjectKind kind, const QString &name);
    QString path(const QString &name) const { return home.path(name); }

    // Opens the path as the File menu's recent items do and waits until the
    // window that shows it is laid out; nullptr when none is.
    Document *open(const QString &path);
    // Runs the event loop until every document's please-wait work is done.
    bool settle();

    // The alerts shown: "title: message".
    QStringList messages;
    int quits = 0;
    TempFolder home;

private:
    QString copyOf(const QString &source, const QString &name, const QString &sql);

    std::unique_ptr<AppDelegate> m_app;
    std::unique_ptr<DocumentController> m_controller;
    ScriptedDialogs *m_dialogs = nullptr;
};

// Time limit for waits on the creation and layout of projects.
inline constexpr int kWaitMilliseconds = 20000;

// One value of the project file, read by a connection of its own.
QString fileValue(const QString &path, const QString &sql);
// Runs statements on the project file through a connection of their own;
// false (a test failure added with SQLite's message) when one fails.
bool executeOnFile(const QString &path, const char *sql);

class ProjectSession;
enum class RecordChange : quint8;
// A partner's batch as the sync code applies one: the statements run on the
// file, the cached record of the row is read anew (withdrawn when deleted) and
// the row is published through the session. False when the statements failed.
bool applyPartnersBatch(ProjectSession &session, const QString &path, const char *sql, int table,
                        const QString &key, RecordChange change, std::vector<int> columns = {});

// A record set up by set and inserted into the story's file without undo; nullptr when the
// insert failed.
template <class T, class Owner>
std::shared_ptr<T> inserted(Owner &story, const std::function<void(T &)> &set)
{
    auto record = std::make_shared<T>();
    set(*record);
    ChangeContext none;
    return record->insertIntoDatabase(story, true, none) ? record : nullptr;
}
