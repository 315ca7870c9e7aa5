#pragma once

#include <QString>

#include <memory>

class MasterData;
class UserDefaults;

// Where the master data file is, and the one place that opens it.
//
// The user default QMK4MasterFilePath holds the file's full path, "N" until a
// place has been chosen. The file is always named kFileName; the user chooses
// only its folder. The default folder is the per-user data folder.
class MasterFileLocation
{
public:
    static inline const QString kFileName = QStringLiteral("Quillmark4MasterData.qmkma");
    static inline const QString kNoLocation = QStringLiteral("N");

    MasterFileLocation(UserDefaults &defaults, const QString &defaultFolder);
    // The running user's per-user data folder.
    static QString standardDefaultFolder();

    QString defaultFolder() const { return m_defaultFolder; }
    QString defaultPath() const;
    static QString pathInFolder(const QString &folder);

    // Run at every launch. Makes the default folder (a failure only means no
    // file can be found there) and settles the stored path:
    // - "N": the default path is stored and is the candidate;
    // - a path naming an existing file: it is stored again and is the candidate;
    // - a path naming no file: the default path is the candidate, and is stored
    //   when a file exists there.
    // Returns the candidate when a file exists there, else the empty text: the
    // first-run set-up must choose a place.
    QString locate();

    // The master file's path in the chosen folder, stored as the location. A
    // file already there is kept and will be opened as it is.
    QString useFolder(const QString &folder);

    // Opens the master data file at path, making it first when it is missing;
    // an existing file is upgraded. nullptr when it cannot be opened or made;
    // errorMessage then tells why.
    static std::unique_ptr<MasterData> open(const QString &path, QString *errorMessage);

private:
    void store(const QString &path);

    UserDefaults &m_defaults;
    QString m_defaultFolder;
};
