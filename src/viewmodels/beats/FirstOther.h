#pragma once

#include <QString>

// Whether the list of records holds the key, and the key of the first other
// record in list order ("" when there is none): the one a deletion leaves
// selected.
struct FirstOther {
    bool found = false;
    QString next;
};

template <class List>
FirstOther firstOther(const List &list, const QString &uuid)
{
    FirstOther answer;
    for (const auto &record : list) {
        if (record->uuid() == uuid)
            answer.found = true;
        else if (answer.next.isEmpty())
            answer.next = record->uuid();
    }
    return answer;
}
