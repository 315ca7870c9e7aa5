#pragma once

#include <optional>

// When the script text view rescales its text. Factors are plain (1.0 is 100
// per cent) and are always applied to the designed size, so zooming twice never
// compounds.
class TextZoom
{
public:
    // The factor to apply for a zoom to factor, or no value when the text
    // already shows at that scale: the same factor as last applied, or both
    // within 1 per cent of 100 per cent. Negative factors count as positive; a
    // factor of 0 or one that is not a number changes nothing.
    std::optional<float> zoomTo(float factor);

    // The factor last applied; 1 before the first zoom.
    float zoomFactor() const { return m_zoomFactor == 0 ? 1.0f : m_zoomFactor; }

private:
    float m_oldScaleFactor = 0;
    float m_zoomFactor = 0;
};
