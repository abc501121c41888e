#include "SeriesPoints.h"

SeriesPoints::SeriesPoints(QString title, std::function<void()> changed)
    : SeriesTitle(std::move(title))
    , Changed(std::move(changed))
{
}

QString SeriesPoints::Title() const
{
    return SeriesTitle;
}

int SeriesPoints::Count() const
{
    return int(Xs.size());
}

void SeriesPoints::Clear()
{
    if (Xs.empty())
        return;
    Xs.clear();
    Ys.clear();
    Labels.clear();
    Changed();
}

void SeriesPoints::AddXY(double x, double y, const QString& label)
{
    // After every point whose x is not greater, so equal x values keep their
    // insertion order. A linear search needs no ordering of NaN values.
    std::size_t at = 0;
    while (at < Xs.size() && !(x < Xs[at]))
        ++at;
    Xs.insert(Xs.begin() + at, x);
    Ys.insert(Ys.begin() + at, y);
    Labels.insert(Labels.begin() + at, label);
    Changed();
}

double SeriesPoints::XValue(int index) const
{
    return Xs.at(index);
}

double SeriesPoints::YValue(int index) const
{
    return Ys.at(index);
}

QString SeriesPoints::Label(int index) const
{
    return Labels.at(index);
}

const std::vector<double>& SeriesPoints::XValues() const
{
    return Xs;
}

const std::vector<double>& SeriesPoints::YValues() const
{
    return Ys;
}
