#pragma once

// The closed range of a slider and the whole steps a user's drag moves in,
// counted from the lower bound.
class SliderScale {
public:
    SliderScale(double lower, double upper, double step);

    double lower() const { return m_lower; }
    double upper() const { return m_upper; }
    double step() const { return m_step; }
    // How many steps fit into the range.
    int stepCount() const;

    // Where a value stands along the track, 0 to 1; values outside the range
    // stand at its ends and a value that is not a number at the start.
    double fraction(double value) const;
    // The value of the step nearest to `fraction` of the track.
    double valueAt(double fraction) const;

private:
    double m_lower;
    double m_upper;
    double m_step;
};
