#pragma once

#include "viewmodels/editors/PopupEditing.h"

#include <QString>

#include <memory>
#include <optional>

class ProjectSession;
class Story;

// A relationship member's conflict, edited without widgets: its two texts,
// saved as one undo step for an existing conflict and without a step of its
// own for a new one (adding it is the step), and the dismissal of a new one.
class ConflictEditing final : public PopupEditing
{
public:
    struct Outcome {
        bool changed = false;
        QString deletedUUID;
    };

    ConflictEditing(ProjectSession &session, Story &shown, const QString &uuid, bool isNew);
    ~ConflictEditing();

    // Reads the conflict; false when it is missing or cannot be read.
    bool load();
    QString heading() const;        // localised
    QString conflict() const;
    QString resolution() const;

    // False when the file took no write.
    bool close(const QString &conflict, const QString &resolution, Outcome &outcome);
    Outcome escape();

    // The editor's placement, which its frame takes before the editing is made.
    static const PopupPlacement::Kind &placementKind();

    class Held;

private:
    std::unique_ptr<Held> m_held;
};
