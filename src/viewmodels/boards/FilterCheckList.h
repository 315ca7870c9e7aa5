#pragma once

#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

class Story;

// The check boxes of one kind of object in the board filter panel: one row
// per object, with a heading row per character or relationship type that
// has members. Widget-free: the panel shows the rows and asks the list.
class FilterCheckList
{
public:
    // The kinds, as the filter rows store them.
    enum Kind {
        Characters = 1,
        Locations,
        Things,
        Relationships,
        Setups,
        Payoffs,
        SceneColours,
    };

    struct Row {
        QString uuid;
        QString title;
        bool heading = false;
        // Heading rows and their members: the type's key.
        QString typeUUID;
        bool checked = false;
        // Heading rows and their members: the type's indicator colour text,
        // the colour of the row's title.
        QString colorText;
    };

    // The rows of a kind in sort order, all unticked; a kind outside 1 to 7
    // has none. False when the records could not be read (the list is then
    // empty).
    bool build(Story &story, int kind);

    const std::vector<Row> &rows() const { return m_rows; }
    int kind() const { return m_kind; }
    // Whether the row at index is ticked; false for an index outside the rows.
    bool isChecked(qsizetype index) const;

    // A click on a row: an object row toggles alone; a heading gives its
    // inverted state to every member of its type and to itself. Outside the
    // rows, nothing.
    void click(qsizetype index);
    void selectAll();
    void clearAll();
    // Ticks the first object row of the UUID (never toggles); none, nothing.
    void selectObjectWithUUID(const QString &uuid);
    // Ticks each heading whose member rows are all ticked (never unticks).
    void selectTypeIfAllInTypeSelected();
    // The UUIDs of the ticked objects in row order, or {"ALL"} when every
    // object row is ticked (also when there are none).
    QStringList selectedObjects() const;

    // The theme colour kind of a kind's rows: 3 characters ... 8 pay-offs,
    // 9 (scene cards) the colour codes.
    static int themeKind(int kind) { return kind + 2; }

    // A check-box row's size at zoom: the designed height scaled, the width
    // the list's. Always from the designed size, so a row sized again keeps
    // its size.
    static QSizeF rowSize(qreal listWidth, qreal designedHeight, double zoom);

private:
    std::vector<Row> m_rows;
    int m_kind = 0;
};
