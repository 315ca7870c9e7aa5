#pragma once

#include <QtGlobal>

// A page range scaled to the page count of the beat sheet configured last. Held
// in memory only: no column, no dirty flag, no change text, and never copied
// by the record copies. 0 until a beat sheet's configuration sets it.
class AdjustedPageNumbers
{
public:
    qint64 adjustedStartingPageNumber() const { return m_adjustedStartingPageNumber; }
    void setAdjustedStartingPageNumber(qint64 page) { m_adjustedStartingPageNumber = page; }
    qint64 adjustedEndingPageNumber() const { return m_adjustedEndingPageNumber; }
    void setAdjustedEndingPageNumber(qint64 page) { m_adjustedEndingPageNumber = page; }

private:
    qint64 m_adjustedStartingPageNumber = 0;
    qint64 m_adjustedEndingPageNumber = 0;
};
