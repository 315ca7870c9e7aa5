#pragma once

#include <QCursor>
#include <QTableView>

#include <optional>

// A table view with a fixed cursor over its rows, like CustomButton's.
class CustomTableView : public QTableView
{
    Q_OBJECT

public:
    explicit CustomTableView(QWidget *parent = nullptr);

    std::optional<QCursor> tableCursor() const { return m_cursor; }
    void setTableCursor(std::optional<QCursor> cursor);

private:
    std::optional<QCursor> m_cursor;
};
