#pragma once

#include "platform/MenuItem.h"

#include <QSizeF>
#include <QString>

class DocumentFixture;

// The Print menu as the writer meets it: the item chosen in the application's
// menus and its print dialog answered.

// Answers the dialog with Cancel; the dialog's paper in points, or an empty
// size when no dialog came.
QSizeF printAndCancel(DocumentFixture &fixture, MenuItem item);

// Answers the dialog with Print to File (PDF), to the file at path; whether a
// dialog came.
bool printToPdf(DocumentFixture &fixture, MenuItem item, const QString &path);
