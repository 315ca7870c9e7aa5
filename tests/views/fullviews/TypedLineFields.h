#pragma once

#include <QLineEdit>
#include <QTest>

// Types into a one-line field as the writer does, puts the cursor back at
// its start and presses Return, which stores the field while the writer
// stays in it.
inline void typeHomeAndReturn(QLineEdit *field, const QString &text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Home);
    QTest::keyClick(field, Qt::Key_Return);
}

// Whether the field is as the writer left it after its store came back: a
// field whose text was set again has its cursor at the end.
inline bool keptAsTyped(const QLineEdit *field)
{
    return field->cursorPosition() == 0;
}
