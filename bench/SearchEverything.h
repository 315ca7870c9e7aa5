/*
 * Builds a SearchFind::Options by walking a list of pointers to its bool members and setting each
 * one true, so a new option is ticked here only once its pointer joins the list.
 */
#pragma once

#include "document/search/SearchFind.h"

// Find's options with every kind and field group ticked: a project-wide search.
inline SearchFind::Options searchEverything()
{
    SearchFind::Options o;
    // An option absent from this list keeps whatever default Options gives it.
    for (bool SearchFind::Options::*box :
         {&SearchFind::Options::characters, &SearchFind::Options::locations,
          &SearchFind::Options::things, &SearchFind::Options::relationships,
          &SearchFind::Options::scenesOnBoard, &SearchFind::Options::scenesInHoldingArea,
          &SearchFind::Options::setups, &SearchFind::Options::payoffs,
          &SearchFind::Options::nameTitle, &SearchFind::Options::details,
          &SearchFind::Options::facts, &SearchFind::Options::tracking,
          &SearchFind::Options::notes, &SearchFind::Options::attachments,
          &SearchFind::Options::loglines, &SearchFind::Options::beats,
          &SearchFind::Options::generalAttachments, &SearchFind::Options::generalNotes})
        o.*box = true;
    return o;
}
