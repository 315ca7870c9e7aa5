#pragma once

#include <QObject>

// The deleter of a std::unique_ptr that owns a top-level window (or another
// object without a parent that may be inside one of its own calls when its
// owner lets it go): the event loop deletes it once control is back there.
//
//     std::unique_ptr<ProgressWindowController, DeleteLater> m_progressWindow;
struct DeleteLater {
    void operator()(QObject *object) const
    {
        if (object)
            object->deleteLater();
    }
};
