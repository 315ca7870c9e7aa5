#pragma once

#include <QString>

// The outcome of creating or upgrading a file's schema.
struct SchemaResult {
    bool ok = false;
    int version = 0;        // the version the file stands at afterwards
    QString message;        // what went wrong, for the user, when !ok

    static SchemaResult success(int version) { return {true, version, QString()}; }
    static SchemaResult failure(const QString &message) { return {false, 0, message}; }
};
